/*
 * Turns one fight state into a snapshot that tells whether the own fighter can walk or cast, and
 * where. inspect first collects the cells of living fighters and those where a locking enemy ends
 * a walk, then returns early when no action is open, and otherwise fills either the spell side or
 * the walking side. The targeting methods afterwards read only that snapshot and the map passed to
 * them, so it has to be the map that inspect was given.
 */
#include "native/board/preview.h"

#include <algorithm>

#include "native/board/availability.h"

namespace board {

namespace {

// A fighter in this state, or under this effect, holds no one back.
constexpr int64_t unlockingState = 8;
constexpr int64_t unlockingBuff = 150;

bool has(const std::vector<int64_t>& list, int64_t v) { return std::find(list.begin(), list.end(), v) != list.end(); }

bool inside(const maps::Map& m, int64_t cell) { return cell >= 0 && cell < int64_t(m.Cells.size()); }

// An empty turn order excludes no one; once it has entries, a fighter missing from it cannot lock.
bool locks(const online::Fighter& f, const online::Fighter& self, const online::Combat& c) {
  if (f.Team == self.Team || has(f.States, unlockingState)) return false;
  if (!c.Order.empty() && !has(c.Order, f.ID)) return false;
  return std::none_of(f.Buffs.begin(), f.Buffs.end(),
                      [](const online::CombatBuff& b) { return b.ID == unlockingBuff; });
}

// The edge neighbours of a locking enemy: a fighter that steps there stops.
void lockedAround(const maps::Map& m, int64_t cell, CellSet& stop) {
  int64_t w = m.Width;
  for (int64_t offset : {w, w - 1, -w, 1 - w}) {
    int64_t n = cell + offset;
    // Near the side of the grid an offset can give an index that is in the map but not adjacent,
    // so the distance is checked too.
    if (inside(m, n) && distance(n, cell, w) == 1) stop.insert(n);
  }
}

void trapCells(const online::Combat& c, CellSet& traps) {
  for (const online::CombatZone& z : c.Zones) {
    if (z.Trap) traps.insert(z.Cell);
  }
}

void exhaustedTargets(const attack& rule, int64_t spell, const online::Combat& c, CellSet& out) {
  if (rule.perTarget <= 0) return;
  auto uses = c.Casts.find(spell);
  // Counts recorded in another own turn do not use up this turn's limit.
  if (uses == c.Casts.end() || uses->second.Turn != c.OwnTurn) return;
  for (const auto& [id, count] : uses->second.Targets) {
    auto f = c.Fighters.find(id);
    if (f == c.Fighters.end() || f->second.Dead || f->second.Cell < 0 || has(f->second.States, unlockingState))
      continue;
    if (count >= rule.perTarget) out.insert(f->second.Cell);
  }
}

// Every cell of the map within a trap's radius stops a walk.
void trapAreas(const maps::Map& m, const online::Combat& c, CellSet& stop) {
  for (const online::CombatZone& z : c.Zones) {
    if (!z.Trap || !inside(m, z.Cell)) continue;
    for (int64_t n = 0; n < int64_t(m.Cells.size()); ++n) {
      if (distance(n, z.Cell, m.Width) <= z.Radius) stop.insert(n);
    }
  }
}

}  // namespace

preview inspect(const rules& r, const maps::Map& m, int64_t spell, const online::State& s) {
  const online::Combat& c = s.combat();
  preview p;
  auto selfIt = c.Fighters.find(s.Self);
  const online::Fighter* self = selfIt == c.Fighters.end() ? nullptr : &selfIt->second;
  // Stands in for a missing own fighter so that the occupied cells are still gathered; the check
  // after the loop then returns.
  static const online::Fighter none;
  const online::Fighter& own = self ? *self : none;
  p.origin = own.Cell;
  p.casting = spell >= 0;

  CellSet stop;
  for (const auto& [id, f] : c.Fighters) {
    if (f.Dead || !inside(m, f.Cell)) continue;
    p.occupied.insert(f.Cell);
    if (locks(f, own, c)) lockedAround(m, f.Cell, stop);
  }

  if (!self || !c.Active || c.Spectator || own.Dead || !inside(m, own.Cell)) return p;
  // Placement is handled before the spell branch, so asking for a spell does not change the answer
  // here.
  if (!c.Started) {
    p.usable = !c.Ready && (c.Team == 0 || c.Team == 1);
    return p;
  }
  if (c.Turn != s.Self) return p;

  if (p.casting) {
    auto [check, rule] = availability(r, spell, s);
    p.usable = check.OK;
    if (rule.trap) trapCells(c, p.traps);
    exhaustedTargets(rule, spell, c, p.exhausted);
    // Moved out last, because the two steps above still read the rule.
    p.attack = std::move(rule);
    return p;
  }
  p.usable = own.MP > 0;
  trapAreas(m, c, stop);
  p.reach = reachable(m, p.origin, own.MP, p.occupied, stop);
  return p;
}

// Both limits are inclusive: with near 2 and origin (6,1), cell (7,1) at distance 1 is refused.
bool preview::inRange(const maps::Map& m, int64_t cell) const {
  if (!walkable(m, cell)) return false;
  int64_t d = distance(origin, cell, m.Width);
  if (d < attack.near || d > attack.far) return false;
  if (!attack.line) return true;
  xy o = coordinates(origin, m.Width), p = coordinates(cell, m.Width);
  return o.x == p.x || o.y == p.y;
}

bool preview::canTargetInRange(const maps::Map& m, int64_t cell) const {
  if (exhausted.contains(cell) || traps.contains(cell)) return false;
  if (attack.free && occupied.contains(cell)) return false;
  if (attack.los) return sight(m, origin, cell, occupied);
  return true;
}

bool preview::target(const maps::Map& m, int64_t cell) const {
  return usable && inRange(m, cell) && canTargetInRange(m, cell);
}

}  // namespace board
