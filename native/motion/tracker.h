// The movement tracker: follows every actor of the map other than the
// player from one frame to the next, turning the server's moves into queues
// of timed steps, and gives the pose to draw for each. A plain value of the
// world record, used on the window thread only; its zero value is ready.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "internal/base/clock.h"
#include "native/maps/map.h"
#include "native/motion/follower.h"
#include "native/motion/track.h"
#include "native/online/state.h"

namespace motion {

class Tracker {
 public:
  // Advances every track to now from the frame's snapshot and returns the
  // poses by actor id, valid until the next call; null when the tracker had
  // to be emptied (no usable map, or the state is on another map). The
  // state's own actor (Self) is not tracked.
  const std::map<int64_t, Pose>* Update(base::Time now, const maps::Map* m, const online::State& s) {
    return Update(now, m, s, s.Self);
  }
  // As above, leaving out the actor untracked instead (0: every actor).
  const std::map<int64_t, Pose>* Update(base::Time now, const maps::Map* m, const online::State& s, int64_t untracked);

  // The fields below are shared with the follower layout of the pack module.

  // The map the tracks belong to, compared by identity; only dereferenced
  // in the frame that passed it.
  const maps::Map* world = nullptr;
  // The tracks were made during a fight.
  bool combat = false;
  std::map<int64_t, track> tracks;
  // The poses of the last Update.
  std::map<int64_t, Pose> poses;
  // Leader id to its member list.
  std::map<int64_t, std::vector<follower>> followers;

 private:
  void reset(const maps::Map* m, bool fight);
  void follow(base::Time now, const maps::Map& m, const online::Actor& a, track& t) const;
};

}  // namespace motion
