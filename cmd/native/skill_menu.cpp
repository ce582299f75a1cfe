// The game's side of the skill menu: the menu's frame over the session's
// requests, the walk it asks for, and the use that waits for that walk.
#include "cmd/native/click_dispatch.h"
#include "cmd/native/game.h"
#include "cmd/native/session_requests.h"
#include "cmd/native/world_screen.h"

void game::drawScenery() {
  if (!scene.world) return;
  online::AllRequests& r = requestSets(session.get());
  ui::Frame f = screenFrame();
  const skillmenu::Outcome out = scenery.Frame(f, r, scenePlace(), scene.object ? &*scene.object : nullptr);
  apply(out);
  if (out.Walk.empty()) return;
  clicks.walk(out.Walk, clock->Now());
  if (out.Station && !scene.route.empty()) scene.station = out.Station;
}

base::Result<> game::finishStation() {
  const std::optional<pendingStation> st = std::exchange(scene.station, std::nullopt);
  if (!st || !session || !scene.world || !skillmenu::Arrived(scenePlace(), *st)) return {};
  online::AllRequests& r = requestSets(session.get());
  return skillmenu::Use(r, st->cell, st->skill);
}
