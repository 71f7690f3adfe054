// Panels 0 to 6 as the user drives them: the fixed clocks and dates that keep whatever is in
// their code boxes, the message box composed from the texts on either side of the time, and
// the seven day sentences composed together.
#include "window_fixture.h"

#include <QLabel>

using testing_support::Window;

namespace {

const QString kStored0 =
    QString::fromUtf8("<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nmyDate = new Date();\r\nh = myDate.getHours();\r\n"
                      "m = myDate.getMinutes();\r\ndocument.write(h+\"時\"+m+\"分\");\r\n// -->\r\n</SCRIPT>\r\n");
const QString kStored1 = QString::fromUtf8(
    "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nmyDate = new Date();\r\nh = myDate.getHours();\r\n"
    "m = myDate.getMinutes();\r\nalert(\"ただいまの時間は\"+h+\"時\"+m+\"分\"+\"です。\")\r\n// -->\r\n"
    "</SCRIPT>\r\n");
const QString kStored2 =
    QString::fromUtf8("<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction tokei() {\r\nmyDate = new Date();\r\n"
                      "h = myDate.getHours();\r\nm = myDate.getMinutes();\r\ns = myDate.getSeconds();\r\n"
                      "document.tokei1.tokei2.value = h+\"時\"+m+\"分\"+s+\"秒\";\r\nsetTimeout(\"tokei()\",1000);\r\n"
                      "}\r\nwindow.onload = tokei\r\n// -->\r\n</SCRIPT>\r\n<form name =\"tokei1\">\r\n"
                      "<Input type = \"text\" name = \"tokei2\">\r\n</form>\r\n");
const QString kStored3 =
    QString::fromUtf8("<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction tokei() {\r\nmyDate = new Date();\r\n"
                      "h = myDate.getHours();\r\nm = myDate.getMinutes();\r\ns = myDate.getSeconds();\r\n"
                      "document.tokei1.tokei2.value = h+\"時\"+m+\"分\"+s+\"秒\";\r\nsetTimeout(\"tokei()\",1000);\r\n"
                      "}\r\nwindow.onload = tokei\r\n// -->\r\n</SCRIPT>\r\n<form name =\"tokei1\">\r\n"
                      "<Input type = \"button\" name = \"tokei2\">\r\n</form>\r\n");
const QString kStored4 =
    QString::fromUtf8("<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nmyDate2 = new Date();\r\n"
                      "fy = myDate2.getFullYear();\r\nmonth = myDate2.getMonth() + 1;\r\ndate = myDate2.getDate();\r\n"
                      "document.write(fy + \"年\" + month + \"月\" + date + \"日\");\r\n// -->\r\n</SCRIPT>\r\n");
const QString kStored5 =
    QString::fromUtf8("<SCRIPT Language=\"JavaScript\">\r\n<!--\r\n"
                      "yobi = new Array(\"日\",\"月\",\"火\",\"水\",\"木\",\"金\",\"土\");\r\nmyDate2 = new Date();\r\n"
                      "month = myDate2.getMonth() + 1;\r\ndate = myDate2.getDate();\r\nday = myDate2.getDay();\r\n"
                      "document.write(month + \"月\" + date + \"日\" + \"(\" + yobi[day] + \")\");\r\n// -->\r\n"
                      "</SCRIPT>\r\n");
const QString kStored6 = QString::fromUtf8(
    "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\n"
    "yobibun = new Array(\"ようこそ１\",\"ようこそ２\",\"ようこそ３\",\"ようこそ４\",\"ようこそ５\",\"ようこそ６\",\"ようこそ７\");\r\n"
    "myDate3 = new Date();\r\nday2 = myDate3.getDay();\r\ndocument.write(yobibun[day2]);\r\n"
    "// -->\r\n</SCRIPT>\r\n");

QString alert1(const QString& before, const QString& after)
{
    return QStringLiteral(
               "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nmyDate = new Date();\r\nh = myDate.getHours();\r\n"
               "m = myDate.getMinutes();\r\nalert(\"") +
           before + QString::fromUtf8("\"+h+\"時\"+m+\"分\"+\"") + after + QStringLiteral("\")\r\n// -->\r\n</SCRIPT>");
}

QString days6(const QStringList& sentences)
{
    return QStringLiteral("<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nyobibun = new Array(\"") +
           sentences.join(QStringLiteral("\",\"")) +
           QStringLiteral("\");\r\nmyDate3 = new Date();\r\nday2 = myDate3.getDay();\r\n"
                          "document.write(yobibun[day2]);\r\n// -->\r\n</SCRIPT>");
}

QLabel* label(const Window& w, const QString& name)
{
    return w.find<QLabel>(name);
}

}  // namespace

