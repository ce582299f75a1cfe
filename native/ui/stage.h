// The placement of the interface stage in the window: every in-game window
// is laid out in a 742 x 557 space, scaled by Z, left edge at X and top edge
// of the bottom banner at Y.
#pragma once

#include <cstdint>

namespace ui {

struct Stage {
  double X = 0;
  double Y = 0;
  double Z = 0;
};

// The stage for a client area: Z = min(width / 742, height / 557),
// X = (width - 742 Z) / 2, Y = height - 130 Z.
Stage StageFor(int64_t width, int64_t height);

}  // namespace ui
