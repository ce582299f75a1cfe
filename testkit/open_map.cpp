/*
 * Builds a map in memory: the cell list is sized from width and height, then every cell gets the
 * same walkable values.
 */
#include "testkit/open_map.h"

#include <cstddef>

namespace testkit {

maps::Map OpenMap(int width, int height, int64_t id) {
  maps::Map m;
  m.ID = id;
  m.Width = width;
  m.Height = height;
  m.Cells.resize(size_t(width * height + (width - 1) * (height - 1)));
  for (maps::Cell& c : m.Cells) {
    c.Active = c.Walkable = c.LineOfSight = true;
    c.Level = 7;
    c.Slope = 1;
    c.Movement = 4;
  }
  return m;
}

}  // namespace testkit
