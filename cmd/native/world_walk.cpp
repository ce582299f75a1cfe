// The player's walk on the world screen: a walk asked (offline at once,
// online through the session's move request), the redirect of an approved
// walk, the approval that turns the server's path into the route, and the
// steps taken as they fall due with the walk's end acknowledged.
#include <algorithm>

#include "cmd/native/world_screen.h"
#include "internal/base/format.h"
#include "native/motion/timing.h"
#include "native/world/scene_common.h"

base::Result<> worldScreen::walk(const std::vector<int>& path, base::Time now, walkRequests* server,
                                 online::State& state) {
  if (path.empty()) return base::Fail("Chemin inaccessible");
  if (path.size() == 1) return {};
  if (server) {
    const std::vector<int64_t> cells(path.begin(), path.end());
    TRY(server->MoveAnimated(world->Width, cells));
    state.Moving = true;
  }
  route.assign(path.begin() + 1, path.end());
  step = now;
  return {};
}

base::Result<> worldScreen::redirectWalk(walkRequests& server, online::State& state) {
  const std::vector<int64_t> cells(preview.path.begin(), preview.path.end());
  TRY(server.RedirectMove(world->Width, cells));
  state.MoveApproved = false;
  route.resize(1);
  preview.clear();
  station.reset();
  redirect = true;
  return {};
}

void worldScreen::approvedWalk(const online::Actor* self, walkRequests& server, online::State& state, base::Time now,
                               walkHooks& hooks) {
  std::vector<int64_t> path;
  if (self) path = self->MovementPath(world->Width, int64_t(world->Cells.size()));
  if (path.size() < 2) {
    // One malformed approval must not end the client: the walk is dropped
    // and acknowledged where the server has the actor, so the session
    // does not wait for it forever.
    hooks.notice(base::Sprintf("invalid movement on map %d", world->ID));
    route.clear();
    redirect = false;
    if (self && world::onMap(*world, int(self->Cell))) {
      if (auto r = server.FinishMove(self->Cell); !r) hooks.notice(r.error().Message());
    }
    state.MoveApproved = false;
    return;
  }
  if (redirect && !route.empty() && route.back() == path.front()) {
    route.insert(route.end(), path.begin() + 1, path.end());
  } else {
    pos = int(path.front());
    route.assign(path.begin() + 1, path.end());
    step = now;
  }
  redirect = false;
}

const travel::Exit* worldScreen::routeExit() const {
  if (!world || route.empty()) return nullptr;
  auto m = exits.find(world->ID);
  if (m == exits.end()) return nullptr;
  auto e = m->second.find(route.back());
  return e != m->second.end() && e->second.Map != world->ID ? &e->second : nullptr;
}

base::Result<> worldScreen::afterStep(walkRequests* server, online::State& state, walkHooks& hooks) {
  const travel::Exit* exit = nullptr;
  if (auto m = exits.find(world->ID); m != exits.end()) {
    if (auto e = m->second.find(pos); e != m->second.end()) exit = &e->second;
  }
  if (server && route.empty() && !redirect) {
    if (exit && exit->Map != world->ID) {
      TRY(server->FinishExit(pos));
    } else {
      TRY(server->FinishMove(pos));
    }
    state.MoveApproved = false;
    if (station) {
      if (auto r = hooks.stationReached(); !r) hooks.notice(r.error().Message());
    }
  }
  if (route.empty()) coasting = false;
  if (!server && exit) {
    const travel::Exit to = *exit;
    TRY(hooks.exitReached(to));
  }
  return {};
}

base::Result<> worldScreen::walkDue(base::Time now, bool ghost, walkRequests* server, online::State& state,
                                    walkHooks& hooks) {
  bool stepped = false;
  while (!route.empty() && (!server || state.MoveApproved || redirect || coasting)) {
    const int next = route.front();
    if (!world::onMap(*world, next) || !world::onMap(*world, pos)) {
      hooks.notice(base::Sprintf("invalid cell %d", world::onMap(*world, pos) ? next : pos));
      route.clear();
      break;
    }
    const base::Duration d = motion::ExplorationStep(*world, pos, next, ghost);
    if (now.Sub(step) < d) break;
    pos = next;
    route.erase(route.begin());
    if (!stepped) hooks.stepped();
    stepped = true;
    step = step.Add(d);
    TRY(afterStep(server, state, hooks));
  }
  if (server && state.MoveApproved && !coasting && !redirect && !station &&
      travel::LastStepLeaves(exits, world->ID, route)) {
    TRY(server->FinishExit(route.front()));
    state.MoveApproved = false;
    coasting = true;
  }
  if (const int bad = dropBadCell(); bad >= 0) hooks.notice(base::Sprintf("invalid cell %d", bad));
  return {};
}
