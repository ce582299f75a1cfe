// The steps of the world frame, each over the records it reads and sets:
// the session's changes (with the fight's start or end and the interface
// sounds), the map wanted, the atlas rebuild, the player's walk, the
// pointer on the map and the frame's picture. The views only bind
// references; they are made once with the game record (game.cpp), whose
// loop runs the steps in their order (world_frame.cpp).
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
#include "native/menus/menus.h"
#include "native/npcui/ui_windows.h"
#include "native/online/requests.h"
#include "native/online/state.h"
#include "native/skillmenu/skill_menu.h"
#include "native/social/contacts.h"
#include "native/sound/engine.h"
#include "native/ui/capture.h"
#include "native/vfx/vfx.h"
#include "native/view/batch.h"
#include "native/window/input.h"
#include "native/window/window.h"
#include "native/world/actors_map.h"
#include "native/world/auto_turn.h"
#include "native/world/combat_animation.h"
#include "native/world/scenery.h"
#include "native/worldmap/world_map.h"

namespace online {
class Session;
}
struct actorPopup;
struct bannerCircle;
struct clickDispatch;
struct hudHost;
struct hudScreen;
struct hudShell;
struct itemDialogs;
struct mapLoader;
struct menuHost;
struct openWindows;
struct options;
struct scenePainter;
struct mapScene;
struct playerWalk;
struct worldCamera;

// What the start or the end of a fight resets: the fight music and its
// sound, the walk, the windows and menus that do not stay open in a fight,
// the fighters' animations and the automatic end of turn.
struct combatReset {
  const online::State& state;
  sound::Engine& audio;
  fightui::UI& fight;
  hudShell& ui;
  mapScene& scene;
  playerWalk& walk;
  worldmap::Screen& atlasMap;
  social::Contacts& social;
  actorPopup& actorMenu;
  skillmenu::Menu& scenery;
  world::animationState& actions;
  world::autoTurn& turn;
};

void combatChanged(const combatReset& r);

// What the session's changes reach: the snapshot, taken anew each frame,
// and what reacts to it (the wells, the walk, the sounds, the status line,
// the automatic end of turn, the windows the server opens).
struct sessionStep {
  const std::unique_ptr<online::Session>& session;
  online::State& state;
  mapScene& scene;
  playerWalk& walk;
  hudShell& ui;
  world::sceneryArt& decor;
  sound::Engine& audio;
  std::string& message;
  // The fight requests of the live session; none offline.
  online::FightRequests* const& fightServer;
  world::autoTurn& turn;
  const menus::GeneralOptions& general;
  fightui::UI& fight;
  const board::rules& fightRules;
  openWindows& windows;
  // What a fight's start or end resets.
  combatReset reset;
};

// What choosing the map reads: the player's place in the snapshot or, at
// start-up and offline, in the options; the loader that switches maps.
struct mapStep {
  const online::State& state;
  mapScene& scene;
  playerWalk& walk;
  const std::unique_ptr<online::Session>& session;
  base::Clock* const& clock;
  const options& opt;
  mapLoader& loader;
};

// What the atlas rebuild asks for art: each screen that may lack some, and
// the loader that packs it.
struct atlasStep {
  const online::State& state;
  const hudShell& ui;
  menus::MainMenu& menu;
  world::actorArt& looks;
  mapLoader& loader;
  const npcui::UI& npc;
  const worldmap::Screen& atlasMap;
  const vfx::Engine& effects;
  const fightui::UI& fight;
  base::Clock* const& clock;
};

// What the player's walk reaches: the walk on the map scene and the session
// it is sent through, and what a step, a station or an exit tells.
struct walkStep {
  const std::unique_ptr<online::Session>& session;
  mapScene& scene;
  playerWalk& walk;
  online::State& state;
  base::Clock* const& clock;
  sound::Engine& audio;
  std::string& message;
  hudHost& host;
  mapLoader& loader;
  world::sceneryArt& decor;
  world::actorArt& looks;
  const options& opt;
};

// What the pointer on the map reaches: the camera and the hovered cell,
// the figures and what is picked under the pointer, and the click.
struct pointerStep {
  mapScene& scene;
  playerWalk& walk;
  worldCamera& camera;
  // A redirected walk clears its approval.
  online::State& state;
  const std::unique_ptr<online::Session>& session;
  std::string& message;
  world::animationState& actions;
  vfx::Engine& effects;
  sound::Engine& audio;
  world::actorArt& looks;
  const scenePainter& painter;
  const catalog::Catalog& cat;
  const menus::GeneralOptions& general;
  // The actor under the pointer; 0 none.
  int64_t& target;
  hudShell& ui;
  clickDispatch& clicks;
  view::Batch& batch;
  const online::Item& aim;
  hudHost& host;
  const world::sceneryArt& decor;
};

// What the frame's picture is drawn from: the scene, then the interface's
// layers in their order.
struct drawStep {
  scenePainter& painter;
  const mapScene& scene;
  hudScreen& hudView;
  openWindows& windows;
  clickDispatch& clicks;
  hudShell& ui;
  bannerCircle& circle;
  const ui::Capture& owner;
  itemDialogs& dialogs;
  npcui::UI& npc;
  view::Batch& batch;
  menuHost& menuSide;
};

base::Result<> drawFrame(const drawStep& d, base::Time now, double width, double height);

// The steps' views, made together once the records they bind are made.
struct frameSteps {
  sessionStep session;
  mapStep map;
  atlasStep atlas;
  walkStep walk;
  pointerStep pointer;
  drawStep draw;
};

struct game;
// The views over the game record's fields, made last with the game
// (game_records.cpp).
std::unique_ptr<frameSteps> makeFrameSteps(game& g);
