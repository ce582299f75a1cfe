// The content of the items window: ducats and weight, the category tabs
// and the type label, the equipment squares, the scrolling bag grid with
// its item cells (hint, Shift-click to chat, double click, drag start), and
// the viewer pane of the selected item.
#include <chrono>
#include <cmath>

#include "native/panels/inventory.h"
#include "native/panels/items.h"
#include "native/ui/keys.h"

namespace panels {
namespace {

using namespace std::chrono_literals;

// Nine rows share the 280 units of the bag grid, about 31.1 each.
constexpr double cellHeight = 280.0 / 9;

fontStyle style(double size, bool bold, int align, colour c) { return {size, bold, align, c}; }

// One item cell: index i of Items in the box x, y, w, h.
void itemCell(Panel& p, const canvas& c, const online::State& s, const panelContent& ct, Requests& r, base::Time now,
              size_t i, double x, double y, double w, double h, bool bag) {
  const online::Item& item = s.Items[i];
  // The content's rows may be fewer than the items, so an index past them gets a general name
  // instead of reading beyond the end.
  const std::string_view name = i < ct.n ? std::string_view(ct.rows[i].label) : std::string_view("Objet");
  if (c.hit(x, y, w, h)) {
    p.hint = name;
    if (c.clicked()) {
      if (c.down(ui::key::Shift) && p.InsertChatItem) {
        // Forgetting the last click keeps a Shift-click from counting as half of a double click.
        p.clicked = 0;
        p.InsertChatItem(item);
      } else {
        // Has to be read before the next two lines overwrite the last click. It compares ids, not
        // places, so a list that changed order between clicks does no harm. A gap of 399 ms counts
        // as double, 400 ms does not.
        const bool twice = p.clicked == item.ID && !p.clickedAt.IsZero() && now.Sub(p.clickedAt) < 400ms;
        p.clicked = item.ID;
        p.clickedAt = now;
        // The index serves drawing and the id tells which object is meant; inventory matches the
        // index to the id again on every call.
        p.selected = int64_t(i);
        p.selectedItem = item.ID;
        if (twice) {
          // The activation may change the item list; work on a copy.
          const online::Item copy = item;
          activate(p, r, copy, name, s);
        } else if (c.held()) {
          startDrag(p, c, item);
        }
      }
    }
  }
  if (const view::TileRef icon = p.ShortcutTile(item.Template)) {
    c.batch->Picture(icon, x + 2, y + 2, w - 4, h - 4);
  } else {
    // Past five characters, the first two and the dots.
    std::string shortName;
    shortInto(shortName, name, 5);
    c.write(style(9, false, 1, palette::ink), shortName, x, y + h / 2 - 9, w);
  }
  // The index is a valid place even when nothing is selected, so the id must be checked too.
  if (p.selectedItem != 0 && int64_t(i) == p.selected) {
    // Only bag cells use the highlight picture. Equipment squares, and bag cells when the picture
    // is missing, get a shade and a frame.
    const view::TileRef grid = bag ? p.background("GridHighlight") : nullptr;
    if (grid) {
      c.batch->Picture(grid, x, y, w + 0.5, h + 0.5);
    } else {
      c.rect(palette::shadow, x, y, w, h);
      c.frame(palette::brightOrange, x, y, w, h, 2);
    }
  }
  if (item.Quantity >= 2) {
    const std::string q = number(item.Quantity);
    const fontStyle badge = style(10, true, 0, palette::white);
    // The backing fits the number plus 4 units but stops at the cell's inner width, 28 in a bag
    // cell 32 wide. It comes last so that the icon and the highlight don't cover it.
    c.rect(palette::halfBlack, x + 2, y + 2, std::min(w - 4, c.width(badge, q) + 4), 12);
    c.write(badge, q, x + 2, y - 1.5, w - 4);
  }
}

}  // namespace

// The views point into the labels of ct, so they must not outlive it or a change to its rows.
std::vector<std::string_view> itemNames(const panelContent& ct) {
  std::vector<std::string_view> out;
  out.reserve(ct.n);
  for (size_t i = 0; i < ct.n; ++i) out.push_back(ct.rows[i].label);
  return out;
}

// The order of the steps matters: a tab click may clear the selection, the index is then matched
// to the item list, the cells may select another item, and the viewer comes last so that it shows
// this frame's choice.
void inventory(Panel& p, const canvas& c, const online::State& s, const panelContent& ct, Requests& r, base::Time now) {
  c.write(style(10, false, 1, palette::white), spaced(s.Ducats), 54, 198.4, 85);
  c.write(style(10, false, 1, palette::white), p.statText("WEIGHT", "Livres"), 201, 186.5, 54);
  gauge(p, c, 193, 203.5, 70, ct.progress);
  if (c.hit(193, 186, 70, 28)) p.hint = ct.headline;

  // Category 0 means no filter and has no tab, so the tabs start at 1, with the first at x = 341 +
  // 22 = 363.
  for (int64_t k = 1; k <= 4; ++k) {
    const double x = 341 + 22 * double(k);
    if (!c.hit(x, 67, 22, 22)) continue;
    p.hint = p.statText(bagCategories[k].key, bagCategories[k].text);
    if (c.clicked()) {
      // Clicking the active tab turns the filter off. Either way the list changes, so the scroll,
      // selection, type filter and pending double click are dropped with it.
      p.filter = p.filter == k ? 0 : k;
      p.first = 0;
      p.selectedItem = 0;
      p.types.item.clear();
      p.clicked = 0;
    }
  }
  if (p.filter >= 1 && p.filter <= 4) {
    // The pictures count from 0 and the filter from 1, so filter 1 uses FilterDown0, set 2 units
    // inside its tab.
    c.batch->Picture(p.background("FilterDown" + number(p.filter - 1)), 343 + 22 * double(p.filter), 68.95, 18, 18);
  }
  const int64_t shown = std::clamp<int64_t>(p.filter, 0, 4);
  c.write(style(11, false, 1, palette::white), p.statText(bagCategories[shown].key, bagCategories[shown].text), 342, 45,
          132);
  c.write(regularFont, p.types.item.empty() ? p.statText("WITHOUT_TYPE_FILTER", "Tous types") : p.types.item, 345, 93,
          108);

  // The selection follows the object id; it ends when the item leaves.
  const int64_t n = int64_t(s.Items.size());
  // An empty list is handled apart because clamp must not get an upper bound of -1 below its lower
  // bound 0.
  p.selected = n == 0 ? 0 : std::clamp<int64_t>(p.selected, 0, n - 1);
  for (int64_t i = 0; i < n; ++i) {
    if (s.Items[size_t(i)].ID == p.selectedItem) {
      p.selected = i;
      break;
    }
  }
  // When the loop found no match, the index still points at some other item; clearing the id keeps
  // that one from appearing selected.
  if (n == 0 || s.Items[size_t(p.selected)].ID != p.selectedItem) p.selectedItem = 0;

  for (size_t i = 0; i < s.Items.size(); ++i) {
    if (!worn(s.Items[i])) continue;
    // Slot indexes the table directly, so worn must accept only places that slotRects covers.
    const slotRect& q = slotRects[size_t(s.Items[i].Slot)];
    itemCell(p, c, s, ct, r, now, i, q.x, q.y, q.side, q.side, false);
  }

  const std::vector<size_t>& order = keptBagOrder(p, ct, s);
  // Rounds up to whole rows of four: 8 items give 2 rows, 9 give 3.
  const int64_t rows = (int64_t(order.size()) + 3) / 4;
  if (c.pointer && c.x >= 330 && c.input) p.first -= c.input->Wheel;
  // The last page starts nine rows before the end, so 12 rows allow offsets 0 to 3 and nine or
  // fewer allow only 0.
  p.first = std::clamp<int64_t>(p.first, 0, std::max<int64_t>(rows - 9, 0));
  p.first = scroll(c, p, p.first, 9, rows, 467, 129, 280);
  for (size_t k = 0; k < 36; ++k) {
    const size_t place = size_t(4 * p.first) + k;
    if (place >= order.size()) break;
    // order holds indices into s.Items, so the cell acts on the real item whatever the sort. For k
    // = 6 the cell is column 2, row 1: x = 403, y about 160.1.
    itemCell(p, c, s, ct, r, now, order[place], 339 + 32 * double(k % 4), 129 + double(k / 4) * cellHeight, 32,
             cellHeight, true);
  }

  if (p.selectedItem != 0) {
    viewer(p, c, s, ct, r);
  } else {
    c.write(style(10, false, 1, palette::ink), p.statText("SELECT_ITEM", "Sélectionne un objet"), 11, 315.45, 316);
  }
}

void viewer(Panel& p, const canvas& c, const online::State& s, const panelContent& ct, Requests& r) {
  // The index may not have been matched to this item list, so it is checked again before use.
  if (p.selected < 0 || size_t(p.selected) >= s.Items.size()) return;
  if (!p.keptOrder) p.keptOrder = std::make_shared<keptBag>();
  online::Item& shown = p.keptOrder->shown;
  shown = s.Items[size_t(p.selected)];
  const online::Item& item = shown;
  const bool chatWindow = p.Kind == "chatItem";
  // The chat window brings its own background; the pane is drawn for it only when that picture is
  // missing.
  if (!chatWindow || !p.background("ChatItemWindow")) {
    c.batch->Picture(p.background("ItemViewer"), 9, 230.95, 320, 183.05);
  }
  const size_t row = size_t(p.selected);
  const std::string_view name = row < ct.n ? std::string_view(ct.rows[row].label) : std::string_view("Objet");
  const std::string_view info = row < ct.n ? std::string_view(ct.rows[row].detail) : std::string_view();
  c.write(style(11, true, 0, palette::white), name, 17, 232.9, 225);

  // The detail splits at the separator, seven characters long, into level and the rest. "Niveau 12
  // /   5 pods" would give "12" behind the translated level label on the right, and "5 pods" on
  // the left. Without a separator the whole text counts as the level part.
  const size_t cut = info.find("   /   ");
  const std::string_view levelPart = info.substr(0, cut);
  if (const size_t blank = levelPart.find(' '); blank != std::string_view::npos) {
    std::string level(p.statText("LEVEL_SMALL", "Niv."));
    level += ' ';
    level += levelPart.substr(blank + 1);
    c.write(style(11, true, 2, palette::white), level, 240, 232.95, 80);
  }
  c.write(regularFont, cut == std::string_view::npos ? std::string_view() : info.substr(cut + 7), 11, 253.95, 90);
  c.batch->Picture(p.ShortcutTile(item.Template), 26, 271.95, 60, 60);

  const std::vector<Effect>& rows = keptEffectRows(p, 0, item.Effects, p.DiceDamage);
  // Tabs and scroll offsets belong to one object, so a new id resets them while the same item
  // keeps its place from frame to frame.
  if (item.ID != p.effectItem) {
    p.effectItem = item.ID;
    p.setOffset = p.itemTab = p.descriptionOffset = p.listOffset = 0;
    p.effectOffset = {};
  }

  if (itemInfo(p, c, item)) {
    const int64_t total = int64_t(rows.size());
    if (c.hit(101, 275.95, 226, 80) && c.input) p.listOffset -= c.input->Wheel;
    p.listOffset = std::clamp<int64_t>(p.listOffset, 0, std::max<int64_t>(total - 4, 0));
    // Past four effects the rows end at 101 + 214 = 315, where the scroll bar starts.
    const double w = total > 4 ? 214 : 226;
    for (int64_t k = 0; k < 4; ++k) {
      const double y = 275.95 + 20 * double(k);
      c.rect(k % 2 == 0 ? palette::khaki : palette::sandBeige, 101, y, w, 20);
      const int64_t at = p.listOffset + k;
      // The stripe is already drawn, so a short list still fills its four rows.
      if (at >= total) continue;
      const Effect& e = rows[size_t(at)];
      c.write(style(10, false, 0, signColour(e.Sign)), e.Label, 101, y, w);
    }
    p.listOffset = scroll(c, p, p.listOffset, 4, total, 315, 275.95, 80);
  }

  if (!chatWindow) {
    if (c.clicked() && c.hit(80, 335.95, 18, 18) && !p.drag.Active()) openItemMenu(p, item, c.x + 242, c.y + 18);
    itemAction(p, r, item, name, c);
    // An action may close the window, which leaves Kind empty; nothing more should then be drawn
    // for it.
    if (p.Kind.empty()) return;
    if (p.Kind != "stats") details(p, c, s, ct);
  }

  const itemMetadata& meta = metaOf(p, item.Template);
  // Without a pointer the position is put far outside the pane, so no indicator can count as
  // hovered.
  const double px = c.pointer ? c.x : -1e6, py = c.pointer ? c.y : -1e6;
  p.weaponTip = meta.indicators.Draw(*c.batch, p.background("ItemViewerTwoHand"), item.Effects, p.t("TWO_HANDS_WEAPON"),
                                     p.art.effects.get(), 9, 230.95, px, py);
  // Drawn last to lie over the pane, and held back during a drag.
  if (!p.weaponTip.Text.empty() && !p.drag.Active()) {
    const WeaponTip& tip = p.weaponTip;
    c.rect({0, 0, 0, 178}, tip.X, tip.Y, c.width(regularFont, tip.Text) + 8, 16);
    c.write(style(10, false, 0, palette::white), tip.Text, tip.X + 2, tip.Y, 0);
  }
}

}  // namespace panels
