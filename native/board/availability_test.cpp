/*
 * Checks which refusal a spell gets, when the summon limit applies and when a turn has nothing
 * left to spend. Each case starts from a fresh fight in which spell 17 is castable, changes the
 * state or the rule, and only then builds the rules, so a changed rule reaches the call. Reasons
 * are compared as whole French texts, with an empty text standing for a spell that can be cast.
 */
#include "native/board/availability.h"

#include <gtest/gtest.h>

#include <functional>

#include "native/board/board_test_support.h"

namespace board {
namespace {

constexpr int64_t spell = 17;

// Spell 17 at rank 1 costs 3 AP; the character knows it, is level 10 and
// plays its fifth own turn.
struct fight {
  fight() {
    rule.cost = 3;
    rule.far = 4;
    // ownTurn gives 6 AP and 3 MP, so the cost of 3 is affordable until a case lowers the AP.
    s = ownTurn(100);
    s.combat().OwnTurn = 5;
    s.sheet().Level = 10;
    s.sheet().Spells.push_back({.ID = spell, .Level = 1});
  }
  // Lists the spell at rank 1 only. A sheet that knows it at rank 2 therefore finds no rule and
  // gets the unknown-spell refusal.
  rules tables() const {
    rules r;
    r.spells[{spell, 1}] = rule;
    return r;
  }
  // The lookup inserts a missing fighter, so calling this after Fighters was cleared would bring
  // an empty fighter 1 back.
  online::Fighter& self() { return s.combat().Fighters[1]; }
  // Despite the name, the cast can lie in the past: at own turn 5, turnsAgo 2 records turn 3.
  void castsThisTurn(int64_t count, int64_t turnsAgo = 0) {
    s.combat().Casts[spell] = {.Turn = s.combat().OwnTurn - turnsAgo, .Count = count, .Targets = {}};
  }

