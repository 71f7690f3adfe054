// The editing control alone, with no widget: tables of keys and what they leave, written with
// ^ for the caret and ~ for the anchor where it stands apart; input methods, undo, and the one
// notice a real change of the selection sends.
#include "edit_control.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

using editor::EditControl;

namespace {

// Every character ten pixels wide; the caret goes to the nearest stop to the left.
struct Grid final : editor::EditView {
    qreal caretX(qsizetype position) override
    {
        const editor::CodeText& t = control->text();
        return 10.0 * static_cast<qreal>(position - t.lineStart(t.lineAt(position)));
    }
    qsizetype positionAtX(int line, qreal x) override
    {
        const editor::CodeText& t = control->text();
        qsizetype at = std::min(t.lineStart(line) + qRound(x / 10), t.lineEnd(line));
        while (!t.isCaretStop(at)) {
            --at;
        }
        return at;
    }
    // Two lines a page, and the caret keeps its line on screen.
    int turnPage(int direction) override
    {
        const editor::CodeText& t = control->text();
        return std::clamp(t.lineAt(control->caret()) + 2 * direction, 0, t.lineCount() - 1);
    }
    void revealCaret() override { ++reveals; }

    const EditControl* control = nullptr;
    int reveals = 0;
};

struct Control {
    // A text with ^ where the caret stands and ~ where the anchor does, when it stands apart.
    explicit Control(const QString& marked)
    {
        grid.control = &control;
        QString text;
        qsizetype caret = 0;
        qsizetype anchor = -1;
        for (QChar c : marked) {
            if (c == u'^') {
                caret = text.size();
            } else if (c == u'~') {
                anchor = text.size();
            } else {
                text += c;
            }
        }
        control.setText(text);
        control.setSelection(anchor < 0 ? caret : anchor, caret);
    }

    QString marked() const
    {
        QString text = control.text().text();
        const qsizetype caret = control.caret();
        const qsizetype anchor = control.anchor();
        if (anchor > caret) {
            text.insert(anchor, u'~');
        }
        text.insert(caret, u'^');
        if (anchor < caret) {
            text.insert(anchor, u'~');
        }
        return text;
    }

    // Keys as QKeySequence writes them, apart by spaces; 'text' types its characters; !undo,
    // !redo, !paste and !drop@N (the clipboard's text, at N) call the control.
    void press(const QString& keys)
    {
        for (const QString& key : keys.split(u' ', Qt::SkipEmptyParts)) {
            if (key == QLatin1String("!undo")) {
                control.undo();
                continue;
            }
            if (key == QLatin1String("!redo")) {
                control.redo();
                continue;
            }
            if (key == QLatin1String("!paste")) {
                control.paste();
                continue;
            }
            if (key.startsWith(QLatin1String("!drop@"))) {
                control.drop(key.mid(6).toInt(), QGuiApplication::clipboard()->text(), false);
                continue;
            }
            if (key.startsWith(u'\'')) {
                const QString text = key.mid(1, key.size() - 2);
                for (qsizetype i = 0; i < text.size(); ++i) {
                    const qsizetype length = text.at(i).isHighSurrogate() ? 2 : 1;
                    QKeyEvent event(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text.mid(i, length));
                    control.keyPress(&event);
                    i += length - 1;
                }
                continue;
            }
            const QKeyCombination combination = QKeySequence::fromString(key)[0];
            QKeyEvent event(QEvent::KeyPress, combination.key(), combination.keyboardModifiers());
            QVERIFY2(control.keyPress(&event), qPrintable(key));
        }
    }

    Grid grid;
    EditControl control{&grid};
};

QString visible(QString text)
{
    return text.replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
}

}  // namespace

