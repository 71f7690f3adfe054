#pragma once

// What the editor tests do to a text control, written once for the code box and for Qt's plain
// text view alike: keys, clicks, drags and input-method events, each as one step that can be
// printed, read back and replayed. Only widget events and the widgets' public queries are used,
// so that a step means the same to both controls.

#include <QList>
#include <QPoint>
#include <QString>
#include <Qt>

#include <optional>

class QPlainTextEdit;
class QWidget;

namespace editor_testing {

// One input-method event, as an input method builds it from what the control tells it.
struct InputEvent {
    QString preedit;
    int preeditCursor = -1;  // no Cursor attribute when negative
    QString commit;
    int replaceFrom = 0;  // relative to the caret, as the event has it
    int replaceLength = 0;
    // A Selection attribute: from the caret as the control reports it in its surrounding text.
    bool select = false;
    int selectFrom = 0;
    int selectLength = 0;
};

struct Step {
    enum class Kind {
        Key,          // key with modifiers
        Type,         // one key event that types `text`
        Click,        // at `from`, with modifiers
        DoubleClick,  // at `from`
        Drag,         // press at `from`, move to `to`, release there, with modifiers
        MiddleClick,  // at `from`
        Input,        // the input-method events, in order
        Clipboard,    // another program puts `text` on the clipboard
    };
    Kind kind = Kind::Key;
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    QString text;
    // Mouse points: in the viewport's pixels, or, where `at`/`atTo` is set, the middle of the
    // character at that position as the reference view draws it.
    QPoint from;
    QPoint to;
    int at = -1;
    int atTo = -1;
    QList<InputEvent> input;

    bool isMouse() const;
    QString toString() const;
    // The same form back, or nothing for a line that is not a step.
    static std::optional<Step> parse(const QString& line);
};

// A text with every character outside printable ASCII written as \r, \n, \t or \u{...}.
QString escaped(const QString& text);

// A control as the steps reach it: keys and input-method events go to `widget`, mouse events
// to `viewport` through the window, as the window system delivers them.
struct Target {
    QWidget* widget = nullptr;
    QWidget* viewport = nullptr;
};

// Sends one step to a control. Mouse steps given by character positions take their points
// from `reference`'s layout. Returns false when the step needs what the platform lacks (a
// selection clipboard, a drag that drops).
bool send(const Step& step, const Target& target, const QPlainTextEdit* reference = nullptr);

// Whether the platform carries drags from one place to another and keeps a selection
// clipboard; the offscreen platform does neither.
bool platformDrags();
bool platformHasSelection();

// Runs the event loop for a while (a timer of QTest::qWait's would run only before its sleep).
void settle(int milliseconds);

// Runs the event loop until the double-click and triple-click timers of both controls have
// run out, so that the next press is a press of its own.
void waitPastClicks();

}  // namespace editor_testing
