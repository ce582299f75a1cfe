// The tool animations that gather in a way of their own: the looping one
// (a rod) and the striking one (a pickaxe). Any other hand gathers with the
// plain animation.
#pragma once

#include <cstdint>

namespace world {

inline constexpr int64_t loopTool = 17;
inline constexpr int64_t strikeTool = 18;

}  // namespace world
