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

// The paragraphs of Qt's plain text view end at these; U+2028 ends a line within one.
bool isParagraphBreak(char16_t c)
{
    return c == u'\n' || c == u'\r' || c == 0x2029;
}

// What Qt's text layout counts as white space between words (QChar::isSpace), within a
// paragraph.
bool isWordSpace(char16_t c)
{
    return !isParagraphBreak(c) && QChar::isSpace(c);
}

// ASCII punctuation but the underscore: Qt's text layout makes a word of a run of it.
bool isWordSeparator(char16_t c)
{
    return (c >= 0x21 && c <= 0x2f) || (c >= 0x3a && c <= 0x40) || (c >= 0x5b && c <= 0x60 && c != u'_') ||
           (c >= 0x7b && c <= 0x7e);
}

bool isWordCharacter(char16_t c)
{
    return !isParagraphBreak(c) && !isWordSpace(c) && !isWordSeparator(c);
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
    qsizetype next = finder.toNextBoundary();
    // Qt's grapheme rules for Devanagari and Khmer put a boundary inside the surrogate pair
    // that follows them; the caret goes over such a pair whole.
    while (next > 0 && from + next < to && splitsPair(from + next)) {
        next = finder.toNextBoundary();
    }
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
    qsizetype previous = finder.toPreviousBoundary();
    while (previous > 0 && splitsPair(from + previous)) {
        previous = finder.toPreviousBoundary();
    }
    return previous < 0 ? from : from + previous;
}

qsizetype CodeText::breakLengthAt(qsizetype position) const
{
    const char16_t* s = units();
    const qsizetype n = text_.size();
    if (position >= n || !isLineBreak(s[position])) {
        return 0;
    }
    return s[position] == u'\r' && position + 1 < n && s[position + 1] == u'\n' ? 2 : 1;
}

qsizetype CodeText::paragraphEnd(qsizetype position) const
{
    const char16_t* s = units();
    const qsizetype n = text_.size();
    while (position < n && !isParagraphBreak(s[position])) {
        ++position;
    }
    return position;
}

qsizetype CodeText::wordEnd(qsizetype position) const
{
    // A run of punctuation, or else of word characters; at white space, nothing.
    const char16_t* s = units();
    const qsizetype n = text_.size();
    if (position < n && isWordSeparator(s[position])) {
        do {
            ++position;
        } while (position < n && isWordSeparator(s[position]));
    } else {
        while (position < n && isWordCharacter(s[position])) {
            ++position;
        }
    }
    return position;
}

qsizetype CodeText::wordStartBefore(qsizetype position) const
{
    // Back over white space, then over the run of punctuation or of word characters before it.
    const char16_t* s = units();
    while (position > 0 && isWordSpace(s[position - 1])) {
        --position;
    }
    if (position > 0 && isWordSeparator(s[position - 1])) {
        do {
            --position;
        } while (position > 0 && isWordSeparator(s[position - 1]));
    } else {
        while (position > 0 && isWordCharacter(s[position - 1])) {
            --position;
        }
    }
    return position;
}

qsizetype CodeText::nextWordStart(qsizetype position) const
{
    const qsizetype n = text_.size();
    if (position >= n) {
        return n;
    }
    const char16_t* s = units();
    if (isParagraphBreak(s[position])) {
        return position + breakLengthAt(position);
    }
    qsizetype at = wordEnd(position);
    while (at < n && isWordSpace(s[at])) {
        ++at;
    }
    return stopAtOrAfter(at);
}

qsizetype CodeText::previousWordStart(qsizetype position) const
{
    if (position <= 0) {
        return 0;
    }
    const char16_t* s = units();
    if (isParagraphBreak(s[position - 1])) {
        return position - (s[position - 1] == u'\n' && position >= 2 && s[position - 2] == u'\r' ? 2 : 1);
    }
    return stopAtOrBefore(wordStartBefore(position));
}

qsizetype CodeText::startOfWord(qsizetype position) const
{
    // The start of the word the position is in, or of the one before the white space it is in;
    // at the paragraph's end only after a word, and at its start nowhere else.
    const char16_t* s = units();
    const qsizetype end = paragraphEnd(position);
    if (position == 0 || isParagraphBreak(s[position - 1]) || (position == end && !isWordCharacter(s[position - 1]))) {
        return position;
    }
    return wordStartBefore(position < end ? position + 1 : position);
}

qsizetype CodeText::endOfWord(qsizetype position) const
{
    return position < paragraphEnd(position) ? wordEnd(position) : position;
}

std::pair<qsizetype, qsizetype> CodeText::wordAt(qsizetype position) const
{
    const qsizetype start = startOfWord(position);
    return {stopAtOrBefore(start), stopAtOrAfter(endOfWord(start))};
}

std::pair<qsizetype, qsizetype> CodeText::paragraphAt(qsizetype position) const
{
    const char16_t* s = units();
    qsizetype start = position;
    while (start > 0 && !isParagraphBreak(s[start - 1])) {
        --start;
    }
    const qsizetype end = paragraphEnd(position);
    return {start, end + breakLengthAt(end)};
}

qsizetype CodeText::stopAtOrBefore(qsizetype position) const
{
    return isCaretStop(position) ? position : characterEdge(position, false);
}

qsizetype CodeText::stopAtOrAfter(qsizetype position) const
{
    return isCaretStop(position) ? position : characterEdge(position, true);
}

qsizetype CodeText::characterEdge(qsizetype position, bool after) const
{
    // The position is inside a character: inside CR LF, a surrogate pair or a cluster.
    if (text_.at(position - 1) == u'\r' && text_.at(position) == u'\n') {
        return after ? position + 1 : position - 1;
    }
    const int line = lineAt(position);
    const qsizetype from = std::max(lineStart(line), position - kSearchWindow);
    const qsizetype to = std::min(lineEnd(line), position + kSearchWindow);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text_.constData() + from, static_cast<int>(to - from));
    finder.setPosition(static_cast<int>(position - from));
    qsizetype edge = after ? finder.toNextBoundary() : finder.toPreviousBoundary();
    while (edge > 0 && from + edge < to && splitsPair(from + edge)) {
        edge = after ? finder.toNextBoundary() : finder.toPreviousBoundary();
    }
    return edge < 0 ? (after ? to : from) : from + edge;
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
