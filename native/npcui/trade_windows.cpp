// The shop and the bank: the rows list with prices that the market's sale
// list reuses, the NPC's resale price, and the two windows with their
// request wait, quantity popups, double clicks, drags and ducats rows.
#include <algorithm>
#include <map>

#include "internal/base/format.h"
#include "native/npcui/ui_windows.h"

namespace npcui {
namespace {

constexpr int64_t escape = 27, ctrl = 17;
constexpr std::string_view waiting = "En attente du serveur...";
constexpr std::string_view searchTip = "Rechercher et trier (Ctrl+F)";

// The carried items that are not worn, in state order, into a kept list.
const std::vector<online::Item>& carried(std::vector<online::Item>& out, const online::State& s) {
  itemFill fill(out);
  for (const online::Item& it : s.Items) {
    if (it.Slot == -1) fill.add(it);
  }
  return out;
}

// The input of a window while a request waits: no click, no held button.
canvas blocked(const canvas& c, bool pending) {
  canvas out = c;
  if (pending) {
    out.in.clicked = false;
    out.in.left = false;
  }
  return out;
}

// The status centred on the stage as a tooltip.
void status(const canvas& c, std::string_view text, double y) {
  if (text.empty()) return;
  // 371 is the middle between the two windows' outer edges, and 4 the tooltip's inset: a text 100
  // wide starts its tooltip at 317.
  tip(c, text, 371 - measure(c, tipFont, text) / 2 - 4, y);
}

// The entry of a list with the chosen item's ID and template.
const online::Item* entryOf(const std::vector<online::Item>& list, const selection& e) {
  // Both fields must match. Null means that the choice is no longer in the list, for example sold
  // or filtered out, and the callers then draw no viewer.
  for (const online::Item& it : list) {
    if (it.ID == e.id && it.Template == e.tmpl) return &it;
  }
  return nullptr;
}

}  // namespace

std::vector<online::Item> available(const std::vector<online::Item>& items, const std::vector<online::Item>& offered) {
  std::vector<online::Item> out;
  availableInto(out, items, offered);
  return out;
}

// Lists what is left of the unworn items once the offered amounts are taken off: 5 carried with
// offers of 2 and 1 leaves 2, and an item offered in full is left out. Offers are matched by ID
// alone.
void availableInto(std::vector<online::Item>& out, const std::vector<online::Item>& items,
                   const std::vector<online::Item>& offered) {
  itemFill fill(out);
  for (const online::Item& it : items) {
    if (it.Slot != -1) continue;
    int64_t used = 0;
    for (const online::Item& o : offered) used += o.ID == it.ID ? o.Quantity : 0;
    // add returns the list's own copy, so the subtraction leaves items untouched.
    if (it.Quantity - used > 0) fill.add(it).Quantity -= used;
  }
}

// The flag is false when the base price is unknown or negative; otherwise ResalePrice decides, so
// callers must check it before they use the number.
std::pair<int64_t, bool> UI::resale(int64_t tmpl, const online::NPC& n) const {
  auto p = prices.find(tmpl);
  if (p == prices.end() || p->second < 0) return {0, false};
  return n.ResalePrice(p->second);
}

void UI::shopList(int side, const std::vector<online::Item>& items, const catalog::Catalog& cat, double x, double y,
                  const canvas& c, const online::NPC& n) {
  // One reference captured, so that the price function needs no heap.
  const struct {
    const UI* ui;
    const online::NPC* n;
    int side;
  } at{this, &n, side};
  // The lambda refers to a local of this call, so inventoryRows must use the price function during
  // the call and not keep it.
  inventoryRows(
      side, items, cat,
      [&at](const online::Item& it) -> std::pair<int64_t, bool> {
        if (at.side == 1) return at.ui->resale(it.Template, *at.n);
        auto p = at.ui->prices.find(it.Template);
        if (p == at.ui->prices.end() || p->second < 0) return {0, false};
        return {p->second, true};
      },
      x, y, c);
}

// Draws nine rows of 20 units and handles their hover, click and scroll. The offset is kept per
// side between frames; with fewer than ten items it returns to 0 and rows take the full 195 units,
// while from ten on a bar takes 12 of them.
void UI::inventoryRows(int side, const std::vector<online::Item>& items, const catalog::Catalog& cat,
                       const rowPrice& price, double x, double y, const canvas& c) {
  tradeState& st = trade.state;
  const int64_t n = int64_t(items.size());
  int64_t& o = offsets[size_t(side)];
  double rw = 195;
  if (n < 10) {
    o = 0;
  } else {
    const int64_t wheel = hit(c, x, y, 195, 180) ? c.in.wheel : 0;
    o = scroller(c, o, n - 9, 9, wheel, x + 183, y, 180);
    rw = 183;
  }
  for (int i = 0; i < 9; ++i) {
    const double ry = y + 20 * i;
    const int64_t k = o + i;
    const bool hovered = hit(c, x, ry, rw, 20);
    view::Colour col = i % 2 == 0 ? khaki : lightKhaki;
    if (k >= n) {
      fill(c, col, x, ry, rw, 20);
      continue;
    }
    const online::Item& it = items[size_t(k)];
    const selection me{side, it.ID, it.Template, false};
    if (hovered) col = taupe;
    // The gold of the chosen row wins over the hover colour. A click is applied after this fill,
    // so the row turns gold in the next frame.
    if (chosen == me) col = gold;
    fill(c, col, x, ry, rw, 20);
    auto name = cat.Items.find(it.Template);
    const std::string_view title = name == cat.Items.end() ? std::string_view{} : std::string_view(name->second);
    if (hovered) {
      st.tipText = title;
      st.tipX = x;
      st.tipY = ry - 20;
      if (c.in.clicked) choose(me);
    }
    if (auto icon = this->items.find(it.Template); icon != this->items.end()) {
      fit(c, icon->second, 1, 1, x + 2, ry + 2, 16, 16);
    }
    // The row's texts are made again only when its item's name, quantity or
    // price changes.
    rowText& t = rowTexts_[size_t(side) % 2][size_t(i)];
    if (t.quantity != it.Quantity || t.title != title) {
      t.title = title;
      t.quantity = it.Quantity;
      t.text = it.Quantity > 1 ? base::Sprintf("x%d %s", it.Quantity, title) : std::string(title);
    }
    double nameW = rw - 20;
    if (price) {
      nameW = rw - 30;
      if (const auto [p, shown] = price(it); shown) {
        // Without the priced flag, a first price equal to the field's starting value would count
        // as unchanged and its digits would not be made.
        if (!t.priced || t.price != p) {
          t.digits = group(p);
          t.price = p;
          t.priced = true;
        }
        label(c, numberFont, t.digits, x + 20, ry, rw - 20, 20);
        nameW -= measure(c, numberFont, t.digits);
      }
    }
    label(c, textFont, t.text, x + 20, ry, nameW, 20);
  }
}

// Runs one frame of the shop: it settles a finished wait, filters and sorts both lists, draws
// their rows, then shows the chosen item with its button. Side 0 holds the NPC's offers and side 1
// the carried items. The popup callbacks run in later frames, so they capture values rather than
// list entries.
void UI::shop(const catalog::Catalog& cat, Requests& server, std::string_view name, const canvas& c0,
              const online::State& s, const online::Actor& a) {
  tradeState& st = trade.state;
  const online::NPC& n = s.npc();
  // The wait ends when the NPC's Ack differs from the one the request was sent under.
  if (st.pending && n.Ack != st.ack) {
    st.pending = false;
    st.status = n.Message;
  }
  // The combo and the search take their input before the windows see it. c0 keeps the full input
  // for drawSearch at the end.
  const canvas c = blocked(searchInput(comboInput(c0)), st.pending);
  artwork(c, a);
  drawWindow(c, name, 5, 132, 201, 290, standardWindow);
  drawWindow(c, s.Name, 536, 132, 201, 290, standardWindow);
  if (close(c, 717, 140) || c.in.pressed.Has(escape)) {
    send(server.npc.CloseNPC());
    return;
  }

  {
    itemFill offers(scratch(0));
    online::Item offer;
    for (const online::Offer& of : n.Offers) {
      // An offer has no item ID, so its template stands in for one; a selection then works the
      // same way on both sides. Quantity 1 keeps the "x" prefix off the row.
      offer.ID = offer.Template = of.Template;
      offer.Quantity = 1;
      offer.Effects = of.Effects;
      offers.add(offer);
    }
  }
  const std::array<const std::vector<online::Item>*, 2> all{&scratch(0), &carried(scratch(1), s)};
  std::array<const std::vector<online::Item>*, 2> lists{};
  const selection before = chosen;
  const bool resells = n.ResalePrice(0).second;
  for (int side = 0; side < 2; ++side) {
    const double B = side == 0 ? 8 : 539;
    fill(c, taupeLine, B, 157, 195, 50);
    const filterBar bar = columnBar(B, 161);
    filterList(side, *all[size_t(side)], bar, c, cat);
    const order& o = st.orders[size_t(side)];
    // Left empty, it makes the sort use base prices. An item without a resale price gets -1 and
    // sorts below those at 0.
    std::function<int64_t(int64_t)> price;
    if (side == 1 && resells) {
      price = [this, &n](int64_t tmpl) {
        const auto [p, ok] = resale(tmpl, n);
        return ok ? p : -1;
      };
    }
    // The resale prices follow the NPC's multiplier.
    lists[size_t(side)] = &keptSorted(side, cat, o, price, side == 1 && resells ? n.resaleMultiplier : 0);
    if (hit(c, B + 5, 161, 99, 16)) {
      st.tipText = searchTip;
      st.tipX = B;
      st.tipY = 137;
      if (c.in.clicked) openSortMenu(side);
    }
    shopList(side, *lists[size_t(side)], cat, B, 207, c, n);
  }
  followChoice(before);

  label(c, numberFont, group(s.Ducats), 631, 393, 80, 18);
  ducats(c, 714.7, 394.4);
  gauge(c, s.Weight, s.MaxWeight, 544, 397);
  status(c, st.pending ? waiting : std::string_view(st.status), 380);

  if (!chosen.money && chosen.id != 0) {
    const int side = std::clamp(chosen.side, 0, 1);
    if (const online::Item* found = entryOf(*lists[size_t(side)], chosen)) {
      // Copied, since the sell callback can run after the popup is answered, when the list may
      // have been filled again.
      const online::Item it = *found;
      int64_t price = -1;
      if (side == 0) {
        if (auto p = prices.find(it.Template); p != prices.end()) price = p->second;
      } else if (const auto [p, ok] = resale(it.Template, n); ok) {
        price = p;
      }
      drawWindow(c, "", 210, 132, 322, 210, standardWindow);
      viewerWidth(it, cat, price, 211, 133, 316, c);
      const uint64_t ack = n.Ack;
      if (side == 1) {
        skin(c, "SellArrow", 195.5, 328.5, 68.5, 43.5);
        if (button(c, "Vendre", !st.pending, 392, 342, 120, 20)) {
          // The requests are looked up again at the time of the answer and may be null by then.
          // The amount is cut to the stack, so 9 typed for a stack of 5 sells 5, and the choice is
          // cleared just when await accepts the request.
          auto sell = [this, it, ack](int64_t v) {
            Requests* r = link()->r;
            const int64_t amount = std::min(v, it.Quantity);
            if (!r || amount < 1) return;
            if (await(r->shop.Sell(it.ID, amount), ack)) chosen = {};
          };
          if (it.Quantity >= 2) {
            st.ask.start(it.Quantity, 1, it.Quantity, sell, c.in.x, c.in.y);
            if (price >= 0) {
              st.ask.priced = true;
              st.ask.unit = price;
              st.ask.limit = it.Quantity;
            }
          } else {
            sell(1);
          }
        }
      } else {
        skin(c, "BuyArrow", 478.5, 328.5, 68.5, 43.5);
        if (button(c, "Acheter", !st.pending && price >= 0, 229, 342, 120, 20)) {
          const int64_t money = s.Ducats;
          // The popup's upper bound is what the money buys: 100 ducats at 30 give 3. A free offer
          // would divide by zero, so it gets a fixed bound.
          st.ask.start(
              1, 1, price == 0 ? 32767 : money / price,
              [this, tmpl = it.Template, price, money, ack](int64_t v) {
                Requests* r = link()->r;
                if (!r || v < 1) return;
                // Dividing avoids an overflow of v * price. The money is that of the click: 100 /
                // 30 = 3 refuses 4 even if more ducats have come since.
                if (price > 0 && money / price < v) {
                  trade.state.status = "Tu n'as pas assez de ducats pour réaliser cette action.";
                  return;
                }
                await(r->shop.Buy(tmpl, v), ack);
              },
              c.in.x, c.in.y);
          st.ask.priced = true;
          st.ask.unit = price;
        }
        if (price < 0) tip(c, "Prix inconnu", 229, 365);
      }
    }
  }
  overlays(c);
  drawSearch(cat, n.Bank, c0, lists);
}

void UI::bank(const catalog::Catalog& cat, Requests& server, const canvas& c0, const online::State& s) {
  tradeState& st = trade.state;
  const online::NPC& n = s.npc();
  if (st.pending && n.Ack != st.ack) {
    st.pending = false;
    st.status = n.Message.empty() ? "Transfert effectué." : n.Message;
  }
  // Drops a drag that was under way, so that it cannot end in a second transfer during the wait.
  if (st.pending) st.held = {};
  const canvas c = blocked(searchInput(comboInput(c0)), st.pending);
  drawWindow(c, s.Name, 540, 80.5, 192, 341.5, standardWindow);
  drawWindow(c, "Coffre", 10, 80.5, 192, 341.5, standardWindow);
  if (close(c, 712, 89) || c.in.pressed.Has(escape)) {
    send(server.npc.CloseNPC());
    return;
  }
  const uint64_t ack = n.Ack;
  // Moves amount of an item: positive into the bank from the carried side,
  // negative out of it.
  auto move = [this, ack](int fromSide, int64_t id, int64_t amount) {
    Requests* r = link()->r;
    if (!r || amount < 1) return;
    await(r->bank.BankItem(id, fromSide == 1 ? amount : -amount), ack);
  };

  const std::array<const std::vector<online::Item>*, 2> all{&n.Stored, &carried(scratch(1), s)};
  std::array<const std::vector<online::Item>*, 2> lists{};
  const selection before = chosen;
  for (int side = 0; side < 2; ++side) {
    const double X = side == 0 ? 20 : 550;
    filterBar bar;
    bar.title = {X, 110.5, 90, 20};
    bar.titleFont = labelFont;
    bar.searchToggle = true;
    bar.toggles = {view::Point{}, {X + 91, 111.5}, {X + 112, 111.5}, {X + 133, 111.5}};
    bar.search = {X + 154, 111.5};
    bar.comboX = X;
    bar.comboY = 135.5;
    bar.comboW = 172;
    const order& o = st.orders[size_t(side)];
    filterList(side, *all[size_t(side)], bar, c, cat);
    lists[size_t(side)] = &keptSorted(side, cat, o);
    auto [picked, twice] =
        grid(side, 5, 7, "Inventory", *lists[size_t(side)], X, 160.5, 172, 224, c, &offsets[size_t(side)], cat);
    if (twice && !st.pending) {
      // A double click moves one unit, or the whole stack with Ctrl held.
      const int64_t want = c.in.keys.Has(ctrl) ? picked.Quantity : 1;
      move(side, picked.ID, std::min(picked.Quantity, want));
    }

    const int64_t balance = side == 0 ? n.Balance : s.Ducats;
    const bool hovered = hit(c, X + 71, 393, 100, 18);
    if (hovered || chosen == selection{side, 0, 0, true}) {
      round(c, lightKhaki, X + 71, 393, 100, 18, {4, 4, 4, 4});
    }
    label(c, numberFont, group(balance), X + 72, 394, 80, 18);
    ducats(c, X + 155.8, 395.4);
    if (hovered && c.in.clicked && balance > 0) {
      choose({side, 0, 0, true});
      st.ask.start(
          balance, 1, balance,
          [this, side, balance, ack](int64_t v) {
            Requests* r = link()->r;
            // 80 typed against a balance of 50 moves 50; on side 0 it is sent as -50.
            const int64_t amount = std::min(balance, v);
            if (!r || amount < 1) return;
            await(r->bank.BankDucats(side == 1 ? amount : -amount), ack);
          },
          c.in.x, c.in.y);
    }
  }
  followChoice(before);
  gauge(c, s.Weight, s.MaxWeight, 550, 398);

  if (!chosen.money && chosen.id != 0) {
    const int side = std::clamp(chosen.side, 0, 1);
    if (const online::Item* found = entryOf(*lists[size_t(side)], chosen)) {
      drawWindow(c, "", 210, 80.5, 322, 190, standardWindow);
      viewerWidth(*found, cat, -1, 212, 80.5, 316, c);
    }
  }

  if (auto [d, dropped] = carry(c); dropped && !st.pending) {
    // The target is the window opposite the drag's start: side 0 gives x 540 and side 1 gives x
    // 10. A drop elsewhere, its own window included, does nothing.
    const double x = 10 + double(1 - d.sel.side) * 530;
    if (hit(c, x, 80.5, 192, 422 - 80.5)) {
      const online::Item it = d.item;
      const int from = d.sel.side;
      if (it.Quantity > 1) {
        st.ask.start(
            1, 1, it.Quantity, [move, from, it](int64_t v) { move(from, it.ID, std::min(v, it.Quantity)); }, c.in.x,
            c.in.y);
      } else {
        move(from, it.ID, it.Quantity);
      }
    }
  }
  status(c, st.pending ? waiting : std::string_view(st.status), 290);
  overlays(c);
  drawSearch(cat, n.Bank, c0, lists);
}

// When the choice has changed in this frame, the other side takes over the chosen side's category,
// loses its kind filter and scrolls to the top. Later frames with the same choice do nothing, so
// the filters can still be set apart by hand. The current frame's lists are already built, so the
// change shows in the next.
void UI::followChoice(const selection& before) {
  if (chosen == before || chosen.money || chosen.id == 0) return;
  tradeState& st = trade.state;
  const size_t side = size_t(std::clamp(chosen.side, 0, 1));
  filter& other = st.filters[1 - side];
  if (other.category != st.filters[side].category) {
    other.category = st.filters[side].category;
    other.kind.clear();
    offsets[1 - side] = 0;
  }
}

}  // namespace npcui
