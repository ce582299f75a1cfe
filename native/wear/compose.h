// The one compositor behind the three dressing operations.
#pragma once

#include <functional>

#include "native/wear/wear.h"
#include "native/wear/tables.h"

namespace wear {

// The frames of a battle set (emote 0) or of one emote: the frame of a pose,
// or null.
struct frameSource {
  int emote = 0;
  std::function<actors::Frame*(const pose&)> lookup;
};

// Dresses the pose set (plain mode) or, with set null, the frames of the
// source (battle or emote mode).
base::Result<> apply(const std::filesystem::path& art, int body, actors::Set* set, const frameSource* source,
                     const Accessories& ids);

}  // namespace wear
