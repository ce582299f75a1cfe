// The exchange window of an NPC barter and of a player trade, the review
// that keeps "Accepter" off until both offers stood still for 3 seconds,
// and the invitation prompt before a player trade.
#include <algorithm>
#include <chrono>

#include "native/npcui/ui_windows.h"

namespace npcui {
namespace {

constexpr int64_t escape = 27, ctrl = 17;

// The left and top edges count as inside, the right and bottom ones do not, so boxes that share an
// edge cannot both be hit.
bool inside(const canvas& c, double x0, double y0, double x1, double y1) {
  return c.in.x >= x0 && c.in.x < x1 && c.in.y >= y0 && c.in.y < y1;
}

// Id and template must both match, so an id that now stands for another template finds nothing.
// The pointer leads into the list and lasts as long as its element.
const online::Item* entryOf(const std::vector<online::Item>& list, const selection& e) {
  for (const online::Item& it : list) {
    if (it.ID == e.id && it.Template == e.tmpl) return &it;
  }
  return nullptr;
}

}  // namespace

// Compares the offers with the copy kept from the last change. A difference, or the first call,
// stores a new copy and starts the period again; a change at 10 s gives true from exactly 13 s on.
bool offerReview::update(base::Time now, const online::NPC& n) {
  const bool changed = until.IsZero() || actor != n.Actor || giveDucats != n.GiveDucats ||
                       receiveDucats != n.ReceiveDucats || give != n.Give || receive != n.Receive;
  if (changed) {
    // Must come before the copies below, which overwrite the old amount.
    if (receiveDucats != n.ReceiveDucats) blink = now;
    actor = n.Actor;
    giveDucats = n.GiveDucats;
    receiveDucats = n.ReceiveDucats;
    give = n.Give;
    receive = n.Receive;
    until = now.Add(std::chrono::seconds(3));
  }
  return !now.Before(until);
}

void UI::barter(const catalog::Catalog& cat, Requests& server, std::string_view name, const canvas& c0,
                const online::State& s) {
  tradeState& st = trade.state;
  const online::NPC& n = s.npc();
  const bool stable = st.review.update(now, n);
  // A new Ack ends the wait. Accepted ends it for an NPC barter alone: in a player trade it is
  // still set while the request to withdraw is under way, and would end that wait at once.
  if (st.pending && (n.Ack != st.ack || (!n.PlayerTrade && n.Accepted))) st.pending = false;
  const uint64_t ack = n.Ack;
  // Every exchange request waits for the server and clears the selection.
  auto awaitBarter = [this, ack](const base::Result<>& r) {
    if (await(r, ack)) chosen = {};
  };

  const canvas c = searchInput(comboInput(c0));
  if (st.search.open) {
    st.search.side = 1;
    st.search.barter = true;
  }
  const bool locked = st.pending || n.Accepted;
  // Grids and the ducats box take their clicks from this copy, so a locked exchange cannot be
  // edited, while the close button and Modifier read c and keep working. A drag begun before the
  // lock is dropped.
  canvas edit = c;
  if (locked) {
    edit.in.clicked = false;
    edit.in.left = false;
    st.held = {};
  }
  canvas other = c, own = c, ownEdit = edit;
  other.dim = n.NPCReady;
  own.dim = ownEdit.dim = n.Accepted;

  drawWindow(other, name, 17, 271, 320, 118, darkPanel);
  drawWindow(own, "", 410, 271, 320, 118, notchedPanel);
  drawWindow(c, s.Name, 407, 61, 320, 189, standardWindow);
  if (close(c, 707, 69) || c.in.pressed.Has(escape)) {
    send(server.npc.CloseNPC());
    return;
  }
  skin(c, "UI_Exchange", 347, 314.8, 52.3, 36.4);

  // The other side's ducats blink on, off, on, off, on for a second after
  // each change.
  font received = numberFont;
  received.col = olive;
  const base::Duration since = now.Sub(st.review.blink);
  // The second is cut into five parts of 200 ms, and the even ones are lit: at 450 ms the quotient
  // is 2, lit; at 650 ms it is 3, dark.
  if (!st.review.blink.IsZero() && since >= base::Duration(0) && since < std::chrono::seconds(1) &&
      (since / std::chrono::milliseconds(200)) % 2 == 0) {
    received.col = white;
    c.batch->Rect(blinkShade, {191, 279, 132, 16});
  }
  label(other, received, group(n.ReceiveDucats), 191, 279, 113, 16);
  ducats(other, 306.7, 279.9);

  label(own, textFont, group(n.GiveDucats), 449, 279, 124, 16);
  ducats(own, 430.7, 279.9);
  if (inside(c, 449, 279, 573, 295)) {
    st.tipText = "Modifier les Ducats proposés";
    st.tipX = 449;
    st.tipY = 259;
    if (edit.in.clicked) {
      choose({2, 0, 0, true});
      // The popup answers in a later frame, so the amounts and ack are copied now, and the
      // requests are fetched through link() when the answer comes.
      const int64_t held = s.Ducats, offered = n.GiveDucats;
      st.ask.start(
          offered, 0, held,
          [this, held, offered, ack](int64_t v) {
            Requests* r = link()->r;
            // With 100 held, an answer of 500 becomes 100. The inner max keeps the upper bound
            // from falling below the lower one, which clamp requires.
            const int64_t amount = std::clamp<int64_t>(v, 0, std::max<int64_t>(held, 0));
            if (!r || amount == offered) return;
            if (await(r->barter.BarterDucats(amount), ack)) chosen = {};
          },
          c.in.x, c.in.y);
    }
  }

  const filterBar bar = bagBar(91, 117);
  const order& o = st.orders[1];
  availableInto(scratch(1), s.Items, n.Give);
  filterList(1, scratch(1), bar, c, cat);
  const std::vector<online::Item>& bag = keptSorted(1, cat, o);
  if (!locked && inside(c, 417, 91, 545, 111)) {
    st.tipText = "Rechercher et trier (Ctrl+F)";
    st.tipX = 417;
    st.tipY = 71;
    if (c.in.clicked) {
      openSortMenu(1);
      st.search.barter = true;
    }
  }
  gauge(c, s.Weight, s.MaxWeight, 485, 122);
  // Offered ducats are still part of s.Ducats until the exchange is done, so 100 held with 10
  // offered shows 90.
  label(c, numberFont, group(s.Ducats - n.GiveDucats), 617, 117.5, 80, 16);
  ducats(c, 700.7, 118.9);

  // The other side's offer can be selected for the viewer, never moved.
  grid(0, 7, 2, "Exchange", n.Receive, 39, 303, 280, 76, other, &st.offerOffsets[0], cat);
  // The grid above may have armed a drag from the other side's offer; it must be gone before carry
  // looks at it below.
  if (st.held.armed && st.held.sel.side == 0) st.held = {};
  // Moves amount of an item: positive into the own offer, negative back.
  auto move = [this, ack](int64_t id, int64_t amount) {
    Requests* r = link()->r;
    if (!r || amount == 0) return;
    if (await(r->barter.BarterItem(id, amount), ack)) chosen = {};
  };
  for (int side : {1, 2}) {
    const auto [picked, twice] =
        side == 1 ? grid(1, 9, 3, "Inventory", bag, 417, 143, 300, 96, edit, &offsets[1], cat)
                  : grid(2, 7, 2, "Exchange", n.Give, 431, 303, 280, 76, ownEdit, &st.offerOffsets[1], cat);
    if (!twice || locked) continue;
    // Moves one item, or the whole stack with Ctrl. The min makes an empty stack give 0, for which
    // nothing is sent.
    const int64_t count = std::min(picked.Quantity, c.in.keys.Has(ctrl) ? picked.Quantity : 1);
    if (count >= 1) move(picked.ID, side == 1 ? count : -count);
  }
  if (auto [d, dropped] = carry(edit); dropped && !locked) {
    // An item counts as dropped only over the opposite window: from the bag onto the own offer,
    // from the own offer onto the bag.
    const bool in = d.sel.side == 1 ? inside(c, 410, 271, 730, 389) : inside(c, 407, 61, 727, 250);
    if (in && (d.sel.side == 1 || d.sel.side == 2)) {
      const online::Item it = d.item;
      const int64_t sign = d.sel.side == 1 ? 1 : -1;
      if (it.Quantity > 1) {
        st.ask.start(
            1, 1, it.Quantity,
            [move, it, sign](int64_t v) {
              // Caps the answer at the size of the stack when it was dropped: 12 typed for a stack
              // of 3 moves 3.
              if (v >= 1) move(it.ID, sign * std::min(v, it.Quantity));
            },
            c.in.x, c.in.y);
      } else {
        move(it.ID, sign * it.Quantity);
      }
    }
  }

  if (n.PlayerTrade) {
    if (button(c, "Message privé", true, 480, 389, 120, 20)) Whisper = std::string(name);
    // Accepting needs offers that stood still, but withdrawing does not, so a player who accepted
    // can step back while the other side keeps changing things.
    if (button(c, n.Accepted ? "Modifier" : "Accepter", !st.pending && (stable || n.Accepted), 610, 389, 120, 20)) {
      // The request carries a copy of the offers as this frame shows them, so the readiness refers
      // to what the player saw.
      awaitBarter(server.trade.SetTradeReady(n.Clone(), !n.Accepted));
      return;
    }
  } else if (button(c, "Accepter", n.NPCReady && !locked && stable, 610, 389, 120, 20)) {
    awaitBarter(server.barter.AcceptBarter());
    return;
  }

  std::string line;
  // The first match wins. An accepted player trade with a request still waiting falls through to
  // the next line, and a message from the server hides the readiness of the other side.
  if (n.Accepted && n.PlayerTrade && !st.pending) {
    line = "Offre validée. En attente de " + std::string(name) + ".";
  } else if (n.Accepted) {
    line = "Échange accepté.";
  } else if (st.pending) {
    line = "En attente du serveur...";
  } else if (!n.Message.empty()) {
    line = n.Message;
  } else if (n.NPCReady) {
    line = "Offre acceptée par " + std::string(name) + ".";
  } else if (n.Give.empty() && n.GiveDucats == 0) {
    line = "Glissez vos objets vers votre offre.";
  }
  tip(c, line, 17, 392);

  if (!chosen.money && chosen.id != 0) {
    const std::vector<online::Item>& list = chosen.side == 0 ? n.Receive : chosen.side == 2 ? n.Give : bag;
    // A selected item that has left its list finds nothing, and the viewer stays closed.
    if (const online::Item* found = entryOf(list, chosen)) {
      drawWindow(c, "", 16, 61, 322, 190, standardWindow);
      viewerWidth(*found, cat, -1, 17, 61, 316, c);
    }
  }
  overlays(c);
  drawSearch(cat, false, c0, {&n.Receive, &bag});
}

void UI::invite(Requests& server, std::string_view name, const canvas& c, const online::NPC& n) {
  const std::string text = n.Incoming ? std::string(name) + " vous propose de faire un échange. Acceptez-vous ?"
                                      : "En attente de la réponse de " + std::string(name) + "...";
  drawWindow(c, "Échange", 221, 150, 300, 112, standardWindow);
  const std::vector<std::string>& lines = wrap(c, labelFont, text, 276);
  for (size_t k = 0; k < lines.size(); ++k) write(c, labelFont, lines[k], 233, 182 + 13 * double(k));
  if (c.in.pressed.Has(escape)) {
    send(server.npc.CloseNPC());
    return;
  }
  if (button(c, "Message", true, 423, 230, 88, 20)) Whisper = std::string(name);
  if (n.Incoming) {
    // Accepting exists for an incoming invitation alone. Refusing, cancelling and Escape all send
    // the same CloseNPC.
    if (button(c, "Oui", true, 231, 230, 88, 20)) send(server.trade.AcceptTrade());
    if (button(c, "Non", true, 327, 230, 88, 20)) send(server.npc.CloseNPC());
  } else if (button(c, "Annuler", true, 231, 230, 88, 20)) {
    send(server.npc.CloseNPC());
  }
}

}  // namespace npcui
