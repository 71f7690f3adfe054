#pragma once

// What the differential run gives both controls: the start texts, and steps made at random from
// a seed (keys, typing of every kind the box must hold, clicks, drags, input-method events).

#include "editor_fixture.h"

#include "template_catalogue.h"

#include <QTextBoundaryFinder>
#include <QTextCursor>

#include <cstdint>
#include <optional>
#include <random>

namespace differential {

using editor_testing::InputEvent;
using editor_testing::Pair;
using editor_testing::qs;
using editor_testing::Step;

// ---- the start texts

struct StartText {
    QString name;
    QString text;
};

// A line of list entries as template 31 writes them, ending in an image given as a data
// address: 2,000 characters without a word break in them.
inline QString longLine()
{
    QString out;
    for (int i = 0; out.size() < 7900; ++i) {
        out += QStringLiteral("rndurl[%1]=\"http://www.example.com/\";").arg(i) + QString::fromUtf8("漢字かな𠮷　");
    }
    out.truncate(7900);
    if (out.back().isHighSurrogate()) {
        out.back() = u'x';
    }
    out += QStringLiteral("img=\"data:image/png;base64,");
    for (int i = 0; out.size() < 9998; ++i) {
        out += QLatin1Char("iVBORw0KGgoAAAANSUhEUgAAAAEAAAAB"[i % 32]);
    }
    return out + QStringLiteral("\";");
}

inline QList<StartText> startTexts()
{
    QList<StartText> out;
    out.append({QStringLiteral("empty"), QString()});
    int n = 0;
    for (const catalogue::SnippetTemplate& t : catalogue::TemplateCatalogue::instance()) {
        out.append({QStringLiteral("stored text %1").arg(n++), qs(t.initialCode)});
    }
    const QString lines[] = {QStringLiteral("var a = 1;"), QStringLiteral("if (a < 2) {"),
                             QString::fromUtf8("  alert(\"今日は\");"), QStringLiteral("}")};
    const std::pair<const char*, QString> kinds[] = {{"CR LF", QStringLiteral("\r\n")},
                                                     {"lone LF", QStringLiteral("\n")},
                                                     {"lone CR", QStringLiteral("\r")},
                                                     {"U+2028", QString(QChar(0x2028))},
                                                     {"U+2029", QString(QChar(0x2029))}};
    for (const auto& [name, brk] : kinds) {
        QString text;
        for (const QString& line : lines) {
            text += line + brk;
        }
        out.append({QString::fromLatin1(name), text + brk + QStringLiteral("end")});
    }
    out.append({QStringLiteral("mixed breaks"),
                QString::fromUtf8("one\r\ntwo\nthree\r;\nfour\u2028five\u2029six\n\rseven\r\r\neight\r \n\n\r\r")});
    out.append({QStringLiteral("a 10,000-character line"),
                QStringLiteral("first\r\n") + longLine() + QStringLiteral("\r\nlast")});
    return out;
}

// ---- what a user types

inline const QStringList kAscii = [] {
    QStringList out;
    for (const char c : QByteArray("abcxyzXY019 <>\"'=;(){}[]/\\&.,:!?-_")) {
        out << QString(QLatin1Char(c));
    }
    return out;
}();

inline const QStringList kTyped = {
    QString::fromUtf8("あ"),
    QString::fromUtf8("が"),
    QString::fromUtf8("ー"),
    QString::fromUtf8("漢"),
    QString::fromUtf8("。"),
    QString::fromUtf8("　"),
    QString::fromUtf8("ｶ"),
    QString::fromUtf8("ﾞ"),
    QString::fromUtf8("\u0301"),
    QString::fromUtf8("\u0308"),
    QString::fromUtf8("\u3099"),
    QString::fromUtf8("e\u0301"),
    QString::fromUtf8("😀"),
    QString::fromUtf8("👍"),
    QString::fromUtf8("🏽"),
    QString::fromUtf8("👍🏽"),
    QString::fromUtf8("\u200d"),
    QString::fromUtf8("👨\u200d👩\u200d👧"),
    QString::fromUtf8("🇯🇵"),
    QString::fromUtf8("❤\ufe0f"),
    QString::fromUtf8("𠮷"),
    QString::fromUtf8("𩸽"),
    QString::fromUtf8("\u00a0"),
    QString::fromUtf8("abc"),
    QString::fromUtf8("今日は"),
    // Characters that the code face lacks: a fallback face draws them, and may need more room.
    // (Not Khmer: shaped without OpenType here, the plain text view then lets its caret into
    // the middle of the surrogate pairs after it.)
    QString::fromUtf8("𝐀"),
    QString::fromUtf8("क्षि"),
};

inline const QStringList kRightToLeft = {QString::fromUtf8("ש"), QString::fromUtf8("לום"), QString::fromUtf8("ع"),
                                         QString::fromUtf8("مرحبا")};

// What another program leaves on the clipboard.
inline const QStringList kClipboardTexts = {
    QStringLiteral("pasted"), QStringLiteral("a\r\nb"),
    QStringLiteral("\nx\r"),  QString::fromUtf8("一\u2029二\u2028三"),
    QStringLiteral("\r\n"),   QString::fromUtf8("e\u0301😀\n"),
};

inline const QStringList kCommits = {QString::fromUtf8("仮名"), QString::fromUtf8("漢字"), QStringLiteral("X"),
                                     QString::fromUtf8("が"),   QString::fromUtf8("😀"),    QStringLiteral("a\nb"),
                                     QStringLiteral("\r\n")};

// ---- making steps

class Maker {
public:
    explicit Maker(std::uint32_t seed) : rng_(seed) {}

