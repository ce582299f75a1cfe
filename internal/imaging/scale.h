// Resampling with a Catmull-Rom kernel through an axis-aligned map from
// source to destination (scales, mirrors and moves; no rotation). Every
// destination pixel whose centre maps back inside the source is replaced;
// the others keep their pixels. When the map shrinks an axis the kernel is
// widened by the shrink factor on that axis, so that every source pixel
// counts. The work is on premultiplied channels and the results are
// clamped to valid premultiplied pixels.
#pragma once

#include "internal/base/error.h"
#include "internal/imaging/image.h"

namespace imaging {

// x' = SX x + TX, y' = SY y + TY, with x and y in the source image's own
// coordinates (its bounds) and x', y' in the destination's. SX and SY are
// not 0; a negative one mirrors that axis.
struct AxisMap {
  double SX = 1, TX = 0;
  double SY = 1, TY = 0;
};

// Draws src into dst through m. A map with a zero or non-finite factor
// draws nothing.
void CatmullRom(MutableImage& dst, const Image& src, const AxisMap& m);

// The Catmull-Rom weight at distance x: 1 at 0, 0 at every other whole
// number, 0 beyond 2.
double CatmullRomWeight(double x);

}  // namespace imaging
