#include "renderer.h"

#include "code_text.h"
#include "layout_cache.h"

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
    const int maxX =
        static_cast<int>(-view.scrollX + std::max<qreal>(view.width, layouts_.maxWidth() + 2 * margin) - margin + 1);
    area.setRight(std::min(area.right(), maxX));
    painter.setClipRect(area);
    painter.setPen(state.text);
    qreal y = view.top;
    for (int line = view.topLine; line < text_.lineCount() && y <= area.bottom(); ++line) {
        const qreal height = layouts_.height(line);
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
        const bool holdsCaret = caretHere && state.caret >= c.start && (state.caret < c.start + c.length || last);
        const QPointF at = offset + QPointF(shift, y + layouts_.baselineShift(line, index));
        if (!state.preedit.isEmpty() && holdsCaret) {
            // The rest of the line moves aside for the conversion.
            const auto layout =
                layouts_.layoutWithPreedit(line, index, state.caret, state.preedit, state.preeditFormats);
            layout->draw(&painter, at, {}, area);
            if (state.preeditCursor >= 0) {
                layout->drawCursor(&painter, at, layout->preeditAreaPosition() + state.preeditCursor, 1);
            }
            shift += layout->lineAt(0).naturalTextWidth() - layouts_.layout(line, index)->lineAt(0).naturalTextWidth();
            lastChunk = layouts_.chunkAtX(line, std::max<qreal>(0, right - shift));
            continue;
        }
        QTextLayout* layout = layouts_.layout(line, index);
        layout->draw(&painter, at, formatsFor(c.start, c.length, last, state), area);
        if (state.caretShown && holdsCaret) {
            layout->drawCursor(&painter, at, static_cast<int>(state.caret - c.start), 1);
        }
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
    const qsizetype to = std::min(state.selectionEnd, lastInLine ? start + length + 1 : start + length);
    const qsizetype from = std::max(state.selectionStart, start);
    if (state.selectionStart != state.selectionEnd && from < to) {
        ranges.append({static_cast<int>(from - start), static_cast<int>(to - from), state.selected});
    }
    return ranges;
}

}  // namespace editor
