// The animation timeline of one fight: which combat clip each fighter
// plays and from when (casts turned towards their target, hits, deaths),
// timed against the spell effects, with the floating cues and the timed
// fight sounds that the same combat events bring. Emptied whenever a fight
// starts or ends, so nothing outlives one fight.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "native/world/combat_cues.h"
#include "native/world/event_sounds.h"
#include "internal/base/clock.h"
#include "native/maps/map.h"
#include "native/online/state.h"
#include "native/vfx/vfx.h"

namespace world {

// One scheduled animation of one actor.
struct pose {
  // "cast", "melee", "damage", "death" or "anim" followed by a number.
  std::string name;
  // When the clip's first frame shows.
  base::Time start;
  int dir = 0;
  friend bool operator==(const pose&, const pose&) = default;
};

struct animationState {
  // The highest combat event sequence number taken up so far.
  int64_t last = 0;
  std::map<int64_t, pose> current;
  // Poses that start later, by start ascending, no two with one start.
  std::map<int64_t, std::vector<pose>> pending;
  cueState cues;
  std::vector<timedSound> sounds;

  // One step of the timeline, once per frame: the spell effects advance on
  // the map, new combat events of the state are posed, cued and, when
  // sound is on, sounded through play.
  void update(const online::State& state, const maps::Map* world, vfx::Engine& effects, bool sound, const playFn& play,
              base::Time now);
  // Places a pose of actor in the timeline at now.
  void schedule(int64_t actor, const std::string& name, base::Time start, int dir, base::Time now);
};

// The direction 0-7 in which a fighter on cell from faces cell to on screen.
int facing(const maps::Map& m, int from, int to);

}  // namespace world
