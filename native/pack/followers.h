// The members of the monster groups on the map as followers of their
// leader: laid out in the group's pattern, and each setting off a little
// after the member it follows towards its slot around that member's
// destination. Works on the tracker's lists, right after its Update.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "internal/base/clock.h"
#include "native/motion/tracker.h"
#include "native/online/actor.h"

namespace pack {

// The poses of every member by leader id, entry 0 the leader's own pose of
// the last Update; nothing while the tracker has no map or tracks a fight.
// actors are the snapshot's actors.
std::optional<std::map<int64_t, std::vector<motion::Pose>>> Followers(motion::Tracker& t, base::Time now,
                                                                      const std::map<int64_t, online::Actor>& actors);

}  // namespace pack
