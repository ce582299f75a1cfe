// Clicks on the map turned into walks: the path preview that follows the
// pointer, the walk itself (offline at once, online through the session's
// move request) and the redirect of an approved walk.
#include "cmd/native/game.h"
#include "native/travel/path.h"

namespace {

constexpr int64_t npcKind = -4;
constexpr int64_t groupKind = -3;

}  // namespace

int game::pickGround(double, double) const { return -1; }

bool game::groundDropAt(double px, double py) const {
  if (!world || scale <= 0 || px < 0 || py < 0 || py <= ui.y || !insideMap(px, py)) return false;
  if (fightFactsOf(state).active || state.Moving || state.LoadingMap || state.npc().Active() || state.Portail.Open) {
    return false;
  }
  return scene::Pick(*world, (px - x) / scale, (py - y) / scale) >= 0;
}

void game::previewWalk() {
  int start = pos;
  if (canRedirect()) {
    start = route.front();
  } else if (!route.empty() || state.Moving) {
    preview.clear();
    return;
  }
  if (fightFactsOf(state).active || hover < 0 || object || aim.ID != 0) {
    preview.clear();
    return;
  }
  int end = hover;
  if (session && target != 0) {
    auto it = state.Actors.find(target);
    if (it != state.Actors.end()) {
      const online::Actor& a = it->second;
      if (a.Kind == npcKind || (a.ID > 0 && a.ID != state.Self)) {
        preview.clear();
        return;
      }
      if (a.Kind == groupKind) end = int(a.Cell);
    }
  }
  if (!preview.empty() && preview.front() == start && preview.back() == end) return;
  const travel::Exits* here = nullptr;
  if (auto it = exits.find(world->ID); it != exits.end()) here = &it->second;
  preview = travel::PathWithExits(&*world, start, end, here);
}

void game::clickWorld(base::Time now) {
  message.clear();
  if (fightFactsOf(state).active) return;
  if (object) {
    openScenery();
    return;
  }
  const online::Actor* a = nullptr;
  if (auto it = state.Actors.find(target); target != 0 && it != state.Actors.end()) a = &it->second;
  if (!a || !session) {
    walk(preview, now);
    return;
  }
  if (a->Kind == npcKind) {
    if (auto r = npc.Open(session.get(), *a); !r) message = r.error().Message();
    return;
  }
  if (a->Kind == groupKind) {
    walk(preview, now);
    return;
  }
  if (a->ID > 0 && a->ID != state.Self) {
    duelID = a->ID;
    actorPress = 0;
    duelX = double(prev.X);
    duelY = double(prev.Y);
    return;
  }
  walk(preview, now);
}

void game::walk(const std::vector<int>& path, base::Time now) {
  if (path.empty()) {
    message = "Chemin inaccessible";
    return;
  }
  if (path.size() == 1) return;
  if (session) {
    const std::vector<int64_t> cells(path.begin(), path.end());
    if (auto r = session->MoveAnimated(world->Width, cells); !r) {
      message = r.error().Message();
      return;
    }
    state.Moving = true;
  }
  route.assign(path.begin() + 1, path.end());
  step = now;
}

void game::redirectWalk() {
  const std::vector<int64_t> cells(preview.begin(), preview.end());
  if (auto r = session->RedirectMove(world->Width, cells); !r) {
    message = r.error().Message();
    return;
  }
  state.MoveApproved = false;
  route.resize(1);
  preview.clear();
  station.reset();
  redirect = true;
}
