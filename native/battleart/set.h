// The battle animations of one body. Frame lists are shared: directions
// that copy another direction, and Cast and Melee that name an animation of
// Poses, hold the same list, so a frame changed through one name (as the
// equipment overlays do) is changed for every name.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "native/actors/frame.h"

namespace battleart {

// One animation's frames for one direction; null when it has none.
using Frames = std::shared_ptr<std::vector<actors::Frame>>;
// Indexed by direction 0 to 7.
using Directions = std::array<Frames, 8>;

// The number of frames of a list, 0 for none.
inline size_t Count(const Frames& f) { return f ? f->size() : 0; }
// The frame at index, or null when the list is shorter.
inline actors::Frame* At(const Frames& f, size_t index) { return index < Count(f) ? &(*f)[index] : nullptr; }

struct Set {
  Directions Hit;
  Directions Cast;
  Directions Death;
  Directions Melee;
  // Battle animation number (0 to 18) to its frames.
  std::map<int, Directions> Poses;
};

}  // namespace battleart
