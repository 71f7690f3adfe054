#pragma once

#include "highlighter.h"

#include <QList>
#include <QString>
#include <QTextLayout>

#include <memory>
#include <utility>
#include <vector>

class QPalette;

namespace editor {

// A range of the text that the box marks: a tint under its characters and a line under them,
// or for an empty one a bar where it stands.
struct Mark {
    qsizetype start = 0;
    qsizetype length = 0;

    friend bool operator==(const Mark&, const Mark&) = default;
};

// What a box draws with its characters besides them: the colours of their stretches, from a
// highlighter, and marks over ranges of the text. The box tells it of every change of its text
// and of its palette; the renderer asks it for the piece it paints.
class Decorations {
public:
    Decorations();
    ~Decorations();

    // For a text of `size` units.
    void setHighlighter(std::unique_ptr<Highlighter> highlighter, qsizetype size);
    bool hasHighlighter() const { return highlighter_ != nullptr; }
    // A switch of the box, not of its user: without colours a box with a highlighter draws
    // what one without it draws.
    bool coloursShown() const { return shown_ && highlighter_ != nullptr; }
    void setColoursShown(bool shown) { shown_ = shown; }

    // In the order of the text, none overlapping another.
    void setMarks(std::vector<Mark> marks);
    const std::vector<Mark>& marks() const { return marks_; }

    // The marks stand on the text they were given for: either change takes them away.
    void textReset(qsizetype size);
    void textReplaced(qsizetype position, qsizetype removed, qsizetype inserted);

    // The look in this palette, found again only when the palette changed.
    void usePalette(const QPalette& palette);

    // The colours of text[start, start + length), as formats over that piece.
    QList<QTextLayout::FormatRange> colours(const QString& text, qsizetype start, qsizetype length);
    // The marks that meet [from, to], an empty one at either end included.
    std::pair<const Mark*, const Mark*> marksMeeting(qsizetype from, qsizetype to) const;
    const QColor& markFill() const { return look_.markFill; }
    const QColor& markEdge() const { return look_.markEdge; }

private:
    std::unique_ptr<Highlighter> highlighter_;
    bool shown_ = true;
    std::vector<Mark> marks_;
    Highlighter::Look look_;
    qint64 palette_ = 0;  // the cache key of the palette the look is for
    std::vector<StyledSpan> spans_;
};

}  // namespace editor
