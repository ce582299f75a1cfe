// The quick bar's geometry, the shortcuts at its positions and the move of
// a dragged shortcut.
#include "native/hud/quick_bar.h"

#include <algorithm>

namespace hud {

namespace {

bool inCell(double cx, double cy, double x, double y) {
  return cx <= x && x < cx + CellSize && cy <= y && y < cy + CellSize;
}

}  // namespace

int64_t wideCount(int64_t barSize) { return barSize >= 1 && barSize <= 10 ? barSize : 10; }
double wideWidth(int64_t barSize) { return 28 * double(wideCount(barSize)) + 13; }
int64_t quickSlots(bool itemTab) { return itemTab ? 23 : 24; }

int64_t quickSpell(const online::State& s, int64_t p) {
  if (p < 1 || p > 24) return 0;
  for (const online::Spell& sp : s.Spells) {
    if (sp.Slot == p) return sp.ID;
  }
  return 0;
}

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

std::pair<double, double> QuickLayout::origin() const {
  return wide && wide->placed ? clamp(wide->x, wide->y) : clamp(447, -100);
}

std::pair<double, double> QuickLayout::slotPosition(int64_t p) const {
  if (p <= 0) return {487.1, 59};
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
