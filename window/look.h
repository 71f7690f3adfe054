#pragma once

class QApplication;

namespace window {

// The style and fonts the window is drawn for: its geometry is fixed in pixels, so the font
// must be one whose Japanese fits every caption and description at that size. Colours come
// from the palette, the desktop's scheme included; the faces and sizes stay the window's own
// whatever font or style sheet a desktop theme sets, then or later.
void applyLook(QApplication& app);

}  // namespace window
