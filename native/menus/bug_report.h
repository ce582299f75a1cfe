// The bug report page's text editing: one frame's typing, paste, Enter and
// Backspace applied to the report's code points.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "native/window/input.h"

namespace menus {

inline constexpr size_t bugReportLimit = 1000;

// The text after one frame's keyboard input, taken in the order it came,
// never above limit code points.
std::vector<char32_t> typeInto(std::vector<char32_t> text, size_t limit, const window::Input& in);

}  // namespace menus
