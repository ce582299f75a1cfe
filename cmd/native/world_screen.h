// The world screen: the loaded map as the map's systems of native/world
// take it, the player's place and walk on it, the camera that frames it and
// what the pointer points at. The record keeps its state between frames; the
// session, the snapshot and the atlas are passed to it by the program.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "internal/base/clock.h"
#include "internal/base/error.h"
#include "native/interactive/catalog.h"
#include "native/maps/map.h"
#include "native/motion/tracker.h"
#include "native/online/requests.h"
#include "native/online/state.h"
#include "native/skillmenu/skill_menu.h"
#include "native/travel/exits.h"
#include "native/view/batch.h"
#include "native/world/scenery.h"
#include "native/world/skins.h"
#include "native/world/walking.h"

// The first active walkable cell in cell order, or -1.
int firstWalkable(const maps::Map& m);

// The session's requests of the walk.
using walkRequests = online::WalkRequests;

// What the walk tells the screen around it as it goes.
class walkHooks {
 public:
  virtual ~walkHooks() = default;
  // The first step of a frame was taken.
  virtual void stepped() = 0;
  // A text for the status line.
  virtual void notice(const std::string& text) = 0;
  // The walk ended online with a use waiting for it (station).
  virtual base::Result<> stationReached() = 0;
  // Offline, the step landed on a map exit.
  virtual base::Result<> exitReached(const travel::Exit& to) = 0;
};

struct worldScreen {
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

  // --- the player's walk ---
  int pos = 0;
  int dir = 1;
  int hover = -1;
  std::vector<int> route;
  world::walkPreview preview;
  bool redirect = false;
  bool coasting = false;
  base::Time step;
  // The map whose change failed; 0 when none.
  int64_t failedMap = 0;

  // --- the camera ---
  double zoom = 0;
  double panX = 0;
  double panY = 0;
  double scale = 0;
  double x = 0;
  double y = 0;
  bool grid = false;

  // The map's extent in map units; none without a map.
  std::pair<double, double> mapSize() const;
  bool insideMap(double px, double py) const;
  // The camera that fits the map into width x height at the zoom and pan.
  void frameMap(double width, double height);
  // The screen point of a cell's feet; the map must be loaded.
  view::Point feet(int cell) const;
  skillmenu::Camera camera() const { return {x, y, scale}; }
  // The map around the skill menu; the map must be loaded. online: a
  // session is signed in.
  skillmenu::Place place(bool online) const { return {*world, exits, objects, pos, !route.empty(), online}; }
  // The ground item's cell under the pointer, of the item drawn in front;
  // -1 for none. icon gives an item template's picture in b.
  int pickGround(double px, double py, const view::Batch& b, const online::State& s,
                 const std::function<view::TileRef(int64_t)>& icon) const;
  // Whether an item dragged out of a window drops on the map at (px, py):
  // a cell lies there above the banner's top, and no walk, fight, map load
  // or window holds the player.
  bool groundDropAt(double px, double py, double bannerTop, const online::State& s) const;
  // Whether an approved walk of the player's may still change its
  // destination.
  bool canRedirect(const online::State& s, bool online) const;
  // Takes map m with the player at cell (a cell off the map or, offline, a
  // cell that cannot be walked on goes to the first walkable one): the walk,
  // the pointed object and the camera start afresh.
  void enter(maps::Map m, int cell, bool online);
  // The walk ends where it is.
  void stopWalk();
  // A position off the map (a bad cell from the server) goes to the first
  // walkable cell; returns the cell it dropped, or -1.
  int dropBadCell();

  // --- the walk; server is none offline, where a walk starts at once ---
  // Starts a walk along path (cells from the player's).
  base::Result<> walk(const std::vector<int>& path, base::Time now, walkRequests* server, online::State& state);
  // Sends the preview's path as the approved walk's new destination.
  base::Result<> redirectWalk(walkRequests& server, online::State& state);
  // The server approved the own walk: its path becomes the route. A
  // malformed approval drops the walk and is acknowledged where the server
  // has the actor; its text goes to hooks.
  void approvedWalk(const online::Actor* self, walkRequests& server, online::State& state, base::Time now,
                    walkHooks& hooks);
  // The exit the route ends on, to another map; none when it ends on this one.
  const travel::Exit* routeExit() const;
  // The steps due by now, the exit the last one leads onto, and a position
  // off the map dropped.
  base::Result<> walkDue(base::Time now, bool ghost, walkRequests* server, online::State& state, walkHooks& hooks);

 private:
  // The step just taken: the walk's end goes to the session (a map exit or
  // a move, then the use that waited for it); offline an exit is reached.
  base::Result<> afterStep(walkRequests* server, online::State& state, walkHooks& hooks);
};
