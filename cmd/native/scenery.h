// The records of the map's scenery as the world keeps them: one scene
// sprite with its atlas tile, the well animation with the times at which
// resources and wells last changed, the skill menu of an interactive
// object, and an object use that waits for the walk to end.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "internal/base/clock.h"
#include "native/interactive/catalog.h"
#include "native/online/actor.h"
#include "native/scene/scene.h"
#include "native/view/batch.h"

class sceneryCache;

// One scene sprite of the current map with its atlas tile.
struct sprite : scene::Sprite {
  view::TileRef tile;
};

// An object use waiting for the walk to end.
struct pendingStation {
  int64_t mapID = 0;
  int cell = -1;
  int64_t skill = 0;
  // The last cell of the walked route.
  int arrival = -1;
};

// The well animation: 19 tiles once loaded, 0-17 the first frames of the
// well's timeline and 18 the tile of 0 (0 and 18 full, 9 empty, 1-9
// draining, 10-18 refilling); and, per cell, when its depletion flag last
// changed, which the resources share.
struct wellArt {
  std::vector<view::TileRef> frames;
  std::map<int64_t, base::Time> changed;

  // Packs the well frames when the budget pays for them.
  void load(view::Batch& b, int64_t& budget, sceneryCache& cache);
  // The frame to draw now for a well sprite.
  view::TileRef frame(const sprite& s, bool depleted, base::Time now) const;
};

// Where the skill menu lies on the window.
struct menuBox {
  double x = 0;
  double y = 0;
  double width = 0;
  double rowHeight = 0;
};

// The skill menu of an interactive object; the zero value is closed.
struct sceneryMenu {
  bool open = false;
  // The skills walk up to the object themselves: no approach row.
  bool autoApproach = false;
  int cell = 0;
  // Window point of the click that opened the menu.
  double x = 0;
  double y = 0;
  std::string title;
  std::vector<interactive::Skill> skills;
  // The approach path planned when the menu opened; may be empty.
  std::vector<int> route;
  // The route leads straight onto a map exit.
  bool exit = false;
  // The row pressed and held (1 is the first row below the title), 0 none.
  int pressedRow = 0;

  int rows() const { return int(skills.size()) + (autoApproach ? 0 : 1); }
  std::string approachLabel() const;
};

// The direction 0-7 a gathering actor faces on a map of the given width:
// towards the gathered cell along a diagonal, or its own direction when it
// gathers its own cell.
int gatherDirection(int width, const online::Actor& a);
