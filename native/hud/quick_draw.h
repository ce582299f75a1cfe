// The quick bar's drawing: its two turned tabs, the shortcut cells of the
// shown tab (icons, stack sizes, recast delays, greyed and blocked tints,
// the selected spell's frame), the extended bar, the icon that follows a
// drag between cells and a character panel's drag heading for the bar,
// with the tooltip of what the pointer rests on and the key label of a
// cell. Coordinates are banner units unless pixels are said.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "native/catalog/catalog.h"
#include "native/hud/quick_bar.h"
#include "native/online/state.h"
#include "native/panels/panels.h"
#include "native/view/batch.h"

namespace hud {

// What the bar's drawing reads of the screen this frame.
struct QuickDrawView {
  const online::State& state;
  const catalog::Catalog& cat;
  // live: the extended bar is shown and no character window is open.
  QuickLayout layout;
  // The extended bar is shown, whether a character window is open or not.
  bool wideEnabled = false;
  const QuickGestures& gestures;
  // Spell icon by id, 0 the melee cell's.
  const std::map<int64_t, view::TileRef>& spells;
  // The item icons, the items' uses and the panel's own drag.
  const panels::Panel& panel;
  // The key label of position p, " (1)" or " (Ctrl + 1)"; empty for none.
  std::function<std::string(int64_t)> keyLabel = {};
  // The fight screen's selected spell; -1 none.
  int64_t selected = -1;
  // The fight rules the spells' availability is judged with.
  const board::rules& rules = board::NoRules();
};

// The bar for one frame with the pointer at (x, y); the tab follows a
// panel drag of a spell or a consumable. tip receives the text of what
// the pointer rests on (empty for nothing); its buffer is kept, so that a
// frame that repeats the previous one asks nothing of the heap.
void drawQuickBar(view::Batch& b, const QuickDrawView& v, bool& itemTab, double x, double y, std::string& tip);

// The cells of positions first to last of the tab; the hovered position's
// text goes to tip (left alone when no drawn cell is hovered).
void drawShortcutCells(view::Batch& b, const QuickDrawView& v, bool itemTab, int64_t first, int64_t last,
                       int64_t hovered, std::string& tip);

// One spell's icon at cell (x, y), tinted by whether it can be cast in a
// started fight, with its recast delay; its text into text when given.
void spellShortcut(view::Batch& b, const QuickDrawView& v, int64_t id, double x, double y, std::string* text);

// The dragged shortcut's icon under the pointer and the frame of the cell
// it would land on.
void drawQuickDrag(view::Batch& b, const QuickDrawView& v, bool itemTab, double x, double y);

// The cell a window point (pixels) lands on for a panel drag of a spell or
// an item: the banner cells, then the extended bar while it is shown; -1
// for none, and for an item in a fight.
int64_t panelShortcutAt(const QuickLayout& l, bool wideEnabled, bool fighting, double px, double py, bool spell);

// A spell or consumable dragged out of the open character panel toward the
// bar: the extended bar and its cells, the cell it would land on, and the
// dragged icon under the pointer (x, y).
void drawPanelShortcutDrag(view::Batch& b, const QuickDrawView& v, bool& itemTab, double x, double y);

}  // namespace hud
