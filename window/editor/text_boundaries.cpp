#include "text_boundaries.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace editor {

namespace {

// How far the first look around an offset reaches each way; a piece that reaches further
// widens the look, four times at each step.
constexpr qsizetype kFirstReach = 256;
// The rules that break words and sentences look a few characters past a boundary, so a
// boundary this close to where the look was cut off may be none in the whole line.
constexpr qsizetype kMargin = 64;

bool isBreak(QChar c, bool paragraphs)
{
    const char16_t u = c.unicode();
    return u == u'\n' || u == u'\r' || u == 0x2029 || (!paragraphs && u == 0x2028);
}

qsizetype breakLength(QStringView text, qsizetype at)
{
    return text[at] == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n' ? 2 : 1;
}

// Whether a line starts at a position: the text's start, or right after a break, but never
// between the CR and the LF of one.
bool startsLine(QStringView text, qsizetype position)
{
    if (position == 0) {
        return true;
    }
    const QChar before = text[position - 1];
    return isBreak(before, false) && !(before == u'\r' && position < text.size() && text[position] == u'\n');
}

TextRange lineAt(QStringView text, qsizetype position, bool paragraphs)
{
    const qsizetype n = text.size();
    qsizetype start = position;
    if (start > 0 && start < n && text[start - 1] == u'\r' && text[start] == u'\n') {
        --start;
    }
    qsizetype end = start;
    while (start > 0 && !isBreak(text[start - 1], paragraphs)) {
        --start;
    }
    while (end < n && !isBreak(text[end], paragraphs)) {
        ++end;
    }
    if (end < n) {
        end += breakLength(text, end);
    }
    return {start, end};
}

// The grapheme cluster, word or sentence that holds the character at `position`. The finder
// sees only a window around it, which stops at the line's edges (where every one of these
// pieces ends) and otherwise reaches as far as the piece does.
TextRange segmentAt(QStringView text, qsizetype position, QTextBoundaryFinder::BoundaryType type)
{
    const qsizetype n = text.size();
    for (qsizetype reach = kFirstReach;; reach *= 4) {
        qsizetype from = position;
        while (from > 0 && position - from < reach && !startsLine(text, from)) {
            --from;
        }
        const bool fromEdge = startsLine(text, from);
        qsizetype to = position;
        bool toEdge = false;
        while (to < n && to - position < reach) {
            if (isBreak(text[to], false)) {
                to += breakLength(text, to);
                toEdge = true;
                break;
            }
            ++to;
        }
        toEdge = toEdge || to == n;
        const qsizetype length = to - from;
        const qsizetype at = position - from;
        // A word starts where the finder says one starts; every boundary starts the other pieces.
        auto starts = [&](const QTextBoundaryFinder& finder) {
            return type != QTextBoundaryFinder::Word ||
                   finder.boundaryReasons().testFlag(QTextBoundaryFinder::StartOfItem);
        };

        QTextBoundaryFinder finder(type, text.data() + from, length);
        bool widen = false;
        qsizetype start = -1;
        finder.setPosition(at);
        for (qsizetype q = finder.isAtBoundary() ? at : finder.toPreviousBoundary(); q >= 0;
             q = finder.toPreviousBoundary()) {
            if (!fromEdge && q < kMargin) {
                widen = true;
                break;
            }
            if (q == 0 || starts(finder)) {
                start = q;
                break;
            }
        }
        qsizetype end = -1;
        finder.setPosition(at);
        for (qsizetype q = finder.toNextBoundary(); q >= 0 && !widen; q = finder.toNextBoundary()) {
            if (!toEdge && q > length - kMargin) {
                widen = true;
                break;
            }
            if (q == length || starts(finder)) {
                end = q;
                break;
            }
        }
        if (!widen) {
            return {from + std::max<qsizetype>(start, 0), end < 0 ? to : from + end};
        }
    }
}

}  // namespace

TextRange unitAt(QStringView text, qsizetype offset, TextUnit unit)
{
    const qsizetype n = text.size();
    if (n == 0 || offset < 0 || offset > n) {
        return {};
    }
    switch (unit) {
    case TextUnit::Character:
        return offset == n ? TextRange{} : segmentAt(text, offset, QTextBoundaryFinder::Grapheme);
    case TextUnit::Word:
        return segmentAt(text, std::min(offset, n - 1), QTextBoundaryFinder::Word);
    case TextUnit::Sentence:
        return segmentAt(text, std::min(offset, n - 1), QTextBoundaryFinder::Sentence);
    case TextUnit::Line:
        return lineAt(text, offset, false);
    case TextUnit::Paragraph:
        return lineAt(text, offset, true);
    case TextUnit::Whole:
        return {0, n};
    }
    return {};
}

TextRange unitBefore(QStringView text, qsizetype offset, TextUnit unit)
{
    const qsizetype n = text.size();
    if (n == 0 || offset < 0 || offset > n || unit == TextUnit::Whole) {
        return {};
    }
    const qsizetype start = unit == TextUnit::Character && offset == n ? n : unitAt(text, offset, unit).start;
    return start > 0 ? unitAt(text, start - 1, unit) : TextRange{};
}

TextRange unitAfter(QStringView text, qsizetype offset, TextUnit unit)
{
    const qsizetype n = text.size();
    if (n == 0 || offset < 0 || offset > n || unit == TextUnit::Whole) {
        return {};
    }
    const TextRange at = unitAt(text, offset, unit);
    if (at.isNull()) {
        return {};
    }
    if (at.end < n) {
        return unitAt(text, at.end, unit);
    }
    // A text that ends with a line break has an empty last line after it.
    const bool lines = unit == TextUnit::Line || unit == TextUnit::Paragraph;
    if (lines && at.start < n && isBreak(text[n - 1], unit == TextUnit::Paragraph)) {
        return {n, n};
    }
    return {};
}

}  // namespace editor
