// The hold-to-reveal overlays of the map: which of them this frame's held
// keys show, the cells of gatherable resources and their diamonds.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "native/interactive/catalog.h"
#include "native/maps/map.h"
#include "native/view/batch.h"
#include "native/window/input.h"
#include "native/world/scenery.h"

namespace hud {

// The overlays shown this frame.
struct MapReveal {
  bool resources = false;
  bool monsters = false;
};

// What keeps the overlays hidden whatever is held.
struct RevealBlocks {
  // The input cascade took the frame's input.
  bool consumed = false;
  bool typing = false;
  bool menu = false;
  // The inventory's item search is open.
  bool searching = false;
  bool fighting = false;
};

// The overlays the held keys show: resourceKey and monsterKey are the keys
// in force for the two reveal bindings; Ctrl or Alt held shows neither.
MapReveal revealFor(const window::Input& in, const RevealBlocks& blocks, int64_t resourceKey, int64_t monsterKey);

// The cells that hold a gatherable resource, each once, in ascending order.
std::vector<int> resourceCells(const std::vector<world::sprite>& sprites, const interactive::Catalog& objects);

// The camera that turns map points into window pixels.
struct MapCamera {
  double x = 0;
  double y = 0;
  double scale = 1;
};

// The cells' diamonds over the map: green, red where the resource is
// depleted; cells outside the map are left out.
void drawResourceMarkers(view::Batch& b, const maps::Map& m, const std::vector<int>& cells,
                         const std::map<int64_t, bool>& depleted, const MapCamera& c);

}  // namespace hud
