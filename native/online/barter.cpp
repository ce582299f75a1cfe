// The exchange contents of an NPC barter and of a player trade: both sides'
// items and ducats, the readiness of each side, the server's refusal, the
// guarded sender that keeps one exchange request in flight, and the barter
// requests.
#include "internal/base/parse.h"
#include "native/online/exchange_lists.h"
#include "native/online/fields.h"
#include "native/online/session.h"

namespace online {

namespace {

constexpr int64_t maxOffered = 2147483647;

// The item an "EMKO+" or "EmKO+" packet offers, from the text after the
// id's "|"; nothing when it does not fit.
std::optional<Item> offered(const State& s, bool own, int64_t id, std::string_view rest) {
  if (own) {
    const Item* held = withID(s.Items, id, itemID);
    auto quantity = atLeast(rest, 1);
    if (!held || !quantity) return std::nullopt;
    Item item = *held;
    item.Quantity = *quantity;
    return item;
  }
  auto f = splitAtMost(rest, '|', 3);
  if (f.size() != 3) return std::nullopt;
  auto quantity = atLeast(f[0], 1), tmpl = atLeast(f[1], 1);
  if (!quantity || !tmpl) return std::nullopt;
  return Item{id, *tmpl, *quantity, -1, std::string(f[2])};
}

}  // namespace

void State::updateBarter(std::string_view packet) {
  if (!Barter) return;
  if (packet.starts_with("EK1") || packet.starts_with("EK0")) {
    auto id = base::ParseInt(packet.substr(3));
    if (!id) return;
    const bool ready = packet[2] == '1';
    if (*id == Actor) NPCReady = ready;
    if (*id != Self) return;
    Accepted = ready;
    if (PlayerTrade) {
      tradeReadyPending = false;
      barterPending = false;
      ++npc().Ack;
    }
    if (!ready) {
      barterPending = false;
      npc().Message = "Offre modifiée.";
    }
    return;
  }
  if (packet == "BN") {
    if (!barterPending) return;
    npc().Message = "Proposition refusée.";
    tradeReadyPending = false;
    barterPending = false;
    ++npc().Ack;
    return;
  }
  const bool ownDucats = packet.starts_with("EMKG");
  if (ownDucats || packet.starts_with("EmKG")) {
    auto total = atLeast(packet.substr(4), 0);
    if (!total) return;
    ++tradeRevision;
    if (!ownDucats) {
      ReceiveDucats = *total;
      return;
    }
    GiveDucats = *total;
    barterPending = false;
    ++npc().Ack;
    return;
  }
  const bool own = packet.starts_with("EMKO");
  if (!(own || packet.starts_with("EmKO")) || packet.size() <= 5) return;
  const char sign = packet[4];
  std::string_view after = packet.substr(5);
  auto [idText, rest] = cutAt(after, '|');
  auto id = atLeast(idText, 1);
  if (!id) return;
  std::vector<Item>& list = own ? Give : Receive;
  IDIndex& index = own ? giveIndex : receiveIndex;
  if (sign == '+') {
    auto item = offered(*this, own, *id, rest);
    if (!item) return;
    index.put(list, std::move(*item), itemID);
  } else if (sign == '-' && after.find('|') == std::string_view::npos) {
    index.erase(list, *id, itemID);
  } else {
    return;
  }
  ++tradeRevision;
  if (own) {
    barterPending = false;
    ++npc().Ack;
  }
}

base::Result<> Session::sendBarter(std::string_view packet) {
  NPC& n = state.npc();
  const bool readiness = n.PlayerTrade && packet.starts_with("EK");
  if (!n.Barter || loading || n.barterPending || (n.Accepted && !readiness)) {
    return base::Fail("échange indisponible ou en cours");
  }
  TRY(send(packet));
  n.Message.clear();
  n.barterPending = true;
  return {};
}

base::Result<> Session::BarterNPC(int64_t id) {
  std::lock_guard lock(mu);
  return openNPC(id, "ER2|");
}

base::Result<> Session::BarterDucats(int64_t amount) {
  std::lock_guard lock(mu);
  if (amount < 0 || amount > state.Ducats) return base::Fail("montant invalide");
  return sendBarter("EMG" + std::to_string(amount));
}

base::Result<> Session::BarterItem(int64_t id, int64_t quantity) {
  std::lock_guard lock(mu);
  if (id < 1 || quantity == 0 || quantity < -maxOffered || quantity > maxOffered) {
    return base::Fail("quantité invalide");
  }
  const Item* given = withID(state.Give, id, itemID);
  const int64_t already = given ? given->Quantity : 0;
  if (quantity < 0) {
    if (already < -quantity) return base::Fail("quantité non proposée");
    return sendBarter(join("EMO-", {id, -quantity}, '|'));
  }
  // The offered quantity comes from the server: the sum is taken wide.
  const Item* held = withID(state.Items, id, itemID);
  if (!held || __int128(held->Quantity) < __int128(quantity) + already) {
    return base::Fail("quantité insuffisante");
  }
  return sendBarter(join("EMO+", {id, quantity}, '|'));
}

base::Result<> Session::AcceptBarter() {
  std::lock_guard lock(mu);
  const NPC& n = state.npc();
  // A player trade is validated only against the contents the window shows
  // (SetTradeReady), never blindly.
  if (n.PlayerTrade) return base::Fail("offre modifiée, vérifiez l’échange");
  if (!n.NPCReady) return base::Fail("offre non validée");
  return sendBarter("EK");
}

}  // namespace online
