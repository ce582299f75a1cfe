/*
 * Runs clicks against a small fight and compares both the refusal text and the packets a recording
 * session collected. Most tests go through the fixture's click helpers: one clicks the board as it
 * stands, the other first rebuilds it and applies a case's change. Tables of refusals end by
 * checking that no packet was written.
 */
#include "native/board/click.h"

#include <gtest/gtest.h>

#include <functional>

#include "native/board/board_test_support.h"

namespace board {
namespace {

constexpr int64_t spell = fightBoard::spell;
// One step in x adds 15 to the cell number and one step in y adds 14, so (6,1) is 104 and (8,1) is
// 134.
int64_t at(int64_t x, int64_t y) { return fightBoard::at(x, y); }

// A click on a board that change prepares, and the refusal it gives.
struct clickCase {
  const char* name;
  std::function<void(fightBoard&)> change;
  int64_t cell;
  // Empty when the click must succeed.
  std::string want;
};

// A click answers from the board's tables.
class ClickTest : public ::testing::Test {
 protected:
  // The refusal text of a click, or "" with the packet it sent.
  std::string click(int64_t cell, int64_t sp) {
    auto r = Click(b.r, &b.m, cell, sp, &session, b.s);
    return r ? "" : r.error().Message();
  }
  // The same on a fresh board that change prepares.
  std::string click(const std::function<void(fightBoard&)>& change, int64_t cell, int64_t sp) {
    // Only the board is renewed. The session keeps its packets, so a table of cases can check at
    // its end everything that was sent.
    b = fightBoard{};
    change(b);
    return click(cell, sp);
  }
  std::vector<std::string> packets() const { return session.sent; }

