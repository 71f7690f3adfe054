/*
 * Turns one line of text into an editor step and back, and plays such a step on a widget through
 * Qt's event system. Step::parse reads a verb and its arguments with Reader, and Step::toString
 * writes the same notation, with texts quoted by escaped(). send() then picks the kind of event:
 * keys and input-method events go to the widget, mouse events to its top-level window at a point
 * worked out by pointFor. Steps that leave work behind, such as drags and double clicks, run the
 * event loop before send() returns, so that the next step starts from a settled state.
 */
#include "editor_steps.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <QThread>
#include <QTimer>
#include <QWindow>

namespace editor_testing {

namespace {

// ---- printing and reading

QString quoted(const QString& text)
{
    return QLatin1Char('"') + escaped(text) + QLatin1Char('"');
}

QString keyName(int key, Qt::KeyboardModifiers modifiers)
{
    return QKeySequence(QKeyCombination(modifiers, Qt::Key(key))).toString(QKeySequence::PortableText);
}

QString pointName(QPoint point, int at)
{
    // A character position, when there is one, wins over the pixel point: at 12 gives "@12", while
    // a negative one gives the point, such as "30,45".
    return at >= 0 ? QStringLiteral("@%1").arg(at) : QStringLiteral("%1,%2").arg(point.x()).arg(point.y());
}

QString modifierSuffix(Qt::KeyboardModifiers modifiers)
{
    QString out;
    if (modifiers & Qt::ControlModifier) {
        out += QStringLiteral(" Ctrl");
    }
    if (modifiers & Qt::ShiftModifier) {
        out += QStringLiteral(" Shift");
    }
    return out;
}

// Reads the words of a step: bare words, "quoted texts" with the escapes of escaped(), and
// the brackets that group an input-method event.
class Reader {
public:
    explicit Reader(const QString& line) : s_(line) {}

