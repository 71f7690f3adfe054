#pragma once

#include <QColor>
#include <QIcon>
#include <QMargins>
#include <QRect>

class QApplication;
class QPainter;
class QPalette;
class QStyle;

namespace window {

// The style and fonts the window is drawn for: its geometry is fixed in pixels, so the font
// must be one whose Japanese fits every caption and description at that size. Colours come
// from the palette, the desktop's scheme included; the faces and sizes stay the window's own
// whatever font or style sheet a desktop theme sets, then or later.
void applyLook(QApplication& app);

// The frame of a control with the keyboard focus: the palette's highlight, made lighter or
// darker where it would not stand out from the control's background and the window's.
QColor focusFrameColour(const QPalette& palette);

// The mark of a text that will break its snippet, the same wherever such a text stands: the
// style's own warning sign, and around a field a frame in a colour of its own.
namespace warning {

// Never the focus frame's colour, and clear of the field's background in any scheme.
QColor frameColour(const QPalette& palette);
QIcon sign(const QStyle* style);

// A field that warns: a frame this wide over its edge, the sign at its end.
constexpr int kFrameWidth = 2;
QRect signRect(const QRect& field, Qt::LayoutDirection direction);
// The room that the field's text leaves free for the sign, as text margins.
QMargins textMargins(const QRect& field, Qt::LayoutDirection direction);
// Over the field as its style drew it. The focus, if the field has it, stays in sight as the
// frame's inner line.
void paintField(QPainter& painter, const QRect& field, const QPalette& palette, bool focused,
                Qt::LayoutDirection direction, const QStyle* style);

// The sign's size in a row of a list whose text is `textHeight` high: as high as the text, so
// that a marked row is no taller than the others.
int listSignSize(int textHeight);

}  // namespace warning

}  // namespace window
