// The fixed facts about gathering that the scenery and object code needs:
// which object graphics are resources or fishing spots, which skills fish,
// the edge-step distance between two cells and the reach of a fishing spot.
// No state, no files.
#pragma once

#include <functional>

namespace harvest {

// True for the object graphics of harvestable resources.
bool Resource(int gfx);
// True for the fishing spots (all of which are resources too).
bool Fish(int gfx);
// True for the fishing skills.
bool Fishing(int skill);

// Steps between two cells of a map of the given width when every step goes
// to a cell that shares an edge; corner neighbours are 2 apart.
int Distance(int width, int a, int b);

// The largest distance from which the spot may be fished: 2 when accept is
// true for some cell within distance 2 of the spot, else 3.
int FishingRange(int width, int cellCount, int spot, const std::function<bool(int)>& accept);

}  // namespace harvest
