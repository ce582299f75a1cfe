// The player's walk on the world screen: where the player stands and faces,
// the cell pointed at, the route being walked and its preview, and the
// session's side of a walk (the move asked, its redirect, the approval, the
// steps as they fall due and the walk's end). The map's contents are passed
// to it; what the walk tells the screen around it goes through walkHooks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "internal/base/clock.h"
#include "internal/base/error.h"
#include "native/maps/map.h"
#include "native/online/requests.h"
#include "native/travel/exits.h"
#include "native/world/walking.h"

namespace online {
struct Actor;
struct State;
}  // namespace online
struct mapScene;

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

struct playerWalk {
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

  // Whether an approved walk of the player's may still change its
  // destination.
  bool canRedirect(const online::State& s, bool online) const;
  // The walk ends where it is, with the use that waited for it.
  void stopWalk(mapScene& map);
  // A position off the loaded map (a bad cell from the server) goes to the
  // first walkable cell; returns the cell it dropped, or -1.
  int dropBadCell(const mapScene& map);

  // --- the walk on the loaded map; server is none offline, where a walk
  // starts at once ---
  // Starts a walk along path (cells from the player's).
  base::Result<> walk(const mapScene& map, const std::vector<int>& path, base::Time now, walkRequests* server,
                      online::State& state);
  // Sends the preview's path as the approved walk's new destination.
  base::Result<> redirectWalk(mapScene& map, walkRequests& server, online::State& state);
  // The server approved the own walk: its path becomes the route. A
  // malformed approval drops the walk and is acknowledged where the server
  // has the actor; its text goes to hooks.
  void approvedWalk(const mapScene& map, const online::Actor* self, walkRequests& server, online::State& state,
                    base::Time now, walkHooks& hooks);
  // The exit the route ends on, to another map; none when it ends on this
  // one or no map is loaded.
  const travel::Exit* routeExit(const mapScene& map) const;
  // The steps due by now, the exit the last one leads onto, and a position
  // off the map dropped.
  base::Result<> walkDue(mapScene& map, base::Time now, bool ghost, walkRequests* server, online::State& state,
                         walkHooks& hooks);

 private:
  // The step just taken: the walk's end goes to the session (a map exit or
  // a move, then the use that waited for it); offline an exit is reached.
  base::Result<> afterStep(mapScene& map, walkRequests* server, online::State& state, walkHooks& hooks);
};
