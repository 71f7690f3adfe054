// Panels 17 to 22 as the user drives them: the sized-window link and button composing from all
// four of their fields, and the page-information scripts whose code boxes nothing composes.
#include "window_fixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>

using testing_support::Window;

namespace {

const QString kStored17 =
    QString::fromUtf8("<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction openwin() {\r\n"
                      "window.open(\"http://\",\"\",\"width=100,height=100\");\r\n}\r\n// -->\r\n</SCRIPT>\r\n"
                      "<a href =\"javascript:openwin()\">新しいウィンドウ</a>\r\n");
const QString kStored18 = QString::fromUtf8(
    "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction openwin() {\r\n"
    "window.open(\"http://\",\"\",\"width=100,height=100\");\r\n}\r\n// -->\r\n</SCRIPT>\r\n"
    "<form>\r\n<input type=\"button\" onclick=\"openwin()\" value=\"新しいウィンドウ\">\r\n</form>\r\n");
const QString kStored19 = QString::fromUtf8(
    "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\ndocument.write(document.lastModified);\r\n// -->\r\n</SCRIPT>\r\n");
const QString kStored20 = QString::fromUtf8(
    "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\ndocument.write(document.fileModifiedDate);\r\n// -->\r\n</SCRIPT>\r\n");
const QString kStored21 = QString::fromUtf8(
    "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\ndocument.write(document.fileCreatedDate);\r\n// -->\r\n</SCRIPT>\r\n");
const QString kStored22 = QString::fromUtf8(
    "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\ndocument.write(document.fileSize);\r\n// -->\r\n</SCRIPT>\r\n");

const QString kDefaultText = QString::fromUtf8("新しいウィンドウ");

QString link17(const QString& text, const QString& url, const QString& width, const QString& height)
{
    return QStringLiteral("<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction openwin() {\r\nwindow.open(\"") + url +
           QStringLiteral("\",\"\",\"width=") + width + QStringLiteral(", height=") + height +
           QStringLiteral("\");\r\n}\r\n// -->\r\n</SCRIPT>\r\n<a href =\"javascript:openwin()\">") + text +
           QStringLiteral("</a>");
}

QString button18(const QString& label, const QString& url, const QString& width, const QString& height)
{
    return QStringLiteral("<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction openwin() {\r\nwindow.open(\"") + url +
           QStringLiteral("\",\"\",\"width=") + width + QStringLiteral(", height=") + height +
           QStringLiteral("\");\r\n}\r\n// -->\r\n</SCRIPT>\r\n<form>\r\n"
                          "<input type=\"button\" onclick=\"openwin()\" value=\"") +
           label + QStringLiteral("\">\r\n</form>");
}

void typeAtEnd(QLineEdit* field, const QString& text)
{
    field->setFocus();
    field->end(false);
    testing_support::typeText(field, text);
}

}  // namespace

