#pragma once

#include <QColor>
#include <QStringView>
#include <QTextCharFormat>

#include <vector>

class QPalette;

namespace editor {

// A stretch of the text in one of a highlighter's styles.
struct StyledSpan {
    qsizetype start = 0;
    qsizetype length = 0;
    int style = 0;  // an index into Highlighter::Look::styles

    friend bool operator==(const StyledSpan&, const StyledSpan&) = default;
};

// What the stretches of a box's text are, for the colours they are drawn in. The box tells it
// of every change of its text, so that what it found for the rest can stay, and asks only for
// the stretches it draws. The language is the highlighter's own: the box knows only styles.
class Highlighter {
public:
    // How the styles and the box's marks look in one palette. A style's format may set colours
    // and lines, nothing that moves a character: the box places them by its face alone.
    struct Look {
        std::vector<QTextCharFormat> styles;  // an empty format: the text's own colour
        QColor markFill;                      // under a marked range's characters
        QColor markEdge;                      // a line under it, and the bar of an empty one
    };

    virtual ~Highlighter() = default;

    // A new text of `size` units.
    virtual void reset(qsizetype size) = 0;
    // `removed` units at `position` were replaced by `inserted` others.
    virtual void replace(qsizetype position, qsizetype removed, qsizetype inserted) = 0;
    // The stretches that cover text[from, to), in order, each of one style; `text` is the whole
    // text as it stands after the changes told.
    virtual void spans(QStringView text, qsizetype from, qsizetype to, std::vector<StyledSpan>& out) = 0;
    virtual Look look(const QPalette& palette) const = 0;
};

}  // namespace editor
