// The market's sell window: the account's listings and the carried items
// side by side, the selected item in the middle with its sale terms (batch,
// price, tax) or its listing (withdrawal), and the sale question, whose
// quantity is checked again when it is answered.
#include <algorithm>
#include <charconv>
#include <map>
#include <span>

#include "internal/base/format.h"
#include "native/npcui/market_windows.h"

namespace npcui {
namespace {

constexpr int64_t backspace = 8, tabKey = 9, enter = 13, shift = 16, ctrl = 17, escape = 27, del = 46, keyA = 65;

// The whole text must be a number, so "" and "12a" both give 0, which the caller refuses as a
// price.
int64_t priceValue(std::string_view text) {
  int64_t v = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  return ec == std::errc{} && p == text.data() + text.size() ? v : 0;
}

std::string itemName(const catalog::Catalog& cat, int64_t tmpl) {
  auto it = cat.Items.find(tmpl);
  return it == cat.Items.end() ? std::string() : it->second;
}

}  // namespace

// Draws the open type list of one column and applies the pick. combo holds the side + 1, so 1 is
// the listings and 2 the bag.
void sellerTypes(UI& ui, const canvas& c) {
  tradeState& st = ui.trade.state;
  const size_t side = size_t(std::clamp(st.combo - 1, 0, 1));
  filter& fl = st.filters[side];
  std::vector<std::string> names = st.comboKinds;
  // Only this copy gets the visible name; the empty string stays in comboKinds, where it means no
  // type filter.
  if (!names.empty() && names.front().empty()) names.front() = "Tous types";
  const auto current = std::ranges::find(st.comboKinds, fl.kind);
  const int64_t selected = current == st.comboKinds.end() ? -1 : int64_t(current - st.comboKinds.begin());
  const auto [bx, by, bw] = st.comboBox;
  const auto [pick, closed] = auctionCategories(names, selected, st.comboOffset, bx, by, bw, c);
  if (closed) st.combo = 0;
  if (pick < 0 || pick == selected) return;
  fl.kind = st.comboKinds[size_t(pick)];
  // Also remembered under the current category, so that the name comes back when the player
  // returns to that category.
  ui.auction->state.sell.kinds[side][size_t(std::clamp<int64_t>(fl.category, 0, 3))] = fl.kind;
  ui.offsets[side] = 0;
  // The chosen item might no longer be in the narrowed column, so a selection on this side is
  // dropped.
  if (ui.chosen.side == int(side) && ui.chosen != selection{}) ui.choose({});
}

void auctionSellEditPrice(auctionSell& t, const canvas& c) {
  // Tab gives the field the focus wherever the pointer is; a click gives it or takes it away.
  if (c.in.clicked || c.in.pressed.Has(tabKey)) {
    t.focus = hit(c, 441, 338, 80, 20) || c.in.pressed.Has(tabKey);
    t.selectAll = false;
  }
  if (t.focus) {
    // The frame's typing and keys in the order they came: digits only, at
    // most nine; a selected price goes with the first edit.
    walk(c.in, [&](const window::Step& st) {
      const bool key = st.kind == window::Event::Key;
      if (key && st.key == keyA && c.in.keys.Has(ctrl)) {
        t.selectAll = true;
      } else if (key && st.key == backspace && !t.price.empty()) {
        if (t.selectAll) {
          t.price.clear();
        } else {
          t.price.pop_back();
        }
        t.selectAll = false;
      } else if (key && st.key == del && t.selectAll) {
        t.price.clear();
        t.selectAll = false;
      } else if (st.kind == window::Event::Typed) {
        for (char ch : st.text) {
          // Characters other than digits are skipped before the selection is looked at, so typing
          // a letter over a selected price does not erase it.
          if (ch < '0' || ch > '9') continue;
          if (t.selectAll) {
            t.price.clear();
            t.selectAll = false;
          }
          if (t.price.size() < 9) t.price.push_back(ch);
        }
      }
    });
  }
  fill(c, lightKhaki, 441, 338, 80, 20);
  // The price is centred on x 481, so highlight and caret are placed from half its width: a text
  // 24 wide has its caret at 494.
  const double w = measure(c, headingFont, t.price);
  if (t.focus) {
    if (t.selectAll) {
      fill(c, gold, 481 - w / 2, 340, w, 15);
    } else {
      fill(c, brown, 482 + w / 2, 340, 1, 15);
    }
  }
  label(c, {11, true, brown, 1}, t.price, 443, 338, 76, 16);
}

// Draws the batch box and, when open, its menu. usable counts how many sizes the item can fill,
// and the first that many are listed, which relies on the sizes being in rising order. With sizes
// 1, 10 and 100 and 15 units, usable is 2.
void auctionSellQuantityMenu(auctionSell& t, const std::array<int64_t, 3>& sizes, int64_t usable, const canvas& c) {
  if (!skin(c, "ComboBoxNormal", 301, 338, 60, 20)) fill(c, white, 301, 338, 60, 20);
  if (const Skin* k = c.find("ComboBoxButtonNormalIcon")) tile(c, k->tile, 347, 344, 8, 8);
  if (t.lot >= 1 && t.lot <= usable) {
    label(c, {10, false, brown, 1}, "x" + std::to_string(sizes[size_t(t.lot - 1)]), 305, 338, 36, 20);
  }
  // This only opens the menu. The next click is handled at the start of drawAuctionSell.
  if (c.in.clicked && hit(c, 301, 338, 60, 20)) t.combo = true;
  if (!t.combo) return;
  fill(c, tan, 305, 358, 52, 20 * double(usable) + 1);
  for (int64_t i = 0; i < usable; ++i) {
    const double top = 358 + 20 * double(i);
    fill(c, t.lot == i + 1 ? gold : hit(c, 306, top, 50, 20) ? caramel : white, 306, top, 50, 20);
    label(c, textFont, "x" + std::to_string(sizes[size_t(i)]), 308, top, 48, 20);
  }
}

// Shows a refusal in red, centred and wrapped, with the text between the u marks underlined. The
// marks are cut out before wrapping so that they do not count in the widths. Without a proper pair
// the text is shown as it is.
void auctionBadItem(std::string_view text, const canvas& c) {
  std::string shown;
  std::string part;
  if (size_t a = text.find("<u>"), b = text.find("</u>");
      a != std::string_view::npos && b != std::string_view::npos && b > a) {
    part = std::string(text.substr(a + 3, b - a - 3));
    shown = std::string(text.substr(0, a)) + part + std::string(text.substr(b + 4));
  } else {
    shown = std::string(text);
  }
  const font f{10, false, {193, 0, 0, 255}, 1};
  const std::vector<std::string>& lines = wrap(c, f, shown, 296);
  for (size_t i = 0; i < lines.size(); ++i) {
    const double top = 338 + 12 * double(i);
    label(c, f, lines[i], 221, top, 300, 16);
    if (part.empty()) continue;
    const size_t at = lines[i].find(part);
    // A marked text that wrapping split over two lines is found on neither and gets no underline.
    if (at == std::string::npos) continue;
    // The lines are centred on 371, the middle of 221 to 521, so the underline starts at the
    // line's left edge plus the width of what precedes the marked text.
    const double left = 371 - measure(c, f, lines[i]) / 2 + measure(c, f, lines[i].substr(0, at));
    fill(c, f.col, left, top + 13, measure(c, f, part), 0.7);
  }
}

// Fills the lower part of the middle window: price field, tax and sale button for a carried item,
// or price, hours left and withdrawal for a listing.
void auctionTerms(UI& ui, const online::Item& item, const catalog::Catalog& cat, const canvas& c,
                  const online::Auction& a, const online::AuctionListing& listing, Requests& server) {
  auctionSell& t = ui.auction->state.sell;
  font lot = textFont;
  // Shrinks the label to fit 76 pixels: a measured width of 95 scales the font by 0.8.
  if (const double w = measure(c, lot, "Lot (quantité) :"); w > 76) lot.size *= 76 / w;
  label(c, lot, "Lot (quantité) :", 221, 338, 80, 20);
  label(c, textFont, "Prix du lot :", 371, 338, 70, 20);
  round(c, taupeLine, 213, 379, 316, 20, {0, 0, 10, 10});
  std::string status, value;
  if (ui.chosen.side == 1) {
    // Runs before the price is read, so the tax and the question include what was typed in this
    // frame.
    auctionSellEditPrice(t, c);
    const int64_t v = priceValue(t.price);
    ducats(c, 464.7, 381.85);
    if (const Skin* s = c.find("SellArrow")) tile(c, s->tile, 195.5, 383.5, 68.5, 43.5);
    const bool put = button(c, "Mettre en vente", !a.Pending, 362, 402, 150, 20);
    // Enter does nothing while the batch menu is open.
    if (!a.Pending && (put || (!t.combo && c.in.pressed.Has(enter)))) {
      if (v <= 0) {
        t.dialog = "Le prix est invalide.";
      } else if (t.lot < 1 || t.lot > 3 || item.Quantity < a.Quantities[size_t(t.lot - 1)]) {
        t.dialog = "La quantité est invalide.";
      } else {
        // Marks the prompt as a question. The two errors above leave confirm off, so their prompt
        // cannot sell anything.
        t.confirm = true;
        t.dialog = base::Sprintf("Confirmes-tu la vente de 'x%d %s' au prix de %d ducats ?",
                                 a.Quantities[size_t(t.lot - 1)], itemName(cat, item.Template), v);
      }
    }
    status = "Taxe de mise en vente :";
    // An empty field shows no tax rather than a tax on 0.
    if (!t.price.empty()) value = std::to_string(auctionTax(v, a.Tax));
  } else {
    label(c, {11, true, brown, 1}, "x" + std::to_string(item.Quantity), 301, 338, 60, 16);
    label(c, {11, true, brown, 1}, std::to_string(listing.Price), 443, 338, 76, 16);
    if (const Skin* s = c.find("BuyArrow")) tile(c, s->tile, 478.5, 383.5, 68.5, 43.5);
    // Only the button withdraws: Enter also sends chat lines and answers
    // prompts, and a withdrawal asks no question.
    if (button(c, "Retirer", !a.Pending, 229, 402, 110, 20) && !a.Pending) {
      ui.send(server.market.AuctionWithdraw(item.ID));
      ui.chosen = {};
      t.selected = {};
    }
    status = "Temps restant :";
    value = std::to_string(listing.Hours) + "h";
  }
  label(c, {10, false, white, 2}, status, 252, 380, 150, 16);
  label(c, {11, false, white, 2}, value, 402, 379, 60, 20);
  if (ui.chosen.side == 1) {
    // Drawn last so that an open menu lies over the tax line, which it reaches down to.
    const int64_t usable = std::ranges::count_if(a.Quantities, [&](int64_t q) { return q <= item.Quantity; });
    auctionSellQuantityMenu(t, a.Quantities, usable, c);
  }
}

// Draws one frame of the sell window. Input passes down through the layers, batch menu, type list,
// search and then the columns, and each layer may withhold it from the next. The columns are built
// before the middle window, because a click in a row changes the selection shown there.
void drawAuctionSell(UI& ui, const catalog::Catalog& cat, Requests& server, const canvas& c0, const online::State& s) {
  const online::Auction& a = s.npc().Auction;
  auctionSell& t = ui.auction->state.sell;
  const canvas real = c0;
  // The close box and Escape stay live while a transaction is pending, so
  // that a lost answer never locks the player in.
  const bool promptBefore = !t.dialog.empty();
  // While a prompt is open or a request is pending, the controls below get no input.
  canvas c = promptBefore || a.Pending ? neutral(c0) : c0;

  // Looks the chosen bag item up afresh in the current state, by id and template together. Null
  // when something else is chosen or the item has gone, so an answer given later cannot act on an
  // old copy.
  auto carried = [&]() -> const online::Item* {
    if (ui.chosen.money || ui.chosen.id == 0 || ui.chosen.side != 1) return nullptr;
    auto it = std::ranges::find_if(
        s.Items, [&](const online::Item& i) { return i.ID == ui.chosen.id && i.Template == ui.chosen.tmpl; });
    return it == s.Items.end() ? nullptr : &*it;
  };
  if (t.combo && (c.in.clicked || c.in.pressed.Has(escape))) {
    if (c.in.clicked && hit(c, 305, 358, 52, 60)) {
      // Rows are 20 high from y 358: y 385 gives row 1, which is lot 2. The hit area always covers
      // three rows even if the menu shows fewer, hence the check of the quantity.
      const int64_t r = int64_t((c.in.y - 358) / 20);
      if (const online::Item* it = carried(); it && r >= 0 && r < 3 && it->Quantity >= a.Quantities[size_t(r)]) {
        t.lot = r + 1;
      }
    }
    t.combo = false;
    // The input is used up here. Otherwise the same click could open the menu again or press what
    // lies under it.
    c.in.clicked = c.in.left = false;
    c.in.pressed.Clear();
    c.in.text = {};
  }
  tradeState& st = ui.trade.state;
  // An open type combo is modal: the window beneath sees no input.
  const canvas typesCanvas = st.combo != 0 ? c : c.inert();
  if (st.combo != 0) c = neutral(c);
  // The search popup needs the input as it was before searchInput decides what the window beneath
  // may still see.
  const canvas searchCanvas = c;
  c = ui.searchInput(c);
  // A pending request has emptied c, so the close box falls back on the original input, except
  // under a prompt.
  const canvas closing = a.Pending && !promptBefore ? c0 : c;

  market::keptSell& kept = ui.auction->keptSelling;
  if (kept.listings != int64_t(a.Listings.size()) || kept.most != a.MaxItems) {
    kept.title = base::Sprintf("Stock en magasin (%d/%d)", int64_t(a.Listings.size()), a.MaxItems);
    kept.listings = int64_t(a.Listings.size());
    kept.most = a.MaxItems;
  }
  drawWindow(c, kept.title, 5, 112, 201, 290, standardWindow);
  drawWindow(c, s.Name, 536, 112, 201, 310, standardWindow);
  if (close(closing, 717, 120)) {
    ui.send(server.npc.CloseNPC());
    return;
  }
  if (button(c, "Mode achat", !a.Pending, 39.5, 402, 132, 20)) {
    ui.send(server.market.SwitchAuction());
    return;
  }
  if (hit(c, 545.15, 400, 12, 12)) {
    st.tipText =
        "Cocher cette case vous permet de n'afficher dans la liste que les ressources que vous pouvez "
        "vendre dans cet hôtel des ventes.";
    st.tipX = 30;
    st.tipY = 377;
    // The box is drawn after this from the new setting, so it changes in the same frame.
    if (c.in.clicked) ui.SetAuctionFilter(!ui.AuctionFilter());
  }
  if (const Skin* box = c.find(ui.AuctionFilter() ? "AuctionCheckOn" : "AuctionCheckOff")) {
    tile(c, box->tile, 545.15, 400, 12, 12);
  } else {
    fill(c, ui.AuctionFilter() ? brown : white, 545.15, 400, 12, 12);
  }
  label(c, textFont, "Filtrer pour cet HDV", 562, 396, 167, 20);
  label(c, numberFont, group(s.Ducats), 631, 373, 80, 18);
  ducats(c, 714.7, 374.35);
  gauge(c, s.Weight, s.MaxWeight, 544, 377);

  // The two columns' sources, refilled in place so that the same items cost
  // no allocation.
  std::vector<online::Item>& listed = ui.scratch(0);
  std::vector<std::pair<int64_t, const online::AuctionListing*>>& byID = kept.byID;
  byID.clear();
  {
    itemFill fill(listed);
    for (const online::AuctionListing& l : a.Listings) {
      fill.add(l.Item);
      byID.emplace_back(l.Item.ID, &l);
    }
  }
  // By id, then in the listings' order: the last listing of an id is the
  // one its id finds.
  std::ranges::sort(byID);
  // Static, so that the reference returned for an unknown id stays valid.
  static const online::AuctionListing none;
  auto listingOf = [&](int64_t id) -> const online::AuctionListing& {
    // Steps back one from the first larger id: in 4, 7, 7 a search for 7 lands on the second 7. At
    // the beginning there is nothing to step back to, and the id does not exist.
    auto it = std::ranges::upper_bound(byID, id, std::less<>(), [](const auto& e) { return e.first; });
    return it == byID.begin() || std::prev(it)->first != id ? none : *std::prev(it)->second;
  };
  std::vector<online::Item>& bag = ui.scratch(1);
  {
    itemFill fill(bag);
    for (const online::Item& it : s.Items) {
      // Only items with slot -1 count as the bag; the others cannot be put on sale from here.
      if (it.Slot == -1) fill.add(it);
    }
  }
  const std::span<const int64_t> types(a.Types);
  auto sold = [&](int64_t type) { return std::ranges::find(types, type) != types.end(); };
  auto infoOf = [&](int64_t tmpl) -> const itemInfo* {
    auto it = ui.trade.metadata.find(tmpl);
    return it == ui.trade.metadata.end() ? nullptr : &it->second;
  };
  // The same conditions as the refusals further down: a known template, a type this house trades
  // and a level up to and including its maximum.
  auto accepted = [&](int64_t tmpl) {
    const itemInfo* info = infoOf(tmpl);
    return info && sold(info->typeID) && info->level <= a.MaxLevel;
  };
  std::array<std::vector<online::Item>, 2>& shown = kept.shown;
  for (int k = 0; k < 2; ++k) {
    const double x = k == 0 ? 8 : 539;
    fill(c, taupeLine, x, 137, 195, 50);
    const filterBar bar = columnBar(x, 141);
    if (hit(c, x + 5, 141, 99, 16)) {
      st.tipText = "Rechercher et trier (Ctrl+F)";
      st.tipX = x;
      st.tipY = 117;
      if (c.in.clicked) {
        st.search = {};
        st.search.open = st.search.fresh = st.search.menu = true;
        st.search.side = k;
        // Ends any drag in progress, which could not go on under the popup.
        st.held = {};
      }
    }
    filter& fl = st.filters[size_t(k)];
    // filterList may change the category, so the old category and its type name are noted before
    // the call.
    const size_t before = size_t(std::clamp<int64_t>(fl.category, 0, 3));
    t.kinds[size_t(k)][before] = fl.kind;
    // Assigned over the kept column, which reuses its room.
    std::vector<online::Item>& list = shown[size_t(k)];
    list = ui.filterList(k, k == 0 ? listed : bag, bar, c, cat);
    if (const size_t now = size_t(std::clamp<int64_t>(fl.category, 0, 3)); now != before) {
      // A category keeps the type name last chosen for it in this column.
      fl.kind = t.kinds[size_t(k)][now];
      ui.offsets[size_t(k)] = 0;
      if (ui.chosen.side == k) ui.choose({});
    }
    // Entries are removed from the shown copy and not from the bag, so an item chosen earlier
    // stays selected when the filter hides it.
    if (k == 1 && ui.AuctionFilter())
      std::erase_if(list, [&](const online::Item& it) { return !accepted(it.Template); });
    const order& o = st.orders[size_t(k)];
    if (k == 0 && o.key == 6) {
      // Equal prices in the listings' order, without the buffer of a stable
      // sort.
      std::ranges::sort(list, [&](const online::Item& p, const online::Item& q) {
        const online::AuctionListing &lp = listingOf(p.ID), &lq = listingOf(q.ID);
        if (lp.Price != lq.Price) return o.down ? lp.Price > lq.Price : lp.Price < lq.Price;
        // Both listings normally sit in the same vector, so comparing their addresses compares
        // their positions.
        return std::less<>()(&lp, &lq);
      });
    } else if (o.key != 0) {
      // The kept sort of the filtered column; a stable sort keeps the
      // order of what the sale filter leaves, so it may come after.
      list = ui.keptSorted(k, cat, o);
      if (k == 1 && ui.AuctionFilter())
        std::erase_if(list, [&](const online::Item& it) { return !accepted(it.Template); });
    }
    // Nine rows of 20 fit in the 180 pixels; from ten entries on, 12 pixels go to the scroll bar.
    const double w = list.size() < 10 ? 195 : 183;
    canvas rows = c;
    if (c.in.clicked && hit(c, x, 187, w, 180)) {
      // With the list scrolled by 4, a click at y 230 is (230 - 187) / 20 = 2 on the screen and
      // entry 6 of the list. A click past the last entry clears the selection.
      const int64_t row = int64_t((c.in.y - 187) / 20) + ui.offsets[size_t(k)];
      if (row >= int64_t(list.size())) {
        ui.choose({});
      } else if (c.in.keys.Has(shift)) {
        // A listing is not an item of the bag: the recipe gets its template.
        online::Item link = list[size_t(row)];
        if (k == 0) link.ID = 0;
        // The rows lose the click only if a craft took the link; otherwise Shift selects as usual.
        if (ui.linkCraftItem(link, c)) rows.in.clicked = false;
      }
    }
    rowPrice price;
    if (k == 0) price = [&](const online::Item& it) { return std::pair{listingOf(it.ID).Price, true}; };
    ui.inventoryRows(k, list, cat, price, x, 187, rows);
  }

  // Searched in the full sources and not in the shown columns. The pointer is good for this frame
  // only, as the sources are refilled in the next.
  const online::Item* item = nullptr;
  if (!ui.chosen.money && ui.chosen.id != 0 && ui.chosen.side >= 0 && ui.chosen.side <= 1) {
    for (const online::Item& it : ui.chosen.side == 0 ? listed : bag) {
      if (it.ID == ui.chosen.id && it.Template == ui.chosen.tmpl) item = &it;
    }
  }
  if (item) {
    const itemInfo* info = infoOf(item->Template);
    std::string refusal;
    // The type is tested before the level, so an item failing both is refused for its type.
    if (!info || !sold(info->typeID)) {
      refusal = "Il est impossible de mettre en vente cette <u>catégorie</u> d'objet dans cet hôtel de vente.";
    } else if (info->level > a.MaxLevel) {
      refusal = "Cet objet est trop haut <u>niveau</u> pour cet hôtel de vente.";
    }
    canvas terms = c;
    // A new selection starts the terms over at batch 1 with an empty price. The remembered type
    // names belong to the columns and are carried across the reset.
    if (ui.chosen != t.selected) {
      const auto kinds = t.kinds;
      t = {};
      t.kinds = kinds;
      t.selected = ui.chosen;
      t.lot = 1;
      // Only a carried item has a price to type.
      t.focus = ui.chosen.side == 1;
      if (refusal.empty()) {
        // The other column follows this one's category, with its own type
        // name for it.
        const size_t mine = size_t(ui.chosen.side), other = 1 - mine;
        filter& to = st.filters[other];
        if (to.category != st.filters[mine].category) {
          to.category = st.filters[mine].category;
          to.kind = t.kinds[other][size_t(std::clamp<int64_t>(to.category, 0, 3))];
          ui.offsets[other] = 0;
        }
        // Asked once per selection, and not for an item that this house refuses.
        ui.send(server.market.AuctionAverage(item->Template));
      }
      // The terms appear where the player may just have clicked or pressed Enter, so they see no
      // input on the frame of the selection.
      terms = c.inert();
    }
    drawWindow(c, "", 210, 122, 322, 280, standardWindow);
    fill(c, {237, 235, 220, 255}, 213, 248, 316, 53);
    ui.viewerWidth(*item, cat, -1, 211, 123, 316, c);
    fill(c, brown, 213, 301, 316, 20);
    // An average for another template is not shown while the new answer is on its way.
    if (refusal.empty() && a.AverageTemplate == item->Template) {
      label(c, {11, false, white, 0},
            base::Sprintf("Prix moyen constaté dans cet hôtel : %d ducats/u.", a.AveragePrice), 221, 301, 300, 18);
    }
    if (!refusal.empty()) {
      auctionBadItem(refusal, c);
    } else {
      auctionTerms(ui, *item, cat, terms, a, ui.chosen.side == 0 ? listingOf(item->ID) : none, server);
    }
  } else {
    // The selection is empty or its item has left both sources. The terms are dropped, but an open
    // prompt is kept so that the player can still close it; a Yes then sells nothing, as carried()
    // finds no item.
    ui.chosen = {};
    const auto kinds = t.kinds;
    const std::string dialog = t.dialog;
    const bool confirm = t.confirm;
    t = {};
    t.kinds = kinds;
    t.dialog = dialog;
    t.confirm = confirm;
  }
  if (!a.Message.empty()) tip(c, a.Message, 215, 92);
  auctionInfo(ui, 183, 119, c, a);
  if (st.combo != 0) {
    // The open type list covers the window, so tips set by what lies beneath it are dropped.
    st.tipText.clear();
    sellerTypes(ui, typesCanvas);
  } else {
    ui.overlays(c);
  }
  ui.drawSearch(cat, false, searchCanvas, {&shown[0], &shown[1]});

  if (t.dialog.empty()) return;
  // The click or key that raised the prompt does not answer it.
  const Answer ans =
      askPrompt(t.confirm ? "Hôtel de vente" : "Erreur", t.dialog, t.confirm, promptBefore ? real : real.inert());
  if (!ans.Done) return;
  if (ans.Yes && t.confirm && !a.Pending) {
    const online::Item* it = carried();
    // The item may have shrunk or gone while the question was open: if 10 were offered and 8 are
    // left, nothing is sent and the prompt simply closes.
    if (it && t.lot >= 1 && t.lot <= 3 && it->Quantity >= a.Quantities[size_t(t.lot - 1)]) {
      ui.send(server.market.AuctionSell(it->ID, t.lot, priceValue(t.price)));
      // Cleared without waiting for the answer, so the same item cannot be offered twice by a
      // second confirmation.
      ui.chosen = {};
      t.selected = {};
    }
  }
  t.dialog.clear();
  t.confirm = false;
}

}  // namespace npcui
