// The quick bar's side of the game record: its layout on this frame's
// stage with the general options, the gestures and keys steps of the input
// cascade, the item double click while targeting, the panels' drop hooks
// and the drawing with its tooltip.
#pragma once

#include <cstdint>
#include <string_view>

#include "internal/base/clock.h"
#include "native/hud/quick_bar.h"
#include "native/online/state.h"
#include "native/window/input.h"

struct game;

// The bar's cells on the stage the cascade set this frame; the extended
// bar is hit only while it shows and no character window is open.
hud::QuickLayout quickLayout(const game& g);
// The extended bar shows (the option hides it outside fights).
bool wideEnabled(const game& g);
bool wideOver(const game& g, double u, double o);
// Step 18: drags, presses, the spell double click, the extended bar.
bool quickGesture(game& g, base::Time now, double u, double o, const window::Input& in);
// Step 30: the tabs, B, extended-bar clicks and the item keys and clicks.
bool quickInput(game& g, base::Time now, double u, double o, const window::Input& in);
// A click completing a double click on the item shortcut under (u, o).
bool quickDouble(game& g, base::Time now, double u, double o);
// The panels' hooks: the cell a drag lands on, the quantity of a stack.
int64_t panelShortcutAt(const game& g, double px, double py, bool spell);
void chooseQuickQuantity(game& g, const online::Item& item, int64_t slot);
// The bar at the pointer (banner units); the text of what it rests on.
std::string_view drawQuickBar(game& g, double u, double o);
// After the open character panel: its drag heading for the bar.
void drawPanelShortcutDrag(game& g, double u, double o);