class NewWindowTemplatesWindowTest : public QObject {
    Q_OBJECT

private slots:
    void panelsStartWithTheirDefaultsAndStoredTexts()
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
            const QLineEdit* field = w.field(QLatin1String(row.field));
            QCOMPARE(field->text(), QString::fromUtf8(row.text));
            QCOMPARE(field->geometry(), row.box);
            QCOMPARE(w.find<QLabel>(QLatin1String(row.label))->text(), QString::fromUtf8(row.caption));
        }
        QCOMPARE(w.find<QLabel>(QStringLiteral("Label20"))->geometry(), QRect(128, 96, 57, 17));

        QCOMPARE(w.code(17)->code(), kStored17);
        QCOMPARE(w.code(18)->code(), kStored18);
        QCOMPARE(w.code(19)->code(), kStored19);
        QCOMPARE(w.code(20)->code(), kStored20);
        QCOMPARE(w.code(21)->code(), kStored21);
        QCOMPARE(w.code(22)->code(), kStored22);
    }

    void aChangeOfOneLinkFieldComposesFromAllFour()
    {
        Window w;
        w.choose(17);
        w.field(QStringLiteral("Text20"))->setText(QString::fromUtf8("開く"));
        w.field(QStringLiteral("Text21"))->setText(QStringLiteral("http://example.jp/"));
        w.field(QStringLiteral("Text22"))->setText(QStringLiteral("320"));
        QCOMPARE(w.code(17)->code(), link17(QString::fromUtf8("開く"), QStringLiteral("http://example.jp/"),
                                            QStringLiteral("320"), QStringLiteral("100")));
        typeAtEnd(w.field(QStringLiteral("Text23")), QStringLiteral("0"));
        QCOMPARE(w.code(17)->code(),
                 QString::fromUtf8("<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction openwin() {\r\n"
                                   "window.open(\"http://example.jp/\",\"\",\"width=320, height=1000\");\r\n}\r\n"
                                   "// -->\r\n</SCRIPT>\r\n<a href =\"javascript:openwin()\">開く</a>"));
        QCOMPARE(w.code(18)->code(), kStored18);
    }

    // Whichever field is typed into, the text comes from all four.
    void everyFieldComposesItsTemplate_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        const QString url = QStringLiteral("http://");
        const QString hundred = QStringLiteral("100");
        QTest::newRow("Text20") << 17 << "Text20" << link17(kDefaultText + "x", url, hundred, hundred);
        QTest::newRow("Text21") << 17 << "Text21" << link17(kDefaultText, url + "x", hundred, hundred);
        QTest::newRow("Text22") << 17 << "Text22" << link17(kDefaultText, url, hundred + "x", hundred);
        QTest::newRow("Text23") << 17 << "Text23" << link17(kDefaultText, url, hundred, hundred + "x");
        QTest::newRow("Text27") << 18 << "Text27" << button18(kDefaultText + "x", url, hundred, hundred);
        QTest::newRow("Text26") << 18 << "Text26" << button18(kDefaultText, url + "x", hundred, hundred);
        QTest::newRow("Text25 is the width") << 18 << "Text25" << button18(kDefaultText, url, hundred + "x", hundred);
        QTest::newRow("Text24 is the height") << 18 << "Text24" << button18(kDefaultText, url, hundred, hundred + "x");
    }
    void everyFieldComposesItsTemplate()
    {
        QFETCH(int, number);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        Window w;
        w.choose(number);
        typeAtEnd(w.field(field), QStringLiteral("x"));
        QCOMPARE(w.code(number)->code(), expected);
        QCOMPARE(w.code(number == 17 ? 18 : 17)->code(), number == 17 ? kStored18 : kStored17);
    }

    void buttonHeightAndWidthAreTheirOwnFields()
    {
        Window w;
        w.choose(18);
        QLineEdit* height = w.field(QStringLiteral("Text24"));
        height->setFocus();
        height->selectAll();
        testing_support::typeText(height, QStringLiteral("480"));
        QCOMPARE(w.code(18)->code(),
                 QString::fromUtf8("<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction openwin() {\r\n"
                                   "window.open(\"http://\",\"\",\"width=100, height=480\");\r\n}\r\n// -->\r\n"
                                   "</SCRIPT>\r\n<form>\r\n<input type=\"button\" onclick=\"openwin()\" "
                                   "value=\"新しいウィンドウ\">\r\n</form>"));
        w.field(QStringLiteral("Text25"))->setText(QStringLiteral("640"));
        QCOMPARE(w.code(18)->code(),
                 button18(kDefaultText, QStringLiteral("http://"), QStringLiteral("640"), QStringLiteral("480")));
    }

    // The first change leaves the stored form for good, even when the fields are back at
    // their defaults: a blank after the comma, and no final break.
    void backToTheDefaultsGivesTheComposedForm()
    {
        Window w;
        w.choose(17);
        QLineEdit* width = w.field(QStringLiteral("Text22"));
        width->setFocus();
        width->end(false);
        QTest::keyClick(width, Qt::Key_5);
        QTest::keyClick(width, Qt::Key_Backspace);
        QCOMPARE(width->text(), QStringLiteral("100"));
        QCOMPARE(w.code(17)->code(),
                 QString::fromUtf8("<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction openwin() {\r\n"
                                   "window.open(\"http://\",\"\",\"width=100, height=100\");\r\n}\r\n// -->\r\n"
                                   "</SCRIPT>\r\n<a href =\"javascript:openwin()\">新しいウィンドウ</a>"));

        // A hand edit lasts until the next change of any of the four fields.
        w.code(17)->setFocus();
        QTest::keyClick(w.code(17), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(w.code(17), QStringLiteral("<br>"));
        QVERIFY(w.code(17)->code().endsWith(QStringLiteral("</a><br>")));
        w.field(QStringLiteral("Text20"))->setText(QString());
        QCOMPARE(w.code(17)->code(),
                 link17(QString(), QStringLiteral("http://"), QStringLiteral("100"), QStringLiteral("100")));
    }

    void pageInformationBoxesAreNeverComposed()
    {
        Window w;
        w.choose(20);
        w.code(20)->setFocus();
        QTest::keyClick(w.code(20), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(w.code(20), QStringLiteral("<hr>"));
        const QString edited = kStored20 + QStringLiteral("<hr>");
        QCOMPARE(w.code(20)->code(), edited);

        for (int n : {17, 18}) {
            w.choose(n);
            for (const char* name : {"Text20", "Text21", "Text22", "Text23", "Text24", "Text25", "Text26", "Text27"}) {
                w.field(QLatin1String(name))->setText(QStringLiteral("y"));
            }
        }
        for (int n : {19, 22, 0, 20}) {
            w.choose(n);
        }
        QCOMPARE(w.code(19)->code(), kStored19);
        QCOMPARE(w.code(20)->code(), edited);
        QCOMPARE(w.code(21)->code(), kStored21);
        QCOMPARE(w.code(22)->code(), kStored22);

        w.copy(20)->click();
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), edited);
        w.copy(21)->click();  // the stored text, its final break included
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), kStored21);
    }
};

QTEST_MAIN(NewWindowTemplatesWindowTest)
#include "new_window_templates_window_test.moc"
