#include "code_text.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace editor {

namespace {

bool isLineBreak(char16_t c)
{
    return c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029;
}

// Appends where a line begins after each line break in s[from, to): CR LF is one break.
void appendLineStarts(const char16_t* s, qsizetype n, qsizetype from, qsizetype to, std::vector<qsizetype>& starts)
{
    for (qsizetype i = from; i < to; ++i) {
        const char16_t c = s[i];
        if (!isLineBreak(c)) {
            continue;
        }
        if (c == u'\r' && i + 1 < n && s[i + 1] == u'\n') {
            ++i;
        }
        starts.push_back(i + 1);
    }
}

bool anyLineBreak(const char16_t* s, qsizetype from, qsizetype to)
{
    return std::any_of(s + from, s + to, isLineBreak);
}

// Whether a CR ends s before `at` and an LF starts it there: one break across the two.
bool crLfAcross(const char16_t* s, qsizetype n, qsizetype at)
{
    return at > 0 && at < n && s[at - 1] == u'\r' && s[at] == u'\n';
}

// The text that a boundary search looks at around a position: enough for any cluster or word
// that a user meets, never the whole of a megabyte line.
constexpr qsizetype kSearchWindow = 512;

}  // namespace

CodeText::CodeText(Lines lines) : starts_{0}, lines_(lines) {}

void CodeText::setText(const QString& text)
{
    text_ = text;
    starts_.assign(1, 0);
    if (isOneLine()) {
        return;
    }
    const qsizetype n = text_.size();
    const char16_t* s = reinterpret_cast<const char16_t*>(text_.constData());
    appendLineStarts(s, n, 0, n, starts_);
}

qsizetype CodeText::breakLength(int line) const
{
    if (line + 1 >= lineCount()) {
        return 0;
    }
    const qsizetype next = lineStart(line + 1);
    return next - lineStart(line) >= 2 && text_.at(next - 2) == u'\r' && text_.at(next - 1) == u'\n' ? 2 : 1;
}

qsizetype CodeText::lineEnd(int line) const
{
    return lineBreakEnd(line) - breakLength(line);
}

qsizetype CodeText::lineBreakEnd(int line) const
{
    return line + 1 < lineCount() ? lineStart(line + 1) : text_.size();
}

int CodeText::lineAt(qsizetype position) const
{
    const auto it = std::upper_bound(starts_.begin(), starts_.end(), position);
    return static_cast<int>(it - starts_.begin()) - 1;
}

QString CodeText::lineText(int line) const
{
    return text_.mid(lineStart(line), lineEnd(line) - lineStart(line));
}

bool CodeText::isCaretStop(qsizetype position) const
{
    if (position <= 0 || position >= text_.size()) {
        return position == 0 || position == text_.size();
    }
    const QChar c = text_.at(position);
    const QChar before = text_.at(position - 1);
    if (before == u'\r' && c == u'\n') {
        return false;
    }
    if (c.isLowSurrogate() && before.isHighSurrogate()) {
        return false;
    }
    if (isLineBreak(before.unicode()) || isLineBreak(c.unicode())) {
        return true;
    }
    if (before.unicode() < 0x300 && c.unicode() < 0x300) {
        return true;  // nothing below the combining marks joins its neighbour
    }
    const int line = lineAt(position);
    const qsizetype from = std::max(lineStart(line), position - kSearchWindow);
    const qsizetype to = std::min(lineEnd(line), position + kSearchWindow);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text_.constData() + from, static_cast<int>(to - from));
    finder.setPosition(static_cast<int>(position - from));
    return finder.isAtBoundary();
}

qsizetype CodeText::nextPosition(qsizetype position) const
{
    if (position >= text_.size()) {
        return text_.size();
    }
    const int line = lineAt(position);
    if (position >= lineEnd(line)) {
        return lineBreakEnd(line);
    }
    const qsizetype from = position;
    const qsizetype to = std::min(lineEnd(line), position + kSearchWindow);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text_.constData() + from, static_cast<int>(to - from));
    const qsizetype next = finder.toNextBoundary();
    return next <= 0 ? to : from + next;
}

qsizetype CodeText::previousPosition(qsizetype position) const
{
    if (position <= 0) {
        return 0;
    }
    const int line = lineAt(position);
    if (position == lineStart(line)) {
        return lineEnd(line - 1);
    }
    const qsizetype from = std::max(lineStart(line), position - kSearchWindow);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text_.constData() + from,
                               static_cast<int>(position - from));
    finder.toEnd();
    const qsizetype previous = finder.toPreviousBoundary();
    return previous < 0 ? from : from + previous;
}

qsizetype CodeText::nextWordStart(qsizetype position) const
{
    if (position >= text_.size()) {
        return text_.size();
    }
    const int line = lineAt(position);
    const qsizetype end = lineEnd(line);
    if (position >= end) {
        return lineBreakEnd(line);
    }
    const qsizetype from = position;
    const qsizetype to = std::min(end, position + kSearchWindow);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text_.constData() + from, static_cast<int>(to - from));
    // Past the end of this word, then over the spaces that follow it.
    for (qsizetype next = finder.toNextBoundary(); next > 0 && from + next < to; next = finder.toNextBoundary()) {
        if (finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem) {
            return from + next;
        }
    }
    // No word starts within reach: as far as the search looked, on a caret stop.
    const qsizetype edge = stopAtOrBefore(to);
    return edge > position ? edge : nextPosition(position);
}

