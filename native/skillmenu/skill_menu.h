// The skill menu of the map's interactive objects: the object under the
// pointer and its name, the menu with one row per usable skill and an
// approach row, the reasons a skill is unavailable, the approach walk, and
// the use of a skill at once or when the walk ends on the planned cell.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "internal/base/clock.h"
#include "internal/base/error.h"
#include "native/interactive/catalog.h"
#include "native/maps/map.h"
#include "native/online/requests.h"
#include "native/online/state.h"
#include "native/travel/exits.h"
#include "native/ui/frame.h"
#include "native/view/batch.h"
#include "native/world/scenery.h"

namespace skillmenu {

// What the skill menu asks of the session.
using Requests = online::SceneryRequests;

// The map around the menu this frame.
struct Place {
  const maps::Map& map;
  const travel::Table& exits;
  const interactive::Catalog& objects;
  // The player's cell.
  int pos = 0;
  // The player walks a route of the client's.
  bool walking = false;
  // A session answers the skills; offline every skill is unavailable.
  bool online = false;
};

// Where the map is drawn: the window point of its origin and its scale.
struct Camera {
  double x = 0;
  double y = 0;
  double scale = 1;
};

// Whether cell b lies within reach of cell a.
bool WithinReach(const maps::Map& m, int a, int b, int reach);
// How far a skill reaches from the object's cell: a fishing spot whose
// nearby cells cannot be walked reaches further; everything else 2.
int Reach(const maps::Map& m, int cell, int64_t skill);
// The path from the player's cell towards target and whether it leads
// straight onto a map exit. In skill mode it ends on a free cell within
// reach (the player's own cell when already there); otherwise on a free
// neighbour of the target's picture, or on the target itself when that is
// an exit. Empty when nothing can be reached.
std::pair<std::vector<int>, bool> Approach(const Place& p, const online::State& s, int target, bool skillMode,
                                           int reach);
// Why skill cannot be used on cell now; empty when it can.
std::string Unavailable(const Place& p, const online::State& s, int cell, int64_t skill, base::Time now);
// Whether the use that waited for a walk may go now: the player stands on
// the walk's last cell on the same map, within the skill's reach.
bool Arrived(const Place& p, const world::pendingStation& st);
// Sends the request of a skill used on an object's cell.
base::Result<> Use(Requests& r, int cell, int64_t skill);

// The interactive object whose drawn pixels lie under the pointer, topmost
// first; a released soul also finds the graveyard's stone.
std::optional<world::sprite> Pick(const ui::Frame& f, const Place& p, const std::vector<world::sprite>& sprites,
                                  const world::sceneryArt& decor, const Camera& cam);

// What the menu asks of the game besides the status line.
struct Outcome : ui::Outcome {
  // A route to walk, from the player's cell; empty for none.
  std::vector<int> Walk;
  // The use that waits for that walk to end, kept once the walk starts.
  std::optional<world::pendingStation> Station;
};

class Menu {
 public:
  world::sceneryMenu scenery;
  // The menu opened in this frame: the click that opened it is not its own.
  bool fresh = false;

  // Opens the menu of object at the window point of the click.
  void Open(const Place& p, const online::State& s, const world::sprite& object, double x, double y);
  // Where the menu lies in the window of f.
  world::menuBox Bounds(const ui::Frame& f) const;
  // The open menu takes the pointer and the keys while the pointer is over
  // it or one of its rows is held.
  ui::Want Wants(const ui::Frame& f) const;
  // The menu's input, then its drawing: the open menu, or the name of the
  // object under the pointer. Escape, the right button, a fight, an NPC
  // window, the waypoints or another map close it.
  Outcome Frame(ui::Frame& f, Requests& r, const Place& p, const world::sprite* hovered);

 private:
  void input(ui::Frame& f, Requests& r, const Place& p, Outcome& out);
  void draw(ui::Frame& f, const Place& p, const world::sprite* hovered) const;
};

}  // namespace skillmenu
