// The map change of the world screen.
#include "cmd/native/world_screen.h"

#include <utility>

#include "native/world/scene_common.h"

void worldScreen::enter(maps::Map m, int cell, bool online) {
  scene.station.reset();
  // The onMap test comes first because it guards the index into Cells, and m must still be whole
  // here.
  if (!world::onMap(m, cell) || (!online && !m.Cells[size_t(cell)].Walkable)) cell = firstWalkable(m);
  scene.world = std::move(m);
  // A negative cell from firstWalkable becomes 0.
  walk.pos = cell < 0 ? 0 : cell;
  walk.route.clear();
  walk.preview.clear();
  walk.coasting = false;
  scene.object.reset();
  camera.zoom = 1;
  camera.panX = camera.panY = 0;
}
