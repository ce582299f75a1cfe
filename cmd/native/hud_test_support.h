// What the HUD's tests share: the input of a window of the stage's own
// size, where banner units (u, o) are the window pixels (u, 427 + o).
#pragma once

#include <cstdint>

#include "native/window/input.h"

namespace nativetest {

inline window::Input bannerPoint(double u, double o) {
  window::Input in;
  in.Width = 742;
  in.Height = 557;
  in.X = int64_t(u);
  in.Y = int64_t(427 + o);
  return in;
}

}  // namespace nativetest
