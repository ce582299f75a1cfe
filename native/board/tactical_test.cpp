/*
 * Draws small maps with DrawTactical and reads back pixels or queued quads to pin down how cells
 * are classed, coloured and layered. Flags of single cells are changed on a map from openMap, then
 * expectAt renders a new batch and compares a table of probes. Edge softening is checked on the
 * quads instead, where tints and passes can be counted.
 */
#include <gtest/gtest.h>

#include "native/board/board_test_support.h"
#include "native/board/draw.h"
#include "native/board/draw_test_support.h"

namespace board {
namespace {

// The RGB values repeat those of tactical.cpp, so a palette change has to be made in both places.
constexpr imaging::RGBA floorMain{214, 205, 172, 0}, floorOffset{198, 188, 153, 0}, hole{24, 25, 20, 0},
    top{112, 101, 80, 0}, leftWall{72, 64, 50, 0}, rightWall{48, 42, 33, 0}, nothing{0, 0, 0, 0};

void makeHole(maps::Map& m, int cell) { m.Cells[size_t(cell)].Walkable = false; }
// Both flags must go: classify asks for walkability before sight, so a cell that merely stops
// sight could still be drawn as floor.
void makeBlock(maps::Map& m, int cell) {
  m.Cells[size_t(cell)].Walkable = false;
  m.Cells[size_t(cell)].LineOfSight = false;
}

struct probe {
  const char* what;
  double x, y;  // map pixels
  imaging::RGBA want;
};

// Probes stay in map pixels and move with the map: (106, 15) at scale 2 and offset (80, 40) is
// read at (292, 70).
void expectAt(const maps::Map& m, double x, double y, double scale, int w, int h, const std::vector<probe>& probes) {
  view::Batch b = packed();
  DrawTactical(b, &m, x, y, scale);
  const imaging::Image f = render(b, w, h);
  for (const probe& p : probes) {
    EXPECT_EQ(rgbAt(f, p.x * scale + x, p.y * scale + y), p.want) << p.what << " at scale " << scale;
  }
}

TEST(Tactical, FloorVoidBlocksAndNothingForInactiveCells) {
  // Width 4: cells 0-3 and 7-10 are main rows, 4-6 and 11-13 offset rows.
  maps::Map m = openMap(4, 3);
  makeHole(m, 8);
  makeBlock(m, 9);
  m.Cells[10].Active = false;
  for (double scale : {1.0, 2.0}) {
    expectAt(m, 40 * scale, 20 * scale, scale, int(240 * scale), int(110 * scale),
             {
                 {"main-row floor", 53, 54, floorMain},
                 {"offset-row floor", 26.5, 40.5, floorOffset},
                 {"void", 53, 27, hole},
                 {"inactive cell", 159, 27, nothing},
                 {"block top over its own diamond", 106, 15, top},
                 // 12 px higher than the diamond: over the floor cell two rows up.
                 {"block top lifted over the next floor", 106, 7, top},
                 {"left wall", 98, 31, leftWall},
                 {"right wall", 114, 31, rightWall},
                 {"below the block's bottom corner", 106, 50, floorMain},
             });
  }
}

TEST(Tactical, NoFloorBeyondTheBoardsLastCell) {
  // 4141 cells: 4100 and 4101 are walkable but past the board.
  maps::Map m = openMap(46, 46);
  makeBlock(m, 4101);
  // Walkable again, so the cell has to become a block because of its place on the map and not
  // because of this flag.
  m.Cells[4101].Walkable = true;
  ASSERT_TRUE(m.Cells[4100].Walkable);
  // Cell 4090 lies in the row above, 4100 at (265, 1215), 4101 beside it.
  expectAt(m, -200, -1180, 1, 200, 80,
           {
               {"walkable past the board, in sight", 265, 1215, hole},
               {"walkable past the board, no sight", 318, 1203, top},
           });
}

TEST(Tactical, NothingWithoutABoard) {
  const maps::Map narrow = openMap(1, 3);
  for (const maps::Map* m : {static_cast<const maps::Map*>(nullptr), &narrow}) {
    view::Batch b = packed();
    DrawTactical(b, m, 0, 0, 1);
    EXPECT_TRUE(b.Vertices.empty());
  }
}

TEST(Tactical, FloorEdgesAreSoftened) {
  maps::Map m = openMap(2, 1);
  view::Batch b = packed();
  DrawTactical(b, &m, 0, 0, 1);
  // Per floor cell: the fill, four faded edges and two softening passes of four.
  EXPECT_EQ(quads(b).size(), m.Cells.size() * 13);
  // The softening alpha of 90 reaches the batch as 27 and 72, premultiplied and cut down: 150 * 27
  // / 255 = 15.9 gives 15.
  EXPECT_EQ(tinted(b, {15, 14, 11, 27}).size(), m.Cells.size() * 4);
  EXPECT_EQ(tinted(b, {42, 39, 29, 72}).size(), m.Cells.size() * 4);
}

}  // namespace
}  // namespace board
