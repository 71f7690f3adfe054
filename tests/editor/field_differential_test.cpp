// The one-line field next to Qt's line edit: the same seeded keys, clicks, drags, pastes and
// input-method events to both, on the same texts, and after every step the same text, caret and
// selection, up to the differences that the README names.
#include "line_box.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QStyleHints>
#include <QTest>

#include <limits>
#include <random>

namespace {

QFont fieldFont()
{
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(11);
    // This list replaces the family named in the constructor: DejaVu Sans comes first, and
    // IPAPGothic serves the characters that it lacks. Both controls get this font, so that the
    // same pixel falls on the same character in each.
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("IPAPGothic")});
    return font;
}

// Each sequence starts from one of these. Two are long on purpose of the mouse limit of 256 below:
// 25 characters repeated 12 times make 300, so clicks are left out until the text shrinks, while
// 24 repeated 10 times make 240, which still takes clicks.
const QStringList kTexts{
    QString(),
    QStringLiteral("ただいま the time is"),
    QStringLiteral("He said \"hi\", <b>then</b> left."),
    QStringLiteral("a\r\nb\nc\rd\u2028e\u2029f"),
    QStringLiteral("e\u0301\u0302x y\u0308z"),
    QString::fromUtf8("😀👨‍👩‍👧 𠮷野家 🇯🇵🇺🇸"),
    QStringLiteral("\ttab\t and  spaces  "),
    QStringLiteral("word.word,word-word/path?q=1&r=2#frag"),
    QStringLiteral("ここに表示させる文を入力してください。　全角　空白"),
    QStringLiteral("http://www.example.com/pages/1.html"),
    QStringLiteral("Welcome to my home page! ").repeated(12),
    QStringLiteral("ようこそ、私のホームページへ。Welcome! ").repeated(10),
    QStringLiteral("\x01\x1f\x7f\u00ad\u200b\ufeff"),
    QStringLiteral("\u05e9\u05dc\u05d5\u05dd abc"),
};

// Each entry arrives as the text of a single key event, a surrogate pair included. The combining
// mark and the joiner (U+0301, U+200D) can attach to the character before the caret, so typing
// them need not add a cluster of its own.
const QStringList kTyped{
    QStringLiteral("a"),      QStringLiteral("Z"),    QStringLiteral(" "),     QStringLiteral("."),
    QStringLiteral("\""),     QStringLiteral("-"),    QStringLiteral("あ"),    QStringLiteral("漢"),
    QStringLiteral("\u0301"), QString::fromUtf8("😀"), QString::fromUtf8("𠮷"), QStringLiteral("\u3000"),
    QStringLiteral("\u200d"), QStringLiteral("/"),
};

// The CR LF and the tab matter here: a one-line field has to take in text that is not one plain
// line, and both controls must do it alike.
const QStringList kClips{
    QStringLiteral("pasted"),     QStringLiteral("two\r\nlines"), QStringLiteral("x"),
    QString::fromUtf8("絵文字😀"), QStringLiteral(" a b "),        QStringLiteral("\ttab"),
};

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

// Picked uniformly, so a repeated entry is a weight: Backspace, Delete and Ctrl+Z stand twice and
// come up 2 times in 40. Adding, removing or moving an entry changes the steps that a given seed
// produces.
const Key kKeys[] = {
    {Qt::Key_Left, {}},
    {Qt::Key_Right, {}},
    {Qt::Key_Left, Qt::ShiftModifier},
    {Qt::Key_Right, Qt::ShiftModifier},
    {Qt::Key_Left, Qt::ControlModifier},
    {Qt::Key_Right, Qt::ControlModifier},
    {Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier},
    {Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier},
    {Qt::Key_Home, {}},
    {Qt::Key_End, {}},
    {Qt::Key_Home, Qt::ShiftModifier},
    {Qt::Key_End, Qt::ShiftModifier},
    {Qt::Key_Home, Qt::ControlModifier},
    {Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier},
    {Qt::Key_Up, {}},
    {Qt::Key_Down, Qt::ShiftModifier},
    {Qt::Key_Backspace, {}},
    {Qt::Key_Backspace, {}},
    {Qt::Key_Delete, {}},
    {Qt::Key_Delete, {}},
    {Qt::Key_Backspace, Qt::ControlModifier},
    {Qt::Key_Delete, Qt::ControlModifier},
    {Qt::Key_A, Qt::ControlModifier},
    {Qt::Key_C, Qt::ControlModifier},
    {Qt::Key_X, Qt::ControlModifier},
    {Qt::Key_V, Qt::ControlModifier},
    {Qt::Key_Z, Qt::ControlModifier},
    {Qt::Key_Z, Qt::ControlModifier},
    {Qt::Key_Y, Qt::ControlModifier},
    {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},
    {Qt::Key_K, Qt::ControlModifier},
    {Qt::Key_U, Qt::ControlModifier},
    {Qt::Key_D, Qt::ControlModifier},
    {Qt::Key_Delete, Qt::ShiftModifier},
    {Qt::Key_Insert, Qt::ShiftModifier},
    {Qt::Key_Insert, Qt::ControlModifier},
    {Qt::Key_Return, {}},
    {Qt::Key_Escape, {}},
    {Qt::Key_PageUp, {}},
    {Qt::Key_Up, Qt::ControlModifier},
};

