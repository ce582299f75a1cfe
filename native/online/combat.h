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
#include "internal/base/limits.h"
#include "native/online/id_index.h"
#include "native/online/actor.h"

namespace online {

// One effect on a fighter.
struct CombatBuff {
  // The effect id under which the buff icon index names an icon.
  int64_t ID = 0;
  // The spell that gave it; 0 for the look a fight action sets before the
  // server's buff arrives.
  int64_t Spell = 0;
  // Turns left, counted at the bearer's turn starts; below 0 never ends.
  int64_t Turns = 0;
  // For the spell-boost effects 281 to 293 Value is the spell id and
  // Special the amount; Special is the state of effect 950 and the look of
  // effect 149.
  int64_t Value = 0;
  int64_t High = 0;
  int64_t Special = 0;
  // As sent; may hold ";".
  std::string Text = {};
  // Module-private: the bearer's next turn start leaves Turns alone.
  bool waitFirstTurn = false;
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
  // In arrival order.
  std::vector<CombatBuff> Buffs;
  // State ids, each once, in arrival order.
  std::vector<int64_t> States;
  // Module-private: the look before the first running transformation; 0
  // while the fighter is not transformed.
  int64_t baseGFX = 0;

  // Shows a temporary look, remembering the own one.
  void transform(int64_t look);
  // The own look again, then the looks of the remaining effect-149 buffs
  // in order, so the last one shows; nothing when not transformed.
  void restoreAppearance();
  // Adds a state once; switching it off also drops its effect-950 buffs.
  void stateFlag(int64_t state, bool on);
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
  // The rank of the cast spell.
  int64_t Rank = 0;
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

// What a previewed cast would do to one fighter.
struct CastHit {
  int64_t DamageMin = 0, DamageMax = 0;
  int64_t HealMin = 0, HealMax = 0;
  // Action and movement points lost.
  int64_t AP = 0, MP = 0;

  // The French summary: "-8–12 PV  +5 PV  -2 PA  -1 PM", the pieces that
  // apply; empty for none.
  std::string Text() const;
};

// The server's answer to the last cast-preview request.
struct CastPreview {
  // 0 for the weapon.
  int64_t Spell = 0;
  int64_t Cell = 0;
  // Combat::Revision when the answer came; -1 when it answers no request
  // made at that revision.
  int64_t Revision = 0;
  // An answer came in this fight.
  bool Ready = false;
  // Fighter id to what the cast would do to it.
  std::map<int64_t, CastHit> Hits;
  // Module-private: the last request, spell + 1, cell + 1 and the revision
  // it was made at; zero before the first.
  std::array<int64_t, 3> asked{};

  CastPreview clone() const { return *this; }
};

// One challenge of the fight.
struct FightChallenge {
  int64_t ID = 0;
  // The fighter the challenge is about; 0 for none.
  int64_t Target = 0;
  // Totals of both shares, and the team's share.
  int64_t XPBonus = 0, DropBonus = 0;
  int64_t TeamXP = 0, TeamDrop = 0;
  std::string Name;
  // "%1" stands for the target's name.
  std::string Description;
  bool Completed = false;
  bool Failed = false;
  // The server lets the player ask to see the target.
  bool ShowTarget = false;
};

// The cell a fighter last pointed out to its allies; zero before any.
struct FightFlag {
  int64_t Actor = 0;
  int64_t Cell = 0;
  base::Time At;
};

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
  // In order of announcement.
  std::vector<FightChallenge> Challenges;
  FightFlag Flag;
  // Oldest first, the latest MaxCombatEvents at most.
  std::vector<CombatEvent> Events;
  // In order of announcement; equal zones may coexist.
  std::vector<CombatZone> Zones;
  // Module-private: the caps of Fighters and Zones.
  ListCap fighterCap{base::MaxFighters, "fighters"};
  ListCap zoneCap{base::MaxFightZones, "board zones"};
  // Module-private: the cell + 1 of the trap the last trap action set off,
  // until the zone removal after it; 0 for none.
  int64_t triggeredTrap = 0;
  // Raised by buff, stats and turn-start packets.
  int64_t Revision = 0;
  CastPreview Preview;

  // Every list and map is a value: the copy shares none of them.
  Combat Clone() const { return *this; }

  // A turn-order list ("|"-separated fighter ids): replaces Order with the
  // ids that are not 0.
  void orderPacket(std::string_view body);

  // Numbers the event after the newest one (1 for the first), dropping the
  // oldest when MaxCombatEvents are listed.
  void record(CombatEvent e);
  // A fighter's name in the combat texts: a monster's from the published
  // names, else its own; "Combattant" for none.
  std::string fighterName(int64_t id) const;
  // The living fighter on the cell that is not in state 8 (the lowest id
  // when several are); null for none.
  const Fighter* spellTarget(int64_t cell) const;
  // Counts one of the player's casts of the spell at the cell in the
  // current own turn.
  void used(int64_t spell, int64_t cell);
  // A "GDZ" (zones laid or removed) or "GDC" (trap markers) packet, whole;
  // now is when a zone becomes a trap.
  void zonePacket(std::string_view packet, base::Time now);
  // The answer to a cast preview (the text after "Gy").
  void previewPacket(std::string_view text);
  // The previewed hits when the answer is there for this spell and cell at
  // the current revision; null otherwise.
  const std::map<int64_t, CastHit>* PreviewFor(int64_t spell, int64_t cell) const;
};

// The published French name of a monster template, else "Monstre".
std::string MonsterName(int64_t monster);
// The published French name of a spell, else "le sort".
std::string spellName(int64_t spell);

// The cells of consecutive two-character cell codes; a pair with a
// character outside the alphabet is skipped, an odd last character ignored.
std::vector<int64_t> decodeCells(std::string_view text);

// now plus the milliseconds of the text when they are 1 to 3,600,000; the
// zero time otherwise.
base::Time combatDeadline(std::string_view millis, base::Time now);

// A number of a fight packet: a signed decimal, saturated at the 64-bit
// limits; 0 when the text is no number.
int64_t fightNumber(std::string_view text);

// a + b saturated at the 64-bit limits: points, cells and ids read from a
// packet may sit at a limit already.
inline int64_t fightSum(int64_t a, int64_t b) {
  int64_t sum;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? INT64_MAX : INT64_MIN;
}

}  // namespace online
