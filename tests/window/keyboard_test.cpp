// Keyboard users, screen readers and input methods: tab order, accessible names, and text
// that arrives through an input method's preedit and commit.
#include "window_fixture.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>

using testing_support::Window;

namespace {

// Walks the focus chain with Tab from the list and names each stop.
QStringList tabStops(Window& w, int count)
{
    // Each name is recorded before Tab is pressed, so the first stop is the list itself, and the
    // last Tab moves the focus one step past the last name returned.
    w.list()->setFocus(Qt::TabFocusReason);
    QStringList stops;
    for (int i = 0; i < count; ++i) {
        QWidget* focused = QApplication::focusWidget();
        stops << (focused != nullptr ? focused->objectName() : QStringLiteral("<none>"));
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    return stops;
}

void sendPreedit(QWidget* widget, const QString& preedit)
{
    // The event carries no commit string, so the preedit is only displayed and the widget's text
    // does not gain it. The attribute puts a visible cursor behind the last preedit character.
    QInputMethodEvent event(preedit, {QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, preedit.size(), 1)});
    QApplication::sendEvent(widget, &event);
}

void sendCommit(QWidget* widget, const QString& text)
{
    // A default event has an empty preedit, so the commit also ends whatever conversion was
    // pending.
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(widget, &event);
}

// One event that ends a conversion and starts the next, as input methods send while the user
// types on.
void sendCommitAndPreedit(QWidget* widget, const QString& commit, const QString& preedit)
{
    // Qt's editors insert the commit string first and then show the new preedit behind it.
    QInputMethodEvent event(preedit, {QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, preedit.size(), 1)});
    event.setCommitString(commit);
    QApplication::sendEvent(widget, &event);
}

// Head and tail enclose the first array entry. The script indexes the array with getDay(), which
// is 0 on Sunday, so the text of Text3_0 belongs between them.
const char* const kComposed6Head = "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nyobibun = new Array(\"";
// The other six entries are what the untouched fields give, so a change to those default texts has
// to be repeated here.
const char* const kComposed6Tail =
    "\",\"ようこそ２\",\"ようこそ３\",\"ようこそ４\",\"ようこそ５\",\"ようこそ６\",\"ようこそ７\");\r\n"
    "myDate3 = new Date();\r\nday2 = myDate3.getDay();\r\ndocument.write(yobibun[day2]);\r\n// -->\r\n</SCRIPT>";

}  // namespace

