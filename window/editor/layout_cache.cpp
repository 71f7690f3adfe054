#include "layout_cache.h"

#include "advance_table.h"
#include "code_text.h"

#include <QTextLine>

#include <algorithm>
#include <cmath>
#include <limits>

namespace editor {

namespace {

constexpr qreal kTabStop = 80;

bool joinsPrevious(char32_t c)
{
    // Kana and the unified ideographs, most of a Japanese text, join nothing (the two voicing
    // marks aside): no look-up of their category.
    if (c >= 0x3040 && c < 0xA000 && c != 0x3099 && c != 0x309A) {
        return false;
    }
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        return c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF) ||
               (c >= 0x1F3FB && c <= 0x1F3FF);
    }
}

// A one-line field shows control characters and line breaks as blanks, as a line edit does, so
// that no missing-glyph box stands for them.
char16_t shownUnit(char16_t u)
{
    return (u < 0x20 && u != u'\t') || u == 0x2028 || u == 0x2029 ? u' ' : u;
}

}  // namespace

LayoutCache::LayoutCache(const CodeText& text, qreal margin) : text_(text), margin_(margin) {}

LayoutCache::~LayoutCache() = default;

void LayoutCache::measure(const QFont& font, QPaintDevice* device)
{
    measured_ = true;
    font_ = font;
    device_ = device;
    geometries_.clear();
    layouts_.clear();
    advances_ = AdvanceTable::forFont(font, device);
    QTextLayout probe(QStringLiteral("x"), font, device);
    probe.beginLayout();
    QTextLine line = probe.createLine();
    line.setLeadingIncluded(!text_.isOneLine());
    probe.endLayout();
    // As a plain text view stacks its one-line blocks: each as high as its line, rounded up.
    lineHeight_ = std::max<qreal>(1, line.height());
    ascent_ = line.ascent();
    descent_ = line.descent();
    leading_ = line.leading();
    updateWidths();
}

void LayoutCache::forget()
{
    measured_ = false;
    geometries_.clear();
    layouts_.clear();
    ownHeights_.clear();
}

void LayoutCache::textReplaced(int first, int lastOld, int delta)
{
    if (!measured_) {
        // Measured as a whole when first needed, edit included.
        geometries_.clear();
        layouts_.clear();
        ownHeights_.clear();
        return;
    }
    const int lastNew = lastOld + delta;
    if (delta == 0) {
        // The lines stay where they were: only those touched go.
        for (int line = first; line <= lastOld; ++line) {
            geometries_.erase(line);
        }
        for (auto it = layouts_.begin(); it != layouts_.end();) {
            const int line = lineOf(it->first);
            it = line >= first && line <= lastOld ? layouts_.erase(it) : std::next(it);
        }
        ownHeights_.erase(ownHeights_.lower_bound(first), ownHeights_.upper_bound(lastOld));
        for (int line = first; line <= lastNew; ++line) {
            widths_[static_cast<std::size_t>(line)] = widthOf(line);
        }
    } else {
        auto keep = [&](int line) { return line < first ? line : line > lastOld ? line + delta : -1; };
        std::unordered_map<int, LineGeometry> geometries;
        for (auto& [line, g] : geometries_) {
            if (const int to = keep(line); to >= 0) {
                geometries.emplace(to, std::move(g));
            }
        }
        geometries_ = std::move(geometries);
        std::unordered_map<quint64, std::unique_ptr<QTextLayout>> layouts;
        for (auto& [k, layout] : layouts_) {
            if (const int to = keep(lineOf(k)); to >= 0) {
                layouts.emplace(key(to, static_cast<int>(k & 0xffffffffu)), std::move(layout));
            }
        }
        layouts_ = std::move(layouts);
        std::map<int, OwnHeight> heights;
        for (const auto& [line, h] : ownHeights_) {
            if (const int to = keep(line); to >= 0) {
                heights.emplace_hint(heights.end(), to, h);
            }
        }
        ownHeights_ = std::move(heights);
        std::vector<qreal> widths(static_cast<std::size_t>(text_.lineCount()));
        for (int line = 0; line < text_.lineCount(); ++line) {
            const int from = line < first ? line : line > lastNew ? line - delta : -1;
            widths[static_cast<std::size_t>(line)] =
                from >= 0 ? widths_[static_cast<std::size_t>(from)] : widthOf(line);
        }
        widths_ = std::move(widths);
    }
    maxWidth_ = widths_.empty() ? 0 : *std::max_element(widths_.begin(), widths_.end());
}

