// The own fighter's situation on the board for one spell or for movement:
// where it can move, which cells a spell reaches and may target. Built from
// the frame's state and the current map; the board drawing builds one per
// frame and board clicks one per click.
#pragma once

#include <cstdint>
#include <optional>

#include "native/board/attack.h"
#include "native/board/geometry.h"
#include "native/maps/map.h"
#include "native/online/state.h"

namespace board {

struct preview {
  // Cells of fighters that already took the spell's per-target limit this
  // own turn.
  CellSet exhausted;
  // Trap cells; only for a rule that lays a trap.
  CellSet traps;
  // The own fighter's cell, 0 when it is not found.
  int64_t origin = 0;
  // Cells of all living fighters, the own one included.
  CellSet occupied;
  // Where the fighter can move; only in movement mode during the own turn.
  std::optional<Predecessors> reach;
  // The effective rule; only in spell mode during the own turn.
  board::attack attack;
  // A spell (0 or above) was asked for.
  bool casting = false;
  // Spell mode: the spell can be cast now; movement: movement points are
  // left; before the fight starts: a starting cell may be chosen.
  bool usable = false;

  bool inRange(const maps::Map& m, int64_t cell) const;
  bool canTargetInRange(const maps::Map& m, int64_t cell) const;
  // usable, inRange and canTargetInRange.
  bool target(const maps::Map& m, int64_t cell) const;
};

// spell: below 0 for movement, 0 for the attack without a spell, else a
// spell id. The spell rules come from the given tables.
preview inspect(const rules& r, const maps::Map& m, int64_t spell, const online::State& s);

}  // namespace board
