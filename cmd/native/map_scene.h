// The map's contents on the world screen: the loaded map as the map's
// systems of native/world take it, the maps the arrow keys go through
// offline, the exits, the scenery and its interactive objects, the use that
// waits for the walk's end, and the figures of the frame. The record keeps
// its state between frames; the walk and the camera are records of their own.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "native/interactive/catalog.h"
#include "native/maps/map.h"
#include "native/motion/tracker.h"
#include "native/skillmenu/skill_menu.h"
#include "native/travel/exits.h"
#include "native/world/scenery.h"
#include "native/world/skins.h"

struct playerWalk;

struct mapScene {
  // The loaded map; none before the first map loads.
  std::optional<maps::Map> world;
  // The maps the arrow keys go through offline.
  std::vector<int64_t> maps;
  travel::Table exits;
  std::vector<world::sprite> sprites;
  interactive::Catalog objects;
  std::optional<world::pendingStation> station;
  // The interactive scenery object under the pointer this frame.
  std::optional<world::sprite> object;
  // The figures of this frame and what follows their moves.
  std::vector<world::figure> visible;
  motion::Tracker tracker;

  // The map around the skill menu with the player where walk has them; the
  // map must be loaded. online: a session is signed in.
  skillmenu::Place place(const playerWalk& walk, bool online) const;
};
