// The pattern of a monster group: where each member stands around the one
// it follows. The pattern depends only on the map, the leader's id and the
// group's cell and direction, so a group looks the same on every visit and
// every run.
#pragma once

#include <cstdint>
#include <vector>

#include "native/maps/map.h"
#include "native/motion/follower.h"
#include "native/online/actor.h"

namespace pack {

using Link = motion::Link;

// The neighbour of cell in the direction picked by facing and slot (slots 0
// to 3 the edge neighbours, 4 to 7 the corners, for an odd facing), or cell
// itself when that neighbour is off the map, inactive or across a row end.
int Around(const maps::Map& m, int cell, int facing, int slot);

// One Link per member of the group actor, entry 0 the leader; empty when the
// map is missing or narrower than 2 cells, the actor is no monster group or
// has no members, or its cell is not on the map.
std::vector<Link> Links(const maps::Map* m, int64_t leader, const online::Actor& a);

}  // namespace pack
