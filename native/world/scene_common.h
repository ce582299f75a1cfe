// What the scene drawing, the walking overlay and the walk preview share:
// the fixed colours of the world scene (premultiplied RGBA), whether a cell
// is on the map, the screen quad of a cell under the frame's camera and the
// exits of one map.
#pragma once

#include "internal/imaging/image.h"
#include "native/board/draw.h"
#include "native/maps/map.h"
#include "native/motion/timing.h"
#include "native/scene/scene.h"
#include "native/travel/exits.h"

namespace world {

namespace scenecolour {

inline constexpr imaging::RGBA clear{34, 36, 29, 255};
inline constexpr imaging::RGBA white{255, 255, 255, 255};
inline constexpr imaging::RGBA grid{27, 30, 17, 85};
inline constexpr imaging::RGBA hoverAction{98, 136, 35, 140};
inline constexpr imaging::RGBA hoverNone{128, 41, 20, 140};
inline constexpr imaging::RGBA exitFill{131, 99, 15, 145};
inline constexpr imaging::RGBA exitOutline{253, 207, 93, 255};
inline constexpr imaging::RGBA path{74, 100, 16, 115};
// Tall scenery made see-through, or hiding another figure.
inline constexpr imaging::RGBA translucent{86, 86, 86, 86};
// Tall scenery hiding the own character.
inline constexpr imaging::RGBA hidesSelf{92, 92, 92, 92};

}  // namespace scenecolour

// Whether cell is a cell of the map.
inline bool onMap(const maps::Map& m, int cell) { return cell >= 0 && size_t(cell) < m.Cells.size(); }

// The longer side of a dropped item's icon, in map pixels.
inline constexpr double groundIconSize = 20;

// The cell's corners (left, top, right, bottom) at p * scale + (x, y).
inline board::Quad screenQuad(const maps::Map& m, int cell, double x, double y, double scale) {
  const auto c = scene::Corners(m, cell);
  board::Quad q;
  for (size_t j = 0; j < 4; ++j) q[j] = {c[j].X * scale + x, c[j].Y * scale + y};
  return q;
}

// The foot point of a cell at p * scale + (x, y).
inline view::Point feet(const maps::Map& m, int cell, double x, double y, double scale) {
  const scene::Point p = motion::feet(m, cell);
  return {p.X * scale + x, p.Y * scale + y};
}

// The exits of the map, or null when it has none.
inline const travel::Exits* exitsOf(const travel::Table& t, int64_t map) {
  auto it = t.find(map);
  return it == t.end() ? nullptr : &it->second;
}

}  // namespace world
