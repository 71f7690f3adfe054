#pragma once

#include <string_view>
#include <vector>

class QListWidget;
class QWidget;

namespace window {

// The template list at the top of the window, List1, holding the titles in their order. It has
// no current entry until the user chooses one, every key included; once one is current, it
// stays the one highlighted entry.
QListWidget* makeTemplateList(QWidget* parent, const std::vector<std::string_view>& titles);

}  // namespace window
