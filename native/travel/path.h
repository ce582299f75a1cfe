// Cell paths between two cells of one map over the eight neighbour
// directions: the straight line when it is free, else the cheapest way, with
// exit cells allowed only as the end of the path. Pure functions of the map
// and the exits the caller owns.
#pragma once

#include <vector>

#include "native/maps/map.h"
#include "native/travel/exits.h"

namespace travel {

// The cells from start to end, both included, each pair of neighbours one
// legal and passable step apart; [start] when they are the same; empty when
// there is no path, the map is missing or not 2 to 4096 cells wide, or a cell
// is not on the map. exits (may be null) are the exits of this same map.
std::vector<int> PathWithExits(const maps::Map* map, int start, int end, const Exits* exits);

// PathWithExits with no exits: every cell is judged by the walking rule.
std::vector<int> Path(const maps::Map* map, int start, int end);

}  // namespace travel
