// Whole exchanges with the scripted game server: a running session whose
// reader applies what the server sends while the test calls the requests.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "native/online/session_probe.h"
#include "native/online/session_test_support.h"
#include "nouveautes/nouveautes.h"

namespace online {
namespace {

using namespace std::chrono_literals;
using namespace testkit;

using Transcript = transcriptTest;

// Fighter entries as the fight's actor list carries them: the map-actor
// fields, then life, points, seven resistances and the team.
const std::string ownFighter =
    "+320;1;0;7;Bob;3;30^100;1;12;0;-1;-1;-1;;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;50;6;3;1;2;3;4;5;6;7;0";
// Cell 200, id -1, name number 31, life 40 and team 1, where the player's entry ends in team 0.
// The cast scripted in the second fight aims at cell 200 to hit it.
const std::string monster = "+200;3;0;-1;31;-2;40^100;2;0;0;0;0;0;0;0;0;0;40;5;3;0;0;0;0;0;0;0;1";

// Plays a fight up to its results, examines the session while it changes maps, then lets the new
// map arrive and checks what outlives the fight.
TEST_F(Transcript, AFightFromItsJoinToTheNextMap) {
  // The lines after an expected packet are played once the session has sent it. "Zl" serves as a
  // gate here: the GDM line stays back until the test calls RequestReports, so the map change
  // lasts while the refusals are checked.
  start(then(entering(), {
                             Send("GJK2|0|1|0|30000|4"),
                             Send("GM|" + ownFighter + "|" + monster),
                             Send("GPabac|bacd|0"),
                             Send("GR17"),
                             Send("GR1-1"),
                             Send("GS"),
                             Send("GTL|7|-1"),
                             Send("GTS7|29000"),
                             Send("GTM|7;0;44;5;2;321;0;60|-1;1"),
                             Send("GTF7"),
                             Send("GE93000|7|0|2;7;Bob;13;0;100;150;200;50;0;0;;75|0;-1;31;5;1;0;0;0;0;0;0;;0"),
                             ExpectPacket("GC1"),
                             ExpectPacket("Zl"),
                             Send("GDM|7412|0706131722|"),
                             ExpectPacket("GI"),
                             Send("GM|+100;1;0;7;Bob;3;30^100;1;13"),
                             Send("GDK"),
                             Silent(),
                         }));
  ASSERT_TRUE(seen([](const State& st) { return st.LoadingMap; }));
  // c refers into this snapshot, so ended has to live as long as c is used.
  State ended = s().Snapshot();
  const Combat& c = ended.combat();
  EXPECT_FALSE(c.Active);
  EXPECT_EQ(c.Result, "Victoire");
  EXPECT_EQ(c.DurationMS, 93000);
  // One reward per entry of the GE packet. The player's holds level 13, 50 XP and 75 ducats; the
  // monster's reads "0;-1;31;5;1", whose fifth field marks it dead.
  ASSERT_EQ(c.Rewards.size(), 2u);
  EXPECT_EQ(c.Rewards[0].XP, 50);
  EXPECT_EQ(c.Rewards[0].Ducats, 75);
  EXPECT_TRUE(c.Rewards[1].Dead);
  EXPECT_EQ(ended.Level, 13) << "the level of the own reward line";
  // Cells travel as two characters each: in "GPabac" the pair "ab" is cell 1 and "ac" is cell 2.
  EXPECT_THAT(c.Places[0], testing::ElementsAre(1, 2));
  EXPECT_THAT(c.Order, testing::ElementsAre(7, -1));
  // The script starts a turn of fighter 7 once; the monster gets no turn of its own.
  EXPECT_EQ(c.OwnTurn, 1);
  ASSERT_EQ(c.Fighters.size(), 2u);
  // "GR17" reads as the flag 1 followed by id 7, and "GR1-1" as the same flag for id -1.
  EXPECT_TRUE(c.Fighters.at(7).Ready);
  EXPECT_TRUE(c.Fighters.at(-1).Ready);
  // The GTM line replaces the life 50 and cell 320 that the fighter joined with.
  EXPECT_EQ(c.Fighters.at(7).HP, 44);
  EXPECT_EQ(c.Fighters.at(7).Cell, 321);
  EXPECT_TRUE(c.Fighters.at(-1).Dead);
  // The player's own life outside the fight follows the last value of the own fighter.
  EXPECT_EQ(ended.HP, 44);

  // Guarded requests wait for the map; the review channel does not.
  auto refused = s().RequestQuests();
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().Message(), "changing maps");
  EXPECT_EQ(s().AcceptParty().error().Message(), "changing maps");
  // This succeeds during the map change because the review requests look only at the connection.
  // Its "Zl" also releases the rest of the script, so it has to come after the refusal checks.
  ASSERT_TRUE(s().RequestReports());

