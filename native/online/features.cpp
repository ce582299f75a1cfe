// The updaters of the online game features and their helpers on the state
// records. The packet readers themselves come with the features; until then
// the updaters leave every packet alone, but for the fight join, which the
// walk depends on.
#include "native/online/feedback.h"
#include "native/online/fields.h"
#include "native/online/session.h"
#include "native/online/state.h"

namespace online {

bool NPC::exchangeActive() const {
  return Auction.Open || Shop || Bank || Barter || TradeInvite || PlayerTrade || Craft.Open ||
         CrafterList.Open || Coop.Invite || Coop.Open;
}

bool NPC::Active() const { return Actor < 0 || exchangeActive(); }

std::vector<Quest> cloneQuests(const std::vector<Quest>& quests) { return quests; }

void Lobby::updateLobby(std::string_view) {}
bool feedback::packet(std::string_view) { return false; }

base::Result<> Session::partyInvitation(State&, std::string_view) { return {}; }

namespace {

// The packets that belong to a running fight.
bool fightPacket(std::string_view p) {
  for (std::string_view prefix : {"GA", "GM|", "GP", "GR", "GS", "GT", "GIC", "GIE", "GDZ", "GDC", "Gd", "Gf",
                                  "Gy", "GE", "GV", "BN", "Im093;", "Im094;"}) {
    if (p.starts_with(prefix)) return true;
  }
  return false;
}

}  // namespace

// The fight join and, during a fight, the claim on every fight packet, so
// that no fight action reaches the walk of the map.
consumed Session::combatPacket(State& t, std::string_view packet) {
  if (packet.starts_with("GJK")) {
    if (base::Split(packet.substr(3), '|').size() < 6) return {true, {}};
    const bool before = t.combat().Active;
    t.HP = t.healthAt(now());
    t.regenInterval = base::Duration::zero();
    t.combat() = Combat{};
    t.combat().Active = true;
    t.Actors.clear();
    t.Moving = false;
    t.MoveApproved = false;
    animateMove = false;
    moveAck.clear();
    if (!before && fightGroupAutoLock && t.Party.Members.size() > 1) return {true, send("fP")};
    return {true, {}};
  }
  if (!t.combat().Active) return {};
  if (fightPacket(packet)) return {true, {}};
  return {};
}

void State::updateParty(std::string_view) {}
void State::updateQuests(std::string_view) {}
void State::updateJobs(std::string_view) {}
void State::updateCoop(std::string_view) {}
void State::updateCraft(std::string_view) {}
void State::updateJobDirectory(std::string_view) {}

}  // namespace online
