// Cell geometry: a diamond 53 pixels wide and 27 high, 20 pixels a level
// above the base level 7; offset rows sit half a cell right and down.
#include "native/scene/scene.h"

namespace scene {

namespace {

constexpr double cellWidth = 53;
constexpr double cellHeight = 27;
constexpr double halfWidth = cellWidth / 2;
constexpr double halfHeight = cellHeight / 2;
constexpr double levelHeight = 20;
constexpr int baseLevel = 7;

// A quarter-turned diamond is scaled so that it keeps the cell's width and
// height.
constexpr double turnedScaleX = 0.5185;
constexpr double turnedScaleY = 1.9286;

struct layerLook {
  int id, turns, frame;
  bool flip;
};

// A ground slope of 0 or below still selects frame 1, and the second object layer has no turn at
// all.
layerLook look(const maps::Cell& c, int layer) {
  switch (layer) {
    case 0: return {c.Ground, c.Rotation, c.Slope > 1 ? c.Slope : 1, c.Flip};
    case 1: return {c.Object1, c.Rotation1, 1, c.Flip1};
    default: return {c.Object2, 0, 1, c.Flip2};
  }
}

}  // namespace

Point Center(const maps::Map& m, int index) {
  // One stride covers a full row of Width cells and the offset row of Width - 1 cells after it;
  // Width 15 gives 29, so cell 29 starts the next full row.
  int stride = 2 * m.Width - 1;
  int row = index / stride;
  int col = index % stride;
  Point p{cellWidth * col, cellHeight * row - levelHeight * (m.Cells[size_t(index)].Level - baseLevel)};
  if (col >= m.Width) {
    // Moves an offset row back to the left edge: with Width 15, column 15 lies at 795 - 26.5 * 29
    // = 26.5.
    p.X -= halfWidth * stride;
    p.Y += halfHeight;
  }
  return p;
}

std::array<Point, 4> Corners(const maps::Map& m, int index) {
  Point c = Center(m, index);
  std::array<Point, 4> corners = {Point{c.X - halfWidth, c.Y}, Point{c.X, c.Y - halfHeight},
                                  Point{c.X + halfWidth, c.Y}, Point{c.X, c.Y + halfHeight}};
  int slope = m.Cells[size_t(index)].Slope;
  // Slope - 1 is a bit mask over left, top, right and bottom: slope 6 gives 5, binary 101, which
  // lifts left and right.
  int raised = slope > 0 ? slope - 1 : 0;
  for (int i = 0; i < 4; ++i) {
    if (raised & (1 << i)) corners[size_t(i)].Y -= levelHeight;
  }
  return corners;
}

int Pick(const maps::Map& m, double x, double y) {
  // Walking backwards lets the highest index win where diamonds touch or overlap.
  for (int i = int(m.Cells.size()) - 1; i >= 0; --i) {
    if (!m.Cells[size_t(i)].Active) continue;
    auto [left, top, right, bottom] = Corners(m, i);
    if (x < left.X || x > right.X) continue;
    const Point& side = x > top.X ? right : left;
    // f runs from 0 at the top corner to 1 at the side corner, and serves the lower edge too
    // because top and bottom share X. The divisor is always 26.5 or -26.5, as raising a corner
    // changes only Y. For flat cell 0 and x = 13.25, f is 0.5 and y may run from -6.75 to 6.75.
    double f = (x - top.X) / (side.X - top.X);
    double upper = top.Y * (1 - f) + side.Y * f;
    double lower = bottom.Y * (1 - f) + side.Y * f;
    if (y >= upper && y <= lower) return i;
  }
  return -1;
}

std::vector<Sprite> Build(const maps::Map& m) {
  size_t count = m.Background != 0;
  for (const maps::Cell& c : m.Cells) {
    if (c.Active) count += (c.Ground != 0) + (c.Object1 != 0) + (c.Object2 != 0);
  }
  std::vector<Sprite> out;
  out.reserve(count);
  if (m.Background != 0) out.push_back(Sprite{-1, 0, m.Background, 1, 0, 0, 1, 1, 0, false});
  // Layers form the outer loop so that all ground pictures come before any object.
  for (int layer = 0; layer < 3; ++layer) {
    for (size_t i = 0; i < m.Cells.size(); ++i) {
      const maps::Cell& c = m.Cells[i];
      if (!c.Active) continue;
      layerLook l = look(c, layer);
      if (l.id == 0) continue;
      Point at = Center(m, int(i));
      Sprite s{int(i), layer, l.id, l.frame, at.X, at.Y, 1, 1, 0, layer == 2 && c.Interactive};
      // Only slope 1 is turned; any other slope keeps angle 0 whatever its rotation.
      if (c.Slope == 1) {
        s.Angle = 90.0 * l.turns;
        if (l.turns % 2 != 0) {
          s.ScaleX = turnedScaleX;
          s.ScaleY = turnedScaleY;
        }
      }
      // Negating after the turned scale is set keeps its size: an odd turn with a mirror gives
      // -0.5185.
      if (l.flip) s.ScaleX = -s.ScaleX;
      out.push_back(s);
    }
  }
  return out;
}

}  // namespace scene
