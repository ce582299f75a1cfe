// The placement of the Flash interface stage in the window: every in-game
// window is laid out in a 742 x 557 space, scaled by z, left edge at x and
// top edge of the bottom banner at y.
#pragma once

#include <cstdint>

struct stage {
  double x = 0;
  double y = 0;
  double z = 0;
};

// The stage for a client area: z = min(width / 742, height / 557),
// x = (width - 742 z) / 2, y = height - 130 z.
stage stageFor(int64_t width, int64_t height);
