// The walking overlay outside fights: the cell grid, the hovered cell (in
// the colour that says whether a click would do something), the map exits
// and the path the walk takes or would take.
#include <algorithm>
#include <span>

#include "cmd/native/game.h"
#include "cmd/native/scene_common.h"

namespace {

void edges(view::Batch& b, imaging::RGBA c, const board::Quad& q, double thickness) {
  for (size_t j = 0; j < 4; ++j) {
    const view::Point& from = q[j];
    const view::Point& to = q[(j + 1) % 4];
    board::SoftLine(b, c, from.X, from.Y, to.X, to.Y, thickness);
  }
}

}  // namespace

void game::overlay() {
  if (!world) return;
  // A view into route or preview: the overlay must not allocate per frame.
  std::span<const int> path;
  if (menu.general.ShowPath) {
    if (!route.empty()) {
      path = route;
    } else if (preview.size() >= 2) {
      path = std::span<const int>(preview).subspan(1);
    }
  }
  const travel::Exits* here = exitsOf(exits, world->ID);
  const bool picked = !preview.empty() || object || target != 0 || aim.ID != 0;
  for (size_t i = 0; i < world->Cells.size(); ++i) {
    const maps::Cell& c = world->Cells[i];
    if (!c.Active) continue;
    const int cell = int(i);
    const bool isExit = here && here->contains(cell);
    const bool onPath = std::find(path.begin(), path.end(), cell) != path.end();
    if (!grid && !isExit && cell != hover && !onPath) continue;
    const board::Quad q = screenQuad(*world, cell, x, y, scale);
    if (grid && c.Walkable) edges(batch, scenecolour::grid, q, 1);
    if (cell == hover && route.empty()) {
      const bool none = (!c.Walkable && !isExit) || !picked;
      board::SoftFill(batch, none ? scenecolour::hoverNone : scenecolour::hoverAction, q);
    } else if (isExit) {
      const imaging::RGBA f = scenecolour::exitFill;
      batch.Fill(f.R, f.G, f.B, f.A, q[0], q[1], q[2], q[3]);
      edges(batch, scenecolour::exitOutline, q, 2);
    } else if (onPath) {
      board::SoftFill(batch, scenecolour::path, q);
    }
  }
}
