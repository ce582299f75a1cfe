/*
 * Fits the stage by the tighter side, centred across, banner at the bottom.
 */
#include "cmd/native/stage.h"

#include <algorithm>

stage stageFor(int64_t width, int64_t height) {
  stage s;
  s.z = std::min(double(width) / 742, double(height) / 557);
  s.x = (double(width) - 742 * s.z) / 2;
  s.y = double(height) - 130 * s.z;
  return s;
}
