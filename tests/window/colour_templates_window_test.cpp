// Panels 27 to 30 as the user drives them: the fixed colour snippet that only hand edits
// change, the interval and button fields, and the growing text composed from both its fields.
#include "window_fixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>

using testing_support::Window;

namespace {

const QString kStored27 = QString::fromUtf8(
    "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\ncolor1=Math.floor(Math.random()*257);\r\n"
    "color2=Math.floor(Math.random()*257);\r\ncolor3=Math.floor(Math.random()*257);\r\n"
    "document.bgColor=\"#\"+color1.toString(16)+color2.toString(16)+color3.toString(16);\r\n// -->\r\n</SCRIPT>\r\n");
const QString kStored28 = QString::fromUtf8(
    "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction bgc(){\r\ncolor1=Math.floor(Math.random()*257);\r\n"
    "color2=Math.floor(Math.random()*257);\r\ncolor3=Math.floor(Math.random()*257);\r\n"
    "document.bgColor=\"#\"+color1.toString(16)+color2.toString(16)+color3.toString(16);\r\n"
    "setTimeout(\"bgc()\",1000);\r\n}\r\nwindow.onload=bgc;\r\n// -->\r\n</SCRIPT>\r\n");
const QString kStored29 = QString::fromUtf8(
    "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction bgc(){\r\ncolor1=Math.floor(Math.random()*257);\r\n"
    "color2=Math.floor(Math.random()*257);\r\ncolor3=Math.floor(Math.random()*257);\r\n"
    "document.bgColor=\"#\"+color1.toString(16)+color2.toString(16)+color3.toString(16);\r\n"
    "}\r\nwindow.onload = bgc;\r\n// -->\r\n</SCRIPT>\r\n<form>\r\n"
    "<input type=\"button\" onclick=\"bgc()\" value=\"背景を変える\">\r\n</form>\r\n");
const QString kStored30 = QString::fromUtf8(
    "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\ni=1;\r\nfunction km(){\r\nif (i<30){\r\n"
    "document.getElementById(\"kmozi\").style.fontSize=i;\r\ni++;\r\nsetTimeout(\"km()\",100);\r\n}\r\n}\r\n"
    "window.onload=km;\r\n// -->\r\n</SCRIPT>\r\n<span id=\"kmozi\">ここに表示する文を入力してください。</span>\r\n");

QString interval28(const QString& interval)
{
    return QString::fromUtf8(
               "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction bgc(){\r\ncolor1=Math.floor(Math.random()*257);\r\n"
               "color2=Math.floor(Math.random()*257);\r\ncolor3=Math.floor(Math.random()*257);\r\n"
               "document.bgColor=\"#\"+color1.toString(16)+color2.toString(16)+color3.toString(16);\r\n"
               "setTimeout(\"bgc()\",") +
           interval + QStringLiteral(");\r\n}\r\nwindow.onload=bgc;\r\n// -->\r\n</SCRIPT>");
}

QString button29(const QString& label)
{
    return QString::fromUtf8(
               "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction bgc(){\r\ncolor1=Math.floor(Math.random()*257);\r\n"
               "color2=Math.floor(Math.random()*257);\r\ncolor3=Math.floor(Math.random()*257);\r\n"
               "document.bgColor=\"#\"+color1.toString(16)+color2.toString(16)+color3.toString(16);\r\n"
               "}\r\nwindow.onload=bgc;\r\n// -->\r\n</SCRIPT>\r\n<form>\r\n"
               "<input type=\"button\" onclick=\"bgc()\" value=\"") +
           label + QStringLiteral("\">\r\n</form>");
}

QString growing30(const QString& text, const QString& size)
{
    return QStringLiteral("<SCRIPT Language=\"JavaScript\">\r\n<!--\r\ni=1;\r\nfunction km(){\r\nif (i<") + size +
           QStringLiteral("){\r\ndocument.getElementById(\"kmozi\").style.fontSize=i;\r\ni++;\r\n"
                          "setTimeout(\"km()\",100);\r\n}\r\n}\r\nwindow.onload=km;\r\n// -->\r\n</SCRIPT>\r\n"
                          "<span id=\"kmozi\">") +
           text + QStringLiteral("</span>");
}

}  // namespace