    Step next(const Pair& p)
    {
        const int roll = pick(100);
        if (roll < 28) {
            return type();
        }
        if (roll < 52) {
            return move();
        }
        if (roll < 64) {
            static const std::pair<int, Qt::KeyboardModifiers> keys[] = {{Qt::Key_Backspace, {}},
                                                                         {Qt::Key_Backspace, {}},
                                                                         {Qt::Key_Backspace, {}},
                                                                         {Qt::Key_Delete, {}},
                                                                         {Qt::Key_Delete, {}},
                                                                         {Qt::Key_Backspace, Qt::ControlModifier},
                                                                         {Qt::Key_Delete, Qt::ControlModifier}};
            return key(keys[pick(std::size(keys))]);
        }
        if (roll < 68) {
            return key({Qt::Key_Return, {}});
        }
        if (roll < 74) {
            static const std::pair<int, Qt::KeyboardModifiers> keys[] = {
                {Qt::Key_Z, Qt::ControlModifier},
                {Qt::Key_Z, Qt::ControlModifier},
                {Qt::Key_Y, Qt::ControlModifier},
                {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier}};
            return key(keys[pick(std::size(keys))]);
        }
        if (roll < 81) {
            static const int keys[] = {Qt::Key_A, Qt::Key_X, Qt::Key_C, Qt::Key_V, Qt::Key_V};
            return key({keys[pick(std::size(keys))], Qt::ControlModifier});
        }
        if (roll < 82) {
            Step s;
            s.kind = Step::Kind::Clipboard;
            s.text = kClipboardTexts[pick(kClipboardTexts.size())];
            return s;
        }
        if (roll < 94) {
            return mouse(p);
        }
        return input(p);
    }

private:
    int pick(qsizetype n) { return static_cast<int>(rng_() % static_cast<std::uint32_t>(std::max<qsizetype>(1, n))); }

    static Step key(std::pair<int, Qt::KeyboardModifiers> k)
    {
        Step s;
        s.kind = Step::Kind::Key;
        s.key = k.first;
        s.modifiers = k.second;
        return s;
    }

    Step type()
    {
        Step s;
        s.kind = Step::Kind::Type;
        const int roll = pick(100);
        s.text = roll < 55   ? kAscii[pick(kAscii.size())]
                 : roll < 97 ? kTyped[pick(kTyped.size())]
                             : kRightToLeft[pick(kRightToLeft.size())];
        return s;
    }

    Step move()
    {
        static const int keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Left, Qt::Key_Right,  Qt::Key_Up,
                                   Qt::Key_Down, Qt::Key_Home,  Qt::Key_End,  Qt::Key_PageUp, Qt::Key_PageDown};
        const int k = keys[pick(std::size(keys))];
        Qt::KeyboardModifiers mods;
        if (pick(3) == 0) {
            mods |= Qt::ShiftModifier;
        }
        const bool ctrlMeans = k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Home || k == Qt::Key_End;
        if (ctrlMeans && pick(3) == 0) {
            mods |= Qt::ControlModifier;
        }
        return key({k, mods});
    }

    QPoint somewhere(const Pair& p)
    {
        const QWidget* v = p.box->viewport();
        // Mostly over the lines, sometimes past their ends and below them.
        const int x = pick(4) == 0 ? pick(v->width()) : pick(std::min(v->width(), 200));
        const int y = pick(v->height());
        return {x, y};
    }

    // A point on the view's selection, where a press may start a drag.
    std::optional<QPoint> onSelection(const Pair& p)
    {
        const QTextCursor c = p.reference->textCursor();
        if (!c.hasSelection() || c.selectionEnd() - c.selectionStart() < 2) {
            return std::nullopt;
        }
        QTextCursor in(p.reference->document());
        in.setPosition(c.selectionStart() + 1 + pick(c.selectionEnd() - c.selectionStart() - 1));
        const QRect r = p.reference->cursorRect(in);
        const QPoint point(r.left() + 1, r.center().y());
        if (!p.reference->viewport()->rect().contains(point)) {
            return std::nullopt;
        }
        return point;
    }

