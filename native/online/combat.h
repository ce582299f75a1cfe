// The fight as the state holds it: fighters with their effects and the
// recorded combat actions that the spell effects play.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "internal/base/clock.h"
#include "native/online/actor.h"

namespace online {

// One effect on a fighter.
struct CombatBuff {
  // The effect id under which the buff icon index names an icon.
  int64_t ID = 0;
  // For the spell-boost effects 281 to 293 Value is the spell id and
  // Special the amount.
  int64_t Value = 0;
  int64_t High = 0;
  int64_t Special = 0;
};

struct Fighter : Actor {
  int64_t HP = 0;
  bool Dead = false;
  int64_t Team = 0;
  // Points left this turn.
  int64_t AP = 0;
  int64_t MP = 0;
  // The fighter that summoned this one; 0 for none.
  int64_t Summoner = 0;
  std::vector<CombatBuff> Buffs;
  std::vector<int64_t> States;
};

// The casts of one spell in the own fighter's latest turn with a cast.
struct SpellUses {
  // Combat::OwnTurn at the last cast.
  int64_t Turn = 0;
  // Casts in that own turn.
  int64_t Count = 0;
  // Fighter id to the casts on it in that own turn.
  std::map<int64_t, int64_t> Targets;
};

// A glyph or trap on the board.
struct CombatZone {
  int64_t Cell = 0;
  int64_t Radius = 0;
  // A palette index 0 to 13 or a 0xRRGGBB colour.
  int64_t Color = 0;
  bool Trap = false;
  base::Time Spawned;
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
  // The spell of a cast; 0 for an attack without a spell.
  int64_t Spell = 0;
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
  // Placement is over.
  bool Started = false;
  // The player declared ready during placement.
  bool Ready = false;
  bool Spectator = false;
  // The own team, 0 or 1.
  int64_t Team = 0;
  // The fighter whose turn it is.
  int64_t Turn = 0;
  // The own fighter's turns so far in this fight.
  int64_t OwnTurn = 0;
  int64_t Revision = 0;
  // Spell id to its casts.
  std::map<int64_t, SpellUses> Casts;
  // The start cells of team 0 and of team 1.
  std::array<std::vector<int64_t>, 2> Places;
  // Fighter ids in turn order.
  std::vector<int64_t> Order;
  std::map<int64_t, Fighter> Fighters;
  std::vector<CombatZone> Zones;
  // Oldest first, the latest MaxCombatEvents at most.
  std::vector<CombatEvent> Events;

  // Every list and map is a value: the copy shares none of them.
  Combat Clone() const { return *this; }
};

}  // namespace online
