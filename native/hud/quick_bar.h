// The quick bar's cells and the extended bar: where each shortcut position
// sits on the banner, which cell a point hits, the extended bar's size and
// its place kept inside the window, the shortcut held at a position, and
// the move of a shortcut dragged onto another cell. Coordinates are banner
// units (742 x 130, negative above the banner).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "internal/base/clock.h"
#include "native/online/requests.h"
#include "native/window/input.h"

#include "internal/base/error.h"
#include "native/board/attack.h"
#include "native/online/state.h"
#include "native/ui/stage.h"
#include "native/view/batch.h"

namespace hud {

// Position 0 is the melee cell, 1-14 the banner cells, 15-24 the extended
// bar; an item shortcut's slot is its position + 34.
inline constexpr int64_t ItemSlotOffset = 34;
inline constexpr double CellSize = 25;
inline constexpr double WideHeight = 29;

// The extended bar's cells: BarSize when it is 1-10, otherwise 10.
int64_t wideCount(int64_t barSize);
double wideWidth(int64_t barSize);
// The last position of a tab: 23 for items, 24 for spells.
int64_t quickSlots(bool itemTab);

// The spell whose slot is p (1-24); 0 for none.
int64_t quickSpell(const online::State& s, int64_t p);
// The first carried item of slot p + 34 with a quantity (p 1-23); the empty
// item otherwise.
online::Item quickItem(const online::State& s, int64_t p);
// The tab under (x, y): 0 spells, 1 items, -1 none.
int quickTab(double x, double y);

struct WideBar {
  bool open = false;
  // Moved by the player at least once; until then it sits at (447, -100).
  bool placed = false;
  bool grab = false;
  double x = 0, y = 0;
  double gx = 0, gy = 0;
  int64_t frame = 0;
};

// The quick bar's geometry on one stage, with the extended bar's options.
struct QuickLayout {
  ui::Stage at;
  int64_t barSize = 10;
  const WideBar* wide = nullptr;
  // The extended bar is drawn and hit (shown, and no character window).
  bool live = false;

  // The bar's origin (x, y) kept inside the window and above the banner.
  std::pair<double, double> clamp(double x, double y) const;
  std::pair<double, double> origin() const;
  // The top-left of the cell at position p.
  std::pair<double, double> slotPosition(int64_t p) const;
  bool over(double x, double y) const;
  // The extended position hit on a tab, or -1.
  int64_t wideSlotAt(bool itemTab, double x, double y) const;
  // The position hit (the banner cells first), or -1.
  int64_t slotAt(bool itemTab, double x, double y) const;
};

// Moves a shortcut as a drag ends.
using ShortcutMover = online::CharacterRequests;

// A shortcut dragged from position start: a spell, or an item by id.
struct ShortcutDrag {
  int64_t id = 0;
  int64_t slot = 0;
  bool item = false;
};

// The dragged shortcut onto target: nothing outside the tab's positions or
// on the start cell; "Impossible en combat" for an item in a fight and
// "Raccourci modifié" when the start cell no longer holds the shortcut.
base::Result<> swapShortcuts(ShortcutMover& m, const online::State& s, const ShortcutDrag& d, int64_t target);

// The extended bar's background, its handle (lit while pointed at or
// grabbed) and the empty cells of the tab's positions; the handle's tip
// when the pointer (x, y) is on it, else empty.
std::string_view drawWide(view::Batch& b, const QuickLayout& l, bool itemTab, bool grabbed, double x, double y);

// A spell or item held on a cell: pressed, or dragged towards another.
struct QuickDrag {
  int64_t id = 0;
  int64_t slot = 0;
  bool item = false;
  // The drag grew out of a press without Shift.
  bool plain = false;
  // The start point.
  double x = 0, y = 0;
  // The frame that last refreshed it; a gesture not refreshed on the
  // previous frame is dropped.
  int64_t frame = 0;
  // The fight screen's selected spell when the gesture started.
  int64_t selected = -1;
  bool restored = false;
};

// What the gestures read of the rest of the screen.
struct QuickContext {
  const online::State& state;
  QuickLayout layout;
  // The frame counter.
  int64_t frames = 0;
  // The item tab shows.
  bool itemTab = false;
  // The fight screen's selected spell, which a drag puts back.
  int64_t& selected;
  // None offline.
  ShortcutMover* mover = nullptr;
  // The fight rules a spell is checked with before it is selected.
  const board::rules& rules = board::NoRules();
};

struct QuickOutcome {
  bool taken = false;
  // The pointer is the HUD's this frame.
  bool pointer = false;
  std::string message;
  // Open the spell information on this spell; 0 none.
  int64_t spellInfo = 0;
  bool stopTyping = false;
  // The item double click waiting is cancelled.
  bool resetQuick = false;
  // A click on an extended item cell: the item press at this position.
  int64_t itemPress = -1;
};

// The drags, the pending press, the spell double click and the extended bar.
struct QuickGestures {
  QuickDrag drag;
  QuickDrag press;
  int64_t spell = 0;
  base::Time spellClick;
  WideBar wide;
  // The bar's tooltip as last drawn, its buffer kept between frames.
  std::string tip;

  // Dragging the extended bar by its handle; true when it took the frame.
  bool wideMove(const QuickContext& c, QuickOutcome& out, double x, double y, const window::Input& in);
  // The quick bar's gestures step of the input cascade.
  QuickOutcome gesture(const QuickContext& c, base::Time now, double x, double y, const window::Input& in);

 private:
  bool wideClick(const QuickContext& c, QuickOutcome& out, int64_t p, bool act, double x, double y);
};

}  // namespace hud
