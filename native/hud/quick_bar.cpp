// The quick bar's geometry, the shortcuts at its positions and the move of
// a dragged shortcut.
#include "native/hud/quick_bar.h"

#include <algorithm>
#include <chrono>
#include <tuple>

#include "native/board/availability.h"
#include "native/ui/palette.h"

namespace hud {

namespace {

// Maps the quick bar's numbered positions to places on the stage and turns each frame's input into
// casts, drags, item presses or information requests. Position 0 stands alone, 1 to 14 form the
// fixed two rows, and 15 upwards lie on the movable extended bar; hits and drawing share this
// geometry. gesture must run on consecutive frames, since a drag, a press or a bar move that skips
// a frame is dropped. It checks them in a fixed order and reports through QuickOutcome and the
// caller's selected spell.
bool inCell(double cx, double cy, double x, double y) {
  return cx <= x && x < cx + CellSize && cy <= y && y < cy + CellSize;
}

}  // namespace

// Any size outside 1 to 10 counts as 10, so the bar is at most 28 * 10 + 13 = 293 units wide.
int64_t wideCount(int64_t barSize) { return barSize >= 1 && barSize <= 10 ? barSize : 10; }
double wideWidth(int64_t barSize) { return 28 * double(wideCount(barSize)) + 13; }
// The item tab has one position less. A ten-cell extended bar ends at position 24 for spells but
// at 23 for items, so it shows nine item cells.
int64_t quickSlots(bool itemTab) { return itemTab ? 23 : 24; }

int64_t quickSpell(const online::State& s, int64_t p) {
  if (p < 1 || p > 24) return 0;
  for (const online::Spell& sp : s.Spells) {
    if (sp.Slot == p) return sp.ID;
  }
  return 0;
}

// Stacks with quantity 0 do not count. An empty position gives a default Item, whose ID callers
// compare with 0.
online::Item quickItem(const online::State& s, int64_t p) {
  if (p < 1 || p > 23) return {};
  for (const online::Item& it : s.Items) {
    if (it.Slot == p + ItemSlotOffset && it.Quantity > 0) return it;
  }
  return {};
}

int quickTab(double x, double y) {
  if (x < 716.35 || x >= 732.35) return -1;
  if (y >= 54.35 && y < 86.35) return 0;
  if (y >= 86.35 && y < 118.35) return 1;
  return -1;
}

// The limits are the window's edges in stage units, so the bar may use the margins beside the
// stage. With at.X 100 and at.Z 2 the left limit is -50 and the right one 792, which lets a
// 293-unit bar start at 499 at most. Without a positive scale the fixed limits stay, which also
// avoids dividing by zero.
std::pair<double, double> QuickLayout::clamp(double x, double y) const {
  double left = 0, top = -427, right = 742;
  if (at.Z > 0) {
    left = -at.X / at.Z;
    top = -at.Y / at.Z;
    right = 742 + at.X / at.Z;
  }
  // The left and top edges win over the right and bottom ones.
  return {std::max(left, std::min(x, right - wideWidth(barSize))), std::max(top, std::min(y, -WideHeight))};
}

// A stored place is clamped again on each call, so the bar comes back into view after the window
// shrinks.
std::pair<double, double> QuickLayout::origin() const {
  return wide && wide->placed ? clamp(wide->x, wide->y) : clamp(447, -100);
}

std::pair<double, double> QuickLayout::slotPosition(int64_t p) const {
  if (p <= 0) return {487.1, 59};
  // Seven cells to a row: position 9 has (9 - 1) % 7 = 1 and (9 - 1) / 7 = 1, the second cell of
  // the second row, at 546.35, 88.5.
  if (p <= 14) return {518.35 + 28 * double((p - 1) % 7), 59.5 + 29 * double((p - 1) / 7)};
  const auto [ox, oy] = origin();
  return {ox + 14 + 28 * double(p - 15), oy + 2};
}

bool QuickLayout::over(double x, double y) const {
  if (!live) return false;
  const auto [ox, oy] = origin();
  return ox <= x && x < ox + wideWidth(barSize) && oy <= y && y < oy + WideHeight;
}

int64_t QuickLayout::wideSlotAt(bool itemTab, double x, double y) const {
  const int64_t last = std::min(wideCount(barSize) + 14, quickSlots(itemTab));
  for (int64_t p = 15; p <= last; ++p) {
    const auto [cx, cy] = slotPosition(p);
    if (inCell(cx, cy, x, y)) return p;
  }
  return -1;
}

int64_t QuickLayout::slotAt(bool itemTab, double x, double y) const {
  for (int64_t p = 0; p <= 14; ++p) {
    const auto [cx, cy] = slotPosition(p);
    if (inCell(cx, cy, x, y)) return p;
  }
  return over(x, y) ? wideSlotAt(itemTab, x, y) : -1;
}

// A target out of range or equal to the source succeeds without a request. Otherwise the shortcut
// must still be where the drag began, because the state may have changed meanwhile. Items are
// refused during a fight, spells are not.
base::Result<> swapShortcuts(ShortcutMover& m, const online::State& s, const ShortcutDrag& d, int64_t target) {
  if (target < 1 || target > quickSlots(d.item) || target == d.slot) return {};
  if (d.item) {
    if (s.combat().Active) return base::Fail("Impossible en combat");
    for (const online::Item& it : s.Items) {
      if (it.Slot == d.slot + ItemSlotOffset && it.ID == d.id && it.Quantity > 0) {
        return m.MoveItem(it.ID, target + ItemSlotOffset, it.Quantity);
      }
    }
    return base::Fail("Raccourci modifié");
  }
  if (quickSpell(s, d.slot) != d.id) return base::Fail("Raccourci modifié");
  return m.MoveSpell(d.id, target);
}

}  // namespace hud

