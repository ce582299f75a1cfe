// The item machinery the exchange windows share: the item metadata, the
// filter bar with its type combo, the item grid, the drag carry, the
// frame's overlays, the request wait, the selection, the level and weight
// split and the detail tab.
#include <algorithm>
#include <cmath>

#include "internal/base/parse.h"
#include "internal/base/strings.h"
#include "native/npcui/art_loader.h"
#include "native/npcui/ui_windows.h"

namespace npcui {
namespace {

constexpr int64_t escape = 27, shift = 16;
// Indexed by category, in step with categoryIcons and the toggles of a filterBar. Index 0 stands
// for no category filter.
constexpr std::string_view categoryNames[] = {"Tout", "Équipement", "Divers", "Ressources"};
constexpr std::string_view categoryIcons[] = {"FilterIcon7", "FilterIcon0", "FilterIcon4", "FilterIcon5"};

// Text that does not parse counts as 0, so a row with a bad number is still read.
int64_t number(std::string_view s) {
  auto n = base::ParseInt(s);
  return n ? *n : 0;
}

// Maps a super type to an index of categoryNames, for example 9 to 3. Unlisted types give 0, which
// passes() files under category 2.
int64_t categoryOf(int64_t superType) {
  switch (superType) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 7:
    case 8:
    case 10:
    case 11:
    case 12:
    case 13: return 1;
    case 6: return 2;
    case 9: return 3;
    default: return 0;
  }
}

// At most n fields at the tabs, the last keeping any further tabs.
std::vector<std::string_view> fields(std::string_view line, size_t n) {
  // The pieces are views into line and last no longer than it does. A trailing tab gives an empty
  // last field, and an empty line gives one empty field.
  std::vector<std::string_view> out;
  size_t pos = 0;
  while (out.size() + 1 < n) {
    const size_t tab = line.find('\t', pos);
    if (tab == std::string_view::npos) break;
    out.push_back(line.substr(pos, tab - pos));
    pos = tab + 1;
  }
  out.push_back(line.substr(pos));
  return out;
}

std::string_view trimSpaces(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

// Filter 0 lets everything through. An item of category 0 shows up under filter 2 but not under 1
// or 3.
bool passes(int64_t itemCategory, int64_t filterCategory) {
  return filterCategory == 0 || itemCategory == filterCategory || (itemCategory == 0 && filterCategory == 2);
}

// Cuts a level and weight text at the first slash: "Niveau 12 / 1 livres" gives "12" and "1
// livre". Without a slash the whole text is the level and the weight is empty.
std::pair<std::string, std::string> split(std::string_view text) {
  const size_t slash = text.find('/');
  std::string_view level = trimSpaces(text.substr(0, slash));
  if (level.size() >= 6 && level.starts_with("Niveau")) level = trimSpaces(level.substr(6));
  if (slash == std::string_view::npos) return {std::string(level), ""};
  std::string weight(trimSpaces(text.substr(slash + 1)));
  if (weight == "1 livres" || weight == "0 livres") weight.pop_back();
  return {std::string(level), weight};
}

bool tab(const canvas& c, std::string_view caption, bool selected, double x, double y, double w) {
  if (!skin(c, selected ? "ButtonTabUp" : "ButtonTabDown", x, y, w, 20)) {
    fill(c, lightPanel, x, y, w, 20);
    // Inset by 1 on the left, right and top but reaching the bottom edge, so the border stays open
    // below.
    fill(c, selected ? khaki : brown, x + 1, y + 1, w - 2, 19);
  }
  const font& f = selected ? tabFont : smallButtonFont;
  label(c, f, caption, x, y + (20 - roundHalf(1.215 * f.size)) / 2 - 4, w, 20);
  // A click on the tab already selected reports nothing, so callers see true only for a change.
  return !selected && c.in.clicked && hit(c, x, y, w, 20);
}

base::Result<> UI::itemData(const std::filesystem::path& art) {
  panels::LoadedEffects effects = panels::LoadEffects(art);
  // A missing effects file is accepted, while other errors return before the old table is
  // replaced.
  if (effects.Err && !effects.Err.Is(base::ErrorKind::NotFound)) return base::Fail(effects.Err);
  trade.effects = std::move(effects.Table);
  trade.metadata.clear();
  // This pass assigns whole entries and must run before the auction pass, which only fills in
  // level and hidden; the other way round those two would be overwritten.
  TRY(scanIfPresent(art / "npc" / "items.tsv", [&](std::string_view line) {
    const std::vector<std::string_view> f = fields(line, 6);
    if (f.size() < 6) return;
    itemInfo info;
    info.typeID = number(f[1]);
    info.category = categoryOf(number(f[2]));
    info.kind = f[3];
    info.description = f[4];
    info.requirements = f[5];
    trade.metadata[number(f[0])] = std::move(info);
  }));
  TRY(scanIfPresent(art / "npc" / "auction.tsv", [&](std::string_view line) {
    const std::vector<std::string_view> f = base::Split(line, '\t');
    if (f.size() != 3) return;
    // Creates a default entry when the item had no row in items.tsv.
    itemInfo& info = trade.metadata[number(f[0])];
    info.level = number(f[1]);
    info.hidden = f[2] == "1";
  }));
  return details(art);
}

// Overwrites the elements already in out_ before growing it. The returned reference can dangle
// after a later add that makes the vector grow, and add itself does not remove leftover elements.
online::Item& itemFill::add(const online::Item& it) {
  if (n_ < out_.size()) {
    out_[n_] = it;
  } else {
    out_.push_back(it);
  }
  return out_[n_++];
}

filterBar bagBar(double titleY, double toggleY) {
  filterBar bar;
  bar.title = {417, titleY, 128, 20};
  // The first point is a placeholder: filterList skips index 0 unless allToggle is set.
  bar.toggles = {view::Point{0, 0}, {417, toggleY}, {439, toggleY}, {461, toggleY}};
  bar.comboX = 545;
  bar.comboY = titleY;
  bar.comboW = 172;
  return bar;
}

filterBar columnBar(double x, double y) {
  filterBar bar;
  bar.title = {x + 5, y, 99, 16};
  bar.titleFont = {11, false, white, 0};
  bar.allToggle = true;
  // Toggles are 18 wide and 22 apart, so the last one ends at x + 190, level with the combo's
  // right edge.
  for (int i = 0; i < 4; ++i) bar.toggles[size_t(i)] = {x + 106 + 22 * i, y + 0.5};
  bar.comboX = x + 5;
  bar.comboY = y + 22;
  bar.comboW = 185;
  return bar;
}

// Handles the toggles first, then remakes the kept list only if the category, the type or the
// items changed. The result refers to that kept list and holds until it is next remade; sides with
// the same parity share one.
const std::vector<online::Item>& UI::filterList(int side, const std::vector<online::Item>& items, const filterBar& bar,
                                                const canvas& c, const catalog::Catalog&) {
  tradeState& st = trade.state;
  filter& f = st.filters[size_t(side)];
  keptList& k = kept_[size_t(side) % 2];
  auto infoOf = [&](int64_t tmpl) -> const itemInfo* {
    auto it = trade.metadata.find(tmpl);
    return it == trade.metadata.end() ? nullptr : &it->second;
  };
  auto categoryOfItem = [&](const online::Item& it) {
    const itemInfo* info = infoOf(it.Template);
    return info ? info->category : 0;
  };
  // Without an "all" toggle, category 0 has to become a real one. The category with the most items
  // wins and ties go to the lower number: counts of 3, 5 and 5 pick 2, and no items pick 1.
  if (!bar.allToggle && f.category == 0) {
    int64_t counts[4] = {};
    for (const online::Item& it : items) {
      for (int64_t j = 1; j <= 3; ++j) counts[j] += passes(categoryOfItem(it), j);
    }
    f.category = 1;
    for (int64_t j = 2; j <= 3; ++j) {
      if (counts[j] > counts[f.category]) f.category = j;
    }
  }
  // Read after the default choice above, so that choice does not count as a change and leaves
  // scroll and selection alone.
  const int64_t categoryBefore = f.category;
  bool kindCleared = false;
  for (int j = bar.allToggle ? 0 : 1; j <= 3; ++j) {
    const view::Point at = bar.toggles[size_t(j)];
    if (toggle(c, categoryIcons[j], "", j == f.category, at.X, at.Y, 18, 18)) {
      f.category = j;
      kindCleared = kindCleared || !f.kind.empty();
      f.kind.clear();
    }
    // Tips are only recorded here; overlays() draws them once the rest of the frame is done.
    if (hit(c, at.X, at.Y, 18, 18)) {
      st.tipText = categoryNames[j];
      st.tipX = at.X;
      st.tipY = at.Y - 20;
    }
  }
  if (bar.searchToggle) {
    const view::Point at = bar.search;
    if (toggle(c, "doubleArrow", "", st.orders[size_t(side)].key != 0, at.X, at.Y, 18, 18)) openSortMenu(side);
    if (hit(c, at.X, at.Y, 18, 18)) {
      st.tipText = "Rechercher et trier";
      st.tipX = at.X;
      st.tipY = at.Y - 20;
    }
  }
  label(c, bar.titleFont, categoryNames[std::clamp<int64_t>(f.category, 0, 3)], bar.title.X, bar.title.Y, bar.title.W,
        bar.title.H);
  // The items are compared by value, so a caller may pass a freshly built but equal list without
  // forcing a remake.
  if (!k.made || k.category != f.category || k.kind != f.kind || k.from != items) {
    // The types of the items passing the category, and the items passing
    // the whole filter, made again.
    k.kinds.assign(1, std::string());
    for (const online::Item& it : items) {
      const itemInfo* info = infoOf(it.Template);
      if (info && !info->kind.empty() && passes(info->category, f.category)) k.kinds.push_back(info->kind);
    }
    // Entry 0 is the empty string that stands for all types. Sorting starts after it to keep it
    // first, and both unique and the binary search below rely on this order.
    std::sort(k.kinds.begin() + 1, k.kinds.end());
    k.kinds.erase(std::unique(k.kinds.begin() + 1, k.kinds.end()), k.kinds.end());
    // A chosen type that no remaining item has would leave the list empty, so the filter goes back
    // to all types.
    if (!f.kind.empty() && !std::binary_search(k.kinds.begin() + 1, k.kinds.end(), f.kind)) {
      f.kind.clear();
      kindCleared = true;
    }
    k.passed.clear();
    for (const online::Item& it : items) {
      const itemInfo* info = infoOf(it.Template);
      const int64_t category = info ? info->category : 0;
      if (!passes(category, f.category)) continue;
      if (!f.kind.empty() && (!info || info->kind != f.kind)) continue;
      k.passed.push_back(it);
    }
    if (&k.from != &items) k.from = items;
    k.category = f.category;
    k.kind = f.kind;
    k.made = true;
    // Tells keptSorted that its sorted copy is out of date.
    ++k.revision;
  }
  combo(c, textFont, f.kind.empty() ? "Tous types" : f.kind, bar.comboX, bar.comboY, bar.comboW);
  // st.combo holds side + 1, leaving 0 to mean that no list is open.
  const bool open = st.combo == side + 1;
  if (open || (c.in.clicked && hit(c, bar.comboX, bar.comboY, bar.comboW, 20))) {
    if (!open) {
      st.combo = side + 1;
      st.comboOffset = 0;
    }
    // Refreshed on each frame while open, so the list follows its bar and any change in the types
    // on offer.
    st.comboBox = {bar.comboX + 4, bar.comboY + 20, bar.comboW - 10};
    if (st.comboKinds != k.kinds) st.comboKinds = k.kinds;
  }
  // The old scroll and selection may point at items no longer shown. A money selection, or one on
  // another side, is kept.
  if (f.category != categoryBefore || kindCleared) {
    offsets[size_t(side)] = 0;
    if (!chosen.money && chosen.side == side && chosen != selection{}) chosen = {};
  }
  return k.passed;
}

// Sorts what filterList last kept for this side, so that call has to come first. The price
// function cannot be compared, so priceKey stands in for it and must change whenever the prices
// do; the catalogue is compared by address.
const std::vector<online::Item>& UI::keptSorted(int side, const catalog::Catalog& cat, const order& o,
                                                const std::function<int64_t(int64_t)>& price, double priceKey) {
  keptList& k = kept_[size_t(side) % 2];
  if (!k.sortMade || k.sortedRevision != k.revision || k.by.key != o.key || k.by.down != o.down ||
      k.priceKey != priceKey || k.cat != &cat) {
    k.sorted = sorted(k.passed, cat, o.key, o.down, price);
    k.sortedRevision = k.revision;
    k.by = o;
    k.priceKey = priceKey;
    k.cat = &cat;
    k.sortMade = true;
  }
  return k.sorted;
}

// Lets an open type list take the input first and returns the canvas the rest of the frame should
// use, so that a click on the list does not also reach the widgets under it.
canvas UI::comboInput(const canvas& cv) {
  tradeState& st = trade.state;
  if (st.combo == 0) return cv;
  canvas c = cv;
  const int64_t count = int64_t(st.comboKinds.size());
  const int64_t rows = std::min<int64_t>(count, 10);
  const auto [bx, by, bw] = st.comboBox;
  if (hit(c, bx, by, bw, double(rows) * 20 + 1)) {
    // With 25 types and 10 rows the offset stays within 0 to 15. The wheel is then used up, so a
    // grid below does not scroll too.
    st.comboOffset = std::clamp<int64_t>(st.comboOffset - c.in.wheel, 0, std::max<int64_t>(count - rows, 0));
    c.in.wheel = 0;
  }
  if (c.in.clicked || c.in.pressed.Has(escape)) {
    if (c.in.clicked && hit(c, bx, by, bw, double(rows) * 20 + 1)) {
      // A click 47 units below the top with an offset of 3 is row 2 + 3 = 5.
      const int64_t row = int64_t(std::floor((c.in.y - by) / 20)) + st.comboOffset;
      const size_t side = size_t(st.combo - 1);
      if (row < count && st.comboKinds[size_t(row)] != st.filters[side].kind) {
        st.filters[side].kind = st.comboKinds[size_t(row)];
        offsets[side] = 0;
        if (!chosen.money && chosen.side == int(side) && chosen != selection{}) chosen = {};
      }
    }
    // Any click or Escape closes the list, even a click outside it. The keys are cleared so that
    // the same Escape is not handled again further on.
    st.combo = 0;
    c.in.clicked = false;
    c.in.left = false;
    c.in.pressed.Clear();
  }
  return c;
}

// Runs from overlays(), after the widgets, so the list lies on top of them. The current type stays
// gold even under the pointer.
void UI::comboList(const canvas& c) {
  const tradeState& st = trade.state;
  if (st.combo == 0) return;
  const int64_t count = int64_t(st.comboKinds.size());
  const int64_t rows = std::min<int64_t>(count, 10);
  const auto [bx, by, bw] = st.comboBox;
  fill(c, tan, bx, by, bw, double(rows) * 20 + 1);
  const std::string& current = st.filters[size_t(st.combo - 1)].kind;
  for (int64_t i = 0; i < rows; ++i) {
    const size_t k = size_t(st.comboOffset + i);
    if (k >= st.comboKinds.size()) break;
    const double ry = by + 20 * double(i);
    view::Colour col = white;
    if (st.comboKinds[k] == current) {
      col = gold;
    } else if (hit(c, bx, ry, bw, 20)) {
      col = caramel;
    }
    fill(c, col, bx + 1, ry, bw - 2, 20);
    label(c, textFont, st.comboKinds[k].empty() ? "Tous types" : st.comboKinds[k], bx + 1, ry, bw - 2, 20);
  }
}

// Draws the cells and handles picking. It returns an item and true only on a double click; a
// single click selects the item and arms a drag.
std::pair<online::Item, bool> UI::grid(int side, int cols, int rows, std::string_view cellStyle,
                                       const std::vector<online::Item>& items, double x, double y, double w, double h,
                                       const canvas& c, int64_t* offset, const catalog::Catalog& cat) {
  tradeState& st = trade.state;
  const int64_t n = int64_t(items.size());
  int64_t first = 0;
  double area = w;
  if (offset) {
    const int64_t wheel = hit(c, x, y, w, h) ? c.in.wheel : 0;
    area = w - 12;
    // Rounds up to whole lines: 23 items in 5 columns make 5 lines, so a grid of 4 rows can scroll
    // by one. The offset counts lines, not items.
    const int64_t lines = (n + cols - 1) / cols;
    *offset = scroller(c, *offset, lines - rows, rows, wheel, x + w - 12, y, h);
    first = *offset * cols;
  }
  const double cw = area / cols, ch = h / rows;
  std::pair<online::Item, bool> out{};
  for (int i = 0; i < cols * rows; ++i) {
    const double cx = x + (i % cols) * cw, cy = y + double(i / cols) * ch;
    const int64_t k = first + i;
    if (k >= n) {
      cell(c, cellStyle, nullptr, 0, false, cx, cy, cw, ch);
      continue;
    }
    const online::Item& it = items[size_t(k)];
    const selection me{side, it.ID, it.Template, false};
    const bool hovered = hit(c, cx, cy, cw, ch);
    auto icon = this->items.find(it.Template);
    cell(c, cellStyle, icon == this->items.end() ? nullptr : icon->second, it.Quantity, hovered || chosen == me, cx, cy,
         cw, ch);
    if (!hovered) continue;
    if (!st.held.moving) {
      auto name = cat.Items.find(it.Template);
      st.tipText = name == cat.Items.end() ? std::string_view() : std::string_view(name->second);
      st.tipX = cx;
      st.tipY = cy - 20;
    }
    if (!c.in.clicked) continue;
    // While crafting, a click with shift held links the item instead of picking it. If no link
    // could be made, the click goes on as a normal pick.
    if ((workshop.skill != 0 || coop.peer != 0) && c.in.keys.Has(shift)) {
      online::Item link = it;
      if (coop.peer != 0 && (coop.pay ? coop.artisan && side != 1 : side == 0)) {
        // Only the linked copy loses its ID and effects; the item in the list is untouched.
        link.ID = 0;
        link.Effects.clear();
      }
      if (linkCraftItem(link, c)) continue;
    }
    if (st.lastPick == me && now.Sub(st.lastTime) < std::chrono::milliseconds(400)) {
      out = {it, true};
      // Forgotten so that a third quick click starts a new pair instead of counting as another
      // double click.
      st.lastPick = {};
    } else {
      st.lastPick = me;
      st.lastTime = now;
      st.held = {true, false, me, it, c.in.x, c.in.y};
    }
    choose(me);
  }
  return out;
}

// Starts the search state afresh for this side and drops any armed drag and first click, so
// neither carries on behind the menu.
void UI::openSortMenu(int side) {
  tradeState& st = trade.state;
  st.search = {};
  st.search.open = true;
  st.search.fresh = true;
  st.search.menu = true;
  st.search.side = side;
  st.held = {};
  st.lastPick = {};
}

// Returns false without side effects when shift is up or no InsertRecipe handler is set, which
// lets grid() fall back to a normal pick.
bool UI::linkCraftItem(const online::Item& item, const canvas& c) {
  if (!c.in.keys.Has(shift) || !InsertRecipe) return false;
  trade.state.held = {};
  trade.state.lastPick = {};
  InsertRecipe({item});
  return true;
}

// Follows the drag armed by grid() and returns it with true on the frame it is dropped. A release
// without enough movement ends the drag but is no drop.
std::pair<drag, bool> UI::carry(const canvas& c) {
  drag& d = trade.state.held;
  if (!d.armed) return {d, false};
  if (!c.in.left) {
    // Copied before the reset, since the caller needs to know what was dropped.
    const drag was = d;
    d = {};
    return {was, was.moving};
  }
  // Moving 3 across and 4 down is a distance of 5 and starts the drag. It then stays moving even
  // if the pointer comes back.
  if (std::hypot(c.in.x - d.x, c.in.y - d.y) > 4) d.moving = true;
  return {d, false};
}

void UI::overlays(const canvas& c) {
  tradeState& st = trade.state;
  comboList(c);
  if (st.held.armed && st.held.moving) {
    auto icon = items.find(st.held.item.Template);
    // Offset by half of 32 to centre the icon on the pointer.
    if (icon != items.end()) fit(c, icon->second, 1, 1, c.in.x - 16, c.in.y - 16, 32, 32);
  } else if (st.combo == 0) {
    tip(c, st.tipText, st.tipX, st.tipY);
  }
  // Tips last one frame, so a widget has to set its text again while it is hovered.
  st.tipText.clear();
}

// On success it marks a request as pending and remembers its ack; on failure it keeps the message
// and leaves the pending state as it was.
bool UI::await(const base::Result<>& r, uint64_t ack) {
  errorText = r ? "" : r.error().Message();
  if (!r) return false;
  trade.state.pending = true;
  trade.state.ack = ack;
  return true;
}

void UI::choose(const selection& e) {
  tradeState& st = trade.state;
  // Picking the same item again keeps its detail tab and scroll positions, but old messages are
  // cleared either way.
  if (chosen != e) {
    st.detailTab = 0;
    st.detailOffset = 0;
    st.textOffset = 0;
  }
  chosen = e;
  errorText.clear();
  st.status.clear();
}

}  // namespace npcui
