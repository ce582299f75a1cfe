// The HUD's side of the world frame: its art in each atlas rebuild, the
// banner drawn with the windows that sit on it in their fixed order, the
// stat-point prompt and the screen the party column sees; over the records
// they read and set, bound once beside the shell (game.cpp). The input
// cascade is hud_input.cpp.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "internal/base/clock.h"
#include "internal/base/error.h"
#include "native/board/attack.h"
#include "native/catalog/catalog.h"
#include "native/fightui/fight_screen.h"
#include "native/maps/map.h"
#include "native/menus/menus.h"
#include "native/npcui/ui_windows.h"
#include "native/online/state.h"
#include "native/panels/panels.h"
#include "native/skillmenu/skill_menu.h"
#include "native/social/contacts.h"
#include "native/ui/capture.h"
#include "native/view/batch.h"
#include "native/view/fonts.h"
#include "native/window/input.h"
#include "native/world/actors_map.h"
#include "native/worldmap/world_map.h"

class panelRecipeBook;
struct hudHost;
struct options;
struct partyView;

namespace online {
class Session;
}
struct hudShell;
struct worldCamera;
struct chatLine;
struct itemDialogs;
struct overheadLabels;
struct bannerCircle;
struct quickBarGame;
struct actorPopup;

// What the HUD's drawing reaches: the HUD's host (the screens' frame
// record, the outcomes, the session's request sets), the shell and the
// records that work on it, and the world interface's records it reads and
// sets.
struct hudScreen {
  hudHost& host;
  hudShell& ui;
  chatLine& chat;
  itemDialogs& dialogs;
  overheadLabels& labels;
  bannerCircle& circle;
  quickBarGame& quickBar;
  const options& opt;
  online::State& state;
  view::Batch& batch;
  catalog::Catalog& cat;
  view::Fonts& fonts;
  ui::Capture& owner;
  // The frame's input as the previous frame left it: the pointer the
  // stat-point prompt opens at.
  window::Input& prev;
  menus::MainMenu& menu;
  fightui::UI& fight;
  board::rules& fightRules;
  npcui::UI& npc;
  panelRecipeBook& npcRecipes;
  worldmap::Screen& atlasMap;
  social::Contacts& social;
  // The loaded map and its camera, where a dragged item drops.
  const std::optional<maps::Map>& world;
  const worldCamera& camera;
  world::actorArt& looks;
  // The skill menu of the interactive objects and the actor menu.
  skillmenu::Menu& scenery;
  actorPopup& actorMenu;
  const std::unique_ptr<online::Session>& session;
  // The session as the character panels' requests, renewed at each rebuild.
  std::unique_ptr<panels::Requests>& panelRequests;
  // The status line.
  std::string& message;
  // The item chosen for use on a cell or a player.
  online::Item& aim;
};

// The banner's art that a rebuild keeps, and the art of this map and
// character, with the panels' hooks set.
base::Result<> addStaticHUD(hudScreen& h, view::Batch& b);
base::Result<> addHUD(hudScreen& h, view::Batch& b);
// The banner, the emote popup, the labels, the open character window and
// the aimed item's tip.
void drawHUD(hudScreen& h, base::Time now);
// Asks how many of the limit's points go to stat, at the pointer.
void chooseBoost(hudScreen& h, int64_t stat, int64_t limit);
// The screen around the party column: no window, popup, menu or
// targeting hides it.
partyView partyScreen(hudScreen& h);
