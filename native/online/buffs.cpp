// Buffs, states and looks of the fighters, and the glyphs and traps of the
// board: the buff packet, the ageing of buffs at a turn start, the
// temporary looks of transformed fighters and the zone and trap-marker
// packets.
#include <algorithm>

#include "internal/base/parse.h"
#include "internal/base/strings.h"
#include "native/online/cells.h"
#include "native/online/combat_updates.h"
#include "native/online/fields.h"

namespace online {

namespace {

constexpr int64_t stateEffect = 950, lookEffect = 149;
constexpr size_t buffFields = 8;
constexpr std::string_view trapMarker = "aaaaaaaaaz4;";
// Zones of one cell, radius and colour listed at once: a glyph and a trap
// of the same look may share a cell, and the trap arrives unmarked like
// the glyph, so only its marker tells the two apart; a third equal zone
// adds nothing the board can show.
constexpr size_t maxEqualZones = 2;

bool sameZone(const CombatZone& z, int64_t cell, int64_t radius, int64_t color) {
  return z.Cell == cell && z.Radius == radius && z.Color == color;
}

// One "+" or "-" part of a "GDZ" packet.
void zonePart(Combat& c, std::string_view part) {
  if (part.size() < 2 || (part[0] != '+' && part[0] != '-')) return;
  int64_t cell, radius, color;
  if (!parseNumbers(part.substr(1), ';', {&cell, &radius, &color})) return;
  if (cell < 0 || cell > MaxCell || radius < 0 || radius > MaxCell) return;
  auto& zones = c.Zones;
  if (part[0] == '+') {
    if (!c.zoneCap.admits(zones.size())) return;
    size_t equal = 0;
    for (const CombatZone& z : zones) {
      if (sameZone(z, cell, radius, color) && ++equal == maxEqualZones) return;
    }
    zones.push_back({.Cell = cell, .Radius = radius, .Color = color, .Trap = false, .Spawned = {}});
    return;
  }
  const bool triggered = c.triggeredTrap == cell + 1;
  c.triggeredTrap = 0;
  auto it = std::find_if(zones.begin(), zones.end(),
                         [&](const CombatZone& z) { return sameZone(z, cell, radius, color) && z.Trap == triggered; });
  if (it == zones.end() && !triggered) {
    it =
        std::find_if(zones.begin(), zones.end(), [&](const CombatZone& z) { return sameZone(z, cell, radius, color); });
  }
  if (it != zones.end()) zones.erase(it);
  c.zoneCap.shrunk(zones.size());
}

// One part of a "GDC" packet: a cell with trap data marks a trap there, a
// bare cell unmarks one.
void markerPart(Combat& c, std::string_view part, base::Time now) {
  const size_t semi = part.find(';');
  auto cell = base::ParseInt(part.substr(0, semi));
  if (!cell) return;
  const bool mark = semi != std::string_view::npos;
  if (mark && !part.substr(semi + 1).starts_with(trapMarker)) return;
  auto& zones = c.Zones;
  auto found = std::find_if(zones.rbegin(), zones.rend(),
                            [&](const CombatZone& z) { return z.Cell == *cell && z.Trap != mark; });
  if (found == zones.rend()) return;
  const auto at = found.base() - 1;
  if (!mark) {
    at->Trap = false;
    at->Spawned = {};
    return;
  }
  const bool duplicate = std::any_of(
      zones.begin(), at, [&](const CombatZone& z) { return z.Trap && sameZone(z, at->Cell, at->Radius, at->Color); });
  if (duplicate) {
    zones.erase(at);
    c.zoneCap.shrunk(zones.size());
    return;
  }
  at->Trap = true;
  at->Spawned = now;
}

}  // namespace

void Fighter::transform(int64_t look) {
  if (baseGFX == 0) baseGFX = GFX;
  GFX = look;
}

void Fighter::restoreAppearance() {
  if (baseGFX == 0) return;
  GFX = baseGFX;
  baseGFX = 0;
  for (const CombatBuff& b : Buffs) {
    if (b.ID == lookEffect && b.Special > 0) transform(b.Special);
  }
}

void Fighter::stateFlag(int64_t state, bool on) {
  if (on) {
    if (std::find(States.begin(), States.end(), state) == States.end()) States.push_back(state);
    return;
  }
  std::erase(States, state);
  std::erase_if(Buffs, [&](const CombatBuff& b) { return b.ID == stateEffect && b.Special == state; });
}

void buffPacket(State& s, std::string_view body) {
  const auto f = base::Split(body, ';');
  const size_t n = f.size();
  if (n < buffFields) return;
  Combat& c = s.combat();
  const auto it = c.Fighters.find(fightNumber(f[1]));
  if (it == c.Fighters.end()) return;
  CombatBuff b;
  b.ID = fightNumber(f[0]);
  if (b.ID <= 0) return;
  b.Value = fightNumber(f[2]);
  b.High = fightNumber(f[3]);
  b.Special = fightNumber(f[4]);
  for (size_t k = 5; k + 2 < n; ++k) {
    if (k > 5) b.Text += ';';
    b.Text += f[k];
  }
  b.Turns = fightNumber(f[n - 2]);
  b.Spell = fightNumber(f[n - 1]);
  Fighter bearer = it->second;
  b.waitFirstTurn = !c.Spectator && c.Turn != 0 && c.Turn != bearer.ID;
  if (b.ID == stateEffect) bearer.stateFlag(b.Special, true);
  if (b.ID == lookEffect) {
    if (b.Special > 0) bearer.transform(b.Special);
    // The server's buff stands in for the one the fight action added.
    if (!bearer.Buffs.empty() && bearer.Buffs.back().ID == lookEffect && bearer.Buffs.back().Spell == 0) {
      bearer.Buffs.pop_back();
    }
  }
  bearer.Buffs.push_back(std::move(b));
  s.fighter(bearer);
}

void ageBuffs(State& s, int64_t id) {
  const auto it = s.combat().Fighters.find(id);
  if (it == s.combat().Fighters.end() || it->second.Buffs.empty()) return;
  Fighter f = it->second;
  for (CombatBuff& b : f.Buffs) {
    if (b.waitFirstTurn) {
      b.waitFirstTurn = false;
    } else if (b.Turns > 0) {
      --b.Turns;
    }
  }
  std::erase_if(f.Buffs, [](const CombatBuff& b) { return b.Turns == 0; });
  f.restoreAppearance();
  s.fighter(f);
}

void Combat::zonePacket(std::string_view packet, base::Time now) {
  const bool zones = packet.starts_with("GDZ");
  for (std::string_view part : base::Split(packet.substr(3), '|')) {
    if (zones) {
      zonePart(*this, part);
    } else {
      markerPart(*this, part, now);
    }
  }
}

}  // namespace online