class ColourTemplatesWindowTest : public QObject {
    Q_OBJECT

private slots:
    void panelsStartWithTheirDefaultsAndStoredTexts()
    {
        Window w;
        QCOMPARE(w.code(27)->code(), kStored27);
        QCOMPARE(w.code(28)->code(), kStored28);
        QCOMPARE(w.code(29)->code(), kStored29);
        QCOMPARE(w.code(30)->code(), kStored30);
        QVERIFY(w.frame(27)->findChildren<QLineEdit*>().isEmpty());

        struct Expected {
            const char* field;
            const char* text;
            QRect place;
            const char* caption;
            const char* captionText;
        };
        const Expected expected[] = {
            {"Text33", "1000", QRect(96, 56, 129, 17), "Label30", "変化させる間隔："},
            {"Text34", "背景を変える", QRect(88, 56, 377, 17), "Label31", "ボタンの表示："},
            {"Text36", "ここに表示する文を入力してください。", QRect(88, 48, 377, 17), "Label32", "表示する文字："},
            {"Text37", "30", QRect(104, 80, 89, 17), "Label33", "最終的なサイズ："},
        };
        for (const Expected& e : expected) {
            QLineEdit* field = w.field(QLatin1String(e.field));
            QCOMPARE(field->text(), QString::fromUtf8(e.text));
            QCOMPARE(field->geometry(), e.place);
            auto* caption = w.find<QLabel>(QLatin1String(e.caption));
            QCOMPARE(caption->text(), QString::fromUtf8(e.captionText));
            QCOMPARE(caption->buddy(), field);
        }
        QCOMPARE(w.find<QLabel>(QStringLiteral("Label32"))->geometry(), QRect(16, 48, 105, 17));
        QCOMPARE(w.find<QLabel>(QStringLiteral("Label33"))->parentWidget(), w.frame(30));
    }

    void aChangeOfOneGrowingTextFieldComposesFromBoth()
    {
        Window w;
        w.choose(30);
        w.field(QStringLiteral("Text37"))->setText(QStringLiteral("50"));
        QCOMPARE(w.code(30)->code(),
                 growing30(QString::fromUtf8("ここに表示する文を入力してください。"), QStringLiteral("50")));

        // The text field changes last and keeps the size typed before.
        QLineEdit* text = w.field(QStringLiteral("Text36"));
        text->setFocus();
        text->selectAll();
        testing_support::typeText(text, QString::fromUtf8("育つ\"<b>\""));
        QCOMPARE(w.code(30)->code(), growing30(QString::fromUtf8("育つ\"<b>\""), QStringLiteral("50")));

        // And back: the size changes, the text typed stays below the script.
        QLineEdit* size = w.field(QStringLiteral("Text37"));
        size->setFocus();
        size->end(false);
        QTest::keyClick(size, Qt::Key_Backspace);
        QCOMPARE(w.code(30)->code(), growing30(QString::fromUtf8("育つ\"<b>\""), QStringLiteral("5")));
        QTest::keyClick(size, Qt::Key_Backspace);
        QCOMPARE(w.code(30)->code(), growing30(QString::fromUtf8("育つ\"<b>\""), QString()));

        QCOMPARE(w.code(27)->code(), kStored27);
        QCOMPARE(w.code(28)->code(), kStored28);
        QCOMPARE(w.code(29)->code(), kStored29);
    }