class ClockTemplatesWindowTest : public QObject {
    Q_OBJECT

private slots:
    void panelsStartWithTheirStoredTexts()
    {
        Window w;
        const QStringList stored = {kStored0, kStored1, kStored2, kStored3, kStored4, kStored5, kStored6};
        for (int n = 0; n < 7; ++n) {
            QCOMPARE(w.code(n)->code(), stored.at(n));
        }
        for (int n : {0, 2, 3, 4, 5}) {
            QVERIFY(w.frame(n)->findChildren<QLineEdit*>().isEmpty());
        }
        QCOMPARE(
            label(w, QStringLiteral("Label1_0"))->text(),
            QString::fromUtf8(
                "○時○分を表示します。ブラウザの更新ボタンを押さない限り、時計は更新されません。表示したい部分に貼り付けてください。文章の途中に入れることもできます。"));
        QCOMPARE(label(w, QStringLiteral("Label1_0"))->geometry(), QRect(16, 16, 449, 81));
        QCOMPARE(label(w, QStringLiteral("Label1_6"))->geometry(), QRect(16, 16, 449, 17));
    }

    void messageBoxPanelShowsTheTimeBetweenItsFields()
    {
        Window w;
        w.choose(1);
        QLineEdit* before = w.field(QStringLiteral("Text2_0"));
        QLineEdit* after = w.field(QStringLiteral("Text2_1"));
        QCOMPARE(before->text(), QString::fromUtf8("ただいまの時間は"));
        QCOMPARE(after->text(), QString::fromUtf8("です。"));
        QCOMPARE(before->geometry(), QRect(16, 72, 233, 17));
        QCOMPARE(after->geometry(), QRect(304, 72, 161, 17));

        QLabel* caption = label(w, QStringLiteral("Label3"));
        QCOMPARE(caption->parentWidget(), w.frame(1));
        QCOMPARE(caption->text(), QString::fromUtf8("メッセージボックスに表示する内容："));
        QCOMPARE(caption->geometry(), QRect(16, 48, 169, 17));
        QCOMPARE(caption->buddy(), before);

        QLabel* mark = label(w, QStringLiteral("Label2"));
        QCOMPARE(mark->parentWidget(), w.frame(1));
        QCOMPARE(mark->text(), QString::fromUtf8("○時○分"));
        QCOMPARE(mark->geometry(), QRect(256, 72, 65, 17));
        // Where the mark and the second field overlap, the field lies above.
        QCOMPARE(w.frame(1)->childAt(QPoint(310, 80)), after);
    }

    void aChangeOfEitherMessageFieldComposesFromBoth()
    {
        Window w;
        w.choose(1);
        w.field(QStringLiteral("Text2_1"))->setText(QString::fromUtf8("でした"));
        QCOMPARE(w.code(1)->code(), alert1(QString::fromUtf8("ただいまの時間は"), QString::fromUtf8("でした")));
        w.field(QStringLiteral("Text2_0"))->setText(QStringLiteral("It is \"now\" <b>"));
        QCOMPARE(w.code(1)->code(), alert1(QStringLiteral("It is \"now\" <b>"), QString::fromUtf8("でした")));
        QCOMPARE(w.code(6)->code(), kStored6);
    }

    void typingAndDeletingOneCharacterGivesTheDefaultComposition()
    {
        Window w;
        w.choose(1);
        QLineEdit* after = w.field(QStringLiteral("Text2_1"));
        after->setFocus();
        after->end(false);
        QTest::keyClick(after, Qt::Key_A);
        QCOMPARE(w.code(1)->code(), alert1(QString::fromUtf8("ただいまの時間は"), QString::fromUtf8("です。a")));
        QTest::keyClick(after, Qt::Key_Backspace);
        const QString composed = alert1(QString::fromUtf8("ただいまの時間は"), QString::fromUtf8("です。"));
        QCOMPARE(w.code(1)->code(), composed);
        QCOMPARE(composed + QStringLiteral("\r\n"), kStored1);
    }