qsizetype CodeText::previousWordStart(qsizetype position) const
{
    if (position <= 0) {
        return 0;
    }
    const int line = lineAt(position);
    const qsizetype start = lineStart(line);
    if (position <= start) {
        return lineEnd(line - 1);
    }
    const qsizetype from = std::max(start, position - kSearchWindow);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text_.constData() + from, static_cast<int>(position - from));
    finder.toEnd();
    for (qsizetype previous = finder.toPreviousBoundary(); previous > 0; previous = finder.toPreviousBoundary()) {
        if (finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem) {
            return from + previous;
        }
    }
    // No word starts within reach: as far back as the search looked, on a caret stop.
    const qsizetype edge = stopAtOrAfter(from);
    return edge < position ? edge : previousPosition(position);
}

std::pair<qsizetype, qsizetype> CodeText::wordAt(qsizetype position) const
{
    const int line = lineAt(position);
    const qsizetype start = lineStart(line);
    const qsizetype end = lineEnd(line);
    if (start == end) {
        return {start, start};
    }
    position = std::clamp(position, start, end);
    const qsizetype from = std::max(start, position - kSearchWindow);
    const qsizetype to = std::min(end, position + kSearchWindow);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text_.constData() + from, static_cast<int>(to - from));
    // The word that the position is in or at the start of; at the line's end, the one before.
    const qsizetype at = position == to ? position - 1 - from : position - from;
    finder.setPosition(static_cast<int>(at));
    qsizetype left = at;
    if (!finder.isAtBoundary()) {
        left = finder.toPreviousBoundary();
    }
    finder.setPosition(static_cast<int>(at));
    const qsizetype right = finder.toNextBoundary();
    return {from + std::max<qsizetype>(0, left), right < 0 ? to : from + right};
}

qsizetype CodeText::stopAtOrBefore(qsizetype position) const
{
    return isCaretStop(position) ? position : previousPosition(position);
}

qsizetype CodeText::stopAtOrAfter(qsizetype position) const
{
    return isCaretStop(position) ? position : nextPosition(position);
}

LineSpan CodeText::replace(qsizetype position, qsizetype length, const QString& inserted)
{
    const int first = lineAt(position);
    const int last = lineAt(position + length);
    text_.replace(position, length, inserted);
    return findLines(first, last, inserted.size() - length);
}

LineSpan CodeText::setText(const QString& text, qsizetype prefix, qsizetype suffix)
{
    // A new composition mostly changes a field's text within one line, often the one long line
    // of a list's entries: where no break comes or goes, the lines after it only move, and the
    // line is not scanned again.
    const auto* a = reinterpret_cast<const char16_t*>(text_.constData());
    const auto* b = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype oldEnd = text_.size() - suffix;
    const qsizetype newEnd = text.size() - suffix;
    if (!isOneLine() && !anyLineBreak(a, prefix, oldEnd) && !anyLineBreak(b, prefix, newEnd) &&
        !crLfAcross(a, text_.size(), oldEnd) && !crLfAcross(b, text.size(), newEnd) &&
        !crLfAcross(a, text_.size(), prefix) && !crLfAcross(b, text.size(), prefix)) {
        const int line = lineAt(prefix);
        const qsizetype delta = text.size() - text_.size();
        text_ = text;
        for (auto it = starts_.begin() + line + 1; it < starts_.end(); ++it) {
            *it += delta;
        }
        return {line, line, line};
    }
    const int first = lineAt(prefix);
    const int last = lineAt(text_.size() - suffix);
    const qsizetype delta = text.size() - text_.size();
    text_ = text;
    return findLines(first, last, delta);
}

LineSpan CodeText::findLines(int first, int last, qsizetype delta)
{
    if (isOneLine()) {
        return {0, 0, 0};
    }
    // The lines that the change touched, widened where a CR and an LF may meet across its ends.
    const qsizetype n = text_.size();
    const char16_t* s = reinterpret_cast<const char16_t*>(text_.constData());
    auto startOf = [&](int line) { return starts_[static_cast<std::size_t>(line)]; };
    // The old start of the line after `last`, in the new text's places; n when there is none.
    auto endOfLast = [&] { return last + 1 < lineCount() ? startOf(last + 1) + delta : n; };
    while (first > 0 && startOf(first) < n && s[startOf(first) - 1] == u'\r' && s[startOf(first)] == u'\n') {
        --first;
    }
    qsizetype end = endOfLast();
    while (end < n && end > 0 && s[end - 1] == u'\r' && s[end] == u'\n') {
        ++last;
        end = endOfLast();
    }
    std::vector<qsizetype> found;
    appendLineStarts(s, n, startOf(first), end, found);
    std::vector<qsizetype> starts;
    starts.reserve(starts_.size() + found.size());
    starts.insert(starts.end(), starts_.begin(), starts_.begin() + first + 1);
    if (last + 1 < lineCount()) {
        // The scan ends with the break of `last`, which starts the line after it again.
        starts.insert(starts.end(), found.begin(), found.end());
        for (auto it = starts_.begin() + last + 2; it < starts_.end(); ++it) {
            starts.push_back(*it + delta);
        }
    } else {
        starts.insert(starts.end(), found.begin(), found.end());
    }
    const int lastNew = last + static_cast<int>(starts.size()) - lineCount();
    starts_ = std::move(starts);
    return {first, last, lastNew};
}

}  // namespace editor