    void emptySizeLeavesTheComparisonOpen()
    {
        Window w;
        w.field(QStringLiteral("Text37"))->clear();
        QCOMPARE(w.code(30)->code(),
                 QString::fromUtf8("<SCRIPT Language=\"JavaScript\">\r\n<!--\r\ni=1;\r\nfunction km(){\r\nif (i<){\r\n"
                                   "document.getElementById(\"kmozi\").style.fontSize=i;\r\ni++;\r\n"
                                   "setTimeout(\"km()\",100);\r\n}\r\n}\r\nwindow.onload=km;\r\n// -->\r\n</SCRIPT>\r\n"
                                   "<span id=\"kmozi\">ここに表示する文を入力してください。</span>"));
    }

    void intervalAndButtonComposeOnlyTheirOwnBox()
    {
        Window w;
        w.choose(28);
        QLineEdit* interval = w.field(QStringLiteral("Text33"));
        interval->setFocus();
        interval->end(false);
        QTest::keyClick(interval, Qt::Key_0);
        QCOMPARE(w.code(28)->code(), interval28(QStringLiteral("10000")));
        QTest::keyClick(interval, Qt::Key_Backspace);
        QCOMPARE(w.code(28)->code(), interval28(QStringLiteral("1000")));
        interval->clear();
        QCOMPARE(w.code(28)->code(), interval28(QString()));
        QCOMPARE(w.code(29)->code(), kStored29);

        // Back to the default label: the composed onload line has no blanks around "=",
        // unlike the stored one.
        w.choose(29);
        QLineEdit* label = w.field(QStringLiteral("Text34"));
        label->setFocus();
        label->end(false);
        testing_support::typeText(label, QStringLiteral("!"));
        QCOMPARE(w.code(29)->code(), button29(QString::fromUtf8("背景を変える!")));
        QTest::keyClick(label, Qt::Key_Backspace);
        QCOMPARE(
            w.code(29)->code(),
            QString::fromUtf8("<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction bgc(){\r\n"
                              "color1=Math.floor(Math.random()*257);\r\ncolor2=Math.floor(Math.random()*257);\r\n"
                              "color3=Math.floor(Math.random()*257);\r\n"
                              "document.bgColor=\"#\"+color1.toString(16)+color2.toString(16)+color3.toString(16);\r\n"
                              "}\r\nwindow.onload=bgc;\r\n// -->\r\n</SCRIPT>\r\n<form>\r\n"
                              "<input type=\"button\" onclick=\"bgc()\" value=\"背景を変える\">\r\n</form>"));
        label->clear();
        QCOMPARE(w.code(29)->code(), button29(QString()));
        QCOMPARE(w.code(28)->code(), interval28(QString()));
        QCOMPARE(w.code(30)->code(), kStored30);
    }

    void colourAtEachLoadKeepsAHandEdit()
    {
        Window w;
        w.choose(27);
        w.code(27)->setFocus();
        QTest::keyClick(w.code(27), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(w.code(27), QStringLiteral("<p>"));
        QTest::keyClick(w.code(27), Qt::Key_Return);
        const QString edited = kStored27 + QStringLiteral("<p>\r\n");
        QCOMPARE(w.code(27)->code(), edited);

        for (int n : {28, 29, 30, 26}) {
            w.choose(n);
        }
        w.field(QStringLiteral("Text33"))->setText(QStringLiteral("5"));
        w.field(QStringLiteral("Text34"))->setText(QStringLiteral("b"));
        w.field(QStringLiteral("Text36"))->setText(QStringLiteral("c"));
        w.field(QStringLiteral("Text37"))->setText(QStringLiteral("9"));
        w.choose(27);
        QCOMPARE(w.code(27)->code(), edited);
        w.copy(27)->click();
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), edited);

        // The edits elsewhere composed their own boxes only.
        QCOMPARE(w.code(28)->code(), interval28(QStringLiteral("5")));
        QCOMPARE(w.code(29)->code(), button29(QStringLiteral("b")));
        QCOMPARE(w.code(30)->code(), growing30(QStringLiteral("c"), QStringLiteral("9")));
    }
};

QTEST_MAIN(ColourTemplatesWindowTest)
#include "colour_templates_window_test.moc"
