// The skill menu's frame over the session's requests, the walk it asks for,
// and the use that waits for that walk.
#include "cmd/native/skill_menu.h"

#include <optional>
#include <utility>

#include "cmd/native/click_dispatch.h"
#include "cmd/native/hud_host.h"
#include "cmd/native/map_scene.h"
#include "cmd/native/world_walk.h"

void sceneryFrame(hudHost& host, skillmenu::Menu& menu, clickDispatch& clicks, base::Clock& clock) {
  mapScene& scene = clicks.scene;
  if (!scene.world) return;
  online::AllRequests& r = host.requests();
  ui::Frame f = host.screenFrame();
  const skillmenu::Outcome out =
      menu.Frame(f, r, scene.place(clicks.player, host.online()), scene.object ? &*scene.object : nullptr);
  host.apply(out);
  // The outcome is applied above even when no walk is asked for.
  if (out.Walk.empty()) return;
  clicks.walk(out.Walk, clock.Now());
  // A station is kept only if the dispatch left a route to walk; without one, no walk's end would
  // come to use it.
  if (out.Station && !clicks.player.route.empty()) scene.station = out.Station;
}

base::Result<> finishStation(hudHost& host, mapScene& scene, const playerWalk& walk) {
  // Takes the station out before any check, so one call settles it: a walk that ended elsewhere
  // drops the use rather than leaving it for a later walk.
  const std::optional<world::pendingStation> st = std::exchange(scene.station, std::nullopt);
  if (!st || !host.online() || !scene.world || !skillmenu::Arrived(scene.place(walk, host.online()), *st)) return {};
  online::AllRequests& r = host.requests();
  return skillmenu::Use(r, st->cell, st->skill);
}
