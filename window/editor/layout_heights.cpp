// How high the layout cache's lines stand: each line's height and baseline, a fallback face's
// lines measured apart, and the distances and line look-ups that a view scrolls and pages by.
// The measuring of widths and chunks is in layout_cache.cpp.
#include "layout_cache.h"

#include "code_text.h"

#include <QTextLine>

#include <algorithm>
#include <cmath>

namespace editor {

qreal LayoutCache::height(int line)
{
    const auto it = ownHeights_.find(line);
    if (it == ownHeights_.end()) {
        return lineHeight_;
    }
    if (it->second.height < 0) {
        it->second = measureHeight(line);
    }
    return it->second.height;
}

qreal LayoutCache::naturalHeight(int line)
{
    const auto it = ownHeights_.find(line);
    if (it == ownHeights_.end()) {
        return ascent_ + descent_ + std::max<qreal>(0, leading_);
    }
    height(line);
    return it->second.natural;
}

LayoutCache::OwnHeight LayoutCache::measureHeight(int line)
{
    // The line's ascent, descent and leading as one laid-out line would have them: the most of
    // its pieces', the leading counted from the ascent, as QTextLine joins its runs.
    qreal ascent = 0;
    qreal descent = 0;
    qreal leading = 0;
    bool first = true;
    auto join = [&](qreal a, qreal d, qreal l) {
        if (first) {
            ascent = a;
            descent = d;
            leading = l;
            first = false;
            return;
        }
        leading = std::max(leading + ascent, l + a) - std::max(ascent, a);
        descent = std::max(descent, d);
        ascent = std::max(ascent, a);
    };
    if (!isChunked(line)) {
        const QTextLine l = layout(line, 0)->lineAt(0);
        join(l.ascent(), l.descent(), l.leading());
    } else {
        // Only the chunks with characters of a fallback face are laid out for it, and not kept.
        const LineGeometry& g = geometry(line);
        const std::vector<bool> foreign = g.foreign;
        bool laidOut = false;
        for (std::size_t index = 0; index < foreign.size(); ++index) {
            if (!foreign[index]) {
                join(ascent_, descent_, leading_);
                continue;
            }
            if (laidOut && text_.isOneLine()) {
                // A field's long line, Japanese in every chunk, is as high as its first such
                // chunk: it is not laid out whole at every key for the height.
                continue;
            }
            laidOut = true;
            const Chunk c = chunk(line, static_cast<int>(index));
            QTextLayout piece(shown(c.start, c.length), font_, device_);
            layOut(piece, line, c);
            const QTextLine l = piece.lineAt(0);
            join(l.ascent(), l.descent(), l.leading());
        }
    }
    // The leading goes below the text: the baseline stands an ascent down.
    const qreal natural = ascent + descent + std::max<qreal>(0, leading);
    return {std::max<qreal>(1, std::ceil(natural)), ascent, natural, descent};
}

qreal LayoutCache::ascent(int line)
{
    if (ownHeights_.find(line) == ownHeights_.end()) {
        return ascent_;
    }
    height(line);
    return ownHeights_[line].base;
}

qreal LayoutCache::faceHeight(int line)
{
    if (ownHeights_.find(line) == ownHeights_.end()) {
        return ascent_ + descent_;
    }
    height(line);
    const OwnHeight& own = ownHeights_[line];
    return own.base + own.descent;
}

qreal LayoutCache::baselineShift(int line, int index)
{
    if (!isChunked(line) || ownHeights_.find(line) == ownHeights_.end()) {
        return 0;
    }
    height(line);
    return ownHeights_[line].base - layout(line, index)->lineAt(0).ascent();
}

qreal LayoutCache::distance(int from, int to)
{
    if (to < from) {
        return -distance(to, from);
    }
    qreal sum = (to - from) * lineHeight_;
    for (auto it = ownHeights_.lower_bound(from); it != ownHeights_.end() && it->first < to; ++it) {
        sum += height(it->first) - lineHeight_;
    }
    return sum;
}

int LayoutCache::lineAt(int from, qreal dy)
{
    const int last = text_.lineCount() - 1;
    int line = std::clamp(from, 0, last);
    while (dy < 0 && line > 0) {
        --line;
        dy += height(line);
    }
    while (dy >= 0 && line < last) {
        // Lines of the face's own height, up to the next of another, are passed in one step.
        const auto next = ownHeights_.lower_bound(line);
        const int plain = (next == ownHeights_.end() ? last + 1 : next->first) - line;
        if (plain > 0) {
            const qreal run = plain * lineHeight_;
            if (dy < run) {
                return std::min(last, line + static_cast<int>(std::floor(dy / lineHeight_)));
            }
            dy -= run;
            line += plain;
            continue;
        }
        const qreal h = height(line);
        if (dy < h) {
            return line;
        }
        dy -= h;
        ++line;
    }
    return std::min(line, last);
}

int LayoutCache::linesFitting(int last, qreal room)
{
    int n = 0;
    for (int line = last; line >= 0; --line) {
        room -= height(line);
        if (room < 0) {
            break;
        }
        ++n;
    }
    return n;
}

}  // namespace editor
