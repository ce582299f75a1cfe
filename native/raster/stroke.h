// The stroker: turns the edges of a line style into closed polygons (a
// quadrilateral along every flattened step and a disc at every point),
// all of one orientation, so that the rasteriser's capped coverage draws
// their union: a stroke with round ends and round joints.
#pragma once

#include <span>

#include "native/raster/path.h"

namespace raster {

// One edge in output pixels.
struct segment {
  double X0 = 0, Y0 = 0, CX = 0, CY = 0, X1 = 0, Y1 = 0;
  bool Curve = false;
};

// Adds the polygons of a stroke of half-width h along the edges.
void strokeOutline(Rasterizer& r, std::span<const segment> edges, double h);

}  // namespace raster
