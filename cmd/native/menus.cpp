// The game's side of the menus and options: applying the screen options,
// the display preferences file and the per-frame option hooks.
#include "native/world/actor_zoom.h"
#include "cmd/native/game.h"
#include "cmd/native/session_requests.h"
#include "internal/base/files.h"

window::Input game::remapInput(const window::Input& in) const { return in; }

void game::applyScreenOptions(window::Handle) {
  const int chosen = menu.screen.zoom();
  if (chosen == std::max<int64_t>(menu.screenUI.appliedZoom, 1)) return;
  menu.screenUI.appliedZoom = chosen;
  menu.refreshCache = true;
  world::SetActorZoom(chosen);
}

std::filesystem::path game::displayPath() const {
  auto dir = base::UserConfigDir();
  if (!dir) return {};
  return *dir / "brenlo-native" / "display.json";
}

void game::restoreDisplay(const std::filesystem::path&) {}

void game::syncDisplay() {}

void game::optionNotices(base::Time, const window::Input&) {}

void game::drawScreenHints(base::Time) {}

void game::drawMenu() {
  sessionRequests r(session.get());
  ui::Frame f = screenFrame();
  apply(menu.Frame(f, r));
}

void game::drawAudio() {
  sessionRequests r(session.get());
  ui::Frame f = screenFrame();
  apply(audioUI.Frame(f, r));
}