    void dayPanelHasACaptionBesideEachField()
    {
        Window w;
        w.choose(6);
        const QStringList days = QString::fromUtf8("日 月 火 水 木 金 土").split(u' ');
        const QList<QPoint> places = {{32, 40}, {184, 40}, {336, 40}, {32, 64}, {184, 64}, {336, 64}, {32, 88}};
        for (int k = 0; k < 7; ++k) {
            QLineEdit* field = w.field(QStringLiteral("Text3_%1").arg(k));
            QLabel* caption = label(w, QStringLiteral("Label4_%1").arg(k));
            QCOMPARE(field->text(), QString::fromUtf8("ようこそ") + QChar(u'１' + k));
            QCOMPARE(field->geometry(), QRect(places.at(k), QSize(121, 17)));
            QCOMPARE(caption->parentWidget(), w.frame(6));
            QCOMPARE(caption->text(), days.at(k));
            QCOMPARE(caption->geometry(), QRect(places.at(k) - QPoint(16, 0), QSize(17, 17)));
            QCOMPARE(caption->buddy(), field);
        }
    }

    void aChangeOfOneDayComposesFromAllSeven()
    {
        Window w;
        w.choose(6);
        const QStringList earlier = {
            QStringLiteral("sun"), QStringLiteral("mon"), QStringLiteral("tue"), QStringLiteral("wed"), QString(),
            QStringLiteral("fri"), QStringLiteral("sat")};
        for (int k : {0, 1, 2, 3, 5, 6}) {
            w.field(QStringLiteral("Text3_%1").arg(k))->setText(earlier.at(k));
        }
        QLineEdit* thursday = w.field(QStringLiteral("Text3_4"));
        thursday->setFocus();
        thursday->selectAll();
        testing_support::typeText(thursday, QString::fromUtf8("木曜\""));
        QStringList expected = earlier;
        expected[4] = QString::fromUtf8("木曜\"");
        QCOMPARE(w.code(6)->code(), days6(expected));

        thursday->clear();
        expected[4].clear();
        QCOMPARE(w.code(6)->code(), days6(expected));
        QCOMPARE(w.code(1)->code(), kStored1);
    }

    void fixedCodeBoxesKeepHandEditsComposedOnesLoseThem()
    {
        Window w;
        const QList<int> all = {0, 1, 2, 3, 4, 5, 6};
        QStringList edited;
        for (int n : all) {
            w.choose(n);
            w.code(n)->setFocus();
            QTest::keyClick(w.code(n), Qt::Key_End, Qt::ControlModifier);
            QTest::keyClicks(w.code(n), QStringLiteral("<p>%1").arg(n));
            edited << w.code(n)->code();
        }
        QCOMPARE(edited.at(0), kStored0 + QStringLiteral("<p>0"));
        QCOMPARE(edited.at(5), kStored5 + QStringLiteral("<p>5"));

        w.choose(1);
        w.field(QStringLiteral("Text2_0"))->setText(QStringLiteral("x"));
        w.choose(6);
        w.field(QStringLiteral("Text3_6"))->setText(QStringLiteral("y"));
        for (int n : {10, 3, 0, 6}) {
            w.choose(n);
        }
        for (int n : {0, 2, 3, 4, 5}) {
            QCOMPARE(w.code(n)->code(), edited.at(n));
        }
        QCOMPARE(w.code(1)->code(), alert1(QStringLiteral("x"), QString::fromUtf8("です。")));
        QCOMPARE(
            w.code(6)->code(),
            days6(
                QString::fromUtf8("ようこそ１ ようこそ２ ようこそ３ ようこそ４ ようこそ５ ようこそ６ y").split(u' ')));
    }
};

QTEST_MAIN(ClockTemplatesWindowTest)
#include "clock_templates_window_test.moc"
