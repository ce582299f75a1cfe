// The walk preview and its search memory.
#include "native/world/walking.h"

#include "native/travel/path.h"
#include "native/world/scene_common.h"

namespace world {

void walkPreview::search(const maps::Map& m, const travel::Exits* exits, int from, int to) {
  // A found path is matched by its own first and last cells, so a path written from elsewhere is
  // kept only when it joins from and to. An empty path has no cells to compare, so start and end
  // tell which search it answered.
  const bool same = path.empty() ? start == from && end == to : path.front() == from && path.back() == to;
  if (same) return;
  path = travel::PathWithExits(&m, from, to, exits);
  start = from;
  end = to;
}

void previewWalk(walkPreview& preview, const online::State& state, const maps::Map& m, const travel::Table& exits,
                 int pos, const std::vector<int>& route, const previewInput& in) {
  int start = pos;
  if (in.redirect) {
    // Needs a non-empty route whenever redirect is set: front() has no value to give otherwise.
    start = route.front();
  } else if (!route.empty() || state.Moving) {
    preview.clear();
    return;
  }
  if (state.combat().Active || in.hover < 0 || in.object || in.aiming) {
    preview.clear();
    return;
  }
  int end = in.hover;
  if (in.online && in.target != 0) {
    if (auto it = state.Actors.find(in.target); it != state.Actors.end()) {
      const online::Actor& a = it->second;
      if (a.Kind == online::KindNPC || (a.ID > 0 && a.ID != state.Self)) {
        preview.clear();
        return;
      }
      // The group's cell replaces the hovered one, so pointing at 64 with a group on 62 previews
      // the walk to 62.
      if (a.Kind == online::KindMonsterGroup) end = int(a.Cell);
    }
  }
  preview.search(m, exitsOf(exits, m.ID), start, end);
}

}  // namespace world
