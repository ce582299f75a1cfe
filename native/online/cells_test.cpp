/*
 * Checks the cell and step codes at the ends of their ranges, then the grid arithmetic on rows of
 * width 15 and 2. The functions under test keep no state, so the tests are independent of one
 * another.
 */
#include "native/online/cells.h"

#include <gtest/gtest.h>

namespace online {
namespace {

TEST(Cells, CodesRoundTripAtTheEdges) {
  struct {
    int cell;
    std::string code;
  } cases[] = {{0, "aa"}, {63, "a_"}, {64, "ba"}, {4095, "__"}, {1234, "ts"}};
  for (const auto& c : cases) {
    EXPECT_EQ(EncodeCell(c.cell), c.code) << c.cell;
    EXPECT_EQ(DecodeCell(c.code), c.cell) << c.code;
  }
  for (std::string_view bad : {"", "a", "aaa", "a!", " a", "a\0"}) {
    EXPECT_FALSE(DecodeCell(bad)) << bad;
  }
  EXPECT_EQ(CellValue('-'), 62);
  EXPECT_EQ(CellValue('+'), -1);
  // This byte is negative where char is signed, so it checks the table index.
  EXPECT_EQ(CellValue('\xe9'), -1);
}

TEST(Cells, StepCodesTakeOnlyDirectionsZeroToSeven) {
  EXPECT_EQ(EncodeStep(7, 64), "hba");
  auto s = DecodeStep("hba");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->Direction, 7);
  EXPECT_EQ(s->Cell, 64);
  // The letter i has the value 8, the first past the last direction.
  for (std::string_view bad : {"iaa", "_aa", "a", "aaaa", "a?a"}) EXPECT_FALSE(DecodeStep(bad)) << bad;
}

TEST(Cells, NeighbourStepsDoNotWrapAroundRows) {
  // Width 15: cell 14 ends a long row, cell 16 lies in the short row.
  EXPECT_EQ(HalfColumn(14, 15), 28);
  EXPECT_EQ(HalfColumn(15, 15), 1);
  EXPECT_FALSE(NeighbourStep(14, 0, 15));
  // Cell 46 lies inside a short row, away from both ends, so all eight steps reach true
  // neighbours.
  for (int d = 0; d < 8; ++d) {
    EXPECT_TRUE(NeighbourStep(46, d, 15)) << "direction " << d;
  }
  // Direction 8 is refused here, although DirectionOffset would mask it to 0.
  EXPECT_FALSE(NeighbourStep(16, 8, 15));
  // On width 2 the first and the fourth direction share their offset.
  EXPECT_EQ(DirectionOffset(0, 2), 1);
  EXPECT_EQ(DirectionOffset(3, 2), 1);
  int offsets15[8] = {1, 15, 29, 14, -1, -15, -29, -14};
  for (int d = 0; d < 8; ++d) EXPECT_EQ(DirectionOffset(d, 15), offsets15[d]);
}

}  // namespace
}  // namespace online
