/*
 * Fills the gaps of a Set in passes that build on each other: standing poses from walks, then from
 * neighbouring directions, and last the walks from the standing poses.
 */
#include "native/actors/complete.h"

namespace actors {

base::Result<> Complete(Set& s) {
  for (int d = 0; d < 8; ++d) {
    if (s.Idle[d].Image.None() && !s.Walk[d].empty()) s.Idle[d] = s.Walk[d].front();
  }
  // A snapshot, so that a direction filled below never serves as a source for another.
  const std::array<Frame, 8> known = s.Idle;
  static constexpr int order[] = {1, -1, 2, -2, 3, -3, 4, -4};
  for (int d = 0; d < 8; ++d) {
    if (!s.Idle[d].Image.None()) continue;
    for (int k : order) {
      // Adding 8 keeps the index from going negative: d = 0 with k = -4 gives 4.
      const Frame& f = known[size_t((d + k + 8) % 8)];
      if (!f.Image.None()) {
        s.Idle[d] = f;
        break;
      }
    }
    if (s.Idle[d].Image.None()) return base::Fail("no usable frames");
  }
  for (int d = 0; d < 8; ++d) {
    if (s.Walk[d].empty()) s.Walk[d].push_back(s.Idle[d]);
  }
  return {};
}

}  // namespace actors
