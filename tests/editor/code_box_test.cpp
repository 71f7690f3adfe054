// The code box on its own: its text model, the keyboard, the mouse, the clipboard, undo, the
// context menu, scrolling, input methods, accessibility, its font and its colours.
#include "code_box.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <vector>

using editor::CodeBox;

namespace {

// The size is in pixels, so it doesn't depend on the screen's resolution. Box and the plain text
// view that paging is compared with both take this font, so their lines are equally high.
QFont codeFont()
{
    QFont font(QStringLiteral("Noto Sans Mono CJK JP"));
    font.setPixelSize(11);
    return font;
}

// A box of the window's size with the window's face, shown and holding the focus.
struct Box {
    // Font and size are set before the text, so the text meets the geometry the tests measure. The
    // window is activated before setFocus() because a widget gets the keyboard focus only in an
    // active window. Signals and notices caused here fall outside whatever a test starts watching
    // afterwards.
    explicit Box(const QString& text)
    {
        box.setFont(codeFont());
        box.resize(449, 113);
        box.setCode(text);
        box.show();
        box.activateWindow();
        box.setFocus();
    }
    // The middle of the character at a position, in the viewport, where mouse events go.
    QPoint at(qsizetype position) const
    {
        // characterRect() answers in the box's coordinates, while mouse and drop events carry the
        // viewport's, so the viewport's offset inside the box is taken off.
        const QRect r = box.characterRect(position).translated(-box.viewport()->pos());
        // Mid height, but just one pixel in from the left edge: a press here puts the caret before
        // the character. That is why a drag from at(4) to at(7) selects positions 4 to 7 and
        // leaves out the character at 7.
        return QPoint(r.left() + 1, r.center().y());
    }
    // The caret stands before the anchor after a backward selection, so the two are sorted first.
    // Equal positions give an empty string. The text is cut from code(), so its line breaks come
    // out exactly as the box holds them.
    QString selected() const
    {
        const qsizetype from = std::min(box.caret(), box.anchor());
        const qsizetype to = std::max(box.caret(), box.anchor());
        return box.code().mid(from, to - from);
    }
    CodeBox box;
};

// Positions used below: the first line is 0 to 5 with CR LF at 6 and 7, the second is 8 and 9 with
// LF at 10, and the third runs from 11 to 16, with the end of the text at 17. The middle line is
// shorter than its neighbours, which the column test needs.
const QString kThreeLines = QStringLiteral("abcdef\r\nab\nabcdef");

// The update handler is a plain function with no object to write to, so what it hears is kept at
// file scope. Notices empties this list and the positions when it starts; a test that reads
// recordedTexts empties that one itself.
std::vector<QAccessible::Event> recorded;
QList<int> recordedPositions;
QStringList recordedTexts;  // each notice with what it carries

// Makes line breaks and quotes visible, so a notice can be compared as one line of text. The
// backslash has to be replaced first: done later, it would double the backslashes that the other
// replacements put in. The text is taken by value because replace() works in place.
QString quoted(QString text)
{
    return QLatin1Char('"') +
           text.replace(u'\\', QStringLiteral("\\\\"))
               .replace(u'"', QStringLiteral("\\\""))
               .replace(u'\r', QStringLiteral("\\r"))
               .replace(u'\n', QStringLiteral("\\n")) +
           QLatin1Char('"');
}

// Notes the type of each notice and, for the text notices, a line with its contents. The event is
// read during the call and strings are built from it, so no pointer to it is kept. The type
// decides which event class the cast may use.
void recordEvent(QAccessibleEvent* event)
{
    recorded.push_back(event->type());
    switch (event->type()) {
    case QAccessible::TextInserted: {
        auto* e = static_cast<QAccessibleTextInsertEvent*>(event);
        // Positions are gathered for insertions alone, so the list also tells how many there were.
        recordedPositions << e->changePosition();
        recordedTexts << QStringLiteral("insert %1 %2").arg(e->changePosition()).arg(quoted(e->textInserted()));
        break;
    }
    case QAccessible::TextRemoved: {
        auto* e = static_cast<QAccessibleTextRemoveEvent*>(event);
        recordedTexts << QStringLiteral("remove %1 %2").arg(e->changePosition()).arg(quoted(e->textRemoved()));
        break;
    }
    case QAccessible::TextUpdated: {
        auto* e = static_cast<QAccessibleTextUpdateEvent*>(event);
        // The two strings go into one arg() call, so a "%3" inside the removed text can't be taken
        // for the next placeholder.
        recordedTexts << QStringLiteral("update %1 %2 %3")
                             .arg(e->changePosition())
                             .arg(quoted(e->textRemoved()), quoted(e->textInserted()));
        break;
    }
    case QAccessible::TextCaretMoved:
        recordedTexts
            << QStringLiteral("caret %1").arg(static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition());
        break;
    case QAccessible::TextSelectionChanged: {
        auto* e = static_cast<QAccessibleTextSelectionEvent*>(event);
        recordedTexts << QStringLiteral("selection %1 %2").arg(e->selectionStart()).arg(e->selectionEnd());
        break;
    }
    // Other notices, such as focus changes, leave just their type in the recorded list.
    default:
        break;
    }
}

// What a screen reader hears while one of these lives, with the platform's accessibility
// switched on as a screen reader switches it on.
struct Notices {
    // Clears the lists before the handler goes in, so nothing from an earlier stretch is counted.
    // The handler is in place before accessibility is switched on, so notices go to it from the
    // start. The lists and the handler are shared, so two of these must not live at once: the
    // first to end would remove the handler for both.
    Notices()
    {
        recorded.clear();
        recordedPositions.clear();
        QAccessible::installUpdateHandler(recordEvent);
        platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
        // A platform plugin may offer no accessibility; the pointer is then null and the switch is
        // left alone. A test that depends on it checks the pointer itself.
        if (platform != nullptr) {
            platform->setActive(true);
        }
    }
    // Takes the handler out before switching accessibility off, so nothing sent by the switch is
    // recorded.
    ~Notices()
    {
        QAccessible::installUpdateHandler(nullptr);
        if (platform != nullptr) {
            platform->setActive(false);
        }
    }
    // Reads the shared list, not the object, so a test may still count after its Notices has gone
    // out of scope, until the next one clears the list.
    static std::ptrdiff_t count(QAccessible::Event type) { return std::count(recorded.begin(), recorded.end(), type); }
    QPlatformAccessibility* platform = nullptr;
};

// Counts the paints a widget gets.
struct Paints final : QObject {
    explicit Paints(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Paint events are counted as they arrive, before the widget handles them; false passes
        // them on, so the widget still paints.
        count += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
    int count = 0;
};

}  // namespace

// The test runner calls each private slot on its own, except that a slot ending in _data supplies
// rows for the one it is named after. Each test builds its own box, so they don't depend on one
// another's text. The clipboard is shared by the whole application, so a test puts there what it
// needs before pasting.
class CodeBoxTest : public QObject {
    Q_OBJECT

private slots:
    // ---- typing and the keyboard

