/*
 * Drives a tracker over a small open map with a hand-moved clock and compares the poses it
 * returns. The fixture owns the state, map, clock and tracker, and a test alternates between
 * changing the reported actor, advancing the clock and updating. A walk is reported as its final
 * cell plus a move text, so an earlier update must already have put the track on the first
 * waypoint for the path to join it. Time is counted in step durations, often to one nanosecond
 * either side of a boundary.
 */
#include "native/motion/tracker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "native/motion/timing.h"
#include "native/online/cells.h"
#include "testkit/open_map.h"

namespace motion {
namespace {

using namespace std::chrono_literals;

constexpr int64_t mapID = 7;
constexpr int64_t self = 1;
constexpr int64_t other = 2;

// Width 5, height 5, 41 open cells.
maps::Map openMap() { return testkit::OpenMap(5, 5, mapID); }

// The move text of a walk through the waypoints, first cell first.
std::string moveText(const maps::Map& m, const std::vector<int>& waypoints) {
  std::string s = online::EncodeStep(0, waypoints[0]);
  for (size_t i = 1; i < waypoints.size(); ++i) {
    int d = stepDirection(m, waypoints[i - 1], waypoints[i], -1);
    // Waypoints more than one step apart get -1 above, so a direction is searched whose offset
    // fits a whole, positive number of times. From 4 to 0 the delta is -4: an offset of 1 divides
    // it but gives -4, so the search goes on to the opposite direction.
    for (int k = 0; d < 0 && k < 8; ++k) {
      int o = online::DirectionOffset(k, m.Width);
      int delta = waypoints[i] - waypoints[i - 1];
      if (delta % o == 0 && delta / o > 0) d = k;
    }
    s += online::EncodeStep(d, waypoints[i]);
  }
  return s;
}

class TrackerTest : public ::testing::Test {
 protected:
  TrackerTest() {
    state_.Map = mapID;
    state_.Self = self;
    // The own actor stands on the last of the 41 cells, so a test that compares the whole pose map
    // also shows that it is left out.
    place(self, 40, "");
  }

  // Changes an existing entry in place, so fields not set here, such as SoulReleased, keep their
  // value. The default direction 1 is also what a finished walk turns to, since a track without
  // steps is drawn with the reported direction.
  void place(int64_t id, int64_t cell, std::string move, int64_t direction = 1) {
    online::Actor& a = state_.Actors[id];
    a.ID = id;
    a.Cell = cell;
    a.MovePath = std::move(move);
    a.Direction = direction;
  }
  // The other actor walks through the waypoints as the server reports it.
  void walk(const std::vector<int>& waypoints) { place(other, waypoints.back(), moveText(map_, waypoints)); }

  const std::map<int64_t, Pose>* update() { return tracker_.Update(clock_.Now(), &map_, state_); }
  Pose poseOf(int64_t id) {
    auto poses = update();
    EXPECT_NE(poses, nullptr);
    if (!poses || !poses->contains(id)) {
      ADD_FAILURE() << "no pose for " << id;
      return {};
    }
    return poses->at(id);
  }
  Pose idle(int cell, int direction = 1) {
    scene::Point p = feet(map_, cell);
    return Pose{cell, direction, p.X, p.Y, false, false};
  }

