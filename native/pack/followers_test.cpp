/*
 * Runs a real tracker and Followers together on a fake clock and checks where the members stand
 * and when they start walking. A frame updates the tracker and then asks for the followers at the
 * same instant, so time passes just where a test advances the clock. Most walking tests need two
 * frames before the wait: one that lays the group out at cell 80, and one after the leader's cell
 * changes, which stamps its start. The expected cells rest on the seeded pattern of map 7 and
 * leader 5.
 */
#include "native/pack/followers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "native/online/cells.h"
#include "native/pack/links.h"
#include "testkit/open_map.h"

namespace pack {
namespace {

using namespace std::chrono_literals;

constexpr int64_t leader = 5;

// Width 10, map 7: with leader 5 at cell 80 facing 1, five members stand on
// 80 (the leader), 71 (after the leader), 80 (after member 1), 71 (after
// the leader) and 81 (after member 3).
class FollowersTest : public ::testing::Test {
 protected:
  FollowersTest() {
    map_ = testkit::OpenMap(10, 10, 7);
    state_.Map = 7;
    state_.Self = 1;
    online::Actor& g = state_.Actors[leader];
    g.ID = leader;
    g.Kind = online::KindMonsterGroup;
    g.Cell = 80;
    g.Direction = 1;
    g.Members.resize(5);
  }

  online::Actor& group() { return state_.Actors[leader]; }

  std::optional<std::map<int64_t, std::vector<motion::Pose>>> frame() {
    tracker_.Update(clock_.Now(), &map_, state_);
    return Followers(tracker_, clock_.Now(), state_.Actors);
  }
  // On failure the list is empty, so the tests assert the size before they index it.
  std::vector<motion::Pose> members() {
    auto got = frame();
    if (!got || !got->contains(leader)) {
      ADD_FAILURE() << "no followers";
      return {};
    }
    return got->at(leader);
  }
  // Reading the flags runs a whole frame, so a call also moves the followers on to the current
  // clock time.
  std::vector<bool> walking() {
    std::vector<bool> w;
    for (const auto& p : members()) w.push_back(p.Walking);
    return w;
  }
  // The group walks two cells along its row, 80 to 82.
  void leaderSetsOff() {
    // The cell jumps straight to the end of the walk; that change is what Followers takes as the
    // start, while the path describes the way there.
    group().Cell = 82;
    group().MovePath = online::EncodeStep(0, 80) + online::EncodeStep(0, 82);
  }

