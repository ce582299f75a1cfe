// The tool and resource sounds of gathering, in step with the frames of the
// gathering animations: each sounding frame is found once, in the frame
// that passes its moment, and queued; the queue plays one sound a frame at
// most, 50 ms apart at least, in time order however late. The world
// frame's gathering step feeds it the gathering actors and resources of the
// map.
#pragma once

#include <cstdint>
#include <vector>

#include "internal/base/clock.h"
#include "native/maps/map.h"
#include "native/online/state.h"
#include "native/world/actors_map.h"
#include "native/world/event_sounds.h"

namespace world {

struct gatherAudio {
  // The time of the previous check; zero after creation and map loads.
  base::Time previous;
  // The earliest time at which the next queued sound may play.
  base::Time next;
  std::vector<timedSound> queue;

  // Queues effect for frame n of an animation that started at start, when
  // that frame's moment passed since the previous check.
  void cue(base::Time start, base::Time now, int n, int64_t effect);
  // A character of gfx gathering with a tool animation whose clip has
  // frames frames, since start.
  void actor(int64_t gfx, int64_t tool, int64_t frames, base::Time start, base::Time now);
  // The animation of a resource object at a frame number, since start.
  void resource(int64_t object, int64_t frame, base::Time start, base::Time now);
  // Ends the check at now and plays the earliest due sound, if it may.
  void advance(base::Time now, const playFn& play);
};

// The world frame's gathering step: the sounds of the gathering actors
// (by the gather pose of their skin in art) and the resources of the map
// m, played through play. Nothing is found in a fight, while a map loads,
// without sound or without a map, and the moments passed meanwhile are
// not found afterwards.
void playGatherAudio(gatherAudio& q, const actorArt& art, const online::State& state, const maps::Map* m, bool sound,
                     const playFn& play, base::Time now);

}  // namespace world
