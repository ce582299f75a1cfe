// The tool and resource sounds of gathering, in step with the frames of the
// gathering animations: each sounding frame is found once, in the frame
// that passes its moment, and queued; the queue plays one sound a frame at
// most, 50 ms apart at least, in time order however late.
#pragma once

#include <cstdint>
#include <vector>

#include "native/world/event_sounds.h"
#include "internal/base/clock.h"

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

}  // namespace world
