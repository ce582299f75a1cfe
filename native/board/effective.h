// The values of a spell rank as they hold for the own character now: spell
// boosts kept by the server, the fighter's buffs during a fight, the range
// and critical bonuses, agility and items that remove a spell's delay.
#pragma once

#include <cstdint>

#include "native/online/state.h"

namespace board {

struct SpellValues {
  int64_t Cost = 0;
  // Never changed by EffectiveSpell.
  int64_t Near = 0;
  int64_t Far = 0;
  // Chances as 1 in n; 0 is none.
  int64_t Critical = 0;
  int64_t Failure = 0;
  // 0 is no limit.
  int64_t Limit = 0;
  int64_t PerTarget = 0;
  int64_t Delay = 0;
  bool Boost = false;
  bool LOS = false;
  bool Line = false;
  // Output only: the critical chance after the spell's own critical boost,
  // before the critical bonus and agility; 0 whenever Critical is.
  int64_t BaseCritical = 0;

  friend bool operator==(const SpellValues&, const SpellValues&) = default;
};

// The printed values v of a spell rank turned into the effective ones.
SpellValues EffectiveSpell(int64_t spell, const online::State& s, SpellValues v);

}  // namespace board
