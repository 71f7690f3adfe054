// Panels 23 to 26 as the user drives them: the image link drawing a new number at every
// change, the mouse stalkers, and the crosshair demonstration with its fixed code box.
#include "window_fixture.h"

#include <QCursor>

using testing_support::Window;

namespace {

const QString kStored23 = QString::fromUtf8(
    "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction over() {\r\ndocument.photo.src=\"\";\r\n}\r\n"
    "function out() {\r\ndocument.photo.src=\"\";\r\n}\r\n// -->\r\n</SCRIPT>\r\n"
    "<a href=\"\" onMouseOver=\"over()\" onMouseOut=\"out()\"> <IMG name=\"photo\" src=\"\"></a>\r\n");
const QString kStored24 = QString::fromUtf8(
    "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction move() {\r\n"
    "document.getElementById(\"move1\").style.left=event.x;\r\ndocument.getElementById(\"move1\").style.top=event.y-20;\r\n"
    "}\r\ndocument.body.onmousemove=move;\r\n// -->\r\n</SCRIPT>\r\n"
    "<div id=\"move1\" style=\"position:absolute;left:-20px;top:-20px;\">ここに表示する文を入力してください</div>\r\n");
const QString kStored25 = QString::fromUtf8(
    "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction move() {\r\n"
    "document.getElementById(\"move1\").style.left=event.x;\r\ndocument.getElementById(\"move1\").style.top=event.y-20;\r\n"
    "}\r\ndocument.body.onmousemove=move;\r\n// -->\r\n</SCRIPT>\r\n"
    "<div id=\"move1\" style=\"position:absolute;left:-20px;top:-20px;\"><img src=\"\"></div>\r\n");
const QString kStored26 = QString::fromUtf8(
    "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction mouse() {\r\ndocument.body.style.cursor = \"crosshair\";\r\n"
    "}\r\nwindow.onload=mouse;\r\n// -->\r\n</SCRIPT>\r\n");

QStringList allCodes(const Window& w)
{
    QStringList codes;
    for (int n = 0; n < 33; ++n) {
        codes << w.code(n)->code();
    }
    return codes;
}

QStringList allFieldTexts(const Window& w)
{
    QStringList texts;
    for (const QLineEdit* field : w.form.findChildren<QLineEdit*>()) {
        texts << field->objectName() + QLatin1Char('=') + field->text();
    }
    return texts;
}

}  // namespace

class MouseTemplatesWindowTest : public QObject {
    Q_OBJECT

private slots:
    void imageLinkFieldsLieWhereTheirCaptionsSay()
    {
        Window w;
        QCOMPARE(w.field(QStringLiteral("Text28"))->geometry(), QRect(80, 48, 385, 17));
        // One pixel lower than its neighbours.
        QCOMPARE(w.field(QStringLiteral("Text29"))->geometry(), QRect(144, 72, 321, 16));
        QCOMPARE(w.field(QStringLiteral("Text30"))->geometry(), QRect(64, 96, 401, 17));
        QCOMPARE(w.field(QStringLiteral("Text30"))->text(), QStringLiteral("http://"));
        QCOMPARE(w.field(QStringLiteral("Text31"))->text(), QString::fromUtf8("ここに表示する文を入力してください"));
        QCOMPARE(w.code(23)->code(), kStored23);
        QCOMPARE(w.code(24)->code(), kStored24);
        QCOMPARE(w.code(25)->code(), kStored25);
        QCOMPARE(w.code(26)->code(), kStored26);
    }

    void aChangeOfOneImageLinkFieldComposesFromAllThree()
    {
        Window w;
        w.choose(23);
        w.field(QStringLiteral("Text28"))->setText(QStringLiteral("normal.gif"));
        w.field(QStringLiteral("Text29"))->setText(QStringLiteral("over.gif"));
        w.random.set(42);
        w.field(QStringLiteral("Text30"))->setText(QStringLiteral("http://example.jp/"));
        QCOMPARE(w.code(23)->code(),
                 QString::fromUtf8("<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction over() {\r\n"
                                   "document.photo42.src=\"over.gif\";\r\n}\r\nfunction out() {\r\n"
                                   "document.photo42.src=\"normal.gif\";\r\n}\r\n// -->\r\n</SCRIPT>\r\n"
                                   "<a href=\"http://example.jp/\" onMouseOver=\"over()\" onMouseOut=\"out()\"> "
                                   "<IMG name=\"photo42\" src=\"normal.gif\"></a>"));
        QCOMPARE(w.code(24)->code(), kStored24);
        QCOMPARE(w.code(25)->code(), kStored25);
    }

