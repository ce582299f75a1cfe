// The fighters of a fight: reading a fighter entry of the fight's actor
// list, storing a fighter so that the map actors and the character sheet
// follow it, and the readiness, position and stats packets.
#include "native/online/fighters.h"

#include <algorithm>

#include "internal/base/limits.h"
#include "internal/base/parse.h"
#include "internal/base/strings.h"

namespace online {

namespace {

constexpr size_t minFighterFields = 21, minPlayerFighterFields = 25, fullMonsterFields = 23;

// The fighter the first field of an entry names; null when there is none.
Fighter* named(State& s, std::string_view idText) {
  auto it = s.Fighters.find(fightNumber(idText));
  return it == s.Fighters.end() ? nullptr : &it->second;
}

// Each "|"-separated entry of at least two ";"-separated fields whose first
// names a fighter: change gets a copy of that fighter and the fields, and
// the copy is stored.
template <class F>
void eachFighterEntry(State& s, std::string_view rest, F change) {
  for (std::string_view entry : base::Split(rest, '|')) {
    const auto fields = base::Split(entry, ';');
    if (fields.size() < 2) continue;
    Fighter* f = named(s, fields[0]);
    if (!f) continue;
    Fighter changed = *f;
    change(changed, fields);
    s.fighter(changed);
  }
}

}  // namespace

void State::fighter(const Fighter& f) {
  const bool own = f.ID == Self;
  // The player's own fighter is always kept: the sheet follows it.
  if (!own && !Fighters.contains(f.ID) && !fighterCap.admits(Fighters.size())) return;
  Fighters.insert_or_assign(f.ID, f);
  if ((!f.Dead && f.Cell >= 0) || own) {
    if (own || Actors.size() < base::MaxMapActors || Actors.contains(f.ID)) {
      Actors.insert_or_assign(f.ID, static_cast<const online::Actor&>(f));
    }
  } else {
    Actors.erase(f.ID);
  }
  if (!own) return;
  HP = f.HP;
  MaxHP = f.MaxHP;
  AP = f.AP;
  MP = f.MP;
  combat().Team = f.Team;
  combat().Ready = f.Ready;
}

void State::addFighter(std::string_view entry, int64_t summoner) {
  if (entry.starts_with('-')) {
    const int64_t id = fightNumber(entry.substr(1));
    Fighters.erase(id);
    fighterCap.shrunk(Fighters.size());
    Actors.erase(id);
    return;
  }
  const size_t semi = entry.find(';');
  if (semi == std::string_view::npos || semi < 2) return;
  auto cellRead = base::ParseIntSaturating(entry.substr(1, semi - 1));
  if (!cellRead) return;
  const int64_t cell = *cellRead;
  std::string rewritten;
  if (cell < 0) {
    // The map-actor reader takes no negative cell.
    rewritten = "+0;" + std::string(entry.substr(semi + 1));
    entry = rewritten;
  }
  auto actor = sprite(entry, base::Time{});
  if (!actor) return;

  std::string_view trimmed = entry;
  while (trimmed.ends_with(';')) trimmed.remove_suffix(1);
  const auto f = base::Split(trimmed, ';');
  const size_t n = f.size();
  if (n < minFighterFields || (actor->Kind > 0 && n < minPlayerFighterFields)) return;
  // Field k (from 1) of the entry.
  auto field = [&](size_t k) { return f[k - 1]; };
  if (actor->Kind == KindMonster && n < fullMonsterFields) {
    actor->Colors = colors({f.begin() + 8, f.begin() + ptrdiff_t(n - 12)});
    actor->Accessories = accessories(field(n - 11));
  }
  const int64_t team = fightNumber(field(n));
  if (team != 0 && team != 1) return;

  const auto old = Fighters.find(actor->ID);
  const Fighter previous = old == Fighters.end() ? Fighter{} : old->second;
  const bool own = actor->ID == Self;
  Fighter next;
  static_cast<online::Actor&>(next) = std::move(*actor);
  next.Cell = own && cell < 0 ? previous.Cell : cell;
  next.HP = fightNumber(field(n - 10));
  next.MaxHP = std::max(next.HP, previous.MaxHP);
  if (own) next.MaxHP = std::max(next.MaxHP, sheet().MaxHP);
  next.AP = fightNumber(field(n - 9));
  next.MP = fightNumber(field(n - 8));
  for (size_t k = 0; k < next.Resistances.size(); ++k) next.Resistances[k] = fightNumber(field(n - 7 + k));
  next.Team = team;
  next.Dead = next.HP <= 0;
  next.Ready = previous.Ready;
  next.FixedResistances = previous.FixedResistances;
  next.Summoner = summoner != 0 ? summoner : previous.Summoner;
  fighter(next);
}

void readinessPacket(State& s, std::string_view rest) {
  Fighter* f = named(s, rest.substr(1));
  if (!f) return;
  Fighter changed = *f;
  changed.Ready = rest[0] == '1';
  s.fighter(changed);
}

void positionsPacket(State& s, std::string_view rest) {
  eachFighterEntry(s, rest, [&](Fighter& changed, const std::vector<std::string_view>& fields) {
    changed.Cell = fightNumber(fields[1]);
    changed.MovePath.clear();
    s.combat().Notice.clear();
  });
}

void statsPacket(State& s, std::string_view rest) {
  ++s.combat().Revision;
  eachFighterEntry(s, rest, [&](Fighter& changed, const std::vector<std::string_view>& fields) {
    auto field = [&](size_t k) { return fightNumber(fields[k - 1]); };
    if (fields[1] == "1") {
      changed.Dead = true;
      changed.HP = 0;
      return;
    }
    if (fields.size() < 8) return;
    changed.Dead = false;
    changed.HP = field(3);
    changed.AP = field(4);
    changed.MP = field(5);
    changed.MaxHP = field(8);
    if (fields.size() >= 15) {
      for (size_t k = 0; k < changed.Resistances.size(); ++k) changed.Resistances[k] = field(9 + k);
    }
    if (fields.size() >= 20) {
      for (size_t k = 0; k < changed.FixedResistances.size(); ++k) changed.FixedResistances[k] = field(16 + k);
    }
    const int64_t cell = field(6);
    if (cell >= 0 || changed.ID != s.Self) {
      if (cell != changed.Cell) changed.MovePath.clear();
      changed.Cell = cell;
    }
  });
}

}  // namespace online