void LayoutCache::lineEdited(int line, qsizetype position, qsizetype removed, qsizetype inserted)
{
    const qsizetype lineStart = text_.lineStart(line);
    const qsizetype length = text_.lineEnd(line) - lineStart;
    const auto found = geometries_.find(line);
    if (!measured_ || found == geometries_.end() || length <= kChunk || length - inserted + removed <= kChunk) {
        textReplaced(line, line, 0);
        return;
    }
    // The chunks that the edit touched, with one on either side, are measured again; those
    // after them only move. Their ends lie a chunk away from the edit, where nothing changed.
    LineGeometry& g = found->second;
    const qsizetype at = position - lineStart;
    const auto chunkOf = [&g](qsizetype offset) {
        return static_cast<std::size_t>(std::upper_bound(g.starts.begin(), g.starts.end(), offset) - g.starts.begin()) -
               1;
    };
    const std::size_t first = chunkOf(at) > 0 ? chunkOf(at) - 1 : 0;
    const std::size_t last = std::min(chunkOf(at + removed) + 1, g.starts.size() - 1);
    const bool toEnd = last + 1 == g.starts.size();
    const qsizetype delta = inserted - removed;
    const qsizetype to = toEnd ? length : g.starts[last + 1] + delta;
    const qreal oldEndX = toEnd ? g.width : g.xs[last + 1];
    LineGeometry piece;
    const qreal endX =
        measureRange(lineStart, lineStart + g.starts[first], lineStart + to, g.xs[first], &piece, nullptr);
    const qreal shift = endX - oldEndX;
    LineGeometry edited;
    edited.starts.assign(g.starts.begin(), g.starts.begin() + static_cast<std::ptrdiff_t>(first));
    edited.xs.assign(g.xs.begin(), g.xs.begin() + static_cast<std::ptrdiff_t>(first));
    edited.foreign.assign(g.foreign.begin(), g.foreign.begin() + static_cast<std::ptrdiff_t>(first));
    edited.starts.insert(edited.starts.end(), piece.starts.begin(), piece.starts.end());
    edited.xs.insert(edited.xs.end(), piece.xs.begin(), piece.xs.end());
    edited.foreign.insert(edited.foreign.end(), piece.foreign.begin(), piece.foreign.end());
    for (std::size_t i = last + 1; i < g.starts.size(); ++i) {
        edited.starts.push_back(g.starts[i] + delta);
        edited.xs.push_back(g.xs[i] + shift);
        edited.foreign.push_back(g.foreign[i]);
    }
    edited.width = g.width + shift;
    g = std::move(edited);
    for (auto it = layouts_.begin(); it != layouts_.end();) {
        it = lineOf(it->first) == line ? layouts_.erase(it) : std::next(it);
    }
    if (std::find(g.foreign.begin(), g.foreign.end(), true) != g.foreign.end()) {
        ownHeights_[line] = {};
    } else {
        ownHeights_.erase(line);
    }
    widths_[static_cast<std::size_t>(line)] = g.width;
    maxWidth_ = *std::max_element(widths_.begin(), widths_.end());
}

bool LayoutCache::isChunked(int line) const
{
    return text_.lineEnd(line) - text_.lineStart(line) > kChunk;
}

qreal LayoutCache::widthOf(int line)
{
    bool foreign = false;
    qreal width = 0;
    if (isChunked(line)) {
        const LineGeometry& g = geometry(line);
        width = g.width;
        foreign = std::find(g.foreign.begin(), g.foreign.end(), true) != g.foreign.end();
    } else {
        width = measureLine(line, nullptr, &foreign);
    }
    if (foreign) {
        ownHeights_[line] = {};
    } else {
        ownHeights_.erase(line);
    }
    return width;
}

void LayoutCache::updateWidths()
{
    ownHeights_.clear();
    widths_.resize(static_cast<std::size_t>(text_.lineCount()));
    maxWidth_ = 0;
    for (int line = 0; line < text_.lineCount(); ++line) {
        const qreal w = widthOf(line);
        widths_[static_cast<std::size_t>(line)] = w;
        maxWidth_ = std::max(maxWidth_, w);
    }
}

qreal LayoutCache::measureLine(int line, LineGeometry* geometry, bool* foreign)
{
    const qsizetype start = text_.lineStart(line);
    return measureRange(start, start, text_.lineEnd(line), 0, geometry, foreign);
}

