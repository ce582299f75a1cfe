// The banner's small popups that the world screens share: the tooltip box,
// a popup frame with its title row and one popup row. z is the interface
// scale (0 counts as 1).
#pragma once

#include <string>
#include <vector>

#include "native/view/batch.h"

namespace ui {

// A dark box of lines centred above (px, py), kept inside a client area
// width wide and below its top.
void tooltip(view::Batch& b, double z, double width, const std::vector<std::string>& lines, double px, double py);
// A popup frame around box, with the title in its first row.
void popupTitle(view::Batch& b, double z, const std::string& title, view::Box box);
// One row of a popup; a hovered enabled row is lit.
void popupRow(view::Batch& b, double z, const std::string& label, bool enabled, bool hovered, view::Box row);

}  // namespace ui
