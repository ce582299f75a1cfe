// The fight lobby: the fight count, list, details, markers, team options
// and members the server sends for the current map, the answer to a join
// or watch request, and the lobby requests of the session.
#include <algorithm>

#include "internal/base/parse.h"
#include "internal/base/strings.h"
#include "native/online/combat_updates.h"
#include "native/online/session.h"

namespace online {

namespace {

// The key that fightIndex is given along with the Fights vector to find, erase and put a fight by
// id.
int64_t fightID(const ListedFight& f) { return f.ID; }

// Shown through Lobby::Error when the server turns down a pending join or watch request.
constexpr const char* refusedJoin = "Impossible de rejoindre ce combat.";

// Cuts at the first separator only: "a;b;c" at ';' gives "a" and "b;c". Without a separator the
// whole text comes first and the second part is empty. Both parts are views into s and last no
// longer than its text.
std::pair<std::string_view, std::string_view> cutAt(std::string_view s, char sep) {
  const size_t at = s.find(sep);
  if (at == std::string_view::npos) return {s, {}};
  return {s.substr(0, at), s.substr(at + 1)};
}

// "fD": the members of both teams of a listed fight by name and level.
void detailsPacket(Lobby& l, std::string_view body) {
  const auto parts = base::Split(body, '|');
  if (parts.size() != 3) return;
  // Details of a fight that is not listed are dropped, because there is no entry to hold them.
  ListedFight* fight = l.find(fightNumber(parts[0]));
  if (!fight) return;
  for (size_t k = 0; k < 2; ++k) {
    ListedTeam& team = fight->Teams[k];
    // Built beside the old list, which is still needed to look up ids by name.
    std::vector<ListedMember> members;
    for (std::string_view entry : base::Split(parts[k + 1], ';')) {
      if (entry.find('~') == std::string_view::npos) continue;
      auto [name, level] = cutAt(entry, '~');
      // This packet gives names without ids. An id learned earlier from "Gt" is carried over by
      // name, and an unknown member gets 0.
      const auto known =
          std::find_if(team.Members.begin(), team.Members.end(), [&](const ListedMember& m) { return m.Name == name; });
      members.push_back(
          {.ID = known == team.Members.end() ? 0 : known->ID, .Level = fightNumber(level), .Name = std::string(name)});
    }
    team.Members = std::move(members);
    team.Count = int64_t(team.Members.size());
  }
}

// "fL": the whole list; fights listed before keep their teams.
void listPacket(Lobby& l, std::string_view body) {
  // The new list is collected apart, because fights already known are copied from the old one
  // during the loop.
  std::vector<ListedFight> next;
  for (std::string_view entry : base::Split(body, '|')) {
    const auto f = base::Split(entry, ';');
    if (f.size() != 4) continue;
    const int64_t id = fightNumber(f[0]);
    if (id <= 0) continue;
    ListedFight fight;
    // Starting from the old entry keeps leaders, cells and members, which this packet does not
    // carry.
    if (size_t at = l.fightIndex.find(l.Fights, id, fightID); at != IDIndex::npos) fight = l.Fights[at];
    fight.ID = id;
    // An entry "5;-1;0,0,3;1,0,2" is fight 5, not started, with three players against two
    // monsters. The middle value of each team is not read.
    fight.Started = f[1] != "-1";
    for (size_t k = 0; k < 2; ++k) {
      const auto team = base::Split(f[k + 2], ',');
      if (team.size() != 3) continue;
      fight.Teams[k].Monster = team[0] == "1";
      fight.Teams[k].Count = fightNumber(team[2]);
    }
    next.push_back(std::move(fight));
  }
  l.Fights = std::move(next);
  // Positions change with the new vector, so the index is brought up to date after the move and
  // not before.
  l.fightIndex.cut(l.Fights);
  l.Count = int64_t(l.Fights.size());
  l.Error.clear();
}

// "Go": a team leader switched an option.
void optionPacket(Lobby& l, std::string_view body) {
  // The shortest valid body has a sign, a letter and one digit: "+A8" locks the team led by 8,
  // "-A8" unlocks it. The check also keeps body[1] and substr(2) within the text.
  if (body.size() < 3) return;
  ListedTeam* team = l.team(fightNumber(body.substr(2)));
  if (!team) return;
  const bool on = body[0] == '+';
  switch (body[1]) {
    case 'A': team->Locked = on; break;
    case 'H': team->Help = on; break;
    case 'P': team->PartyOnly = on; break;
    case 'S': team->BlockSpectators = on; break;
    default: break;
  }
}

// "Gt": members joining or leaving a team.
void membersPacket(Lobby& l, std::string_view body) {
  if (body.find('|') == std::string_view::npos) return;
  auto [leader, changes] = cutAt(body, '|');
  ListedTeam* team = l.team(fightNumber(leader));
  if (!team) return;
  for (std::string_view change : base::Split(changes, '|')) {
    // A change needs its sign and at least one character of id: "+9;Eve;20" adds Eve at level 20,
    // "-9" removes her.
    if (change.size() < 2) continue;
    const auto f = base::Split(change.substr(1), ';');
    const int64_t id = fightNumber(f[0]);
    if (id == 0) continue;
    // Removing comes first for both signs, so a member announced twice is replaced and not listed
    // twice.
    std::erase_if(team->Members, [&](const ListedMember& m) { return m.ID == id; });
    if (change[0] == '+' && f.size() == 3) {
      team->Members.push_back({.ID = id, .Level = fightNumber(f[2]), .Name = std::string(f[1])});
    }
  }
  // Counted from the members after all changes, replacing a number taken earlier from the list
  // packet.
  team->Count = int64_t(team->Members.size());
}

// "Gc": a fight marker appears ("+") or goes ("-").
void markerPacket(Lobby& l, std::string_view body) {
  if (body.starts_with('-')) {
    l.fightIndex.erase(l.Fights, fightNumber(body.substr(1)), fightID);
    return;
  }
  // "+5;0|8;100;0|-5;200;1" is fight 5 with leader 8 on cell 100 against monsters led by -5 on
  // cell 200. What follows the fight's id in the first part is ignored.
  const auto parts = base::Split(body, '|');
  if (parts.size() != 3 || !parts[0].starts_with('+')) return;
  ListedFight fight;
  fight.ID = fightNumber(cutAt(parts[0].substr(1), ';').first);
  if (fight.ID < 1) return;
  for (size_t k = 0; k < 2; ++k) {
    const auto f = base::Split(parts[k + 1], ';');
    // The fight is stored only after both teams have been read, so a short team leaves the list as
    // it was.
    if (f.size() < 3) return;
    fight.Teams[k].Leader = fightNumber(f[0]);
    fight.Teams[k].Cell = fightNumber(f[1]);
    fight.Teams[k].Monster = f[2] == "1";
  }
  l.fightIndex.put(l.Fights, std::move(fight), fightID);
}

// The answers that count as a refusal. updateLobby asks this only while a request is pending, so
// the same packets at other times leave Error alone.
bool refusal(std::string_view packet) {
  return packet == "Im157;" || packet == "GA;0" || packet == "BN" || packet.starts_with("GA;903;");
}

}  // namespace

// Leaders of monster teams can have negative ids and 0 means no leader, so both are ruled out
// first. A team kept to its party is open only if its leader is among the members of the given
// party.
bool ListedTeam::CanJoin(const Party& party) const {
  if (Leader <= 0 || Monster || Locked) return false;
  if (!PartyOnly) return true;
  return std::any_of(party.Members.begin(), party.Members.end(), [&](const PartyMember& m) { return m.ID == Leader; });
}

// The pointer leads into Fights and is good only until that vector changes. It is null for an
// unknown id.
ListedFight* Lobby::find(int64_t id) {
  const auto it = std::find_if(Fights.begin(), Fights.end(), [&](const ListedFight& f) { return f.ID == id; });
  return it == Fights.end() ? nullptr : &*it;
}

// Casting const away is sound here because the other find only reads, and the result is const
// again.
const ListedFight* Lobby::find(int64_t id) const { return const_cast<Lobby*>(this)->find(id); }

ListedTeam* Lobby::team(int64_t leader) {
  // A fight known from the list packet alone has no leader ids yet, so searching for 0 could match
  // such a team.
  if (leader == 0) return nullptr;
  for (ListedFight& f : Fights) {
    // Options and members concern teams still being formed, so a started fight is passed over.
    if (f.Started) continue;
    for (ListedTeam& t : f.Teams) {
      if (t.Leader == leader) return &t;
    }
  }
  return nullptr;
}

// Sends each packet to its reader by the first two characters. Other prefixes reach the last
// branch, where they matter only if they refuse a pending request.
void Lobby::updateLobby(std::string_view packet) {
  if (packet.size() < 2) return;
  const std::string_view prefix = packet.substr(0, 2), body = packet.substr(2);
  if (prefix == "fC") {
    auto n = base::ParseInt(body);
    if (!n || *n < 0) return;
    // The count can arrive without a list, so it may differ from the size of Fights until "fL"
    // comes.
    Count = *n;
    if (*n == 0) Fights.clear();
  } else if (prefix == "fD") {
    detailsPacket(*this, body);
  } else if (prefix == "fL") {
    listPacket(*this, body);
  } else if (prefix == "Go") {
    optionPacket(*this, body);
  } else if (prefix == "Gt") {
    membersPacket(*this, body);
  } else if (prefix == "GJ") {
    // "GJ" settles the request successfully: later packets are no longer read as a refusal, and an
    // old error disappears.
    pending = false;
    Error.clear();
  } else if (prefix == "Gc") {
    markerPacket(*this, body);
  } else if (pending && refusal(packet)) {
    pending = false;
    Error = refusedJoin;
  }
}

// Being in a fight or having an inviter rules out the lobby. Passed to combatSend as the condition
// for a request.
bool lobbyAvailable(const State& s) { return !s.combat().Active && s.combat().Inviter == 0; }

// Shared by joining and watching, where leader 0 means watching. The mutex is held from the checks
// until pending is set, so both belong to the same state.
base::Result<> Session::enterFight(int64_t fight, int64_t leader) {
  std::lock_guard lock(mu);
  TRY(ended());
  Lobby& l = state.lobby();
  const ListedFight* listed = l.find(fight);
  const Combat& c = state.combat();
  // The last comparison covers both uses: joining needs a fight not yet started, watching one that
  // has started.
  if (loading || c.Active || c.Inviter != 0 || state.Moving || !listed || listed->Started != (leader == 0)) {
    return base::Fail("combat indisponible");
  }
  // Joining leader 8 in fight 12 sends "GA90312;8"; watching it sends "GA90312".
  std::string packet = "GA903" + std::to_string(fight);
  if (leader > 0) {
    const bool open = std::any_of(listed->Teams.begin(), listed->Teams.end(),
                                  [&](const ListedTeam& t) { return t.Leader == leader && t.CanJoin(state.Party); });
    if (!open) return base::Fail("équipe indisponible");
    packet += ";" + std::to_string(leader);
  }
  // A failed send returns here, before the old error is cleared and the request marked as pending.
  TRY(send(packet));
  l.Error.clear();
  l.pending = true;
  return {};
}

base::Result<> Session::JoinFight(int64_t fight, int64_t leader) {
  // Leader 0 would turn the join into a request to watch, and a negative one would skip the team
  // check in enterFight.
  if (leader <= 0) return base::Fail("équipe invalide");
  return enterFight(fight, leader);
}

base::Result<> Session::WatchFight(int64_t fight) { return enterFight(fight, 0); }

base::Result<> Session::ListFights() { return combatSend("fL", lobbyAvailable); }

// Asks only for listed fights, since detailsPacket would drop the answer for any other.
base::Result<> Session::FightDetails(int64_t fight) {
  return combatSend("fD" + std::to_string(fight),
                    [fight](const State& s) { return lobbyAvailable(s) && s.lobby().find(fight) != nullptr; });
}

// Maps the name to its packet and sends it if the state allows. An unknown name fails before the
// state is looked at.
base::Result<> Session::FightOption(std::string_view option) {
  struct entry {
    std::string_view name, packet;
  };
  static constexpr entry options[] = {{"lock", "fN"}, {"help", "fH"}, {"spectators", "fS"}, {"party", "fP"}};
  const auto it =
      std::find_if(std::begin(options), std::end(options), [&](const entry& e) { return e.name == option; });
  if (it == std::end(options)) return base::Fail("option inconnue");
  const std::string_view packet = it->packet;
  // The spectator option works throughout a fight for those taking part, the others only before it
  // starts. The party option also needs a party of at least two. The captured view points to a
  // string literal, so it stays valid.
  return combatSend(packet, [packet](const State& s) {
    const Combat& c = s.combat();
    if (!c.Active || c.Spectator) return false;
    if (packet == "fS") return true;
    if (c.Started) return false;
    return packet != "fP" || s.Party.Members.size() > 1;
  });
}

}  // namespace online