  fightBoard b;
  recorder session;
};

TEST_F(ClickTest, InvalidCellsBeforeTheFightIsLookedAt) {
  // A state without a fight: the answer "case invalide" shows that the arguments are judged before
  // the state is.
  online::State none;
  maps::Map narrow = openMap(1, 5);
  struct {
    const char* name;
    const maps::Map* m;
    int64_t cell;
    bool withSession;
  } cases[] = {
      {"no map", nullptr, 0, true},
      {"no session", &b.m, 0, false},
      {"one cell wide", &narrow, 0, true},
      {"negative cell", &b.m, -1, true},
      {"past the last cell", &b.m, int64_t(b.m.Cells.size()), true},
  };
  for (auto& c : cases) {
    auto r = Click(NoRules(), c.m, c.cell, -1, c.withSession ? &session : nullptr, none);
    ASSERT_FALSE(r) << c.name;
    EXPECT_EQ(r.error().Message(), "case invalide") << c.name;
  }
  EXPECT_TRUE(packets().empty());
}

TEST_F(ClickTest, MovesAlongTheRoute) {
  // The fighter starts on 104 and goes by 118 to 132. The start cell is not written in the packet,
  // which holds three characters for each step after the prefix.
  EXPECT_EQ(click(at(6, 3), -1), "");
  // Two steps in direction 3 (+W-1), to cells 118 and 132.
  EXPECT_EQ(packets(), std::vector<std::string>{"GA001db2dce"});
}

TEST_F(ClickTest, MovementRefusals) {
  // With 3 MP, (10,1) is out of reach because it lies four steps from (6,1).
  clickCase cases[] = {
      {"own cell", [](fightBoard&) {}, at(6, 1), "déplacement impossible"},
      {"too far", [](fightBoard&) {}, at(10, 1), "déplacement impossible"},
      {"no movement points", [](fightBoard& b) { b.s.combat().Fighters[1].MP = 0; }, at(6, 2),
       "déplacement impossible"},
      {"on a fighter", [](fightBoard& b) { addFighter(b.s, 2, at(7, 1), 0); }, at(7, 1), "déplacement impossible"},
      {"another fighter's turn", [](fightBoard& b) { b.s.combat().Turn = 2; }, at(6, 2), "ce n'est pas votre tour"},
      {"spectator", [](fightBoard& b) { b.s.combat().Spectator = true; }, at(6, 2), "ce n'est pas votre tour"},
  };
  for (auto& c : cases) EXPECT_EQ(click(c.change, c.cell, -1), c.want) << c.name;
  EXPECT_TRUE(packets().empty());
}

TEST_F(ClickTest, CastsOnTargets) {
  EXPECT_EQ(click(at(8, 1), spell), "");
  // No weapon and no class attack: the attack 0 of the spell table.
  EXPECT_EQ(click(at(6, 2), 0), "Sort inconnu");
  // Spell 0 has a rule from here on, with range 1, and (6,2) is next to the fighter. The same
  // click now succeeds and is written as GA303 instead of GA300.
  b.r.spells[{0, 1}].far = 1;
  EXPECT_EQ(click(at(6, 2), 0), "");
  EXPECT_EQ(packets(), (std::vector<std::string>{"GA30017;134", "GA303118"}));
}

TEST_F(ClickTest, CastRefusals) {
  clickCase cases[] = {
      {"beyond range", [](fightBoard&) {}, at(12, 1), "cible hors de portée ou masquée"},
      {"free cell wanted",
       [](fightBoard& b) {
         // Fighter 2 stands on (8,1), so a spell that wants a free cell cannot go there.
         b.r.spells[{spell, 1}].free = true;
       },
       at(8, 1), "cible hors de portée ou masquée"},
      {"sight through a fighter",
       [](fightBoard& b) {
         // From (6,1) to (9,1) the line passes over (8,1), where fighter 2 blocks the sight.
         b.r.spells[{spell, 1}].los = true;
       },
       at(9, 1), "cible hors de portée ou masquée"},
      {"line",
       [](fightBoard& b) {
         // (7,2) differs from (6,1) in both x and y, so it is within range but not on a straight
         // line.
         b.r.spells[{spell, 1}].line = true;
       },
       at(7, 2), "cible hors de portée ou masquée"},
      {"per-target limit taken",
       [](fightBoard& b) {
         b.r.spells[{spell, 1}].perTarget = 1;
         // The record belongs to own turn 2, the current one, and gives fighter 2 one cast, which
         // uses up the limit of 1.
         b.s.combat().Casts[spell] = {.Turn = 2, .Count = 1, .Targets = {{2, 1}}};
       },
       at(8, 1), "limite de lancers sur cette cible atteinte"},
      {"trap on the cell",
       [](fightBoard& b) {
         b.r.spells[{spell, 1}].trap = true;
         // The trap is centred on the clicked cell, which is within range, so only the trap stands
         // against the cast.
         b.s.combat().Zones.push_back({.Cell = at(7, 0), .Radius = 2, .Trap = true, .Spawned = {}});
       },
       at(7, 0), "un piège occupe déjà cette case"},
      {"not enough AP", [](fightBoard& b) { b.s.combat().Fighters[1].AP = 1; }, at(8, 1), "PA insuffisants"},
      {"unknown spell", [](fightBoard& b) { b.s.sheet().Spells.clear(); }, at(8, 1), "Sort inconnu"},
      {"another fighter's turn", [](fightBoard& b) { b.s.combat().Turn = 2; }, at(8, 1), "ce n'est pas votre tour"},
      // Availability has nothing against it, yet nothing is in range.
      {"own fighter off the board", [](fightBoard& b) { b.s.combat().Fighters[1].Cell = 5000; }, at(8, 1),
       "cible hors de portée ou masquée"},
  };
  for (auto& c : cases) {
    auto change = [&](fightBoard& fb) {
      // The enemy is added before the case's change, so a change can still alter or remove it.
      addFighter(fb.s, 2, at(8, 1), 1);
      c.change(fb);
    };
    EXPECT_EQ(click(change, c.cell, spell), c.want) << c.name;
  }
  EXPECT_TRUE(packets().empty());
}

TEST_F(ClickTest, ThePerTargetLimitEndsWithTheOwnTurn) {
  addFighter(b.s, 2, at(8, 1), 1);
  b.r.spells[{spell, 1}].perTarget = 1;
  b.s.combat().Casts[spell] = {.Turn = 2, .Count = 1, .Targets = {{2, 1}}};
  // The record stays at turn 2 while the fight moves on to own turn 3, so its count for fighter 2
  // no longer applies.
  b.s.combat().OwnTurn = 3;
  EXPECT_EQ(click(at(8, 1), spell), "");
}

TEST_F(ClickTest, Placement) {
  auto placing = [](fightBoard& b) {
    b.s.combat().Started = false;
    // The outer index is the team: team 0 may start on two cells, of which (6,1) is already taken
    // by the own fighter, and team 1 on one.
    b.s.combat().Places = {std::vector<int64_t>{at(6, 1), at(6, 4)}, std::vector<int64_t>{at(9, 3)}};
  };
  clickCase cases[] = {
      {"free cell of the own team", [](fightBoard&) {}, at(6, 4), ""},
      {"cell of the other team", [](fightBoard&) {}, at(9, 3), "placement impossible"},
      {"taken cell", [](fightBoard&) {}, at(6, 1), "placement impossible"},
      {"not a start cell", [](fightBoard&) {}, at(7, 4), "placement impossible"},
      {"ready", [](fightBoard& b) { b.s.combat().Ready = true; }, at(6, 4), "placement impossible"},
      {"spectator", [](fightBoard& b) { b.s.combat().Spectator = true; }, at(6, 4), "placement impossible"},
      {"other team's turn to choose", [](fightBoard& b) { b.s.combat().Team = 1; }, at(9, 3), ""},
  };
  for (auto& c : cases) {
    auto change = [&](fightBoard& fb) {
      placing(fb);
      c.change(fb);
    };
    EXPECT_EQ(click(change, c.cell, -1), c.want) << c.name;
  }
  // Only the two accepted cases leave a packet: (6,4) is 6 * 15 + 4 * 14 = 146 and (9,3) is 9 * 15
  // + 3 * 14 = 177.
  EXPECT_EQ(packets(), (std::vector<std::string>{"Gp146", "Gp177"}));
}

TEST_F(ClickTest, SessionErrorsComeBackUnchanged) {
  // Fails only at the session, after the click itself has passed every check, so the text must
  // come from there.
  struct refusing : recorder {
    base::Result<> Cast(int64_t, int64_t) override { return base::Fail("action indisponible"); }
  } refuse;
  auto r = Click(b.r, &b.m, at(8, 1), spell, &refuse, b.s);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Message(), "action indisponible");
}

}  // namespace
}  // namespace board
