#pragma once

#include "layout_cache.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QTextCharFormat>
#include <QTextLayout>

class QPainter;
class QRect;

namespace editor {

class CodeText;
class Decorations;

// What is drawn with the characters: the selection, the caret, an input method's conversion
// and where a drag would drop its text. A box and a one-line field fill it alike.
struct PaintState {
    QColor text;  // the characters' own colour
    qsizetype selectionStart = 0;
    qsizetype selectionEnd = 0;
    QTextCharFormat selected;  // how selected characters look
    qsizetype caret = 0;
    bool caretShown = false;
    qsizetype dropCaret = -1;  // none when negative
    // The conversion in progress, drawn inside the text at the caret.
    QString preedit;
    int preeditCursor = 0;  // in the conversion; hidden when negative
    QList<QTextLayout::FormatRange> preeditFormats;
    // Colours for stretches of the text, and marks under them; none when null.
    Decorations* decorations = nullptr;
};

// Which part of the text the area shows.
struct PaintView {
    int topLine = 0;  // the first line in the area
    qreal top = 0;    // where that line's top stands
    int scrollX = 0;  // how far the lines are scrolled to the left
    int width = 0;    // of the area
};

// Paints the lines that meet an area, a chunk at a time, from the layout cache: only what is in
// view is laid out. Where the lines start is the layout cache's margin and the view's top, so a
// one-line field paints with margins of its own.
class Renderer {
public:
    Renderer(const CodeText& text, LayoutCache& layouts) : text_(text), layouts_(layouts) {}

    void paint(QPainter& painter, const QRect& area, const PaintView& view, const PaintState& state);

private:
    void paintLine(QPainter& painter, int line, qreal y, const QRect& area, const PaintView& view,
                   const PaintState& state);
    // The formats a chunk is drawn with, over its own characters; a selection that goes on
    // past the line's end covers its line break too. The colours of the text's stretches are
    // the layout's own, and the selection's colours win over them.
    QList<QTextLayout::FormatRange> formatsFor(qsizetype start, qsizetype length, bool lastInLine,
                                               const PaintState& state) const;
    // The marks over a chunk, drawn before its characters: a tint from the line's top to its
    // bottom with a line at the bottom, or a bar for an empty mark.
    void paintMarks(QPainter& painter, const QTextLayout& layout, QPointF at, qreal top, qreal height,
                    const LayoutCache::Chunk& chunk, bool lastInLine, const Decorations& decorations) const;

    const CodeText& text_;
    LayoutCache& layouts_;
};

}  // namespace editor
