// The fight as the state holds it: fighters with their effects and the
// recorded combat actions that the spell effects play.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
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
  // In the order the server lists them.
  std::array<int64_t, 7> Resistances{};
  // Only the stats packets carry these.
  std::array<int64_t, 5> FixedResistances{};
  int64_t HP = 0;
  int64_t MaxHP = 0;
  // Points left this turn.
  int64_t AP = 0;
  int64_t MP = 0;
  // 0 or 1.
  int64_t Team = 0;
  // The fighter that summoned this one; 0 for none.
  int64_t Summoner = 0;
  // A dead fighter stays among the fighters.
  bool Dead = false;
  // Declared ready during placement.
  bool Ready = false;
  std::vector<CombatBuff> Buffs;
  std::vector<int64_t> States;
};

// One line of the results of an ended fight.
struct Reward {
  int64_t ID = 0;
  // After the fight.
  int64_t Level = 0;
  int64_t XP = 0;
  int64_t Ducats = 0;
  // The experience bar: start of the level, total, next level.
  int64_t MinXP = 0, TotalXP = 0, MaxXP = 0;
  int64_t GuildXP = 0, MountXP = 0;
  std::string Name;
  // The won items as the server wrote them.
  std::string Items;
  bool Won = false;
  bool Dead = false;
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
  // The own fighter's turns so far in this fight; the key of Casts.
  int64_t OwnTurn = 0;
  // Spell id to its casts.
  std::map<int64_t, SpellUses> Casts;
  // A fight is joined and has not ended.
  bool Active = false;
  // Placement is over.
  bool Started = false;
  // The player declared ready during placement.
  bool Ready = false;
  bool Spectator = false;
  // The own team is open to party members only.
  bool PartyOnly = false;
  // The own team, 0 or 1.
  int64_t Team = 0;
  // The fighter whose turn it is; 0 between turns.
  int64_t Turn = 0;
  // The challenger of a pending duel the player is part of; 0 for none.
  int64_t Inviter = 0;
  // How long the ended fight lasted; 0 before its end.
  int64_t DurationMS = 0;
  // The end of the placement phase or turn; zero for none.
  base::Time Deadline;
  // The start cells of team 0 and of team 1.
  std::array<std::vector<int64_t>, 2> Places;
  // Fighter ids in turn order.
  std::vector<int64_t> Order;
  // Dead fighters included.
  std::map<int64_t, Fighter> Fighters;
  // "Combat terminé", then "Victoire" or "Défaite"; empty while fighting.
  std::string Result;
  // A short notice for the fight screen; empty for none.
  std::string Notice;
  // The result lines in the order the server sent them.
  std::vector<Reward> Rewards;
  // Oldest first, the latest MaxCombatEvents at most.
  std::vector<CombatEvent> Events;
  std::vector<CombatZone> Zones;
  // Raised by buff, stats and turn-start packets.
  int64_t Revision = 0;

  // Every list and map is a value: the copy shares none of them.
  Combat Clone() const { return *this; }

  // A turn-order list ("|"-separated fighter ids): replaces Order with the
  // ids that are not 0.
  void orderPacket(std::string_view body);
};

// The cells of consecutive two-character cell codes; a pair with a
// character outside the alphabet is skipped, an odd last character ignored.
std::vector<int64_t> decodeCells(std::string_view text);

// now plus the milliseconds of the text when they are 1 to 3,600,000; the
// zero time otherwise.
base::Time combatDeadline(std::string_view millis, base::Time now);

// A number of a fight packet: a signed decimal, saturated at the 64-bit
// limits; 0 when the text is no number.
int64_t fightNumber(std::string_view text);

}  // namespace online
