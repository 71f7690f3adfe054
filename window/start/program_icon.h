#pragma once

#include <QIcon>

namespace start {

// The window's icon in every size compiled into the program.
QIcon programIcon();

}  // namespace start
