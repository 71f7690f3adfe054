// Panels 23 to 26 as the user drives them: the image link drawing a new number at every
// change, and the crosshair demonstration. What their code boxes hold otherwise is checked with
// every template's (composition_rules_window_test.cpp).
#include "window_fixture.h"

#include <QCursor>

using testing_support::Window;

namespace {

// One "name=text" string for each field, so that a failed comparison names the field that changed.
// Two results can be compared while the widget tree stays the same, since findChildren() then
// gives the fields in the same order.
QStringList allFieldTexts(const Window& w)
{
    QStringList texts;
    for (const window::FieldEdit* field : w.form.findChildren<window::FieldEdit*>()) {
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
    }

    void everyKeystrokeDrawsANewNumberAndChangesNothingElse()
    {
        // The number given here is the one that the first composition uses, as photo305 below
        // shows.
        Window w(305);
        w.choose(23);
        window::FieldEdit* target = w.field(QStringLiteral("Text30"));
        target->setFocus();
        target->end(false);
        QTest::keyClick(target, Qt::Key_A);
        const QString first = w.code(23)->code();
        // One number is drawn for the whole composition and stands in three places: both functions
        // and the image's name. Were they to differ, the script would not find its image.
        QCOMPARE(first, QString::fromUtf8(
                            "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction over() {\r\n"
                            "document.photo305.src=\"\";\r\n}\r\nfunction out() {\r\ndocument.photo305.src=\"\";\r\n"
                            "}\r\n// -->\r\n</SCRIPT>\r\n<a href=\"http://a\" onMouseOver=\"over()\" "
                            "onMouseOut=\"out()\"> <IMG name=\"photo305\" src=\"\"></a>"));

        // Back to the defaults: the stored text's form, with the new number and Text30's default.
        w.random.set(0);
        // Takes the "a" back, so the field holds its default again. The change still draws a
        // number instead of bringing back the earlier text.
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
        // replace() changes second itself, at each of the three places, which is why second is not
        // const. What remains must equal the first composition character for character.
        QCOMPARE(second.replace(QStringLiteral("photo999"), QStringLiteral("photo305")), first);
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
        // The panel has no fields, so there is nothing in it whose change could compose a text.
        QVERIFY(w.frame(26)->findChildren<window::FieldEdit*>().isEmpty());

        // Moves one field off its default before the state is recorded. A button that reset the
        // fields or brought back the stored texts would then show up in the comparison; with
        // everything at its defaults it could go unnoticed.
        w.field(QStringLiteral("Text31"))->setText(QStringLiteral("x"));
        const QStringList codes = w.codes();
        const QStringList fields = allFieldTexts(w);
        // Pressed in two ways, with mouse events sent to the widget and through click(), and
        // neither may change a code box, a field or the visible panel.
        QTest::mouseClick(demo, Qt::LeftButton);
        demo->click();
        QCOMPARE(w.codes(), codes);
        QCOMPARE(allFieldTexts(w), fields);
        QVERIFY(w.frame(26)->isVisible());
    }
};

QTEST_MAIN(MouseTemplatesWindowTest)
#include "mouse_templates_window_test.moc"