qreal LayoutCache::measureRange(qsizetype origin, qsizetype start, qsizetype end, qreal startX, LineGeometry* geometry,
                                bool* foreign)
{
    const char16_t* s = reinterpret_cast<const char16_t*>(text_.text().constData());
    AdvanceTable& table = *advances_;
    qreal x = startX;
    qsizetype nextCut = start + kChunk;
    if (geometry != nullptr) {
        geometry->starts.assign(1, start - origin);
        geometry->xs.assign(1, startX);
        geometry->foreign.assign(1, false);
    }
    bool anyForeign = false;
    // Characters of a fallback face are rare: noted apart from the loop's common path.
    auto noteForeign = [&] {
        anyForeign = true;
        if (geometry != nullptr) {
            geometry->foreign.back() = true;
        }
    };
    // Called only where a chunk ends, which the loop checks itself.
    auto cut = [&](qsizetype i) {
        geometry->starts.push_back(i - origin);
        geometry->xs.push_back(x);
        geometry->foreign.push_back(false);
        nextCut = i + kChunk;
    };
    const bool blanks = text_.isOneLine();
    auto codePointAt = [&](qsizetype i, qsizetype* length) -> char32_t {
        if (QChar::isHighSurrogate(s[i]) && i + 1 < end && QChar::isLowSurrogate(s[i + 1])) {
            *length = 2;
            return QChar::surrogateToUcs4(s[i], s[i + 1]);
        }
        *length = 1;
        return blanks ? shownUnit(s[i]) : s[i];
    };
    for (qsizetype i = start; i < end;) {
        // Most of a snippet is Latin text that nothing joins: one look-up a character.
        const char16_t u = blanks ? shownUnit(s[i]) : s[i];
        if (u < 0x300 && u != u'\t' && (i + 1 >= end || s[i + 1] < 0x300)) {
            if (geometry != nullptr && i >= nextCut) {
                cut(i);
            }
            const AdvanceTable::Glyph g = table.glyph(u);
            x += g.advance;
            if (g.foreign) {
                noteForeign();
            }
            ++i;
            continue;
        }
        qsizetype length = 1;
        const char32_t c = codePointAt(i, &length);
        // Marks, joiners and selectors stay with the character before them: such a cluster may
        // come from another face than its first character alone, so it is measured whole.
        qsizetype j = i + length;
        bool joined = false;
        while (j < end) {
            qsizetype next = 1;
            const char32_t d = codePointAt(j, &next);
            const bool afterJoiner = s[j - 1] == 0x200D;
            if (!afterJoiner && (d < 0x300 || !joinsPrevious(d))) {
                break;
            }
            joined = true;
            j += next;
        }
        if (geometry != nullptr && i >= nextCut) {
            cut(i);
        }
        if (c == u'\t') {
            x += (std::floor(x / kTabStop) + 1) * kTabStop - x;
        } else {
            const AdvanceTable::Glyph g = joined ? table.cluster(shown(i, j - i)) : table.glyph(c);
            x += g.advance;
            if (g.foreign) {
                noteForeign();
            }
        }
        i = j;
    }
    if (geometry != nullptr) {
        geometry->width = x;
    }
    if (foreign != nullptr) {
        *foreign = anyForeign;
    }
    return x;
}

const LayoutCache::LineGeometry& LayoutCache::geometry(int line)
{
    auto it = geometries_.find(line);
    if (it == geometries_.end()) {
        LineGeometry g;
        measureLine(line, &g, nullptr);
        it = geometries_.emplace(line, std::move(g)).first;
    }
    return it->second;
}

LayoutCache::Chunk LayoutCache::chunk(int line, int index)
{
    const qsizetype start = text_.lineStart(line);
    const qsizetype length = text_.lineEnd(line) - start;
    if (length <= kChunk) {
        return {start, length, 0};
    }
    const LineGeometry& g = geometry(line);
    const auto i = static_cast<std::size_t>(index);
    const qsizetype end = i + 1 < g.starts.size() ? g.starts[i + 1] : length;
    return {start + g.starts[i], end - g.starts[i], g.xs[i]};
}

int LayoutCache::chunkAt(int line, qsizetype position)
{
    if (!isChunked(line)) {
        return 0;
    }
    const LineGeometry& g = geometry(line);
    const auto it = std::upper_bound(g.starts.begin(), g.starts.end(), position - text_.lineStart(line));
    return std::max(0, static_cast<int>(it - g.starts.begin()) - 1);
}

