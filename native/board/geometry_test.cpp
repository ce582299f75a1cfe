/*
 * Checks the board geometry on open maps of width 15, with cells named by their diagonal
 * coordinates, and on a map larger than a board for the limit of 4096 cells. The tests go from
 * coordinates and distance through walkable cells and cell sets to sight, reach and routes, each
 * layer resting on the ones before it. Expected counts follow from counting edge steps by hand.
 */
#include "native/board/geometry.h"

#include <gtest/gtest.h>

#include "native/board/board_test_support.h"

namespace board {
namespace {

constexpr int W = 15;

int64_t at(int64_t x, int64_t y) { return cellAt({x, y}, W); }

TEST(Coordinates, CellsOfAWidth15Map) {
  struct {
    int64_t cell;
    xy want;
  } cases[] = {{0, {0, 0}}, {1, {1, -1}}, {15, {1, 0}}, {29, {1, 1}}, {14, {14, -14}}, {75, {5, 0}}};
  // Both directions are checked, so an error made alike in coordinates and cellAt cannot hide
  // behind a round trip.
  for (auto& c : cases) {
    EXPECT_EQ(coordinates(c.cell, W), c.want) << c.cell;
    EXPECT_EQ(cellAt(c.want, W), c.cell) << c.cell;
  }
}

TEST(Coordinates, EveryCellOfAMapComesBack) {
  maps::Map m = openMap(W, 17);
  for (int64_t n = 0; n < int64_t(m.Cells.size()); ++n) ASSERT_EQ(cellAt(coordinates(n, W), W), n);
}

TEST(Distance, EdgeNeighboursAreOneAwayCornersTwo) {
  EXPECT_EQ(distance(0, 15, W), 1);
  EXPECT_EQ(distance(0, 1, W), 2);
  EXPECT_EQ(distance(0, 29, W), 2);
  int64_t c = at(6, 1);
  for (int64_t off : {W, W - 1, -W, 1 - W}) EXPECT_EQ(distance(c, c + off, W), 1) << off;
  // These offsets change both coordinates by one, as +1 gives (1, -1) and +29 gives (1, 1), so the
  // cells touch at a corner and are two steps apart.
  for (int64_t off : {1, -1, 2 * W - 1, 1 - 2 * W}) EXPECT_EQ(distance(c, c + off, W), 2) << off;
  // 4 in x and 3 in y; the sign of the difference must not matter.
  EXPECT_EQ(distance(at(3, 2), at(7, -1), W), 7);
}

TEST(Walkable, NeedsAnActiveWalkableCellOfTheBoard) {
  maps::Map m = openMap(64, 33);  // more cells than a board holds
  m.Cells[3].Walkable = false;
  m.Cells[4].Active = false;
  EXPECT_TRUE(walkable(m, 0));
  EXPECT_FALSE(walkable(m, 3));
  EXPECT_FALSE(walkable(m, 4));
  EXPECT_FALSE(walkable(m, -1));
  // 4095 is the last cell of a board. The map goes on beyond it, so the next check fails by the
  // board's limit and not by the map's size.
  EXPECT_TRUE(walkable(m, 4095));
  EXPECT_FALSE(walkable(m, 4096));
}

TEST(CellSetTest, KeepsBoardCellsOnly) {
  CellSet s;
  // The second 7 adds nothing and the last three lie outside the board, which leaves 0, 7 and
  // 4095.
  for (int64_t c : std::vector<int64_t>{0, 7, 7, 4095, -1, 4096, int64_t(1) << 40}) s.insert(c);
  EXPECT_EQ(s.size(), 3u);
  EXPECT_TRUE(s.contains(7));
  EXPECT_TRUE(s.contains(4095));
  EXPECT_FALSE(s.contains(-1));
  EXPECT_FALSE(s.contains(4096));
  EXPECT_FALSE(s.contains(8));
}

TEST(Sight, Cases) {
  // From (5,0) the straight line to (9,0) crosses (6,0), (7,0), (8,0); the
  // line to (7,2) passes exactly through corners and crosses (6,1) only.
  struct {
    const char* name;
    int64_t from, to;
    std::vector<int64_t> opaque, blocked;
    bool want;
  } cases[] = {
      {"to itself", at(5, 0), at(5, 0), {}, {}, true},
      {"open line", at(5, 0), at(9, 0), {}, {}, true},
      {"opaque cell on the line", at(5, 0), at(9, 0), {at(7, 0)}, {}, false},
      {"fighter on the line", at(5, 0), at(9, 0), {}, {at(8, 0)}, false},
      {"opaque and occupied ends", at(5, 0), at(9, 0), {at(5, 0), at(9, 0)}, {at(5, 0), at(9, 0)}, true},
      {"opaque cells beside a corner", at(5, 0), at(7, 2), {at(6, 0), at(5, 1), at(7, 1), at(6, 2)}, {}, true},
      {"opaque diagonal cell", at(5, 0), at(7, 2), {at(6, 1)}, {}, false},
      {"fighter on the diagonal cell", at(5, 0), at(7, 2), {}, {at(6, 1)}, false},
      {"opaque cell off the line", at(5, 0), at(9, 0), {at(7, 1)}, {}, true},
      {"negative cell", -1, at(5, 0), {}, {}, false},
      {"cell past the map", at(5, 0), 479, {}, {}, false},
  };
  for (auto& c : cases) {
    maps::Map m = openMap(W, 17);
    for (int64_t n : c.opaque) m.Cells[size_t(n)].LineOfSight = false;
    CellSet blocked;
    for (int64_t n : c.blocked) blocked.insert(n);
    EXPECT_EQ(sight(m, c.from, c.to, blocked), c.want) << c.name;
    // Sight must be the same both ways, also where the line passes through corners or an end is
    // itself opaque.
    EXPECT_EQ(sight(m, c.to, c.from, blocked), c.want) << c.name << " (reversed)";
  }
}

TEST(Sight, NoneOnNarrowMapsOrBeyondTheBoard) {
  // On a map one cell wide even a cell to itself is refused, although the line would have no cell
  // to cross.
  EXPECT_FALSE(sight(openMap(1, 5), 0, 0, {}));
  maps::Map big = openMap(64, 33);
  EXPECT_TRUE(sight(big, 4095, 4095, {}));
  EXPECT_FALSE(sight(big, 4096, 4096, {}));
  EXPECT_FALSE(sight(big, 0, 4100, {}));
}

TEST(Reachable, ZeroMovementPointsHoldTheStartAlone) {
  maps::Map m = openMap(W, 17);
  Predecessors t = reachable(m, at(6, 1), 0, {}, {});
  EXPECT_EQ(t.size(), 1u);
  EXPECT_TRUE(t.contains(at(6, 1)));
  EXPECT_EQ(t.from(at(6, 1)), at(6, 1));
}

TEST(Reachable, CountsWavesOfEdgeSteps) {
  maps::Map m = openMap(W, 17);
  Predecessors t = reachable(m, at(8, 1), 2, {}, {});
  EXPECT_EQ(t.size(), 13u);  // 1 + 4 + 8
  EXPECT_TRUE(t.contains(at(10, 1)));
  EXPECT_TRUE(t.contains(at(9, 2)));
  EXPECT_FALSE(t.contains(at(11, 1)));
  EXPECT_TRUE(t.contains(at(8, 1) + 1));  // a corner neighbour, two steps away
  // (9,2) can be entered from (9,1) and from (8,2). Offset W is tried first, so (9,1) is earlier
  // in the frontier.
  EXPECT_EQ(t.from(at(9, 2)), at(9, 1));  // the first frontier cell wins the tie
}

TEST(Reachable, StopCellsAreEnteredButNotLeft) {
  maps::Map m = openMap(W, 17);
  int64_t start = at(8, 1);
  CellSet stop;
  for (int64_t off : {W, W - 1, -W, 1 - W}) stop.insert(start + off);
  // The start is a stop cell too and must still be left, or the table would hold one cell instead
  // of five.
  stop.insert(start);
  for (int mp : {1, 5}) {
    Predecessors t = reachable(m, start, mp, {}, stop);
    EXPECT_EQ(t.size(), 5u) << mp;
    for (int64_t off : {W, W - 1, -W, 1 - W}) EXPECT_TRUE(t.contains(start + off)) << mp;
  }
}

TEST(Reachable, NeverEntersBlockedUnwalkableOrWrappedCells) {
  maps::Map m = openMap(W, 17);
  // From cell 0 the offset W-1 lands on cell 14 at the far end of the row.
  Predecessors edge = reachable(m, 0, 1, {}, {});
  // Of the four offsets from cell 0 two are negative and one wraps to the far end of the row, so
  // only cell 15 joins the start.
  EXPECT_EQ(edge.size(), 2u);
  EXPECT_TRUE(edge.contains(15));
  EXPECT_FALSE(edge.contains(14));

  int64_t start = at(8, 1);
  m.Cells[size_t(at(9, 1))].Walkable = false;
  m.Cells[size_t(at(8, 2))].Active = false;
  CellSet blocked;
  blocked.insert(at(7, 1));
  // One neighbour is unwalkable, one inactive and one blocked; (8,0) is the only one left.
  Predecessors t = reachable(m, start, 1, blocked, {});
  EXPECT_EQ(t.size(), 2u);
  EXPECT_TRUE(t.contains(at(8, 0)));
}

TEST(Route, FollowsThePredecessorsFromTheStart) {
  maps::Map m = openMap(W, 17);
  int64_t start = at(8, 1), to = at(10, 2);
  Predecessors t = reachable(m, start, 3, {}, {});
  std::vector<int64_t> r = route(t, start, to);
  // The target is 2 + 1 = 3 steps away, which makes four cells with the start.
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r.front(), start);
  EXPECT_EQ(r.back(), to);
  for (size_t k = 1; k < r.size(); ++k) EXPECT_EQ(distance(r[k - 1], r[k], W), 1);

  EXPECT_TRUE(route(t, start, start).empty());
  // (12,1) is four steps from the start and the table was built for three.
  EXPECT_TRUE(route(t, start, at(12, 1)).empty());
  // A route asked from another cell than the table's start does not exist.
  EXPECT_TRUE(route(t, at(9, 1), to).empty());
}

}  // namespace
}  // namespace board
