// The windows of the world screen outside the HUD's input cascade, drawn
// once a frame after the HUD, and the resets of the interface when an
// exchange window opens; over the records they read and set, bound once
// beside the shell (game.cpp).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "internal/base/clock.h"
#include "native/catalog/catalog.h"
#include "native/fightui/cast_preview.h"
#include "native/fightui/fight_screen.h"
#include "native/interactive/catalog.h"
#include "native/menus/bindings.h"
#include "native/npcui/ui_windows.h"
#include "native/online/requests.h"
#include "native/online/state.h"
#include "native/skillmenu/skill_menu.h"
#include "native/social/contacts.h"
#include "native/sound/engine.h"
#include "native/ui/capture.h"
#include "native/view/batch.h"
#include "native/world/scenery.h"
#include "native/worldmap/world_map.h"

namespace emote {
struct Popup;
}
namespace hud {
struct Banner;
}
struct hudHost;
struct clickDispatch;
struct actorPopup;

// What the open windows reach: the HUD's host (the screens' frame record,
// the outcomes, the session's request sets), the banner, the emote popup
// and the windows themselves, and the world interface's records they read
// and set.
struct openWindows {
  hudHost& host;
  hud::Banner& ui;
  // The emote popup beside the banner.
  emote::Popup& popup;
  online::State& state;
  view::Batch& batch;
  catalog::Catalog& cat;
  ui::Capture& owner;
  menus::KeyBindings& bindings;
  // The interactive objects, the use that waits for the walk's end and the
  // cell under the pointer.
  const interactive::Catalog& objects;
  std::optional<world::pendingStation>& station;
  const int& hover;
  // The skill menu of the interactive objects.
  skillmenu::Menu& scenery;
  actorPopup& actorMenu;
  worldmap::Screen& atlasMap;
  social::Contacts& social;
  npcui::UI& npc;
  fightui::UI& fight;
  fightui::CastPreview& castForecast;
  // The live session's fight requests; none offline.
  online::FightRequests* const& fightServer;
  // The actor under the pointer.
  const int64_t& target;
  // The item chosen for use on a cell or a player.
  online::Item& aim;
  // The status line.
  std::string& message;
  sound::Engine& audio;
  base::Clock* const& clock;
};

// At most one of the exclusive windows (actor menu, travel window, world
// map, contacts, NPC layer) by a fixed priority, else the fight screen with
// its companions; the skill menu's walk starts through clicks.
// panelOrPopup: a character window or the emote popup is up.
void drawWindows(openWindows& w, clickDispatch& clicks, bool panelOrPopup);
// The chat-item viewer, drawn after the other windows.
void drawChatItem(openWindows& w);
// An exchange window or a trade that opened since before: that window's
// state is reset and the other windows close; true when one opened.
bool tradeOpened(openWindows& w, const online::NPC& before);
