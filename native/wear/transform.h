// Drawing a picture through an affine map with bilinear sampling: the
// accessory pictures are scaled, turned and sheared onto the frames.
#pragma once

#include "internal/imaging/image.h"

namespace wear {

// Source picture pixel (u, v), from its top-left corner, to destination
// pixel (X, Y) = (xx·u + xy·v + x0, yx·u + yy·v + y0).
struct affine {
  double xx = 1, xy = 0, x0 = 0;
  double yx = 0, yy = 1, y0 = 0;
};

// over composites the samples over dst; otherwise they replace dst's
// pixels. Destination pixels whose centre maps outside the source are left
// alone; a map that flattens the picture draws nothing.
void drawTransformed(imaging::MutableImage& dst, const imaging::Image& src, const affine& m, bool over);

}  // namespace wear
