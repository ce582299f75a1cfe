// The quick bar's tabs, cells, extended bar, drag feedback and tooltips.
#include "native/hud/quick_draw.h"

#include <algorithm>
#include <charconv>

#include "native/board/availability.h"
#include "native/hud/layout.h"
#include "native/ui/palette.h"
#include "native/view/atlas.h"

namespace hud {

namespace {

using ui::palette::hud::black;
using ui::palette::hud::blocked;
using ui::palette::hud::chosen;
using ui::palette::hud::cream;
using ui::palette::hud::greyed;
using ui::palette::hud::khaki;
using ui::palette::hud::tabInk;
using ui::palette::hud::umber;
using ui::palette::hud::white;
constexpr view::Colour gold = ui::palette::hud::paleGold;

// The batch takes premultiplied tints: a straight colour at alpha a.
constexpr view::Colour see(view::Colour c) {
  // Adding 127 before the division rounds to the nearest value: 255 at alpha 200 gives 51127 / 255
  // = 200. The product is computed as int, so it cannot overflow a byte, and the result does not
  // exceed the alpha.
  auto m = [&](uint8_t v) { return uint8_t((v * c.A + 127) / 255); };
  return {m(c.R), m(c.G), m(c.B), c.A};
}

// Turns banner units into window pixels by scaling with the stage's zoom and adding its origin. In
// a 742 x 557 window the banner's top is at pixel 427, so unit y 59.5 becomes 486.5. It borrows
// the batch and must not outlive it.
struct pen {
  view::Batch& b;
  ui::Stage at;
  // A stage without a positive zoom is drawn at 1, which keeps sizes from collapsing to zero or
  // turning negative.
  double z() const { return at.Z > 0 ? at.Z : 1; }
  view::Point p(double u, double o) const { return {at.X + u * z(), at.Y + o * z()}; }
  view::Box box(double u, double o, double w, double h) const {
    const view::Point q = p(u, o);
    return {q.X, q.Y, w * z(), h * z()};
  }
  // The four bars around a cell at (cx, cy).
  void frame(view::Colour c, double cx, double cy) const {
    // The bars are 2 units thick and straddle the cell's edge, one unit outside and one inside, so
    // the frame measures 27 x 27. The side bars are 23 high and fit between the top and bottom
    // ones, so the corners are not painted twice.
    b.Rect(c, box(cx - 1, cy - 1, 27, 2));
    b.Rect(c, box(cx - 1, cy + 24, 27, 2));
    b.Rect(c, box(cx - 1, cy + 1, 2, 23));
    b.Rect(c, box(cx + 24, cy + 1, 2, 23));
  }
  // A number in bold with its black copy one unit right and down.
  void shadowed(std::string_view text, double u, double o, double scale) const {
    // The black copy goes first so that the white one lies over it.
    b.Bold(text, black, p(u + 1, o + 1), scale * z());
    b.Bold(text, white, p(u, o), scale * z());
  }
};

// The decimal text of n in buf.
std::string_view decimal(char (&buf)[24], int64_t n) {
  // The longest int64_t takes 20 characters, so 24 are enough and the conversion cannot fail. The
  // result points into the caller's buffer, has no terminating zero, and is valid until that
  // buffer is reused or goes out of scope.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, n);
  return {buf, size_t(end - buf)};
}

// Null means the id is not listed, which differs from a listed but empty name. The pointer refers
// to the catalog's own string.
const std::string* nameIn(const catalog::Texts& t, int64_t id) {
  auto it = t.find(id);
  return it == t.end() ? nullptr : &it->second;
}

bool fighting(const online::State& s) { return s.combat().Active; }

int64_t widePositions(const QuickLayout& l, bool itemTab) {
  // The bar's size and the tab both limit the range: ten cells reach 24 for spells but 23 for
  // items, and five cells end at 19 on either tab.
  return std::min(wideCount(l.barSize) + 14, quickSlots(itemTab));
}

// A tab's name turned a quarter to read from bottom to top, centred in its
// box at pixel (left, top).
void turnedLabel(view::Batch& b, std::string_view text, view::Colour c, double left, double top, double z) {
  // The label is first written flat at the origin, then the vertices added since this mark are
  // turned in place. Anything drawn earlier stays untouched.
  const size_t from = b.Vertices.size();
  b.Label(text, c, {0, 0}, 0.53 * z);
  const double w = b.Width(text);
  for (size_t i = from; i + 1 < b.Vertices.size(); i += view::VertexFloats) {
    // Both coordinates are read before either is written, since each new one depends on the other.
    // x becomes the height, counted upward, and y the distance from the left edge. The text starts
    // half its scaled width below the box's middle (15.2 of 30.4 units), which centres it. left
    // and top are already pixels, so they are not scaled.
    const double vx = b.Vertices[i], vy = b.Vertices[i + 1];
    b.Vertices[i] = float(left + vy);
    b.Vertices[i + 1] = float(top + 15.2 * z + w * 0.53 * z / 2 - vx);
  }
}

}  // namespace

void spellShortcut(view::Batch& b, const QuickDrawView& v, int64_t id, double x, double y, std::string* text) {
  const pen d{b, v.layout.at};
  const online::Combat& c = v.state.combat();
  if (text) {
    const std::string* name = nameIn(v.cat.Spells, id);
    // The fixed melee name is used when the catalog has none for id 0; another unnamed spell gets
    // an empty text. The assignment replaces whatever tip an earlier step left.
    text->assign(name ? std::string_view(*name) : id == 0 ? std::string_view("Corps à corps") : std::string_view());
  }
  view::Colour tint = white;
  int64_t delay = 0;
  // Started is tested, not Active: until the fight has started, the icon stays white and no cost
  // or delay is shown.
  if (c.Started) {
    const board::CastCheck check = board::Availability(v.rules, id, v.state);
    if (text) {
      char buf[24];
      *text += " · ";
      *text += decimal(buf, check.Cost);
      *text += " PA";
      // The reason is added on the player's own turn, while the tint below applies on other turns
      // too.
      if (!check.OK && c.Turn == v.state.Self) {
        *text += " · ";
        *text += check.Reason;
      }
    }
    if (!check.OK) tint = check.StateBlocked ? blocked : greyed;
    delay = check.Delay;
  }
  if (auto it = v.spells.find(id); it != v.spells.end() && it->second) {
    b.TintedPicture(it->second, tint, d.box(x, y, CellSize, CellSize));
  }
  // A delay outside 1-62 shows no number, though the icon keeps its tint: 62 is written, 63 is
  // not.
  if (delay >= 1 && delay <= 62) {
    char buf[24];
    const std::string_view n = decimal(buf, delay);
    // BoldWidth is unscaled, so it is multiplied by the drawing scale to right-align the digits.
    // The white copy ends at x + 24 and its shadow at x + 25, the cell's edge.
    d.shadowed(n, x + 24 - b.BoldWidth(n) * 0.73, y + 10, 0.73);
  }
}

void drawShortcutCells(view::Batch& b, const QuickDrawView& v, bool itemTab, int64_t first, int64_t last,
                       int64_t hovered, std::string& tip) {
  const pen d{b, v.layout.at};
  const online::State& s = v.state;
  const bool fight = fighting(s);
  // Position 0 is excluded from both loops because the melee cell has no shortcut in the state; it
  // is drawn separately.
  const int64_t low = std::max<int64_t>(1, first);
  if (itemTab) {
    for (const online::Item& it : s.Items) {
      const int64_t p = it.Slot - ItemSlotOffset;
      if (it.Quantity <= 0 || p < low || p > last) continue;
      const auto [cx, cy] = v.layout.slotPosition(p);
      b.TintedPicture(v.panel.ShortcutTile(it.Template), fight ? greyed : white, d.box(cx, cy, CellSize, CellSize));
      if (it.Quantity > 1) {
        char buf[24];
        const std::string_view n = decimal(buf, it.Quantity);
        // The number is drawn at 0.55 unless that would exceed 23 units, which happens once its
        // plain width passes about 41.8. A width of 100 gives 0.23. The floor of 1 prevents a
        // division by zero.
        d.shadowed(n, cx, cy, std::min(0.55, 23 / std::max(b.BoldWidth(n), 1.0)));
      }
      if (p != hovered) continue;
      const std::string* name = nameIn(v.cat.Items, it.Template);
      char buf[24];
      tip.assign(name ? std::string_view(*name) : std::string_view());
      tip += " × ";
      tip += decimal(buf, it.Quantity);
      // The label function is optional, and calling an empty one would throw.
      if (v.keyLabel) tip += v.keyLabel(p);
      // Click hints are left out in a fight and while a panel is open (Kind is not empty).
      if (!fight && v.panel.Kind.empty()) {
        const auto [usable, targetable] = v.panel.ShortcutActions(it);
        if (targetable) tip += " · Clic pour cibler";
        if (usable) tip += " · Double-clic pour utiliser";
      }
    }
    return;
  }
  auto cell = [&](int64_t id, int64_t p) {
    const auto [cx, cy] = v.layout.slotPosition(p);
    // A null text tells spellShortcut to skip the tooltip, so at most the hovered position writes
    // to tip.
    std::string* text = p == hovered ? &tip : nullptr;
    spellShortcut(b, v, id, cx, cy, text);
    if (p > 14 && id == v.selected) d.frame(chosen, cx, cy);
    if (!text) return;
    if (v.keyLabel) tip += v.keyLabel(p);
    if (id != 0 && !fighting(s)) tip += " · Double-clic pour les détails · Glisser pour déplacer";
  };
  // Callers that start at 15 get no melee cell.
  if (first == 0) cell(0, 0);
  for (const online::Spell& sp : s.Spells) {
    if (sp.Slot >= low && sp.Slot <= last) cell(sp.ID, sp.Slot);
  }
}

void drawQuickDrag(view::Batch& b, const QuickDrawView& v, bool itemTab, double x, double y) {
  const QuickDrag& drag = v.gestures.drag;
  if (drag.id == 0) return;
  const pen d{b, v.layout.at};
  view::TileRef tile;
  if (drag.item) {
    // An item's icon is found through the slot where the drag began, a spell's through its id.
    tile = v.panel.ShortcutTile(quickItem(v.state, drag.slot).Template);
  } else if (auto it = v.spells.find(drag.id); it != v.spells.end()) {
    tile = it->second;
  }
  const int64_t over = v.layout.slotAt(itemTab, x, y);
  // The melee cell (0), a miss (-1) and the start cell get no frame, as dropping there moves
  // nothing.
  if (over > 0 && over != drag.slot) {
    const auto [cx, cy] = v.layout.slotPosition(over);
    d.frame(gold, cx, cy);
  }
  // Drawn after the frame, so the icon lies on top, centred on the pointer by half of its 25
  // units.
  b.TintedPicture(tile, see(ui::palette::hud::iconTint), d.box(x - 12.5, y - 12.5, CellSize, CellSize));
}

void drawQuickBar(view::Batch& b, const QuickDrawView& v, bool& itemTab, double x, double y, std::string& tip) {
  const pen d{b, v.layout.at};
  const panels::Panel& panel = v.panel;
  // 1. The tab follows a panel drag.
  if (panel.DraggingConsumable() && !fighting(v.state)) itemTab = true;
  // This comes after the consumable check, so an open spells panel wins. Both must run before the
  // drawing below, because the last position, the hovered cell and the tab colours depend on
  // itemTab.
  if (panel.Kind == "spells") itemTab = false;
  // 2. The extended bar.
  tip.clear();
  int64_t last = 14;
  if (v.layout.live) {
    // Starts the tip with the handle's text or nothing; a tab or cell under the pointer replaces
    // it later.
    tip = drawWide(b, v.layout, itemTab, v.gestures.wide.grab, x, y);
    last = widePositions(v.layout, itemTab);
  }
  // 3. The tabs.
  const int under = quickTab(x, y);
  static constexpr std::string_view names[] = {"Sorts", "Objets"};
  for (int i = 0; i < 2; ++i) {
    const bool active = (i == 1) == itemTab;
    const double top = 55.15 + 32 * double(i);
    view::Colour box = active ? umber : khaki;
    if (under == i) {
      tip.assign(names[i]);
      tip += " (<)";
      if (!active) box = cream;
    }
    const view::Box r = d.box(716.35, top, 15.2, 30.4);
    b.Rect(box, r);
    turnedLabel(b, names[i], active ? white : tabInk, r.X, r.Y, d.z());
  }
  // 4. The cells, 5. the drag.
  drawShortcutCells(b, v, itemTab, 0, last, v.layout.slotAt(itemTab, x, y), tip);
  drawQuickDrag(b, v, itemTab, x, y);
}

int64_t panelShortcutAt(const QuickLayout& l, bool wideEnabled, bool fight, double px, double py, bool spell) {
  // Without a positive zoom, pixels cannot be turned into banner units, so the point counts as a
  // miss.
  if (l.at.Z <= 0 || (!spell && fight)) return -1;
  const Units u = UnitsOf(l.at, px, py);
  // Position 0 can be returned here, so a caller must treat it as no drop target. The right and
  // bottom edges are exclusive.
  for (int64_t p = 0; p <= 14; ++p) {
    const auto [cx, cy] = l.slotPosition(p);
    if (cx <= u.U && u.U < cx + CellSize && cy <= u.O && u.O < cy + CellSize) return p;
  }
  // wideEnabled decides here and not live, which is false while a character window is open, as it
  // is during a panel drag.
  return wideEnabled ? l.wideSlotAt(!spell, u.U, u.O) : -1;
}

void drawPanelShortcutDrag(view::Batch& b, const QuickDrawView& v, bool& itemTab, double x, double y) {
  const auto [drag, ok] = v.panel.ShortcutDrag();
  if (!ok || (!drag.spell && fighting(v.state))) return;
  const pen d{b, v.layout.at};
  itemTab = !drag.spell;
  if (v.wideEnabled) {
    std::string none;
    (void)drawWide(b, v.layout, itemTab, false, x, y);
    // Hovered is -1, which matches no cell, so none stays empty and the tip of the bar is not
    // disturbed.
    drawShortcutCells(b, v, itemTab, 15, std::min<int64_t>(wideCount(v.layout.barSize) + 14, drag.spell ? 24 : 23), -1,
                      none);
  }
  // panelShortcutAt expects window pixels, so the banner position is converted before the call.
  const view::Point px = d.p(x, y);
  const int64_t target = panelShortcutAt(v.layout, v.wideEnabled, fighting(v.state), px.X, px.Y, drag.spell);
  if (target > 0) {
    const auto [cx, cy] = v.layout.slotPosition(target);
    b.Rect(see(ui::palette::hud::dropGlow), d.box(cx, cy, CellSize, CellSize));
  }
  b.Picture(drag.tile, d.box(x - 15, y - 15, 30, 30));
}

}  // namespace hud
