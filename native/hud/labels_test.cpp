/*
 * Checks the final tops against hand-worked cases, then the absence of overlaps on a crowded set.
 */
#include "native/hud/labels.h"

#include <gtest/gtest.h>

namespace hud {
namespace {

TEST(SpreadLabels, Cases) {
  struct testCase {
    const char* name;
    std::vector<LabelBox> in;
    double limit;
    std::vector<double> tops;
  } cases[] = {
      {"apart boxes stay", {{0, 0, 10, 10}, {50, 0, 10, 10}}, 500, {0, 0}},
      {"coinciding boxes stack with the gap",
       {{0, 100, 10, 10}, {0, 100, 10, 10}, {0, 100, 10, 10}},
       500,
       {100, 113, 126}},
      {"taken by top, the input order kept", {{0, 105, 10, 10}, {0, 100, 10, 10}}, 500, {113, 100}},
      {"near the banner: above the first collider", {{0, 100, 10, 10}, {0, 100, 10, 10}}, 115, {100, 87}},
      {"no room above: clamped to the banner top", {{0, 5, 10, 10}, {0, 5, 10, 10}}, 20, {5, 10}},
      {"a box touching nothing is left alone, even below the limit", {{0, 300, 10, 10}}, 100, {300}},
  };
  for (const testCase& c : cases) {
    // With gap 3 and limit 115, the second of two boxes at 100 would end at 123, so it goes to 100
    // - 3 - 10 = 87.
    const std::vector<LabelBox> out = spreadLabels(c.in, c.limit, 3);
    ASSERT_EQ(out.size(), c.tops.size()) << c.name;
    for (size_t i = 0; i < out.size(); ++i) {
      EXPECT_DOUBLE_EQ(out[i].top, c.tops[i]) << c.name << " box " << i;
      EXPECT_DOUBLE_EQ(out[i].left, c.in[i].left) << c.name;
    }
  }
}

TEST(SpreadLabels, NoTwoOverlapOnABusyMap) {
  std::vector<LabelBox> boxes;
  // The remainders scatter the boxes the same way on every run. Even 49 pushes of 33 from top 199
  // end at 1846, well under the limit of 10000, so the clamp stays out of play.
  for (int k = 0; k < 50; ++k) boxes.push_back({double((k * 37) % 300), double((k * 53) % 200), 60, 30});
  const std::vector<LabelBox> out = spreadLabels(boxes, 10000, 3);
  for (size_t i = 0; i < out.size(); ++i) {
    for (size_t j = i + 1; j < out.size(); ++j) EXPECT_FALSE(out[i].overlaps(out[j], 3)) << i << " and " << j;
  }
}

}  // namespace
}  // namespace hud
