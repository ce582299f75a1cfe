// The character sheet: characteristics with their breakdown, level, life,
// experience, money, weight, inventory, spells with their ranks and the
// item sets worn.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "internal/base/limits.h"
#include "native/online/id_index.h"
#include "native/online/items.h"

namespace online {

// The parts of one characteristic.
struct StatParts {
  int64_t Base = 0;
  int64_t Equipment = 0;
  int64_t Gifts = 0;
  int64_t Buffs = 0;
  // The parts come from the server as any 64-bit values: the sum stops at
  // the ends of the range instead of overflowing.
  int64_t Total() const {
    __int128 sum = __int128(Base) + Equipment + Gifts + Buffs;
    return sum > INT64_MAX ? INT64_MAX : sum < INT64_MIN ? INT64_MIN : int64_t(sum);
  }
};

inline constexpr size_t BreakdownSize = 42;

struct Spell {
  int64_t ID = 0;
  int64_t Level = 0;
  // 1 to 24 the spell bar, 63 no shortcut.
  int64_t Slot = 0;
};

// One level of a spell as the server describes it.
struct SpellRank {
  int64_t Rank = 0;
  int64_t Cost = 0;
  int64_t MinRange = 0, MaxRange = 0;
  int64_t Critical = 0;
  int64_t Failure = 0;
  bool Line = false;
  bool LOS = false;
  bool Free = false;
  bool Boost = false;
  int64_t Limit = 0;
  int64_t PerTarget = 0;
  int64_t Delay = 0;
  int64_t Level = 0;
  bool Stop = false;
  // The normal effects, then the critical ones.
  std::array<std::string, 2> Effects;
};

// Ranks 1 to 6 of a spell; never changed once stored, so sheets share it.
using SpellRanks = std::shared_ptr<const std::array<SpellRank, 6>>;

struct EquippedSet {
  // The worn pieces in the order received, then zeros.
  std::array<int64_t, 8> Templates{};
  std::string Effects;
};

struct Stats {
  std::array<StatParts, BreakdownSize> Breakdown{};
  // Breakdown entries the last "As" packet carried (8 to 42; 0 on a new sheet).
  int64_t StatCount = 0;
  std::string Name;
  int64_t Level = 0;
  int64_t Class = 0;
  int64_t Sex = 0;
  int64_t GFX = 0;
  uint64_t LevelRevision = 0;
  int64_t HP = 0, MaxHP = 0;
  int64_t Energy = 0, MaxEnergy = 0;
  int64_t AP = 0, MP = 0;
  int64_t XP = 0, MinXP = 0, MaxXP = 0;
  int64_t Ducats = 0;
  int64_t Weight = 0, MaxWeight = 0;
  int64_t Boost = 0;
  int64_t SpellPoints = 0;
  int64_t Initiative = 0, Prospecting = 0;
  int64_t Strength = 0, Vitality = 0, Wisdom = 0, Chance = 0, Agility = 0, Intelligence = 0;
  int64_t Range = 0, SummonLimit = 0;
  bool HasSummonLimit = false;
  // Element k: the last value of the spell-modifier effect 281 + k.
  std::map<int64_t, std::array<int64_t, 13>> SpellBoosts;
  // Module-private.
  std::map<int64_t, SpellRanks> spellRanks;
  std::vector<Spell> Spells;
  std::vector<Item> Items;
  // Module-private: the cap of Items and where each id stands in it.
  IDIndex itemIndex{base::MaxInventoryItems, "inventory items"};
  std::map<int64_t, EquippedSet> ItemSets;

  // The maps and lists are values, so the copy shares nothing with the
  // sheet but the spell-rank arrays.
  Stats Clone() const { return *this; }

  // Applies one sheet packet ("As", "ASK|", "AN", "Ow", "OAKO", "OCK", "OM",
  // "OQ", "OR", "OS", "SL", "SUK", "SB", "SX"); every other or malformed
  // packet is ignored.
  void updateStats(std::string_view packet);
  // Stores the ranks of one spell from the text after "SX".
  void UpdateSpellRanks(std::string_view text);
  // The text after "OS": a set put on ("+") or taken off ("-").
  void updateItemSet(std::string_view text);
  // An inventory item text; replaces the held item of the same id in place.
  void addItem(std::string_view text);
  // A spell text; replaces the held spell of the same id in place.
  void addSpell(std::string_view text);
  // "<ID>~<Level>" changes a held spell's level; other texts go to addSpell.
  void updateSpell(std::string_view text);
  // The record of one level of a spell, and whether the server described it.
  std::pair<online::SpellRank, bool> SpellRank(int64_t spell, int64_t level) const;
  // The same record in place, valid while the sheet holds the spell's
  // ranks; null when the server did not describe the level.
  const online::SpellRank* FindSpellRank(int64_t spell, int64_t level) const;

 private:
  void characteristics(std::string_view rest);
  void character(std::string_view rest);
  void itemPacket(char kind, std::string_view rest);
  void spellBoost(std::string_view rest);
};

// The item of an inventory item text
// ("<ID>~<Template>~<Quantity>~<Slot>~<Effects>", hexadecimal numbers);
// nothing when the text is not a valid item.
std::optional<Item> decodeInventoryItem(std::string_view text);

}  // namespace online