    void everyKeystrokeDrawsANewNumberAndChangesNothingElse()
    {
        Window w(305);
        w.choose(23);
        QLineEdit* target = w.field(QStringLiteral("Text30"));
        target->setFocus();
        target->end(false);
        QTest::keyClick(target, Qt::Key_A);
        const QString first = w.code(23)->code();
        QCOMPARE(first, QString::fromUtf8(
                            "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction over() {\r\n"
                            "document.photo305.src=\"\";\r\n}\r\nfunction out() {\r\ndocument.photo305.src=\"\";\r\n"
                            "}\r\n// -->\r\n</SCRIPT>\r\n<a href=\"http://a\" onMouseOver=\"over()\" "
                            "onMouseOut=\"out()\"> <IMG name=\"photo305\" src=\"\"></a>"));

        // Back to the defaults: the stored text's form, with the new number and Text30's default.
        w.random.set(0);
        QTest::keyClick(target, Qt::Key_Backspace);
        QCOMPARE(w.code(23)->code(),
                 QString::fromUtf8("<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction over() {\r\n"
                                   "document.photo0.src=\"\";\r\n}\r\nfunction out() {\r\ndocument.photo0.src=\"\";\r\n"
                                   "}\r\n// -->\r\n</SCRIPT>\r\n<a href=\"http://\" onMouseOver=\"over()\" "
                                   "onMouseOut=\"out()\"> <IMG name=\"photo0\" src=\"\"></a>"));

        // The same field texts as the first time: only the number differs.
        w.random.set(999);
        QTest::keyClick(target, Qt::Key_A);
        QString second = w.code(23)->code();
        QCOMPARE(second, QString::fromUtf8(
                             "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction over() {\r\n"
                             "document.photo999.src=\"\";\r\n}\r\nfunction out() {\r\ndocument.photo999.src=\"\";\r\n"
                             "}\r\n// -->\r\n</SCRIPT>\r\n<a href=\"http://a\" onMouseOver=\"over()\" "
                             "onMouseOut=\"out()\"> <IMG name=\"photo999\" src=\"\"></a>"));
        QCOMPARE(second.replace(QStringLiteral("photo999"), QStringLiteral("photo305")), first);
    }

    void stalkersComposeFromTheirOwnField()
    {
        Window w;
        w.choose(24);
        QLineEdit* text = w.field(QStringLiteral("Text31"));
        text->setFocus();
        text->selectAll();
        testing_support::typeText(text, QString::fromUtf8("追いかける😀"));
        QCOMPARE(
            w.code(24)->code(),
            QString::fromUtf8("<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction move() {\r\n"
                              "document.getElementById(\"move1\").style.left=event.x;\r\n"
                              "document.getElementById(\"move1\").style.top=event.y-20;\r\n}\r\n"
                              "document.body.onmousemove=move;\r\n// -->\r\n</SCRIPT>\r\n"
                              "<div id=\"move1\" style=\"position:absolute;left:-20px;top:-20px;\">追いかける😀</div>"));
        QCOMPARE(w.code(25)->code(), kStored25);

        w.choose(25);
        w.field(QStringLiteral("Text32"))->setText(QStringLiteral("cat.gif"));
        QCOMPARE(w.code(25)->code(),
                 QString::fromUtf8("<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction move() {\r\n"
                                   "document.getElementById(\"move1\").style.left=event.x;\r\n"
                                   "document.getElementById(\"move1\").style.top=event.y-20;\r\n}\r\n"
                                   "document.body.onmousemove=move;\r\n// -->\r\n</SCRIPT>\r\n"
                                   "<div id=\"move1\" style=\"position:absolute;left:-20px;top:-20px;\">"
                                   "<img src=\"cat.gif\"></div>"));
        QCOMPARE(w.code(23)->code(), kStored23);
    }

    void demonstrationButtonShowsTheCrosshairAndDoesNothing()
    {
        Window w;
        w.choose(26);
        QPushButton* demo = w.button(QStringLiteral("Command4"));
        QCOMPARE(demo->parentWidget(), w.frame(26));
        QVERIFY(demo->isVisible());
        QCOMPARE(demo->text(), QString::fromUtf8("マウスを当てると確認できます。"));
        QCOMPARE(demo->geometry(), QRect(16, 40, 449, 65));
        QCOMPARE(demo->cursor().shape(), Qt::CrossCursor);
        QVERIFY(w.frame(26)->findChildren<QLineEdit*>().isEmpty());

        w.field(QStringLiteral("Text31"))->setText(QStringLiteral("x"));
        const QStringList codes = allCodes(w);
        const QStringList fields = allFieldTexts(w);
        QTest::mouseClick(demo, Qt::LeftButton);
        demo->click();
        QCOMPARE(allCodes(w), codes);
        QCOMPARE(allFieldTexts(w), fields);
        QVERIFY(w.frame(26)->isVisible());
    }

    void cursorCodeBoxKeepsAHandEdit()
    {
        Window w;
        w.choose(26);
        w.code(26)->setFocus();
        QTest::keyClick(w.code(26), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(w.code(26), QStringLiteral("<p>"));
        const QString edited = kStored26 + QStringLiteral("<p>");
        QCOMPARE(w.code(26)->code(), edited);

        for (int n : {23, 24, 25}) {
            w.choose(n);
        }
        w.field(QStringLiteral("Text28"))->setText(QStringLiteral("a.gif"));
        w.field(QStringLiteral("Text31"))->setText(QStringLiteral("b"));
        w.field(QStringLiteral("Text32"))->setText(QStringLiteral("c.gif"));
        w.choose(26);
        QCOMPARE(w.code(26)->code(), edited);
    }
};

QTEST_MAIN(MouseTemplatesWindowTest)
#include "mouse_templates_window_test.moc"
