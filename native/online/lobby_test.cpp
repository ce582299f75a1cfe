// The fight lobby's packets: the count, the list that carries teams over,
// details, markers, team options and members, and the answers to a join.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "native/online/lobby.h"

namespace online {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Keeps the order of Fights, so an ElementsAre on the result checks where a fight stands as well
// as that it is listed.
std::vector<int64_t> ids(const Lobby& l) {
  std::vector<int64_t> out;
  for (const ListedFight& f : l.Fights) out.push_back(f.ID);
  return out;
}

// Leaves Level out; a test that cares about it reads the member itself.
std::vector<std::pair<int64_t, std::string>> members(const ListedTeam& t) {
  std::vector<std::pair<int64_t, std::string>> out;
  for (const ListedMember& m : t.Members) out.emplace_back(m.ID, m.Name);
  return out;
}

// Two fights not started, led by 7 and -1, and 8 and -2; fight 3 started.
Lobby marked() {
  Lobby l;
  // After the fight id come the two teams, each as leader, marker cell and a flag that is 1 for
  // monsters: team 7 stands on cell 100, team -1 on cell 200.
  l.updateLobby("Gc+1;0|7;100;0|-1;200;1");
  l.updateLobby("Gc+2;0|8;110;0|-2;210;1");
  // The second field tells whether a fight has started: -1 for not yet, 5000 for fight 3. In each
  // team the first number is the monster flag and the third the member count. Fight 3 had no
  // marker, so its teams have no leader.
  l.updateLobby("fL1;-1;0,0,1;1,0,1|2;-1;0,0,1;1,0,1|3;5000;0,0,2;0,0,2");
  return l;
}

TEST(LobbyPackets, Count) {
  Lobby l = marked();
  // A negative, non-numeric or missing count is ignored, so the 3 set by the list stands.
  for (std::string p : {"fC-1", "fCx", "fC"}) l.updateLobby(p);
  EXPECT_EQ(l.Count, 3);
  // A positive count changes the number alone and leaves the listed fights as they are; only 0
  // also empties the list.
  l.updateLobby("fC5");
  EXPECT_EQ(l.Count, 5);
  EXPECT_EQ(l.Fights.size(), 3u);
  l.updateLobby("fC0");
  EXPECT_EQ(l.Count, 0);
  EXPECT_THAT(l.Fights, IsEmpty());
}

TEST(LobbyPackets, AListCarriesTeamsOver) {
  Lobby l = marked();
  l.updateLobby("Gt7|+5;Ann;20|+6;Eve;30");
  l.updateLobby("Go+A7");
  l.Error = "old";
  // Fight 1 gives its first team a bad middle number and its second team a bad shape: the first
  // still takes its monster flag and count of 9, the second keeps the count of 1 it had. Order
  // follows this packet, not the earlier list.
  l.updateLobby("fL2;-1;0,0,4;1,0,6|1;-1;1,x,9;bad|0;-1;0,0,1;0,0,1|4;-1;0,0,1|5;-1;0,0,1;0,0,1");
  EXPECT_THAT(ids(l), ElementsAre(2, 1, 5)) << "fight 3 dropped, id 0 and three fields skipped";
  EXPECT_EQ(l.Count, 3);
  EXPECT_EQ(l.Error, "");
  const ListedFight& one = l.Fights[1];
  EXPECT_EQ(one.Teams[0].Leader, 7);
  EXPECT_TRUE(one.Teams[0].Locked);
  EXPECT_TRUE(one.Teams[0].Monster) << "replaced by the list";
  EXPECT_EQ(one.Teams[0].Count, 9);
  EXPECT_THAT(members(one.Teams[0]),
              ElementsAre(std::pair<int64_t, std::string>{5, "Ann"}, std::pair<int64_t, std::string>{6, "Eve"}));
  EXPECT_EQ(one.Teams[1].Count, 1) << "a team field of another shape keeps the team";
  EXPECT_EQ(l.Fights[0].Teams[1].Count, 6);
  EXPECT_EQ(l.Fights[2].Teams[0].Leader, 0) << "a new fight starts with empty teams";
  EXPECT_FALSE(l.Fights[2].Started);
  // A list without entries is a valid report of no fights, unlike "fC" without a number.
  l.updateLobby("fL");
  EXPECT_THAT(l.Fights, IsEmpty());
  EXPECT_EQ(l.Count, 0);
}

TEST(LobbyPackets, Details) {
  Lobby l = marked();
  l.updateLobby("Gt7|+5;Ann;20|+6;Ann;30|+9;Bob;1");
  // Details carry names and levels but no ids, so ids are looked up by name among the members
  // known before. Both Ann entries get 5, the first match; Zoe is unknown and gets 0; "x" has no
  // level and is skipped; Bob is not named and goes.
  l.updateLobby("fD1|Ann~21;Zoe~3;x;Ann~22|Mob~5");
  const ListedFight& f = l.Fights[0];
  EXPECT_THAT(members(f.Teams[0]),
              ElementsAre(std::pair<int64_t, std::string>{5, "Ann"}, std::pair<int64_t, std::string>{0, "Zoe"},
                          std::pair<int64_t, std::string>{5, "Ann"}));
  EXPECT_EQ(f.Teams[0].Members[0].Level, 21);
  EXPECT_EQ(f.Teams[0].Count, 3);
  EXPECT_EQ(f.Teams[1].Count, 1);
  for (std::string p : {"fD9|a~1|b~1", "fD1|a~1", "fD1|a~1|b~1|c~1"}) l.updateLobby(p);
  EXPECT_EQ(l.Fights[0].Teams[0].Count, 3) << "unlisted fight or other shapes";
}

TEST(LobbyPackets, MarkersAppearReplaceAndGo) {
  Lobby l = marked();
  l.updateLobby("Gt7|+5;Ann;20");
  l.updateLobby("Go+H7");
  // A marker for a listed fight replaces it in place: fight 1 stays first, but its members, count
  // and the help option set above are gone.
  l.updateLobby("Gc+1;55|9;120;1|-9;220;0");
  ASSERT_THAT(ids(l), ElementsAre(1, 2, 3));
  const ListedFight& f = l.Fights[0];
  EXPECT_FALSE(f.Started);
  EXPECT_EQ(f.Teams[0].Leader, 9);
  EXPECT_EQ(f.Teams[0].Cell, 120);
  EXPECT_TRUE(f.Teams[0].Monster);
  EXPECT_FALSE(f.Teams[0].Help);
  EXPECT_THAT(f.Teams[0].Members, IsEmpty());
  EXPECT_EQ(f.Teams[0].Count, 0);
  // The first packet lacks the ";" part after the id and is still accepted as fight 4. The others
  // fail on id 0, a team of two fields, a missing sign and a missing second team.
  for (std::string p :
       {"Gc+4|1;2;0|3;4;0", "Gc+0;0|1;2;0|3;4;0", "Gc+5;0|1;2|3;4;0", "Gc5;0|1;2;0|3;4;0", "Gc+5;0|1;2;0"}) {
    l.updateLobby(p);
  }
  EXPECT_THAT(ids(l), ElementsAre(1, 2, 3, 4)) << "only the well-formed marker is taken";
  l.updateLobby("Gc-2");
  EXPECT_THAT(ids(l), ElementsAre(1, 3, 4));
}

TEST(LobbyPackets, TeamOptions) {
  Lobby l = marked();
  // The cases share one lobby and run in order: the last two rows show a flag going off only
  // because earlier rows turned it on. Any sign other than "+", such as the "x" in "GoxH7", turns
  // the option off.
  struct {
    std::string packet;
    bool ListedTeam::*flag;
    bool want;
  } cases[] = {
      {"Go+A7", &ListedTeam::Locked, true},    {"Go+H7", &ListedTeam::Help, true},
      {"Go+P7", &ListedTeam::PartyOnly, true}, {"Go+S7", &ListedTeam::BlockSpectators, true},
      {"Go-A7", &ListedTeam::Locked, false},   {"GoxH7", &ListedTeam::Help, false},
  };
  for (const auto& k : cases) {
    l.updateLobby(k.packet);
    EXPECT_EQ(l.Fights[0].Teams[0].*k.flag, k.want) << k.packet;
  }
  l.updateLobby("Go+H-1");
  EXPECT_TRUE(l.Fights[0].Teams[1].Help) << "the second team";
  // Set directly to keep leader 8 in place: team lookup by leader passes over started fights, so
  // the lock below finds no team.
  l.Fights[1].Started = true;
  l.updateLobby("Go+A8");
  l.updateLobby("Go+");
  EXPECT_FALSE(l.Fights[1].Teams[0].Locked) << "a started fight's team";
}

TEST(LobbyPackets, TeamMembers) {
  Lobby l = marked();
  // Three entries are dropped: id 0, one without a sign, and "+8;Bob" for lack of a level.
  l.updateLobby("Gt7|+5;Ann;20|+6;Eve;30|+0;Nul;1|x|+8;Bob");
  EXPECT_THAT(members(l.Fights[0].Teams[0]),
              ElementsAre(std::pair<int64_t, std::string>{5, "Ann"}, std::pair<int64_t, std::string>{6, "Eve"}));
  // Entries apply from left to right: 5 is removed, 6 is added again with level 31, then the bare
  // "+6" takes it out.
  l.updateLobby("Gt7|-5|+6;Eve;31|+6");
  EXPECT_THAT(members(l.Fights[0].Teams[0]), IsEmpty()) << "\"+6\" with one field only removes";
  EXPECT_EQ(l.Fights[0].Teams[0].Count, 0);
  // Neither a packet without entries nor one for an unknown leader may change the team.
  l.updateLobby("Gt7");
  l.updateLobby("Gt99|+5;Ann;20");
  EXPECT_THAT(l.Fights[0].Teams[0].Members, IsEmpty());
}

TEST(LobbyPackets, RefusalsOnlyWhilePending) {
  // Both an answer's shape and the pending flag count: "GA;0" refuses but "GA;0;1" does not, and
  // "BN" means nothing when no request is waiting.
  struct {
    std::string packet;
    bool pending;
    bool wantRefused;
  } cases[] = {
      {"Im157;", true, true},     {"GA;0", true, true},         {"BN", true, true},
      {"GA;903;7;1", true, true}, {"GA;903;", true, true},      {"GA;0;1", true, false},
      {"Im157;x", true, false},   {"GA;903;7;1", false, false}, {"BN", false, false},
  };
  for (const auto& k : cases) {
    Lobby l;
    l.pending = k.pending;
    l.updateLobby(k.packet);
    EXPECT_EQ(l.Error, k.wantRefused ? "Impossible de rejoindre ce combat." : "") << k.packet;
    EXPECT_EQ(l.pending, k.pending && !k.wantRefused) << k.packet;
  }
  Lobby l;
  l.pending = true;
  l.Error = "old";
  // A successful join ends the wait too, and clears the error of an earlier refusal.
  l.updateLobby("GJK2|0|1|0|0|4");
  EXPECT_FALSE(l.pending);
  EXPECT_EQ(l.Error, "");
}

TEST(LobbyTeams, CanJoin) {
  Party party;
  for (int64_t id : {7, 8}) party.Members.emplace_back().ID = id;
  // Leader 9 is outside the party of 7 and 8, which matters only once PartyOnly is set. The last
  // row also sets Help and BlockSpectators.
  struct {
    std::string name;
    ListedTeam team;
    bool want;
  } cases[] = {
      {"open", {.Leader = 9}, true},
      {"no leader", {.Leader = 0}, false},
      {"monsters", {.Leader = 9, .Monster = true}, false},
      {"locked", {.Leader = 9, .Locked = true}, false},
      {"party only, leader in the party", {.Leader = 8, .PartyOnly = true}, true},
      {"party only, leader elsewhere", {.Leader = 9, .Help = true, .BlockSpectators = true, .PartyOnly = true}, false},
  };
  for (const auto& k : cases) EXPECT_EQ(k.team.CanJoin(party), k.want) << k.name;
}

}  // namespace
}  // namespace online
