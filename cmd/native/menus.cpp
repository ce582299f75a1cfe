// The game's side of the menus and options: applying the screen options,
// the display preferences file and the per-frame option hooks.
#include "cmd/native/menus.h"

#include "native/world/actor_zoom.h"
#include "cmd/native/game.h"
#include "internal/base/files.h"
#include "internal/base/format.h"

std::string keyBindings::name(int action) const {
  if (action < 0 || size_t(action) >= codes.size()) return "";
  const int64_t code = codes[size_t(action)];
  if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z')) return std::string(1, char(code));
  return base::Sprintf("Touche %d", code);
}

window::Input game::remapInput(const window::Input& in) const { return in; }

void game::applyScreenOptions(window::Handle) {
  const int chosen = menu.screen.ActorZoom;
  if (chosen == menu.screenUI.published) return;
  if (chosen == 1 || chosen == 2 || chosen == 4 || chosen == 8) {
    // The first frame only publishes: the art is not built yet.
    if (menu.screenUI.published != 0) menu.refreshCache = true;
    world::SetActorZoom(chosen);
  }
  menu.screenUI.published = chosen;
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

void game::drawMenu() {}

void game::drawAudio() {}