// Each test builds its own Window, so edits and the chosen template do not carry over from one
// test to the next.
class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void tabOrderRunsFromTheListDownThePanel()
    {
        Window w;
        // QApplication::focusWidget() reports a widget only while its window is active, so the
        // walk has to wait for activation.
        w.form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.form));
        w.choose(9);
        // Seven different stops and an eighth that is List1 again: the chain closes behind
        // Command9.
        QCOMPARE(tabStops(w, 8),
                 QStringList({"List1", "Text6", "Text8", "Text7", "Text1_9", "Command1_9", "Command9", "List1"}));
        w.choose(31);
        // Nine stops end at Command9, so the wrap back to the list is not part of this check. The
        // item list List3 is a stop of its own between two buttons.
        QCOMPARE(tabStops(w, 9), QStringList({"List1", "Text38", "Text35", "Command6", "List3", "Command5", "Text1_31",
                                              "Command1_31", "Command9"}));
        w.choose(0);
        QCOMPARE(tabStops(w, 4), QStringList({"List1", "Text1_0", "Command1_0", "Command9"}));
    }

    // A Qt text edit by default takes Tab as a character, which would trap keyboard users in the
    // box and alter the code. Hence both the new focus and the unchanged code are checked.
    void tabInTheCodeBoxMovesOn()
    {
        Window w;
        w.form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.form));
        w.code(0)->setFocus(Qt::TabFocusReason);
        const QString before = w.code(0)->code();
        QTest::keyClick(w.code(0), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.copy(0));
        QCOMPARE(w.code(0)->code(), before);
    }

    void captionsAreBuddiesAndNames()
    {
        Window w;
        auto* caption = w.find<QLabel>(QStringLiteral("Label5"));
        // The buddy link ties a caption to its field, and the field's accessible name repeats the
        // caption's words for screen readers.
        QCOMPARE(caption->buddy(), w.field(QStringLiteral("Text7")));
        QCOMPARE(w.field(QStringLiteral("Text7"))->accessibleName(), QString::fromUtf8("テキストボックスの長さ"));
        // The three controls of one panel share the words before the colon, and the part after it
        // tells field, code and copy button apart.
        QCOMPARE(w.field(QStringLiteral("Text10"))->accessibleName(),
                 QString::fromUtf8("ページロード時にメッセージボックスを表示：入力欄"));
        QCOMPARE(w.code(10)->accessibleName(), QString::fromUtf8("ページロード時にメッセージボックスを表示：コード"));
        QCOMPARE(w.copy(10)->accessibleName(),
                 QString::fromUtf8("ページロード時にメッセージボックスを表示：クリップボードにコピー"));
        QCOMPARE(w.field(QStringLiteral("Text35"))->accessibleName(),
                 QString::fromUtf8("ランダムリンクを表示：追加する項目"));
        QCOMPARE(w.find<QLabel>(QStringLiteral("Label34"))->buddy(), w.field(QStringLiteral("Text38")));
    }

    void preeditComposesNothingAndCommitComposesOnce()
    {
        Window w;
        w.choose(6);
        window::FieldEdit* sunday = w.field(QStringLiteral("Text3_0"));
        sunday->setFocus();
        // With everything selected, the line edit drops the old text as soon as the preedit
        // starts. The code must still wait for the commit.
        sunday->selectAll();
        const QString stored = w.code(6)->code();
        // The spy is attached after the template is chosen, so it counts only changes caused by
        // the input method.
        QSignalSpy changes(w.code(6), &editor::CodeBox::textChanged);

        sendPreedit(sunday, QString::fromUtf8("ようこ"));
        QCOMPARE(w.code(6)->code(), stored);
        QCOMPARE(changes.count(), 0);

        sendCommit(sunday, QString::fromUtf8("ようこそ"));
        QCOMPARE(sunday->text(), QString::fromUtf8("ようこそ"));
        QCOMPARE(changes.count(), 1);
        QCOMPARE(w.code(6)->code(),
                 QString::fromUtf8(kComposed6Head) + QString::fromUtf8("ようこそ") + QString::fromUtf8(kComposed6Tail));
    }

    void commitThatStartsTheNextConversionComposesAtOnce_data()
    {
        QTest::addColumn<bool>("overSelection");
        QTest::newRow("over the selected default") << true;
        QTest::newRow("at the end of the text") << false;
    }

    void commitThatStartsTheNextConversionComposesAtOnce()
    {
        QFETCH(bool, overSelection);
        Window w;
        w.choose(10);
        window::FieldEdit* field = w.field(QStringLiteral("Text10"));
        field->setFocus();
        // This is the text that should remain in front of the commit: nothing when the selection
        // is replaced, otherwise the whole default.
        const QString before = overSelection ? QString() : field->text();
        if (overSelection) {
            field->selectAll();
        } else {
            field->end(false);
        }
        QSignalSpy changes(w.code(10), &editor::CodeBox::textChanged);
        const QString stored = w.code(10)->code();

        sendPreedit(field, QString::fromUtf8("かんじ"));
        QCOMPARE(w.code(10)->code(), stored);
        sendCommitAndPreedit(field, QString::fromUtf8("漢字"), QString::fromUtf8("かな"));
        QCOMPARE(field->text(), before + QString::fromUtf8("漢字"));
        // The commit must compose although the same event leaves a new preedit open; waiting for
        // the conversion to end would give 0 here.
        QCOMPARE(changes.count(), 1);
        QCOMPARE(w.code(10)->code(), QStringLiteral("<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nalert(\"") + before +
                                         QString::fromUtf8("漢字") + QStringLiteral("\");\r\n// -->\r\n</SCRIPT>"));

        // The pending "かな" is not there yet; its own commit composes it.
        sendPreedit(field, QString::fromUtf8("かなー"));
        QCOMPARE(changes.count(), 1);
        sendCommit(field, QString::fromUtf8("仮名"));
        // Over the selection the field goes from "漢字" to "漢字仮名"; in the other row the default text
        // stands in front of both.
        QCOMPARE(field->text(), before + QString::fromUtf8("漢字仮名"));
        QCOMPARE(changes.count(), 2);
        QCOMPARE(w.code(10)->code(), QStringLiteral("<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nalert(\"") + before +
                                         QString::fromUtf8("漢字仮名") + QStringLiteral("\");\r\n// -->\r\n</SCRIPT>"));
    }

    void cancelledConversionOverASelectionComposesWhatTheFieldHolds()
    {
        Window w;
        window::FieldEdit* field = w.field(QStringLiteral("Text10"));
        field->setFocus();
        field->selectAll();
        QSignalSpy changes(w.code(10), &editor::CodeBox::textChanged);
        sendPreedit(field, QString::fromUtf8("あ"));
        QCOMPARE(changes.count(), 0);
        // Starting the conversion already removed the selected text, and cancelling does not bring
        // it back. The code must therefore be composed once more, or it would still show the
        // removed text.
        sendPreedit(field, QString());  // the user backs out of the conversion
        QCOMPARE(changes.count(), 1);
        QCOMPARE(w.code(10)->code(), QStringLiteral("<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nalert(\"") +
                                         field->text() + QStringLiteral("\");\r\n// -->\r\n</SCRIPT>"));
    }

    // Text typed into Text4 is not composed by itself, so the code box of template 7 stays empty
    // even after a commit.
    void commitIntoAnEntryFieldChangesOnlyTheField()
    {
        Window w;
        w.choose(7);
        window::FieldEdit* entry = w.field(QStringLiteral("Text4"));
        entry->setFocus();
        sendPreedit(entry, QString::fromUtf8("ぶん"));
        sendCommit(entry, QString::fromUtf8("文章"));
        QCOMPARE(entry->text(), QString::fromUtf8("文章"));
        QCOMPARE(w.code(7)->code(), QString());
    }

    void commitIntoACodeBoxIsAHandEdit()
    {
        Window w;
        w.choose(10);
        w.code(10)->setFocus();
        // The untouched code ends in a line break, so the committed word lands on a line of its
        // own below the closing tag.
        QTest::keyClick(w.code(10), Qt::Key_End, Qt::ControlModifier);
        sendPreedit(w.code(10), QString::fromUtf8("おわ"));
        sendCommit(w.code(10), QString::fromUtf8("終わり"));
        const QString edited = QString::fromUtf8(
            "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nalert(\"ここに表示する文を入力してください。\");"
            "\r\n// -->\r\n</SCRIPT>\r\n終わり");
        QCOMPARE(w.code(10)->code(), edited);
        // Leaving the template and coming back must not compose the code afresh, which would lose
        // the hand edit.
        w.choose(3);
        w.choose(10);
        QCOMPARE(w.code(10)->code(), edited);
    }

    void codeBoxShowsBothScrollBarsAndDoesNotWrap()
    {
        Window w;
        // No wrap: a line longer than the box stays one line and scrolls sideways.
        w.choose(9);
        // If the 2000 characters wrapped, they would fill many rows: the vertical range would grow
        // and the horizontal one would be 0.
        w.code(9)->setCode(QString(2000, u'w'));
        QVERIFY(w.code(9)->horizontalScrollBar()->maximum() > 0);
        QCOMPARE(w.code(9)->verticalScrollBar()->maximum(), 0);
        QCOMPARE(w.code(9)->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        // The vertical bar stays visible even here, where it has nothing to scroll.
        QCOMPARE(w.code(9)->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    }
};

// The macro supplies main() with a QApplication, which the widgets need, and runs the private
// slots as tests. The moc include has to follow because the Q_OBJECT class is defined in a source
// file.
QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
