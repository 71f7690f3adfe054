#pragma once

#include <QString>

class QWidget;

namespace window {

// Gives a control a new accessible description that a screen reader speaks at once when the
// control has the focus: a field's warning, a button's confirmation. The same description given
// again is told again.
//
// Qt 6.4 tells the change over AT-SPI with the control itself where the new text belongs, and
// Orca 43, which speaks the text that such a notice carries, drops it. The notice that this
// sends besides carries the text, from the control's own place on the accessibility bus.
void setSpokenDescription(QWidget* widget, const QString& description);

}  // namespace window
