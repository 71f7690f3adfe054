/*
 * Paints the visible lines of a text in three nested steps: lines down the area, the chunks of
 * each line that meet its width, then one chunk's marks, characters and carets in that order, so
 * that later ones lie on top. Text positions are absolute in the document until a chunk is drawn,
 * where its start is taken off to suit its own layout. Widths, heights and layouts all come from
 * the shared layout cache; the selection is worked out afresh for each chunk.
 */
#include "renderer.h"

#include "code_text.h"
#include "decorations.h"

#include <QPainter>
#include <QTextLine>

#include <algorithm>

namespace editor {

void Renderer::paint(QPainter& painter, const QRect& rect, const PaintView& view, const PaintState& state)
{
    QRect area = rect;
    // The right margin stays clear, as in a plain text view: nothing is drawn past the widest
    // line's end and its margin.
    const qreal margin = layouts_.margin();
    // With a margin of 4, a view 300 wide and a widest line of 500, scrolled by 208: 508 - 208 - 4
    // + 1 gives 297, so the last pixels of the view stay clear.
    const int maxX =
        static_cast<int>(-view.scrollX + std::max<qreal>(view.width, layouts_.maxWidth() + 2 * margin) - margin + 1);
    area.setRight(std::min(area.right(), maxX));
    painter.setClipRect(area);
    painter.setPen(state.text);
    qreal y = view.top;
    for (int line = view.topLine; line < text_.lineCount() && y <= area.bottom(); ++line) {
        const qreal height = layouts_.height(line);
        // A line above the area is not painted, but its height still counts towards where the next
        // one stands.
        if (y + height >= area.top()) {
            paintLine(painter, line, y, area, view, state);
        }
        y += height;
    }
}

void Renderer::paintLine(QPainter& painter, int line, qreal y, const QRect& area, const PaintView& view,
                         const PaintState& state)
{
    const qreal margin = layouts_.margin();
    // From here to the chunk lookups, x is measured along the line, not in the view: the scroll
    // offset is added here and taken off again by the drawing offset.
    const qreal left = view.scrollX - margin;
    const qreal right = left + view.width + margin;
    const QPointF offset(-view.scrollX, 0);
    const qsizetype lineEnd = text_.lineEnd(line);
    const bool caretHere = text_.lineAt(state.caret) == line;
    const int firstChunk = layouts_.chunkAtX(line, std::max<qreal>(0, left));
    int lastChunk = layouts_.chunkAtX(line, std::max<qreal>(0, right));
    qreal shift = 0;
    for (int index = firstChunk; index <= lastChunk; ++index) {
        const LayoutCache::Chunk c = layouts_.chunk(line, index);
        const bool last = c.start + c.length >= lineEnd;
        // A caret between two chunks belongs to the later one, so it is drawn once; only the
        // line's last chunk also takes a caret at its very end.
        const bool holdsCaret = caretHere && state.caret >= c.start && (state.caret < c.start + c.length || last);
        const QPointF at = offset + QPointF(shift, y + layouts_.baselineShift(line, index));
        Decorations* decorations = state.decorations;
        const QList<QTextLayout::FormatRange> colours = decorations != nullptr
                                                            ? decorations->colours(text_.text(), c.start, c.length)
                                                            : QList<QTextLayout::FormatRange>();
        if (!state.preedit.isEmpty() && holdsCaret) {
            // The rest of the line moves aside for the conversion.
            const auto layout =
                layouts_.layoutWithPreedit(line, index, state.caret, state.preedit, state.preeditFormats, colours);
            layout->draw(&painter, at, {}, area);
            if (state.preeditCursor >= 0) {
                layout->drawCursor(&painter, at, layout->preeditAreaPosition() + state.preeditCursor, 1);
            }
            // The shift is how much wider the chunk became. With a conversion 40 wide and a right
            // edge at 800, later chunks are needed only up to 760 of the unshifted line.
            shift += layout->lineAt(0).naturalTextWidth() - layouts_.layout(line, index)->lineAt(0).naturalTextWidth();
            lastChunk = layouts_.chunkAtX(line, std::max<qreal>(0, right - shift));
            continue;
        }
        QTextLayout* layout =
            decorations != nullptr ? layouts_.layout(line, index, colours) : layouts_.layout(line, index);
        // Marks take the line's top without the baseline shift, as they fill the line's whole
        // height.
        if (decorations != nullptr) {
            paintMarks(painter, *layout, offset + QPointF(shift, 0), y, layouts_.height(line), c, last, *decorations);
        }
        layout->draw(&painter, at, formatsFor(c.start, c.length, last, state), area);
        if (state.caretShown && holdsCaret) {
            layout->drawCursor(&painter, at, static_cast<int>(state.caret - c.start), 1);
        }
        // A negative position fails the first test. The last chunk accepts any later position, so
        // the line has to be checked too.
        if (state.dropCaret >= c.start && (state.dropCaret < c.start + c.length || last) &&
            text_.lineAt(state.dropCaret) == line) {
            layout->drawCursor(&painter, at, static_cast<int>(state.dropCaret - c.start), 1);
        }
    }
}

QList<QTextLayout::FormatRange> Renderer::formatsFor(qsizetype start, qsizetype length, bool lastInLine,
                                                     const PaintState& state) const
{
    QList<QTextLayout::FormatRange> ranges;
    // One position more stands for the line break. In a last chunk at 100 of length 20, a
    // selection from 110 to 130 ends at 121 and gives the range 10, length 11.
    const qsizetype to = std::min(state.selectionEnd, lastInLine ? start + length + 1 : start + length);
    const qsizetype from = std::max(state.selectionStart, start);
    if (state.selectionStart != state.selectionEnd && from < to) {
        ranges.append({static_cast<int>(from - start), static_cast<int>(to - from), state.selected});
    }
    return ranges;
}

void Renderer::paintMarks(QPainter& painter, const QTextLayout& layout, QPointF at, qreal top, qreal height,
                          const LayoutCache::Chunk& chunk, bool lastInLine, const Decorations& decorations) const
{
    const qsizetype end = chunk.start + chunk.length;
    const auto [first, past] = decorations.marksMeeting(chunk.start, end);
    const QTextLine l = layout.lineAt(0);
    const auto x = [&](qsizetype position) { return at.x() + l.cursorToX(static_cast<int>(position - chunk.start)); };
    for (const Mark* m = first; m != past; ++m) {
        if (m->length == 0) {
            // Where an empty text would go: a bar, as wide as two carets, that a caret beside it
            // leaves in sight. At a chunk's end it belongs to the next chunk.
            if (m->start < end || lastInLine) {
                painter.fillRect(QRectF(x(m->start) - 1, top, 2, height), decorations.markEdge());
            }
            continue;
        }
        // A mark across chunks is painted in pieces: one from 140 to 160 is cut at 150 in a chunk
        // that ends there, and the next chunk paints the rest.
        const qreal from = x(std::max(m->start, chunk.start));
        const qreal to = x(std::min(m->start + m->length, end));
        if (to > from) {
            painter.fillRect(QRectF(from, top, to - from, height - 1), decorations.markFill());
            painter.fillRect(QRectF(from, top + height - 1, to - from, 1), decorations.markEdge());
        }
    }
}

}  // namespace editor
