// Panels 27 to 30 as the user sees them: the interval, button and growing-text fields beside
// their captions. What their code boxes hold is checked with every template's
// (composition_rules_window_test.cpp).
#include "window_fixture.h"

#include <QLabel>

using testing_support::Window;

// Only reads a fresh window: controls are found by object name and compared with literals, so a
// moved or renamed one fails here.
class ColourTemplatesWindowTest : public QObject {
    Q_OBJECT

private slots:
    void fieldsStartWithTheirDefaultsBesideTheirCaptions()
    {
        Window w;

        struct Expected {
            const char* field;
            const char* text;
            QRect place;
            const char* caption;
            const char* captionText;
        };
        // Places are x, y, width and height in the parent's coordinates: Text33 covers x 96 to 224
        // and y 56 to 72.
        const Expected expected[] = {
            {"Text33", "1000", QRect(96, 56, 129, 17), "Label30", "変化させる間隔："},
            {"Text34", "背景を変える", QRect(88, 56, 377, 17), "Label31", "ボタンの表示："},
            {"Text36", "ここに表示する文を入力してください。", QRect(88, 48, 377, 17), "Label32", "表示する文字："},
            {"Text37", "30", QRect(104, 80, 89, 17), "Label33", "最終的なサイズ："},
        };
        for (const Expected& e : expected) {
            window::FieldEdit* field = w.field(QLatin1String(e.field));
            QCOMPARE(field->text(), QString::fromUtf8(e.text));
            QCOMPARE(field->geometry(), e.place);
            auto* caption = w.find<QLabel>(QLatin1String(e.caption));
            QCOMPARE(caption->text(), QString::fromUtf8(e.captionText));
            // The buddy ties the caption to its field for keyboard mnemonics and assistive tools;
            // matching text alone would not show that link.
            QCOMPARE(caption->buddy(), field);
        }
        QCOMPARE(w.find<QLabel>(QStringLiteral("Label32"))->geometry(), QRect(16, 48, 105, 17));
        // A child is shown and hidden with its parent, so this caption must belong to panel 30's
        // own frame.
        QCOMPARE(w.find<QLabel>(QStringLiteral("Label33"))->parentWidget(), w.frame(30));
    }
};

QTEST_MAIN(ColourTemplatesWindowTest)
#include "colour_templates_window_test.moc"
