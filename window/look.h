#pragma once

class QApplication;

namespace window {

// The style and fonts the window is drawn for: its geometry is fixed in pixels, so the font
// must be one whose Japanese fits every caption and description at that size.
void applyLook(QApplication& app);

}  // namespace window
