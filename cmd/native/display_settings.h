// The display preferences: the file that keeps them, the live values of
// the screens it saves and restores (the menu's options and key bindings,
// the banner's chat, heart, circle and muted channels, the grid, the world
// map's filters, the market's filter, the fight screen's looks), and the
// general options as the windows apply them.
#pragma once

#include <filesystem>

#include "internal/base/clock.h"
#include "native/fightui/fight_screen.h"
#include "native/menus/menus.h"
#include "native/npcui/ui_windows.h"
#include "native/worldmap/world_map.h"

namespace hud {
struct Banner;
}
struct partyColumn;

struct displaySettings {
  menus::MainMenu& menu;
  menus::KeyBindings& bindings;
  hud::Banner& ui;
  // The party column: its fight-group lock.
  partyColumn& party;
  // The map's grid switch.
  bool& grid;
  worldmap::Screen& atlasMap;
  npcui::UI& npc;
  fightui::UI& fight;
  base::Clock* const& clock;

  // The preferences file of the user's configuration folder; empty when
  // there is none.
  static std::filesystem::path path();
  // The live values the file holds.
  menus::DisplayPrefs prefs() const;
  void restore(const std::filesystem::path& path);
  // final: the run's last sync, which always tries a failed write again.
  void sync(bool final = false);
  void applyGeneral();
};