class EditControlTest : public QObject {
    Q_OBJECT

private slots:
    void keysEdit_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("after");
        const auto row = [](const char* name, const char* before, const char* keys, const char* after) {
            QTest::newRow(name) << QString::fromUtf8(before) << QString::fromUtf8(keys) << QString::fromUtf8(after);
        };
        row("arrows step over marks, pairs and CR LF", "^e\u0301𠮷\r\nx", "Right Right Right", "e\u0301𠮷\r\n^x");
        row("Left goes to the selection's start", "a~bc^d", "Left", "a^bcd");
        row("Right goes to the selection's end", "a^bc~d", "Right", "abc^d");
        row("Shift+arrows select by caret stops", "a^𠮷b", "Shift+Right Shift+Right", "a~𠮷b^");
        row("Shift+End and Shift+Home", "ab^cd\r\nx", "Shift+End", "ab~cd^\r\nx");
        row("Home after Shift+End", "ab~cd^\r\nx", "Home", "^abcd\r\nx");
        row("Ctrl+Shift+End selects to the end", "a^b\nc", "Ctrl+Shift+End", "a~b\nc^");
        row("Ctrl+Right moves to word starts", "^var ab = cd;", "Ctrl+Right Ctrl+Right", "var ab ^= cd;");
        row("punctuation is a word of its own", "^document.write(x);", "Ctrl+Right", "document^.write(x);");
        row("Ctrl+Left over a line break", "x\r\n^ab", "Ctrl+Left", "x^\r\nab");
        row("Down keeps the column over a short line", "abc^def\r\nab\nabcdef", "Down Down", "abcdef\r\nab\nabc^def");
        row("Down on the last line stays", "a\nb^c", "Down", "a\nb^c");
        row("Up on the first line keeps the selection", "a~b^\nc", "Up", "a~b^\nc");
        row("Shift+Up on the first line selects to the start", "ab^\nc", "Shift+Up", "^ab~\nc");
        row("Shift+Down on the last line selects to the end", "a\nb^c", "Shift+Down", "a\nb~c^");
        row("PageDown moves by the lines in view", "^a\nb\nc\nd", "PgDown", "a\nb\n^c\nd");
        row("PageDown on the last page goes to the last line", "a\nb^\nc", "PgDown", "a\nb\nc^");
        row("PageUp on the first line keeps the selection", "a~b^\nc", "PgUp", "a~b^\nc");
        row("typing replaces the selection", "a~bc^d", "'xy'", "axy^d");
        row("Backspace takes a surrogate pair whole", "a𠮷^b", "Backspace", "a^b");
        row("Backspace takes a mark with its letter", "xe\u0301^", "Backspace", "x^");
        row("Shift+Backspace is Backspace", "ab^", "Shift+Backspace", "a^");
        row("Delete takes CR LF whole", "a^\r\nb", "Delete", "a^b");
        row("Ctrl+Backspace to the word's start", "var abc^", "Ctrl+Backspace", "var ^");
        row("Ctrl+Delete to the next word", "^var abc", "Ctrl+Delete", "^abc");
        row("Enter types CR LF", "a^b", "Return", "a\r\n^b");
        row("one undo takes a typing run back", "^", "'abc' Ctrl+Z", "^");
        row("undo then redo", "a^", "'b' Backspace Backspace Ctrl+Z", "ab^");
        row("a move ends the typing run", "^", "'ab' Left 'c' Ctrl+Z", "a^b");
        row("typing over a selection and on is one step", "~ab^", "'x' 'y' Ctrl+Z", "ab^");
        row("Enter is a step of its own", "^", "'a' Return 'b' Ctrl+Z Ctrl+Z", "a^");
        row("Ctrl+A selects everything", "a^b\r\nc", "Ctrl+A", "~ab\r\nc^");
    }

    void keysEdit()
    {
        QFETCH(QString, before);
        QFETCH(QString, keys);
        QFETCH(QString, after);
        Control c(before);
        c.press(keys);
        QCOMPARE(visible(c.marked()), visible(after));
    }

    // An edit after which a lone CR and a lone LF stand together leaves the caret (and the
    // anchor) after the CR LF they make, never between them, so that the next key keeps it.
    void lineBreaksThatMeetKeepTheCaretOffTheirMiddle_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("after");
        const auto row = [](const char* name, const char* before, const char* clipboard, const char* keys,
                            const char* after) {
            QTest::newRow(name) << QString::fromUtf8(before) << QString::fromUtf8(clipboard) << QString::fromUtf8(keys)
                                << QString::fromUtf8(after);
        };
        row("Backspace", "a\rX^\nb", "", "Backspace 'y'", "a\r\ny^b");
        row("Delete", "a\r^X\nb", "", "Delete 'y'", "a\r\ny^b");
        row("Ctrl+Backspace", "a\rXYZ^\nb", "", "Ctrl+Backspace 'y'", "a\r\ny^b");
        row("Ctrl+Delete", "a\r^XYZ\nb", "", "Ctrl+Delete 'y'", "a\r\ny^b");
        row("a pasted CR", "a^\nb", "\r", "!paste 'y'", "a\r\ny^b");
        row("a pasted LF", "a\r^b", "\n", "!paste 'y'", "a\r\ny^b");
        row("a dropped CR", "a^\nb", "X\r", "!drop@1 'y'", "aX\r\ny^b");
        row("a dropped LF", "a\r^b", "\nX", "!drop@2", "a\r\nX^b");
        row("redo", "a\r^X\nb", "", "Delete !undo !redo 'y'", "a\r\ny^b");
    }

    void lineBreaksThatMeetKeepTheCaretOffTheirMiddle()
    {
        QFETCH(QString, before);
        QFETCH(QString, clipboard);
        QFETCH(QString, keys);
        QFETCH(QString, after);
        QGuiApplication::clipboard()->setText(clipboard);
        Control c(before);
        c.press(keys);
        QCOMPARE(visible(c.marked()), visible(after));
    }

    // A word move goes over a long word to its end, however long (as a plain text view does),
    // and what is typed there keeps every pair whole.
    void wordMovesGoOverALongWordWhole_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("after");
        const auto bold = [](int n) { return QString::fromUtf8("𝐀").repeated(n); };
        const QString word = QStringLiteral("x") + bold(300);
        QTest::newRow("Ctrl+Right") << QStringLiteral("^") + word + QStringLiteral(" z")
                                    << QStringLiteral("Ctrl+Right 'y'") << word + QStringLiteral(" y^z");
        QTest::newRow("Ctrl+Delete") << QStringLiteral("^") + word << QStringLiteral("Ctrl+Delete")
                                     << QStringLiteral("^");
        const auto smiles = [](int n) { return QString::fromUtf8("😀").repeated(n); };
        const QString back = QStringLiteral("z ") + smiles(300) + QStringLiteral(".");
        QTest::newRow("Ctrl+Left") << back + QStringLiteral("^") << QStringLiteral("Ctrl+Left Ctrl+Left 'y'")
                                   << QStringLiteral("z y^") + smiles(300) + QStringLiteral(".");
        QTest::newRow("Ctrl+Backspace") << back + QStringLiteral("^") << QStringLiteral("Ctrl+Backspace Ctrl+Backspace")
                                        << QStringLiteral("z ^");
    }

    void wordMovesGoOverALongWordWhole()
    {
        QFETCH(QString, before);
        QFETCH(QString, keys);
        QFETCH(QString, after);
        Control c(before);
        c.press(keys);
        QCOMPARE(c.marked(), after);
    }

    // What an input method's event does, as Qt's own text views do it: a replacement counted from
    // the caret, the caret kept with the text it stood after, a Selection counted from the start
    // of the surrounding text (the caret's line) and applied also under a conversion; and never
    // a half of a surrogate pair replaced.
    void inputMethodEvents_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("commit");
        QTest::addColumn<int>("replacementStart");
        QTest::addColumn<int>("replacementLength");
        QTest::addColumn<QString>("preedit");
        QTest::addColumn<QList<int>>("selection");  // start and length, or nothing
        QTest::addColumn<QString>("after");
        const auto row = [](const char* name, const char* before, const char* commit, int start, int length,
                            const char* preedit, QList<int> selection, const char* after) {
            QTest::newRow(name) << QString::fromUtf8(before) << QString::fromUtf8(commit) << start << length
                                << QString::fromUtf8(preedit) << selection << QString::fromUtf8(after);
        };
        row("a commit at the caret", "a^b", "仮名", 0, 0, "", {}, "a仮名^b");
        row("a commit over the selection", "a~bc^d", "X", 0, 0, "", {}, "aX^d");
        row("a replacement that ends at the caret", "a仮名^b", "X", -2, 2, "", {}, "aX^b");
        row("a commit before the caret", "ab^c", "X", -1, 0, "", {}, "aXb^c");
        row("a replacement before the caret", "abc^d", "X", -2, 1, "", {}, "aXc^d");
        row("a replacement after the caret", "a^bcd", "X", 1, 1, "", {}, "a^bXd");
        row("a replacement that starts outside the text", "a^b", "X", -5, 0, "", {}, "aX^b");
        row("a replacement that would split a pair", "a𠮷^b", "X", -1, 1, "", {}, "aX^b");
        row("a deletion that would split a pair", "a^𠮷b", "", 0, 1, "", {}, "a^b");
        row("a selection in the caret's line", "one\r\ntw^o", "", 0, 0, "", {0, 2}, "one\r\n~tw^o");
        row("a selection after a commit", "one\r\nab^", "c", 0, 0, "", {1, 0}, "one\r\na^bc");
        row("a selection under a conversion", "one\r\nab^", "", 0, 0, "か", {0, 0}, "one\r\n^ab");
        row("a selection that would split a pair", "^a𠮷b", "", 0, 0, "", {0, 2}, "~a^𠮷b");
    }

    void inputMethodEvents()
    {
        QFETCH(QString, before);
        QFETCH(QString, commit);
        QFETCH(int, replacementStart);
        QFETCH(int, replacementLength);
        QFETCH(QString, preedit);
        QFETCH(QList<int>, selection);
        QFETCH(QString, after);
        Control c(before);
        QList<QInputMethodEvent::Attribute> attributes;
        if (!selection.isEmpty()) {
            attributes << QInputMethodEvent::Attribute(QInputMethodEvent::Selection, selection[0], selection[1]);
        }
        QInputMethodEvent event(preedit, attributes);
        event.setCommitString(commit, replacementStart, replacementLength);
        c.control.inputMethod(&event);
        QCOMPARE(visible(c.marked()), visible(after));
        QCOMPARE(c.control.preedit(), preedit);
        // One undo takes the whole event back.
        c.control.undo();
        QCOMPARE(c.control.text().text(), Control(before).control.text().text());
    }

    // Places from outside (a screen reader, an input method) land on caret stops; a range
    // that would cut a character takes it whole.
    void placesFromOutsideLandOnCaretStops()
    {
        Control c(QString::fromUtf8("^a𠮷e\u0301b"));
        c.control.select(2, 2);  // inside the pair
        QCOMPARE(c.marked(), QString::fromUtf8("a^𠮷e\u0301b"));
        c.control.select(0, 4);  // before the mark
        QCOMPARE(c.marked(), QString::fromUtf8("~a𠮷^e\u0301b"));
        c.control.replaceRange(2, 0, QStringLiteral("X"));
        QCOMPARE(c.marked(), QString::fromUtf8("aX^𠮷e\u0301b"));
        c.control.replaceRange(3, 1, QString());  // half the pair
        QCOMPARE(c.marked(), QString::fromUtf8("aX^e\u0301b"));
        c.control.replaceRange(3, 1, QStringLiteral("Y"));  // the mark alone
        QCOMPARE(c.marked(), QString::fromUtf8("aXY^b"));
    }

    // The clipboard's text goes in as it is, line breaks included.
    void cutCopyAndPaste()
    {
        Control c(QStringLiteral("~one\n^two"));
        c.press(QStringLiteral("Ctrl+X"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("one\n"));
        c.press(QStringLiteral("End Ctrl+V"));
        QCOMPARE(visible(c.marked()), visible(QStringLiteral("twoone\n^")));
        c.press(QStringLiteral("Ctrl+Z"));
        QCOMPARE(visible(c.marked()), visible(QStringLiteral("two^")));
        // A paste is a step of its own, and the typing after it another.
        c.press(QStringLiteral("'a' Ctrl+V 'b' Ctrl+Z"));
        QCOMPARE(visible(c.marked()), visible(QStringLiteral("twoaone\n^")));
        c.press(QStringLiteral("Ctrl+Z"));
        QCOMPARE(visible(c.marked()), visible(QStringLiteral("twoa^")));
    }

    // Listeners hear of a new caret or selection once, and of nothing when nothing moved.
    void aSelectionNoticeOnlyForARealChange()
    {
        Control c(QStringLiteral("^ab cd"));
        QSignalSpy notices(&c.control, &EditControl::selectionChanged);
        c.press(QStringLiteral("Left Home Ctrl+Home"));
        QCOMPARE(notices.count(), 0);
        c.control.setSelection(0, 2);
        c.control.setSelection(0, 2);
        QCOMPARE(notices.count(), 1);
        c.control.selectWord(4);
        QCOMPARE(visible(c.marked()), QStringLiteral("ab ~cd^"));
        QCOMPARE(notices.count(), 2);
        c.control.selectWord(5);
        QCOMPARE(notices.count(), 2);
    }

    // An edit is told before the selection that follows it, with the caret already in place.
    void anEditIsToldThenTheCaret()
    {
        Control c(QStringLiteral("a^b"));
        QStringList heard;
        connect(&c.control, &EditControl::textReplaced, this,
                [&](qsizetype position, const QString& removed, const QString& inserted) {
                    heard << QStringLiteral("text %1 -%2 +%3 caret %4")
                                 .arg(position)
                                 .arg(removed, inserted)
                                 .arg(c.control.caret());
                });
        connect(&c.control, &EditControl::selectionChanged, this,
                [&] { heard << QStringLiteral("caret %1").arg(c.control.caret()); });
        c.press(QStringLiteral("'x' Delete"));
        QCOMPARE(heard, QStringList({"text 1 - +x caret 2", "caret 2", "text 2 -b + caret 2"}));
    }

    // After a double click the selection grows by words, to the end of the word under the
    // pointer nearer to it; after a triple click by paragraphs, with their breaks.
    void wordsAndParagraphsFollowThePointer()
    {
        Control c(QStringLiteral("^one two three\r\nfour"));
        c.control.selectWord(5);
        QCOMPARE(visible(c.marked()), QStringLiteral("one ~two^ three\\r\\nfour"));
        c.control.dragTo(10, 107);  // over "three", nearer its end
        QCOMPARE(visible(c.marked()), QStringLiteral("one ~two three^\\r\\nfour"));
        c.control.dragTo(1, 12);  // over "one", nearer its start
        QCOMPARE(visible(c.marked()), QStringLiteral("^one two~ three\\r\\nfour"));
        c.control.dragTo(1, 50);  // past "one": the pointer is over no word
        QCOMPARE(visible(c.marked()), QStringLiteral("^one two~ three\\r\\nfour"));
        c.control.press(16, 0, true);  // Shift and a click on "four" grow it by the word
        QCOMPARE(visible(c.marked()), QStringLiteral("one ~two three\\r\\n^four"));
        c.control.selectParagraph();
        QCOMPARE(visible(c.marked()), QStringLiteral("one two three\\r\\n~four^"));
        c.control.dragTo(2, 20);
        QCOMPARE(visible(c.marked()), QStringLiteral("^one two three\\r\\nfour~"));
        c.control.press(2, 20, false);  // a plain click forgets the word and the paragraph
        c.control.press(6, 60, true);
        QCOMPARE(visible(c.marked()), QStringLiteral("on~e tw^o three\\r\\nfour"));
    }

    void dropsMoveAndCopy()
    {
        Control c(QStringLiteral("~ab^cd"));
        c.control.drop(1, QStringLiteral("ab"), true);  // onto itself: it stays
        QCOMPARE(c.marked(), QStringLiteral("ab^cd"));
        c.control.setSelection(0, 2);
        c.control.drop(4, QStringLiteral("ab"), true);
        QCOMPARE(c.marked(), QStringLiteral("cdab^"));
        c.control.drop(0, QStringLiteral("X"), false);
        QCOMPARE(c.marked(), QStringLiteral("X^cdab"));
        c.control.undo();
        QCOMPARE(c.marked(), QStringLiteral("^cdab"));
    }

    void preeditStaysOutOfTheTextUntilItCommits()
    {
        Control c(QStringLiteral("a^b"));
        QInputMethodEvent preedit(QString::fromUtf8("かな"), {{QInputMethodEvent::Cursor, 1, 1, QVariant()}});
        c.control.inputMethod(&preedit);
        QCOMPARE(c.control.text().text(), QStringLiteral("ab"));
        QCOMPARE(c.control.preedit(), QString::fromUtf8("かな"));
        QCOMPARE(c.control.preeditCursor(), 1);
        QInputMethodEvent commit;
        commit.setCommitString(QString::fromUtf8("仮名"));
        c.control.inputMethod(&commit);
        QCOMPARE(c.marked(), QString::fromUtf8("a仮名^b"));
        QCOMPARE(c.control.preedit(), QString());
        QCOMPARE(c.control.inputMethodQuery(Qt::ImSurroundingText).toString(), QString::fromUtf8("a仮名b"));
        QCOMPARE(c.control.inputMethodQuery(Qt::ImCursorPosition).toInt(), 3);
    }
};

QTEST_MAIN(EditControlTest)
#include "edit_control_test.moc"