int LayoutCache::chunkAtX(int line, qreal x)
{
    if (!isChunked(line)) {
        return 0;
    }
    const LineGeometry& g = geometry(line);
    const auto it = std::upper_bound(g.xs.begin(), g.xs.end(), x);
    return std::max(0, static_cast<int>(it - g.xs.begin()) - 1);
}

void LayoutCache::layOut(QTextLayout& layout, int line, const Chunk& chunk) const
{
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    if (text_.isOneLine()) {
        // As a line edit lays out its line: the blanks at its end count in its width.
        option.setFlags(QTextOption::IncludeTrailingSpaces);
    }
    if (chunk.length < text_.lineEnd(line) - text_.lineStart(line)) {
        // A chunk of a long line stands left to right after the one before it, whatever its
        // characters: ordering a megabyte paragraph's runs would mean laying it out whole.
        option.setTextDirection(Qt::LeftToRight);
    }
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine l = layout.createLine();
    // A plain text view stacks its lines with their leading; a line edit's one line has none.
    l.setLeadingIncluded(!text_.isOneLine());
    l.setLineWidth(std::numeric_limits<int>::max() / 2);
    l.setPosition(QPointF(margin_ + chunk.x, 0));
    layout.endLayout();
}

QTextLayout* LayoutCache::layout(int line, int index)
{
    const quint64 k = key(line, index);
    auto it = layouts_.find(k);
    if (it != layouts_.end()) {
        return it->second.get();
    }
    // Only what is on screen is kept: a scroll through a long line must not pile up layouts.
    if (layouts_.size() > 512) {
        layouts_.clear();
    }
    const Chunk c = chunk(line, index);
    auto layout = std::make_unique<QTextLayout>(shown(c.start, c.length), font_, device_);
    layout->setCacheEnabled(true);
    layOut(*layout, line, c);
    return layouts_.emplace(k, std::move(layout)).first->second.get();
}

QTextLayout* LayoutCache::layout(int line, int index, const QList<QTextLayout::FormatRange>& formats)
{
    QTextLayout* l = layout(line, index);
    const QList<QTextLayout::FormatRange> had = l->formats();
    const bool same =
        std::equal(had.begin(), had.end(), formats.begin(), formats.end(), [](const auto& a, const auto& b) {
            return a.start == b.start && a.length == b.length && a.format == b.format;
        });
    if (!same) {
        l->setFormats(formats);
        layOut(*l, line, chunk(line, index));
    }
    return l;
}

std::unique_ptr<QTextLayout> LayoutCache::layoutWithPreedit(int line, int index, qsizetype at, const QString& preedit,
                                                            const QList<QTextLayout::FormatRange>& formats,
                                                            const QList<QTextLayout::FormatRange>& colours)
{
    const Chunk c = chunk(line, index);
    auto layout = std::make_unique<QTextLayout>(shown(c.start, c.length), font_, device_);
    const int in = static_cast<int>(at - c.start);
    layout->setPreeditArea(in, preedit);
    // Formats count the conversion's characters too: the colours after it move on by its length,
    // and one across it is cut in two.
    QList<QTextLayout::FormatRange> shifted;
    const auto moved = static_cast<int>(preedit.size());
    for (QTextLayout::FormatRange f : colours) {
        const int end = f.start + f.length;
        if (f.start < in) {
            shifted.append({f.start, std::min(end, in) - f.start, f.format});
        }
        if (end > in) {
            const int from = std::max(f.start, in);
            shifted.append({from + moved, end - from, f.format});
        }
    }
    for (QTextLayout::FormatRange f : formats) {
        f.start += in;
        shifted.append(f);
    }
    layout->setFormats(shifted);
    layOut(*layout, line, c);
    return layout;
}

QString LayoutCache::shown(qsizetype start, qsizetype length) const
{
    QString piece = text_.text().mid(start, length);
    if (text_.isOneLine()) {
        for (QChar& c : piece) {
            c = QChar(shownUnit(c.unicode()));
        }
    }
    return piece;
}

qreal LayoutCache::xOf(qsizetype position)
{
    const int line = text_.lineAt(position);
    const int index = chunkAt(line, position);
    const Chunk c = chunk(line, index);
    return layout(line, index)->lineAt(0).cursorToX(static_cast<int>(position - c.start));
}

qsizetype LayoutCache::positionAtX(int line, qreal x)
{
    const int index = chunkAtX(line, x - margin_);
    const Chunk c = chunk(line, index);
    const int at = layout(line, index)->lineAt(0).xToCursor(x, QTextLine::CursorBetweenCharacters);
    return c.start + at;
}

// ---- heights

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