// What must agree after a step. The defaulted comparison covers every field, so a field added here
// is checked at once, but it also has to be filled in stateOf() and shown in describe().
struct State {
    QString text;
    int caret = 0;
    bool selected = false;
    int start = -1;
    QString selection;
    bool undo = false;
    bool redo = false;
    friend bool operator==(const State&, const State&) = default;
};

// A template, since it relies only on both classes having methods of these names. The values fill
// State by position, so their order must follow its fields.
template <class Edit> State stateOf(const Edit& e)
{
    return {e.text(),         e.cursorPosition(),  e.hasSelectedText(), e.selectionStart(),
            e.selectedText(), e.isUndoAvailable(), e.isRedoAvailable()};
}

// One line per state, used both for the comparison after setText and for the report of a
// divergence, so that either failure shows the values and not just that they differ.
QString describe(const State& s)
{
    return QStringLiteral("text \"%1\" caret %2 selected %3 start %4 \"%5\" undo %6 redo %7")
        .arg(s.text)
        .arg(s.caret)
        .arg(s.selected)
        .arg(s.start)
        .arg(s.selection)
        .arg(s.undo)
        .arg(s.redo);
}

// The two controls under test, each alone in a window of the same size and at the same place in
// it. The windows are members and the parents of the controls, so they delete them; the plain
// pointers must not be deleted.
struct Pair {
    Pair()
    {
        for (QWidget* w : {&ourWindow, &theirWindow}) {
            w->resize(440, 40);
        }
        ours = new editor::LineBox(&ourWindow);
        theirs = new QLineEdit(&theirWindow);
        // A line edit cuts its text at 32767 characters by default; raised as far as it goes, the
        // limit plays no part in the comparison.
        theirs->setMaxLength(std::numeric_limits<int>::max());
        for (QWidget* w : {static_cast<QWidget*>(ours), static_cast<QWidget*>(theirs)}) {
            w->setFont(fieldFont());
            // One geometry for both, since the mouse steps send the same local points to each.
            w->setGeometry(10, 10, 417, 17);
            w->setFocus();
        }
        ourWindow.show();
        theirWindow.show();
        // The windows' first activations, which take a line edit's selection, come before the
        // first step.
        QTest::qWait(50);
    }
    QWidget ourWindow;
    QWidget theirWindow;
    editor::LineBox* ours;
    QLineEdit* theirs;
};

}  // namespace

