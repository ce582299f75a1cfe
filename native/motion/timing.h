// Step timing: the duration of one step between two neighbouring cells, at
// walking or running speed, in a fight or out of it, and the foot point from
// which the distance of a step is measured. Durations are whole nanoseconds
// and never below 1 ms.
#pragma once

#include "internal/base/clock.h"
#include "native/maps/map.h"
#include "native/scene/scene.h"

namespace motion {

// One step at walking or running speed, as fights use it. Both cells must be
// cells of the map.
base::Duration Duration(const maps::Map& m, int from, int to, bool running);
// The running step sped up for walks outside a fight.
base::Duration ExplorationDuration(const maps::Map& m, int from, int to);
// The step outside a fight: ghosts walk at half speed, everybody else runs.
base::Duration ExplorationStep(const maps::Map& m, int from, int to, bool ghost);

// Whether a fight move of that many steps is drawn running.
inline bool Runs(int steps) { return steps >= 2; }

// Where an actor on the cell stands, in map pixels: the cell's scene centre,
// lifted 10 px on sloped ground.
scene::Point feet(const maps::Map& m, int cell);

}  // namespace motion