    bool atEnd()
    {
        skipBlanks();
        return i_ >= s_.size();
    }
    bool peek(QChar c)
    {
        skipBlanks();
        return i_ < s_.size() && s_.at(i_) == c;
    }
    bool take(QChar c)
    {
        if (peek(c)) {
            ++i_;
            return true;
        }
        return false;
    }
    QString word()
    {
        skipBlanks();
        const qsizetype start = i_;
        // Brackets end a word as blanks do, so in "cursor 2]" the number reads as "2" and the
        // bracket is left for the caller to take.
        while (i_ < s_.size() && !s_.at(i_).isSpace() && s_.at(i_) != u']' && s_.at(i_) != u'[') {
            ++i_;
        }
        return s_.mid(start, i_ - start);
    }
    std::optional<QString> text()
    {
        if (!take(u'"')) {
            return std::nullopt;
        }
        QString out;
        while (i_ < s_.size() && s_.at(i_) != u'"') {
            const QChar c = s_.at(i_++);
            // A backslash that ends the line has nothing to escape and is kept; the text then
            // fails below for want of its closing quote.
            if (c != u'\\' || i_ >= s_.size()) {
                out += c;
                continue;
            }
            const QChar e = s_.at(i_++);
            if (e == u'r') {
                out += u'\r';
            } else if (e == u'n') {
                out += u'\n';
            } else if (e == u't') {
                out += u'\t';
            } else if (e == u'u' && i_ < s_.size() && s_.at(i_) == u'{') {
                const qsizetype close = s_.indexOf(u'}', i_);
                if (close < 0) {
                    return std::nullopt;
                }
                bool ok = false;
                const char32_t code = s_.mid(i_ + 1, close - i_ - 1).toUInt(&ok, 16);
                if (!ok) {
                    return std::nullopt;
                }
                if (code < 0x10000) {
                    out += QChar(static_cast<char16_t>(code));  // a lone surrogate stays one
                } else {
                    out += QString::fromUcs4(&code, 1);
                }
                i_ = close + 1;
            } else {
                out += e;
            }
        }
        if (!take(u'"')) {
            return std::nullopt;
        }
        return out;
    }

private:
    void skipBlanks()
    {
        while (i_ < s_.size() && s_.at(i_) == u' ') {
            ++i_;
        }
    }
    QString s_;
    qsizetype i_ = 0;
};

// Reads "@12" into `at` or "30,45" into `point` and leaves the other one untouched, so the
// caller's initial values tell which form was given.
bool readPoint(const QString& word, QPoint* point, int* at)
{
    if (word.startsWith(u'@')) {
        bool ok = false;
        *at = word.mid(1).toInt(&ok);
        return ok;
    }
    const QStringList xy = word.split(u',');
    bool okX = false;
    bool okY = false;
    if (xy.size() == 2) {
        *point = QPoint(xy[0].toInt(&okX), xy[1].toInt(&okY));
    }
    return okX && okY;
}

// Stops before a '[' without taking it, or at the end of the line; the order of the modifiers
// doesn't matter.
Qt::KeyboardModifiers readModifiers(Reader& r)
{
    Qt::KeyboardModifiers out;
    while (!r.atEnd() && !r.peek(u'[')) {
        const QString w = r.word();
        if (w == QLatin1String("Ctrl")) {
            out |= Qt::ControlModifier;
        } else if (w == QLatin1String("Shift")) {
            out |= Qt::ShiftModifier;
        } else {
            break;
        }
    }
    return out;
}

// Expects the opening bracket to be taken already and reads up to the closing one. Fields may come
// in any order, a repeated one overwrites the earlier, and "[]" gives an event with its initial
// values. An unknown field, a bad number or a missing bracket fails the whole event.
std::optional<InputEvent> readInputEvent(Reader& r)
{
    InputEvent e;
    while (!r.take(u']')) {
        if (r.atEnd()) {
            return std::nullopt;
        }
        const QString field = r.word();
        // Both start as true because most fields set just one of them; only "replace" and "select"
        // read a second number.
        bool ok1 = true;
        bool ok2 = true;
        auto text = [&r](QString* to) {
            const auto t = r.text();
            *to = t.value_or(QString());
            return t.has_value();
        };
        if (field == QLatin1String("preedit")) {
            ok1 = text(&e.preedit);
        } else if (field == QLatin1String("cursor")) {
            e.preeditCursor = r.word().toInt(&ok1);
        } else if (field == QLatin1String("commit")) {
            ok1 = text(&e.commit);
        } else if (field == QLatin1String("replace")) {
            e.replaceFrom = r.word().toInt(&ok1);
            e.replaceLength = r.word().toInt(&ok2);
        } else if (field == QLatin1String("select")) {
            e.select = true;
            e.selectFrom = r.word().toInt(&ok1);
            e.selectLength = r.word().toInt(&ok2);
        } else {
            return std::nullopt;
        }
        if (!ok1 || !ok2) {
            return std::nullopt;
        }
    }
    return e;
}

// ---- sending

// Sees a drag arrive anywhere in the program: the sign that a press and a move started one.
class DragWatch final : public QObject {
public:
    // A filter on the application sees the events of all its objects, so the watch works whichever
    // widget the drag enters. It needs a living QApplication for its whole life.
    DragWatch() { qApp->installEventFilter(this); }
    ~DragWatch() override { qApp->removeEventFilter(this); }
    bool seen = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            seen = true;
        }
        // The event goes on to its receiver; the watch only takes note.
        return false;
    }
};

// Gives the place of a step in window coordinates. A character position is looked up in the
// reference's layout even when the target is the other control, so both get the same point;
// without a reference the pixel point is used.
QPoint pointFor(const Target& target, QPoint point, int at, const QPlainTextEdit* reference)
{
    if (at >= 0 && reference != nullptr) {
        QTextCursor c(reference->document());
        // characterCount() includes the closing paragraph separator, so "abc" counts 4 and allows
        // positions 0 to 3, and an empty document still allows 0.
        c.setPosition(std::clamp(at, 0, reference->document()->characterCount() - 1));
        const QRect r = reference->cursorRect(c);
        // One pixel right of the caret's left edge and halfway down the line, so that the point
        // falls inside the character's cell and not on its border.
        point = QPoint(r.left() + 1, r.center().y());
    }
    return target.viewport->mapTo(target.viewport->window(), point);
}

