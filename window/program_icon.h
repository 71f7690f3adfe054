#pragma once

#include <QIcon>

namespace window {

// The window's icon in every size compiled into the program.
QIcon programIcon();

}  // namespace window
