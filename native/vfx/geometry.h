// Where cells lie in map pixels, and the flight of a projectile on its arc.
#pragma once

#include <cstdint>

#include "native/maps/map.h"

namespace vfx {

struct point {
  double x = 0;
  double y = 0;
};

bool onMap(const maps::Map& m, int64_t cell);
// The cell's anchor in map pixels; the cell must be on the map.
point position(const maps::Map& m, int64_t cell);

struct arcPoint {
  // Offset from the start, map pixels.
  double x = 0;
  double y = 0;
  // Heading, degrees.
  double angle = 0;
  // Milliseconds the whole flight takes.
  int64_t flight = 0;
};
// The projectile of launch kind 30 (31: flatter) t milliseconds after it
// left, flying an offset of (dx, dy) map pixels.
arcPoint arc(int64_t kind, int64_t t, double dx, double dy);

}  // namespace vfx
