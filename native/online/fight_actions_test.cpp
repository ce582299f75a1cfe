// The fight actions applied to a joined fight: what each changes, the
// events and log lines they leave, and which are acknowledged.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "native/online/combat_test_support.h"

namespace online {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The tests call the inherited helpers (joined, apply, fighter) directly; the table test instead
// builds a fightFixture for each case so that no case sees another's changes.
class FightAction : public Fight {};

// A packet reads "GA", sequence, action, caster, then the action's own parts. An acknowledgement
// is expected when the caster is 7, the own fighter, the sequence is a number and the action is
// accepted. An acknowledged action can still change nothing, as the move onto no cell shows.
TEST_F(FightAction, EachActionChangesItsFighterAndIsAcknowledgedWhenItIsTheOwn) {
  struct {
    std::string name, packet;
    bool wantAck;
    std::function<void(fightFixture&)> check;
  } cases[] = {
      {"own damage", "GA12;100;7;-1,-15", true,
       [](fightFixture& t) {
         // Fighter -1 starts with 40 life points on cell 200, so -15 leaves 25.
         EXPECT_EQ(t.fighter(-1).HP, 25);
         ASSERT_EQ(t.c().Events.size(), 1u);
         EXPECT_EQ(t.c().Events[0].Kind, "damage");
         EXPECT_EQ(t.c().Events[0].Value, -15);
         // The event carries the target's cell, not the caster's cell 100.
         EXPECT_EQ(t.c().Events[0].Cell, 200);
         EXPECT_EQ(t.c().Events[0].Caster, 7);
       }},
      {"own damage without a sequence", "GA;100;7;-1,-15", false,
       [](fightFixture& t) { EXPECT_EQ(t.fighter(-1).HP, 25); }},
      {"a sequence that is no number", "GAx;100;7;-1,-15", false, [](fightFixture&) {}},
      {"another fighter's damage", "GA12;100;-1;7,-5", false,
       [](fightFixture& t) {
         // The own fighter is the target here, 50 - 5 = 45, but the caster is -1, so nothing is
         // acknowledged.
         EXPECT_EQ(t.fighter(7).HP, 45);
         EXPECT_EQ(t.live().HP, 45) << "the sheet follows";
       }},
      {"damage on no fighter", "GA12;100;7;99,-5", false,
       [](fightFixture& t) { EXPECT_THAT(t.c().Events, IsEmpty()); }},
      {"three parts", "GA12;100;7", false, [](fightFixture& t) { EXPECT_EQ(t.fighter(-1).HP, 40); }},
      {"damage beyond the life points", "GA1;100;7;-1,-50", true,
       [](fightFixture& t) {
         // 40 - 50 stops at 0 and does not go negative.
         EXPECT_EQ(t.fighter(-1).HP, 0);
         EXPECT_FALSE(t.fighter(-1).Dead) << "only the death action kills";
       }},
      {"a heal", "GA1;108;7;-1,5", true, [](fightFixture& t) { EXPECT_EQ(t.c().Events.at(0).Kind, "heal"); }},
      {"death", "GA1;103;7;-1", true,
       [](fightFixture& t) {
         EXPECT_TRUE(t.fighter(-1).Dead);
         EXPECT_EQ(t.fighter(-1).HP, 0);
         // The dead fighter stays in Fighters with its flag set, but State::fighter keeps no map
         // actor for the dead, the own fighter excepted.
         EXPECT_FALSE(t.live().Actors.contains(-1));
         EXPECT_EQ(t.c().Events.at(0).Kind, "death");
       }},
      {"action points down", "GA1;101;7;7,-2", true,
       [](fightFixture& t) {
         // The own fighter starts with 6 action points; the change must reach the fighter and the
         // sheet alike.
         EXPECT_EQ(t.fighter(7).AP, 4);
         EXPECT_EQ(t.live().AP, 4);
       }},
      {"action points never below 0", "GA1;168;7;7,-20", true, [](fightFixture& t) { EXPECT_EQ(t.fighter(7).AP, 0); }},
      {"movement points", "GA1;129;7;7,-1", true,
       [](fightFixture& t) {
         EXPECT_EQ(t.fighter(7).MP, 2);
         EXPECT_EQ(t.c().Events.at(0).Kind, "mp");
       }},
      {"maximum life down to 1", "GA1;110;7;-1,-500", true,
       [](fightFixture& t) {
         // The maximum stops at 1, not 0, and the life points come down with it. Neither change
         // leaves an event.
         EXPECT_EQ(t.fighter(-1).HP, 1);
         EXPECT_EQ(t.fighter(-1).MaxHP, 1);
         EXPECT_THAT(t.c().Events, IsEmpty());
       }},
      {"placed on a cell", "GA1;4;7;-1,210", true,
       [](fightFixture& t) {
         EXPECT_EQ(t.fighter(-1).Cell, 210);
         // The map actor is a separate copy of the fighter, so both places are checked.
         EXPECT_EQ(t.live().Actors.at(-1).Cell, 210);
         EXPECT_EQ(t.c().Events.at(0).Kind, "move");
         EXPECT_EQ(t.c().Events.at(0).Cell, 210);
       }},
      {"placed off the board", "GA1;4;7;-1,4096", false, [](fightFixture& t) { EXPECT_EQ(t.fighter(-1).Cell, 200); }},
      {"an unlisted action", "GA1;77;7;-1,5", false, [](fightFixture& t) { EXPECT_THAT(t.c().Events, IsEmpty()); }},
      {"hidden", "GA1;150;7;-1,1", true,
       [](fightFixture& t) {
         // Cell -1 stands for a hidden fighter, and State::fighter erases the map actor of another
         // fighter whose cell is negative.
         EXPECT_EQ(t.fighter(-1).Cell, -1);
         EXPECT_FALSE(t.live().Actors.contains(-1));
       }},
      {"the own fighter is never hidden", "GA1;150;7;7,1", true,
       [](fightFixture& t) { EXPECT_EQ(t.fighter(7).Cell, 100); }},
      {"a state on", "GA1;950;7;-1,8,1", true,
       [](fightFixture& t) { EXPECT_THAT(t.fighter(-1).States, ElementsAre(8)); }},
      {"a state without its switch", "GA1;950;7;-1,8", true,
       [](fightFixture& t) { EXPECT_THAT(t.fighter(-1).States, IsEmpty()); }},
      {"a look", "GA1;149;7;-1,0,90,2", true,
       [](fightFixture& t) {
         // The third part, 90, is the new look and the fourth, 2, its turns. The buff is what lets
         // a later removal of effects undo the look.
         EXPECT_EQ(t.fighter(-1).GFX, 90);
         ASSERT_EQ(t.fighter(-1).Buffs.size(), 1u);
         EXPECT_EQ(t.fighter(-1).Buffs[0].ID, 149);
         EXPECT_EQ(t.fighter(-1).Buffs[0].Turns, 2);
         EXPECT_EQ(t.fighter(-1).Buffs[0].Spell, 0);
       }},
      {"a look of three parts", "GA1;149;7;-1,0,90", true, [](fightFixture& t) { EXPECT_NE(t.fighter(-1).GFX, 90); }},
      {"a move", "GA5;1;7;cbshcw", true,
       [](fightFixture& t) {
         // The last three characters, "hcw", decide where the move ends: h is direction 7, and cw
         // is the cell in base 64 with a as 0, so c = 2 and w = 22 give 150.
         EXPECT_EQ(t.fighter(7).Cell, 2 * 64 + 22);
         EXPECT_EQ(t.fighter(7).Direction, 7);
         EXPECT_EQ(t.fighter(7).MovePath, "cbshcw");
         EXPECT_EQ(t.c().Events.at(0).Kind, "move");
         // A move leaves an event for the board but no log line.
         EXPECT_THAT(t.lines(), IsEmpty());
       }},
      {"a move onto no cell", "GA5;1;7;cb*", true, [](fightFixture& t) { EXPECT_EQ(t.fighter(7).Cell, 100); }},
      {"a move in no direction", "GA5;1;7;ibc", false, [](fightFixture& t) { EXPECT_EQ(t.fighter(7).Cell, 100); }},
      {"a move of two characters", "GA5;1;7;bc", true, [](fightFixture& t) { EXPECT_THAT(t.c().Events, IsEmpty()); }},
      {"a nested turn order", "GA1;999;7;GTL|-1|7", true,
       [](fightFixture& t) { EXPECT_THAT(t.c().Order, ElementsAre(-1, 7)); }},
      {"a nested zone", "GA1;999;7;GDZ|+200;1;3", true, [](fightFixture& t) { EXPECT_EQ(t.c().Zones.size(), 1u); }},
  };
  for (const auto& k : cases) {
    fightFixture t;
    t.joined();
    // Moving and Notice are set beforehand so that the checks below can tell an acknowledged
    // action, which clears both, from one that leaves them alone.
    t.live().Moving = true;
    t.mutableCombat().Notice = "Action impossible";
    // A packet that is ignored or malformed still counts as applied; false is kept for failures
    // such as a failed write.
    ASSERT_TRUE(t.apply(k.packet)) << k.name;
    k.check(t);
    // The sequence is the text between "GA" and the first ";": for "GA12;100;7" the ";" is at 4,
    // so two characters from index 2 give "12".
    std::string seq = k.packet.substr(2, k.packet.find(';') - 2);
    // Comparing everything written also proves that a refused action sends nothing at all.
    EXPECT_EQ(t.written(), k.wantAck ? wire({"GKK" + seq}) : "") << k.name;
    EXPECT_EQ(t.live().Moving, !k.wantAck) << k.name;
    EXPECT_EQ(t.c().Notice.empty(), k.wantAck) << k.name;
  }
}

TEST_F(FightAction, PointsAtTheLimitsSaturate) {
  joined();
  // The life points sit at the top of the range and the maximum near its bottom, so a plain
  // addition would overflow in either direction.
  mutableCombat().Fighters.at(-1).HP = INT64_MAX;
  mutableCombat().Fighters.at(-1).MaxHP = INT64_MIN + 1;
  // The amount does not fit 64 bits and must saturate both when read and when added. The result
  // also shows that a gain is not cut to MaxHP, which is far lower here.
  ASSERT_TRUE(apply("GA;100;-1;-1,99999999999999999999"));
  EXPECT_EQ(fighter(-1).HP, INT64_MAX);
  // The sum stays at the lower end of the range, and the floor of 1 then applies.
  ASSERT_TRUE(apply("GA;110;-1;-1,-99999999999999999999"));
  EXPECT_EQ(fighter(-1).MaxHP, 1);
}

TEST_F(FightAction, SummonsAndFighterEntries) {
  joined();
  const std::string entry = fighterEntry(-3, 210, -2, 20, 1);
  // Action 181 passes its caster on as the summoner of the new fighter.
  ASSERT_TRUE(apply("GA;181;-1;" + entry));
  EXPECT_EQ(fighter(-3).Summoner, -1);
  // Action 4 takes either "id,cell" or a whole fighter entry; this form must not be read as
  // placing someone.
  ASSERT_TRUE(apply("GA;4;7;" + fighterEntry(-4, 211, -2, 20, 1)));
  EXPECT_EQ(fighter(-4).Summoner, 0) << "an entry under another id has no summoner";
  EXPECT_EQ(fighter(-1).Cell, 200) << "and moves nobody";
  // addFighter takes a summoner of 0 as none given and keeps the one already stored.
  ASSERT_TRUE(apply("GA;4;7;" + fighterEntry(-3, 212, -2, 20, 1)));
  EXPECT_EQ(fighter(-3).Summoner, -1) << "a replaced entry keeps its summoner";
  ASSERT_TRUE(apply("GA;300;7;" + fighterEntry(-5, 213, -2, 20, 1)));
  EXPECT_FALSE(c().Fighters.contains(-5)) << "a cast reads no fighter entry";
}

TEST_F(FightAction, CastsRecordTheirEventAndCountTheOwnUses) {
  ownTurn();
  // The parts are spell, cell, sprite, rank, effect argument, animation and front flag. Fighter -1
  // stands on cell 200 and so becomes the target of this use.
  ASSERT_TRUE(apply("GA;300;7;12,200,55,3,4,1,1"));
  // The weapon form names no spell, so its parts begin with the cell.
  ASSERT_TRUE(apply("GA;303;7;250,40,2,1"));
  ASSERT_TRUE(apply("GA;300;-1;13,100,55,3,4,-1,0"));
  // The last part, 7, names the fighter the event is credited to, while -1 is the one who acts.
  ASSERT_TRUE(apply("GA;306;-1;14,150,60,2,1,7"));
  ASSERT_TRUE(apply("GA;307;-1;15,151,60,2,1,7"));
  ASSERT_TRUE(apply("GA;208;-1;152,61,3,4,5,6"));
  ASSERT_EQ(c().Events.size(), 6u);
  const CombatEvent& spell = c().Events[0];
  EXPECT_EQ(spell.Kind, "cast");
  EXPECT_EQ(spell.Spell, 12);
  EXPECT_EQ(spell.Cell, 200);
  EXPECT_EQ(spell.Sprite, 55);
  EXPECT_EQ(spell.Rank, 3);
  EXPECT_EQ(spell.EffectArg, 4);
  EXPECT_EQ(spell.Animation, 1);
  EXPECT_TRUE(spell.Front);
  const CombatEvent& weapon = c().Events[1];
  EXPECT_EQ(weapon.Cell, 250);
  EXPECT_EQ(weapon.Rank, 1);
  EXPECT_TRUE(weapon.Front);
  EXPECT_EQ(c().Events[2].Sprite, 0) << "no sprite without an animation";
  const CombatEvent& trap = c().Events[3];
  EXPECT_EQ(trap.Caster, 7);
  EXPECT_EQ(trap.Animation, -2);
  EXPECT_EQ(trap.EffectArg, 11);
  // This is the cell of the 307 packet, not the 150 of the 306 packet before it.
  EXPECT_EQ(c().triggeredTrap, 151);
  EXPECT_EQ(c().Events[4].Animation, -1);
  // The packet does send sprite 60, but the event drops it.
  EXPECT_EQ(c().Events[4].Sprite, 0);
  EXPECT_EQ(c().Events[5].Rank, 6) << "the last of five parts or more";
  EXPECT_EQ(c().Events[5].Cell, 152);

  // The 306 event has caster 7 and still adds no use, so the entries are spell 12 and the weapon,
  // kept under spell 0.
  ASSERT_EQ(c().Casts.size(), 2u) << "only the own casts count";
  EXPECT_EQ(c().Casts.at(12).Count, 1);
  EXPECT_THAT(c().Casts.at(12).Targets, ElementsAre(std::pair<const int64_t, int64_t>(-1, 1)));
  EXPECT_EQ(c().Casts.at(0).Count, 1);
  EXPECT_THAT(c().Casts.at(0).Targets, IsEmpty()) << "cell 250 is empty";
}

TEST_F(FightAction, SpellUsesPerOwnTurnAndTarget) {
  ownTurn();
  for (int k = 0; k < 2; ++k) ASSERT_TRUE(apply("GA;300;7;7,200,1,1,1,1,0"));
  ASSERT_TRUE(apply("GA;300;7;7,300,1,1,1,1,0"));
  // Each use raises Count, but only the two on cell 200 hit fighter -1; the one on cell 300 has no
  // target.
  EXPECT_EQ(c().Casts.at(7).Count, 3);
  EXPECT_EQ(c().Casts.at(7).Targets.at(-1), 2);
  mutableCombat().Fighters.at(-1).States = {8};
  ASSERT_TRUE(apply("GA;300;7;7,200,1,1,1,1,0"));
  // The use itself is still allowed to count; only the tally for the target stands still.
  EXPECT_EQ(c().Casts.at(7).Targets.at(-1), 2) << "a fighter in state 8 is no target";
  // The turn passes to -1 and back, which opens the second own turn. The record of spell 7 is then
  // begun afresh at its next use, without the old targets.
  ASSERT_TRUE(apply("GTS-1|1000"));
  ASSERT_TRUE(apply("GTS7|1000"));
  ASSERT_TRUE(apply("GA;300;7;7,300,1,1,1,1,0"));
  EXPECT_EQ(c().Casts.at(7).Turn, 2);
  EXPECT_EQ(c().Casts.at(7).Count, 1);
  EXPECT_THAT(c().Casts.at(7).Targets, IsEmpty());

  // The caster is still 7, so the spectator flag alone stops the count.
  mutableCombat().Spectator = true;
  ASSERT_TRUE(apply("GA;300;7;9,300,1,1,1,1,0"));
  EXPECT_FALSE(c().Casts.contains(9)) << "a spectator counts nothing";
}

TEST_F(FightAction, EffectsRemovedKeepTheLastingOnesAndTheLook) {
  joined();
  Fighter& m = mutableCombat().Fighters.at(-1);
  m.GFX = 40;
  // These ids fall on both sides of the rule: 605 and 612 are removed, the other four outlast the
  // removal.
  for (int64_t id : {605, 606, 610, 611, 612, 788}) m.Buffs.push_back({.ID = id});
  // This adds buff 149 and puts look 90 over look 40, which has to be remembered for the way back.
  ASSERT_TRUE(apply("GA;149;7;-1,0,90,3"));
  ASSERT_TRUE(apply("GA;132;7;-1"));
  std::vector<int64_t> ids;
  for (const CombatBuff& b : fighter(-1).Buffs) ids.push_back(b.ID);
  EXPECT_THAT(ids, ElementsAre(606, 610, 611, 788));
  EXPECT_EQ(fighter(-1).GFX, 40) << "the look buff went";
  // 0 marks that no look is being held for later, so the next change of look starts from the
  // current one.
  EXPECT_EQ(fighter(-1).baseGFX, 0);
}

TEST_F(FightAction, TheSixtyFifthEventDropsTheFirst) {
  joined();
  // A change of 0 still records an event, which fills the list without altering the fighter.
  for (int k = 0; k < 65; ++k) ASSERT_TRUE(apply("GA;101;-1;-1,0"));
  ASSERT_EQ(c().Events.size(), MaxCombatEvents);
  // Events 1 to 65 were numbered and the first was dropped, so the numbers kept run from 2 without
  // a gap.
  EXPECT_EQ(c().Events.front().Seq, 2);
  for (size_t k = 1; k < c().Events.size(); ++k) EXPECT_EQ(c().Events[k].Seq, c().Events[k - 1].Seq + 1);
  EXPECT_THAT(lines(), IsEmpty()) << "no line for a change of 0 points";
  ASSERT_TRUE(apply(join));
  // The fighter is entered again so that the action after the new join has a target.
  ASSERT_TRUE(apply("GM|" + fighterEntry(-1, 200, -2, 40, 1)));
  ASSERT_TRUE(apply("GA;101;-1;-1,-1"));
  EXPECT_EQ(c().Events.at(0).Seq, 1) << "a join starts over";
}

TEST(FightActionAcknowledgement, AFailedWriteEndsTheSession) {
  sessionFixture f;
  f.onMap(7411, 100);
  ASSERT_TRUE(f.apply(join));
  ASSERT_TRUE(f.apply("GM|" + fighterEntry(7, 100, 3, 50, 0)));
  (void)f.session->Close();
  // The action has a sequence and the own caster, so it must be acknowledged, and that write fails
  // on the closed connection.
  EXPECT_FALSE(f.apply("GA3;101;7;7,-1"));
  // The action is applied before its acknowledgement is written, and nothing is rolled back: 6 - 1
  // = 5.
  EXPECT_EQ(f.live().combat().Fighters.at(7).AP, 5) << "the change before the write stays";
  EXPECT_TRUE(f.apply("GA3;101;8;7,-1")) << "another's action writes nothing";
}

}  // namespace
}  // namespace online
