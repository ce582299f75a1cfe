// The one drag of the panels: its start from an inventory cell, the frame
// by frame run (cancel, threshold, highlighted squares, the icon), the drop
// on an equipment square, the bag, a quick-bar cell or the ground, and the
// quick bar's questions about it.
#include "native/panels/inventory.h"
#include "native/panels/items.h"
#include "native/ui/keys.h"

namespace panels {

// Keeps a full copy of the item besides its id and slot: drop later compares them with the current
// state, so a drag whose item has changed or moved can be refused. The pointer position is the
// origin of the movement threshold.
void startDrag(Panel& p, const canvas& c, const online::Item& item) {
  p.drag = {};
  p.drag.item = item;
  p.drag.id = item.ID;
  p.drag.slot = item.Slot;
  p.drag.kind = superTypeOf(item.Template);
  p.drag.tile = p.ShortcutTile(item.Template);
  p.drag.x = c.x;
  p.drag.y = c.y;
}

// Two rows of seven squares, 25 wide, at steps of 28 and 29; the gaps between them belong to no
// cell and give 0. For an item, cell 9 starts at 518.35 + 28 - 242 = 304.35 and 486.5 + 29 - 18 =
// 497.5.
int64_t shortcutSlot(bool spell, const canvas& c) {
  const double ox = spell ? 396 : 242, oy = spell ? 29 : 18;
  for (int64_t n = 1; n <= 14; ++n) {
    const double left = 518.35 + 28 * double((n - 1) % 7) - ox;
    const double top = 486.5 + 29 * double((n - 1) / 7) - oy;
    if (left <= c.x && c.x < left + 25 && top <= c.y && c.y < top + 25) return n;
  }
  return 0;
}

// The quick-bar cell under the pointer: the HUD's finder when it is wired.
static int64_t cellUnder(const Panel& p, bool spell, const canvas& c) {
  // The wired finder takes the raw input position, while shortcutSlot takes canvas coordinates;
  // the two must not be mixed.
  if (p.ShortcutAt) {
    const double x = c.input ? double(c.input->X) : 0, y = c.input ? double(c.input->Y) : 0;
    return p.ShortcutAt(x, y, spell);
  }
  return shortcutSlot(spell, c);
}

// Returns the position and the quantity to move; quantity 0 means refused. Cells 1 to 23 become
// positions 35 to 57, so cell 3 gives 37, and the whole stack goes along.
std::pair<int64_t, int64_t> shortcutDrop(const Panel& p, const canvas& c, const online::State& s, const dragRecord& d) {
  if (s.combat().Active) return {0, 0};
  const int64_t cell = cellUnder(p, false, c);
  if (cell < 1 || cell > 23) return {0, 0};
  for (const online::Item& item : s.Items) {
    if (item.ID != d.id || item.Slot != d.slot) continue;
    const auto [use, target] = p.ShortcutActions(item);
    if (use || target) return {34 + cell, item.Quantity};
    return {0, 0};
  }
  return {0, 0};
}

void drop(Panel& p, const canvas& c, const online::State& s, Requests& r) {
  if (!p.drag.Active()) return;
  const bool right = c.input && c.input->Right;
  if (right || c.pressed(ui::key::Escape)) {
    p.drag = {};
    return;
  }
  const bool held = c.input && c.input->Left;
  const dragRecord d = p.drag;
  // On release the record is emptied before any check, so every return below ends the drag; the
  // rest works on the copy d.
  if (!held) p.drag = {};
  if (!p.Session) return;
  const double dx = c.x - d.x, dy = c.y - d.y;
  // Under 4 units from the origin nothing happens: (2, 3) gives 13 and stops here, (4, 0) gives 16
  // and goes on. The present distance counts, so coming back to the start before releasing drops
  // nothing.
  if (dx * dx + dy * dy < 16) return;
  p.clicked = 0;

  int64_t target = 0;
  bool found = false;
  int64_t quantity = 1;
  if (d.spell) {
    const int64_t cell = cellUnder(p, true, c);
    if (cell >= 1 && cell <= 24 &&
        std::ranges::any_of(s.Spells, [&](const online::Spell& sp) { return sp.ID == d.id && sp.Slot == d.slot; })) {
      target = cell;
      found = true;
    }
  } else if (d.kind == 6) {
    const auto [position, q] = shortcutDrop(p, c, s, d);
    if (q > 0) {
      target = position;
      quantity = q;
      found = true;
    }
  } else {
    for (int64_t slot : superTypeSlots(d.kind)) {
      const slotRect& q = slotRects[size_t(slot)];
      c.rect(palette::shadow, q.x, q.y, q.side, q.side);
      c.frame(palette::brightOrange, q.x, q.y, q.side, q.side, 2);
      if (q.x <= c.x && c.x < q.x + q.side && q.y <= c.y && c.y < q.y + q.side) {
        target = slot;
        found = true;
      }
    }
    // The bag is a target only for something worn (slot 0 or more); its position is -1.
    if (339 <= c.x && c.x < 467 && 129 <= c.y && c.y < 409 && d.slot >= 0) {
      target = -1;
      found = true;
    }
  }

  if (held) {
    // With the finder wired, no icon is drawn here for these drags. The moved mark is what lets
    // ShortcutDrag hand them out.
    if (p.ShortcutAt && (d.spell || d.kind == 6)) {
      p.drag.moved = true;
    } else {
      c.batch->Picture(d.tile, c.x - 15, c.y - 15, 30, 30);
    }
    return;
  }

  if (!found) {
    const bool outside = !(0 <= c.x && c.x < 490 && 0 <= c.y && c.y < 414);
    if (!d.spell && d.id > 0 && !p.groundCovered && outside && p.GroundAt && c.input &&
        p.GroundAt(double(c.input->X), double(c.input->Y))) {
      for (const online::Item& item : s.Items) {
        // The whole item must still equal the copy taken at the start, not just its id.
        if (item == d.item) {
          const online::Item copy = item;
          askGroundDrop(p, copy, p.Session ? &p.Session->character : nullptr);
          return;
        }
      }
    }
    return;
  }
  if (target == d.slot) return;
  if (d.spell) {
    send(p, r.character.MoveSpell(d.id, target));
  } else if (d.item.Quantity > 1 && p.ChooseQuantity) {
    // The stack is looked up again, and nothing is asked if it has gone meanwhile.
    if (const online::Item* item = online::findItem(s.Items, d.id)) p.ChooseQuantity(*item, target);
  } else {
    send(p, r.character.MoveItem(d.id, target, quantity));
  }
}

std::pair<bool, bool> Panel::ShortcutActions(const online::Item& item) const {
  if (superTypeOf(item.Template) != 6 || item.Quantity <= 0) return {false, false};
  return usable(*this, item);
}

std::pair<dragRecord, bool> Panel::ShortcutDrag() const {
  const bool ok = drag.Active() && drag.moved &&
                  ((Kind == "items" && drag.kind == 6 && !drag.spell) || (Kind == "spells" && drag.spell));
  return {ok ? drag : dragRecord{}, ok};
}

// True from the press on, before the threshold, unlike ShortcutDrag, which waits for the moved
// mark.
bool Panel::DraggingConsumable() const { return Kind == "items" && drag.Active() && !drag.spell && drag.kind == 6; }

// A drag of equipment goes on untouched.
void Panel::CancelShortcutDrag() {
  if (drag.spell || DraggingConsumable()) drag = {};
}

}  // namespace panels
