// Panels 17 to 22 as the user sees them: the descriptions, and the sized-window link's and
// button's fields beside their captions. What their code boxes hold is checked with every
// template's (composition_rules_window_test.cpp).
#include "window_fixture.h"

#include <QLabel>

using testing_support::Window;

class NewWindowTemplatesWindowTest : public QObject {
    Q_OBJECT

private slots:
    void fieldsStartWithTheirDefaultsBesideTheirCaptions()
    {
        Window w;
        const QString description = QString::fromUtf8(
            "サイズを指定して新しいウィンドウを開くリンクラベルを表示します。表示したい部分に貼り付けてください。");
        QCOMPARE(w.find<QLabel>(QStringLiteral("Label1_17"))->text(), description);
        QCOMPARE(w.find<QLabel>(QStringLiteral("Label1_18"))->text(), description);
        QCOMPARE(w.find<QLabel>(QStringLiteral("Label1_22"))->text(),
                 QString::fromUtf8("ファイルサイズを表示します。表示したい部分に貼り付けてください。"));

        // Name, default, pixel box, caption: the width on the left of the shared line.
        struct Row {
            const char* field;
            const char* text;
            QRect box;
            const char* label;
            const char* caption;
        };
        const Row rows[] = {
            {"Text20", "新しいウィンドウ", QRect(64, 48, 401, 17), "Label17", "リンク文："},
            {"Text21", "http://", QRect(48, 72, 417, 17), "Label18", "URL："},
            {"Text22", "100", QRect(48, 96, 65, 17), "Label19", "横幅："},
            {"Text23", "100", QRect(160, 96, 65, 17), "Label20", "縦幅："},
            {"Text27", "新しいウィンドウ", QRect(64, 48, 401, 17), "Label24", "リンク文："},
            {"Text26", "http://", QRect(48, 72, 417, 17), "Label23", "URL："},
            {"Text25", "100", QRect(48, 96, 65, 17), "Label22", "横幅："},
            {"Text24", "100", QRect(160, 96, 65, 17), "Label21", "縦幅："},
        };
        for (const Row& row : rows) {
            const window::FieldEdit* field = w.field(QLatin1String(row.field));
            QCOMPARE(field->text(), QString::fromUtf8(row.text));
            QCOMPARE(field->geometry(), row.box);
            QCOMPARE(w.find<QLabel>(QLatin1String(row.label))->text(), QString::fromUtf8(row.caption));
        }
        QCOMPARE(w.find<QLabel>(QStringLiteral("Label20"))->geometry(), QRect(128, 96, 57, 17));
    }
};

QTEST_MAIN(NewWindowTemplatesWindowTest)
#include "new_window_templates_window_test.moc"
