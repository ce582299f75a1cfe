// The records of the map's scenery as the world keeps them: one scene
// sprite with its atlas tile, the well animation with the times at which
// resources and wells last changed, the scenery's art in the atlas (every
// distinct ground and object frame staged once through the scenery cache,
// and the extra frames that make props, resources and wells move), the
// skill menu of an interactive object, and an object use that waits for the
// walk to end.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "internal/base/clock.h"
#include "native/interactive/catalog.h"
#include "native/maps/map.h"
#include "native/online/actor.h"
#include "native/online/state.h"
#include "native/scene/scene.h"
#include "native/travel/exits.h"
#include "native/view/batch.h"
#include "native/world/scenery_cache.h"

namespace world {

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

// The scenery's art of the current atlas and the cache it comes from.
struct sceneryArt {
  // Decoded scenery kept across maps, with its warm worker; none until the
  // first scenery build.
  std::unique_ptr<sceneryCache> frames;
  // Graphic id to the tiles that animate it: a prop's timeline, or a
  // resource's depletion frames.
  std::map<int, std::vector<view::TileRef>> decorations;
  wellArt wells;

  // Stages the scene of world into b (the client and artwork folders give
  // the pictures) and fills sprites in drawing order; warms the maps the
  // exits lead to. Returns how many pictures are missing.
  int addScenery(view::Batch& b, std::vector<sprite>& sprites, const maps::Map* world, const travel::Table& exits,
                 const interactive::Catalog& objects, const std::filesystem::path& client,
                 const std::filesystem::path& art);
  // The timeline of a prop, when the budget pays for it; none for workshops.
  void addProp(view::Batch& b, int gfx, int64_t& budget, const interactive::Catalog& objects,
               const std::filesystem::path& art);
  // The depletion frames of a resource, or its last frame alone when the
  // budget pays for no more.
  void addHarvest(view::Batch& b, int gfx, int64_t& budget, const std::filesystem::path& art);
  // The frame a scene sprite shows now.
  view::TileRef objectFrame(const sprite& s, const online::State& state, base::Time now) const;
  view::TileRef harvestFrame(const sprite& s, const online::State& state, base::Time now) const;
  // Whether that frame goes round with the clock alone (a looping prop);
  // the others change only with the state (a well or resource just used).
  bool loops(const sprite& s) const;
  // Stops the cache's warm worker.
  void stopScenery();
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

}  // namespace world
