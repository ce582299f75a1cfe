/*
 * Scales by the tighter axis: 1484 x 557 gives Z 1, X 371, Y 427.
 */
#include "native/ui/stage.h"

#include <algorithm>

namespace ui {

Stage StageFor(int64_t width, int64_t height) {
  Stage s;
  s.Z = std::min(double(width) / 742, double(height) / 557);
  s.X = (double(width) - 742 * s.Z) / 2;
  s.Y = double(height) - 130 * s.Z;
  return s;
}

}  // namespace ui
