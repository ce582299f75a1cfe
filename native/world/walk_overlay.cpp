// The walking overlay outside fights: the cell grid, the hovered cell (in
// the colour that says whether a click would do something), the map exits
// and the path the walk takes or would take.
#include <algorithm>
#include <span>

#include "native/world/scene_common.h"
#include "native/world/walking.h"

namespace world {

namespace {

void edges(view::Batch& b, imaging::RGBA c, const board::Quad& q, double thickness) {
  for (size_t j = 0; j < 4; ++j) {
    const view::Point& from = q[j];
    const view::Point& to = q[(j + 1) % 4];
    board::SoftLine(b, c, from.X, from.Y, to.X, to.Y, thickness);
  }
}

}  // namespace

void overlay(view::Batch& b, const maps::Map& m, const travel::Table& exits, const std::vector<int>& route,
             const walkPreview& preview, const overlayInput& in) {
  // A view into route or preview: the overlay must not allocate per frame.
  std::span<const int> path;
  if (in.showPath) {
    if (!route.empty()) {
      path = route;
    } else if (preview.path.size() >= 2) {
      path = std::span<const int>(preview.path).subspan(1);
    }
  }
  const travel::Exits* here = exitsOf(exits, m.ID);
  for (size_t i = 0; i < m.Cells.size(); ++i) {
    const maps::Cell& c = m.Cells[i];
    if (!c.Active) continue;
    const int cell = int(i);
    const bool isExit = here && here->contains(cell);
    const bool onPath = std::find(path.begin(), path.end(), cell) != path.end();
    if (!in.grid && !isExit && cell != in.hover && !onPath) continue;
    const board::Quad q = screenQuad(m, cell, in.x, in.y, in.scale);
    if (in.grid && c.Walkable) edges(b, scenecolour::grid, q, 1);
    if (cell == in.hover && route.empty()) {
      const bool none = (!c.Walkable && !isExit) || !in.picked;
      board::SoftFill(b, none ? scenecolour::hoverNone : scenecolour::hoverAction, q);
    } else if (isExit) {
      const imaging::RGBA f = scenecolour::exitFill;
      b.Fill(f.R, f.G, f.B, f.A, q[0], q[1], q[2], q[3]);
      edges(b, scenecolour::exitOutline, q, 2);
    } else if (onPath) {
      board::SoftFill(b, scenecolour::path, q);
    }
  }
}

}  // namespace world
