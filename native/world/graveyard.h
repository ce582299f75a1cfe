// The one place where a released soul comes back to life: a cell of one map,
// marked by a stone graphic that a soul may use.
#pragma once

#include <cstdint>

namespace world {

inline constexpr int64_t graveyardMap = 10347;
inline constexpr int graveyardCell = 239;
inline constexpr int graveyardStone = 542;

}  // namespace world
