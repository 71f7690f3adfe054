#pragma once

namespace window {

// Makes code boxes answer screen readers through the editor's accessible text. Called right
// after the first code box is made and before anything asks for its accessible side, so that
// this answer comes before the box's own older one.
void installCodeBoxAccess();

}  // namespace window
