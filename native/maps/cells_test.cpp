/*
 * Tests the cell decoder and the opening of cells on small maps built in memory. Texts come either
 * from the test writer, which encodes given cells so that decoding must return equal ones, or from
 * literal strings whose bits are worked out by hand. The literals matter because a writer and a
 * decoder that shared one wrong bit position would still agree. Failed decodes are compared by
 * their exact message, and the map must then hold no cells.
 */
#include "native/maps/cells.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testkit/map_writer.h"

namespace {

maps::Map sized(int w, int h) {
  maps::Map m;
  m.Width = w;
  m.Height = h;
  return m;
}

// Ground has all 11 bits set and Object1 all 14. Object2 has bit 13 set and bit 12 clear, and
// Flip1 differs from Flip2, so swapped neighbours show up as a mismatch.
maps::Cell fullCell() {
  maps::Cell c;
  c.Active = true;
  c.Walkable = true;
  c.Interactive = true;
  c.LineOfSight = true;
  c.Ground = 0x7FF;
  c.Object1 = 0x3FFF;
  c.Object2 = 0x2ABC;
  c.Level = 9;
  c.Slope = 15;
  c.Rotation = 3;
  c.Rotation1 = 2;
  c.Movement = 7;
  c.Flip = true;
  c.Flip1 = true;
  c.Flip2 = false;
  return c;
}

TEST(DecodeTest, DimensionsAndCellCount) {
  struct Case {
    int w, h;
    size_t textLen;
    std::string err;  // empty: decodes
  };
  // 65 by 33 gives 2145 + 64 * 32 = 4193 cells, just past the limit, while 4096 by 1 has no short
  // rows and lands exactly on it.
  for (const Case& c : std::vector<Case>{
           {15, 17, 4790, ""},
           {15, 17, 4789, "expected 479 cells, got 4789 bytes"},
           {15, 17, 4800, "expected 479 cells, got 4800 bytes"},
           {2, 1, 20, ""},
           {1, 5, 10, "invalid dimensions"},
           {4097, 1, 10, "invalid dimensions"},
           {2, 0, 10, "invalid dimensions"},
           {-3, 2, 10, "invalid dimensions"},
           {65, 33, 41930, "4193 cells exceed movement protocol limit"},
           {4096, 1, 40960, ""},
       }) {
    maps::Map m = sized(c.w, c.h);
    auto r = maps::decode(m, std::string(c.textLen, 'a'));
    if (c.err.empty()) {
      ASSERT_TRUE(r) << c.w << "x" << c.h << ": " << r.error().Message();
      EXPECT_EQ(m.Cells.size() * 10, c.textLen);
    } else {
      ASSERT_FALSE(r) << c.w << "x" << c.h;
      EXPECT_EQ(r.error().Message(), c.err);
      EXPECT_TRUE(m.Cells.empty());
    }
  }
}

TEST(DecodeTest, FieldsRoundTripThroughTheirBits) {
  maps::Cell a = fullCell();
  maps::Cell b;
  b.Active = true;
  // Sparse bits tell the source characters apart: 0x401 needs bit 10 from the first character and
  // bit 0 from the fourth.
  b.Ground = 0x401;
  b.Object1 = 0x1041;
  b.Object2 = 0x1001;
  b.Level = 7;
  b.Slope = 1;
  b.Rotation1 = 1;
  // Below 2, so the cell is active but not walkable.
  b.Movement = 1;
  b.Flip2 = true;
  maps::Cell inactive;
  inactive.LineOfSight = true;
  maps::Map m = sized(2, 2);  // 2*2 + 1*1 = 5 cells
  ASSERT_TRUE(maps::decode(m, testkit::CellText({a, b, inactive, maps::Cell{}, a})));
  ASSERT_EQ(m.Cells.size(), 5u);
  EXPECT_EQ(m.Cells[0], a);
  EXPECT_EQ(m.Cells[1], b);
  EXPECT_FALSE(m.Cells[1].Walkable);
  EXPECT_EQ(m.Cells[2], inactive);
  EXPECT_EQ(m.Cells[3], maps::Cell{});
}

TEST(DecodeTest, KnownCharacters) {
  // "H" is 33 (active, line of sight); "h" is 7 (level 7); "G" is 32:
  // movement 4; "b" ground 1; "E" is 30: slope 7, flip; "d" "_": object 1
  // = 3 << 6 | 63; "R" is 43: rotation 2, flip 1, interactive, object 2 bit
  // 12; "a" "b": object 2 low bits 1.
  maps::Map m = sized(2, 1);
  ASSERT_TRUE(maps::decode(m, "HhGbEd_RabaaaaaaaaaA"));
  const maps::Cell& c = m.Cells[0];
  EXPECT_TRUE(c.Active);
  EXPECT_TRUE(c.LineOfSight);
  EXPECT_EQ(c.Level, 7);
  EXPECT_EQ(c.Movement, 4);
  EXPECT_TRUE(c.Walkable);
  EXPECT_EQ(c.Ground, 1);
  EXPECT_EQ(c.Slope, 7);
  EXPECT_TRUE(c.Flip);
  EXPECT_EQ(c.Object1, 3 << 6 | 63);
  EXPECT_EQ(c.Rotation1, 2);
  EXPECT_TRUE(c.Flip1);
  EXPECT_FALSE(c.Flip2);
  EXPECT_TRUE(c.Interactive);
  EXPECT_EQ(c.Object2, 1 << 12 | 1);
  // Bit 0x20 clear: only line of sight, whatever the rest says.
  EXPECT_EQ(m.Cells[1], maps::Cell{});
  // The first character has value 1, so 0x20 is clear; the nine after it have all six bits set and
  // must be ignored.
  ASSERT_TRUE(maps::decode(m, "b_________aaaaaaaaaa"));
  maps::Cell seeThrough;
  seeThrough.LineOfSight = true;
  EXPECT_EQ(m.Cells[0], seeThrough);
}

TEST(DecodeTest, CharacterOutsideTheAlphabet) {
  for (char bad : {'%', ' ', '+', '.', '\0', '\xC3'}) {
    maps::Map m = sized(2, 1);
    std::string text(20, 'a');
    text[10 + 9] = bad;  // last character of an inactive cell
    auto r = maps::decode(m, text);
    ASSERT_FALSE(r) << int(bad);
    EXPECT_EQ(r.error().Message(), "invalid data at cell 1");
    EXPECT_TRUE(m.Cells.empty());
  }
}

TEST(ApplyOpenCellsTest, OpensOnlyCellsInside) {
  maps::Map m = sized(2, 1);
  m.Cells.resize(2);
  m.Cells[1].Active = true;
  m.Cells[1].Movement = 5;
  // -1 and 2 lie just outside the two cells. Cell 0 is raised from movement 0 to 4, while cell 1
  // keeps its 5.
  m.ApplyOpenCells(std::vector<int>{-1, 2, 0, 1});
  EXPECT_TRUE(m.Cells[0].Active);
  EXPECT_TRUE(m.Cells[0].Walkable);
  EXPECT_TRUE(m.Cells[0].LineOfSight);
  EXPECT_EQ(m.Cells[0].Movement, 4);
  EXPECT_EQ(m.Cells[1].Movement, 5);
  EXPECT_TRUE(m.Cells[1].Walkable);

  maps::Map untouched = sized(2, 1);
  untouched.Cells.resize(2);
  untouched.ApplyOpenCells(std::vector<int>{-1, 2});
  EXPECT_EQ(untouched.Cells, std::vector<maps::Cell>(2));
}

}  // namespace