namespace hud {

namespace {

// A second click exactly 400 ms later is already too late and counts as a new first click.
constexpr auto doubleClick = std::chrono::milliseconds(400);

}  // namespace

bool QuickGestures::wideMove(const QuickContext& c, QuickOutcome& out, double x, double y, const window::Input& in) {
  if (wide.grab) {
    // A grab last seen at frame 10 survives frame 11 but not 12, so a hidden bar does not jump to
    // the pointer when input returns.
    if (wide.frame + 1 < c.frames || !c.layout.live) {
      wide.grab = false;
      return false;
    }
    out.pointer = true;
    if (!in.Left || in.Right || in.Pressed.Has(window::key::Escape)) {
      wide.grab = false;
      return true;
    }
    std::tie(wide.x, wide.y) = c.layout.clamp(x - wide.gx, y - wide.gy);
    wide.placed = true;
    wide.frame = c.frames;
    return true;
  }
  if (!(in.Clicked && in.Left && c.layout.over(x, y))) return false;
  const auto [ox, oy] = c.layout.origin();
  if (x >= ox + 12) return false;
  // Starting from the current origin, the bar stays where it is drawn even if it had never been
  // placed. gx and gy keep the pointer on the same spot of the handle.
  wide = {.open = true, .placed = true, .grab = true, .x = ox, .y = oy, .gx = x - ox, .gy = y - oy, .frame = c.frames};
  out.resetQuick = true;
  spell = 0;
  out.pointer = true;
  return true;
}

bool QuickGestures::wideClick(const QuickContext& c, QuickOutcome& out, int64_t p, bool act, double x, double y) {
  if (!c.layout.over(x, y)) return false;
  out.pointer = true;
  // The bar claims the click even between cells or on the handle, where p is -1. Without act it
  // does nothing more.
  if (!act || p <= 14) return true;
  if (c.itemTab) {
    out.itemPress = p;
    return true;
  }
  // An extended spell is selected for casting on the own turn.
  const int64_t sp = quickSpell(c.state, p);
  const online::Combat& fight = c.state.combat();
  if (sp == 0 || !fight.Started || fight.Spectator || fight.Turn != c.state.Self) return true;
  // Clicking the selected spell again deselects it, without asking whether it can be cast.
  if (sp == c.selected) {
    c.selected = -1;
  } else if (const board::CastCheck check = board::Availability(c.rules, sp, c.state); check.OK) {
    c.selected = sp;
  } else {
    out.message = check.Reason;
  }
  return true;
}

QuickOutcome QuickGestures::gesture(const QuickContext& c, base::Time now, double x, double y,
                                    const window::Input& in) {
  QuickOutcome out;
  out.taken = true;
  const online::State& s = c.state;
  const bool fighting = s.combat().Active;
  // 1. A drag in progress.
  if (drag.id != 0) {
    const int64_t held = drag.item ? quickItem(s, drag.slot).ID : quickSpell(s, drag.slot);
    // The dragged shortcut is looked up again each frame; if its position now holds something
    // else, the drag ends and the frame is left to others.
    if (drag.frame + 1 < c.frames || held != drag.id || (drag.item && fighting)) {
      drag = {};
      out.taken = false;
      return out;
    }
    if (!drag.restored) {
      c.selected = drag.selected;
      drag.restored = true;
    }
    drag.frame = c.frames;
    if (in.Right || in.Pressed.Has(window::key::Escape)) {
      drag = {};
      return out;
    }
    if (in.Left) return out;
    const QuickDrag d = drag;
    drag = {};
    const int64_t target = c.layout.slotAt(c.itemTab, x, y);
    if (target > 14 || d.slot > 14) out.pointer = true;
    const double dx = x - d.x, dy = y - d.y;
    // The distance is compared squared: 3 by 3 units gives 18 and counts as a move, 3 by 2 gives
    // 13 and does not. Position 0 and -1 are no targets.
    if (target > 0 && target != d.slot && dx * dx + dy * dy >= 16) {
      // A plain drag began as a click that may have selected the spell, so the drop puts the
      // earlier selection back.
      if (d.plain) c.selected = d.selected;
      if (!c.mover) {
        out.message = "Hors ligne";
      } else if (auto r = swapShortcuts(*c.mover, s, {d.id, d.slot, d.item}, target); !r) {
        out.message = r.error().Message();
      }
    }
    return out;
  }
  // 2. A pending press becomes a drag once the pointer moved 4 units.
  if (press.id != 0 && !in.Clicked) {
    if (!in.Left || in.Right || press.frame + 1 < c.frames) {
      press = {};
    } else if (quickSpell(s, press.slot) == press.id) {
      press.frame = c.frames;
      const double dx = x - press.x, dy = y - press.y;
      if (dx * dx + dy * dy >= 16) {
        // The copy keeps the press's starting point and selection, so the drop distance is
        // measured from the first press.
        drag = press;
        drag.frame = c.frames;
        drag.plain = true;
        drag.restored = true;
        press = {};
        spell = 0;
        out.resetQuick = true;
        if (drag.slot > 14) out.pointer = true;
      }
      return out;
    } else {
      press = {};
    }
  }
  // 3. The extended bar's handle.
  if (wideMove(c, out, x, y, in)) return out;
  // 4. Leaving the cell cancels a spell's double click.
  if (spell != 0 && quickSpell(s, c.layout.slotAt(c.itemTab, x, y)) != spell) spell = 0;
  // 5-6. A click on a cell.
  if (!in.Clicked) {
    out.taken = false;
    return out;
  }
  const int64_t p = c.layout.slotAt(c.itemTab, x, y);
  // On the item tab this is 0, so items never reach the double click for information.
  const int64_t sp = c.itemTab ? 0 : quickSpell(s, p);
  press = {};
  // 7. Shift starts a drag at once.
  if (in.Keys.Has(window::key::Shift)) {
    spell = 0;
    QuickDrag d{.id = sp, .slot = p, .x = x, .y = y, .frame = c.frames, .selected = c.selected};
    if (c.itemTab) {
      d.id = fighting ? 0 : quickItem(s, p).ID;
      d.item = true;
    }
    // With nothing to drag, the extended bar still claims the click but does not cast or press an
    // item.
    if (d.id == 0 || !in.Left) {
      out.taken = wideClick(c, out, p, false, x, y);
      return out;
    }
    drag = d;
    out.resetQuick = true;
    out.stopTyping = true;
    if (p > 14) out.pointer = true;
    return out;
  }
  // 8. A first click on a spell, maybe pressed towards a drag.
  if (sp == 0 || sp != spell || now.Sub(spellClick) >= doubleClick) {
    spell = sp;
    spellClick = now;
    // The selection has to be saved before wideClick, which may change it; a later drag restores
    // this value.
    if (sp != 0 && in.Left) press = {.id = sp, .slot = p, .x = x, .y = y, .frame = c.frames, .selected = c.selected};
    out.taken = wideClick(c, out, p, true, x, y);
    return out;
  }
  // 9. The second click within 400 ms: the spell's information.
  spell = 0;
  // The first click may have selected the spell for casting, and asking for its information undoes
  // that.
  c.selected = -1;
  out.stopTyping = true;
  out.spellInfo = sp;
  return out;
}

// Stage units are scaled to pixels here, with 1 standing in for a scale that is not positive. The
// result is the handle's tooltip, empty when the pointer is elsewhere, even during a grab.
std::string_view drawWide(view::Batch& b, const QuickLayout& l, bool itemTab, bool grabbed, double x, double y) {
  const double z = l.at.Z > 0 ? l.at.Z : 1;
  auto rect = [&](view::Colour c, double u, double o, double w, double h) {
    b.Rect(c, {l.at.X + u * z, l.at.Y + o * z, w * z, h * z});
  };
  const auto [ox, oy] = l.origin();
  const bool handle = l.over(x, y) && x < ox + 12;
  rect(ui::palette::hud::barBack, ox, oy, wideWidth(l.barSize), WideHeight);
  for (int k = 0; k < 4; ++k) {
    rect(handle || grabbed ? ui::palette::hud::cream : ui::palette::hud::khaki, ox + 3, oy + 6 + 5 * k, 7, 2);
  }
  const int64_t last = std::min(wideCount(l.barSize) + 14, quickSlots(itemTab));
  for (int64_t p = 15; p <= last; ++p) {
    const auto [cx, cy] = l.slotPosition(p);
    rect({213, 207, 170}, cx, cy, CellSize, CellSize);
  }
  return handle ? "Barre étendue (B) · Glisser pour déplacer" : "";
}

}  // namespace hud
