// Whether the own fighter may cast a spell now and, when not, the French
// sentence the player sees; and whether the own fighter has anything left
// to do this turn. Spell 0 is the attack without a spell.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "native/board/attack.h"
#include "native/online/state.h"

namespace board {

struct CastCheck {
  // Exactly when Reason is empty.
  bool OK = false;
  // A required state is missing or a forbidden one present, whatever the
  // final reason.
  bool StateBlocked = false;
  int64_t Cost = 0;
  // Turns left before the spell can be cast again.
  int64_t Delay = 0;
  std::string Reason;
};

// The decision and the effective rule, with the given tables.
std::pair<CastCheck, attack> availability(const rules& r, int64_t spell, const online::State& s);

CastCheck Availability(const rules& r, int64_t spell, const online::State& s);

// The own turn is running, the fighter has no movement points left and no
// spell, the attack without a spell included, can be cast.
bool TurnExhausted(const rules& r, const online::State& s);

}  // namespace board
