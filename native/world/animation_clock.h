// The one clock of every animation on the map: actor poses, emotes, combat
// clips, gathering poses, props, resources and the well show one frame each
// 50 ms. Looping animations read the wall clock so that all copies run in
// step; one-shot animations count frames from their own start.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

#include "internal/base/clock.h"

namespace world {

inline constexpr std::chrono::milliseconds animationFrame{50};

// Whole frames from start to now; 0 before start.
inline int64_t framesSince(base::Time start, base::Time now) {
  if (start.After(now)) return 0;
  return now.Sub(start) / animationFrame;
}

// The frame of a looping animation of n frames (n above 0) at now.
inline size_t loopFrame(base::Time now, size_t n) {
  const int64_t k = now.UnixMilli() / animationFrame.count();
  const int64_t m = int64_t(n);
  return size_t(((k % m) + m) % m);
}

}  // namespace world
