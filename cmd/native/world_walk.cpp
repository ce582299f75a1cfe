// The player's walk on the world screen: a walk asked (offline at once,
// online through the session's move request), the redirect of an approved
// walk, the approval that turns the server's path into the route, and the
// steps taken as they fall due with the walk's end acknowledged; and the
// walk's resets.
#include "cmd/native/world_walk.h"

#include <algorithm>

#include "native/world/fight_facts.h"
#include "cmd/native/map_scene.h"
#include "internal/base/format.h"
#include "native/motion/timing.h"
#include "native/world/scene_common.h"

// Gives -1 for a map without cells as well as for one where no cell is both active and walkable;
// dropBadCell turns that -1 into cell 0.
int firstWalkable(const maps::Map& m) {
  for (size_t i = 0; i < m.Cells.size(); ++i) {
    if (m.Cells[i].Active && m.Cells[i].Walkable) return int(i);
  }
  return -1;
}

// A redirect keeps the next cell and replaces what follows, so the route needs at least two cells.
// A redirect still waiting for its answer, a fight or an active compass rules out another.
bool playerWalk::canRedirect(const online::State& s, bool online) const {
  return online && s.MoveApproved && !redirect && route.size() >= 2 && !world::fightFactsOf(s).active &&
         !s.Compass.Active;
}

void playerWalk::stopWalk(mapScene& map) {
  map.station.reset();
  route.clear();
  redirect = coasting = false;
}

int playerWalk::dropBadCell(const mapScene& map) {
  if (world::onMap(*map.world, pos)) return -1;
  const int bad = pos;
  route.clear();
  pos = std::max(firstWalkable(*map.world), 0);
  return bad;
}

// path starts with the player's own cell: {5, 6, 20} gives the route {6, 20}, and a path of one
// cell is a walk already done. Online the route is laid at once, but walkDue holds it until the
// move is approved.
base::Result<> playerWalk::walk(const mapScene& map, const std::vector<int>& path, base::Time now, walkRequests* server,
                                online::State& state) {
  if (path.empty()) return base::Fail("Chemin inaccessible");
  if (path.size() == 1) return {};
  if (server) {
    const std::vector<int64_t> cells(path.begin(), path.end());
    // Asked before the route is touched, so a refused request leaves the walk as it was.
    TRY(server->MoveAnimated(map.world->Width, cells));
    state.Moving = true;
  }
  route.assign(path.begin() + 1, path.end());
  step = now;
  return {};
}

// Needs canRedirect to hold: resize(1) keeps the cell being stepped to, but on an empty route it
// would add cell 0.
base::Result<> playerWalk::redirectWalk(mapScene& map, walkRequests& server, online::State& state) {
  const std::vector<int64_t> cells(preview.path.begin(), preview.path.end());
  TRY(server.RedirectMove(map.world->Width, cells));
  state.MoveApproved = false;
  route.resize(1);
  preview.clear();
  map.station.reset();
  // With MoveApproved now false, this flag lets walkDue take the one kept step, and stops
  // afterStep from ending the walk there.
  redirect = true;
  return {};
}

void playerWalk::approvedWalk(const mapScene& map, const online::Actor* self, walkRequests& server,
                              online::State& state, base::Time now, walkHooks& hooks) {
  const std::optional<maps::Map>& world = map.world;
  std::vector<int64_t> path;
  if (self) path = self->MovementPath(world->Width, int64_t(world->Cells.size()));
  if (path.size() < 2) {
    // One malformed approval must not end the client: the walk is dropped
    // and acknowledged where the server has the actor, so the session
    // does not wait for it forever.
    hooks.notice(base::Sprintf("invalid movement on map %d", world->ID));
    route.clear();
    redirect = false;
    // The cell comes from the server too, so it is acknowledged only when it lies on the loaded
    // map.
    if (self && world::onMap(*world, int(self->Cell))) {
      if (auto r = server.FinishMove(self->Cell); !r) hooks.notice(r.error().Message());
    }
    state.MoveApproved = false;
    return;
  }
  // With {20} kept and {20, 21, 35} approved, the route becomes {20, 21, 35} and step keeps its
  // time, so the running step is not restarted. If the kept step was already taken, the route is
  // empty and the walk starts anew from the path's first cell.
  if (redirect && !route.empty() && route.back() == path.front()) {
    route.insert(route.end(), path.begin() + 1, path.end());
  } else {
    pos = int(path.front());
    route.assign(path.begin() + 1, path.end());
    step = now;
  }
  redirect = false;
}

const travel::Exit* playerWalk::routeExit(const mapScene& map) const {
  const std::optional<maps::Map>& world = map.world;
  if (!world || route.empty()) return nullptr;
  auto m = map.exits.find(world->ID);
  if (m == map.exits.end()) return nullptr;
  auto e = m->second.find(route.back());
  return e != m->second.end() && e->second.Map != world->ID ? &e->second : nullptr;
}

base::Result<> playerWalk::afterStep(mapScene& map, walkRequests* server, online::State& state, walkHooks& hooks) {
  const std::optional<maps::Map>& world = map.world;
  const travel::Exit* exit = nullptr;
  if (auto m = map.exits.find(world->ID); m != map.exits.end()) {
    if (auto e = m->second.find(pos); e != m->second.end()) exit = &e->second;
  }
  if (server && route.empty() && !redirect) {
    // An exit back to the same map counts as a plain move for the session.
    if (exit && exit->Map != world->ID) {
      TRY(server->FinishExit(pos));
    } else {
      TRY(server->FinishMove(pos));
    }
    state.MoveApproved = false;
    if (map.station) {
      if (auto r = hooks.stationReached(); !r) hooks.notice(r.error().Message());
    }
  }
  if (route.empty()) coasting = false;
  if (!server && exit) {
    // Copied because exit points into map.exits, which the hook might change. Offline this runs
    // after each step, not only at the route's end.
    const travel::Exit to = *exit;
    TRY(hooks.exitReached(to));
  }
  return {};
}

base::Result<> playerWalk::walkDue(mapScene& map, base::Time now, bool ghost, walkRequests* server,
                                   online::State& state, walkHooks& hooks) {
  const std::optional<maps::Map>& world = map.world;
  bool stepped = false;
  while (!route.empty() && (!server || state.MoveApproved || redirect || coasting)) {
    const int next = route.front();
    if (!world::onMap(*world, next) || !world::onMap(*world, pos)) {
      hooks.notice(base::Sprintf("invalid cell %d", world::onMap(*world, pos) ? next : pos));
      route.clear();
      break;
    }
    const base::Duration d = motion::ExplorationStep(*world, pos, next, ghost);
    // A late frame catches up: with steps of 200 ms and 450 ms gone, two are taken and step
    // advances by 400, so the remaining 50 ms count towards the next.
    if (now.Sub(step) < d) break;
    pos = next;
    route.erase(route.begin());
    if (!stepped) hooks.stepped();
    stepped = true;
    step = step.Add(d);
    TRY(afterStep(map, server, state, hooks));
  }
  if (server && state.MoveApproved && !coasting && !redirect && !map.station &&
      travel::LastStepLeaves(map.exits, world->ID, route)) {
    TRY(server->FinishExit(route.front()));
    state.MoveApproved = false;
    // MoveApproved is false from here on, so coasting is what lets the loop above still take the
    // remaining step on a later call.
    coasting = true;
  }
  if (const int bad = dropBadCell(map); bad >= 0) hooks.notice(base::Sprintf("invalid cell %d", bad));
  return {};
}
