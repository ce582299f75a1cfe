/*
 * Checks step durations, foot points and the running rule against worked values on a small open
 * map. Durations are compared exactly, because timing cuts them to whole nanoseconds. A difference
 * in height counts twice: it changes the speed and, through the foot points, the length of the
 * step.
 */
#include "native/motion/timing.h"

#include <gtest/gtest.h>

#include "testkit/open_map.h"

namespace motion {
namespace {

// Width 5: cell 1 is the neighbour of 0 along the row (53 px), cell 5 its
// neighbour down and to the right (26.5 px, 13.5 px).
maps::Map flatMap() { return testkit::OpenMap(5, 3, 3); }

TEST(TimingTest, StepDurationsToTheNanosecond) {
  struct Case {
    const char* name;
    int fromLevel, fromSlope, toLevel, toSlope;
    int to;  // from cell 0
    bool running;
    int64_t want;
  };
  // A level lifts the foot point 20 px and a slope 10 px, so height lengthens the step too. One
  // level up is sqrt(53² + 20²) = 56.648 px at 0.17 - 0.01, about 354.05 ms; down it is the same
  // length at 0.18.
  const Case cases[] = {
      {"row, running: 53 / 0.17 ms", 7, 1, 7, 1, 1, true, 311764705},
      {"row, walking: 53 / 0.07 ms", 7, 1, 7, 1, 1, false, 757142857},
      {"diagonal, running", 7, 1, 7, 1, 5, true, 198270298},
      {"diagonal, walking", 7, 1, 7, 1, 5, false, 495675745},
      {"one level up is slower", 7, 1, 8, 1, 1, true, 354050225},
      {"one level down is faster", 8, 1, 7, 1, 1, true, 314711311},
      {"inclined onto flat is faster", 7, 3, 7, 1, 1, true, 299639701},
      {"flat onto inclined is slower", 7, 1, 7, 3, 1, true, 337094664},
      {"between two inclines nothing changes", 7, 2, 7, 3, 1, true, 311764705},
  };
  for (const auto& c : cases) {
    maps::Map m = flatMap();
    m.Cells[0].Level = c.fromLevel;
    m.Cells[0].Slope = c.fromSlope;
    m.Cells[size_t(c.to)].Level = c.toLevel;
    m.Cells[size_t(c.to)].Slope = c.toSlope;
    EXPECT_EQ(Duration(m, 0, c.to, c.running).count(), c.want) << c.name;
  }
}

TEST(TimingTest, ExplorationStepsAreFasterExceptForGhosts) {
  maps::Map m = flatMap();
  EXPECT_EQ(ExplorationDuration(m, 0, 1).count(), 222689075);  // 311764705 / 1.4
  EXPECT_EQ(ExplorationStep(m, 0, 1, false).count(), 222689075);
  EXPECT_EQ(ExplorationStep(m, 0, 5, false).count(), 141621641);
  // Ghosts walk at half speed: 0.035 px/ms along a row, 0.03 otherwise.
  EXPECT_EQ(ExplorationStep(m, 0, 1, true).count(), 1514285714);
  EXPECT_EQ(ExplorationStep(m, 0, 5, true).count(), 991351490);
  // The height adjustment comes after halving: 0.035 - 0.01.
  m.Cells[1].Level = 8;
  // The length is 56.648 px here, and 56.648 / 0.025 is about 2265.92 ms.
  EXPECT_EQ(ExplorationStep(m, 0, 1, true).count(), 2265921446);
}

TEST(TimingTest, NeverBelowOneMillisecond) {
  maps::Map m = flatMap();
  // A step onto its own cell has length 0, so the lower limit alone gives the result.
  // ExplorationDuration needs the limit a second time, since 1 ms / 1.4 falls below it.
  EXPECT_EQ(Duration(m, 4, 4, true), std::chrono::milliseconds(1));
  EXPECT_EQ(ExplorationDuration(m, 4, 4), std::chrono::milliseconds(1));
  EXPECT_EQ(ExplorationStep(m, 4, 4, true), std::chrono::milliseconds(1));
}

TEST(TimingTest, FeetAreLiftedOnSlopes) {
  maps::Map m = flatMap();
  m.Cells[6].Slope = 2;
  m.Cells[6].Level = 8;
  EXPECT_EQ(feet(m, 1), (scene::Point{53, 0}));
  // Level 8 takes off 20 px and the slope another 10.
  EXPECT_EQ(feet(m, 6), (scene::Point{79.5, 13.5 - 20 - 10}));
}

TEST(TimingTest, FightMovesOfTwoStepsOrMoreRun) {
  EXPECT_FALSE(Runs(1));
  EXPECT_TRUE(Runs(2));
  EXPECT_TRUE(Runs(5));
}

}  // namespace
}  // namespace motion
