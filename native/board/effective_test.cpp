/*
 * Runs EffectiveSpell over a table of named cases, each with printed values, a setup that changes
 * a fresh character, and the values expected back. The setups act through the server's spell
 * boosts, items, stat breakdowns and, once the fight is active, the own fighter's buffs. The whole
 * SpellValues is compared, so a field left out of the expected result must come back at its
 * default.
 */
#include "native/board/effective.h"

#include <gtest/gtest.h>

#include <functional>

namespace board {
namespace {

// The item cases depend on this id: their effect names the spell in hexadecimal, and 11 there is
// 17.
constexpr int64_t spell = 17;

// Boosts of a spell are indexed from effect 281, so 285 lies at index 4. An effect below 281 would
// turn into a huge index.
size_t boost(int64_t effect) { return size_t(effect - 281); }

// A character in a fight whose own fighter is 1.
online::State character() {
  online::State s;
  // Active keeps its default, under which buffs do not count; a case that needs them sets it.
  s.Self = 1;
  s.combat().Fighters[1].ID = 1;
  return s;
}

// A buff for one spell carries the spell's id in value and the amount in special. A range buff has
// its amount in value, or in high when that is given.
void buff(online::State& s, int64_t id, int64_t value, int64_t high = 0, int64_t special = 0) {
  s.combat().Fighters[1].Buffs.push_back({.ID = id, .Value = value, .High = high, .Special = special});
}

TEST(EffectiveSpell, Cases) {
  struct {
    const char* name;
    SpellValues in;
    std::function<void(online::State&)> setup;
    SpellValues want;
  } cases[] = {
      {"nothing changes",
       {.Cost = 3, .Near = 1, .Far = 5, .Limit = 2, .Delay = 1, .LOS = true, .Line = true},
       [](online::State&) {},
       {.Cost = 3, .Near = 1, .Far = 5, .Limit = 2, .Delay = 1, .LOS = true, .Line = true}},
      {"cost never below 0",
       {.Cost = 3},
       [](online::State& s) { s.sheet().SpellBoosts[spell][boost(285)] = 5; },
       {.Cost = 0}},
      {"fixed delay, then cut",
       {.Delay = 4},
       [](online::State& s) {
         s.sheet().SpellBoosts[spell][boost(292)] = 2;
         // The order shows in the result: fixing 4 at 2 and then cutting 1 gives 1, while cutting
         // first would leave 2.
         s.sheet().SpellBoosts[spell][boost(286)] = 1;
       },
       {.Delay = 1}},
      {"an item fixes the delay at zero",
       {.Delay = 4},
       [](online::State& s) {
         // The second field is the spell, 0x11 or 17, and the fourth the delay it is fixed at.
         s.sheet().Items.push_back({.ID = 1, .Template = 9, .Slot = 2, .Effects = "124#11#0#0"});
       },
       {.Delay = 0}},
      {"an item in the bag does not",
       {.Delay = 4},
       [](online::State& s) {
         s.sheet().Items.push_back({.ID = 1, .Template = 9, .Slot = -1, .Effects = "124#11#0#0"});
       },
       {.Delay = 4}},
      {"limits and range boosts",
       {.Near = 1, .Far = 5, .Limit = 1, .PerTarget = 1},
       [](online::State& s) {
         auto& b = s.sheet().SpellBoosts[spell];
         b[boost(290)] = 2;
         b[boost(291)] = 3;
         b[boost(281)] = 1;
         s.sheet().Range = 4;  // not boostable: no range bonus
       },
       {.Near = 1, .Far = 6, .Limit = 3, .PerTarget = 4}},
      {"boostable range never below near",
       {.Near = 1, .Far = 5, .Boost = true},
       [](online::State& s) { s.sheet().Range = -10; },
       {.Near = 1, .Far = 1, .Boost = true}},
      {"made boostable",
       {.Near = 1, .Far = 5},
       [](online::State& s) {
         // Boost 282 switches Boost on, and only then does the range bonus count: 5 + 2 = 7.
         s.sheet().SpellBoosts[spell][boost(282)] = 1;
         s.sheet().Range = 2;
       },
       {.Near = 1, .Far = 7, .Boost = true}},
      {"line and sight lifted",
       {.LOS = true, .Line = true},
       [](online::State& s) {
         s.sheet().SpellBoosts[spell][boost(288)] = 1;
         s.sheet().SpellBoosts[spell][boost(289)] = 1;
       },
       {}},
      {"failure bonus", {.Failure = 5}, [](online::State& s) { s.sheet().Breakdown[19].Gifts = 1; }, {.Failure = 4}},
      {"failure never below 2",
       {.Failure = 3},
       [](online::State& s) { s.sheet().Breakdown[19].Base = 5; },
       {.Failure = 2}},
      {"no failure stays none", {.Failure = 0}, [](online::State& s) { s.sheet().Breakdown[19].Base = 5; }, {}},
      {"critical with bonus and agility",
       {.Critical = 50},
       [](online::State& s) {
         // The bonus takes 50 to 40 and agility lowers that to 25; BaseCritical keeps the 50 from
         // before both.
         s.sheet().Breakdown[18].Equipment = 10;
         s.sheet().Agility = 100;
       },
       {.Critical = 25, .BaseCritical = 50}},
      {"critical never raised by the formula",
       {.Critical = 50},
       [](online::State&) {},
       {.Critical = 50, .BaseCritical = 50}},
      {"critical never below 2",
       {.Critical = 50},
       [](online::State& s) { s.sheet().Breakdown[18].Buffs = 60; },
       {.Critical = 2, .BaseCritical = 50}},
      {"critical 1 is none", {.Critical = 1}, [](online::State&) {}, {}},
      {"critical boosted down to 1 is none",
       {.Critical = 50},
       [](online::State& s) { s.sheet().SpellBoosts[spell][boost(287)] = 49; },
       {}},
      {"buffs count in a fight",
       {.Cost = 4, .Near = 1, .Far = 5, .Boost = true},
       [](online::State& s) {
         s.combat().Active = true;
         buff(s, 117, 1, 3);             // range + 3
         buff(s, 116, 1);                // range - 1
         buff(s, 285, spell, 0, 2);      // cost - 2
         buff(s, 285, spell + 1, 0, 9);  // another spell's boost
       },
       {.Cost = 2, .Near = 1, .Far = 7, .Boost = true}},
      {"buffs ignored outside a fight",
       {.Cost = 4, .Near = 1, .Far = 5, .Boost = true},
       [](online::State& s) {
         buff(s, 117, 3);
         buff(s, 285, spell, 0, 2);
       },
       {.Cost = 4, .Near = 1, .Far = 5, .Boost = true}},
      {"critical and agility buffs",
       {.Critical = 50},
       [](online::State& s) {
         s.combat().Active = true;
         buff(s, 115, 15);
         buff(s, 171, 5);  // critical bonus 10
         // 119 and 609 add and 154 takes away, 60 + 50 - 10, so the result equals that of 100
         // agility on the sheet.
         buff(s, 119, 60);
         buff(s, 609, 50);
         buff(s, 154, 10);  // agility 100
       },
       {.Critical = 25, .BaseCritical = 50}},
      {"failure buff",
       {.Failure = 5},
       [](online::State& s) {
         s.combat().Active = true;
         buff(s, 122, 2);
       },
       {.Failure = 3}},
  };
  for (auto& c : cases) {
    online::State s = character();
    c.setup(s);
    EXPECT_EQ(EffectiveSpell(spell, s, c.in), c.want) << c.name;
  }
}

}  // namespace
}  // namespace board
