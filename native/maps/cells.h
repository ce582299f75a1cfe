// Decoding of the plain cell text of a map: ten alphabet characters a cell.
#pragma once

#include <string_view>

#include "internal/base/error.h"
#include "native/maps/map.h"

namespace maps {

// The most cells a map may have: a cell code of the movement protocol
// carries no higher cell number.
inline constexpr int MaxCells = 4096;

// Checks the map's dimensions and fills Cells from the cell text; on error
// Cells is left empty.
base::Result<> decode(Map& m, std::string_view text);

}  // namespace maps
