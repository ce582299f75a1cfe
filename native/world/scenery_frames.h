// What the scenery build shares for animation frames: the graphic classes
// and the packing of a timeline's pictures as atlas tiles.
#pragma once

#include <cstdint>
#include <vector>

#include "native/actors/frame.h"
#include "native/view/batch.h"

namespace world {

inline constexpr int wellGraphic = 7519;

// The pixel area of the distinct pictures among the frames.
int64_t distinctArea(const std::vector<actors::Frame>& frames);
// One tile per frame, in order; frames showing one picture share its tile,
// which carries the first such frame's offsets.
std::vector<view::TileRef> packFrames(view::Batch& b, const std::vector<actors::Frame>& frames);

}  // namespace world
