/*
 * Feeds fight packets to a session and checks what they leave in the fight record, the fighters,
 * the map's actors, the player's sheet and the bytes written back. The first tests call the
 * readers of cells, deadlines, numbers and turn order directly; those on the Fight fixture go from
 * joining through placement and turns to the end and the map reload. Tests opening with joined()
 * start with the player's fighter 7 on cell 100 and fighter -1 on cell 200. Packets change the
 * live state until the fight ends; from then on they go to the separate loading copy.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "native/online/cells.h"
#include "native/online/combat_test_support.h"
#include "native/online/session_probe.h"
#include "native/online/session_test_support.h"

namespace online {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

// Packets below spell this id out as 7, so the two have to agree.
constexpr int64_t self = sessionFixture::self;

// A cell is the first character's value times 64 plus the second's: "cd" is 2 * 64 + 3 = 131. A
// lone last character is dropped, and so is a pair with an unreadable character, after which
// reading goes on at the next pair.
TEST(DecodeCells, Pairs) {
  struct {
    std::string in;
    std::vector<int64_t> want;
  } cases[] = {
      {"", {}},       {"ab", {1}}, {"bacd", {64, 2 * 64 + 3}}, {"aba", {1}}, {"a*bacd", {64, 2 * 64 + 3}},
      {"__", {4095}}, {"*", {}},
  };
  for (const auto& k : cases) EXPECT_EQ(decodeCells(k.in), k.want) << k.in;
}

// Both limits are included: 3600000 gives a deadline, 3600001 the zero time. Zero, negative,
// unreadable and overflowing values all mean no deadline.
TEST(CombatDeadline, OnlyOneMillisecondToAnHour) {
  const base::Time now(1'000'000'000, 5'000'000'000);
  struct {
    std::string in;
    int64_t wantMillis;  // -1 for the zero time
  } cases[] = {
      {"1", 1}, {"3600000", 3'600'000},       {"+30000", 30'000}, {"0", -1}, {"-5", -1}, {"3600001", -1}, {"x", -1},
      {"", -1}, {"99999999999999999999", -1},
  };
  for (const auto& k : cases) {
    const base::Time got = combatDeadline(k.in, now);
    if (k.wantMillis < 0) {
      EXPECT_TRUE(got.IsZero()) << k.in;
    } else {
      EXPECT_EQ(got.Sub(now), std::chrono::milliseconds(k.wantMillis)) << k.in;
    }
  }
}

// Too many digits end at the limit of the type, but a trailing letter spoils the whole number:
// "7a" is 0, not 7.
TEST(FightNumber, SaturatesAndReadsJunkAsZero) {
  EXPECT_EQ(fightNumber("99999999999999999999"), INT64_MAX);
  EXPECT_EQ(fightNumber("-99999999999999999999"), INT64_MIN);
  EXPECT_EQ(fightNumber("+7"), 7);
  EXPECT_EQ(fightNumber("7a"), 0);
}

TEST(OrderPacket, DropsZerosAndJunk) {
  Combat c;
  // An old entry shows that the packet replaces the order instead of adding to it.
  c.Order = {9};
  c.orderPacket("3|0|-2|x||5");
  EXPECT_THAT(c.Order, ElementsAre(3, -2, 5));
}

TEST_F(Fight, JoinStartsAFreshRecord) {
  onMap(7411, 100);
  State& l = live();
  // Leftovers of an earlier fight and of a walk on the map, each of which the join has to clear.
  l.combat().Rewards.push_back({});
  l.combat().Inviter = 4;
  l.combat().Result = "Victoire";
  l.Moving = l.MoveApproved = true;
  l.HP = 10;
  l.MaxHP = 100;
  // One life point a second from 10, with five seconds passing, must give 15 before the join stops
  // regeneration.
  l.regenStart = clock.Now();
  l.regenInterval = 1s;
  clock.Advance(5s);
  sessionProbe(*session).animateMove = true;
  sessionProbe(*session).moveAck = "GKK1";
  // The leading 2 is a fight in placement, and the fifth field holds the milliseconds left, here
  // 30 seconds.
  ASSERT_TRUE(apply("GJK2|0|1|0|30000|4"));
  EXPECT_TRUE(c().Active);
  EXPECT_FALSE(c().Started);
  EXPECT_FALSE(c().Spectator);
  EXPECT_EQ(c().Deadline.Sub(clock.Now()), 30s);
  EXPECT_EQ(c().Inviter, 0);
  EXPECT_TRUE(c().Rewards.empty() && c().Result.empty());
  EXPECT_EQ(l.HP, 15) << "regeneration folded in";
  EXPECT_EQ(l.regenInterval, base::Duration::zero());
  EXPECT_TRUE(l.Actors.empty());
  EXPECT_FALSE(l.Moving || l.MoveApproved || sessionProbe(*session).animateMove);
  EXPECT_EQ(sessionProbe(*session).moveAck, "");
  // The waiting GKK1 was dropped with the walk, not sent.
  EXPECT_EQ(written(), "");
}

// Each row after the first breaks one or more of the conditions for sending fP: the setting, a
// party of at least two, placement as a player, no fight active before, and a packet of six
// fields.
TEST_F(Fight, JoinSendsTheGroupLockOnlyForAFreshPlacementWithAParty) {
  struct {
    std::string name, packet;
    bool autoLock;
    size_t members;
    bool activeBefore;
    bool wantLock;
  } cases[] = {
      {"placement with a party", "GJK2|0|1|0|0|4", true, 2, false, true},
      {"lock off", "GJK2|0|1|0|0|4", false, 2, false, false},
      {"alone", "GJK2|0|1|0|0|4", true, 1, false, false},
      {"started spectator", "GJK3|0|1|1|0|4", true, 3, false, false},
      {"started", "GJK3|0|1|0|0|4", true, 3, false, false},
      {"second join", "GJK2|0|1|0|0|4", true, 3, true, false},
      {"five fields", "GJK2|0|1|0|0", true, 3, false, false},
  };
  for (const auto& k : cases) {
    // A new fixture for each row, because the join changes Active and the output adds up.
    sessionFixture f;
    f.session->SetFightGroupAutoLock(k.autoLock);
    f.live().Party.Members.resize(k.members);
    f.live().combat().Active = k.activeBefore;
    ASSERT_TRUE(f.apply(k.packet)) << k.name;
    EXPECT_EQ(f.written(), k.wantLock ? wire({"fP"}) : "") << k.name;
  }
}

TEST_F(Fight, ASecondJoinKeepsPartyOnlyAndFiveFieldsChangeNothing) {
  onMap(7411, 100);
  ASSERT_TRUE(apply("GJK2|0|1|0|0|4"));
  ASSERT_TRUE(apply("Im093;"));
  EXPECT_TRUE(c().PartyOnly);
  // Serves as a marker: the short join has to leave it at 5, and the full one resets it to 0.
  live().combat().Turn = 5;
  ASSERT_TRUE(apply("GJK3|0|1|1|0"));
  EXPECT_EQ(c().Turn, 5) << "a join of five fields is consumed and changes nothing";
  ASSERT_TRUE(apply("GJK3|0|1|1|0|4"));
  EXPECT_TRUE(c().PartyOnly);
  EXPECT_TRUE(c().Started && c().Spectator);
  EXPECT_EQ(c().Turn, 0);
  ASSERT_TRUE(apply("Im094;"));
  EXPECT_FALSE(c().PartyOnly);
}

// The two ids are the challenger and the challenged. A challenge counts when the player is either
// of them, and answers 901 and 902 clear it under the same condition. Code 903 clears it even
// between 8 and 9 and leaves a notice. Other codes, and packets with a field too many or too few,
// change nothing.
TEST_F(Fight, DuelStatesOutsideFights) {
  struct {
    std::string packet;
    int64_t inviterBefore, wantInviter;
    std::string wantNotice;
  } cases[] = {
      {"GA;900;7;9", 0, 7, ""},
      {"GA;900;9;7", 0, 9, ""},
      {"GA;900;8;9", 0, 0, ""},
      {"GA;901;9;7", 9, 0, ""},
      {"GA;902;7;9", 7, 0, ""},
      {"GA;902;8;9", 9, 9, ""},
      {"GA;903;8;9", 9, 0, "Défi indisponible"},
      {"GA;904;7;9", 9, 9, ""},
      {"GA;900;9;7;x", 0, 0, ""},
      {"GA;900;9", 0, 0, ""},
  };
  for (const auto& k : cases) {
    // Resets the whole record, or the notice of one row would show up in the next.
    live().combat() = Combat{};
    live().combat().Inviter = k.inviterBefore;
    ASSERT_TRUE(apply(k.packet));
    EXPECT_EQ(c().Inviter, k.wantInviter) << k.packet;
    EXPECT_EQ(c().Notice, k.wantNotice) << k.packet;
  }
  // During a fight the duel packets are fight actions.
  live().combat().Active = true;
  // Inviter is 0 from the last row, so a duel read here would show as 9.
  ASSERT_TRUE(apply("GA;900;9;7"));
  EXPECT_EQ(c().Inviter, 0);
}

// The same GM prefix lists actors on the map and fighters in a fight; without an active fight it
// must reach the map's reader. A turn start has no meaning there and leaves the record alone.
TEST_F(Fight, PacketsOutsideFightsGoOnToTheMap) {
  onMap(7411, 100);
  ASSERT_TRUE(apply("GM|+120;1;0;8;Ann;3;30^100;1;5"));
  EXPECT_TRUE(live().Actors.contains(8)) << "the map's actor list";
  ASSERT_TRUE(apply("GTS7|1000"));
  EXPECT_EQ(c().Turn, 0);
  EXPECT_FALSE(c().Started);
}

TEST_F(Fight, PlacementCellsAndTeam) {
  joined();
  // "abac" is cells 1 and 2, "bacd" is 64 and 131, and the last field is the player's team.
  ASSERT_TRUE(apply("GPabac|bacd|1"));
  EXPECT_THAT(c().Places[0], ElementsAre(1, 2));
  EXPECT_THAT(c().Places[1], ElementsAre(64, 131));
  EXPECT_EQ(c().Team, 1);
  ASSERT_TRUE(apply("GPab|ac"));
  EXPECT_THAT(c().Places[0], ElementsAre(1, 2)) << "two parts change nothing";
  // A team number of 2 is read as team 0.
  ASSERT_TRUE(apply("GPab|ac|2"));
  EXPECT_EQ(c().Team, 0);
  EXPECT_THAT(c().Places[0], ElementsAre(1));
}

// OwnTurn counts the player's turns and dates the cast records kept by Combat::used. A repeated
// turn start must not raise it, or casts already made in the turn would be forgotten.
TEST_F(Fight, TurnStartAndEnd) {
  joined();
  ASSERT_TRUE(apply("GTS7|29000"));
  EXPECT_TRUE(c().Started);
  EXPECT_EQ(c().Turn, 7);
  EXPECT_EQ(c().OwnTurn, 1);
  EXPECT_EQ(c().Revision, 1);
  EXPECT_EQ(c().Deadline.Sub(clock.Now()), 29s);
  ASSERT_TRUE(apply("GTS7|29000"));
  EXPECT_EQ(c().OwnTurn, 1) << "already the own turn";
  ASSERT_TRUE(apply("GTF7"));
  EXPECT_EQ(c().Turn, 0);
  EXPECT_TRUE(c().Deadline.IsZero());
  // Shows that the next turn start empties the notice.
  live().combat().Notice = "Case indisponible";
  ASSERT_TRUE(apply("GTS-42"));
  EXPECT_EQ(c().Turn, -42) << "an unknown fighter still takes the turn";
  EXPECT_EQ(c().Revision, 3);
  EXPECT_TRUE(c().Deadline.IsZero()) << "no milliseconds";
  EXPECT_EQ(c().Notice, "");
  // Counts as a new own turn because fighter -42 held the turn in between.
  ASSERT_TRUE(apply("GTS7|1000"));
  EXPECT_EQ(c().OwnTurn, 2);
  ASSERT_TRUE(apply("GTL|7|0|-1|x"));
  EXPECT_THAT(c().Order, ElementsAre(7, -1));
}

TEST_F(Fight, NoticesAndConsumedPackets) {
  joined();
  // Set so that BN can be seen to end the walk.
  live().Moving = true;
  ASSERT_TRUE(apply("GICe"));
  EXPECT_EQ(c().Notice, "Case indisponible");
  ASSERT_TRUE(apply("BN"));
  EXPECT_EQ(c().Notice, "Action impossible");
  EXPECT_FALSE(live().Moving);
  // Compared as a difference, since the packets before may have raised the counter too.
  const int64_t revision = c().Revision;
  ASSERT_TRUE(apply("GIE12;7;1;;;;3;0"));
  EXPECT_EQ(c().Revision, revision + 1);
  // Taken by the fight, so the map's cases never see them.
  for (std::string p : {"Gd1;2", "Gf7|100", "GDZ|+1;2;3", "GDC100;1", "Gy1", "GA1;1;-1;aaa", "GS"}) {
    ASSERT_TRUE(apply(p)) << p;
  }
  EXPECT_EQ(c().Fighters.at(-1).MovePath, "aaa") << "a walk in a fight is a fighter's move";
  // Set by the last packet of the list, GS.
  EXPECT_TRUE(c().Started);
  EXPECT_EQ(written(), "") << "another fighter's action is not acknowledged";
}

TEST_F(Fight, FighterEntries) {
  joined();
  const Fighter& me = c().Fighters.at(self);
  EXPECT_EQ(me.HP, 50);
  EXPECT_EQ(me.AP, 6);
  EXPECT_EQ(me.MP, 3);
  // Seven different values, so that a swapped or shifted field would show.
  EXPECT_EQ(me.Resistances, (std::array<int64_t, 7>{10, 20, 30, 40, 50, 60, 70}));
  EXPECT_EQ(live().HP, 50) << "the sheet follows the own fighter";
  EXPECT_EQ(live().AP, 6);
  EXPECT_EQ(live().Actors.at(self).Cell, 100);
  EXPECT_EQ(c().Fighters.at(-1).Team, 1);

  // No row may leave an actor on the board. A negative cell or zero life points still record the
  // fighter, while a last field of 2, too few fields or an unreadable cell drop the entry. Ids are
  // reused only after rows that store nothing, apart from -9, whose first row is refused.
  struct {
    std::string name, entry;
    int64_t id;
    bool wantFighter, wantActor;
    int64_t wantCell;
  } cases[] = {
      {"negative cell of another", fighterEntry(8, -1, 3, 30, 1), 8, true, false, -1},
      {"last field 2", fighterEntry(9, 10, 3, 30, 2), 9, false, false, 0},
      {"player with 24 fields", fighterEntry(9, 10, 3, 30, 0, 24), 9, false, false, 0},
      {"monster with 20 fields", fighterEntry(-9, 10, -2, 30, 0, 20), -9, false, false, 0},
      {"dead on arrival", fighterEntry(-9, 10, -2, 0, 0), -9, true, false, 10},
      {"no semicolon", "+10", 10, false, false, 0},
      {"cell not a number", "+x;1;0;9;F;3;30", 9, false, false, 0},
      {"short cell part", "+;1;0;9;F;3;30", 9, false, false, 0},
      {"rejected by the actor reader", "*10;1;0;9;F;3;30", 9, false, false, 0},
  };
  for (const auto& k : cases) {
    ASSERT_TRUE(apply("GM|" + k.entry)) << k.name;
    EXPECT_EQ(c().Fighters.contains(k.id), k.wantFighter) << k.name;
    EXPECT_EQ(live().Actors.contains(k.id), k.wantActor) << k.name;
    // at() throws for a missing fighter, so the cell is read only where one is expected.
    if (k.wantFighter) {
      EXPECT_EQ(c().Fighters.at(k.id).Cell, k.wantCell) << k.name;
    }
  }

  // The own fighter keeps its cell and its place among the actors; its
  // maximum is at least the sheet's.
  live().MaxHP = 80;
  // The entry gives cell -1 and 45 life points. For the own fighter the cell is ignored and stays
  // 100, and the maximum is the sheet's 80, the greater value.
  ASSERT_TRUE(apply("GM|" + fighterEntry(self, -1, 3, 45, 0)));
  EXPECT_EQ(c().Fighters.at(self).Cell, 100);
  EXPECT_EQ(c().Fighters.at(self).MaxHP, 80);
  EXPECT_EQ(live().Actors.at(self).Cell, 100);

  // Removes the fighter that the table's first row added.
  ASSERT_TRUE(apply("GM|-8"));
  EXPECT_FALSE(c().Fighters.contains(8));
}

// Colours and accessories are hexadecimal: "ff" is 255 and "a,b" is 10 and 11. Colours not given
// are -1, accessories not given 0.
TEST_F(Fight, MonsterEntriesReadTheirColoursAgain) {
  joined();
  ASSERT_TRUE(apply("GM|" + fighterEntry(-5, 30, -2, 30, 1, 21, {"2", "ff", "a,b"})));
  const Fighter& m = c().Fighters.at(-5);
  EXPECT_EQ(m.Colors, (std::array<int64_t, 3>{255, -1, -1}));
  EXPECT_EQ(m.Accessories, (std::array<int64_t, 5>{10, 11, 0, 0, 0}));
}

// A repeated entry for a known fighter has no readiness, fixed resistances or summoner to offer,
// so these must be carried over from the record it replaces.
TEST_F(Fight, EntriesKeepReadinessFixedResistancesAndTheSummoner) {
  joined();
  ASSERT_TRUE(apply("GR1-1"));
  // After the maximum of 90 come seven resistances, 1 to 7, and then the five fixed ones, 8 to 12.
  ASSERT_TRUE(apply("GTM|-1;0;40;6;3;200;0;90;1;2;3;4;5;6;7;8;9;10;11;12"));
  live().combat().Fighters.at(-1).Summoner = 7;
  ASSERT_TRUE(apply("GM|" + fighterEntry(-1, 201, -2, 30, 1)));
  const Fighter& m = c().Fighters.at(-1);
  EXPECT_TRUE(m.Ready);
  EXPECT_EQ(m.FixedResistances, (std::array<int64_t, 5>{8, 9, 10, 11, 12}));
  EXPECT_EQ(m.Summoner, 7);
  EXPECT_EQ(m.MaxHP, 90) << "the greater of the life points and the previous maximum";
}

TEST_F(Fight, Readiness) {
  joined();
  ASSERT_TRUE(apply("GR17"));
  EXPECT_TRUE(c().Fighters.at(self).Ready);
  EXPECT_TRUE(c().Ready) << "the own fighter's readiness is the fight's";
  ASSERT_TRUE(apply("GR07"));
  EXPECT_FALSE(c().Ready);
  ASSERT_TRUE(apply("GR1-1"));
  EXPECT_TRUE(c().Fighters.at(-1).Ready);
  // Readiness for an unknown id, 99, must not create a fighter.
  ASSERT_TRUE(apply("GR199"));
  EXPECT_FALSE(c().Fighters.contains(99));
}

TEST_F(Fight, ThreeCharacterReadinessGoesOnToTheMapCases) {
  joined();
  // Calls the fight's reader directly, because apply does not tell whether the fight or the map
  // took the packet.
  auto c = sessionProbe(*session).combatPacket(live(), "GR1");
  EXPECT_FALSE(c.handled);
  EXPECT_TRUE(sessionProbe(*session).combatPacket(live(), "GR1-1").handled);
}

TEST_F(Fight, Positions) {
  joined();
  // A walk under way and a notice, both of which new positions have to clear.
  live().combat().Fighters.at(-1).MovePath = "abc";
  live().combat().Notice = "Action impossible";
  ASSERT_TRUE(apply("GIC|-1;210;1|99;5|7|-1"));
  EXPECT_EQ(c().Fighters.at(-1).Cell, 210) << "entries of one field are skipped";
  EXPECT_EQ(c().Fighters.at(-1).MovePath, "");
  EXPECT_EQ(c().Notice, "");
  EXPECT_EQ(live().Actors.at(-1).Cell, 210);
  // A negative cell takes the fighter off the map's actors.
  ASSERT_TRUE(apply("GIC|-1;-3"));
  EXPECT_FALSE(live().Actors.contains(-1)) << "off the board";
  ASSERT_TRUE(apply("GIC|7;150"));
  EXPECT_EQ(live().Actors.at(self).Cell, 150);
}

TEST_F(Fight, Stats) {
  joined();
  const int64_t revision = c().Revision;
  live().combat().Fighters.at(-1).MovePath = "abc";
  // Four kinds of entry in one packet: a death of two fields, a full entry for the player, one for
  // the unknown fighter 99 and one too short to use. The revision still rises by one for the
  // packet, not for each entry.
  ASSERT_TRUE(apply("GTM|-1;1|7;0;44;5;2;-1;0;60|99;0;1;1;1;1;0;1|-5"));
  EXPECT_EQ(c().Revision, revision + 1);
  const Fighter& m = c().Fighters.at(-1);
  EXPECT_TRUE(m.Dead);
  EXPECT_EQ(m.HP, 0);
  EXPECT_EQ(m.Cell, 200) << "a death keeps the cell";
  EXPECT_FALSE(live().Actors.contains(-1));
  const Fighter& me = c().Fighters.at(self);
  EXPECT_EQ(me.HP, 44);
  EXPECT_EQ(me.AP, 5);
  EXPECT_EQ(me.MP, 2);
  EXPECT_EQ(me.MaxHP, 60);
  EXPECT_EQ(me.Cell, 100) << "a negative cell of the own fighter is ignored";
  EXPECT_EQ(live().HP, 44);
  EXPECT_EQ(live().MaxHP, 60);

  // The 0 after the id marks the fighter alive, which undoes the death above and puts it back on
  // the map at 205.
  ASSERT_TRUE(apply("GTM|-1;0;30;6;3;205;0;40;1;2;3;4;5;6;7"));
  EXPECT_FALSE(c().Fighters.at(-1).Dead);
  EXPECT_EQ(c().Fighters.at(-1).Cell, 205);
  EXPECT_EQ(c().Fighters.at(-1).MovePath, "");
  EXPECT_EQ(c().Fighters.at(-1).Resistances, (std::array<int64_t, 7>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_TRUE(live().Actors.contains(-1)) << "alive again on the board";
  ASSERT_TRUE(apply("GTM|-1;0;10;6"));
  EXPECT_EQ(c().Fighters.at(-1).HP, 30) << "fewer than eight fields change nothing";
  ASSERT_TRUE(apply("GTM|-1;0;99999999999999999999;6;3;205;0;40"));
  EXPECT_EQ(c().Fighters.at(-1).HP, INT64_MAX) << "saturated";
}

TEST_F(Fight, EndWithRewards) {
  joined();
  live().combat().Fighters.at(-1).Buffs.push_back({1});
  live().Level = 12;
  // Thirteen fields: 2 for a win, the id, name, level and death mark, then the experience values
  // 100, 150 and 200, the gains 50, 1 and 2, the items and 75. The level, 13, differs from the
  // sheet's 12 to show that the own line updates it.
  const std::string mine = "2;7;Bob;13;0;100;150;200;50;1;2;1~3;75";
  const std::string theirs = "0;-1;-1;5;1;0;0;0;0;0;0;;0";
  ASSERT_TRUE(apply("GE93000|7|0|" + mine + "|" + theirs + "|1;2;3;4;5;6;7;8;9;10;11;12"));
  EXPECT_FALSE(c().Active || c().Started || c().Ready);
  EXPECT_EQ(c().DurationMS, 93000);
  EXPECT_EQ(c().Result, "Victoire");
  ASSERT_EQ(c().Rewards.size(), 2u) << "a line of twelve fields is skipped";
  const Reward& r = c().Rewards[0];
  EXPECT_TRUE(r.Won);
  EXPECT_FALSE(r.Dead);
  EXPECT_EQ(r.Name, "Bob");
  EXPECT_EQ(r.Level, 13);
  EXPECT_EQ(r.MinXP, 100);
  EXPECT_EQ(r.TotalXP, 150);
  EXPECT_EQ(r.MaxXP, 200);
  EXPECT_EQ(r.XP, 50);
  EXPECT_EQ(r.GuildXP, 1);
  EXPECT_EQ(r.MountXP, 2);
  EXPECT_EQ(r.Items, "1~3");
  EXPECT_EQ(r.Ducats, 75);
  EXPECT_TRUE(c().Rewards[1].Dead);
  EXPECT_FALSE(c().Rewards[1].Won);
  EXPECT_EQ(live().Level, 13);
  EXPECT_TRUE(c().Fighters.at(-1).Buffs.empty());
  EXPECT_TRUE(c().Fighters.contains(-1)) << "the fighters stay";
  EXPECT_TRUE(sessionProbe(*session).loading);
  EXPECT_EQ(written(), wire({"GC1"}));
}

// A GE packet without a part for the reward lines counts as none at all, so even its 5000 is not
// read. Negative and unreadable durations become 0.
TEST_F(Fight, EndsWithoutRewards) {
  struct {
    std::string packet;
    int64_t wantDuration;
  } cases[] = {{"GV", 0}, {"GE5000|7|0", 0}, {"GE-5|7|0|", 0}, {"GEx|7|0|", 0}};
  for (const auto& k : cases) {
    // An ended fight leaves the session loading, so each row needs its own.
    sessionFixture f;
    ASSERT_TRUE(f.apply(join));
    f.live().combat().Turn = 7;
    ASSERT_TRUE(f.apply(k.packet)) << k.packet;
    const Combat& c = f.live().combat();
    EXPECT_EQ(c.Result, "Combat terminé") << k.packet;
    EXPECT_EQ(c.DurationMS, k.wantDuration) << k.packet;
    EXPECT_TRUE(c.Rewards.empty()) << k.packet;
    EXPECT_EQ(c.Turn, 0);
    EXPECT_EQ(f.written(), wire({"GC1"})) << k.packet;
  }
}

// A level of 0 in the own line means none was given, and the sheet's 12 stays.
TEST_F(Fight, ADefeatKeepsTheLevelOfALineWithoutOne) {
  joined();
  live().Level = 12;
  ASSERT_TRUE(apply("GE1|7|0|0;7;Bob;0;1;0;0;0;0;0;0;;0"));
  EXPECT_EQ(c().Result, "Défaite");
  EXPECT_EQ(live().Level, 12);
}

// Fills the live lists, ends the fight to obtain the loading copy, then empties the copy. If the
// two shared any of these lists, the live one would be empty as well.
TEST_F(Fight, PacketsDuringTheReloadChangeOnlyTheLoadingCopy) {
  joined();
  State& l = live();
  l.Party.Members.resize(2);
  l.Quests.resize(1);
  l.Contacts.push_back({1, "friend", "Ann", true});
  l.Jobs.push_back({});
  l.DepletedWells[5] = true;
  ASSERT_TRUE(apply("GE1|7|0|2;7;Bob;13;0;0;0;0;0;0;0;;0"));
  ASSERT_TRUE(sessionProbe(*session).loading);
  State& copy = *sessionProbe(*session).loading;
  copy.Party.Members.clear();
  copy.Quests.clear();
  copy.Contacts.clear();
  copy.Jobs.clear();
  copy.DepletedWells.clear();
  copy.combat().Rewards.clear();
  // A fighter's death, a party packet and a chat line, all arriving during the reload; the live
  // state has to keep its party and gain no message.
  ASSERT_TRUE(apply("GTM|-1;1"));
  ASSERT_TRUE(apply("PLK"));
  ASSERT_TRUE(apply("cMK*|3|Al|hello|"));
  EXPECT_EQ(l.Party.Members.size(), 2u);
  EXPECT_EQ(l.Quests.size(), 1u);
  EXPECT_EQ(l.Contacts.size(), 1u);
  EXPECT_EQ(l.Jobs.size(), 1u);
  EXPECT_EQ(l.DepletedWells.size(), 1u);
  EXPECT_EQ(l.combat().Rewards.size(), 1u);
  EXPECT_EQ(l.combat().Result, "Victoire");
  EXPECT_TRUE(l.Messages.empty());
  EXPECT_EQ(copy.Messages.size(), 1u) << "the chat line went to the copy";
  EXPECT_TRUE(session->Snapshot().LoadingMap);

  // Chat is refused while loading, and the output below shows that nothing followed GC1.
  auto refused = sessionProbe(*session).sendChatLocked("BM*|hi|");
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().Message(), "changing maps");
  EXPECT_EQ(written(), wire({"GC1"}));
}

}  // namespace
}  // namespace online
