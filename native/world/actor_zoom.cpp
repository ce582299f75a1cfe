/*
 * Keeps one process-wide zoom factor in an atomic; values below 1 read as 1.
 */
#include "native/world/actor_zoom.h"

#include <atomic>

namespace world {

namespace {

std::atomic<int32_t> zoom{0};

}  // namespace

int ActorZoom() {
  const int32_t z = zoom.load();
  return z < 1 ? 1 : z;
}

void SetActorZoom(int factor) { zoom.store(factor); }

}  // namespace world
