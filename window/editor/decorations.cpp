/*
 * Turns a highlighter's spans and a list of marks into what is drawn for one piece of a text.
 * Changes of the text drop the marks and go on to the highlighter, if there is one. After a
 * highlighter is set, usePalette() has to run before colours(), which looks up each span's style
 * in the look stored there.
 */
#include "decorations.h"

#include <QPalette>

#include <algorithm>

namespace editor {

namespace {

// Without a highlighter's own look: the palette's highlight, faint under the characters and
// whole in the line below them.
Highlighter::Look plainLook(const QPalette& palette)
{
    const QColor base = palette.color(QPalette::Base);
    const QColor highlight = palette.color(QPalette::Highlight);
    // One part highlight to four parts base, rounded to nearest: base 255 and highlight 0 give
    // 1022 / 5 = 204.
    const auto channel = [](int a, int b) { return (4 * a + b + 2) / 5; };
    return {{},
            QColor(channel(base.red(), highlight.red()), channel(base.green(), highlight.green()),
                   channel(base.blue(), highlight.blue())),
            highlight};
}

}  // namespace

Decorations::Decorations() = default;

Decorations::~Decorations() = default;

void Decorations::setHighlighter(std::unique_ptr<Highlighter> highlighter, qsizetype size)
{
    highlighter_ = std::move(highlighter);
    if (highlighter_ != nullptr) {
        highlighter_->reset(size);
    }
    // The look belongs to the highlighter as well as the palette: without this, usePalette() would
    // return early on an unchanged palette and keep the old one.
    palette_ = 0;
}

void Decorations::setMarks(std::vector<Mark> marks)
{
    marks_ = std::move(marks);
}

void Decorations::textReset(qsizetype size)
{
    marks_.clear();
    if (highlighter_ != nullptr) {
        highlighter_->reset(size);
    }
}

void Decorations::textReplaced(qsizetype position, qsizetype removed, qsizetype inserted)
{
    marks_.clear();
    if (highlighter_ != nullptr) {
        highlighter_->replace(position, removed, inserted);
    }
}

void Decorations::usePalette(const QPalette& palette)
{
    if (palette_ == palette.cacheKey() && palette_ != 0) {
        return;
    }
    palette_ = palette.cacheKey();
    look_ = highlighter_ != nullptr ? highlighter_->look(palette) : plainLook(palette);
}

QList<QTextLayout::FormatRange> Decorations::colours(const QString& text, qsizetype start, qsizetype length)
{
    QList<QTextLayout::FormatRange> out;
    if (!coloursShown() || length <= 0) {
        return out;
    }
    spans_.clear();
    highlighter_->spans(text, start, start + length, spans_);
    int last = -1;  // the style of the range before, which a span of the same style goes on
    for (const StyledSpan& span : spans_) {
        const auto style = static_cast<std::size_t>(span.style);
        if (span.style < 0 || style >= look_.styles.size() || look_.styles[style].isEmpty()) {
            last = -1;
            continue;
        }
        // Spans count from the start of the text, formats from the start of the piece: with
        // `start` 100, a span at 104 begins at 4.
        const int from = static_cast<int>(span.start - start);
        if (last == span.style && out.back().start + out.back().length == from) {
            out.back().length += static_cast<int>(span.length);
            continue;
        }
        out.append({from, static_cast<int>(span.length), look_.styles[style]});
        last = span.style;
    }
    return out;
}

std::pair<const Mark*, const Mark*> Decorations::marksMeeting(qsizetype from, qsizetype to) const
{
    const Mark* begin = marks_.data();
    const Mark* end = begin + marks_.size();
    // Marks do not overlap: their ends stand in the order of their starts.
    const Mark* first =
        std::lower_bound(begin, end, from, [](const Mark& m, qsizetype at) { return m.start + m.length < at; });
    // Both searches keep marks that only touch: for [5, 9], one over 2 to 5 and one starting at 9
    // are included. The pointers hold only until the marks change.
    const Mark* last = std::upper_bound(first, end, to, [](qsizetype at, const Mark& m) { return at < m.start; });
    return {first, last};
}

}  // namespace editor
