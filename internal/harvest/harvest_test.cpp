/*
 * Pins the graphic and skill ranges at their edges, then checks the cell geometry on a map of
 * width 15. There a main row of 15 cells and an offset row of 14 make a stride of 29 indices. The
 * FishingRange tests pass callbacks that record or select cells, so they show which cells are
 * asked about as well as the result.
 */
#include "internal/harvest/harvest.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

TEST(HarvestTest, GraphicAndSkillClasses) {
  struct Case {
    int id;
    bool resource;
    bool fish;
  };
  // Values sit on both sides of the range edges, such as 7509, 7510 and 7511. Ids like 7533 are
  // resources between two blocks of fish.
  for (const Case& c : std::vector<Case>{{7499, false, false},
                                         {7500, true, false},
                                         {7509, true, false},
                                         {7510, false, false},
                                         {7511, true, false},
                                         {7528, true, false},
                                         {7529, true, true},
                                         {7532, true, true},
                                         {7533, true, false},
                                         {7537, true, true},
                                         {7540, true, true},
                                         {7541, true, false},
                                         {7543, true, true},
                                         {7544, true, true},
                                         {7545, false, false},
                                         {7549, false, false},
                                         {7550, true, false},
                                         {7557, true, false},
                                         {7558, false, false}}) {
    EXPECT_EQ(harvest::Resource(c.id), c.resource) << c.id;
    EXPECT_EQ(harvest::Fish(c.id), c.fish) << c.id;
  }
  std::set<int> fishing;
  // Sweeping well past the highest skill makes a stray id show up in the set.
  for (int skill = 0; skill < 300; ++skill)
    if (harvest::Fishing(skill)) fishing.insert(skill);
  EXPECT_EQ(fishing, (std::set<int>{124, 125, 126, 127, 128, 129, 130, 131, 136, 140}));
}

TEST(HarvestTest, DistanceToNeighbours) {
  const int w = 15;
  const int cell = 5 * (2 * w - 1) + 7;  // a main-row cell away from every edge
  EXPECT_EQ(harvest::Distance(w, cell, cell), 0);
  // The cell is 152, with diagonals (12, -2). Adding w gives 167 at (13, -2), one unit away on one
  // axis only.
  for (int edge : {w, w - 1, -w, 1 - w}) EXPECT_EQ(harvest::Distance(w, cell, cell + edge), 1) << edge;
  // A corner step changes both diagonals: cell 153 is at (13, -3), so the distance is 1 + 1.
  for (int corner : {1, -1, 2 * w - 1, 1 - 2 * w}) EXPECT_EQ(harvest::Distance(w, cell, cell + corner), 2) << corner;
  // The same from an offset-row cell.
  const int offset = cell + w;
  // Offset rows take the other branch of the diagonal formula, yet the same four index steps must
  // lead to edge neighbours.
  for (int edge : {w, w - 1, -w, 1 - w}) EXPECT_EQ(harvest::Distance(w, offset, offset + edge), 1) << edge;
  EXPECT_EQ(harvest::Distance(w, offset, cell), 1);
}

TEST(HarvestTest, DistanceDoesNotWrapPastRowEnd) {
  const int w = 15;
  // Last cell of main row 0 and first cell of main row 1 sit at opposite sides.
  EXPECT_NE(harvest::Distance(w, w - 1, 2 * w - 1), 1);
  // Cells 14 and 29 differ by w, which is an edge step elsewhere, but their diagonals (14, -14)
  // and (1, 1) are 28 apart.
  EXPECT_NE(harvest::Distance(w, w - 1, 2 * w - 1), 2);
}

TEST(HarvestTest, FishingRangeStaysInsideTheMap) {
  const int w = 15;
  // 16 strides of 29 and a closing main row of 15 cells, so the last index is 478.
  const int count = 479;
  for (int spot : {0, 1, w, count - 1, count - 2}) {
    std::vector<int> asked;
    // Refusing each cell keeps the search from stopping early, so asked holds all the candidates.
    int range = harvest::FishingRange(w, count, spot, [&](int c) {
      asked.push_back(c);
      return false;
    });
    EXPECT_EQ(range, 3);
    // The spot itself is at distance 0 and is therefore a candidate, even in a map corner.
    ASSERT_FALSE(asked.empty());
    for (int c : asked) {
      EXPECT_GE(c, 0);
      EXPECT_LT(c, count);
      EXPECT_LE(harvest::Distance(w, spot, c), 2);
    }
  }
}

TEST(HarvestTest, FishingRangeByNearestWalkableCell) {
  const int w = 15;
  const int count = 479;
  // Cell 181, far enough from the borders that neither end of the search window is clamped.
  const int spot = 6 * (2 * w - 1) + 7;
  // Cells two edge steps away in one direction, and three.
  const int two = spot + 2 * w;
  // 226 lies past the last index searched, 181 + 30 = 211, while two is exactly that index and so
  // tests the inclusive end.
  const int three = spot + 3 * w;
  ASSERT_EQ(harvest::Distance(w, spot, two), 2);
  ASSERT_EQ(harvest::Distance(w, spot, three), 3);
  EXPECT_EQ(harvest::FishingRange(w, count, spot, [&](int c) { return c == three; }), 3);
  EXPECT_EQ(harvest::FishingRange(w, count, spot, [&](int c) { return c == two; }), 2);
  // An accepted spot counts as a cell within 2 of itself.
  EXPECT_EQ(harvest::FishingRange(w, count, spot, [&](int c) { return c == spot; }), 2);
}

}  // namespace
