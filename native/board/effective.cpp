/*
 * Works out the values a spell really has for the own character. The sheet's totals are gathered
 * first, the buffs of a running fight are added to them, and the sums are then applied to the
 * spell's table values. The order matters where one value feeds another, as with the range and the
 * critical rate.
 */
#include "native/board/effective.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "native/board/attack.h"

namespace board {

namespace {

// Entries of the characteristic breakdown.
constexpr size_t criticalEntry = 18;
constexpr size_t failureEntry = 19;

// The spell-boost effects 281 to 293, as indexes into the boost amounts.
constexpr int64_t firstBoost = 281;
constexpr int64_t lastBoost = 293;
constexpr size_t rangeBoost = 281 - firstBoost;
constexpr size_t boostable = 282 - firstBoost;
constexpr size_t costBoost = 285 - firstBoost;
constexpr size_t delayCut = 286 - firstBoost;
constexpr size_t criticalBoost = 287 - firstBoost;
constexpr size_t freeLine = 288 - firstBoost;
constexpr size_t freeSight = 289 - firstBoost;
constexpr size_t limitBoost = 290 - firstBoost;
constexpr size_t perTargetBoost = 291 - firstBoost;
constexpr size_t fixedDelay = 292 - firstBoost;

struct totals {
  int64_t critical = 0, failure = 0, range = 0, agility = 0;
  // One slot for each effect from 281 to 293, so an effect's index is its number minus 281.
  std::array<int64_t, 13> boosts{};
};

totals characterTotals(int64_t spell, const online::State& s) {
  const online::Stats& sheet = s.sheet();
  totals t;
  t.critical = sheet.Breakdown[criticalEntry].Total();
  t.failure = sheet.Breakdown[failureEntry].Total();
  t.range = sheet.Range;
  t.agility = sheet.Agility;
  if (auto b = sheet.SpellBoosts.find(spell); b != sheet.SpellBoosts.end()) t.boosts = b->second;
  return t;
}

void addBuffs(int64_t spell, const online::State& s, totals& t) {
  const online::Combat& fight = s.combat();
  // Outside a fight, or without an own fighter, the sheet's totals stand alone.
  if (!fight.Active) return;
  auto self = fight.Fighters.find(s.Self);
  if (self == fight.Fighters.end()) return;
  for (const online::CombatBuff& b : self->second.Buffs) {
    switch (b.ID) {
      case 115: t.critical += b.Value; break;
      case 171: t.critical -= b.Value; break;
      case 122: t.failure += b.Value; break;
      case 116:
      case 135: t.range -= b.Value; break;
      case 117:
      case 136: t.range += std::max(b.Value, b.High); break;
      case 119:
      case 609: t.agility += b.Value; break;
      case 154: t.agility -= b.Value; break;
      default:
        // Here Value names the spell and Special holds the amount: effect 285 with Value 17 and
        // Special 1 takes 1 AP off spell 17 alone.
        if (b.ID >= firstBoost && b.ID <= lastBoost && b.Value == spell) {
          t.boosts[size_t(b.ID - firstBoost)] += b.Special;
        }
    }
  }
}

}  // namespace

SpellValues EffectiveSpell(int64_t spell, const online::State& s, SpellValues v) {
  totals t = characterTotals(spell, s);
  addBuffs(spell, s, t);
  const auto& b = t.boosts;

  v.Cost = std::max<int64_t>(0, v.Cost - b[costBoost]);
  if (b[fixedDelay] > 0) {
    v.Delay = b[fixedDelay];
  } else if (v.Delay > 0 && fixedZeroDelay(s.sheet().Items, spell)) {
    v.Delay = b[fixedDelay];
  }
  v.Delay = std::max<int64_t>(0, v.Delay - b[delayCut]);
  v.Limit += b[limitBoost];
  v.PerTarget += b[perTargetBoost];
  v.Far += b[rangeBoost];
  v.Boost = v.Boost || b[boostable] != 0;
  // Boost must be settled first, because a boost can make the range changeable. Near 1 and Far 4
  // with a range of -6 give 1, not -2.
  if (v.Boost) v.Far = std::max(v.Near, v.Far + t.range);
  v.Line = v.Line && b[freeLine] == 0;
  v.LOS = v.LOS && b[freeSight] == 0;
  // A rate of 0 stays 0; others do not fall below 2.
  if (v.Failure > 0) v.Failure = std::max<int64_t>(2, v.Failure - t.failure);

  int64_t base = std::max<int64_t>(0, v.Critical - b[criticalBoost]);
  v.BaseCritical = base;
  if (v.Critical > 1 && base > 1) {
    int64_t x = base - t.critical;
    double a = t.agility > 0 ? double(t.agility) + 12 : 12.0;
    // With x = 40, agility 100 gives 40 * 2.9901 / ln(112), about 25.3, so 25. Agility 0 gives
    // about 48.1, which is not below x, so 40 stays.
    double y = double(x) * 2.9901 / std::log(a);
    // y only counts below x, where it also fits the integer.
    v.Critical = std::max<int64_t>(2, y < double(x) ? int64_t(y) : x);
  } else {
    v.Critical = 0;
    v.BaseCritical = 0;
  }
  return v;
}

}  // namespace board
