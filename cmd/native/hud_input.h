// The HUD's input cascade over the records its layers read and set, bound
// once beside the shell (game.cpp): the table of hud_cascade.h walked in its
// order each frame.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "internal/base/clock.h"
#include "internal/base/error.h"
#include "native/fightui/fight_screen.h"
#include "native/interactive/catalog.h"
#include "native/maps/map.h"
#include "native/menus/menus.h"
#include "native/npcui/ui_windows.h"
#include "native/online/state.h"
#include "native/skillmenu/skill_menu.h"
#include "native/social/contacts.h"
#include "native/sound/engine.h"
#include "native/ui/capture.h"
#include "native/view/batch.h"
#include "native/window/input.h"
#include "native/worldmap/world_map.h"

namespace online {
class Session;
}
struct hudHost;
struct hudShell;
struct chatLine;
struct itemDialogs;
struct bannerCircle;
struct displaySettings;
struct quickBarGame;
struct hudScreen;
struct actorPopup;
struct hudTake;

// The menu's layer of the cascade, answered by the menus' side.
class menuLayer {
 public:
  // True when the menu takes the frame's input, which its frame then
  // handles as it draws; a confirmed quit is the "finished smoke test"
  // error.
  virtual bool wants() = 0;

 protected:
  ~menuLayer() = default;
};

// What the cascade's layers reach: the HUD's host, the shell and the
// records that work on it, and the world interface's records the layers
// read and set.
struct cascadeGame {
  hudHost& host;
  hudShell& ui;
  chatLine& chat;
  itemDialogs& dialogs;
  bannerCircle& circle;
  displaySettings& display;
  quickBarGame& quickBar;
  // The HUD's drawing, for the screen around the party column.
  hudScreen& hudView;
  online::State& state;
  view::Batch& batch;
  // Who holds this frame's pointer and keys: the layer that took the input.
  ui::Capture& owner;
  // The previous frame's input (a right press that started there).
  const window::Input& prev;
  menus::MainMenu& menu;
  menuLayer& menuInput;
  fightui::UI& fight;
  npcui::UI& npc;
  worldmap::Screen& atlasMap;
  social::Contacts& social;
  // The interactive objects and the loaded map, none before the first.
  const interactive::Catalog& objects;
  const std::optional<maps::Map>& world;
  // The skill menu of the interactive objects and the actor menu.
  skillmenu::Menu& scenery;
  actorPopup& actorMenu;
  const std::unique_ptr<online::Session>& session;
  // The status line.
  std::string& message;
  // The item chosen for use on a cell or a player.
  online::Item& aim;
  sound::Engine& audio;
  base::Clock* const& clock;

  void play(int64_t effect) { audio.Play(effect); }
};

// The input cascade: the layers of hudLayers asked in their order.
base::Result<hudTake> cascadeInput(cascadeGame& g, const window::Input& in);