    void typingBackspaceAndDeleteChangeOnlyWhatTheyTouch()
    {
        // Four kinds of line break or separator in one text: LF, U+2028 and a lone CR here, and CR
        // LF once Return is pressed. An edit must not turn the ones it doesn't touch into another
        // kind.
        Box b(QStringLiteral("a\nb\u2028c\rd"));
        // Made after the box has its first text, so the signal from setCode() isn't in the count.
        QSignalSpy changes(&b.box, &CodeBox::textChanged);
        QTest::keyClick(&b.box, Qt::Key_Right);
        QTest::keyClicks(&b.box, QStringLiteral("xy"));
        QCOMPARE(b.box.code(), QString::fromUtf8("axy\nb\u2028c\rd"));
        QTest::keyClick(&b.box, Qt::Key_Backspace);
        QTest::keyClick(&b.box, Qt::Key_Delete);  // the lone LF
        QCOMPARE(b.box.code(), QString::fromUtf8("axb\u2028c\rd"));
        QTest::keyClick(&b.box, Qt::Key_Return);
        QCOMPARE(b.box.code(), QString::fromUtf8("ax\r\nb\u2028c\rd"));
        // The move to the end makes the next edit happen after the last break, beyond the
        // untouched U+2028 and CR.
        QTest::keyClick(&b.box, Qt::Key_End, Qt::ControlModifier);
        testingType(&b.box, QString::fromUtf8("😀\u00a0"));
        QTest::keyClick(&b.box, Qt::Key_Left);
        QTest::keyClick(&b.box, Qt::Key_Backspace);  // the whole surrogate pair
        QCOMPARE(b.box.code(), QString::fromUtf8("ax\r\nb\u2028c\rd\u00a0"));
        // One signal for each edit: x, y, Backspace, Delete, Return, the emoji, the no-break space
        // and the last Backspace. Moving the caret adds none.
        QCOMPARE(changes.count(), 8);
    }