  maps::Map map_;
  online::State state_;
  base::FakeClock clock_;
  motion::Tracker tracker_;
};

TEST_F(FollowersTest, IdleGroupStandsInItsPattern) {
  auto got = frame();
  ASSERT_TRUE(got);
  ASSERT_EQ(got->size(), 1u);
  const auto& poses = got->at(leader);
  ASSERT_EQ(poses.size(), 5u);
  EXPECT_EQ(poses[0], tracker_.poses.at(leader));
  const int cells[] = {80, 71, 80, 71, 81};
  const int directions[] = {1, 7, 1, 1, 3};
  for (size_t i = 1; i < poses.size(); ++i) {
    EXPECT_EQ(poses[i].Cell, cells[i]) << i;
    EXPECT_EQ(poses[i].Direction, directions[i]) << i;
    EXPECT_FALSE(poses[i].Walking) << i;
  }
}

TEST_F(FollowersTest, EachLevelOfTheChainSetsOffLater) {
  // Without this frame the group would first be laid out around 82, and no change of cell would
  // set anyone off.
  frame();
  leaderSetsOff();
  EXPECT_EQ(walking(), (std::vector<bool>{true, false, false, false, false}));
  // One nanosecond short of the delay, then exactly on it: a follower whose due time equals now
  // does start.
  clock_.Advance(200ms - 1ns);
  EXPECT_EQ(walking(), (std::vector<bool>{true, false, false, false, false}));
  clock_.Advance(1ns);
  EXPECT_EQ(walking(), (std::vector<bool>{true, true, false, true, false}));
  clock_.Advance(200ms - 1ns);
  EXPECT_EQ(walking(), (std::vector<bool>{true, true, false, true, false}));
  clock_.Advance(1ns);
  // Members 2 and 4 follow 1 and 3, which left cell 71 at 200 ms. They stood on 80 and 81, so the
  // single delay applies and they start at 400 ms.
  EXPECT_EQ(walking(), (std::vector<bool>{true, true, true, true, true}));
}

TEST_F(FollowersTest, ALateFrameStartsTheWholeChainAtOnce) {
  frame();
  leaderSetsOff();
  frame();
  // No frame falls between 0 and 400 ms, so members 1 and 2 must both start within one call.
  clock_.Advance(400ms);
  auto poses = members();
  ASSERT_EQ(poses.size(), 5u);
  // Member 2 set off just now, member 1 200 ms ago: member 1 is further on.
  EXPECT_TRUE(poses[2].Walking);
  EXPECT_EQ(poses[2].Cell, 80);
  EXPECT_TRUE(poses[1].Walking);
}

TEST_F(FollowersTest, StandingOnTheCellTheLeaderLeftWaitsLonger) {
  // With 71 unusable, members 1 and 3 start on the leader's own cell.
  map_.Cells[71].Movement = 0;
  // Closed before the first frame, because the pattern is laid out there and then kept.
  map_.Cells[71].Walkable = false;
  auto start = members();
  ASSERT_EQ(start.size(), 5u);
  EXPECT_EQ(start[1].Cell, 80);
  EXPECT_EQ(start[3].Cell, 80);
  leaderSetsOff();
  frame();
  // Members 1 and 3 stand on 80, the cell the leader leaves, which doubles their wait to 400 ms.
  clock_.Advance(400ms - 1ns);
  EXPECT_EQ(walking(), (std::vector<bool>{true, false, false, false, false}));
  clock_.Advance(1ns);
  EXPECT_EQ(walking(), (std::vector<bool>{true, true, false, true, false}));
  // Their own followers stood elsewhere: 200 ms after them (the leader has
  // arrived by then).
  clock_.Advance(200ms);
  EXPECT_EQ(walking(), (std::vector<bool>{false, true, true, true, true}));
}

TEST_F(FollowersTest, FollowersEndInTheirSlotsAroundTheDestination) {
  frame();
  leaderSetsOff();
  frame();
  clock_.Advance(10s);
  auto poses = members();
  ASSERT_EQ(poses.size(), 5u);
  // Members 1 and 3 both take slot 1 around the leader, which faces 0 after
  // two steps along the row: cell 63, not 73 as for the group's direction 1.
  EXPECT_EQ(poses[0].Cell, 82);
  // Slot 1 turns 6 eighths: from facing 0 that is direction 6, a step of -19 at width 10, and 82 -
  // 19 = 63. From facing 1 it would be direction 7, a step of -9, giving 73.
  EXPECT_EQ(poses[1].Cell, 63);
  EXPECT_EQ(poses[3].Cell, 63);
  for (const auto& p : poses) EXPECT_FALSE(p.Walking);
}

TEST_F(FollowersTest, UnreachableDestinationKeepsTheFollowerWaiting) {
  // Laid out while the map is still open. The cells closed next are the eight neighbours of 63 (1,
  // 9, 10 and 19 away on both sides); 63 itself stays open and active, so it remains the
  // destination and the route to it is what fails.
  frame();
  // Member 1 heads for 63 (slot 1 around 82 facing 0), which nothing reaches.
  for (int c : {44, 53, 54, 62, 64, 72, 73, 82}) map_.Cells[size_t(c)].Walkable = false;
  leaderSetsOff();
  frame();
  clock_.Advance(10s);
  auto poses = members();
  ASSERT_EQ(poses.size(), 5u);
  EXPECT_EQ(poses[1].Cell, 71);
  EXPECT_FALSE(poses[1].Walking);
}

TEST_F(FollowersTest, ChangedMemberCountLaysTheGroupOutAgain) {
  frame();
  leaderSetsOff();
  frame();
  // Members 1 and 3 set off at 200 ms, so the count changes while they are walking.
  clock_.Advance(300ms);
  frame();
  group().Members.resize(3);
  auto poses = members();
  auto links = Links(&map_, leader, group());
  ASSERT_EQ(poses.size(), 3u);
  for (size_t i = 1; i < 3; ++i) {
    EXPECT_EQ(poses[i].Cell, links[i].Cell) << i;
    // The new layout stands around 82, which is also the leader's target, so no start is stamped
    // and the members are idle at once.
    EXPECT_FALSE(poses[i].Walking) << i;
  }
}

TEST_F(FollowersTest, ListsGoWithTheirGroup) {
  frame();
  ASSERT_TRUE(tracker_.followers.contains(leader));
  group().Members.resize(1);
  // No group gives an empty map, as opposed to the missing result of a fight.
  EXPECT_TRUE(frame()->empty());
  EXPECT_FALSE(tracker_.followers.contains(leader));

  group().Members.resize(5);
  frame();
  state_.Actors.erase(leader);
  EXPECT_TRUE(frame()->empty());
  EXPECT_TRUE(tracker_.followers.empty());
}

TEST_F(FollowersTest, NothingDuringAFightOrWithoutAMap) {
  state_.combat().Active = true;
  EXPECT_FALSE(frame());
  state_.combat().Active = false;
  EXPECT_TRUE(frame());
  // A tracker without an Update has no map yet.
  motion::Tracker fresh;
  EXPECT_FALSE(Followers(fresh, clock_.Now(), state_.Actors));
}

}  // namespace
}  // namespace pack
