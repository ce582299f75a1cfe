// Clicks on the map turned into game actions: the path preview that
// follows the pointer, the dispatch of a click (a walk, an NPC window, the
// actor menu, a fight-board action, an object menu, an item use) and the
// fighters of the timeline. The walk itself and the ground under the
// pointer are the world screen's; the actor menu and the skins are the
// program's, reached through two hooks.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "internal/base/clock.h"
#include "native/board/attack.h"
#include "native/board/click.h"
#include "native/fightui/fight_screen.h"
#include "native/npcui/ui_windows.h"
#include "native/online/session.h"
#include "native/online/state.h"
#include "native/skillmenu/skill_menu.h"
#include "native/window/input.h"

namespace hud {
struct Banner;
}
struct mapScene;
struct playerWalk;

struct clickDispatch {
  mapScene& scene;
  // The player's walk the clicks start and preview.
  playerWalk& player;
  online::State& state;
  // The live session; none offline.
  const std::unique_ptr<online::Session>& session;
  // The actor under the pointer; 0 none.
  int64_t& target;
  // The item chosen for use on a cell or a player; ID 0 none.
  online::Item& aim;
  // The status line.
  std::string& message;
  // The fight screen's chosen spell, the board's rules and the fight
  // requests a board click sends (none offline).
  fightui::UI& fight;
  const board::rules& fightRules;
  board::CombatSession* const& combatServer;
  // The skill menu of the interactive objects.
  skillmenu::Menu& scenery;
  npcui::UI& npc;
  // The timeline's fighter infos.
  hud::Banner& ui;
  // The input of the click: where the object menu opens.
  const window::Input& prev;
  // Opens the actor menu of actor at the pointer.
  std::function<void(int64_t actor)> openActorMenu;
  // Readies the skins of a monster group about to be walked to.
  std::function<void(const online::Actor& group)> warmGroup;

  void previewWalk();
  void click(base::Time now);
  // The player's walk along path, its refusal in the status line.
  void walk(const std::vector<int>& path, base::Time now);
  // The aimed item used the way its target mode ("cell", "player") says.
  void useAim(const std::string& mode);
  // A fighter of the timeline hovered, or clicked.
  void timeline(int64_t fighter, bool clicked, base::Time now);
};
