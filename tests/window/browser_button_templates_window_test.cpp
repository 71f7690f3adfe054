// Panels 11 to 16 as the user sees them: each button's fields beside their captions. What their
// code boxes hold is checked with every template's (composition_rules_window_test.cpp).
#include "window_fixture.h"

#include <QLabel>

using testing_support::Window;

class BrowserButtonTemplatesWindowTest : public QObject {
    Q_OBJECT

private slots:
    void fieldsStartWithTheirDefaultsBesideTheirCaptions()
    {
        Window w;
        QCOMPARE(w.field(QStringLiteral("Text15"))->text(), QStringLiteral("http://"));
        QCOMPARE(w.field(QStringLiteral("Text16"))->text(), QString::fromUtf8("タイトル"));
        QCOMPARE(w.field(QStringLiteral("Text17"))->text(), QString::fromUtf8("お気に入りに追加"));
        QCOMPARE(w.field(QStringLiteral("Text19"))->text(), QString::fromUtf8("メッセージです"));
        QCOMPARE(w.find<QLabel>(QStringLiteral("Label1_13"))->geometry(), QRect(16, 16, 449, 41));

        QCOMPARE(w.field(QStringLiteral("Text15"))->geometry(), QRect(48, 40, 417, 17));
        QLabel* address = w.find<QLabel>(QStringLiteral("Label12"));
        QCOMPARE(address->parentWidget(), w.frame(15));
        QCOMPARE(address->text(), QString::fromUtf8("URL："));
        QCOMPARE(address->geometry(), QRect(16, 40, 49, 17));
        QCOMPARE(address->buddy(), w.field(QStringLiteral("Text15")));
        QCOMPARE(w.find<QLabel>(QStringLiteral("Label16"))->buddy(), w.field(QStringLiteral("Text19")));
    }

    void labelFieldsLieAboveTheirOverlappingCaptions()
    {
        Window w;
        // Text11 to Text14 start inside their captions' boxes, Label9's by more than a pixel.
        QCOMPARE(w.field(QStringLiteral("Text11"))->geometry(), QRect(88, 56, 65, 17));
        QCOMPARE(w.find<QLabel>(QStringLiteral("Label9"))->geometry(), QRect(16, 56, 89, 17));
        const QList<std::pair<int, QString>> panels = {{11, QStringLiteral("Text11")},
                                                       {12, QStringLiteral("Text12")},
                                                       {13, QStringLiteral("Text13")},
                                                       {14, QStringLiteral("Text14")},
                                                       {16, QStringLiteral("Text18")}};
        for (const auto& [n, name] : panels) {
            w.choose(n);
            QCOMPARE(w.frame(n)->childAt(QPoint(88, 64)), w.field(name));
        }
        w.choose(12);
        QCOMPARE(w.frame(12)->childAt(QPoint(100, 64)), w.field(QStringLiteral("Text12")));
    }
};

QTEST_MAIN(BrowserButtonTemplatesWindowTest)
#include "browser_button_templates_window_test.moc"
