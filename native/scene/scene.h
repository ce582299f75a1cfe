// The isometric scene of a map: where each cell lies, the corners of its
// diamond, the cell under a point and the pictures that draw the map. All
// positions are map coordinates: pixels at zoom 1 with the origin at the
// centre of cell 0 at the base level. Nothing is drawn here.
#pragma once

#include <array>
#include <vector>

#include "native/maps/map.h"

namespace scene {

struct Point {
  double X = 0;
  double Y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// One picture of the map.
struct Sprite {
  // The cell index; -1 for the background.
  int Cell = 0;
  // 0 ground (and background), 1 object layer 1, 2 object layer 2.
  int Layer = 0;
  // Ground graphic, object graphic or background id.
  int ID = 0;
  // The cell's slope shape for ground (at least 1), 1 otherwise.
  int Frame = 1;
  // Map position of the picture's anchor.
  double X = 0;
  double Y = 0;
  // A negative ScaleX mirrors the picture.
  double ScaleX = 1;
  double ScaleY = 1;
  // Degrees, clockwise on screen.
  double Angle = 0;
  // Object layer 2 of a cell marked interactive.
  bool Interactive = false;

  friend bool operator==(const Sprite&, const Sprite&) = default;
};

// The cell index must be a valid index of the map's cells.
Point Center(const maps::Map& m, int index);
// Left, top, right and bottom corner, raised corners lifted.
std::array<Point, 4> Corners(const maps::Map& m, int index);
// The active cell shown at the position (the highest index wins), or -1.
int Pick(const maps::Map& m, double x, double y);
// Background, then every ground, layer-1 and layer-2 picture, in drawing order.
std::vector<Sprite> Build(const maps::Map& m);

}  // namespace scene
