// The fight as the state holds it: fighters with their effects and the
// recorded combat actions that the spell effects play.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "native/online/actor.h"

namespace online {

// One effect on a fighter.
struct CombatBuff {
  // The effect id under which the buff icon index names an icon.
  int64_t ID = 0;
};

struct Fighter : Actor {
  int64_t HP = 0;
  std::vector<CombatBuff> Buffs;
};

// One recorded combat action.
struct CombatEvent {
  // 1 when the list is empty, else one more than the newest listed event.
  int64_t Seq = 0;
  // "cast", "ap", "mp", "damage", "heal", "death", "critical", "resistAP",
  // "resistMP", and others ("move", "tackle", "failure").
  std::string Kind;
  int64_t Actor = 0;
  int64_t Cell = 0;
  int64_t Value = 0;
  // The effect artwork of a cast; 0 for none.
  int64_t Sprite = 0;
  // 300 spell cast, 303 close-combat attack, 306 trap, 307 glyph, 208 and
  // 228 casts drawn in front; for number events the code of the change.
  int64_t Action = 0;
  int64_t Caster = 0;
  // -1 for a spell cast without animation and for glyphs, -2 for traps.
  int64_t Animation = 0;
  int64_t EffectArg = 0;
  bool Front = false;
};

inline constexpr size_t MaxCombatEvents = 64;

struct Combat {
  // A fight is running.
  bool Active = false;
  int64_t Revision = 0;
  std::map<int64_t, Fighter> Fighters;
  // Oldest first, the latest MaxCombatEvents at most.
  std::vector<CombatEvent> Events;

  // Every list and map is a value: the copy shares none of them.
  Combat Clone() const { return *this; }
};

}  // namespace online
