// The packet dispatch: every packet from the game server goes through the
// fixed chain of updaters, then to the session's own cases (map changes,
// actors on the map, game actions, emotes, smileys, life regeneration).
// An error ends the session.
#include "internal/base/log.h"
#include "internal/base/parse.h"
#include "native/online/cells.h"
#include "native/online/fields.h"
#include "native/online/jobs.h"
#include "native/online/session.h"

namespace online {

namespace {

constexpr int64_t maxMillis = 3'600'000;
constexpr auto smileyTime = std::chrono::seconds(3);

std::pair<std::string_view, std::string_view> cut(std::string_view s, char sep) {
  size_t at = s.find(sep);
  if (at == std::string_view::npos) return {s, {}};
  return {s.substr(0, at), s.substr(at + 1)};
}

// Needed beside cut, which gives an empty second half both for "a" and for "a|"; callers that
// require the separator test for it first.
bool hasSep(std::string_view s, char sep) { return s.find(sep) != std::string_view::npos; }

// A packet past the table of limits is left out and logged; the session
// goes on with what it had.
void refused(socket& conn, std::string_view what, const base::Error& why) {
  base::Logf("game server %s: %s refused: %s", conn.conn().RemoteAddress(), what, why.Message());
}

}  // namespace

// Offers the packet to the links in a fixed order. An updater called as a plain statement does not
// stop the chain, so one packet can change several parts of the state. A feedback packet, a PIK
// invitation or a link that reports handled ends it early.
base::Result<> Session::apply(std::string_view packet) {
  if (feedback.packet(packet)) return {};
  State& t = target();
  t.updateTravel(packet);
  t.updateStats(packet);
  if (auto r = t.updateGroupXP(packet); !r) refused(*conn, "group experience", r.error());
  t.updateChat(packet, now());
  t.updateContacts(packet, now());
  if (packet.starts_with("PIK")) return partyInvitation(t, packet.substr(3));
  t.updateParty(packet);
  t.updateQuests(packet);
  t.updateJobs(packet);
  t.updatePlayerTrade(packet, now());
  t.updateCoop(packet, now());
  t.npc().updateNPC(packet);
  if (!loading) t.npc().updateAuction(packet);
  t.updateBarter(packet);
  t.updateCraft(packet);
  t.updateJobDirectory(packet, now());
  t.lobby().updateLobby(packet);
  if (auto c = interactivePacket(t, packet); c.handled) return c.result;
  if (auto c = combatPacket(t, packet); c.handled) return c.result;
  return ownCase(target(), packet);
}

// The first matching case wins. Malformed fields are ignored with a success result; an error comes
// only from a failed send, a map change, its commit or a game action.
base::Result<> Session::ownCase(State& t, std::string_view packet) {
  if (packet.starts_with("OF1|")) {
    // "OF1|1234~2|x" is cut to "1234~2", then to template 1234 and quantity 2. A zero or negative
    // number leaves the previous find in place.
    auto [found, _] = cut(packet.substr(4), '|');
    if (!hasSep(found, '~')) return {};
    auto [tmpl, quantity] = cut(found, '~');
    auto tv = base::ParseInt(tmpl), qv = base::ParseInt(quantity);
    if (tv && qv && *tv > 0 && *qv > 0) t.ItemFound = {*tv, *qv, now()};
    return {};
  }
  if (packet.starts_with("SL")) return send("SX");
  if (packet.starts_with("eL") || packet.starts_with("eA") || packet.starts_with("eR") || packet.starts_with("eUK")) {
    t.updateEmote(packet, now());
    return {};
  }
  if (packet.starts_with("ILS")) {
    auto ms = base::ParseInt(packet.substr(3));
    if (ms && *ms >= 1 && *ms <= maxMillis) {
      t.regenStart = now();
      t.regenInterval = std::chrono::milliseconds(*ms);
    }
    return {};
  }
  if (packet.starts_with("As")) {
    t.regenStart = now();
    return {};
  }
  if (packet.starts_with("ILF")) {
    // The health gained so far must be stored before the interval is cleared: with 10 HP, one
    // point per 1000 ms and 5.5 s elapsed, HP becomes 15.
    t.HP = t.healthAt(now());
    t.regenInterval = base::Duration::zero();
    return {};
  }
  if (packet.starts_with("eD") || packet.starts_with("cS")) {
    std::string_view rest = packet.substr(2);
    if (!hasSep(rest, '|')) return {};
    auto [idText, valueText] = cut(rest, '|');
    auto id = base::ParseInt(idText), value = base::ParseInt(valueText);
    if (!id || !value) return {};
    auto it = t.Actors.find(*id);
    if (it == t.Actors.end()) return {};
    Actor& a = it->second;
    if (packet[0] == 'e') {
      if (*value >= 0 && *value <= 7) a.Direction = *value;
    } else if (*value >= 1 && *value <= 99) {
      a.Smiley = *value;
      a.SmileyUntil = now().Add(smileyTime);
    }
    return {};
  }
  if (packet == "qpong") {
    exitGI = false;
    return {};
  }
  if (packet.starts_with("GDM|")) return mapChange(t, packet.substr(4));
  if (packet == "GDK") return loading ? commit() : base::Result<>{};
  if (packet.starts_with("GM|")) {
    // A state before its first map change has no actor map to change.
    if (t.Map != 0) actorEntries(t, packet.substr(3));
    return {};
  }
  // Must stand before the GA prefix case: gameAction would find too few separators in ";0" and
  // return with the walk still held.
  if (packet == "GA;0") {
    t.Moving = false;
    t.MoveApproved = false;
    animateMove = false;
    moveAck.clear();
    return {};
  }
  if (packet.starts_with("GA")) return gameAction(t, packet.substr(2));
  return {};
}

// Builds the next map's state beside the live one; a missing date or key becomes empty. When a
// change is already pending, t is that pending state, so its values carry over to the next one.
base::Result<> Session::mapChange(State& t, std::string_view rest) {
  auto [idText, after] = cut(rest, '|');
  auto [date, key] = cut(after, '|');
  auto id = base::ParseInt(idText);
  if (!id || *id < 1) return base::Fail("invalid map ID");

  // A fresh State drops whatever is not copied below, such as actors and ground items. A new field
  // that must outlive a map change needs its own line here.
  auto n = std::make_unique<State>();
  n->ServerID = t.ServerID;
  n->Compass = t.Compass;
  n->Emotes = t.Emotes;
  n->EmoteRevision = t.EmoteRevision;
  n->npc().Ack = t.npc().Ack;
  n->combat() = t.combat().Clone();
  n->regenStart = t.regenStart;
  n->regenInterval = t.regenInterval;
  n->sheet() = t.sheet().Clone();
  n->chat() = t.chat().Clone();
  n->Contacts = t.Contacts;
  n->Party = t.Party;
  n->Quests = cloneQuests(t.Quests);
  n->QuestRevision = t.QuestRevision;
  n->Jobs = cloneJobs(t.Jobs);
  n->JobLevelUp = t.JobLevelUp;
  n->CraftPublic = t.CraftPublic;
  n->Map = *id;
  n->Date = std::string(date);
  n->Key = std::string(key);
  n->Self = state.Self;

  // t may be the loading state that this one replaces: not used past here.
  loading = std::move(n);
  animateMove = false;
  moveAck.clear();
  state.MoveApproved = false;
  // exitGI suppresses one GI request and is used up by it; the next map change asks again.
  if (exitGI) {
    exitGI = false;
    return {};
  }
  return send("GI");
}

// Requires a pending state; ownCase checks that before calling. If the player's own actor is
// absent, the call fails with both states unchanged.
base::Result<> Session::commit() {
  if (!loading->Actors.contains(state.Self)) return base::Fail("missing player on map");
  state = std::move(*loading);
  loading.reset();
  return {};
}

void Session::actorEntries(State& t, std::string_view rest) {
  if (auto r = placeActors(t.Actors, rest, now()); !r) refused(*conn, "actor list", r.error());
}

// Only the first three semicolons split, so the last part may hold more of them: "42;1;7;abc"
// gives action 42, type 1, actor 7 and argument "abc". Too few parts, an unknown actor or another
// type is ignored.
base::Result<> Session::gameAction(State& t, std::string_view rest) {
  std::string_view part[4];
  for (size_t k = 0; k < 3; ++k) {
    size_t at = rest.find(';');
    if (at == std::string_view::npos) return {};
    part[k] = rest.substr(0, at);
    rest.remove_prefix(at + 1);
  }
  part[3] = rest;
  const std::string_view actionID = part[0], type = part[1], arg = part[3];
  auto actorID = base::ParseInt(part[2]);
  if (!actorID) return {};
  auto it = t.Actors.find(*actorID);
  if (it == t.Actors.end()) return {};
  Actor& a = it->second;

  if (type == "1") {
    // A path is a run of three-character step codes. Only the last is decoded, since it gives the
    // final cell and direction; the full text is kept in MovePath.
    if (arg.size() <= 2 || arg.size() % 3 != 0) return base::Fail("invalid movement broadcast");
    auto last = DecodeStep(arg.substr(arg.size() - 3));
    if (!last) return base::Fail("invalid movement encoding");
    a.Cell = last->Cell;
    a.Direction = last->Direction;
    a.MovePath = std::string(arg);
    a.stopGathering();
    a.clearEmote();
    if (*actorID != state.Self) return {};
    if (!base::ParseInt(actionID)) return base::Fail("invalid action ID");
    const std::string ack = "GKK" + std::string(actionID);
    // The acknowledgement is held in moveAck when a compass walk starts or an animated walk is
    // under way; otherwise it goes out at once. Action 42 gives "GKK42".
    if ((!t.Moving && t.Compass.Active) || (animateMove && t.Moving)) {
      t.Moving = true;
      t.MoveApproved = true;
      moveAck = ack;
      return {};
    }
    t.Moving = false;
    return send(ack);
  }
  if (type == "4") {
    if (!hasSep(arg, ',')) return {};
    auto cell = base::ParseInt(cut(arg, ',').second);
    if (cell && *cell >= 0 && *cell <= MaxCell) a.Cell = *cell;
    return {};
  }
  if (type == "501") {
    auto f = base::Split(arg, ',');
    if (f.size() < 2) return {};
    auto cell = base::ParseInt(f[0]), ms = base::ParseInt(f[1]);
    if (!cell || !ms || *cell < 0 || *cell > MaxCell || *ms < 0 || *ms > maxMillis) return {};
    // A zero time ends the gathering only when it names the same cell, so an end for another cell
    // changes nothing.
    if (*ms > 0) {
      const base::Time at = now();
      a.GatherCell = *cell;
      a.GatherStart = at;
      a.GatherUntil = at.Add(std::chrono::milliseconds(*ms));
    } else if (*cell == a.GatherCell) {
      a.stopGathering();
    }
    return {};
  }
  return {};
}

}  // namespace online
