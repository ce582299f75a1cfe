// The fight packets: the join, duel invitations, placement cells, the turn
// packets and the end of the fight with its results, handed on by the
// session's chain as its last link; challenges, the flag, zones, buffs,
// previews and fight actions go on to the files that own them. Outside a
// fight only the join is taken.
#include <algorithm>

#include "internal/base/parse.h"
#include "internal/base/strings.h"
#include "native/online/cells.h"
#include "native/online/combat_updates.h"
#include "native/online/fields.h"
#include "native/online/fighters.h"
#include "native/online/session.h"

namespace online {

namespace {

// One hour; a longer time is treated as no deadline.
constexpr int64_t maxDeadlineMillis = 3'600'000;
// Least field counts, not exact ones. rewardLine reads up to index 12 without checking, so
// rewardFields must stay above the highest index used there.
constexpr size_t joinFields = 6, rewardFields = 13;

// Without the separator the second part is empty, so a "GTS7" without a time ends up with no
// deadline.
std::pair<std::string_view, std::string_view> cutAt(std::string_view s, char sep) {
  const size_t at = s.find(sep);
  if (at == std::string_view::npos) return {s, {}};
  return {s.substr(0, at), s.substr(at + 1)};
}

// The duel states of "GA;90x;<challenger>;<challenged>" outside a fight.
void duelPacket(State& t, std::string_view packet) {
  const auto parts = splitAtMost(packet, ';', 4);
  if (parts.size() != 4 || parts[1].size() != 3) return;
  const int64_t challenger = fightNumber(parts[2]), challenged = fightNumber(parts[3]);
  const bool mine = challenger == t.Self || challenged == t.Self;
  Combat& c = t.combat();
  if (parts[1] == "900") {
    if (mine) c.Inviter = challenger;
  } else if (parts[1] == "901" || parts[1] == "902") {
    if (mine) c.Inviter = 0;
  } else if (parts[1] == "903") {
    // Unlike the states above, this one applies whether or not the player is named in the packet.
    c.Notice = "Défi indisponible";
    c.Inviter = 0;
  }
}

void placesPacket(Combat& c, std::string_view rest) {
  const auto parts = base::Split(rest, '|');
  if (parts.size() != 3) return;
  c.Places = {decodeCells(parts[0]), decodeCells(parts[1])};
  // Keeping the lowest bit holds Team to 0 or 1, a valid index into Places whatever number
  // arrives.
  c.Team = fightNumber(parts[2]) & 1;
}

Reward rewardLine(const std::vector<std::string_view>& f) {
  Reward r;
  r.Won = f[0] == "2";
  r.ID = fightNumber(f[1]);
  r.Name = std::string(f[2]);
  r.Level = fightNumber(f[3]);
  r.Dead = f[4] == "1";
  r.MinXP = fightNumber(f[5]);
  r.TotalXP = fightNumber(f[6]);
  r.MaxXP = fightNumber(f[7]);
  r.XP = fightNumber(f[8]);
  r.GuildXP = fightNumber(f[9]);
  r.MountXP = fightNumber(f[10]);
  r.Items = std::string(f[11]);
  r.Ducats = fightNumber(f[12]);
  return r;
}

}  // namespace

// Text that is no number cannot be told from a real 0 here, which is why the callers treat 0 as
// "none" or refuse it.
int64_t fightNumber(std::string_view text) { return base::ParseIntSaturating(text).value_or(0); }

std::vector<int64_t> decodeCells(std::string_view text) {
  std::vector<int64_t> cells;
  cells.reserve(text.size() / 2);
  // Comparing k + 1 with the size avoids subtracting from an unsigned 0 on empty text. Character
  // values 3 and 8 give cell 3 * 64 + 8 = 200.
  for (size_t k = 0; k + 1 < text.size(); k += 2) {
    const int hi = CellValue(text[k]), lo = CellValue(text[k + 1]);
    if (hi >= 0 && lo >= 0) cells.push_back(int64_t(hi) * 64 + lo);
  }
  return cells;
}

base::Time combatDeadline(std::string_view millis, base::Time now) {
  const int64_t ms = fightNumber(millis);
  if (ms < 1 || ms > maxDeadlineMillis) return {};
  return now.Add(std::chrono::milliseconds(ms));
}

void Combat::orderPacket(std::string_view body) {
  // Cleared first, so an empty list empties the order. Repeated ids and ids without a fighter are
  // kept as sent.
  Order.clear();
  for (std::string_view part : base::Split(body, '|')) {
    if (const int64_t id = fightNumber(part); id != 0) Order.push_back(id);
  }
}

void State::endCombat(std::string_view packet) {
  Combat& c = combat();
  c.Active = false;
  c.Started = false;
  c.Ready = false;
  // Only the buffs go; the fighters themselves stay for the screens that still show the ended
  // fight.
  for (auto& [id, f] : c.Fighters) f.Buffs.clear();
  c.Turn = 0;
  c.Deadline = {};
  c.Result = "Combat terminé";
  c.Notice.clear();
  c.Rewards.clear();
  c.DurationMS = 0;
  const auto parts = base::Split(packet, '|');
  // The general result and the empty rewards are already set, so a plain "GV" or a short "GE"
  // leaves a complete, neutral ending.
  if (!parts[0].starts_with("GE") || parts.size() < 4) return;
  c.DurationMS = std::max<int64_t>(fightNumber(parts[0].substr(2)), 0);
  // Result lines start at the fourth part; one with too few fields is skipped without losing the
  // rest.
  for (size_t k = 3; k < parts.size(); ++k) {
    const auto f = base::Split(parts[k], ';');
    if (f.size() < rewardFields) continue;
    const Reward& r = c.Rewards.emplace_back(rewardLine(f));
    // Only the player's own line turns the neutral result into a victory or defeat; without one it
    // stays "Combat terminé". A level of 0 does not overwrite the known one.
    if (r.ID != Self) continue;
    c.Result = r.Won ? "Victoire" : "Défaite";
    if (r.Level > 0) Level = r.Level;
  }
}

consumed Session::combatPacket(State& t, std::string_view packet) {
  Combat& c = t.combat();
  if (packet.starts_with("GJK")) {
    const auto f = base::Split(packet.substr(3), '|');
    if (f.size() < joinFields) return {true, {}};
    // Health is worked out up to this moment while the old interval is still set; only then does
    // regeneration stop for the fight.
    t.HP = t.healthAt(now());
    t.regenInterval = base::Duration::zero();
    const bool before = c.Active;
    Combat fresh;
    fresh.Active = true;
    fresh.Started = f[0] == "3";
    fresh.Spectator = f[3] == "1";
    fresh.Deadline = combatDeadline(f[4], now());
    // A join received during a fight rebuilds the state but keeps this setting. The rest, such as
    // turn counts, casts and events, starts afresh.
    fresh.PartyOnly = before && c.PartyOnly;
    c = std::move(fresh);
    t.Actors.clear();
    t.Moving = false;
    t.MoveApproved = false;
    animateMove = false;
    moveAck.clear();
    const bool placing = c.Active && !c.Spectator && !c.Started;
    // Sent only on entering a fight, since before is false then; a repeated join does not send it
    // again.
    if (!before && placing && fightGroupAutoLock && t.Party.Members.size() > 1) return {true, send("fP")};
    return {true, {}};
  }
  if (!c.Active) {
    // The duel state is updated, yet the packet is reported as not taken.
    if (packet.starts_with("GA;90")) duelPacket(t, packet);
    return {};
  }
  if (packet == "Im093;" || packet == "Im094;") {
    c.PartyOnly = packet == "Im093;";
    return {true, {}};
  }
  if (packet.starts_with("Gd")) {
    challengePacket(t, packet.substr(2), now());
    return {true, {}};
  }
  if (packet.starts_with("Gf")) {
    fightFlag(t, packet.substr(2), now());
    return {true, {}};
  }
  if (packet.starts_with("GDZ") || packet.starts_with("GDC")) {
    c.zonePacket(packet, now());
    return {true, {}};
  }
  if (packet.starts_with("GIE")) {
    // Raising the revision makes PreviewFor reject an answer worked out with the earlier buffs.
    ++c.Revision;
    buffPacket(t, packet.substr(3));
    return {true, {}};
  }
  if (packet.starts_with("Gy")) {
    c.previewPacket(packet.substr(2));
    return {true, {}};
  }
  if (packet.starts_with("GP")) {
    placesPacket(c, packet.substr(2));
    return {true, {}};
  }
  if (packet.starts_with("GM|")) {
    for (std::string_view entry : base::Split(packet.substr(3), '|')) t.addFighter(entry, 0);
    return {true, {}};
  }
  if (packet.starts_with("GR") && packet.size() >= 4) {
    readinessPacket(t, packet.substr(2));
    return {true, {}};
  }
  if (packet == "GICe") {
    c.Notice = "Case indisponible";
    return {true, {}};
  }
  if (packet.starts_with("GIC|")) {
    positionsPacket(t, packet.substr(4));
    return {true, {}};
  }
  if (packet.starts_with("GTM|")) {
    statsPacket(t, packet.substr(4));
    return {true, {}};
  }
  if (packet == "GS") {
    c.Started = true;
    c.Deadline = {};
    return {true, {}};
  }
  if (packet.starts_with("GTL|")) {
    c.orderPacket(packet.substr(4));
    return {true, {}};
  }
  if (packet.starts_with("GTS")) {
    auto [idText, millis] = cutAt(packet.substr(3), '|');
    const int64_t id = fightNumber(idText);
    c.Started = true;
    // Must run before Turn is overwritten: the comparison keeps a repeated "GTS" of the same turn
    // from counting twice. From Turn 0, "GTS7" for player 7 raises OwnTurn by one; a second one
    // leaves it.
    if (id == t.Self && t.Self > 0 && c.Turn != t.Self) ++c.OwnTurn;
    c.Turn = id;
    ++c.Revision;
    // An unknown id still becomes the current turn, but has no name to log and no buffs to age.
    if (c.Fighters.contains(id)) {
      combatLog(t, now(), "Tour de %s.", c.fighterName(id));
      ageBuffs(t, id);
    }
    c.Deadline = combatDeadline(millis, now());
    c.Notice.clear();
    return {true, {}};
  }
  if (packet.starts_with("GTF")) {
    // Back to 0, so the player's next turn start counts as a new one even if no other fighter
    // played in between.
    c.Turn = 0;
    c.Deadline = {};
    return {true, {}};
  }
  // Has to come before the general "GA" test, which would hand "GA;0" to fightAction.
  if (packet == "GA;0" || packet == "BN") {
    c.Notice = "Action impossible";
    t.Moving = false;
    return {true, {}};
  }
  if (packet.starts_with("GA")) return {true, fightAction(t, packet)};
  if (packet == "GV" || packet.starts_with("GE")) {
    // The fight is ended before the state is copied below, so both the shown state and the next
    // one hold the result.
    t.endCombat(packet);
    // Packets from here on build the next map's state; a copy, so that the
    // screens keep the ended fight until the map is there.
    loading = std::make_unique<State>(t);
    return {true, send("GC1")};
  }
  return {};
}

}  // namespace online
