/*
 * Looks up maps at the ends and in the middle of the table and compares whole records, then asks
 * for absent ids and expects zeros.
 */
#include "internal/markets/markets.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(MarketsTest, LookupKnownMaps) {
  struct Case {
    int64_t map, npc, templ, cell;
  };
  // The first and last rows, both ends of the sorted table, and two maps
  // whose sellers share a cell.
  for (const Case& c : std::vector<Case>{{2221, 110, 575, 468},
                                         {4287, 158, 580, 639},
                                         {8482, 416, 699, 166},
                                         {10129, 522, 698, 166},
                                         {7510, 341, 561, 300},
                                         {5317, 204, 581, 431}}) {
    auto [m, ok] = markets::Lookup(c.map);
    EXPECT_TRUE(ok) << c.map;
    EXPECT_EQ(m.Map, c.map);
    EXPECT_EQ(m.NPC, c.npc) << c.map;
    EXPECT_EQ(m.Template, c.templ) << c.map;
    EXPECT_EQ(m.Cell, c.cell) << c.map;
  }
}

TEST(MarketsTest, MapWithoutMarketIsAllZero) {
  // 2220 and 10130 lie just outside the first and last rows. The first makes the binary search
  // stop on a row with another id, the second makes it run off the end.
  for (int64_t map : {int64_t(10340), int64_t(0), int64_t(-1), int64_t(2220), int64_t(10130)}) {
    auto [m, ok] = markets::Lookup(map);
    EXPECT_FALSE(ok) << map;
    EXPECT_EQ(m.Map, 0);
    EXPECT_EQ(m.NPC, 0);
    EXPECT_EQ(m.Template, 0);
    EXPECT_EQ(m.Cell, 0);
  }
}

}  // namespace
