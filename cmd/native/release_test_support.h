// Tests only: the world loop's records that the release step reads, without
// the game record around them.
#pragma once

#include <cstdint>
#include <memory>

#include "cmd/native/options.h"
#include "cmd/native/release_step.h"
#include "cmd/native/map_scene.h"
#include "cmd/native/world_walk.h"
#include "internal/base/clock.h"
#include "native/online/state.h"

struct worldLoop {
  std::unique_ptr<releaseLink> link;
  int64_t framesDrawn = 0;
  base::Clock* clock = &base::SystemClock();
  online::State state;
  mapScene scene;
  playerWalk walk;
  options opt;
  releaseWorld release{link, framesDrawn, clock, state, walk.route, scene.station, opt};
};
