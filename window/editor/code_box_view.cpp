#include "code_box.h"

#include <QScrollBar>

#include <algorithm>

// Where the code box's lines stand in its viewport, what is in view, and how PageUp and
// PageDown and keeping the caret in view scroll it, as Qt's plain text view does.
namespace editor {

int CodeBox::visibleLines() const
{
    // Whole lines that fit below the top margin, counted from the last line up with its bottom
    // margin, as a plain text view counts them for its bar.
    return layouts_.linesFitting(control_.text().lineCount() - 1, room());
}

qreal CodeBox::room() const
{
    ensureMeasured();
    return viewport()->height() - 2 * kMargin - 1;
}

void CodeBox::updateScrollBars()
{
    if (!layouts_.isMeasured() && !isVisible()) {
        return;  // set when the box is shown, or when something needs the measures first
    }
    ensureMeasured();
    const int n = visibleLines();
    QScrollBar* v = verticalScrollBar();
    v->setRange(0, std::max(0, control_.text().lineCount() - n));
    v->setPageStep(std::max(1, n));
    QScrollBar* h = horizontalScrollBar();
    h->setRange(0, std::max(0, static_cast<int>(layouts_.maxWidth() + 2 * kMargin) - viewport()->width()));
    h->setPageStep(viewport()->width());
}

qreal CodeBox::lineY(int line) const
{
    ensureMeasured();
    const int top = topLine();
    return contentY(top, line) - viewOffset(top);
}

bool CodeBox::breaksInParagraph(int line) const
{
    // U+2028 breaks a line, not the paragraph that a plain text view lays out as one block.
    const CodeText& text = control_.text();
    const qsizetype end = text.lineEnd(line);
    return end < text.size() && text.text().at(end) == QChar(0x2028);
}

int CodeBox::paragraphStart(int line) const
{
    while (line > 0 && breaksInParagraph(line - 1)) {
        --line;
    }
    return line;
}

int CodeBox::paragraphEnd(int line) const
{
    const int last = control_.text().lineCount() - 1;
    while (line < last && breaksInParagraph(line)) {
        ++line;
    }
    return line;
}

qreal CodeBox::paragraphHeight(int first) const
{
    const int end = paragraphEnd(first);
    return layouts_.distance(first, end + 1) + (end == control_.text().lineCount() - 1 ? kMargin : 0);
}

qreal CodeBox::viewOffset(int top) const
{
    // The margin shows above the first line at the top; a top line inside a paragraph stands
    // below where the line before it ends, which is not rounded to whole pixels.
    const int first = paragraphStart(top);
    if (top == first) {
        return top == 0 ? -kMargin : 0;
    }
    return layouts_.distance(first, top - 1) + layouts_.naturalHeight(top - 1);
}

qreal CodeBox::contentY(int top, int line) const
{
    return layouts_.distance(paragraphStart(top), line);
}

qreal CodeBox::caretX(qsizetype position)
{
    ensureMeasured();
    return layouts_.xOf(position);
}

qsizetype CodeBox::positionAtX(int line, qreal x)
{
    ensureMeasured();
    return layouts_.positionAtX(line, x);
}

int CodeBox::turnPage(int direction)
{
    // As Qt's plain text view turns a page, paragraph by paragraph: the view scrolls by what is
    // wholly in it, and the caret goes down (or up) line by line until it stands where it stood
    // on screen. Places here are the view's: from the top of the paragraph the top line is in,
    // and viewOffset() from there to the top of the viewport.
    revealCaret();
    const int last = control_.text().lineCount() - 1;
    const int caretLine = control_.text().lineAt(control_.caret());
    if (pagedCaret_ != control_.caret()) {
        pageY_ = lineY(caretLine);
    }
    qreal y = pageY_;
    const int top = topLine();
    const qreal height = viewport()->height();
    int target = caretLine;
    if (direction > 0) {
        const qreal bottom = height + viewOffset(top);
        qreal h = 0;
        int first = paragraphStart(top);
        bool atEnd = false;
        while (h + paragraphHeight(first) <= bottom) {
            if (paragraphEnd(first) == last) {
                atEnd = true;
                y = bottom;
                break;
            }
            h += paragraphHeight(first);
            first = paragraphEnd(first) + 1;
        }
        if (!atEnd) {
            // The first line of that paragraph that does not wholly fit is the new top.
            int line = first;
            while (line < paragraphEnd(first) &&
                   layouts_.distance(first, line) + layouts_.naturalHeight(line) <= bottom - h) {
                ++line;
            }
            verticalScrollBar()->setValue(line);
        }
        y += viewOffset(topLine());
        while (target < last && (++target, contentY(topLine(), target) < y)) {
        }
    } else {
        const qreal visibleTop = viewOffset(top) - height;
        qreal h = 0;
        int first = paragraphStart(top);
        while (h >= visibleTop) {
            if (first == 0) {
                if (top == 0) {
                    y = 0;
                }
                break;
            }
            first = paragraphStart(first - 1);
            h -= paragraphHeight(first);
        }
        const int end = paragraphEnd(first);
        int line = first;
        while (line <= end && layouts_.distance(first, line) < visibleTop - h) {
            ++line;
        }
        if (line > end) {
            // The paragraph stands across the page's top edge: it stays in view.
            line = end < last && end + 1 != paragraphStart(top) ? end + 1 : end;
        }
        verticalScrollBar()->setValue(line);
        y += viewOffset(topLine());
        while (target > 0 && (--target, contentY(topLine(), target) > y)) {
        }
    }
    return target;
}

qsizetype CodeBox::positionAtViewport(QPointF point) const
{
    ensureMeasured();
    // Above the first line is the start of the text, below the last its end, as in a plain
    // text view; between, the character nearest the point on its line.
    const int top = topLine();
    const int first = paragraphStart(top);
    const qreal y = point.y() + viewOffset(top);  // from the top of the top line's paragraph
    const int last = control_.text().lineCount() - 1;
    if (y < 0 && first == 0) {
        return 0;
    }
    if (y >= contentY(top, last) + layouts_.naturalHeight(last)) {
        return control_.text().size();
    }
    return layouts_.positionAtX(layouts_.lineAt(first, y), xAtViewport(point));
}

QRect CodeBox::characterRect(qsizetype position) const
{
    ensureMeasured();
    const CodeText& text = control_.text();
    const int line = text.lineAt(position);
    const qreal x = layouts_.xOf(position) + lineX();
    const qsizetype next = text.nextPosition(position);
    const qreal right = next <= text.lineEnd(line) && next > position ? layouts_.xOf(next) + lineX() : x + 1;
    const QPoint origin = viewport()->pos();
    return QRectF(x, lineY(line), std::max<qreal>(1, right - x), layouts_.height(line))
        .toAlignedRect()
        .translated(origin);
}

qsizetype CodeBox::positionAt(QPoint point) const
{
    return positionAtViewport(point - viewport()->pos());
}

void CodeBox::ensureVisible(qsizetype position)
{
    // As Qt's plain text view keeps its caret in view: only where the caret's line reaches out
    // of the viewport does the view scroll, down as far as makes the line the last one wholly
    // in view, or up to make it the first.
    ensureMeasured();
    updateScrollBars();
    const int line = control_.text().lineAt(position);
    const int top = topLine();
    const qreal y = lineY(line);
    const qreal height = viewport()->height();
    if (y < 0 || y + layouts_.height(line) > height) {
        const qreal lineTop = contentY(top, line);
        if (lineTop + layouts_.naturalHeight(line) >= height + viewOffset(top)) {
            // Back from the line, paragraph by paragraph, over a viewport's height; then the
            // first line of that paragraph from which all fits, or the paragraph after it.
            int first = paragraphStart(line);
            int after = first;
            qreal h = layouts_.distance(first, line) + layouts_.naturalHeight(line);
            while (h < height && first > 0) {
                after = first;
                first = paragraphStart(first - 1);
                h += paragraphHeight(first);
            }
            int newTop = after;
            for (int l = first; l <= paragraphEnd(first); ++l) {
                if (h + (first == 0 ? kMargin : 0) - layouts_.distance(first, l) <= height) {
                    newTop = l;
                    break;
                }
            }
            verticalScrollBar()->setValue(newTop);
        } else if (lineTop < viewOffset(top)) {
            verticalScrollBar()->setValue(line);
        }
    }
    const int x = qRound(layouts_.xOf(position));
    const int width = viewport()->width();
    QScrollBar* h = horizontalScrollBar();
    if (x - h->value() < 0 || x - h->value() > width - 1) {
        h->setValue(x - width / 2);
    }
}

}  // namespace editor