  // Both conditions are needed: the map number alone could match before GDK has ended the loading.
  ASSERT_TRUE(seen([](const State& st) { return st.Map == 7412 && !st.LoadingMap; }));
  State next = s().Snapshot();
  EXPECT_EQ(next.combat().Result, "Victoire") << "the results stay until the next join";
  // The GM line sent for the new map puts the player on cell 100, no longer on the fight's 321.
  EXPECT_EQ(next.Actors.at(7).Cell, 100);
  // A refused request is reported to its caller only and leaves no error stored in the session.
  EXPECT_TRUE(next.Err == base::Error{});
  finish();
}

// Drives every step of a fight through the session's requests: placement, ready, move, preview,
// cast and end of turn. The monster's turn that follows is scripted alone.
TEST_F(Transcript, AFightPlayedByThePlayer) {
  // These tables are set outside the session, so the test empties them again at its end. Numbers
  // 31 and 32 are the name fields of the monster and its summon, 12 is the spell cast below.
  SetCombatNames({{31, "Broutard"}, {32, "Grignon"}}, {{12, "Flamiche"}});
  // Fighter -2 on cell 210, on the monster's team. It is sent inside action 181, whose actor -1
  // becomes its summoner.
  const std::string summon = "+210;3;0;-2;32;-2;40^100;2;0;0;0;0;0;0;0;0;0;40;5;3;0;0;0;0;0;0;0;1";
  // Actions with a sequence number, such as "GA5;1;7;baq", must be answered with "GKK5". Those
  // with an empty one, such as "GA;100;7;-1,-15", get no answer even though the actor is the
  // player.
  start(then(entering(), {
                             Send("GJK2|0|1|0|30000|4"),
                             Send("GM|" + ownFighter + "|" + monster),
                             Send("GPabac|bacd|0"),
                             ExpectPacket("Gp1"),
                             Send("GIC|7;1"),
                             ExpectPacket("GR1"),
                             Send("GR17"),
                             Send("GS"),
                             Send("Gd3;1;-1;10;5;20;4"),
                             Send("GTL|7|-1"),
                             Send("GTS7|29000"),
                             ExpectPacket("GA001baq"),
                             Send("GA5;1;7;baq"),
                             ExpectPacket("GKK5"),
                             ExpectPacket("Gy12|200"),
                             Send("Gy12|200|-1;15;15;0;0;0;0"),
                             ExpectPacket("GA30012;200"),
                             Send("GA6;300;7;12,200,1,1,1,1,0"),
                             ExpectPacket("GKK6"),
                             Send("GA;100;7;-1,-15"),
                             Send("GIE149;7;0;0;90;;1;12"),
                             ExpectPacket("Gt"),
                             Send("GTF7"),
                             Send("GTS-1|29000"),
                             Send("GA;108;-1;-1,5"),
                             Send("GA;181;-1;" + summon),
                             Send("GDZ|+100;1;3"),
                             Send("GDC100;aaaaaaaaaz4;"),
                             Send("GA;306;-2;12,100,1,1,0,-1"),
                             Send("GDZ|-100;1;3"),
                             Send("GA;103;7;-1"),
                             Send("GdOK3"),
                             Send("GTF-1"),
                             Send("GTS7|29000"),
                             Silent(),
                         }));
  // Start places come after the fighters in the script, so from here on looking up fighter 7 with
  // at() finds it.
  ASSERT_TRUE(seen([](const State& st) { return !st.combat().Places[0].empty(); }));
  // Cell 1 is the first start place, "ab". The own fighter moves when the server's GIC line
  // confirms it.
  ASSERT_TRUE(s().Place(1));
  ASSERT_TRUE(seen([](const State& st) { return st.combat().Fighters.at(7).Cell == 1; }));
  ASSERT_TRUE(s().Ready(true));
  ASSERT_TRUE(seen([](const State& st) { return st.combat().Turn == 7; }));
  // Cell 2 is also a start place, so the refusal comes from the running turn and not from the
  // cell. Nothing may be sent, as the script next expects the move.
  EXPECT_EQ(s().Place(2).error().Message(), "action indisponible") << "placement is over";
  // The path from cell 1 to 16 is written "baq": direction 1 as "b", then cell 16 as "aq".
  ASSERT_TRUE(s().CombatMove(15, {1, 16}));
  ASSERT_TRUE(seen([](const State& st) { return st.combat().Fighters.at(7).Cell == 16; }));
  // Ten calls, as a display asking on each frame would make, must lead to the single "Gy12|200"
  // the script expects.
  for (int frame = 0; frame < 10; ++frame) ASSERT_TRUE(s().RequestCastPreview(12, 200));
  // Previews are looked up by spell and cell, and the lookup gives null until the answer has
  // arrived.
  ASSERT_TRUE(seen([](const State& st) { return st.combat().PreviewFor(12, 200) != nullptr; }));
  EXPECT_EQ(s().Snapshot().combat().PreviewFor(12, 200)->at(-1).Text(), "-15 PV");
  ASSERT_TRUE(s().Cast(12, 200));
  // The new appearance comes from the GIE line, which follows the damage, so the whole effect of
  // the cast is applied before the turn is ended.
  ASSERT_TRUE(seen([](const State& st) { return st.combat().Fighters.at(7).GFX == 90; }));
  ASSERT_TRUE(s().EndTurn());
  // Packets are applied in order, so once the second own turn has begun everything scripted for
  // the monster's turn is in the state too.
  ASSERT_TRUE(seen([](const State& st) { return st.combat().OwnTurn == 2; }));

  const State st = s().Snapshot();
  const Combat& c = st.combat();
  EXPECT_TRUE(c.Fighters.at(-1).Dead);
  // The life went from 40 to 25 and back up to 30 before the death set it to 0.
  EXPECT_EQ(c.Fighters.at(-1).HP, 0);
  EXPECT_EQ(c.Fighters.at(-2).Summoner, -1);
  EXPECT_TRUE(c.Zones.empty()) << "the trap went off and vanished";
  EXPECT_EQ(c.Fighters.at(7).GFX, 30) << "the transformation ended";
  EXPECT_TRUE(c.Fighters.at(7).Buffs.empty());
  // The cast on cell 200 is counted against the fighter standing there, the monster -1. The trap's
  // use of spell 12 is not counted, as its actor is -2.
  EXPECT_EQ(c.Casts.at(12).Targets.at(-1), 1);
  ASSERT_EQ(c.Challenges.size(), 1u);
  EXPECT_TRUE(c.Challenges[0].Completed);
  std::vector<std::string> kinds;
  for (const CombatEvent& e : c.Events) kinds.push_back(e.Kind);
  // The trap going off is the second "cast". The summon and the transformation leave no event of
  // their own.
  EXPECT_THAT(kinds, testing::ElementsAre("move", "cast", "damage", "heal", "cast", "death"));
  std::vector<std::string> combatLines;
  for (const Message& m : st.Messages) {
    if (m.CombatEffect) combatLines.push_back(m.Text);
  }
  // Lines appear in packet order and carry the names set at the top. The move, the summon and the
  // end of the transformation write none.
  EXPECT_THAT(combatLines,
              testing::ElementsAre("Challenge : Désigné volontaire. Tuer Broutard en premier.", "Tour de Bob.",
                                   "Bob lance Flamiche sur Broutard.", "Broutard : -15 PV (Bob).", "Tour de Broutard.",
                                   "Broutard : +5 PV.", "Grignon déclenche le piège de Broutard.", "Broutard est mort.",
                                   "Challenge réussi : Désigné volontaire.", "Tour de Bob."));
  finish();
  // Clears the shared names so that later tests do not see them.
  SetCombatNames({}, {});
}

// Builds the party from three packets: PLK lists the members, PM adds their looks and life, and IH
// moves one of them to another map.
TEST_F(Transcript, APartyOfThreeWithDetailsPositionsAndFollowing) {
  start(then(entering(), {
                             Send("PLK|7;Bob;12;7411;320|8;Ann;20;7411;120|9;Eve;5;7412;0"),
                             Send("PM+8;Ann;30;0;-1;255;a;40,50;20;100;120;|9;Eve;31;-1;-1;-1;;10,10;5;90;100;"),
                             Send("IH1;2;7500;2;9"),
                             ExpectPacket("PF+8"),
                             Send("PF8"),
                             Silent(),
                         }));
  // PLK placed Eve on map 7412, so 7500 proves that the IH line, the last before the gate, has
  // been applied. The empty check guards the index.
  ASSERT_TRUE(seen([](const State& st) { return !st.Party.Members.empty() && st.Party.Members[2].Map == 7500; }));
  ASSERT_TRUE(s().FollowParty(8));
  ASSERT_TRUE(seen([](const State& st) { return st.Party.Following == 8; }));
  // Copied out, because the snapshot it comes from is a temporary.
  const Party p = s().Snapshot().Party;
  ASSERT_EQ(p.Members.size(), 3u);
  EXPECT_EQ(p.Members[1].Name, "Ann");
  EXPECT_EQ(p.Members[1].HP, 40);
  EXPECT_EQ(p.Members[1].Colors, (std::array<int64_t, 3>{0, -1, 255}));
  // Accessories are written in hexadecimal: "a" is 10.
  EXPECT_EQ(p.Members[1].Accessories[0], 10);
  EXPECT_EQ(p.Members[1].Cell, 120);
  EXPECT_EQ(p.Members[2].Map, 7500);
  EXPECT_EQ(p.Members[2].Cell, 0);
  // The appearance from PM is still there after the position update changed the map.
  EXPECT_EQ(p.Members[2].GFX, 31);
  finish();
}

TEST_F(Transcript, AnInvitationFromAnIgnoredNameIsRefusedWithoutAChatLine) {
  // The first "PR" comes from the test's IgnoreParty call. The second is sent by the session
  // itself when "ann" invites: the name matches in spite of its case.
  start(then(entering(), {
                             Send("PIKAnn|Bob"),
                             ExpectPacket("PR"),
                             Send("PIKann|Bob"),
                             ExpectPacket("PR"),
                             Send("PIKEve|Bob"),
                             Silent(),
                         }));
  ASSERT_TRUE(seen([](const State& st) { return st.Party.Inviter == "Ann"; }));
  ASSERT_TRUE(s().IgnoreParty("Ann"));
  // Eve's invitation is scripted after the second refusal, so seeing it proves that the ignored
  // one was answered.
  ASSERT_TRUE(seen([](const State& st) { return st.Party.Inviter == "Eve"; }));
  std::vector<std::string> lines;
  for (const Message& m : s().Snapshot().Messages) lines.push_back(m.Text);
  // The second invitation from Ann would stand between the last two lines if it were not silent.
  EXPECT_THAT(lines,
              testing::ElementsAre("Ann t'invite à rejoindre son groupe.", "Ann a été ignoré(e) pour la session.",
                                   "Eve t'invite à rejoindre son groupe."));
  finish();
}

TEST_F(Transcript, TheQuestListAndAStepForTheJournal) {
  start(then(entering(), {
                             ExpectPacket("QL"),
                             Send("QL|5;0;1|6;1;2"),
                             ExpectPacket("QS5"),
                             Send("QS5|10|1,0;2,1|9|11|3;Ann,7411"),
                             Silent(),
                         }));
  ASSERT_TRUE(s().RequestQuests());
  // The revision tells that a list has arrived, which an empty list could not show by its
  // contents.
  ASSERT_TRUE(seen([](const State& st) { return st.QuestRevision == 1; }));
  // The step is asked for by its quest's id, 5; the answer names the step itself, 10.
  ASSERT_TRUE(s().RequestQuestStep(5));
  ASSERT_TRUE(seen([](const State& st) { return !st.Quests.empty() && !st.Quests[0].Steps.empty(); }));
  const std::vector<Quest> quests = s().Snapshot().Quests;
  ASSERT_EQ(quests.size(), 2u);
  EXPECT_TRUE(quests[1].Completed);
  const QuestStep& step = quests[0].Steps[0];
  EXPECT_EQ(step.ID, 10);
  // The objectives "1,0;2,1" are two pairs, each closed by a semicolon or the next bar.
  EXPECT_EQ(step.Objectives.size(), 2u);
  EXPECT_EQ(step.Dialog, 3);
  EXPECT_THAT(step.Params, testing::ElementsAre("Ann", "7411"));
  finish();
}

TEST_F(Transcript, TheFeedbackChannel) {
  start(then(entering(), {
                             ExpectPacket("Zn"),
                             Send("Zn2024-12-31-09h05-patch|Patch %7C 1.2|Nouveau%0Acontenu"),
                             Send("Zn2024-01-01-24h00|Minuit|x"),
                             Send("Zn"),
                             ExpectPacket("ZbBug %7C titre|ligne 1%0Aligne 2 %7C fin %25"),
                             Send("Zb1"),
                             ExpectPacket("Zl"),
                             Send("Zr4|0|1700000000|7411|300|Bob|ligne 1%0Aligne 2 %7C fin %25"),
                             Send("Zl1"),
                             Silent(),
                         }));
  ASSERT_TRUE(s().RequestNews());
  // The feedback state is not part of the snapshot, so this polls the session's own getter where
  // other tests use seen(). The flag rises with the bare "Zn" that ends the list.
  ASSERT_TRUE(eventually([&] { return s().News().second; }));
  auto [notes, done] = s().News();
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0].Title, "Patch | 1.2");
  EXPECT_EQ(notes[0].Body, "Nouveau\ncontenu");
  EXPECT_EQ(nouveautes::Date(notes[0].ID), "31 décembre 2024 à 9 h 05");
  // Hour 24 is no valid time, so the date stays empty, yet the note itself is kept.
  EXPECT_EQ(nouveautes::Date(notes[1].ID), "");

  // The line break is sent as a single "%0A", which is why the text comes back without its
  // carriage return.
  const std::string text = "ligne 1\r\nligne 2 | fin %";
  ASSERT_TRUE(s().ReportBug("Bug | titre", text));
  ASSERT_TRUE(eventually([&] { return s().BugReply().first.Seq == 1; }));
  EXPECT_EQ(s().BugReply().first.Code, '1');
  EXPECT_FALSE(s().BugReply().second);

  ASSERT_TRUE(s().RequestReports());
  ASSERT_TRUE(eventually([&] { return s().Reports().Done; }));
  online::Reports r = s().Reports();
  // The character after "Zl" carries the right to act on reports; here it is '1'.
  EXPECT_TRUE(r.Admin);
  ASSERT_EQ(r.List.size(), 1u);
  EXPECT_EQ(r.List[0].Message, "ligne 1\nligne 2 | fin %") << "the report comes back as written";
  finish();
}

}  // namespace
}  // namespace online
