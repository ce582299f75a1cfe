#include "native/travel/path.h"

#include <gtest/gtest.h>

#include <vector>

#include "native/online/cells.h"
#include "testkit/open_map.h"

namespace travel {
namespace {

// A map of width 5 and height 5 (stride 9, 41 cells), every cell open
// ground at the base level with movement class 4. Row 0 holds cells 0-4, its
// offset row 5-8, row 1 cells 9-13, then 14-17, row 2 cells 18-22.
maps::Map openMap(int width = 5, int height = 5) { return testkit::OpenMap(width, height, 1); }

void block(maps::Map& m, int cell) { m.Cells[size_t(cell)].Walkable = false; }

using Cells = std::vector<int>;

TEST(PathTest, StraightLines) {
  maps::Map m = openMap();
  EXPECT_EQ(Path(&m, 12, 12), Cells{12});
  EXPECT_EQ(Path(&m, 0, 4), (Cells{0, 1, 2, 3, 4}));
  EXPECT_EQ(Path(&m, 4, 0), (Cells{4, 3, 2, 1, 0}));
  EXPECT_EQ(Path(&m, 2, 20), (Cells{2, 11, 20}));
  EXPECT_EQ(Path(&m, 0, 15), (Cells{0, 5, 10, 15}));
  // Expensive ground on the line does not matter while the line is free.
  m.Cells[2].Movement = 2;
  m.Cells[3].Movement = 2;
  EXPECT_EQ(Path(&m, 0, 4), (Cells{0, 1, 2, 3, 4}));
}

TEST(PathTest, BlockedLineFallsBackToTheCheapestDetour) {
  maps::Map m = openMap();
  block(m, 2);
  // Around the blocked cell through the offset row, turning as little as
  // possible: one turn down, one turn back up.
  EXPECT_EQ(Path(&m, 0, 4), (Cells{0, 5, 6, 7, 8, 4}));
}

TEST(PathTest, EqualCostsTakeTheLowerCellAndKeepTheFirstParent) {
  // With cell 11 blocked, 2 reaches 20 around the left (through 15) or the
  // right (through 16) at the same cost; the cost of the cell on the right
  // decides.
  struct Case {
    int movement;  // of cell 16
    Cells want;
  };
  const Case cases[] = {
      {4, {2, 6, 15, 20}},  // a tie: 15 is taken first and stays the parent of 20
      {2, {2, 6, 15, 20}},  // +6 makes the right dearer
      {5, {2, 7, 16, 20}},  // +0
      {7, {2, 7, 16, 20}},  // -4
      {1, {2, 7, 16, 20}},  // classes 0 and 1 add nothing
  };
  for (const auto& c : cases) {
    maps::Map m = openMap();
    block(m, 11);
    m.Cells[16].Movement = c.movement;
    EXPECT_EQ(Path(&m, 2, 20), c.want) << "movement " << c.movement;
  }
}

TEST(PathTest, RowEndsAreNotNeighbours) {
  maps::Map m = openMap();
  // 8 ends offset row 0 and 9 begins row 1: one apart, far apart on screen.
  Cells got = Path(&m, 8, 9);
  ASSERT_GE(got.size(), 3u);
  for (size_t i = 1; i < got.size(); ++i) {
    int step = got[i] - got[i - 1];
    bool neighbour = false;
    for (int d = 0; d < 8; ++d) {
      neighbour |= online::DirectionOffset(d, m.Width) == step && online::NeighbourStep(got[i - 1], d, m.Width);
    }
    EXPECT_TRUE(neighbour) << got[i - 1] << " -> " << got[i];
  }
}

TEST(PathTest, ClimbsAtMostOneLevel) {
  struct Case {
    int level;  // of cell 1, the others stand on 7
    Cells want;
  };
  const Case cases[] = {{8, {0, 1}}, {6, {0, 1}}, {9, {}}, {5, {}}};
  for (const auto& c : cases) {
    maps::Map m = openMap();
    m.Cells[1].Level = c.level;
    EXPECT_EQ(Path(&m, 0, 1), c.want) << "level " << c.level;
  }
}

TEST(PathTest, ExitsEndAPathButNeverCrossIt) {
  maps::Map m = openMap();
  const Exits middle = {{2, Exit{9, 9}}};
  EXPECT_EQ(PathWithExits(&m, 0, 4, &middle), (Cells{0, 5, 6, 7, 8, 4}));
  EXPECT_EQ(Path(&m, 0, 4), (Cells{0, 1, 2, 3, 4}));

  // An exit that is the target is reached even off the walkable ground; with
  // no exits given the same cell is judged like any other.
  block(m, 4);
  m.Cells[4].Level = 12;
  const Exits target = {{4, Exit{9, 9}}};
  EXPECT_EQ(PathWithExits(&m, 0, 4, &target), (Cells{0, 1, 2, 3, 4}));
  EXPECT_EQ(Path(&m, 0, 4), Cells{});
  // Reached by the search as well when the line is blocked.
  block(m, 2);
  EXPECT_EQ(PathWithExits(&m, 0, 4, &target), (Cells{0, 5, 6, 7, 8, 4}));
}

TEST(PathTest, SurroundedTargetHasNoPath) {
  maps::Map m = openMap();
  for (int c : {2, 6, 7, 10, 12, 15, 16, 20}) block(m, c);
  EXPECT_EQ(Path(&m, 0, 11), Cells{});
  m.Cells[7].Active = false;
  m.Cells[7].Walkable = true;
  EXPECT_EQ(Path(&m, 0, 11), Cells{});
}

TEST(PathTest, UnusableInput) {
  maps::Map m = openMap();
  maps::Map narrow = openMap(1, 3);
  maps::Map wide = openMap();
  wide.Width = 4097;
  struct Case {
    const char* name;
    const maps::Map* map;
    int start, end;
  };
  const Case cases[] = {
      {"no map", nullptr, 0, 1},     {"width 1", &narrow, 0, 1}, {"width 4097", &wide, 0, 1},
      {"negative start", &m, -1, 1}, {"end off map", &m, 0, 41}, {"start off map", &m, 41, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(Path(c.map, c.start, c.end), Cells{}) << c.name;
}

}  // namespace
}  // namespace travel
