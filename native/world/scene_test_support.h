// Figures for the tests and benchmarks of the scene and the clicks: an
// actor drawn on a cell at a screen point, with no look of its own.
#pragma once

#include <cstdint>

#include "native/world/skins.h"

namespace worldtest {

inline world::figure placed(int64_t id, int cell, view::Point at = {}) {
  world::figure f;
  f.ID = id;
  f.cell = cell;
  f.at = at;
  return f;
}

}  // namespace worldtest
