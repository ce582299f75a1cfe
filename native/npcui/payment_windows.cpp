// The co-op's payment view: the client's payment and bonus rows (ducats
// and items), edited by the client and shown read-only to the artisan, with
// a flash over an amount that changed.
#include <algorithm>
#include <chrono>

#include "native/npcui/coop_windows.h"
#include "native/npcui/craft_windows.h"
#include "native/npcui/ui_windows.h"

namespace npcui {
namespace {

constexpr int64_t ctrl = 17;
constexpr view::Colour flash = hotRow;

// Ties a payment row to its two numbers: bar is the row id sent with requests and kept as the
// selection, side is the id of its item grid. The bag's grid uses side 1. The other fields are
// positions in the window.
struct payRow {
  std::string_view title;
  int64_t bar;
  int side;
  double band, hitY, hitH, titleY, amountY, iconY, gridY, blinkY;
};
// The order must match the lists, amounts and blink slots indexed by i below: payment first, then
// bonus.
constexpr payRow payRows[] = {
    {"Paiement", 1, 2, 295, 304.05, 21, 306.1, 306.05, 306.9, 295.1, 303},
    {"Prime si réussite", 2, 0, 338, 347.25, 20.4, 348.1, 349.15, 350, 338, 345},
};

}  // namespace

// Draws both rows and the bag, then turns clicks, activations and drops into requests. Shown
// amounts and items come from the state, not from what was just asked. Only a client whose co-op
// is neither pending nor ready can edit.
void UI::drawPayment(const catalog::Catalog& cat, Requests& server, const canvas& c, const online::State& s) {
  const online::Coop& co = s.npc().Coop;
  tradeState& st = trade.state;
  paymentState& pay = coop.payment;
  // Zero means no row was chosen yet; the payment row is the default.
  if (pay.bar == 0) pay.bar = 1;
  const canvas win = comboInput(c);
  const auto [shownBag, closed] = coopInventory(server, win, s, cat);
  if (closed) return;
  const std::vector<online::Item>& bag = *shownBag;
  const bool client = !co.Artisan;
  const bool editable = client && !co.Pending && !co.Ready;
  // Drops an item being dragged as soon as editing ends, so that it cannot land later.
  if (!editable || win.in.right) st.held = {};

  drawWindow(win, "", 154, 286, 450, 100, notchedPanel);
  const std::vector<online::Item>* lists[] = {&co.Payment, &co.Bonus};
  for (size_t i = 0; i < 2; ++i) {
    const payRow& r = payRows[i];
    if (editable && win.in.clicked && hit(win, 159, r.band, 198, 38)) {
      pay.bar = r.bar;
      if (hit(win, 292.6, r.hitY, 62, r.hitH)) {
        // The callback outlives this frame, so it keeps the shared link and checks its request
        // pointer instead of holding the server reference.
        std::shared_ptr<serverLink> l = link();
        // The popup answers in a later frame: bounded by the ducats held now.
        const int64_t held = s.Ducats;
        const int64_t row = r.bar;
        st.ask.start(
            0, 0, s.Ducats,
            [this, l, held, row](int64_t v) {
              // Clamps the answer: with 300 ducats held, 500 sends 300 and -5 sends 0.
              if (l->r) send(l->r->coop.CoopPayDucats(row, std::max<int64_t>(std::min(v, held), 0)));
            },
            win.in.x, win.in.y);
      }
    }
    if (client && pay.bar == r.bar) fill(win, khaki, 159, r.band, 198, 38);
    label(win, headingFont, r.title, 162.6, r.titleY, 120, 16);
    const int64_t amount = i == 0 ? co.Ducats : co.BonusDucats;
    label(win, numberFont, group(amount), 286.6, r.amountY, 48, 16);
    ducats(win, 335.3, r.iconY);
    // Remembers the new amount with the time, so one change starts one flash.
    if (amount != pay.ducats[i]) {
      pay.ducats[i] = amount;
      pay.blink[i] = now;
    }
    if (!pay.blink[i].IsZero()) {
      const int64_t step = now.Sub(pay.blink[i]) / std::chrono::milliseconds(50);
      // Fills on odd 50 ms steps below 8, which gives four flashes in 400 ms: at 170 ms the step
      // is 3 and it shows, at 210 ms it is 4 and it does not.
      if (step < 8 && step % 2 == 1) fill(win, flash, 218, r.blinkY, 120, 26);
    }
  }

  const bool whole = win.in.keys.Has(ctrl);
  auto moveBy = [&](const online::Item& it, int64_t row, int64_t sign) {
    // One unit, or the whole stack with the key held: a stack of 5 gives 1 or 5, and an empty one
    // sends nothing. The sign then tells adding from taking back.
    const int64_t n = std::min(it.Quantity, whole ? it.Quantity : 1);
    if (n > 0) send(server.coop.CoopPayItem(row, it.ID, sign * n));
  };
  if (auto [it, activated] = grid(1, 9, 3, "Inventory", bag, 417, 166, 300, 96, win, &offsets[1], cat);
      activated && editable) {
    moveBy(it, pay.bar, 1);
  }
  for (size_t i = 0; i < 2; ++i) {
    const payRow& r = payRows[i];
    if (auto [it, activated] =
            grid(r.side, 6, 1, "Exchange", *lists[i], 357, r.gridY, 240, 38, win, &pay.offset[i], cat);
        activated && editable) {
      // Taking an item back also selects its row, so the highlight follows the last edit.
      pay.bar = r.bar;
      moveBy(it, r.bar, -1);
    }
  }

  const int selectedSide = pay.bar == 1 ? 2 : 0;
  // Items dragged out of a row must come from the selected one; a drag from the other row is
  // cancelled, while bag drags go on.
  if (st.held.armed && editable && st.held.sel.side != 1 && st.held.sel.side != selectedSide) st.held = {};
  if (auto [d, dropped] = carry(win); dropped && editable) {
    const online::Item it = d.item;
    if (d.sel.side == 1) {
      for (const payRow& r : payRows) {
        // The drop areas cannot both match: the first ends at 295.1 + 38 = 333.1 and the second
        // starts at 338.
        if (!hit(win, 357, r.gridY, 228, 38)) continue;
        pay.bar = r.bar;
        const int64_t row = r.bar;
        if (it.Quantity > 1) {
          // A stack asks for the amount first. Item and row are captured by value because the
          // answer comes after this loop is gone.
          askMove(st, link(), it.Quantity, win.in.x, win.in.y,
                  [this, it, row](Requests& r, int64_t n) { send(r.coop.CoopPayItem(row, it.ID, n)); });
        } else if (it.Quantity > 0) {
          send(server.coop.CoopPayItem(row, it.ID, 1));
        }
      }
    } else if (d.sel.side == selectedSide && hit(win, 417, 166, 288, 96)) {
      // Dropping on the bag returns a single unit, whatever the stack holds.
      send(server.coop.CoopPayItem(pay.bar, it.ID, -1));
    }
  }

  // The details panel looks the chosen item up again in the list of its side, so nothing is drawn
  // once it has left that list.
  if (chosen.id != 0 && !chosen.money) {
    const std::vector<online::Item>* list = chosen.side == 0   ? &co.Bonus
                                            : chosen.side == 1 ? &bag
                                            : chosen.side == 2 ? &co.Payment
                                                               : nullptr;
    if (const online::Item* it = list ? findChosen(*list, chosen) : nullptr) {
      drawWindow(win, "", 16, 83, 322, 190, standardWindow);
      viewerWidth(*it, cat, -1, 17, 87, 316, win);
    }
  }

  if (button(win, "Message privé", true, 353, 386, 120, 20)) Whisper = std::string(coopPeer(s));
  if (button(win, "Valider", true, 484, 386, 120, 20)) {
    // Leaves the payment view and returns at once, so the overlays are not drawn over it in this
    // frame.
    coopMode(false);
    return;
  }
  overlays(win);
}

}  // namespace npcui
