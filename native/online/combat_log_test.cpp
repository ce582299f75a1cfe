// The French lines the combat log writes for fight actions, outcomes and
// turn starts, with the fighter, monster and spell names they use.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "native/online/combat_test_support.h"

namespace online {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Publishes the names for one test and withdraws them after.
class publishedNames {
 public:
  // Template 32 has an empty name and spell 13 no entry, so the cases reach both ways to a
  // fallback.
  publishedNames() { SetCombatNames({{31, "Broutard"}, {32, ""}}, {{12, "Flamiche"}}); }
  // The tables are shared by the whole test program; left filled, they would break
  // NamesBeforeAnyArePublished whenever it ran later.
  ~publishedNames() { SetCombatNames({}, {}); }
};

// A fight with the own fighter "F7", monster -1 of template 31 on cell
// 200, a fighter -2 without a name on 210 and monster -3 of an unnamed
// template on 220.
void nameFighters(fightFixture& t) {
  t.joined();
  // A failed ASSERT here leaves only this helper; the calling test goes on.
  ASSERT_TRUE(t.apply("GM|" + fighterEntry(-2, 210, 3, 30, 1, 25) + "|" + fighterEntry(-3, 220, -2, 30, 1)));
  Combat& c = t.mutableCombat();
  // Written straight into the state, so the names in the expected lines do not depend on what the
  // entries carried. The map's at() throws if a fighter is absent.
  c.Fighters.at(-1).Template = 31;
  c.Fighters.at(-2).Name.clear();
  c.Fighters.at(-3).Template = 32;
}

// Runs each packet through the whole path, from parsing to the stored message, and compares the
// exact French text. An empty want means that the packet is taken but writes nothing.
TEST(CombatLog, LinesOfEachAction) {
  publishedNames names;
  struct {
    std::string name, packet, want;
  } cases[] = {
      {"a spell on a fighter", "GA;300;7;12,200,1,1,1,1,0", "F7 lance Flamiche sur Broutard."},
      {"a spell on a cell", "GA;300;7;12,300,1,1,1,1,0", "F7 lance Flamiche en case 300."},
      {"an unnamed spell", "GA;300;7;13,300,1,1,1,1,0", "F7 lance le sort en case 300."},
      {"the weapon", "GA;303;-1;100,1,1,0", "Broutard attaque au corps à corps en case 100."},
      {"a trap", "GA;306;-1;12,200,1,1,0,7", "Broutard déclenche le piège de F7."},
      {"a glyph of no fighter", "GA;307;7;12,200,1,1,0,99", "F7 déclenche le glyphe de Combattant."},
      {"a death", "GA;103;7;-3", "Monstre est mort."},
      {"damage by another", "GA;100;7;-1,-12", "Broutard : -12 PV (F7)."},
      {"damage to oneself", "GA;100;-1;-1,-12", "Broutard : -12 PV."},
      {"a heal of no one's", "GA;108;0;-2,5", "Combattant : +5 PV."},
      {"action points", "GA;101;-1;7,-2", "F7 : -2 PA (Broutard)."},
      {"movement points gained", "GA;78;7;7,1", "F7 : +1 PM."},
      {"a tackle", "GA;104;7;", "F7 est taclé."},
      {"a critical hit of the weapon", "GA;301;7;0", ""},
      {"a critical hit of a spell", "GA;301;7;12", "F7 : Coup critique (Flamiche)."},
      {"a critical failure of an unnamed spell", "GA;302;7;13", "F7 : Échec critique (sort)."},
      {"a critical hit without a spell", "GA;304;7;", "F7 : Coup critique (corps à corps)."},
      {"a critical failure without a spell", "GA;305;-1;", "Broutard : Échec critique (corps à corps)."},
      {"a resisted loss", "GA;308;7;-1,2", "Broutard esquive la perte de 2 PA."},
      {"a resisted loss of movement", "GA;309;7;7,1", "F7 esquive la perte de 1 PM."},
  };
  for (const auto& k : cases) {
    // A new fight for each case, so the single line counted below can only come from this packet.
    fightFixture t;
    nameFighters(t);
    ASSERT_TRUE(t.apply(k.packet)) << k.name;
    const auto lines = t.lines();
    if (k.want.empty()) {
      EXPECT_THAT(lines, IsEmpty()) << k.name;
      continue;
    }
    ASSERT_EQ(lines.size(), 1u) << k.name;
    EXPECT_EQ(lines[0], k.want) << k.name;
    // Combat lines are information messages: channel "i", no speaker, and the flag that combatLine
    // sets.
    const Message& m = t.live().Messages[0];
    EXPECT_TRUE(m.CombatEffect);
    EXPECT_EQ(m.Channel, "i");
    EXPECT_EQ(m.Name, "");
  }
}

// Separates two kinds of silence: the first five packets are recorded as an event without a line,
// while the last five are refused before recordAction and leave no event either.
TEST(CombatLog, ActionsThatRecordWithoutALine) {
  struct {
    std::string name, packet;
    size_t wantEvents;
  } cases[] = {
      {"no action points", "GA;101;7;-1,0", 1},
      {"action 102", "GA;102;7;-1,-1", 1},
      {"action 129", "GA;129;7;-1,-1", 1},
      {"a move", "GA;4;7;-1,150", 1},
      {"a cast of action 208", "GA;208;7;150,1,1,1", 1},
      {"a tackle with arguments", "GA;104;7;x", 0},
      {"a critical hit of spell 0", "GA;301;7;0", 0},
      {"a resisted loss of no fighter", "GA;308;7;99,2", 0},
      {"a resisted loss of nothing", "GA;309;7;-1,0", 0},
      {"an outcome of no fighter", "GA;304;99;", 0},
  };
  for (const auto& k : cases) {
    fightFixture t;
    t.joined();
    // The refused packets must count as taken too: combatPacket claims every "GA" packet during a
    // fight, whatever comes of it.
    ASSERT_TRUE(t.apply(k.packet)) << k.name;
    EXPECT_EQ(t.c().Events.size(), k.wantEvents) << k.name;
    EXPECT_THAT(t.lines(), IsEmpty()) << k.name;
  }
}

TEST(CombatLog, AFighterInStateEightIsNoTarget) {
  publishedNames names;
  fightFixture t;
  nameFighters(t);
  // The packet is the one of the first case above, where it names Broutard on cell 200. With state
  // 8 set, the same cast must fall back to the cell number.
  t.mutableCombat().Fighters.at(-1).States = {8};
  ASSERT_TRUE(t.apply("GA;300;7;12,200,1,1,1,1,0"));
  EXPECT_THAT(t.lines(), ElementsAre("F7 lance Flamiche en case 200."));
}

// Needs empty name tables, hence no publishedNames object here. The two lines show the two spell
// fallbacks: "le sort" within a sentence, "sort" in parentheses.
TEST(CombatLog, NamesBeforeAnyArePublished) {
  fightFixture t;
  nameFighters(t);
  ASSERT_TRUE(t.apply("GA;300;-1;12,300,1,1,1,1,0"));
  ASSERT_TRUE(t.apply("GA;301;-1;12"));
  EXPECT_THAT(t.lines(), ElementsAre("Monstre lance le sort en case 300.", "Monstre : Coup critique (sort)."));
  EXPECT_EQ(MonsterName(31), "Monstre");
  EXPECT_EQ(spellName(12), "le sort");
}

TEST(CombatLog, TurnStartsNameTheFighterWhenThereIsOne) {
  publishedNames names;
  fightFixture t;
  nameFighters(t);
  ASSERT_TRUE(t.apply("GTS-1|1000"));
  // No fighter has id 99: the packet is taken, but the expected list holds no line for it between
  // the other two.
  ASSERT_TRUE(t.apply("GTS99|1000"));
  ASSERT_TRUE(t.apply("GTS7|1000"));
  EXPECT_THAT(t.lines(), ElementsAre("Tour de Broutard.", "Tour de F7."));
}

}  // namespace
}  // namespace online