    void arrowsHomeEndAndShiftSelect()
    {
        Box b(kThreeLines);
        QTest::keyClick(&b.box, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(&b.box, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(b.selected(), QStringLiteral("ab"));
        QTest::keyClick(&b.box, Qt::Key_Left);  // to the selection's start
        QCOMPARE(b.box.caret(), 0);
        QCOMPARE(b.selected(), QString());
        // With the selection dropped, Shift starts a new one from the caret at 0, and End stops at
        // 6, before the CR.
        QTest::keyClick(&b.box, Qt::Key_End, Qt::ShiftModifier);
        QCOMPARE(b.selected(), QStringLiteral("abcdef"));
        QTest::keyClick(&b.box, Qt::Key_Right, Qt::ShiftModifier);  // over CR LF as one
        QCOMPARE(b.selected(), QStringLiteral("abcdef\r\n"));
        QTest::keyClick(&b.box, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(b.selected(), kThreeLines);
        // The caret is at 17 and the anchor at 0. Home works from the caret, so it goes to the
        // last line's start and drops the selection.
        QTest::keyClick(&b.box, Qt::Key_Home);
        QCOMPARE(b.box.caret(), 11);
        QTest::keyClick(&b.box, Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(b.selected(), QStringLiteral("abcdef\r\nab\n"));
        QTest::keyClick(&b.box, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(b.box.caret(), kThreeLines.size());
        QTest::keyClick(&b.box, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(b.box.caret(), 0);
    }

    void upAndDownKeepTheColumn()
    {
        Box b(kThreeLines);
        for (int i = 0; i < 5; ++i) {
            QTest::keyClick(&b.box, Qt::Key_Right);
        }
        // From column 5 the second line, 8 to 10, is too short, so the caret stops at 10. The
        // column itself has to be remembered, or the next Down would reach 13 instead of 11 + 5 =
        // 16.
        QTest::keyClick(&b.box, Qt::Key_Down);
        QCOMPARE(b.box.caret(), 10);  // the short line's end
        QTest::keyClick(&b.box, Qt::Key_Down);
        QCOMPARE(b.box.caret(), 16);  // column 5 again
        QTest::keyClick(&b.box, Qt::Key_Down);
        QCOMPARE(b.box.caret(), 16);  // the last line goes nowhere
        // Going up crosses the short line again and must still come out at column 5. The anchor
        // stays at 16, so the selection runs from 5 to 16.
        QTest::keyClick(&b.box, Qt::Key_Up, Qt::ShiftModifier);
        QTest::keyClick(&b.box, Qt::Key_Up, Qt::ShiftModifier);
        QCOMPARE(b.box.caret(), 5);
        QCOMPARE(b.selected(), QStringLiteral("f\r\nab\nabcde"));
    }

    // PageDown and PageUp turn the view by the lines wholly in it and keep the caret where it
    // stood on screen, as Qt's plain text view does: beside it, the two go the same way.
    void pageKeysKeepTheCaretsPlaceOnScreen()
    {
        QStringList many;
        for (int i = 0; i < 100; ++i) {
            many << QStringLiteral("line %1").arg(i);
        }
        // The box gets CR LF and the view LF, so character positions differ between the two. The
        // comparisons below therefore use line numbers.
        Box b(many.join(QStringLiteral("\r\n")));
        QPlainTextEdit view;
        // Same font, no wrapping, both bars shown and the same outer size: the view then has room
        // for as many whole lines as the box, which decides how far a page goes.
        view.setFont(codeFont());
        view.setLineWrapMode(QPlainTextEdit::NoWrap);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        view.resize(b.box.size());
        view.setPlainText(many.join(u'\n'));
        view.show();
        // The view must be laid out at its real size before the first key, since a page is
        // measured by the visible height.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Shift on the middle key of each direction tests the anchor too: it stays behind while
        // the caret pages, and the next plain key brings the two together.
        const std::pair<int, Qt::KeyboardModifiers> keys[] = {
            {Qt::Key_PageDown, {}}, {Qt::Key_PageDown, Qt::ShiftModifier}, {Qt::Key_PageDown, {}},
            {Qt::Key_PageUp, {}},   {Qt::Key_PageUp, Qt::ShiftModifier},   {Qt::Key_PageUp, {}},
            {Qt::Key_PageUp, {}}};
        for (const auto& [key, modifiers] : keys) {
            QTest::keyClick(&b.box, Qt::Key(key), modifiers);
            QTest::keyClick(&view, Qt::Key(key), modifiers);
            const QTextCursor c = view.textCursor();
            // Both vertical bars count in lines, so equal values mean the same first visible line.
            QCOMPARE(b.box.verticalScrollBar()->value(), view.verticalScrollBar()->value());
            QCOMPARE(b.box.model().lineAt(b.box.caret()), c.blockNumber());
            QCOMPARE(b.box.model().lineAt(b.box.anchor()), view.document()->findBlock(c.anchor()).blockNumber());
        }
        QCOMPARE(b.box.caret(), 0);
        // The caret came back to the top: on the first line, PageUp goes nowhere.
        QTest::keyClick(&b.box, Qt::Key_Right);
        QTest::keyClick(&b.box, Qt::Key_PageUp);
        QCOMPARE(b.box.caret(), 1);
    }

    void ctrlArrowsMoveByWords()
    {
        // The words start at 0, 4 and 9, "=" is at 7, ";" at 11, CR LF at 12 and 13, and x at 14.
        Box b(QStringLiteral("var ab = cd;\r\nx"));
        QList<qsizetype> stops;
        for (int i = 0; i < 6; ++i) {
            QTest::keyClick(&b.box, Qt::Key_Right, Qt::ControlModifier);
            stops << b.box.caret();
        }
        // Punctuation is a word of its own, as in a plain text view; a word takes the spaces
        // after it.
        QCOMPARE(stops, (QList<qsizetype>{4, 7, 9, 11, 12, 14}));
        // Back from 14 over the line break to 12, which passes CR LF in one step, then over the
        // semicolon to 11.
        QTest::keyClick(&b.box, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(&b.box, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(b.selected(), QStringLiteral(";\r\n"));
    }

    void tabLeavesAndShiftTabComesBack()
    {
        QWidget form;
        // Focus moves through children in the order they are created, so the box has to be made
        // between the two buttons.
        auto* before = new QPushButton(QStringLiteral("before"), &form);
        auto* box = new CodeBox(&form);
        auto* after = new QPushButton(QStringLiteral("after"), &form);
        auto* layout = new QVBoxLayout(&form);
        layout->addWidget(before);
        layout->addWidget(box);
        layout->addWidget(after);
        // The text holds a tab, so a tab character is fine as content; it is the Tab key that must
        // move the focus and type nothing.
        box->setCode(QStringLiteral("a\tb"));
        form.show();
        form.activateWindow();
        // QApplication::focusWidget() reports a widget only when its window is active, so the test
        // waits for that before checking focus.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), after);
        QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), box);
        QTest::keyClick(box, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), before);
        QCOMPARE(box->code(), QStringLiteral("a\tb"));
    }

    // ---- clipboard and undo

    void clipboardAndUndoKeepTheCharacters()
    {
        Box b(QStringLiteral("one\ntwo\rthree"));
        QTest::keyClick(&b.box, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(b.selected(), b.box.code());
        QTest::keyClick(&b.box, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("one\ntwo\rthree"));
        // With everything selected the caret is at the end, so Home lands at the start of "three",
        // right after the lone CR.
        QTest::keyClick(&b.box, Qt::Key_Home);
        QTest::keyClick(&b.box, Qt::Key_End, Qt::ShiftModifier);
        // The caret is already at the end of the text, so this Right must add nothing to the
        // selection.
        QTest::keyClick(&b.box, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(&b.box, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("three"));
        QCOMPARE(b.box.code(), QStringLiteral("one\ntwo\r"));
        // U+2029 is a paragraph separator. It must arrive as itself and not as a line feed, in the
        // text and through undo and redo.
        QGuiApplication::clipboard()->setText(QString::fromUtf8("\u2029x\n"));
        QTest::keyClick(&b.box, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(&b.box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(b.box.code(), QString::fromUtf8("\u2029x\none\ntwo\r"));
        QTest::keyClicks(&b.box, QStringLiteral("abc"));
        QTest::keyClick(&b.box, Qt::Key_Z, Qt::ControlModifier);  // the typing, at once
        QCOMPARE(b.box.code(), QString::fromUtf8("\u2029x\none\ntwo\r"));
        // The history holds three steps: the cut, the paste and the typing. This undoes the paste,
        // and the next one the cut.
        QTest::keyClick(&b.box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(b.box.code(), QStringLiteral("one\ntwo\r"));
        QTest::keyClick(&b.box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(b.box.code(), QStringLiteral("one\ntwo\rthree"));
        // Ctrl+Shift+Z and Ctrl+Y both redo. Two redos bring back the cut and the paste, and the
        // typed "abc" stays undone.
        QTest::keyClick(&b.box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(&b.box, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(b.box.code(), QString::fromUtf8("\u2029x\none\ntwo\r"));
        b.box.setCode(QStringLiteral("new"));  // a new text has no history
        QTest::keyClick(&b.box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(b.box.code(), QStringLiteral("new"));
    }

    // ---- the mouse

    void mouseSelectsByCharacterWordAndLine()
    {
        Box b(QStringLiteral("var ab = cd;\r\nsecond line\nx"));
        QWidget* v = b.box.viewport();
        QTest::mousePress(v, Qt::LeftButton, {}, b.at(4));
        QTest::mouseMove(v, b.at(7));
        QTest::mouseRelease(v, Qt::LeftButton, {}, b.at(7));
        QCOMPARE(b.selected(), QStringLiteral("ab "));
        // Shift keeps the anchor of the drag at 4 and moves just the caret, to 9.
        QTest::mouseClick(v, Qt::LeftButton, Qt::ShiftModifier, b.at(9));
        QCOMPARE(b.selected(), QStringLiteral("ab = "));
        QTest::mouseDClick(v, Qt::LeftButton, {}, b.at(15));
        QCOMPARE(b.selected(), QStringLiteral("second"));
        // The line is taken with its break, positions 14 to 25, so cutting it would leave no empty
        // line behind.
        QTest::mouseClick(v, Qt::LeftButton, {}, b.at(15));  // the third click
        QCOMPARE(b.selected(), QStringLiteral("second line\n"));
    }

    // A double click past the end of a line selects the word before it: the highlight is
    // painted and a screen reader hears of the selection, though the caret stays where the
    // first click put it.
    void doubleClickPastTheLineEndShowsAndTellsTheWord()
    {
        Box b(QStringLiteral("var abc\r\nx"));
        QWidget* v = b.box.viewport();
        // The x is far to the right of the seven characters, and the y is that of the first line,
        // so the click falls on the line but past its end.
        const QPoint past(v->width() - 20, b.at(0).y());
        QTest::mouseClick(v, Qt::LeftButton, {}, past);
        QCOMPARE(b.box.caret(), 7);
        // Delivers the paints still due from the first click, so that they aren't counted for the
        // double click.
        QApplication::processEvents();
        Notices notices;
        Paints paints(v);
        QTest::mouseDClick(v, Qt::LeftButton, {}, past);
        QCOMPARE(b.selected(), QStringLiteral("abc"));
        // The caret doesn't move, so the anchor alone changes, from 7 to 4. A box that repainted
        // or sent notices just on caret moves would miss this selection.
        QCOMPARE(b.box.caret(), 7);
        QApplication::processEvents();
        QVERIFY(paints.count > 0);
        QCOMPARE(Notices::count(QAccessible::TextSelectionChanged), std::ptrdiff_t(1));
    }

    // An edit that brings a line break into a line, where the line count stays (the break
    // joins a lone CR), lays out the lines it changed: every character stands where it stands
    // in a box given the same text whole.
    void editsThatBringALineBreakLayOutTheirLines_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // In "a\rb\r\nc" the lines are a, b and c. The LF inserted after the first CR makes one
        // break of the two, so there are still three lines, but the second is now 漢字b.
        const QString joined = QString::fromUtf8("a\r\n漢字b\r\nc");
        // An undo brings such a break back only after a redo has taken it: no edit that keeps to
        // the caret's stops can take an LF alone out of a CR LF.
        for (const char* how : {"paste", "drop", "commit", "redo"}) {
            QTest::newRow(how) << QString::fromLatin1(how) << QStringLiteral("a\rb\r\nc") << joined;
        }
    }

    void editsThatBringALineBreakLayOutTheirLines()
    {
        QFETCH(QString, how);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const QString inserted = QString::fromUtf8("\n漢字");
        Box b(text);
        // Position 2 is just after the lone CR, so the inserted LF lands right behind it.
        b.box.select(2, 2);
        if (how == QLatin1String("paste")) {
            QGuiApplication::clipboard()->setText(inserted);
            QTest::keyClick(&b.box, Qt::Key_V, Qt::ControlModifier);
        } else if (how == QLatin1String("drop")) {
            // The events hold a pointer to this data, not a copy, so it has to outlive both of
            // them.
            QMimeData data;
            data.setText(inserted);
            // A drop is preceded by a drag entering the widget, where the target says whether it
            // takes the data; the events are sent in that order.
            QDragEnterEvent enter(b.at(2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(b.box.viewport(), &enter);
            QDropEvent drop(QPointF(b.at(2)), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(b.box.viewport(), &drop);
        } else if (how == QLatin1String("commit")) {
            QInputMethodEvent commit;
            commit.setCommitString(inserted);
            // Input method events go to the widget with the focus, so this one is sent to the box,
            // while drops go to its viewport.
            QApplication::sendEvent(&b.box, &commit);
        } else {
            // Puts the text in at 2 without removing anything, then undoes and redoes it, so the
            // layout compared below is the one redo leaves.
            b.box.replaceRange(2, 0, inserted);
            QTest::keyClick(&b.box, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(b.box.code(), text);
            QTest::keyClick(&b.box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        }
        QCOMPARE(b.box.code(), expected);
        // The reference box got its text whole and so never had an older layout. In the edited
        // box, b has moved behind two ideographs, so keeping the old line would put it in the
        // wrong place.
        Box fresh(expected);
        // The end position is included, since the caret can stand there too.
        for (qsizetype at = 0; at <= expected.size(); ++at) {
            QCOMPARE(b.box.characterRect(at), fresh.box.characterRect(at));
        }
        QCOMPARE(b.box.horizontalScrollBar()->maximum(), fresh.box.horizontalScrollBar()->maximum());
    }

    // Text dragged in from elsewhere lands where it is dropped; a click in the selection,
    // with no drag, is a plain click.
    void dropsInsertTextAndAClickInTheSelectionMovesTheCaret()
    {
        Box b(QStringLiteral("one\ntwo"));
        QMimeData data;
        data.setText(QStringLiteral("\r\nX\u2029"));
        QWidget* v = b.box.viewport();
        QDragEnterEvent enter(b.at(5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(v, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(b.at(5)), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(v, &drop);
        QVERIFY(drop.isAccepted());
        QCOMPARE(b.box.code(), QStringLiteral("one\nt\r\nX\u2029wo"));
        // The caret after the dropped text, as a plain text view leaves it.
        QCOMPARE(b.selected(), QString());
        // The drop was at 5 and brought four characters, CR, LF, X and U+2029, so the caret is at
        // 9.
        QCOMPARE(b.box.caret(), 9);
        b.box.select(0, 3);
        // The press falls inside the selection, where a drag of the text could begin. Since none
        // does, the selection must be gone after the release and the caret at the click.
        QTest::mouseClick(v, Qt::LeftButton, {}, b.at(1));
        QCOMPARE(b.selected(), QString());
        QCOMPARE(b.box.caret(), 1);
    }

    void dragBeyondTheBoxScrollsAndSelectsOn()
    {
        QStringList many;
        for (int i = 0; i < 60; ++i) {
            many << QStringLiteral("line %1").arg(i);
        }
        Box b(many.join(u'\n'));
        QWidget* v = b.box.viewport();
        QTest::mousePress(v, Qt::LeftButton, {}, b.at(0));
        // A single move, 30 pixels below the viewport, with the left button still held. No more
        // moves follow, so the box has to go on scrolling by itself while the pointer stays out
        // there.
        QMouseEvent move(QEvent::MouseMove, QPointF(20, v->height() + 30),
                         v->mapToGlobal(QPointF(20, v->height() + 30)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(v, &move);
        // The scrolling takes time, so the check is repeated while events run, until it holds or
        // times out.
        QTRY_VERIFY(b.box.verticalScrollBar()->value() >= 3);
        QTest::mouseRelease(v, Qt::LeftButton, {}, QPoint(20, v->height() + 30));
        // The caret must keep up with the scrolling and stand well below the first visible line,
        // while the anchor stays where the press was.
        QVERIFY(b.box.model().lineAt(b.box.caret()) >= b.box.verticalScrollBar()->value() + 3);
        QCOMPARE(b.box.anchor(), 0);
        const int top = b.box.verticalScrollBar()->value();
        QTest::qWait(300);
        QCOMPARE(b.box.verticalScrollBar()->value(), top);  // released: no more scrolling
    }

    void wheelAndBarsScroll()
    {
        QStringList many;
        for (int i = 0; i < 60; ++i) {
            many << QString(300, QLatin1Char('a' + i % 26));
        }
        Box b(many.join(QStringLiteral("\r\n")));
        QCOMPARE(b.box.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(b.box.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QVERIFY(b.box.horizontalScrollBar()->isVisible());
        QVERIFY(b.box.verticalScrollBar()->isVisible());
        QWidget* v = b.box.viewport();
        // An angle of 120 is one notch of an ordinary wheel, and the negative sign turns the view
        // down. One notch moves as many lines as the system setting says, which shows that the
        // vertical bar counts lines.
        QWheelEvent wheel(QPointF(20, 20), v->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(v, &wheel);
        QCOMPARE(b.box.verticalScrollBar()->value(), QApplication::wheelScrollLines());
        const QImage before = b.box.grab().toImage();
        b.box.horizontalScrollBar()->setValue(500);
        QVERIFY(b.box.grab().toImage() != before);
        QCOMPARE(b.box.caret(), 0);  // scrolling moves no caret
    }

    // ---- context menu

    void contextMenuListsTheBoxsOwnActionsFirst()
    {
        Box b(QStringLiteral("abc"));
        auto* own = new QAction(QStringLiteral("Preview"), &b.box);
        own->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
        b.box.addAction(own);
        // Selects "a", so Cut, Copy and Delete are enabled. Nothing has been edited yet, so Undo
        // and Redo are off.
        QTest::keyClick(&b.box, Qt::Key_Right, Qt::ShiftModifier);
        // Paste is listed as enabled because there is text to paste; the clipboard may be empty
        // otherwise.
        QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10), b.box.mapToGlobal(QPoint(10, 10)));
        // The call has to return with the menu still open. A menu that ran its own event loop here
        // would hold the test up before it could look.
        QApplication::sendEvent(b.box.viewport(), &event);
        QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QStringList entries;
        for (QAction* a : menu->actions()) {
            // An entry's text may carry a shortcut after a tab and a mnemonic mark, as in "Cu&t",
            // so both are taken out before comparing.
            entries << (a->isSeparator() ? QStringLiteral("-")
                                         : a->text().section(u'\t', 0, 0).remove(u'&') +
                                               (a->isEnabled() ? QString() : QStringLiteral("(off)")));
        }
        QCOMPARE(entries, QStringList({"Preview", "-", "Undo(off)", "Redo(off)", "-", "Cut", "Copy", "Paste", "Delete",
                                       "-", "Select All"}));
        // It has to be the very same action and not a copy, so that its state and its handlers
        // stay shared with the box.
        QCOMPARE(menu->actions().front(), own);
        for (QAction* a : menu->actions()) {
            // This compares the raw text, so the mnemonic mark is part of the match.
            if (a->text().startsWith(QStringLiteral("Cu&t"))) {
                a->trigger();
            }
        }
        menu->close();
        QCOMPARE(b.box.code(), QStringLiteral("bc"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("a"));
    }

    // ---- input methods

    void preeditShowsAtTheCaretAndCommitTypes()
    {
        Box b(QStringLiteral("ab\r\ncd"));
        QTest::keyClick(&b.box, Qt::Key_Right);
        const QImage plain = b.box.viewport()->grab().toImage();
        // Puts the preedit's own cursor after its first character; a length other than 0 makes it
        // visible.
        QList<QInputMethodEvent::Attribute> attributes{{QInputMethodEvent::Cursor, 1, 1, QVariant()}};
        QInputMethodEvent preedit(QString::fromUtf8("かな"), attributes);
        QApplication::sendEvent(&b.box, &preedit);
        // Preedit text is just shown, not yet part of the code. Only a commit changes the text.
        QCOMPARE(b.box.code(), QStringLiteral("ab\r\ncd"));
        QVERIFY(b.box.viewport()->grab().toImage() != plain);
        QInputMethodEvent commit;
        commit.setCommitString(QString::fromUtf8("仮名"));
        QApplication::sendEvent(&b.box, &commit);
        QCOMPARE(b.box.code(), QString::fromUtf8("a仮名b\r\ncd"));
        QCOMPARE(b.box.caret(), 3);
        QInputMethodEvent replace;
        // The start counts from the caret: with the caret at 3, -2 with length 2 replaces
        // positions 1 and 2, the two characters just committed.
        replace.setCommitString(QStringLiteral("X"), -2, 2);  // the two characters before the caret
        QApplication::sendEvent(&b.box, &replace);
        QCOMPARE(b.box.code(), QStringLiteral("aXb\r\ncd"));
    }

    void inputMethodSeesASliceAroundTheCaret()
    {
        const QString line = QString(5000, u'x') + QStringLiteral("HERE") + QString(5000, u'y');
        Box b(QStringLiteral("first\r\n") + line);
        // The line starts at 7, after "first" and CR LF. The anchor is at 5007, before HERE, and
        // the caret at 5009, in the middle of it.
        b.box.select(7 + 5000, 7 + 5002);
        const QString around = b.box.inputMethodQuery(Qt::ImSurroundingText).toString();
        const int at = b.box.inputMethodQuery(Qt::ImCursorPosition).toInt();
        // The line has 10,004 characters, so the answer must be cut around the caret, and still be
        // long enough to give context on both sides.
        QVERIFY(around.size() <= 600);
        QVERIFY(around.size() >= 300);
        // Cursor and anchor positions count from the start of the slice, so both must fit the same
        // slice. Only the absolute position counts from the start of the whole text.
        QCOMPARE(around.mid(at, 2), QStringLiteral("RE"));
        QCOMPARE(around.mid(b.box.inputMethodQuery(Qt::ImAnchorPosition).toInt(), 4), QStringLiteral("HERE"));
        QCOMPARE(b.box.inputMethodQuery(Qt::ImCurrentSelection).toString(), QStringLiteral("HE"));
        QCOMPARE(b.box.inputMethodQuery(Qt::ImAbsolutePosition).toLongLong(), 7 + 5002);
        QVERIFY(b.box.inputMethodQuery(Qt::ImEnabled).toBool());
        const QRect caret = b.box.inputMethodQuery(Qt::ImCursorRectangle).toRect();
        // The caret is some 5,000 characters into the line, far beyond the box's width, yet its
        // rectangle must lie inside the box, where an input method can put its window.
        QVERIFY(b.box.rect().contains(caret));
        QCOMPARE(qvariant_cast<QFont>(b.box.inputMethodQuery(Qt::ImFont)).family(), codeFont().family());
    }

    // ---- accessibility

    void accessibleTextFollowsTheBox()
    {
        Box b(QStringLiteral("ab\r\ncd\nef"));
        b.box.setAccessibleName(QStringLiteral("code"));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&b.box);
        QVERIFY(iface != nullptr);
        QCOMPARE(iface->role(), QAccessible::EditableText);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("code"));
        QVERIFY(iface->state().multiLine);
        QAccessibleTextInterface* text = iface->textInterface();
        QVERIFY(text != nullptr);
        // CR LF counts as two characters here, though the caret passes it as one: the offsets
        // match positions in code().
        QCOMPARE(text->characterCount(), 9);
        QCOMPARE(text->text(0, 9), QStringLiteral("ab\r\ncd\nef"));
        int start = 0;
        int end = 0;
        // Offset 5 is the d. Its line runs from 4 to 7, with its LF included and the end offset
        // exclusive.
        QCOMPARE(text->textAtOffset(5, QAccessible::LineBoundary, &start, &end), QStringLiteral("cd\n"));
        QCOMPARE((QList<int>{start, end}), (QList<int>{4, 7}));
        // Asking for the character at the CR gives both halves of the break, in line with the
        // caret's stops.
        QCOMPARE(text->textAtOffset(2, QAccessible::CharBoundary, &start, &end), QStringLiteral("\r\n"));
        QCOMPARE(text->textAfterOffset(1, QAccessible::LineBoundary, &start, &end), QStringLiteral("cd\n"));
        QCOMPARE(text->textBeforeOffset(8, QAccessible::LineBoundary, &start, &end), QStringLiteral("cd\n"));
        text->setSelection(0, 1, 5);
        QCOMPARE(b.selected(), QStringLiteral("b\r\nc"));
        QCOMPARE(text->selectionCount(), 1);
        text->selection(0, &start, &end);
        QCOMPARE((QList<int>{start, end}), (QList<int>{1, 5}));
        QCOMPARE(text->cursorPosition(), 5);
        // An offset between CR and LF goes after them.
        text->setCursorPosition(3);
        QCOMPARE(text->cursorPosition(), 4);
        text->setSelection(0, 1, 3);
        QCOMPARE(b.selected(), QStringLiteral("b\r\n"));
        const QRect first = text->characterRect(0);
        QVERIFY(first.width() > 0);
        // One character width to the right of the middle of a is the middle of b. The two calls
        // must use the same coordinates for this to hold.
        QCOMPARE(text->offsetAtPoint(first.center() + QPoint(first.width(), 0)), 1);

        {
            // The block ends the recording before the checks, so the calls made further down add
            // nothing to it.
            Notices notices;
            QVERIFY(notices.platform != nullptr);
            QTest::keyClick(&b.box, Qt::Key_End, Qt::ControlModifier);
            // The g goes in at 9, the old end of the text, and that is the one insertion expected.
            // The new text set next shares no start or end with the old one, so it is told as an
            // update.
            QTest::keyClicks(&b.box, QStringLiteral("g"));
            b.box.setCode(QStringLiteral("new"));
        }
        QVERIFY(Notices::count(QAccessible::TextCaretMoved) >= 2);
        QCOMPARE(Notices::count(QAccessible::TextInserted), std::ptrdiff_t(1));
        QCOMPARE(recordedPositions, QList<int>{9});
        QCOMPARE(Notices::count(QAccessible::TextUpdated), std::ptrdiff_t(1));

        // An offset inside a pair goes before it, and an edit there keeps the pair whole.
        b.box.setCode(QString::fromUtf8("a𠮷b"));
        // In this text the pair takes positions 1 and 2, and b is at 3. Offset 2 would split the
        // pair.
        text->setCursorPosition(2);
        QCOMPARE(text->cursorPosition(), 1);
        QAccessibleEditableTextInterface* editable = iface->editableTextInterface();
        QVERIFY(editable != nullptr);
        // The insertion moves from 2 to 1, which pushes the pair to 2 and 3. Deleting from 3 then
        // starts at 2, so both halves go and b stays.
        editable->insertText(2, QStringLiteral("X"));
        editable->deleteText(3, 4);
        QCOMPARE(b.box.code(), QString::fromUtf8("aXb"));
    }

    // A screen reader hears what changed: of a new text the one stretch that differs, of the
    // caret only a real move, of the selection only new ends.
    void noticesFollowTheChanges()
    {
        Box b(QStringLiteral("var a = \"one\";\r\nb();"));
        QList<QStringList> heard;
        // Gives each action a Notices of its own and files what was heard as a separate list. An
        // action that should be silent thus leaves an empty list, and can't pass unnoticed between
        // its neighbours.
        const auto told = [&heard](auto action) {
            Notices notices;
            recordedTexts.clear();
            action();
            heard << recordedTexts;
        };
        told([&] { b.box.setCode(QStringLiteral("var a = \"two\";\r\nb();")); });
        // The texts agree up to 12 and again from the closing quote on, so just "!" is told, as an
        // insertion.
        told([&] { b.box.setCode(QStringLiteral("var a = \"two!\";\r\nb();")); });
        told([&] { b.box.setCode(QStringLiteral("var a = \"tw\";\r\nb();")); });
        // The same text again: no stretch differs and the caret stays, so there is nothing to
        // tell.
        told([&] { b.box.setCode(QStringLiteral("var a = \"tw\";\r\nb();")); });
        told([&] { QTest::keyClick(&b.box, Qt::Key_Left); });
        told([&] { QTest::keyClick(&b.box, Qt::Key_Right); });
        told([&] { QTest::keyClick(&b.box, Qt::Key_Right); });
        told([&] { QTest::keyClick(&b.box, Qt::Key_Right, Qt::ShiftModifier); });
        told([&] { QTest::keyClick(&b.box, Qt::Key_Right, Qt::ShiftModifier); });
        // Left with a selection from 2 to 4 goes to its start, so the caret moves and the ends of
        // the selection change; both are told.
        told([&] { QTest::keyClick(&b.box, Qt::Key_Left); });
        // No start or end is shared, so the whole text is replaced. The caret moves from 2 to 0
        // and is told as well; in the earlier texts it was at 0 already.
        told([&] { b.box.setCode(QStringLiteral("x")); });
        const QList<QStringList> expected = {
            {"update 9 \"one\" \"two\""},
            {"insert 12 \"!\""},
            {"remove 11 \"o!\""},
            {},
            {},  // the caret stands at the start already
            {"caret 1"},
            {"caret 2"},
            {"caret 3", "selection 2 3"},
            {"caret 4", "selection 2 4"},
            {"caret 2", "selection 2 2"},
            {"update 0 \"var a = \\\"tw\\\";\\r\\nb();\" \"x\"", "caret 0"},
        };
        QCOMPARE(heard, expected);
    }

    // ---- font and colours

    void fontComesFromTheClassAndColoursFromThePalette()
    {
        QFont classFont(QStringLiteral("Noto Sans Mono CJK JP"));
        classFont.setPixelSize(13);
        // Class fonts are looked up by the full class name, namespace included, and must be set
        // before the box below is polished.
        QApplication::setFont(classFont, "editor::CodeBox");
        CodeBox box;
        // A widget may take up its class font no earlier than when it is polished, which otherwise
        // happens on first showing.
        box.ensurePolished();
        QCOMPARE(box.font().pixelSize(), 13);
        QCOMPARE(box.font().family(), classFont.family());
        // The class font belongs to the whole application, so it is replaced with the general one
        // once it has been checked.
        QApplication::setFont(QApplication::font(), "editor::CodeBox");

        box.resize(200, 80);
        box.setCode(QStringLiteral("MMMM"));
        QPalette dark;
        dark.setColor(QPalette::Base, QColor(0x10, 0x20, 0x30));
        dark.setColor(QPalette::Text, QColor(0xf0, 0xe0, 0x00));
        box.setPalette(dark);
        box.show();
        // A fixed format without alpha lets pixels be compared with plain opaque colours.
        const QImage shot = box.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The lower right corner is clear of the one short line, so it shows the background.
        QCOMPARE(QColor(shot.pixel(shot.width() - 5, shot.height() - 5)), QColor(0x10, 0x20, 0x30));
        bool textColour = false;
        for (int y = 0; y < 20 && !textColour; ++y) {
            for (int x = 0; x < 40 && !textColour; ++x) {
                // Smoothed edges mix the two colours, so the search looks for a single pixel in
                // the pure text colour near the top left, where the letters begin.
                textColour = QColor(shot.pixel(x, y)) == QColor(0xf0, 0xe0, 0x00);
            }
        }
        QVERIFY(textColour);
    }

private:
    // Sends each character as one key event carrying its text. A surrogate pair goes in a single
    // event, as a keyboard would send it; split in two, it would reach the box as two broken
    // halves.
    static void testingType(QWidget* widget, const QString& text)
    {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const qsizetype len = text.at(i).isHighSurrogate() ? 2 : 1;
            QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, text.mid(i, len), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, text.mid(i, len), Qt::NoModifier);
            // The loop adds one itself, so this skips just the second half of a pair.
            i += len - 1;
        }
    }
};

// Supplies main() with an application object, which widgets need. The generated file included
// after it holds the meta-object code for the test class, needed here because the class is defined
// in a source file and not in a header.
QTEST_MAIN(CodeBoxTest)
#include "code_box_test.moc"