  attack rule;
  online::State s;
};

// The cases with two causes pin the precedence: unknown spell before turn, turn before states, a
// forbidden state before a missing one, and states before the delay.
TEST(Availability, ReasonsInTheirOrder) {
  struct {
    const char* name;
    std::function<void(fight&)> setup;
    std::string reason;
    bool stateBlocked = false;
    int64_t delay = 0;
    // The qualified name is needed because the member hides the constant of the same name.
    int64_t spell = board::spell;
  } cases[] = {
      {"castable", [](fight&) {}, ""},
      {"unknown spell on another fighter's turn", [](fight& f) { f.s.combat().Turn = 2; }, "Sort inconnu", false, 0,
       99},
      {"known but not in the table", [](fight& f) { f.s.sheet().Spells[0].Level = 2; }, "Sort inconnu"},
      {"another fighter's turn, state missing",
       [](fight& f) {
         // The turn gives the text, yet StateBlocked is still set: the two results are reported
         // independently.
         f.s.combat().Turn = 2;
         f.rule.required = {4};
       },
       "Ce n’est pas votre tour", true},
      {"no fight", [](fight& f) { f.s.combat().Active = false; }, "Ce n’est pas votre tour"},
      {"placement", [](fight& f) { f.s.combat().Started = false; }, "Ce n’est pas votre tour"},
      {"spectator", [](fight& f) { f.s.combat().Spectator = true; }, "Ce n’est pas votre tour"},
      {"dead", [](fight& f) { f.self().Dead = true; }, "Ce n’est pas votre tour"},
      {"no own fighter", [](fight& f) { f.s.combat().Fighters.clear(); }, "Ce n’est pas votre tour"},
      {"required state missing", [](fight& f) { f.rule.required = {4}; }, "État requis manquant", true},
      {"required state present",
       [](fight& f) {
         f.rule.required = {4};
         f.self().States = {2, 4};
       },
       ""},
      {"missing and forbidden state",
       [](fight& f) {
         f.rule.required = {4};
         f.rule.forbidden = {2};
         f.self().States = {2};
       },
       "État incompatible", true},
      {"state before delay",
       [](fight& f) {
         // The text names the state, but Delay still carries the 3 turns left from the cast made
         // this turn.
         f.rule.forbidden = {2};
         f.self().States = {2};
         f.rule.delay = 3;
         f.castsThisTurn(1);
       },
       "État incompatible", true, 3},
      {"delay 3, cast two own turns ago",
       [](fight& f) {
         // Cast in own turn 3, now turn 5: 3 - 2 leaves 1, which also takes the singular "tour".
         f.rule.delay = 3;
         f.castsThisTurn(1, 2);
       },
       "Relance dans 1 tour", false, 1},
      {"delay 4, cast two own turns ago",
       [](fight& f) {
         f.rule.delay = 4;
         f.castsThisTurn(1, 2);
       },
       "Relance dans 2 tours", false, 2},
      {"delay 62 this turn",
       [](fight& f) {
         f.rule.delay = 62;
         f.castsThisTurn(1);
       },
       "Relance dans 62 tours", false, 62},
      {"delay 63 this turn",
       [](fight& f) {
         // From 63 turns left the text stops counting and says the spell cannot be cast again; 62
         // is the last number shown as a wait.
         f.rule.delay = 63;
         f.castsThisTurn(1);
       },
       "Ce sort ne peut plus être lancé", false, 63},
      {"delay over",
       [](fight& f) {
         // 2 - 3 is below zero, and the expected Delay is 0, not -1.
         f.rule.delay = 2;
         f.castsThisTurn(1, 3);
       },
       ""},
      {"no casts recorded",
       [](fight& f) {
         // A record with a count of 0 starts no delay, although its turn is the current one.
         f.rule.delay = 3;
         f.castsThisTurn(0);
       },
       ""},
      {"limit reached this turn",
       [](fight& f) {
         f.rule.limit = 2;
         f.castsThisTurn(2);
       },
       "Limite de lancers par tour atteinte"},
      {"limit reached in an earlier turn",
       [](fight& f) {
         // The two casts belong to own turn 4, so they do not count against the limit in turn 5.
         f.rule.limit = 2;
         f.castsThisTurn(2, 1);
       },
       ""},
      {"AP equal to the cost", [](fight& f) { f.self().AP = 3; }, ""},
      {"AP below the cost", [](fight& f) { f.self().AP = 2; }, "PA insuffisants"},
      {"level too low", [](fight& f) { f.rule.level = 11; }, "Niveau insuffisant"},
      {"level unknown",
       [](fight& f) {
         // A sheet level of 0 means the level is not known, and then the required level 11 does
         // not refuse.
         f.rule.level = 11;
         f.s.sheet().Level = 0;
       },
       ""},
  };
  for (auto& c : cases) {
    fight f;
    c.setup(f);
    auto [check, rule] = availability(f.tables(), c.spell, f.s);
    EXPECT_EQ(check.Reason, c.reason) << c.name;
    EXPECT_EQ(check.OK, c.reason.empty()) << c.name;
    EXPECT_EQ(check.StateBlocked, c.stateBlocked) << c.name;
    EXPECT_EQ(check.Delay, c.delay) << c.name;
    // An unknown spell has no rule behind it, so cost and range are compared only where one was
    // found.
    if (c.spell == spell && c.reason != "Sort inconnu") {
      EXPECT_EQ(check.Cost, 3) << c.name;
      EXPECT_EQ(rule.far, 4) << c.name;
    }
  }
}

TEST(Availability, SummonLimit) {
  struct {
    const char* name;
    bool hasLimit;
    bool secondSummonDead;
    bool reached;
  } cases[] = {
      {"two living summons", true, false, true},
      {"one of them dead", true, true, false},
      {"no limit sent", false, false, false},
  };
  for (auto& c : cases) {
    fight f;
    f.rule.summon = true;
    f.s.sheet().SummonLimit = 1;
    f.s.sheet().HasSummonLimit = c.hasLimit;
    // This buff adds 1 to the sheet's limit of 1. Without it the single living summon of the
    // second case would already reach the limit.
    f.self().Buffs.push_back({.ID = 182, .Value = 1, .High = 0});
    addFighter(f.s, 10, 200, 0).Summoner = 1;
    addFighter(f.s, 11, 201, 0).Summoner = 1;
    // Summoned by fighter 3, so it must not count; otherwise the second case would have two living
    // summons and be refused.
    addFighter(f.s, 12, 202, 1).Summoner = 3;
    f.s.combat().Fighters[11].Dead = c.secondSummonDead;
    auto [check, rule] = availability(f.tables(), spell, f.s);
    EXPECT_EQ(check.Reason, c.reached ? "Limite d’invocations atteinte" : "") << c.name;
  }
}

TEST(TurnExhausted, OnlyWhenNothingIsLeftInTheOwnTurn) {
  struct {
    const char* name;
    std::function<void(fight&)> setup;
    bool want;
  } cases[] = {
      {"movement points left", [](fight& f) { f.self().AP = 0; }, false},
      {"nothing left", [](fight& f) { f.self().AP = f.self().MP = 0; }, true},
      {"a spell castable", [](fight& f) { f.self().MP = 0; }, false},
      {"the attack castable",
       [](fight& f) {
         // With 2 AP left, spell 17 at 3 AP is out of reach, and only the class attack at 2 AP
         // keeps the turn from being exhausted.
         f.self().MP = 0;
         f.self().AP = 2;
         f.s.sheet().Class = 3;
       },
       false},
      {"another fighter's turn",
       [](fight& f) {
         // Nothing is left here either, but the answer is false outside the own turn.
         f.self().AP = f.self().MP = 0;
         f.s.combat().Turn = 2;
       },
       false},
  };
  for (auto& c : cases) {
    fight f;
    c.setup(f);
    rules r = f.tables();
    r.classes[3].cost = 2;
    EXPECT_EQ(TurnExhausted(r, f.s), c.want) << c.name;
  }
}

}  // namespace
}  // namespace board
