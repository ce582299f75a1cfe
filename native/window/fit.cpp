/*
 * Shrinks a client that does not fit along the side that limits it, derives the other side from
 * the proportions, then centres client and borders together.
 */
#include "native/window/fit.h"

#include <algorithm>
#include <cstdint>

namespace window {

base::Rectangle FitClient(int width, int height, base::Rectangle area, Borders b) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  int w = width, h = height;
  if (!area.Empty()) {
    // The 64-bit type keeps the cross products below from overflowing int; the floor of 1 covers
    // borders thicker than the area.
    const int64_t roomX = std::max(area.Dx() - b.Left - b.Right, 1), roomY = std::max(area.Dy() - b.Top - b.Bottom, 1);
    // Whole pixels, the proportions rounded down: roomX/width against
    // roomY/height decides which side limits.
    if (roomX * height < roomY * width) {
      if (roomX < width) {
        w = int(roomX);
        h = std::max(1, int(roomX * height / width));
      }
    } else if (roomY < height) {
      h = int(roomY);
      w = std::max(1, int(roomY * width / height));
    }
  }
  const int outerW = w + b.Left + b.Right, outerH = h + b.Top + b.Bottom;
  // A window larger than the area would get a negative margin; 0 pins it to the edge.
  const int left = area.Min.X + std::max(0, (area.Dx() - outerW) / 2);
  const int top = area.Min.Y + std::max(0, (area.Dy() - outerH) / 2);
  return base::Rectangle::Rect(left + b.Left, top + b.Top, left + b.Left + w, top + b.Top + h);
}

}  // namespace window