  maps::Map map_ = openMap();
  online::State state_;
  base::FakeClock clock_;
  Tracker tracker_;
};

TEST_F(TrackerTest, NewActorsStandOnTheirCell) {
  place(other, 12, "", 3);
  auto poses = update();
  ASSERT_NE(poses, nullptr);
  EXPECT_EQ(*poses, (std::map<int64_t, Pose>{{other, idle(12, 3)}}));
}

TEST_F(TrackerTest, OwnActorIsTrackedOnlyWhenSelfIsCleared) {
  EXPECT_TRUE(update()->empty());
  state_.Self = 0;
  EXPECT_EQ(poseOf(self), idle(40));
}

TEST_F(TrackerTest, LateFramesConsumeWholeStepsWithoutDrift) {
  place(other, 0, "");
  update();
  walk({0, 4});
  const base::Duration d = ExplorationStep(map_, 0, 1, false);
  Pose first = poseOf(other);
  // The walk was queued at this very clock time, so the actor is still on its starting point, but
  // already turned along the row.
  EXPECT_EQ(first, (Pose{0, 0, 0, 0, true, true}));

  // Three steps and a little more: the fourth step began at the exact end
  // of the third, not when the late frame came.
  clock_.Advance(3 * d + 5ns);
  // Cells in a row are 53 pixels apart, so cell 3 begins at 159. A step started by the late frame
  // itself would give exactly 159; the 5 ns already walked put it slightly beyond.
  Pose late = poseOf(other);
  EXPECT_EQ(late.Cell, 3);
  EXPECT_TRUE(late.Walking);
  EXPECT_GT(late.X, 159);
  EXPECT_LT(late.X, 159.001);

  // The clock now stands at 3d + 5 + (d - 5 - 1), one nanosecond short of the four steps.
  clock_.Advance(d - 5ns - 1ns);
  EXPECT_TRUE(poseOf(other).Walking);
  clock_.Advance(1ns);
  EXPECT_EQ(poseOf(other), idle(4, 1));
}

TEST_F(TrackerTest, CellSwitchesHalfwayThroughAStep) {
  // A ghost's step along a row lasts an even 1514285714 ns.
  place(other, 0, "");
  state_.Actors[other].SoulReleased = true;
  update();
  walk({0, 1});
  state_.Actors[other].SoulReleased = true;
  // This frame queues the step and fixes its start, from which the half below is measured.
  update();
  const base::Duration half = ExplorationStep(map_, 0, 1, true) / 2;
  ASSERT_EQ(half * 2, ExplorationStep(map_, 0, 1, true));

  clock_.Advance(half - 1ns);
  Pose before = poseOf(other);
  EXPECT_EQ(before.Cell, 0);
  EXPECT_FALSE(before.Running);
  clock_.Advance(1ns);
  // Exactly half of the step already counts as the new cell: 26.5 of 53 pixels.
  EXPECT_EQ(poseOf(other), (Pose{1, 0, 26.5, 0, true, false}));
}

TEST_F(TrackerTest, FightGaits) {
  state_.combat().Active = true;
  struct Case {
    const char* name;
    std::vector<int> walk;
    bool running;
  };
  const Case cases[] = {
      {"one step walks", {0, 1}, false},
      {"two steps run", {0, 2}, true},
  };
  for (const auto& c : cases) {
    Tracker fresh;
    // Drops the track of the case before, which would still be on its way. The clock runs on, as
    // the durations are counted from the new walk.
    tracker_ = fresh;
    place(other, 0, "");
    update();
    walk(c.walk);
    Pose p = poseOf(other);
    EXPECT_TRUE(p.Walking) << c.name;
    EXPECT_EQ(p.Running, c.running) << c.name;
    // Fight steps take the plain walking or running duration.
    clock_.Advance(Duration(map_, 0, 1, c.running) - 1ns);
    EXPECT_EQ(poseOf(other).Cell, 1) << c.name;
    EXPECT_TRUE(poseOf(other).Walking) << c.name;
    clock_.Advance(1ns);
    // After one step's time the short walk is over, while the walk to 2 has its second step left.
    EXPECT_EQ(poseOf(other).Walking, c.walk.back() != 1) << c.name;
  }
}

TEST_F(TrackerTest, OutOfAFightEveryoneButGhostsRuns) {
  place(other, 0, "");
  update();
  walk({0, 1});
  EXPECT_TRUE(poseOf(other).Running);
}

TEST_F(TrackerTest, PathNotJoiningTheTrack) {
  // The server's walk starts on cell 1 while the track stands on 0.
  struct Case {
    const char* name;
    bool fight;
  };
  for (const auto& c : {Case{"fight jumps", true}, Case{"exploration walks its own way", false}}) {
    Tracker fresh;
    tracker_ = fresh;
    // The mode is set before the first update. Switching it later would forget the track and stand
    // a new one on cell 3, whatever follow does.
    state_.combat().Active = c.fight;
    place(other, 0, "");
    update();
    walk({1, 3});
    Pose p = poseOf(other);
    if (c.fight) {
      EXPECT_EQ(p, idle(3)) << c.name;
    } else {
      EXPECT_EQ(p, (Pose{0, 0, 0, 0, true, true})) << c.name;
      // The reported path is not used; the track walks 0, 1, 2, 3 by itself, which takes three
      // steps.
      clock_.Advance(3 * ExplorationStep(map_, 0, 1, false));
      EXPECT_EQ(poseOf(other), idle(3)) << c.name;
    }
  }
}

TEST_F(TrackerTest, UnreachableCellIsAJump) {
  place(other, 0, "");
  update();
  // These are the eight neighbours of cell 11 at distances 1, 4, 5 and 9 on either side, so no
  // path can reach it. The map is changed in place: a new map object would reset the tracker and
  // prove nothing about the jump.
  for (int c : {2, 6, 7, 10, 12, 15, 16, 20}) map_.Cells[size_t(c)].Walkable = false;
  place(other, 11, "");
  EXPECT_EQ(poseOf(other), idle(11));
}

TEST_F(TrackerTest, RedirectFinishesTheStepUnderWay) {
  place(other, 0, "");
  update();
  walk({0, 4});
  update();
  const base::Duration d = ExplorationStep(map_, 0, 1, false);
  clock_.Advance(d / 4);
  Pose before = poseOf(other);
  // A new destination without a usable path: the track plans from cell 1,
  // the cell being walked to.
  place(other, 19, "");
  Pose after = poseOf(other);
  // The new plan must not show while the step under way lasts, so at the same clock time the pose
  // is unchanged.
  EXPECT_EQ(after, before);
  // 1 -> 10 -> 19 down the left, two steps after the current one.
  clock_.Advance(d - d / 4);
  EXPECT_EQ(poseOf(other).Cell, 1);
  clock_.Advance(ExplorationStep(map_, 1, 10, false) + ExplorationStep(map_, 10, 19, false));
  EXPECT_EQ(poseOf(other), idle(19));
}

TEST_F(TrackerTest, QueueIsCappedAtTwiceTheCellCount) {
  // 41 cells: 20 walks of 4 steps fill 80 of the 82 places; a 21st does not
  // fit and the track plans its own way instead.
  place(other, 0, "");
  update();
  for (int i = 0; i < 21; ++i) {
    walk(i % 2 == 0 ? std::vector<int>{0, 4} : std::vector<int>{4, 0});
    update();
  }
  // The last walk replaces the long queue: the step to 1 is finished and three more lead to 4. Had
  // the queue been kept, the actor would go on walking back and forth.
  clock_.Advance(4 * ExplorationStep(map_, 0, 1, false));
  EXPECT_EQ(poseOf(other), idle(4));
}

TEST_F(TrackerTest, ServerMovesQueueBehindEachOther) {
  place(other, 0, "");
  update();
  walk({0, 2});
  update();
  // This walk starts on 2, the end of the queue, while the actor is still drawn on 0. Joining
  // depends on the queue's end and not on the drawn cell.
  walk({2, 4});
  update();
  clock_.Advance(4 * ExplorationStep(map_, 0, 1, false) - 1ns);
  EXPECT_EQ(poseOf(other).Cell, 4);
  EXPECT_TRUE(poseOf(other).Walking);
}

TEST_F(TrackerTest, FreshStarts) {
  place(other, 0, "");
  update();
  walk({0, 4});
  update();
  ASSERT_TRUE(poseOf(other).Walking);

  // Another map object, even with the same id: every track is forgotten.
  maps::Map copy = map_;
  auto poses = tracker_.Update(clock_.Now(), &copy, state_);
  ASSERT_NE(poses, nullptr);
  EXPECT_EQ(poses->at(other), idle(4));

  // Going back to the first map object is a change of map again, so the track starts anew on cell
  // 0 before the next walk.
  place(other, 0, "");
  update();
  walk({0, 4});
  update();
  state_.combat().Active = true;
  // The fight forgets the walk to 4 and the new track stands on the reported cell at once; leaving
  // the fight does the same.
  EXPECT_EQ(poseOf(other), idle(4));
  state_.combat().Active = false;
  EXPECT_EQ(poseOf(other), idle(4));
}

TEST_F(TrackerTest, MapZeroKeepsTrackingAnotherMapEmpties) {
  place(other, 0, "");
  update();
  walk({0, 4});
  update();
  state_.Map = 0;
  EXPECT_TRUE(poseOf(other).Walking);

  state_.Map = mapID + 1;
  EXPECT_EQ(update(), nullptr);
  EXPECT_TRUE(tracker_.tracks.empty());
  EXPECT_EQ(tracker_.world, nullptr);

  // The track was lost with the other map, so the actor reappears on its reported cell and does
  // not resume the walk.
  state_.Map = mapID;
  EXPECT_EQ(poseOf(other), idle(4));
  EXPECT_EQ(tracker_.Update(clock_.Now(), nullptr, state_), nullptr);
  maps::Map narrow = openMap();
  narrow.Width = 1;
  EXPECT_EQ(tracker_.Update(clock_.Now(), &narrow, state_), nullptr);
}

TEST_F(TrackerTest, ActorsOffTheMapLoseTheirTrack) {
  place(other, 0, "");
  update();
  walk({0, 4});
  update();
  // One cell below the valid range of 0 to 40 and one above it.
  for (int64_t cell : {int64_t(-1), int64_t(41)}) {
    place(other, cell, "");
    auto poses = update();
    EXPECT_FALSE(poses->contains(other)) << cell;
    EXPECT_FALSE(tracker_.tracks.contains(other)) << cell;
  }
  place(other, 4, "");
  EXPECT_EQ(poseOf(other), idle(4));

  state_.Actors.erase(other);
  update();
  EXPECT_TRUE(tracker_.tracks.empty());
}

}  // namespace
}  // namespace motion