void sendInput(const InputEvent& e, QWidget* widget)
{
    QList<QInputMethodEvent::Attribute> attributes;
    if (e.preeditCursor >= 0) {
        // The length 1 makes the cursor visible within the preedit; a negative preeditCursor sends
        // no cursor attribute at all.
        attributes.append({QInputMethodEvent::Cursor, e.preeditCursor, 1, QVariant()});
    }
    if (e.select) {
        // The attribute wants a position in the surrounding text, while the step counts from the
        // caret: with the caret at 7, a selectFrom of -3 gives 4. The caret is asked for before
        // the event is sent, as the event may move it.
        const int caret = widget->inputMethodQuery(Qt::ImCursorPosition).toInt();
        attributes.append({QInputMethodEvent::Selection, caret + e.selectFrom, e.selectLength, QVariant()});
    }
    QInputMethodEvent event(e.preedit, attributes);
    // A replacement counts even with an empty commit text, since that is how an input method
    // deletes characters.
    if (!e.commit.isEmpty() || e.replaceLength > 0 || e.replaceFrom != 0) {
        event.setCommitString(e.commit, e.replaceFrom, e.replaceLength);
    }
    QApplication::sendEvent(widget, &event);
}

// Plays a press, a first short move, a move to the goal and a release. Whether the control answers
// with a selection or with a drag of its own isn't known beforehand, so the last part is sent from
// one of two places: the timer inside the drag's loop, or the code after the first move.
void sendDrag(const Step& step, QWindow* window, QPoint from, QPoint to)
{
    const Qt::KeyboardModifiers mods = step.modifiers;
    // Where a drag would start from: the platform's drag looks for the pointer there. On a
    // real display the pointer's own move comes back a moment later; it must not come in the
    // middle of the drag.
    QCursor::setPos(window->mapToGlobal(from));
    settle(platformDrags() ? 20 : 0);
    QTest::mousePress(window, Qt::LeftButton, mods, from);
    // Far enough for any control to see a drag (both start past the start distance).
    QPoint first = to - from;
    const qreal length = std::hypot(first.x(), first.y());
    const int distance = QApplication::startDragDistance() + 2;
    // Scales the way to the goal down to just past the start distance. With a start distance of
    // 10, a way of (30, 40) has length 50 and shrinks to 12, giving (7, 10). A way of almost no
    // length has no direction to scale and would divide by zero, so it goes right instead.
    first = length < 1 ? QPoint(distance, 0)
                       : QPoint(qRound(first.x() * distance / length), qRound(first.y() * distance / length));
    DragWatch watch;
    bool dropped = false;
    // The control may run a drag of its own from the first move: its loop runs this.
    QTimer drive;
    drive.setSingleShot(true);
    QObject::connect(&drive, &QTimer::timeout, [&] {
        // Without a drag the timer fires from processEvents() below; leaving `dropped` false hands
        // the rest of the gesture to the code after it.
        if (!watch.seen) {
            return;
        }
        QTest::mouseEvent(QTest::MouseMove, window, Qt::NoButton, mods, to);
        QTest::mouseEvent(QTest::MouseMove, window, Qt::NoButton, mods, to);
        QTest::mouseRelease(window, Qt::LeftButton, mods, to);
        dropped = true;
    });
    // Must start before the first move: if that move opens a drag, the mouseEvent call below
    // returns only when the drag is over, and the timer is what ends it.
    drive.start(0);
    QTest::mouseEvent(QTest::MouseMove, window, Qt::NoButton, mods, from + first);
    QCoreApplication::processEvents();
    // The timer's function refers to locals of this call, and a late firing would send a second
    // release.
    drive.stop();
    // No drag took the gesture, so it ends as a plain one, such as selecting text.
    if (!dropped) {
        QTest::mouseEvent(QTest::MouseMove, window, Qt::NoButton, mods, to);
        QTest::mouseRelease(window, Qt::LeftButton, mods, to);
    }
    // The release that the drag kept back reaches the window now, and a real display finishes
    // the drag's business with the window before the next can start.
    settle(platformDrags() && dropped ? 30 : 0);
}

}  // namespace

