// The trap animation: the frame tiles staged by Prepare and their rate,
// held by the owner of the batch they are staged in and passed to the
// overlay.
#pragma once

#include <vector>

#include "internal/base/clock.h"
#include "native/view/batch.h"

namespace board {

struct trapAnimation {
  std::vector<view::TileRef> frames;
  // Frames per second.
  double rate = 0;
};

// The frame shown `elapsed` after a trap was laid: the animation plays once
// and then holds its last frame. -1 without frames.
int trapFrame(const trapAnimation& a, base::Duration elapsed);

}  // namespace board