class FieldDifferentialTest : public QObject {
    Q_OBJECT

private slots:
    // Runs the sequences, each with a fresh text and up to 30 steps, and compares the controls
    // after each step. The undo state, the clipboard and an open conversion carry over from step
    // to step, so a divergence may have its cause several steps earlier; the log keeps them all.
    void agreesStepByStep()
    {
        Pair pair;
        // An unset, unreadable, zero or negative value gives the default of 200 sequences, which
        // is at most 6000 steps.
        const int sequences = qEnvironmentVariableIntValue("MURELIK_FIELD_SEQUENCES") > 0
                                  ? qEnvironmentVariableIntValue("MURELIK_FIELD_SEQUENCES")
                                  : 200;
        // Shortens the wait after each double click to 45 ms, the interval plus 5. The setting
        // holds for the whole application, so both controls see it.
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(40);
        // The generator's output is fixed by the C++ standard, so a seed repeats its run as long
        // as the draws are made in the same order. A variable that is set but is no number reads
        // as 0, not as the default.
        std::mt19937 random(
            qEnvironmentVariableIsSet("MURELIK_FIELD_SEED") ? qEnvironmentVariableIntValue("MURELIK_FIELD_SEED") : 20);
        // Gives 0 to n - 1 and needs n above 0. Each call uses up one number, so an extra call
        // anywhere shifts all the choices after it.
        const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        int steps = 0;
        int known = 0;
        // Whether the last input-method event left a preedit in the controls. It outlives a
        // sequence, since that event may have been its last step.
        bool composing = false;
        const auto endConversion = [&] {
            // An input method keeps the keys and the pointer while it converts: it ends the
            // conversion first.
            for (QWidget* w : {static_cast<QWidget*>(pair.ours), static_cast<QWidget*>(pair.theirs)}) {
                // An empty preedit with no commit string drops the text under conversion and puts
                // nothing in its place.
                QInputMethodEvent e(QString(), {});
                QApplication::sendEvent(w, &e);
            }
            composing = false;
        };
        for (int sequence = 0; sequence < sequences; ++sequence) {
            // Without this, a preedit left by the last sequence would still be open when the new
            // text is set.
            if (composing) {
                endConversion();
            }
            const QString start = kTexts[pick(kTexts.size())];
            pair.ours->setText(start);
            pair.theirs->setText(start);
            // The log starts anew with each text, so a failure prints just the steps that lead to
            // it from a known start.
            QStringList log{QStringLiteral("setText \"%1\"").arg(start)};
            QCOMPARE(describe(stateOf(*pair.ours)), describe(stateOf(*pair.theirs)));
            for (int step = 0; step < 30; ++step) {
                // Stays empty when a mouse step is drawn while the text is over 256 characters:
                // nothing is sent then, but the step is still counted and compared.
                QString what;
                // In a hundred steps about 40 are keys, 25 typed text, 5 a new clipboard, 15 the
                // mouse and 15 the input method.
                const int kind = pick(100);
                // Steps from 85 up are input-method events themselves and may go on with an open
                // conversion, so only the others end it first.
                if (kind < 85 && composing) {
                    endConversion();
                    log << QStringLiteral("im end");
                }
                if (kind < 40) {
                    const Key& k = kKeys[pick(std::size(kKeys))];
                    what = QKeySequence(QKeyCombination(k.modifiers, k.key)).toString();
                    // Both controls share one clipboard. The line edit gets the key second, so
                    // what it copies or cuts is what a later paste gives to both.
                    QTest::keyClick(pair.ours, k.key, k.modifiers);
                    QTest::keyClick(pair.theirs, k.key, k.modifiers);
                } else if (kind < 65) {
                    const QString t = kTyped[pick(kTyped.size())];
                    what = QStringLiteral("type \"%1\"").arg(t);
                    for (QWidget* w : {static_cast<QWidget*>(pair.ours), static_cast<QWidget*>(pair.theirs)}) {
                        // The key is unknown on purpose of the event: only its text says what to
                        // insert.
                        QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, t, Qt::NoModifier);
                        QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, t, Qt::NoModifier);
                    }
                } else if (kind < 70) {
                    const QString clip = kClips[pick(kClips.size())];
                    what = QStringLiteral("clipboard \"%1\"").arg(clip);
                    // Set once for both; it shows in the controls only when a later step pastes
                    // it.
                    QGuiApplication::clipboard()->setText(clip);
                } else if (kind < 85 && pair.theirs->text().size() <= 256) {
                    // A longer text is placed by its face's advances, chunk after chunk, where the
                    // line edit shapes it whole: a point can land a character apart (README).
                    const QPoint p(pick(420), 8);
                    // 0 is a click, 1 a click with Shift, 2 a double click, 3 a drag and 4 a
                    // middle click, which is drawn only where there is a selection clipboard. The
                    // same seed can therefore give other steps on another platform.
                    const int how = pick(QGuiApplication::clipboard()->supportsSelection() ? 5 : 4);
                    const auto mods = how == 1 ? Qt::ShiftModifier : Qt::NoModifier;
                    what = QStringLiteral("%1 %2")
                               .arg(how == 2   ? "dclick"
                                    : how == 3 ? "drag"
                                    : how == 4 ? "mclick"
                                               : "click")
                               .arg(p.x());
                    // Drawn for every mouse step, even if only a drag uses it, so each kind uses
                    // up the same numbers. The controls are 417 pixels wide and x goes up to 419,
                    // so a point can also lie just past the right edge.
                    const QPoint to(pick(420), 8);
                    if (how == 3) {
                        what += QStringLiteral(" to %1").arg(to.x());
                    }
                    for (QWidget* w : {static_cast<QWidget*>(pair.ours), static_cast<QWidget*>(pair.theirs)}) {
                        if (how == 2) {
                            QTest::mouseDClick(w, Qt::LeftButton, {}, p);
                        } else if (how == 4) {
                            QTest::mouseClick(w, Qt::MiddleButton, {}, p);
                        } else if (how == 3) {
                            QTest::mousePress(w, Qt::LeftButton, {}, p);
                            QTest::mouseMove(w, to);
                            QTest::mouseRelease(w, Qt::LeftButton, {}, to);
                        } else {
                            QTest::mouseClick(w, Qt::LeftButton, mods, p);
                        }
                    }
                    if (how == 2) {
                        // Past the third click's time, so that the next press is one of its own.
                        QTest::qWait(QApplication::doubleClickInterval() + 5);
                    }
                } else if (kind >= 85) {
                    // 0 is a preedit alone, 1 a preedit with a cursor, 2 a commit with a new
                    // preedit, 3 a commit alone, 4 a commit that replaces text near the caret, and
                    // 5 a commit with a selection.
                    const int how = pick(6);
                    QString preedit = how < 3 ? QStringLiteral("かん").left(1 + pick(2)) : QString();
                    QString commit = how >= 2 ? QStringLiteral("漢") : QString();
                    QList<QInputMethodEvent::Attribute> attributes;
                    if (how == 1) {
                        // The position can lie past the preedit, as 2 does in a preedit of one
                        // character. A length of 0 asks for a hidden cursor.
                        attributes.append({QInputMethodEvent::Cursor, pick(3), pick(2), QVariant()});
                    }
                    int from = 0;
                    int length = 0;
                    if (how == 4) {
                        // Relative to the caret: -2 with length 1 replaces the second character
                        // before it. With the caret at 0 the range starts before the text, and
                        // both controls must cope with that alike.
                        from = -pick(3);
                        length = pick(3);
                    }
                    // A selection counts from the start of the text that the input method is shown,
                    // as each control tells it (README).
                    const int selectFrom = how == 5 ? pick(3) - 1 : 0;
                    const int selectLength = how == 5 ? pick(3) : 0;
                    what = QStringLiteral("im preedit \"%1\" commit \"%2\" replace %3 %4 select %5 %6")
                               .arg(preedit, commit)
                               .arg(from)
                               .arg(length)
                               .arg(selectFrom)
                               .arg(selectLength);
                    for (QWidget* w : {static_cast<QWidget*>(pair.ours), static_cast<QWidget*>(pair.theirs)}) {
                        QList<QInputMethodEvent::Attribute> all = attributes;
                        if (how == 5) {
                            // Asked of each control in turn, since the text around the caret that
                            // they report need not start at the same place. With a caret at 5 and
                            // an offset of -1 the selection starts at 4; with a caret at 0 it is
                            // held at 0.
                            const int caret = w->inputMethodQuery(Qt::ImCursorPosition).toInt();
                            all.append({QInputMethodEvent::Selection, std::max(0, caret + selectFrom), selectLength,
                                        QVariant()});
                        }
                        QInputMethodEvent e(preedit, all);
                        // Left out for events that only change the preedit, which then carry no
                        // commit at all.
                        if (!commit.isEmpty() || length > 0 || from != 0) {
                            e.setCommitString(commit, from, length);
                        }
                        QApplication::sendEvent(w, &e);
                    }
                    // A commit that comes with a new preedit leaves the conversion open; one
                    // without a preedit closes it.
                    composing = !preedit.isEmpty();
                }
                // Lets events that the controls have posted run before their states are read.
                QCoreApplication::processEvents();
                ++steps;
                log << what;
                const State a = stateOf(*pair.ours);
                const State b = stateOf(*pair.theirs);
                if (!a.selected && b.selected && b.start < 0 && a.text == b.text && a.caret == b.caret) {
                    // A redo of a removed selection leaves the line edit with a selection from -1
                    // (README): what follows differs by it, so the sequence ends here.
                    ++known;
                    break;
                }
                if (!(a == b)) {
                    // Ends the whole test at the first divergence, as the later steps would start
                    // from different states.
                    QFAIL(qPrintable(QStringLiteral("sequence %1 diverged:\n  %2\n  ours   %3\n  theirs %4")
                                         .arg(sequence)
                                         .arg(log.join(QStringLiteral("\n  ")))
                                         .arg(describe(a), describe(b))));
                }
            }
        }
        // The second count shows how many sequences were cut short, and so how much of the planned
        // run was not compared.
        qInfo("%d steps, %d sequences ended by a named difference", steps, known);
    }
};

// Makes the QApplication that the widgets need and runs the private slots as tests. The class is
// declared in a source file, so its moc output has to be included below it.
QTEST_MAIN(FieldDifferentialTest)
#include "field_differential_test.moc"
