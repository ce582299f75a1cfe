// Buffs arriving and wearing off at their bearer's turn starts, states,
// transformed looks, and the glyphs and traps of the board.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "native/online/combat_test_support.h"

namespace online {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

class Buffs : public Fight {
 protected:
  // Lists the ids in stored order, so tests can check which buffs remain and that the survivors
  // keep their order.
  std::vector<int64_t> buffIDs(int64_t id) {
    std::vector<int64_t> out;
    for (const CombatBuff& b : fighter(id).Buffs) out.push_back(b.ID);
    return out;
  }
};

TEST_F(Buffs, ThePacketReadsItsFields) {
  joined();
  // The last two fields are counted from the end, because the text may itself contain separators:
  // of these ten fields, "a;b;c" is what lies between the first five and the last two.
  ASSERT_TRUE(apply("GIE5;-1;1;2;3;a;b;c;4;12"));
  ASSERT_EQ(fighter(-1).Buffs.size(), 1u);
  const CombatBuff& b = fighter(-1).Buffs[0];
  EXPECT_EQ(b.ID, 5);
  EXPECT_EQ(b.Value, 1);
  EXPECT_EQ(b.High, 2);
  EXPECT_EQ(b.Special, 3);
  EXPECT_EQ(b.Text, "a;b;c") << "fields 6 to n - 2 with their separators";
  EXPECT_EQ(b.Turns, 4);
  EXPECT_EQ(b.Spell, 12);
  EXPECT_EQ(c().Revision, 1);

  // In turn: seven fields where eight are needed, a fighter who is not in the fight, and ids that
  // are not positive.
  for (std::string p :
       {"GIE5;-1;1;2;3;4;12", "GIE5;99;1;2;3;a;4;12", "GIE0;-1;1;2;3;a;4;12", "GIE-5;-1;1;2;3;a;4;12"}) {
    ASSERT_TRUE(apply(p));
    EXPECT_EQ(fighter(-1).Buffs.size(), 1u) << p;
  }
  // One accepted packet and four ignored ones: a preview asked earlier goes stale even when the
  // buff was dropped.
  EXPECT_EQ(c().Revision, 5) << "every buff packet raises the revision";
}

TEST_F(Buffs, AgeingAtTheBearersTurnStarts) {
  joined();
  // Before any turn: shortened at the bearer's first turn start.
  ASSERT_TRUE(apply("GIE1;-1;0;0;0;;1;5"));
  ASSERT_TRUE(apply("GIE2;-1;0;0;0;;0;5"));
  ASSERT_TRUE(apply("GIE3;-1;0;0;0;;-1;5"));
  ASSERT_TRUE(apply("GIE4;-1;0;0;0;;2;5"));
  ASSERT_TRUE(apply("GTS7|1000"));
  EXPECT_THAT(buffIDs(-1), ElementsAre(1, 2, 3, 4)) << "another fighter's turn ages nothing";
  // During the player's turn: the bearer's next turn start keeps it whole.
  ASSERT_TRUE(apply("GIE6;-1;0;0;0;;1;5"));
  // The wait flag of buff 6 is used up in place of a turn. Of the others, 1 falls to zero and
  // goes, 2 was at zero already and goes, 3 stays at -1, and 4 drops from 2 to 1.
  ASSERT_TRUE(apply("GTS-1|1000"));
  EXPECT_THAT(buffIDs(-1), ElementsAre(3, 4, 6));
  EXPECT_EQ(fighter(-1).Buffs[1].Turns, 1);
  EXPECT_EQ(fighter(-1).Buffs[2].Turns, 1);
  ASSERT_TRUE(apply("GTS-1|1000"));
  EXPECT_THAT(buffIDs(-1), ElementsAre(3)) << "a negative count never runs out";
}

TEST_F(Buffs, ASpectatorSeesEveryBuffShortenedAtOnce) {
  onMap(7411, 100);
  ASSERT_TRUE(apply("GJK3|0|1|1|0|4"));
  ASSERT_TRUE(apply("GM|" + fighterEntry(-1, 200, -2, 40, 1) + "|" + fighterEntry(8, 210, 3, 40, 0)));
  ASSERT_TRUE(apply("GTS8|1000"));
  // The same arrival during another fighter's turn as buff 6 of the player's test, but a
  // spectator's copy gets no wait flag, so its single turn is spent at the next start.
  ASSERT_TRUE(apply("GIE6;-1;0;0;0;;1;5"));
  ASSERT_TRUE(apply("GTS-1|1000"));
  EXPECT_THAT(fighter(-1).Buffs, IsEmpty());
}

TEST_F(Buffs, StatesFromBuffsAndTheirEnd) {
  joined();
  ASSERT_TRUE(apply("GIE950;-1;0;0;8;;-1;5"));
  // State 8 now has two buffs from different spells but is listed once, since stateFlag adds a
  // state only when absent.
  ASSERT_TRUE(apply("GIE950;-1;0;0;8;;-1;6"));
  ASSERT_TRUE(apply("GIE950;-1;0;0;9;;-1;6"));
  EXPECT_THAT(fighter(-1).States, ElementsAre(8, 9));
  ASSERT_TRUE(apply("GA;950;-1;-1,8,0"));
  EXPECT_THAT(fighter(-1).States, ElementsAre(9));
  EXPECT_THAT(buffIDs(-1), ElementsAre(950)) << "both buffs of state 8 went";
  EXPECT_EQ(fighter(-1).Buffs[0].Special, 9);
  ASSERT_TRUE(apply("GA;950;-1;-1,5,0"));
  EXPECT_THAT(fighter(-1).States, ElementsAre(9)) << "switching off an absent state";
}

TEST_F(Buffs, TwoTransformationsAndTheirEnds) {
  joined();
  const int64_t own = fighter(-1).GFX;
  ASSERT_TRUE(apply("GA;149;7;-1,0,90,3"));
  // The action left a buff with spell 0 at the end of the list; a server buff for a look drops
  // such an entry before adding itself. The next one, from spell 12, finds spell 11 there and
  // stacks instead.
  ASSERT_TRUE(apply("GIE149;-1;0;0;90;;2;11"));
  EXPECT_THAT(buffIDs(-1), ElementsAre(149)) << "the server's buff replaces the action's";
  EXPECT_EQ(fighter(-1).Buffs[0].Spell, 11);
  ASSERT_TRUE(apply("GIE149;-1;0;0;91;;1;12"));
  EXPECT_EQ(fighter(-1).GFX, 91);
  EXPECT_EQ(live().Actors.at(-1).GFX, 91) << "the map actor follows";
  // The look 91 had one turn and goes, while 90 falls from 2 to 1. The ageing goes back to the
  // fighter's own look and then replays the looks still carried, which ends on 90.
  ASSERT_TRUE(apply("GTS-1|1000"));
  EXPECT_EQ(fighter(-1).GFX, 90) << "the second look ended";
  ASSERT_TRUE(apply("GTS-1|1000"));
  EXPECT_EQ(fighter(-1).GFX, own);
  // Zero means that no look is saved, so the next transformation stores the current one afresh.
  EXPECT_EQ(fighter(-1).baseGFX, 0);
}

TEST_F(Buffs, TheEndOfTheFightDropsBuffsAndKeepsLooks) {
  joined();
  ASSERT_TRUE(apply("GIE149;-1;0;0;90;;-1;11"));
  ASSERT_TRUE(apply("GIE950;-1;0;0;8;;-1;5"));
  ASSERT_TRUE(apply("GDZ|+200;1;3"));
  // State 8 and look 90 outlive the buffs that brought them; at a turn start, restoreAppearance
  // would have put the own look back.
  ASSERT_TRUE(apply("GV"));
  EXPECT_THAT(fighter(-1).Buffs, IsEmpty());
  EXPECT_THAT(fighter(-1).States, ElementsAre(8));
  EXPECT_EQ(fighter(-1).GFX, 90);
  EXPECT_EQ(c().Zones.size(), 1u);
}

// Zones as (cell, radius, colour, trap).
std::vector<std::tuple<int64_t, int64_t, int64_t, bool>> zones(const Combat& c) {
  std::vector<std::tuple<int64_t, int64_t, int64_t, bool>> out;
  for (const CombatZone& z : c.Zones) out.emplace_back(z.Cell, z.Radius, z.Color, z.Trap);
  return out;
}

TEST_F(Buffs, ZonesLaidAndRemoved) {
  joined();
  // The text before the first separator is empty and ignored. 4095 is accepted for both cell and
  // radius, and the colour has no range check, so -1 passes. The rest fail on range, number count,
  // sign or digits, without stopping the parts after them.
  ASSERT_TRUE(apply("GDZ|+200;1;3|+200;1;3|+4095;4095;-1|+4096;1;3|+-1;1;3|+5;4096;3|+5;1;3;4|x5;1;3|+|+a;1;3"));
  EXPECT_THAT(zones(c()), ElementsAre(std::tuple{200, 1, 3, false}, std::tuple{200, 1, 3, false},
                                      std::tuple{4095, 4095, -1, false}));
  ASSERT_TRUE(apply("GDZ|-200;1;3|-7;1;1"));
  EXPECT_EQ(c().Zones.size(), 2u) << "one equal zone goes";
}

TEST_F(Buffs, ATrapRemovedAfterItsTrapAction) {
  joined();
  ASSERT_TRUE(apply("GDZ|+150;1;3|+150;1;3"));
  ASSERT_TRUE(apply("GDC150;aaaaaaaaaz4;rest"));
  EXPECT_THAT(zones(c()), ElementsAre(std::tuple{150, 1, 3, false}, std::tuple{150, 1, 3, true}))
      << "the last zone on the cell is marked";
  EXPECT_EQ(c().Zones[1].Spawned, clock.Now());
  // Announces the trap on cell 150 as triggered. The next removal uses this up, so of the two
  // removals below only the first looks for a trap.
  ASSERT_TRUE(apply("GA;306;-1;12,150,1,1,0,7"));
  ASSERT_TRUE(apply("GDZ|-150;1;3|-150;1;3"));
  EXPECT_THAT(zones(c()), IsEmpty()) << "the trap first despite the glyph before it, then the glyph";
  EXPECT_EQ(c().triggeredTrap, 0);

  ASSERT_TRUE(apply("GDZ|+150;1;3|+150;1;3"));
  ASSERT_TRUE(apply("GDC150;aaaaaaaaaz4;"));
  // Untriggered, the removal prefers an unmarked zone and would take a trap only if no unmarked
  // one matched.
  ASSERT_TRUE(apply("GDZ|-150;1;3"));
  EXPECT_THAT(zones(c()), ElementsAre(std::tuple{150, 1, 3, true})) << "without a trigger, the first equal zone";
  ASSERT_TRUE(apply("GA;306;-1;12,150,1,1,0,7"));
  ASSERT_TRUE(apply("GDZ|+150;1;3"));
  // Takes the trap away behind the packets' back, leaving one unmarked zone while the trigger is
  // still set. The removal then finds no trap and must not fall back to the glyph.
  mutableCombat().Zones.erase(mutableCombat().Zones.begin());
  ASSERT_TRUE(apply("GDZ|-150;1;3"));
  EXPECT_EQ(c().Zones.size(), 1u) << "a matching trigger removes no glyph in place of a trap";
}

TEST_F(Buffs, TrapMarkers) {
  joined();
  ASSERT_TRUE(apply("GDZ|+150;1;3|+150;1;3|+160;1;3"));
  // Markers search from the end for an unmarked zone: the first takes the second zone, the next
  // takes the first. Only equal traps earlier in the list count as duplicates, so both stay.
  ASSERT_TRUE(apply("GDC150;aaaaaaaaaz4;|150;aaaaaaaaaz4;"));
  EXPECT_THAT(zones(c()),
              ElementsAre(std::tuple{150, 1, 3, true}, std::tuple{150, 1, 3, true}, std::tuple{160, 1, 3, false}));
  // Cell 150 already holds two equal zones, the limit, marked or not. This one is not laid, and
  // the marker after it finds no unmarked zone there.
  ASSERT_TRUE(apply("GDZ|+150;1;3"));
  ASSERT_TRUE(apply("GDC150;aaaaaaaaaz4;"));
  EXPECT_EQ(c().Zones.size(), 3u) << "a duplicate trap goes";
  ASSERT_TRUE(apply("GDC160;other|x;aaaaaaaaaz4;|160"));
  EXPECT_FALSE(c().Zones[2].Trap) << "other cell data marks nothing; a bare cell with no trap changes nothing";
  // A bare cell also searches from the end, so the later trap is unmarked and its time cleared
  // while the earlier one stays.
  ASSERT_TRUE(apply("GDC150"));
  EXPECT_FALSE(c().Zones[1].Trap) << "unmarked from the last";
  EXPECT_TRUE(c().Zones[1].Spawned.IsZero());
  EXPECT_TRUE(c().Zones[0].Trap);
}

}  // namespace
}  // namespace online
