// The co-operative craft: the invitation prompt with its ignore link, the
// record kept in step with the session's, the craft view (both players'
// rows, the expected result, the recipe book, the ready toggle) and the bag
// panel it shares with the payment view.
#include <algorithm>
#include <chrono>
#include <set>

#include "native/npcui/coop_windows.h"

#include "internal/base/format.h"
#include "internal/base/log.h"
#include "native/npcui/craft_windows.h"
#include "native/npcui/ui_windows.h"
#include "native/online/contacts.h"

namespace npcui {
namespace {

constexpr int64_t escape = 27, enter = 13, ctrl = 17;

}  // namespace

// The view can point into the peer's entry in s, so use it only while that state is unchanged. An
// unknown or unnamed peer gets the general word.
std::string_view coopPeer(const online::State& s) {
  auto it = s.Actors.find(s.npc().Coop.Peer);
  if (it == s.Actors.end() || it->second.Name.empty()) return "Personnage";
  return it->second.Name;
}

// Bag items not yet placed. The customer can also place items as payment and bonus, so those lists
// count as used for him, while the artisan has only his own row. The result may refer to out,
// which must stay alive and untouched while it is read.
const std::vector<online::Item>& coopAvailable(const online::State& s, std::vector<online::Item>& out) {
  const online::Coop& co = s.npc().Coop;
  if (co.Artisan) return unplacedInto(out, s.Items, {&co.Local});
  return unplacedInto(out, s.Items, {&co.Local, &co.Payment, &co.Bonus});
}

void UI::ResetCoop() {
  coop = {};
  workshop = {};
  resetExchange();
  // Set after resetExchange, so the bag list, which is side 1, starts on this category whatever
  // the reset leaves.
  trade.state.filters[1].category = 3;
  menu = 0;
  errorText.clear();
}

// Switches between craft and payment view. Selection, carried item, last pick and open quantity
// question are dropped, so nothing begun in one view can act in the other.
void UI::coopMode(bool pay) {
  coop.pay = pay;
  coop.book = false;
  coop.confirm = false;
  chosen = {};
  trade.state.held = {};
  trade.state.lastPick = {};
  trade.state.combo = 0;
  trade.state.ask.open = false;
}

// Draws the prompt for one frame. The inviting side can only cancel, and the invited side can
// accept, refuse or ignore the peer. Escape is tested first and closes in both cases.
void UI::coopInvite(Requests& server, const canvas& c, const online::State& s) {
  const online::Coop& co = s.npc().Coop;
  const std::string_view name = coopPeer(s);
  if (c.in.pressed.Has(escape)) {
    send(server.npc.CloseNPC());
    return;
  }
  // The prompt's texts are put together in kept buffers: an unchanged frame
  // asks nothing of the heap.
  std::string& text = coopTexts_[0];
  if (!co.Incoming) {
    text = co.Artisan ? "En attente de la réponse du joueur " : "En attente de la réponse de l'artisan ";
    text += name;
    text += "...";
    const promptLayout at = drawPrompt("Echange", text, false, 330, c);
    if (at.button("Annuler", true, 116, c)) send(server.npc.CloseNPC());
    return;
  }
  text = name;
  text += co.Artisan ? " fait appel à tes talents d'artisan." : " t'invite à rejoindre son atelier.";
  text += "\nAcceptes-tu ?";
  const promptLayout at = drawPrompt("Echange", text, true, 340, c);
  const double x = at.left, y = at.row;
  // Enter bypasses the button, so it needs its own Pending test to avoid accepting twice.
  if (at.button("Oui", !co.Pending, 53, c) || (!co.Pending && c.in.pressed.Has(enter))) {
    send(server.coop.AcceptCoop());
    return;
  }
  if (at.button("Non", true, 192, c)) {
    send(server.npc.CloseNPC());
    return;
  }
  const font link{12, false, {0, 0, 255, 255}, 1};
  std::string& ignore = coopTexts_[1];
  ignore = "Ignorer ";
  ignore += name;
  ignore += " pour cette session";
  label(c, link, ignore, x + 10, y + 28, 320, 18);
  // The measured width sizes both the underline and the click area, so only the text reacts: a
  // width of 200 spans 271 to 471. The label is centred on x + 170, which meets the fixed centre
  // 371 when x is 201; moving the prompt means changing both.
  const double w = measure(c, link, ignore);
  fill(c, link.col, 371 - w / 2, y + 44, w, 1);
  if (c.in.clicked && hit(c, 371 - w / 2, y + 28, w, 18)) {
    // The peer's name goes into a chat command: a name that could carry
    // another command or break the line is refused here.
    if (!online::validContactName(name)) {
      errorText = "Nom de personnage invalide";
      return;
    }
    // The prompt closes only if the command went out. On failure it stays open with the error.
    if (auto r = server.chat.Say("/ignore " + std::string(name)); !r) {
      errorText = r.error().Message();
    } else {
      send(server.npc.CloseNPC());
    }
  }
}

// Brings the window's record in line with the session by comparing peer, acknowledgement and
// revision numbers with those last seen, so each change acts once rather than every frame. The
// peer comes first, because its reset also clears the remembered numbers compared below.
void UI::syncCoop(const online::Coop& co) {
  if (co.Peer != coop.peer) {
    ResetCoop();
    // Stored after the reset, which would otherwise wipe it and cause a new reset on every frame.
    coop.peer = co.Peer;
  }
  coop.artisan = co.Artisan;
  // A new acknowledgement makes the open confirmation and the last error out of date.
  if (co.Ack != coop.ack) {
    coop.ack = co.Ack;
    coop.confirm = false;
    errorText.clear();
  }
  if (co.PaymentRevision != coop.paid) {
    coop.paid = co.PaymentRevision;
    if (!coop.pay) coopMode(true);
  }
  // Handled after the payment: if both revisions change in one frame, the craft view with the
  // result wins.
  if (co.ResultRevision != coop.result) {
    coop.result = co.ResultRevision;
    if (coop.pay) coopMode(false);
    coop.book = false;
    trade.state.ask.open = false;
    trade.state.held = {};
    chosen = {};
    if (co.Result.Template != 0) {
      // Side 3 stands for the result box, so drawCoop's viewer shows the new item.
      choose({3, co.Result.Template, co.Result.Template, false});
      errorText.clear();
    }
  }
}

// Draws the header and bag panel and returns the filtered bag, plus whether the window was closed.
// On closing the pointer is null, so test the flag before using it.
std::pair<const std::vector<online::Item>*, bool> UI::coopInventory(Requests& server, const canvas& c,
                                                                    const online::State& s,
                                                                    const catalog::Catalog& cat) {
  const online::Coop& co = s.npc().Coop;
  skillHeader(c, Recipes, co.Skill, 29, crafting);
  drawWindow(c, s.Name, 407, 83, 320, 190, standardWindow);
  if (close(c, 707, 92)) {
    send(server.npc.CloseNPC());
    return {nullptr, true};
  }
  // The customer's offers are taken off at once: 1000 ducats with 200 offered and a bonus of 50
  // show as 750.
  const int64_t money = co.Artisan ? s.Ducats : s.Ducats - co.Ducats - co.BonusDucats;
  label(c, numberFont, group(money), 543, 140.5, 80, 16);
  ducats(c, 626.7, 141.85);
  gauge(c, s.Weight, s.MaxWeight, 647, 144);
  return {&filterList(1, coopAvailable(s, scratch(1)), bagBar(113, 139), c, cat), false};
}

// Draws one frame of the craft view and sends what the player did. Sides number the item lists
// throughout: 0 is the peer's row, 1 the bag, 2 the own row and 3 the result.
void UI::drawCoop(const catalog::Catalog& cat, Requests& server, const canvas& c, const online::State& s) {
  const online::Coop& co = s.npc().Coop;
  tradeState& st = trade.state;
  int64_t slots = co.MaxItems;
  if (slots < 1 || slots > 8) {
    // Laid out clamped, so that its close box and Escape still work.
    if (workshop.reported != slots) {
      base::Logf("co-op : nombre d'emplacements hors limites (%d)", slots);
      workshop.reported = slots;
    }
    slots = std::clamp<int64_t>(slots, 1, 8);
  }
  // Must run before the test of coop.pay, since it can switch the view.
  syncCoop(co);
  if (coop.pay) {
    drawPayment(cat, server, c, s);
    return;
  }
  const canvas live = comboInput(c);
  // Under the confirmation the view gets blanked input, and the dialog itself gets the live one at
  // the end.
  const canvas win = coop.confirm ? blanked(live) : live;
  const auto [shownBag, closed] = coopInventory(server, win, s, cat);
  if (closed) return;
  const std::vector<online::Item>& bag = *shownBag;
  if (win.in.right || co.Pending) st.held = {};

  // Three canvases share the drawing but not the input: own is dimmed when this player is ready
  // and takes no clicks while a request is pending, and peer is dimmed when the other is ready.
  canvas own = win;
  own.dim = co.Ready;
  if (co.Pending) own.in.left = own.in.clicked = false;
  canvas peer = win;
  peer.dim = co.PeerReady;
  if (coop.book) {
    // With the book open the pointer is moved far off, so the peer's row and the two buttons drawn
    // on this canvas don't react.
    peer.in.x = peer.in.y = -1000;
    peer.in.clicked = false;
  }
  const std::string_view peerName = coopPeer(s);
  // The own row ends at 717 whatever its length: 8 slots make 264 units from 453, and 3 make 99
  // from 618.
  const double rowW = 33 * double(slots), ownX = 717 - rowW;
  // The own row takes a new item while it has a free slot; one already on
  // it always.
  auto hasRoom = [slots](const std::vector<online::Item>& local, const online::Item& it) {
    return int64_t(local.size()) < slots ||
           std::ranges::any_of(local, [&](const online::Item& l) { return l.ID == it.ID; });
  };
  drawWindow(own, "", 407, 286, 320, 53, notchedPanel);
  drawWindow(peer, peerName, 18, 259, 320, 80, standardWindow);
  if (const Skin* arrow = win.find("CoopArrow"); arrow && arrow->tile) {
    tile(win, arrow->tile, 355.9, 296.4, 36.4, 43.2);
  }

  // Sends a signed quantity: positive puts items on the row, negative takes them back. Quantities
  // outside the stack, and new items for a full row, are dropped without a message.
  auto move = [&](const online::Item& it, int64_t n, bool add) {
    if (n < 1 || n > it.Quantity) return;
    if (add && !hasRoom(co.Local, it)) return;
    send(server.coop.CoopItem(it.ID, add ? n : -n));
  };
  const bool whole = win.in.keys.Has(ctrl);
  canvas bagInput = win;
  if (co.Pending) bagInput.in.left = bagInput.in.clicked = false;
  if (auto [it, activated] = grid(1, 9, 3, "Inventory", bag, 417, 166, 300, 96, bagInput, &offsets[1], cat);
      activated) {
    move(it, whole ? it.Quantity : 1, true);
  }
  if (auto [it, activated] = grid(2, int(slots), 1, "SecureCraft", co.Local, ownX, 296, rowW, 33, own, nullptr, cat);
      activated) {
    move(it, whole ? it.Quantity : 1, false);
  }
  grid(0, int(slots), 1, "SecureCraft", co.Distant, 28, 294, rowW, 33, peer, nullptr, cat);

  // The peer's items can be looked at but not carried.
  if (st.held.armed && st.held.sel.side == 0) st.held = {};
  if (auto [d, dropped] = carry(win); dropped && !co.Pending) {
    const bool fromBag = d.sel.side == 1;
    // The target is the opposite list, so a drop back on the source does nothing.
    const view::Box target = fromBag ? view::Box{ownX, 296, rowW, 33} : view::Box{417, 166, 300, 96};
    if (hit(win, target.X, target.Y, target.W, target.H)) {
      const online::Item it = d.item;
      if (it.Quantity > 1) {
        const bool room = !fromBag || hasRoom(co.Local, it);
        // The answer comes through a callback, so the item and the room found at the drop are
        // captured by value rather than as references into this frame.
        askMove(st, link(), it.Quantity, win.in.x, win.in.y, [this, it, fromBag, room](Requests& r, int64_t n) {
          if (room) send(r.coop.CoopItem(it.ID, fromBag ? n : -n));
        });
      } else if (it.Quantity == 1) {
        move(it, 1, fromBag);
      }
    }
  }

  const std::vector<catalog::Recipe>* known = nullptr;
  if (auto it = recipes.find(co.Skill); it != recipes.end()) known = &it->second;
  // A kept buffer, refilled from both rows on each frame. The inner block ends the filler's life
  // before the list is read.
  std::vector<online::Item>& both = crafting.both;
  {
    itemFill fill(both);
    for (const online::Item& it : co.Local) fill.add(it);
    for (const online::Item& it : co.Distant) fill.add(it);
  }
  const int64_t preview = craftPreview(both, known);
  online::Item shown;
  // The last result shows only while both rows are empty. Once an item is placed, the box shows
  // the recipe the items match, or nothing.
  if (co.Result.Template != 0 && both.empty()) {
    shown = co.Result;
  } else if (preview != 0) {
    shown.Template = preview;
    shown.Quantity = 1;
    shown.Slot = -1;
  }
  drawWindow(win, "", 291, 367, 168, 58, darkPanel);
  label(win, barFont, "Objet obtenu", 301, 387, 110, 20);
  const bool overResult = hit(win, 411, 378, 38, 38);
  {
    auto icon = items.find(shown.Template);
    // An item without an icon still gets its slot, drawn with a null picture.
    cell(win, "Exchange", shown.Template != 0 && icon != items.end() ? icon->second : nullptr, shown.Quantity,
         overResult, 411, 378, 38, 38);
  }
  if (overResult && shown.Template != 0) {
    auto name = cat.Items.find(shown.Template);
    st.tipText = name == cat.Items.end() ? std::string_view() : std::string_view(name->second);
    st.tipX = 411;
    st.tipY = 356;
    // linkCraftItem gets the click first, and only a click it leaves selects the item.
    if (win.in.clicked && !linkCraftItem(shown, win)) choose({3, shown.Template, shown.Template, false});
  }

  if (!coop.book && chosen.id != 0 && !chosen.money) {
    // Looked up again on each frame in the list the choice came from, so the viewer disappears
    // once the item has left that list.
    const online::Item* found = nullptr;
    switch (chosen.side) {
      case 0: found = findChosen(co.Distant, chosen); break;
      case 1: found = findChosen(bag, chosen); break;
      case 2: found = findChosen(co.Local, chosen); break;
      case 3:
        if (shown.Template == chosen.tmpl) found = &shown;
        break;
      default: break;
    }
    if (found) {
      drawWindow(win, "", 16, 56, 322, 190, standardWindow);
      viewerWidth(*found, cat, -1, 17, 60, 316, win);
    }
  }

  if (button(peer, "Message privé", true, 218, 339, 120, 20)) Whisper = peerName;
  if (button(peer, "Paiement", true, 88, 339, 120, 20)) {
    coopMode(true);
    // The view has changed, so the rest of this frame's craft view is skipped.
    return;
  }
  if (button(win, "Recettes", Recipes != nullptr, 497, 339, 100, 20)) {
    coop.book = !coop.book;
    coop.cursor = 0;
  }
  // Toggles readiness and closes the book. It holds server by reference, so it must not be kept
  // beyond this call.
  auto ready = [this, &server, co] {
    send(server.coop.SetCoopReady(co, !co.Ready));
    coop.book = false;
  };
  // The button waits until the rows have been unchanged for three seconds: 2 seconds after a
  // change it is off, at 3 it is on. A zero time doesn't hold it back.
  const bool settled = co.ChangedAt.IsZero() || now.Sub(co.ChangedAt) >= std::chrono::seconds(3);
  if (button(own, "Combiner", !co.Pending && !both.empty() && settled, 607, 339, 120, 20)) {
    std::set<int64_t> kinds;
    for (const online::Item& it : both) kinds.insert(it.Template);
    // Slots are compared with distinct templates, not stacks: two stacks of one item count once,
    // while five kinds at four slots are refused.
    if (int64_t(kinds.size()) > slots) {
      errorText = base::Sprintf("Vous ne pouvez faire que des recettes à %d cases.", slots);
    } else if (preview == 0 && !co.Ready && known && !known->empty()) {
      // Asked only when getting ready with items that match no known recipe. Taking readiness
      // back, or having no recipe list for the skill, goes straight through.
      coop.confirm = true;
    } else {
      ready();
    }
  }

  if (coop.book && Recipes) {
    online::JobSkill skill;
    skill.ID = co.Skill;
    // The book gets the clamped slot count, not the raw one from the session.
    skill.Params[0] = slots;
    const int64_t output = drawRecipeBook(*Recipes, st, win, skill, coop.cursor, 29, crafting);
    if (output != 0 && !co.Pending) applyRecipe(co.Skill, output, server);
  }
  if (!co.Message.empty()) tip(win, co.Message, 407, 266);
  overlays(win);
  // Drawn last, over everything else, and with live input because win is blanked while the
  // question is open.
  if (coop.confirm) confirmCraft(&coop.confirm, ready, live);
}

}  // namespace npcui