// Writes a text in printable ASCII alone, so that breaks and invisible characters show and
// Reader::text() can read them back.
QString escaped(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r') {
            out += QStringLiteral("\\r");
        } else if (c == u'\n') {
            out += QStringLiteral("\\n");
        } else if (c == u'\t') {
            out += QStringLiteral("\\t");
        } else if (c == u'\\' || c == u'"') {
            out += QLatin1Char('\\') + c;
        } else if (c.unicode() >= 0x20 && c.unicode() < 0x7f) {
            out += c;
        } else {
            char32_t code = c.unicode();
            if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
                code = QChar::surrogateToUcs4(c, text.at(++i));
            }
            out += QStringLiteral("\\u{%1}").arg(static_cast<uint>(code), 4, 16, QLatin1Char('0'));
        }
    }
    return out;
}

bool Step::isMouse() const
{
    return kind == Kind::Click || kind == Kind::DoubleClick || kind == Kind::Drag || kind == Kind::MiddleClick;
}

QString Step::toString() const
{
    switch (kind) {
    case Kind::Key:
        return QStringLiteral("key ") + keyName(key, modifiers);
    case Kind::Type:
        return QStringLiteral("type ") + quoted(text);
    case Kind::Click:
        return QStringLiteral("click ") + pointName(from, at) + modifierSuffix(modifiers);
    case Kind::DoubleClick:
        return QStringLiteral("dclick ") + pointName(from, at);
    case Kind::Drag:
        return QStringLiteral("drag ") + pointName(from, at) + QStringLiteral(" -> ") + pointName(to, atTo) +
               modifierSuffix(modifiers);
    case Kind::MiddleClick:
        return QStringLiteral("mclick ") + pointName(from, at);
    case Kind::Clipboard:
        return QStringLiteral("clip ") + quoted(text);
    // Writes one bracket group for each event and leaves out the fields that have no effect, as
    // in: im [commit "a" replace -1 1]. An event with none left is still written, as "[]", so the
    // number of events is kept.
    case Kind::Input: {
        QString out = QStringLiteral("im");
        for (const InputEvent& e : input) {
            out += QStringLiteral(" [");
            QStringList fields;
            if (!e.preedit.isEmpty()) {
                fields << QStringLiteral("preedit ") + quoted(e.preedit);
            }
            if (e.preeditCursor >= 0) {
                fields << QStringLiteral("cursor %1").arg(e.preeditCursor);
            }
            if (!e.commit.isEmpty()) {
                fields << QStringLiteral("commit ") + quoted(e.commit);
            }
            if (e.replaceFrom != 0 || e.replaceLength != 0) {
                fields << QStringLiteral("replace %1 %2").arg(e.replaceFrom).arg(e.replaceLength);
            }
            if (e.select) {
                fields << QStringLiteral("select %1 %2").arg(e.selectFrom).arg(e.selectLength);
            }
            out += fields.join(u' ') + QLatin1Char(']');
        }
        return out;
    }
    }
    return {};
}

