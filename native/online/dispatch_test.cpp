/*
 * Feeds raw server packets to a session and compares its state, the packets it writes back and its
 * log with what is expected. Packets go through apply, so the updaters ahead of the session's own
 * cases run too. The live state is read with live(), while sessionProbe reaches the pending map
 * and the walk fields that the session keeps outside it. onMap comes first where a test needs a
 * map with the player's own actor on it. Time moves only when a test advances the clock, so times
 * are compared exactly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "internal/base/limits.h"
#include "native/online/cells.h"
#include "native/online/session_probe.h"
#include "native/online/session_test_support.h"

namespace online {
namespace {

using testing::ElementsAre;

class Dispatch : public testing::Test, public sessionFixture {};

// player(8, 201) gives "+201;1;0;8;P8;1;10^100;0;5": the cell comes first, then direction 1, and
// the id is the fourth field.
std::string player(int64_t id, int64_t cell) {
  return "+" + std::to_string(cell) + ";1;0;" + std::to_string(id) + ";P" + std::to_string(id) + ";1;10^100;0;5";
}

TEST_F(Dispatch, SpellListIsReadThenAnsweredWithARankRequest) {
  ASSERT_TRUE(apply("SL17~3~b"));
  ASSERT_EQ(live().Spells.size(), 1u);
  EXPECT_EQ(live().Spells[0].ID, 17);
  EXPECT_EQ(written(), wire({"SX"}));
}

TEST_F(Dispatch, MapChangeBuildsALoadingStateAndCommits) {
  onMap(7411, 100);
  {
    // Gives a value both to fields that the new state copies and to fields that it must start
    // without, so that one packet tests both kinds.
    State& l = live();
    l.Emotes = 5;
    l.HP = 33;
    l.Contacts.push_back({1, "friend", "Ann", true});
    l.npc().Ack = 9;
    l.npc().Shop = true;
    l.GroundItems[3] = 4;
    l.OpenCells.push_back(5);
    l.ItemFound.Template = 1;
    l.Fireworks.push_back({});
    l.Portail.Open = true;
    l.Fights.push_back({});
    l.Messages.emplace_back().Text = "hello";
    l.MoveApproved = true;
    l.Moving = true;
  }
  sessionProbe(*session).animateMove = true;
  sessionProbe(*session).moveAck = "GKK3";
  ASSERT_TRUE(apply("GDM|7412|0706131721|"));
  ASSERT_TRUE(sessionProbe(*session).loading);
  const State& n = *sessionProbe(*session).loading;
  EXPECT_EQ(n.Map, 7412);
  EXPECT_EQ(n.Date, "0706131721");
  EXPECT_EQ(n.Key, "");
  EXPECT_EQ(n.Self, self);
  EXPECT_EQ(n.Emotes, 5u);
  EXPECT_EQ(n.HP, 33);
  EXPECT_EQ(n.Contacts.size(), 1u);
  EXPECT_EQ(n.npc().Ack, 9u);
  EXPECT_FALSE(n.npc().Shop);
  EXPECT_EQ(n.Messages.size(), 1u);
  EXPECT_TRUE(n.GroundItems.empty() && n.OpenCells.empty() && n.Fireworks.empty() && n.Fights.empty());
  EXPECT_FALSE(n.Portail.Open);
  EXPECT_EQ(n.ItemFound.Template, 0);
  EXPECT_TRUE(n.Actors.empty());
  // Approval is withdrawn on the old map at once, while Moving stays set until the commit replaces
  // the whole state.
  EXPECT_FALSE(live().MoveApproved);
  EXPECT_TRUE(live().Moving) << "kept until the commit";
  EXPECT_FALSE(sessionProbe(*session).animateMove);
  EXPECT_EQ(sessionProbe(*session).moveAck, "");
  EXPECT_EQ(live().Map, 7411) << "the screens keep seeing the old map";
  EXPECT_TRUE(session->Snapshot().LoadingMap);

  // While the change is pending, packets go to the new map.
  ASSERT_TRUE(apply("GM|" + player(self, 200) + "|" + player(8, 201)));
  // The live map still has only the player: both new actors went to the pending state, which the
  // commit then makes live.
  EXPECT_EQ(live().Actors.size(), 1u);
  ASSERT_TRUE(apply("GDK"));
  EXPECT_FALSE(sessionProbe(*session).loading);
  EXPECT_EQ(live().Map, 7412);
  EXPECT_EQ(live().Actors.size(), 2u);
  EXPECT_FALSE(live().Moving);
  EXPECT_FALSE(session->Snapshot().LoadingMap);
  EXPECT_EQ(written(), wire({"GI"}));
}

// The first change uses up exitGI and sends nothing, so the single GI expected at the end comes
// from the second change.
TEST_F(Dispatch, MapChangeAfterAnExitAcknowledgementAsksNothing) {
  onMap(7411, 100);
  sessionProbe(*session).exitGI = true;
  ASSERT_TRUE(apply("GDM|7412|0706131721|k3y"));
  EXPECT_FALSE(sessionProbe(*session).exitGI);
  EXPECT_EQ(sessionProbe(*session).loading->Key, "k3y");
  // A second change before the commit starts from the pending one.
  sessionProbe(*session).loading->Emotes = 3;
  ASSERT_TRUE(apply("GDM|7413"));
  EXPECT_EQ(sessionProbe(*session).loading->Map, 7413);
  EXPECT_EQ(sessionProbe(*session).loading->Date, "");
  EXPECT_EQ(sessionProbe(*session).loading->Emotes, 3u);
  EXPECT_EQ(written(), wire({"GI"}));
}

TEST_F(Dispatch, ProtocolErrorsOfMapChanges) {
  onMap(7411, 100);
  ASSERT_TRUE(apply("GDK")) << "no change is pending";
  // Zero and negative numbers fail the lower bound of 1, while "abc" and the empty text do not
  // parse; all four give the same error.
  for (std::string p : {"GDM|0|x|y", "GDM|abc", "GDM|-5|x", "GDM|"}) {
    auto r = apply(p);
    ASSERT_FALSE(r) << p;
    EXPECT_EQ(r.error().Message(), "invalid map ID");
  }
  ASSERT_TRUE(apply("GDM|7412|x"));
  ASSERT_TRUE(apply("GM|" + player(8, 201)));
  auto r = apply("GDK");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Message(), "missing player on map");
}

TEST_F(Dispatch, ActorEntries) {
  ASSERT_TRUE(apply("GM|" + player(12, 1)));
  EXPECT_TRUE(live().Actors.empty()) << "no map yet";
  onMap(7411, 100);
  // The malformed entry, the empty one and the lone minus are passed over without costing the
  // valid entries around them.
  ASSERT_TRUE(apply("GM|" + player(12, 1) + "|+bad|" + player(13, 2) + "||-"));
  EXPECT_TRUE(live().Actors.contains(12));
  EXPECT_TRUE(live().Actors.contains(13));
  live().Actors[12].Speech = "hi";
  ASSERT_TRUE(apply("GM|~5;3;0;12;P12;1;10^100;0;5"));
  EXPECT_EQ(live().Actors[12].Cell, 5);
  EXPECT_EQ(live().Actors[12].Speech, "") << "a replaced actor keeps nothing";
  ASSERT_TRUE(apply("GM|-12"));
  EXPECT_FALSE(live().Actors.contains(12));
  // Indexing creates an actor with key 0, which the entry "-x" then removes: an id that is not a
  // number acts as 0 here.
  live().Actors[0].ID = 0;
  ASSERT_TRUE(apply("GM|-x"));
  EXPECT_FALSE(live().Actors.contains(0));
}

// Packets that would grow the map's collections past the table of limits
// are logged and left out; the session goes on.
TEST_F(Dispatch, ListsPastTheLimitsAreRefusedWhole) {
  onMap(7411, 100);
  // Returns what one packet writes to stderr and also expects the packet to succeed, because a
  // refused list must not end the session.
  auto logOf = [&](const std::string& packet) {
    testing::internal::CaptureStderr();
    auto r = apply(packet);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(r) << r.error().Message();
    return log;
  };
  // group(-9, 2) lists names "31,32" and looks "1001^90,1001^90", so members sets the length of
  // both lists.
  auto group = [](int64_t id, size_t members) {
    std::string names, looks;
    for (size_t k = 0; k < members; ++k) {
      names += (k ? "," : "") + std::to_string(31 + k);
      looks += (k ? "," : "") + std::string("1001^90");
    }
    return "+200;1;0;" + std::to_string(id) + ";" + names + ";-3;" + looks + ";5";
  };

  // Counting starts at 1 because the player's own actor already takes one place: 9999 added actors
  // and the player make 10000.
  std::string fill = "GM|";
  for (size_t k = 1; k < base::MaxMapActors; ++k) fill += player(int64_t(1000 + k), 1) + "|";
  ASSERT_EQ(logOf(fill), "") << "up to the limit";
  ASSERT_EQ(live().Actors.size(), base::MaxMapActors);

  // The list moves a known actor to cell 3 and adds one too many. Actor 1001 staying on cell 1
  // shows that the acceptable entry is dropped with the rest.
  std::string log = logOf("GM|" + player(1001, 3) + "|" + player(8, 2));
  EXPECT_THAT(log, testing::HasSubstr("game server " + sessionProbe(*session).conn->conn().RemoteAddress() +
                                      ": actor list refused: more than 10000 actors on the map"));
  EXPECT_FALSE(live().Actors.contains(8));
  EXPECT_EQ(live().Actors.at(1001).Cell, 1) << "nothing of a refused list is applied";
  EXPECT_EQ(logOf("GM|-1001|" + player(8, 2)), "") << "a removal in the same list makes room";
  EXPECT_TRUE(live().Actors.contains(8));

  // Frees two places so that the next refusal comes from the size of a group and not from the
  // number of actors.
  ASSERT_TRUE(apply("GM|-8|-1002"));
  EXPECT_EQ(logOf("GM|" + group(-9, base::MaxGroupMembers)), "");
  EXPECT_EQ(live().Actors.at(-9).Members.size(), base::MaxGroupMembers);
  // The list also removes actor -9, but since the group of 65 is refused, that removal must not
  // happen either.
  EXPECT_THAT(logOf("GM|-9|" + group(-10, base::MaxGroupMembers + 1)),
              testing::HasSubstr("actor list refused: a group of 65 monsters (at most 64)"));
  EXPECT_TRUE(live().Actors.contains(-9));
  EXPECT_FALSE(live().Actors.contains(-10));

  // Fills the table with the 10000 keys -1 to -10000. Updating key -1 adds no entry and is
  // accepted, while -10001 would be a new one.
  for (size_t k = 1; k <= base::MaxMapActors; ++k) live().GroupXP[-int64_t(k)] = -1;
  EXPECT_EQ(logOf("GX-1|500"), "") << "a group already asked for";
  EXPECT_EQ(live().GroupXP.at(-1), 500);
  EXPECT_THAT(logOf("GX-10001|500"), testing::HasSubstr("group experience refused: more than 10000 groups"));
  EXPECT_FALSE(live().GroupXP.contains(-10001));
  EXPECT_EQ(written(), "");
}

TEST_F(Dispatch, MovementBroadcasts) {
  onMap(7411, 100);
  ASSERT_TRUE(apply("GM|" + player(8, 30)));
  Actor& other = live().Actors[8];
  other.Sitting = true;
  other.GatherCell = 9;
  std::string step = EncodeStep(3, 31);
  ASSERT_TRUE(apply("GA5;1;8;" + step)) << "one step code is a broadcast";
  EXPECT_EQ(other.Cell, 31);
  EXPECT_EQ(other.Direction, 3);
  EXPECT_EQ(other.MovePath, step);
  EXPECT_FALSE(other.Sitting);
  EXPECT_EQ(other.GatherCell, 0);
  ASSERT_TRUE(apply("GA5;1;99;" + step)) << "an actor not on the map";
  ASSERT_TRUE(apply("GA5;1;8")) << "three parts";

  // The first three paths have a wrong length; the others are multiples of three whose last code
  // cannot be decoded. The last row begins with a good step, which does not help it.
  struct {
    std::string path;
    std::string error;
  } bad[] = {
      {"ab", "invalid movement broadcast"}, {"abcd", "invalid movement broadcast"},
      {"", "invalid movement broadcast"},   {std::string(1, CellChar(8)) + "ab", "invalid movement encoding"},
      {"a!b", "invalid movement encoding"}, {EncodeStep(0, 30) + "a b", "invalid movement encoding"},
  };
  for (const auto& b : bad) {
    auto r = apply("GA5;1;8;" + b.path);
    ASSERT_FALSE(r) << b.path;
    EXPECT_EQ(r.error().Message(), b.error) << b.path;
  }
  EXPECT_EQ(written(), "") << "another actor's walk is not acknowledged";
}

TEST_F(Dispatch, OwnBroadcastWithoutAPendingWalkIsAcknowledgedAtOnce) {
  onMap(7411, 100);
  ASSERT_TRUE(apply("GA42;1;7;" + EncodeStep(0, 100) + EncodeStep(0, 102)));
  EXPECT_EQ(live().Actors[self].Cell, 102);
  EXPECT_FALSE(live().Moving);
  EXPECT_FALSE(live().MoveApproved);
  auto r = apply("GAx;1;7;" + EncodeStep(0, 103));
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Message(), "invalid action ID");
  EXPECT_EQ(written(), wire({"GKK42"}));
}

TEST_F(Dispatch, CompassWalksAreHeldAndRefusalsClearTheWalk) {
  onMap(7411, 100);
  // An active compass with no walk under way makes the session keep the acknowledgement, and the
  // refusal then drops it unsent.
  live().Compass.Active = true;
  ASSERT_TRUE(apply("GA42;1;7;" + EncodeStep(0, 100) + EncodeStep(0, 102)));
  EXPECT_TRUE(live().Moving);
  EXPECT_TRUE(live().MoveApproved);
  EXPECT_EQ(sessionProbe(*session).moveAck, "GKK42");
  ASSERT_TRUE(apply("GA;0"));
  EXPECT_FALSE(live().Moving);
  EXPECT_FALSE(live().MoveApproved);
  EXPECT_EQ(sessionProbe(*session).moveAck, "");
  EXPECT_EQ(written(), "");
}

TEST_F(Dispatch, CellChangesAndHarvests) {
  onMap(7411, 100);
  Actor& a = live().Actors[self];
  for (std::string p : {"GA0;4;7;x,4096", "GA0;4;7;x,y", "GA0;4;7;200"}) ASSERT_TRUE(apply(p));
  EXPECT_EQ(a.Cell, 100);
  ASSERT_TRUE(apply("GA0;4;7;x,200"));
  EXPECT_EQ(a.Cell, 200);

  // Each packet breaks one rule: no duration, a cell out of range, a duration one millisecond over
  // the hour, a negative duration, a cell that is no number.
  for (std::string p :
       {"GA0;501;7;300", "GA0;501;7;4096,10", "GA0;501;7;300,3600001", "GA0;501;7;300,-1", "GA0;501;7;x,10"}) {
    ASSERT_TRUE(apply(p));
    EXPECT_EQ(a.GatherCell, 0) << p;
  }
  ASSERT_TRUE(apply("GA0;501;7;300,1500,extra"));
  EXPECT_EQ(a.GatherCell, 300);
  EXPECT_EQ(a.GatherUntil, clock.Now().Add(std::chrono::milliseconds(1500)));
  ASSERT_TRUE(apply("GA0;501;7;301,0"));
  EXPECT_EQ(a.GatherCell, 300) << "a zero duration ends only the harvest of its cell";
  ASSERT_TRUE(apply("GA0;501;7;300,0"));
  EXPECT_EQ(a.GatherCell, 0);
  EXPECT_TRUE(a.GatherStart.IsZero());
  ASSERT_TRUE(apply("GA0;999;7;x"));
}

TEST_F(Dispatch, TurnsAndSmileys) {
  onMap(7411, 100);
  ASSERT_TRUE(apply("GM|" + player(5, 30)));
  Actor& a = live().Actors[5];
  // Values just outside 1 to 99 and 0 to 7, missing or unreadable fields and the absent actor 9
  // change nothing; direction 1 is the one player() wrote.
  for (std::string p : {"cS5|100", "cS5|0", "eD5|8", "eD5|-1", "eD5", "cSx|1", "eD9|2"}) ASSERT_TRUE(apply(p));
  EXPECT_EQ(a.Smiley, 0);
  EXPECT_EQ(a.Direction, 1);
  ASSERT_TRUE(apply("cS5|1"));
  EXPECT_EQ(a.Smiley, 1);
  EXPECT_EQ(a.SmileyUntil, clock.Now().Add(std::chrono::seconds(3)));
  ASSERT_TRUE(apply("eD5|6"));
  EXPECT_EQ(a.Direction, 6);
}

TEST_F(Dispatch, LifeRegenerationClock) {
  for (std::string p : {"ILS0", "ILS3600001", "ILSx"}) ASSERT_TRUE(apply(p));
  EXPECT_TRUE(live().regenStart.IsZero());
  ASSERT_TRUE(apply("ILS3600000"));
  EXPECT_EQ(live().regenStart, clock.Now());
  EXPECT_EQ(live().regenInterval, std::chrono::hours(1));

  ASSERT_TRUE(apply("ILS1000"));
  live().HP = 10;
  live().MaxHP = 100;
  // At one point per 1000 ms, 5500 ms count as five whole points, so 10 becomes 15 in the
  // snapshot. ILF then writes that value to the live state.
  clock.Advance(std::chrono::milliseconds(5500));
  EXPECT_EQ(session->Snapshot().HP, 15);
  EXPECT_EQ(live().HP, 10) << "the live sheet keeps what the server sent";
  ASSERT_TRUE(apply("ILF"));
  EXPECT_EQ(live().HP, 15);
  EXPECT_EQ(live().regenInterval, base::Duration::zero());

  // Moves the time on so that a restart by As differs from the start that ILS1000 set.
  clock.Advance(std::chrono::seconds(1));
  ASSERT_TRUE(apply("As"));
  EXPECT_EQ(live().regenStart, clock.Now()) << "the characteristics packet restarts the clock";
}

TEST_F(Dispatch, ItemFound) {
  for (std::string p : {"OF1|1234~0|x", "OF1|1234", "OF1|x~2", "OF1|-1~2"}) ASSERT_TRUE(apply(p));
  EXPECT_EQ(live().ItemFound.Template, 0);
  ASSERT_TRUE(apply("OF1|1234~2"));
  EXPECT_EQ(live().ItemFound.Template, 1234);
  EXPECT_EQ(live().ItemFound.Quantity, 2);
  EXPECT_EQ(live().ItemFound.At, clock.Now());
}

TEST_F(Dispatch, FightJoinEndsTheWalkAndClaimsFightActions) {
  onMap(7411, 100);
  live().Moving = live().MoveApproved = true;
  sessionProbe(*session).animateMove = true;
  sessionProbe(*session).moveAck = "GKK1";
  ASSERT_TRUE(apply("GJK2|0|1|0|0|30000"));
  EXPECT_TRUE(live().combat().Active);
  EXPECT_TRUE(live().Actors.empty());
  EXPECT_FALSE(live().Moving || live().MoveApproved || sessionProbe(*session).animateMove);
  EXPECT_EQ(sessionProbe(*session).moveAck, "");
  // During the fight the map's own cases see no game action.
  live().Actors[self].ID = self;
  ASSERT_TRUE(apply("GA1;1;7;ab"));
  ASSERT_TRUE(apply("eUK7|1"));
  EXPECT_FALSE(live().Actors[self].Sitting);
  EXPECT_EQ(written(), wire({"GKK1"})) << "the fight's acknowledgement of a move the map would refuse";
}

}  // namespace
}  // namespace online
