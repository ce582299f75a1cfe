// The fight actions: every "GA" packet of a running fight, which moves a
// fighter, casts, changes points, kills, summons, hides, transforms or
// changes states, records its combat event and, for the player's own
// actions, is acknowledged with "GKK".
#include "internal/base/parse.h"
#include "internal/base/strings.h"
#include "native/online/cells.h"
#include "native/online/combat_updates.h"
#include "native/online/fields.h"
#include "native/online/session.h"

namespace online {

namespace {

// The ","-separated argument parts of an action as numbers, 0 when absent.
struct arguments {
  explicit arguments(std::string_view text) : parts(base::Split(text, ',')) {}
  // Part k, from 1.
  int64_t operator()(size_t k) const { return k <= parts.size() ? fightNumber(parts[k - 1]) : 0; }
  size_t size() const { return parts.size(); }
  // Views into the packet's text, so the arguments must not outlive it.
  std::vector<std::string_view> parts;
};

// The cast event of ids 208, 228, 300, 303, 306 and 307.
CombatEvent castEvent(int64_t id, int64_t actor, const arguments& p) {
  CombatEvent e;
  e.Kind = "cast";
  e.Action = id;
  // The caster is the actor unless 306 or 307 name another: "12,100,1,1,0,-1" from actor -2 gives
  // caster -1, the trap's owner.
  e.Actor = e.Caster = actor;
  switch (id) {
    case 208:
    case 228:
      e.Cell = p(1);
      e.Sprite = p(2);
      // The rank is the last argument, wherever the list ends; with fewer than five arguments it
      // is 1.
      e.Rank = p.size() >= 5 ? p(p.size()) : 1;
      e.EffectArg = p(3);
      e.Animation = p(4);
      e.Front = true;
      break;
    case 300:
      e.Spell = p(1);
      e.Cell = p(2);
      e.Sprite = p(6) == -1 ? 0 : p(3);
      e.Rank = p(4);
      e.EffectArg = p(5);
      e.Animation = p(6);
      e.Front = p(7) == 1;
      break;
    case 303:
      e.Cell = p(1);
      e.Sprite = p(2);
      e.Rank = 1;
      e.EffectArg = p(3);
      e.Front = p(4) == 1;
      break;
    case 306:
      e.Spell = p(1);
      e.Cell = p(2);
      e.Sprite = p(3);
      e.Rank = p(4);
      e.EffectArg = 11;
      e.Animation = -2;
      e.Front = p(5) == 1;
      e.Caster = p(6);
      break;
    case 307:
      e.Spell = p(1);
      e.Cell = p(2);
      e.Rank = p(4);
      e.Animation = -1;
      e.Caster = p(6);
      break;
  }
  return e;
}

// Keep in step with the cases of castEvent: an id listed only here would give an event without
// cell or spell.
bool isCast(int64_t id) { return id == 208 || id == 228 || id == 300 || id == 303 || id == 306 || id == 307; }

bool isOutcome(int64_t id) {
  return id == 104 || id == 301 || id == 302 || id == 304 || id == 305 || id == 308 || id == 309;
}

bool isSummon(int64_t id) { return id == 180 || id == 181 || id == 780; }

// Effects that removing a fighter's effects leaves in place.
bool kept(const CombatBuff& b) { return b.ID == 788 || (b.ID >= 606 && b.ID <= 611); }

// A move along a path: false when the packet is to be dropped.
bool moveAction(State& t, int64_t actor, std::string_view path) {
  Combat& c = t.combat();
  const auto it = c.Fighters.find(actor);
  // Nothing to move, but the action still counts as applied, so the player's own one is
  // acknowledged.
  if (it == c.Fighters.end() || path.size() <= 2) return true;
  // The path ends in a direction character and a two-character cell: "baq" gives direction 1 and
  // cell 16.
  const int direction = CellValue(path[path.size() - 3]);
  if (direction < 0 || direction > 7) return false;
  const auto last = decodeCells(path.substr(path.size() - 2));
  if (last.empty()) return true;
  Fighter f = it->second;
  f.Cell = last[0];
  f.Direction = direction;
  f.MovePath = std::string(path);
  t.fighter(f);
  CombatEvent e;
  e.Kind = "move";
  e.Action = 1;
  e.Actor = actor;
  e.Cell = last[0];
  c.record(std::move(e));
  return true;
}

// The changes of one fighter (Algorithms of the other ids): false when the
// packet is to be dropped.
bool fighterAction(State& t, int64_t id, int64_t actor, std::string_view args, base::Time now) {
  // A whole fighter entry instead of numbers. It has to be caught before the split at commas, and
  // only summoning ids pass the actor on as summoner.
  if (args.starts_with('+') && args.find(';') != std::string_view::npos) {
    t.addFighter(args, isSummon(id) ? actor : 0);
    return true;
  }
  const arguments p(args);
  Combat& c = t.combat();
  const auto it = c.Fighters.find(p(1));
  // Unlike a move, an action on an unknown fighter is dropped and gets no acknowledgement.
  if (it == c.Fighters.end()) return false;
  // The switch changes a copy that is stored after it, so a case that returns false leaves the
  // fighter as it was.
  Fighter f = it->second;
  const int64_t amount = p(2);
  CombatEvent e;
  e.Action = id;
  e.Actor = f.ID;
  e.Cell = f.Cell;
  e.Value = amount;
  e.Caster = actor;
  switch (id) {
    case 4:
    case 5:
      if (amount < 0 || amount > MaxCell) return false;
      f.Cell = e.Cell = amount;
      f.MovePath.clear();
      e.Kind = "move";
      break;
    case 78:
    case 127:
    case 128:
    case 129:
    case 169:
      f.MP = std::max<int64_t>(fightSum(f.MP, amount), 0);
      e.Kind = "mp";
      break;
    case 100:
    case 108:
      f.HP = std::max<int64_t>(fightSum(f.HP, amount), 0);
      // The sign decides, not the id: 5 is a heal, -15 damage, and 0 counts as damage.
      e.Kind = amount > 0 ? "heal" : "damage";
      break;
    case 101:
    case 102:
    case 111:
    case 120:
    case 168:
      f.AP = std::max<int64_t>(fightSum(f.AP, amount), 0);
      e.Kind = "ap";
      break;
    case 103:
      f.Dead = true;
      f.HP = 0;
      e.Kind = "death";
      break;
    case 110:
    case 125:
    case 153:
    case 610:
      // Life and its maximum stay at 1 or more, so this change cannot kill. No kind is set and
      // therefore no event is recorded.
      f.HP = std::max<int64_t>(fightSum(f.HP, amount), 1);
      f.MaxHP = std::max<int64_t>(fightSum(f.MaxHP, amount), 1);
      break;
    case 132:
      // The effects go first, then the appearance they may have changed is put back.
      std::erase_if(f.Buffs, [](const CombatBuff& b) { return !kept(b); });
      f.restoreAppearance();
      break;
    case 149:
      if (p.size() >= 4 && p(3) > 0) {
        f.transform(p(3));
        CombatBuff& b = f.Buffs.emplace_back();
        b.ID = 149;
        b.Turns = p(4);
        b.Special = p(3);
        // Set when someone other than the bearer caused the transformation.
        b.waitFirstTurn = actor != f.ID;
      }
      break;
    case 150:
      // A hidden fighter loses its cell, except the player's own, whose position stays known.
      if (amount == 1 && f.ID != t.Self) {
        f.Cell = -1;
        f.MovePath.clear();
      }
      break;
    case 950:
      if (p.size() >= 3) f.stateFlag(amount, p(3) != 0);
      break;
    default: return false;
  }
  t.fighter(f);
  // Cases that left the kind empty change the fighter without an event.
  if (!e.Kind.empty()) recordAction(t, std::move(e), now);
  return true;
}

}  // namespace

base::Result<> Session::fightAction(State& t, std::string_view packet) {
  // "GA6;300;7;12,200,1" splits into sequence 6, id 300, actor 7 and the arguments. The limit of
  // four keeps the semicolons of a fighter entry inside the last part.
  const auto parts = splitAtMost(packet.substr(2), ';', 4);
  if (parts.size() != 4) return {};
  const std::string_view seq = parts[0], args = parts[3];
  const int64_t id = fightNumber(parts[1]), actor = fightNumber(parts[2]);
  Combat& c = t.combat();
  bool applied = true;
  if (id == 1) {
    applied = moveAction(t, actor, args);
  } else if (isOutcome(id)) {
    combatFeedback(t, id, actor, args, now());
  } else if (isCast(id)) {
    const arguments p(args);
    CombatEvent e = castEvent(id, actor, p);
    // Stored as cell plus one: cell 100 gives 101, and cell 0 gives 1, which stays distinct from
    // 0.
    if (id == 306) c.triggeredTrap = fightSum(e.Cell, 1);
    // Counts only the player's own casts, and has to read the event before it is moved away below.
    if ((id == 300 || id == 303) && actor == t.Self && !c.Spectator) c.used(e.Spell, e.Cell);
    recordAction(t, std::move(e), now());
  } else if (id == 999) {
    // Action 999 carries another packet as its argument. The order reader gets it without its
    // "GTL|" head, the zone reader gets it whole.
    if (args.starts_with("GTL|")) {
      c.orderPacket(args.substr(4));
    } else if (args.starts_with("GDZ") || args.starts_with("GDC")) {
      c.zonePacket(args, now());
    }
  } else {
    applied = fighterAction(t, id, actor, args, now());
  }
  // Dropped packets, other fighters' actions and those without a numeric sequence end here.
  // "GA5;1;7;baq" goes on and is answered with "GKK5"; "GA;103;7;-1" is not.
  if (!applied || actor != t.Self || !base::ParseInt(seq)) return {};
  t.Moving = false;
  c.Notice.clear();
  return send("GKK" + std::string(seq));
}

}  // namespace online