// Gives nothing for a line it can't read, never a half-filled step.
std::optional<Step> Step::parse(const QString& line)
{
    Reader r(line);
    const QString verb = r.word();
    Step s;
    if (verb == QLatin1String("key")) {
        const QKeySequence sequence = QKeySequence::fromString(r.word(), QKeySequence::PortableText);
        // Also guards sequence[0] below, which needs at least one key combination.
        if (sequence.isEmpty()) {
            return std::nullopt;
        }
        s.kind = Kind::Key;
        s.key = sequence[0].key();
        s.modifiers = sequence[0].keyboardModifiers();
    } else if (verb == QLatin1String("type") || verb == QLatin1String("clip")) {
        const auto t = r.text();
        if (!t) {
            return std::nullopt;
        }
        s.kind = verb == QLatin1String("type") ? Kind::Type : Kind::Clipboard;
        s.text = *t;
    } else if (verb == QLatin1String("click") || verb == QLatin1String("dclick") || verb == QLatin1String("mclick")) {
        s.kind = verb == QLatin1String("click")    ? Kind::Click
                 : verb == QLatin1String("dclick") ? Kind::DoubleClick
                                                   : Kind::MiddleClick;
        if (!readPoint(r.word(), &s.from, &s.at)) {
            return std::nullopt;
        }
        s.modifiers = readModifiers(r);
    } else if (verb == QLatin1String("drag")) {
        s.kind = Kind::Drag;
        // The || runs from left to right and stops at the first failure, so the words are read in
        // the order of the line: start, arrow, goal.
        if (!readPoint(r.word(), &s.from, &s.at) || r.word() != QLatin1String("->") ||
            !readPoint(r.word(), &s.to, &s.atTo)) {
            return std::nullopt;
        }
        s.modifiers = readModifiers(r);
    } else if (verb == QLatin1String("im")) {
        s.kind = Kind::Input;
        while (r.take(u'[')) {
            const auto e = readInputEvent(r);
            if (!e) {
                return std::nullopt;
            }
            s.input.append(*e);
        }
        // A bare "im" has no events to send and is refused.
        if (s.input.isEmpty()) {
            return std::nullopt;
        }
    } else {
        return std::nullopt;
    }
    // Leftovers after a complete step make the line invalid, such as a second word after a key.
    if (!r.atEnd()) {
        return std::nullopt;
    }
    return s;
}

bool platformDrags()
{
    const QString name = QGuiApplication::platformName();
    return name != QLatin1String("offscreen") && name != QLatin1String("minimal");
}

bool platformHasSelection()
{
    return QGuiApplication::clipboard()->supportsSelection();
}

// Runs the event loop for at least the given time, sleeping a little between rounds. The pass
// after the loop happens in any case, so settle(0) still delivers what is pending.
void settle(int milliseconds)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < milliseconds) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    QCoreApplication::processEvents();
}

// Takes a little longer than the double-click interval, so a click that follows begins a new
// count.
void waitPastClicks()
{
    // The controls time the third click of a triple click with timers of their own.
    settle(QApplication::doubleClickInterval() + 2);
}

// Returns false when the platform can't carry out the step, in which case nothing was sent, so a
// caller can tell a skipped step from one that had no effect.
bool send(const Step& step, const Target& target, const QPlainTextEdit* reference)
{
    // Exists only once the top-level window has been created natively, so the window must be shown
    // before mouse steps are sent.
    QWindow* window = target.viewport->window()->windowHandle();
    switch (step.kind) {
    case Step::Kind::Key:
        QTest::keyClick(target.widget, Qt::Key(step.key), step.modifiers);
        return true;
    case Step::Kind::Type:
        // The whole text travels in one key press, not in one for each character; Key_unknown
        // keeps the event from passing for a real key.
        QTest::sendKeyEvent(QTest::Press, target.widget, Qt::Key_unknown, step.text, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, target.widget, Qt::Key_unknown, step.text, Qt::NoModifier);
        return true;
    case Step::Kind::Click:
        QTest::mouseClick(window, Qt::LeftButton, step.modifiers, pointFor(target, step.from, step.at, reference));
        return true;
    case Step::Kind::DoubleClick:
        QTest::mouseDClick(window, Qt::LeftButton, {}, pointFor(target, step.from, step.at, reference));
        // Without the wait, a click in the next step could count as the third of a triple click.
        waitPastClicks();
        return true;
    case Step::Kind::MiddleClick:
        // A middle click pastes the mouse selection, which only some platforms have.
        if (!platformHasSelection()) {
            return false;
        }
        QTest::mouseClick(window, Qt::MiddleButton, {}, pointFor(target, step.from, step.at, reference));
        return true;
    case Step::Kind::Drag:
        sendDrag(step, window, pointFor(target, step.from, step.at, reference),
                 pointFor(target, step.to, step.atTo, reference));
        return true;
    case Step::Kind::Input:
        // Each event is handled before the next is built, so sendInput() sees the caret where the
        // previous event left it.
        for (const InputEvent& e : step.input) {
            sendInput(e, target.widget);
        }
        return true;
    case Step::Kind::Clipboard:
        QGuiApplication::clipboard()->setText(step.text);
        return true;
    }
    return false;
}

}  // namespace editor_testing
