// The quick bar's side of the world interface: its layout on this frame's
// stage with the general options, the gestures and keys steps of the input
// cascade, the item double click while targeting, the panels' drop hooks
// and the drawing with its tooltip, over the records it reads and sets.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "internal/base/clock.h"
#include "native/board/attack.h"
#include "native/catalog/catalog.h"
#include "native/fightui/fight_screen.h"
#include "native/hud/quick_bar.h"
#include "native/menus/bindings.h"
#include "native/menus/menus.h"
#include "native/npcui/ui_windows.h"
#include "native/online/state.h"
#include "native/ui/capture.h"
#include "native/view/batch.h"
#include "native/window/input.h"

namespace hud {
struct Banner;
}
struct hudHost;
struct displaySettings;

// What the bar's steps reach: the HUD's host (the session's request sets,
// the screens' frame record), the banner that carries the bar, the snapshot
// and the records of the world interface the bar reads and sets. Made once
// beside the shell (game.cpp); it only binds references.
struct quickBarGame {
  hudHost& host;
  hud::Banner& ui;
  online::State& state;
  catalog::Catalog& cat;
  menus::KeyBindings& bindings;
  menus::MainMenu& menu;
  displaySettings& display;
  fightui::UI& fight;
  board::rules& fightRules;
  npcui::UI& npc;
  view::Batch& batch;
  ui::Capture& owner;
  // The frame's input as the previous frame left it: the pointer a
  // quantity prompt opens at.
  window::Input& prev;
  int64_t& framesDrawn;
  // The status line.
  std::string& message;
  // The item chosen for use on a cell or a player.
  online::Item& aim;
};

// The bar's cells on the stage the cascade set this frame; the extended
// bar is hit only while it shows and no character window is open.
hud::QuickLayout quickLayout(const quickBarGame& q);
// The extended bar shows (the option hides it outside fights).
bool wideEnabled(const quickBarGame& q);
bool wideOver(const quickBarGame& q, double u, double o);
// Step 18: drags, presses, the spell double click, the extended bar.
bool quickGesture(quickBarGame& q, base::Time now, double u, double o, const window::Input& in);
// Step 30: the tabs, B, extended-bar clicks and the item keys and clicks.
bool quickInput(quickBarGame& q, base::Time now, double u, double o, const window::Input& in);
// A click completing a double click on the item shortcut under (u, o).
bool quickDouble(quickBarGame& q, base::Time now, double u, double o);
// The panels' hooks: the cell a drag lands on, the quantity of a stack.
int64_t panelShortcutAt(const quickBarGame& q, double px, double py, bool spell);
void chooseQuickQuantity(quickBarGame& q, const online::Item& item, int64_t slot);
// The bar at the pointer (banner units); the text of what it rests on.
std::string_view drawQuickBar(quickBarGame& q, double u, double o);
// After the open character panel: its drag heading for the bar.
void drawPanelShortcutDrag(quickBarGame& q, double u, double o);
