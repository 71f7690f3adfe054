#pragma once

#include <QColor>
#include <QIcon>
#include <QMargins>
#include <QRect>

#include <initializer_list>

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

// Colours as the window picks them from the palette. between() is the colour `share` of the
// way from `from` to `to`; luminance() and contrast() are as accessibility guidelines define
// them (contrast from 1, the same, to 21, black on white).
QColor between(const QColor& from, const QColor& to, double share);
double luminance(const QColor& colour);
double contrast(const QColor& a, const QColor& b);

// What a frame or a handle needs to be seen against what surrounds it: the least contrast
// that accessibility guidelines ask of the parts of a control. Text asks for kReadable.
constexpr double kVisible = 3.0;
constexpr double kReadable = 4.5;

// The colour `share` of the way from `from` to `to`, or as much further toward `to` as it
// takes to stand out `ratio` to 1 from every one of `grounds`. A scheme whose colours give the
// usual contrast gets the colour at `share` itself; a high-contrast or a muted one gets a
// stronger one.
QColor standingOut(const QColor& from, const QColor& to, double share, std::initializer_list<QColor> grounds,
                   double ratio = kVisible);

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
