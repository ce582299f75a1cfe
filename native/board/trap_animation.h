// The program's one trap animation: the frame tiles staged by Prepare and
// their rate. Written by Prepare and read by the overlay, both on the window
// thread.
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

// The animation of the last successful Prepare; empty before one.
const trapAnimation& trapFrames();

// The frame shown `elapsed` after a trap was laid: the animation plays once
// and then holds its last frame. -1 without frames.
int trapFrame(const trapAnimation& a, base::Duration elapsed);

}  // namespace board
