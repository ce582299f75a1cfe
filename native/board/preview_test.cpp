/*
 * Checks the snapshot that inspect builds and the targeting answers read from it. The tests start
 * from a fightBoard whose own fighter has id 1 and stands at (6,1), change the state or the spell
 * rule, and call look to get a preview. Walking is asked for with -1, casting with the fixture's
 * spell. A preview does not follow later changes to the board, so look has to come after them.
 */
#include "native/board/preview.h"

#include <gtest/gtest.h>

#include <functional>

#include "native/board/board_test_support.h"

namespace board {
namespace {

constexpr int64_t spell = fightBoard::spell;
int64_t at(int64_t x, int64_t y) { return fightBoard::at(x, y); }

TEST(Inspect, EnemiesThatLock) {
  // An enemy beside the fighter: stepping next to it stops a walk.
  struct {
    const char* name;
    std::function<void(online::State&, online::Fighter&)> change;
    bool locks;
  } cases[] = {
      {"enemy", [](online::State&, online::Fighter&) {}, true},
      {"enemy in the turn order",
       [](online::State& s, online::Fighter&) {
         // The enemy added below has id 2, so this order lists it and it keeps its lock.
         s.combat().Order = {1, 2};
       },
       true},
      {"enemy missing from the turn order",
       [](online::State& s, online::Fighter&) {
         // The order is not empty and lacks id 2, which is what takes the lock away.
         s.combat().Order = {1, 3};
       },
       false},
      {"enemy under effect 150", [](online::State&, online::Fighter& e) { e.Buffs.push_back({.ID = 150}); }, false},
      {"enemy in state 8",
       [](online::State&, online::Fighter& e) {
         // State 8 counts wherever it stands in the list, here after another state.
         e.States = {3, 8};
       },
       false},
      {"ally", [](online::State&, online::Fighter& e) { e.Team = 0; }, false},
  };
  for (auto& c : cases) {
    // A fresh board for each case keeps one change from leaking into the next.
    fightBoard b;
    online::Fighter& enemy = addFighter(b.s, 2, at(7, 1), 1);
    c.change(b.s, enemy);
    preview p = b.look(-1);
    // The reach is dereferenced below, so a missing one has to end the test here.
    ASSERT_TRUE(p.reach) << c.name;
    EXPECT_TRUE(p.usable) << c.name;
    EXPECT_TRUE(p.occupied.contains(at(7, 1))) << c.name;
    EXPECT_FALSE(p.reach->contains(at(7, 1))) << c.name;
    EXPECT_TRUE(p.reach->contains(at(5, 1))) << c.name;  // stepping away
    // A stop cell can still be entered; it only ends the walk there.
    EXPECT_TRUE(p.reach->contains(at(7, 0))) << c.name;
    // (8,0) lies three steps away, only through (7,0) beside the enemy.
    EXPECT_EQ(p.reach->contains(at(8, 0)), !c.locks) << c.name;
  }
}

TEST(Inspect, DeadFightersNeitherStandNorLock) {
  fightBoard b;
  // Compared with the locking case above, only Dead differs: the enemy's cell becomes free to
  // enter and (8,0) comes within reach.
  addFighter(b.s, 2, at(7, 1), 1).Dead = true;
  preview p = b.look(-1);
  EXPECT_FALSE(p.occupied.contains(at(7, 1)));
  EXPECT_TRUE(p.reach->contains(at(7, 1)));
  EXPECT_TRUE(p.reach->contains(at(8, 0)));
}

TEST(Inspect, TrapsStopWalksAndOnlyTrapRulesAvoidThem) {
  fightBoard b;
  // With radius 1 the trap also covers (6,2), between the fighter and the trap's cell, so a walk
  // ends there.
  b.s.combat().Zones.push_back({.Cell = at(6, 3), .Radius = 1, .Trap = true, .Spawned = {}});
  b.s.combat().Zones.push_back({.Cell = at(9, 1), .Radius = 1, .Trap = false, .Spawned = {}});
  preview walk = b.look(-1);
  EXPECT_TRUE(walk.reach->contains(at(6, 2)));
  EXPECT_FALSE(walk.reach->contains(at(6, 3)));  // every way in crosses the trap's radius
  EXPECT_TRUE(walk.reach->contains(at(9, 1)));   // a glyph does not stop
  EXPECT_TRUE(walk.traps.empty());

  preview cast = b.look(spell);
  EXPECT_TRUE(cast.traps.empty());
  // The trap's cell is two steps from the caster and a plain rule may aim at it; the same cell is
  // refused once the rule lays traps.
  EXPECT_TRUE(cast.target(b.m, at(6, 3)));
  b.r.spells[{spell, 1}].trap = true;
  cast = b.look(spell);
  EXPECT_TRUE(cast.traps.contains(at(6, 3)));
  EXPECT_FALSE(cast.traps.contains(at(9, 1)));
  EXPECT_FALSE(cast.target(b.m, at(6, 3)));
  EXPECT_TRUE(cast.target(b.m, at(6, 4)));  // only the trap's own cell
}

TEST(Inspect, Usable) {
  struct {
    const char* name;
    std::function<void(online::State&)> change;
    int64_t spell;
    bool usable;
  } cases[] = {
      {"movement points left", [](online::State&) {}, -1, true},
      {"no movement points", [](online::State& s) { s.combat().Fighters[1].MP = 0; }, -1, false},
      {"castable spell", [](online::State&) {}, spell, true},
      {"spell without AP", [](online::State& s) { s.combat().Fighters[1].AP = 0; }, spell, false},
      {"another fighter's turn", [](online::State& s) { s.combat().Turn = 2; }, -1, false},
      {"spectator", [](online::State& s) { s.combat().Spectator = true; }, -1, false},
      {"dead", [](online::State& s) { s.combat().Fighters[1].Dead = true; }, -1, false},
      {"no fight", [](online::State& s) { s.combat().Active = false; }, -1, false},
      {"off the board", [](online::State& s) { s.combat().Fighters[1].Cell = 5000; }, -1, false},
      {"placement", [](online::State& s) { s.combat().Started = false; }, spell, true},
      {"placement, ready",
       [](online::State& s) {
         // Ready ends the choice of a starting cell, although the team is still a valid one.
         s.combat().Started = false;
         s.combat().Ready = true;
       },
       -1, false},
      {"placement, no team",
       [](online::State& s) {
         // This is the team of the combat, not of the fighter; only 0 and 1 may choose a starting
         // cell.
         s.combat().Started = false;
         s.combat().Team = 2;
       },
       -1, false},
  };
  for (auto& c : cases) {
    fightBoard b;
    c.change(b.s);
    preview p = b.look(c.spell);
    EXPECT_EQ(p.usable, c.usable) << c.name;
    // casting follows from the request alone and is set before the early returns, so it holds for
    // the unusable cases as well.
    EXPECT_EQ(p.casting, c.spell >= 0) << c.name;
  }
}

TEST(Inspect, TheRuleAndTheReachOnlyInTheirMode) {
  fightBoard b;
  preview walk = b.look(-1);
  EXPECT_TRUE(walk.reach);
  // Walking leaves the rule at its default value, so its fields say nothing about a spell in this
  // mode.
  EXPECT_EQ(walk.attack, attack{});
  preview cast = b.look(spell);
  EXPECT_FALSE(cast.reach);
  EXPECT_EQ(cast.attack.far, 5);
  EXPECT_EQ(cast.origin, at(6, 1));
}

TEST(Inspect, FightersThatTookThePerTargetLimit) {
  struct {
    const char* name;
    std::function<void(fightBoard&)> change;
    bool exhausted;
  } cases[] = {
      {"one cast on it this own turn", [](fightBoard&) {}, true},
      {"next own turn", [](fightBoard& b) { b.s.combat().OwnTurn = 3; }, false},
      {"limit 2",
       [](fightBoard& b) {
         // One recorded cast stays below a limit of 2.
         b.r.spells[{spell, 1}].perTarget = 2;
       },
       false},
      {"no per-target limit",
       [](fightBoard& b) {
         b.r.spells[{spell, 1}].perTarget = 0;
       },
       false},
      {"target in state 8", [](fightBoard& b) { b.s.combat().Fighters[2].States = {8}; }, false},
      {"target dead", [](fightBoard& b) { b.s.combat().Fighters[2].Dead = true; }, false},
  };
  for (auto& c : cases) {
    fightBoard b;
    // The base rule allows one cast per target; the cases that need another limit overwrite it
    // afterwards.
    b.r.spells[{spell, 1}].perTarget = 1;
    addFighter(b.s, 2, at(8, 1), 1);
    // Target 9 is over the limit but no such fighter exists, so it must be skipped without adding
    // a cell.
    b.s.combat().Casts[spell] = {.Turn = 2, .Count = 1, .Targets = {{2, 1}, {9, 4}}};
    c.change(b);
    preview p = b.look(spell);
    EXPECT_EQ(p.exhausted.contains(at(8, 1)), c.exhausted) << c.name;
    // The size shows that nothing came from the unknown target 9.
    EXPECT_EQ(p.exhausted.size(), c.exhausted ? 1u : 0u) << c.name;
  }
}

// Distances count from the caster at (6,1) with far 5: (9,1) is 3 away and allowed, (12,1) is 6
// away and refused. The caster's own cell, at distance 0, passes too.
TEST(Target, RangeLineFreeCellAndSight) {
  struct {
    const char* name;
    std::function<void(attack&)> rule;
    int64_t cell;
    bool want;
  } cases[] = {
      {"in range", [](attack&) {}, at(9, 1), true},
      {"the caster's cell", [](attack&) {}, at(6, 1), true},
      {"beyond far", [](attack&) {}, at(12, 1), false},
      {"nearer than near", [](attack& a) { a.near = 2; }, at(7, 1), false},
      {"not walkable", [](attack&) {}, at(6, 2), false},
      {"line, sharing x", [](attack& a) { a.line = true; }, at(6, 4), true},
      {"line, sharing neither", [](attack& a) { a.line = true; }, at(7, 2), false},
      {"free cell wanted, fighter there", [](attack& a) { a.free = true; }, at(9, 1), false},
      {"free cell wanted, empty", [](attack& a) { a.free = true; }, at(9, 2), true},
      {"sight through a fighter", [](attack& a) { a.los = true; }, at(10, 1), false},
      {"sight to a fighter", [](attack& a) { a.los = true; }, at(9, 1), true},
      {"no sight wanted", [](attack&) {}, at(10, 1), true},
  };
  for (auto& c : cases) {
    fightBoard b;
    // This cell is one step from the caster, so only its not being walkable can refuse it.
    b.m.Cells[size_t(at(6, 2))].Walkable = false;
    // This fighter is a valid target, fills the cell that a free-cell rule wants, and blocks the
    // sight to (10,1) behind it.
    addFighter(b.s, 2, at(9, 1), 1);
    // The rule has to change before look, which copies the effective rule into the preview.
    c.rule(b.r.spells[{spell, 1}]);
    preview p = b.look(spell);
    EXPECT_EQ(p.target(b.m, c.cell), c.want) << c.name;
  }
}

}  // namespace
}  // namespace board
