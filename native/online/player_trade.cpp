// Trades between two players: the invitation, the opening of the exchange,
// the versioned validation that ties the player's readiness to one state
// of the contents, the server's rejection of a stale validation, and the
// end of every exchange, NPC barter included.
#include "internal/base/parse.h"
#include "native/online/exchange_lists.h"
#include "native/online/lobby.h"
#include "native/online/session.h"

namespace online {

namespace {

void infoLine(State& s, std::string text, base::Time now) { s.appendMessage(information(std::move(text)), now); }

// "ERK": the inviting and the invited player, and the flag "1".
struct invitation {
  int64_t from = 0, to = 0;
};

// The flag is everything after the second bar, so "8|7|11" fails as "8|7|0" does.
std::optional<invitation> readInvitation(std::string_view body) {
  auto [fromText, rest] = cutAt(body, '|');
  auto [toText, flag] = cutAt(rest, '|');
  auto from = atLeast(fromText, 1), to = atLeast(toText, 1);
  if (flag != "1" || !from || !to || *from == *to) return std::nullopt;
  return invitation{*from, *to};
}

}  // namespace

// Moves the exchange from invitation (ERK) to open trade (ECK1) to its end (EV or EVa). A packet
// that does not fit the current stage changes nothing.
void State::updatePlayerTrade(std::string_view packet, base::Time now) {
  NPC& n = npc();
  if (packet.starts_with("ERK")) {
    auto inv = readInvitation(packet.substr(3));
    if (n.Active() || !inv || (inv->from != Self && inv->to != Self)) return;
    n.reset();
    // The actor is the other player, whoever invited: for player 7, both "ERK8|7|1" and "ERK7|8|1"
    // give 8, and Incoming tells them apart.
    n.Actor = inv->from == Self ? inv->to : inv->from;
    n.TradeInvite = true;
    n.Incoming = inv->to == Self;
    auto inviter = Actors.find(inv->from);
    if (n.Incoming && inviter != Actors.end() && !inviter->second.Name.empty()) {
      infoLine(*this, inviter->second.Name + " te propose de faire un échange.", now);
    }
    return;
  }
  if (packet == "Xtrade|1") {
    if (n.TradeInvite) n.tradeVersioned = true;
    return;
  }
  if (packet == "ECK1") {
    if (!n.TradeInvite) return;
    // A fresh record drops the invitation flags; what must outlive the opening is copied over by
    // hand, so a new field that should survive needs a line here.
    NPC open;
    open.Ack = n.Ack;
    open.Actor = n.Actor;
    open.tradeVersioned = n.tradeVersioned;
    open.Barter = true;
    open.PlayerTrade = true;
    n = std::move(open);
    return;
  }
  if (packet.starts_with("XtradeRejected|")) {
    if (!n.PlayerTrade || !n.tradeReadyPending) return;
    auto revision = base::ParseUint(packet.substr(15));
    // A rejection that names another revision must not cancel the validation now pending.
    if (!revision || *revision != n.tradeReadyRevision) return;
    n.barterPending = false;
    n.tradeReadyPending = false;
    n.Message = "Offre modifiée. Vérifiez le nouvel échange.";
    ++n.Ack;
    return;
  }
  if (packet == "EV" || packet == "EVa") {
    if (!n.TradeInvite && !n.Barter) return;
    std::string text = "Échange annulé.";
    if (n.Barter && packet == "EVa") {
      infoLine(*this, "Echange effectué", now);
      text = "Échange effectué.";
    } else if (n.Barter) {
      infoLine(*this, "Echange annulé", now);
    }
    // The text is chosen before the reset because it depends on Barter, and the message is set
    // after it so that it remains.
    n.reset();
    n.Message = std::move(text);
    return;
  }
  if (n.Active()) return;
  if (packet == "EREO") n.Message = "Ce joueur est déjà occupé.";
  if (packet == "EREo") n.Message = "Vous êtes trop chargé pour échanger.";
}

base::Result<> Session::InviteTrade(int64_t id) {
  std::lock_guard lock(mu);
  auto other = state.Actors.find(id);
  if (loading || state.Moving || !lobbyAvailable(state) || state.Portail.Open || state.npc().Active() || id < 1 ||
      id == state.Self || other == state.Actors.end() || other->second.Kind < 0) {
    return base::Fail("joueur indisponible");
  }
  state.npc().Message.clear();
  return send("ER1|" + std::to_string(id));
}

// barterPending is raised once "EA" is sent, so a second call is refused while a failed send can
// be tried again.
base::Result<> Session::AcceptTrade() {
  std::lock_guard lock(mu);
  NPC& n = state.npc();
  if (loading || !n.TradeInvite || !n.Incoming || n.barterPending) return base::Fail("invitation indisponible");
  TRY(send("EA"));
  n.barterPending = true;
  return {};
}

// shown is the copy the caller's decision rests on. Its partner, revision and accepted flag must
// equal the live ones, so an offer whose revision has moved on cannot be validated; asking for the
// readiness already held is refused too.
base::Result<> Session::SetTradeReady(const NPC& shown, bool ready) {
  std::lock_guard lock(mu);
  const NPC& n = state.npc();
  if (!shown.PlayerTrade || !n.PlayerTrade || shown.Actor != n.Actor || shown.tradeRevision != n.tradeRevision ||
      shown.Accepted != n.Accepted || ready == n.Accepted) {
    return base::Fail("offre modifiée, vérifiez l’échange");
  }
  return sendTradeReady(ready);
}

// Runs under the lock SetTradeReady holds. At revision 4 a versioned trade sends "EK|4|1" or
// "EK|4|0"; without versions the plain "EK" does not carry ready. The revision is kept so that
// updatePlayerTrade can match a rejection to it.
base::Result<> Session::sendTradeReady(bool ready) {
  NPC& n = state.npc();
  std::string packet = "EK";
  if (n.tradeVersioned) packet += "|" + std::to_string(n.tradeRevision) + (ready ? "|1" : "|0");
  TRY(sendBarter(packet));
  n.tradeReadyPending = true;
  n.tradeReadyRevision = n.tradeRevision;
  return {};
}

}  // namespace online
