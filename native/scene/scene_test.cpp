/*
 * Pins down the cell geometry and the sprite list with hand-computed numbers. The tests build
 * small maps with FlatMap, change single cells and compare Center, Corners, Pick and Build with
 * exact values. Corners and Pick rest on Center, so a failure in CenterTest is the first to look
 * at. The PrintTo overloads let a failed comparison show readable points and sprites.
 */
#include "native/scene/scene.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "testkit/map_writer.h"

namespace scene {
// GoogleTest finds these overloads by argument-dependent lookup, so they must stay in the
// namespace of the types they print.
void PrintTo(const Point& p, std::ostream* os) { *os << "(" << p.X << ", " << p.Y << ")"; }
void PrintTo(const Sprite& s, std::ostream* os) {
  *os << "{cell " << s.Cell << " layer " << s.Layer << " id " << s.ID << " frame " << s.Frame << " at (" << s.X << ", "
      << s.Y << ") scale (" << s.ScaleX << ", " << s.ScaleY << ") angle " << s.Angle
      << (s.Interactive ? " interactive}" : "}");
}
}  // namespace scene

namespace {

using scene::Point;

using testkit::FlatMap;

TEST(CenterTest, FullAndOffsetRows) {
  // Width 15 gives a stride of 29: cells 0 to 14 form a full row, 15 to 28 the offset row, and 29
  // starts the next full row.
  maps::Map m = FlatMap(15, 17);
  struct Case {
    int cell;
    Point want;
  };
  for (const Case& c : std::vector<Case>{
           {0, {0, 0}},
           {14, {742, 0}},
           {15, {26.5, 13.5}},
           {16, {79.5, 13.5}},
           {28, {715.5, 13.5}},
           {29, {0, 27}},
           {58, {0, 54}},
           {44, {26.5, 40.5}},
       }) {
    EXPECT_EQ(scene::Center(m, c.cell), c.want) << c.cell;
  }
  m.Cells[29].Level = 9;
  // Two levels above the base lift the cell by 40 pixels: 27 - 40 = -13.
  EXPECT_EQ(scene::Center(m, 29), (Point{0, -13}));
  m.Cells[15].Level = 0;
  // Seven levels below the base push it down by 140 pixels: 13.5 + 140 = 153.5.
  EXPECT_EQ(scene::Center(m, 15), (Point{26.5, 153.5}));
}

TEST(CornersTest, RaisedCorners) {
  maps::Map m = FlatMap(15, 17);
  // Centre of cell 14, the last of the first row: 14 * 53 = 742.
  const double x = 742, y = 0;
  struct Case {
    int slope;
    std::array<double, 4> lift;  // left, top, right, bottom
  };
  for (const Case& c : std::vector<Case>{
           {1, {0, 0, 0, 0}},
           {0, {0, 0, 0, 0}},
           {-4, {0, 0, 0, 0}},
           {2, {20, 0, 0, 0}},
           {3, {0, 20, 0, 0}},
           {9, {0, 0, 0, 20}},
           {6, {20, 0, 20, 0}},
           {7, {0, 20, 20, 0}},
           {16, {20, 20, 20, 20}},
       }) {
    // Slopes of 1 and below lift nothing; above that, slope - 1 is the corner mask, so 16 gives 15
    // and lifts all four.
    m.Cells[14].Slope = c.slope;
    std::array<Point, 4> want = {Point{x - 26.5, y - c.lift[0]}, Point{x, y - 13.5 - c.lift[1]},
                                 Point{x + 26.5, y - c.lift[2]}, Point{x, y + 13.5 - c.lift[3]}};
    EXPECT_EQ(scene::Corners(m, 14), want) << c.slope;
  }
}

TEST(PickTest, DiamondEdgesAndOverlap) {
  maps::Map m = FlatMap(15, 17);
  struct Case {
    double x, y;
    int want;
  };
  for (const Case& c : std::vector<Case>{
           {0, 0, 0},
           {26.5, 0, 15},   // corner of 0, 1 and 15: the highest index
           {768.5, 0, 14},  // right corner of the last cell of the row
           {769, 0, -1},
           {0, -13.5, 0},  // top corner
           {0, -13.6, -1},
           {13.25, 6.75, 15},  // shared edge of 0 and 15
           {13.25, 6.7, 0},
           {-26.5, 0, 0},  // left corner
           {-27, 0, -1},
       }) {
    EXPECT_EQ(scene::Pick(m, c.x, c.y), c.want) << c.x << "," << c.y;
  }
  // A raised top corner bends the upper edges upwards.
  m.Cells[0].Slope = 3;
  // Slope 3 lifts only the top corner, from -13.5 to -33.5.
  EXPECT_EQ(scene::Pick(m, 0, -33.5), 0);
  // Halfway to the right corner the upper edge lies at half of -33.5, so -16.75 is still on it and
  // -16.8 is outside.
  EXPECT_EQ(scene::Pick(m, 13.25, -16.75), 0);
  EXPECT_EQ(scene::Pick(m, 13.25, -16.8), -1);
}

TEST(PickTest, InactiveCellsAreNeverHit) {
  maps::Map m = FlatMap(15, 17);
  for (maps::Cell& c : m.Cells) c.Active = false;
  m.Cells[1].Active = true;
  // The origin is the centre of cell 0, which is inactive, and the left corner of cell 1 starts
  // only at 26.5.
  EXPECT_EQ(scene::Pick(m, 0, 0), -1);
  EXPECT_EQ(scene::Pick(m, 26.5, 0), 1);  // shared corner: only the active one
  // A point beyond every cell of the small map.
  EXPECT_EQ(scene::Pick(FlatMap(2, 1), 100, 100), -1);
}

TEST(BuildTest, OrderAndLayers) {
  maps::Map m = FlatMap(2, 1);
  m.Background = 12;
  m.Cells[0].Ground = 5;
  m.Cells[0].Object1 = 6;
  m.Cells[0].Object2 = 7;
  m.Cells[0].Interactive = true;
  m.Cells[1].Object1 = 8;  // no ground: only the object
  m.Cells[1].Object2 = 9;
  // Layer by layer, not cell by cell: both first-layer objects precede the second-layer ones. Only
  // the second-layer object of cell 0 is interactive, though the flag belongs to the whole cell.
  std::vector<scene::Sprite> want = {
      {-1, 0, 12, 1, 0, 0, 1, 1, 0, false}, {0, 0, 5, 1, 0, 0, 1, 1, 0, false}, {0, 1, 6, 1, 0, 0, 1, 1, 0, false},
      {1, 1, 8, 1, 53, 0, 1, 1, 0, false},  {0, 2, 7, 1, 0, 0, 1, 1, 0, true},  {1, 2, 9, 1, 53, 0, 1, 1, 0, false},
  };
  EXPECT_EQ(scene::Build(m), want);

  m.Background = 0;
  m.Cells[1].Active = false;
  // Without the background and cell 1, just the three pictures of cell 0 remain, in the same
  // order.
  EXPECT_EQ(scene::Build(m), (std::vector<scene::Sprite>{want[1], want[2], want[4]}));
}

TEST(BuildTest, TurnsAndMirrors) {
  struct Case {
    int slope, rotation;
    bool flip;
    int frame;
    double angle, scaleX, scaleY;
  };
  for (const Case& c : std::vector<Case>{
           {1, 0, false, 1, 0, 1, 1},
           {1, 1, false, 1, 90, 0.5185, 1.9286},
           {1, 1, true, 1, 90, -0.5185, 1.9286},
           {1, 2, true, 1, 180, -1, 1},
           {1, 3, false, 1, 270, 0.5185, 1.9286},
           {4, 1, false, 4, 0, 1, 1},  // sloped: never turned, frame = slope
           {4, 1, true, 4, 0, -1, 1},
           {0, 1, false, 1, 0, 1, 1},  // no shape: frame 1, not flat either
       }) {
    maps::Map m = FlatMap(2, 1);
    m.Cells[0].Ground = 3;
    m.Cells[0].Slope = c.slope;
    m.Cells[0].Rotation = c.rotation;
    m.Cells[0].Flip = c.flip;
    std::vector<scene::Sprite> got = scene::Build(m);
    // Must hold before got[0] is read.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].Frame, c.frame) << c.slope << "/" << c.rotation;
    EXPECT_EQ(got[0].Angle, c.angle) << c.slope << "/" << c.rotation;
    // Exact comparison of doubles works because the expected scales are the same literals as the
    // constants in use, and negation loses nothing.
    EXPECT_EQ(got[0].ScaleX, c.scaleX) << c.slope << "/" << c.rotation;
    EXPECT_EQ(got[0].ScaleY, c.scaleY) << c.slope << "/" << c.rotation;
  }
}

TEST(BuildTest, ObjectLayersTurnAndMirrorByTheirOwnFlags) {
  maps::Map m = FlatMap(2, 1);
  m.Cells[0].Rotation = 1;  // the ground's turn
  m.Cells[0].Object1 = 4;
  m.Cells[0].Rotation1 = 1;
  m.Cells[0].Flip1 = true;
  m.Cells[0].Object2 = 5;
  m.Cells[0].Flip = true;  // the ground's mirror
  m.Cells[0].Flip2 = true;
  std::vector<scene::Sprite> got = scene::Build(m);
  // Cell 0 has no ground graphic, so its ground turn and mirror produce no picture and must not
  // leak into the two object pictures.
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].Angle, 90);
  EXPECT_EQ(got[0].ScaleX, -0.5185);
  EXPECT_EQ(got[1].Angle, 0);  // object 2 never turns
  EXPECT_EQ(got[1].ScaleX, -1);
  EXPECT_EQ(got[1].ScaleY, 1);
}

}  // namespace