    Step mouse(const Pair& p)
    {
        Step s;
        s.from = somewhere(p);
        const int roll = pick(100);
        if (roll < 35) {
            s.kind = Step::Kind::Click;
            if (pick(4) == 0) {
                s.modifiers = Qt::ShiftModifier;
            }
        } else if (roll < 55) {
            s.kind = Step::Kind::DoubleClick;
        } else if (roll < 92 || !editor_testing::platformHasSelection()) {
            s.kind = Step::Kind::Drag;
            s.to = somewhere(p);
            if (editor_testing::platformDrags()) {
                if (const auto on = onSelection(p); on && pick(2) == 0) {
                    s.from = *on;
                    if (pick(3) == 0) {
                        s.modifiers = Qt::ControlModifier;
                    }
                }
            }
        } else {
            s.kind = Step::Kind::MiddleClick;
        }
        return s;
    }

    // The room that an input method has around the caret in both controls' surrounding texts.
    static std::pair<int, int> room(const Pair& p)
    {
        int before = std::numeric_limits<int>::max();
        int after = std::numeric_limits<int>::max();
        for (const QWidget* w : {static_cast<const QWidget*>(p.reference), static_cast<const QWidget*>(p.box)}) {
            const int caret = w->inputMethodQuery(Qt::ImCursorPosition).toInt();
            const int size = static_cast<int>(w->inputMethodQuery(Qt::ImSurroundingText).toString().size());
            before = std::min(before, caret);
            after = std::min(after, size - caret);
        }
        return {before, after};
    }

    // An input method's ranges hold whole characters: an offset from the caret moved back to
    // the start of the character it falls in, in the box's surrounding text (the same
    // characters as the view's, around the caret).
    static int whole(const Pair& p, int offset)
    {
        const QString text = p.box->inputMethodQuery(Qt::ImSurroundingText).toString();
        const int caret = p.box->inputMethodQuery(Qt::ImCursorPosition).toInt();
        int at = std::clamp(caret + offset, 0, static_cast<int>(text.size()));
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
        for (;; --at) {
            finder.setPosition(at);
            const bool splitsPair = at > 0 && at < text.size() && text.at(at).isLowSurrogate();
            if (at == 0 || (finder.isAtBoundary() && !splitsPair)) {
                return at - caret;
            }
        }
    }

    // A commit that ends a conversion or starts one holds no line break: the plain text view
    // then keeps the conversion on the line before, where it stays drawn and takes clicks.
    static QString withoutBreaks(const QString& commit)
    {
        return commit.contains(u'\n') || commit.contains(u'\r') ? QStringLiteral("X") : commit;
    }

    Step input(const Pair& p)
    {
        Step s;
        s.kind = Step::Kind::Input;
        const QString commit = kCommits[pick(kCommits.size())];
        const auto [before, after] = room(p);
        switch (pick(6)) {
        case 0: {  // a word converted as it is typed
            InputEvent a;
            a.preedit = QString::fromUtf8("か");
            a.preeditCursor = 1;
            InputEvent b;
            b.preedit = QString::fromUtf8("かな");
            b.preeditCursor = 2;
            InputEvent c;
            c.commit = withoutBreaks(commit);
            s.input = {a, b, c};
            break;
        }
        case 1: {  // a conversion given up
            InputEvent a;
            a.preedit = QString::fromUtf8("にほん");
            a.preeditCursor = 3;
            s.input = {a, InputEvent()};
            break;
        }
        case 2: {  // a commit that replaces text around the caret (none is chosen then)
            InputEvent a;
            a.commit = commit;
            if (!p.reference->textCursor().hasSelection()) {
                a.replaceFrom = whole(p, std::clamp(pick(5) - 3, -before, after));
                a.replaceLength =
                    whole(p, a.replaceFrom + std::clamp(pick(4), 0, after - a.replaceFrom)) - a.replaceFrom;
            }
            s.input = {a};
            break;
        }
        case 3: {  // text around the caret chosen for conversion again
            InputEvent a;
            a.select = true;
            a.selectFrom = whole(p, std::clamp(pick(7) - 3, -before, after));
            a.selectLength = whole(p, a.selectFrom + std::clamp(pick(4), 0, after - a.selectFrom)) - a.selectFrom;
            s.input = {a};
            if (pick(2) == 0) {
                InputEvent c;
                c.commit = commit;
                s.input.append(c);
            }
            break;
        }
        case 4: {  // a commit that starts the next conversion in the same event
            InputEvent a;
            a.commit = withoutBreaks(commit);
            a.preedit = QString::fromUtf8("は");
            a.preeditCursor = 1;
            InputEvent b;
            b.commit = QString::fromUtf8("は");
            s.input = {a, b};
            break;
        }
        default: {  // a plain commit, and a commit with nothing to replace before the caret
            InputEvent a;
            a.commit = commit;
            if (pick(2) == 0 && !p.reference->textCursor().hasSelection()) {
                a.replaceFrom = whole(p, -std::min(before, 1 + pick(2)));
            }
            s.input = {a};
            break;
        }
        }
        return s;
    }

    std::mt19937 rng_;
};

}  // namespace differential
