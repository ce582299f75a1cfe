/*
 * Checks the correction table that Rows returns: the rules each row must keep, the exact contents
 * of the first row, and that every caller gets an independent copy.
 */
#include "native/recipepatch/recipepatch.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(RecipePatchTest, TableKeepsItsInvariants) {
  std::vector<recipepatch::Row> rows = recipepatch::Rows();
  ASSERT_FALSE(rows.empty());
  std::set<int64_t> outputs;
  for (const recipepatch::Row& r : rows) {
    // insert reports false when the output is already in the set, which exposes a duplicate.
    EXPECT_TRUE(outputs.insert(r.Output).second) << "output " << r.Output << " twice";
    EXPECT_GE(r.Ingredients.size(), 1u) << r.Output;
    EXPECT_LE(r.Ingredients.size(), 8u) << r.Output;
    for (size_t i = 0; i < r.Ingredients.size(); ++i) {
      EXPECT_GE(r.Ingredients[i].Quantity, 1) << r.Output;
      EXPECT_LE(r.Ingredients[i].Quantity, 50) << r.Output;
      if (i > 0) {
        EXPECT_LT(r.Ingredients[i - 1].Template, r.Ingredients[i].Template) << r.Output;
      }
    }
  }
  const recipepatch::Row& first = rows.front();
  EXPECT_EQ(first.Skill, 12);
  EXPECT_EQ(first.Output, 638);
  // A wrong size ends the test here, before indexes up to 3 are read.
  ASSERT_EQ(first.Ingredients.size(), 4u);
  EXPECT_EQ(first.Ingredients[0].Template, 350);
  EXPECT_EQ(first.Ingredients[0].Quantity, 10);
  EXPECT_EQ(first.Ingredients[3].Template, 2254);
  EXPECT_EQ(first.Ingredients[3].Quantity, 5);
}

TEST(RecipePatchTest, EveryCallIsAFreshCopy) {
  std::vector<recipepatch::Row> a = recipepatch::Rows();
  a.front().Ingredients.clear();
  a.pop_back();
  std::vector<recipepatch::Row> b = recipepatch::Rows();
  // One row was popped from a, so an untouched table must be exactly one longer.
  EXPECT_EQ(b.size(), a.size() + 1);
  EXPECT_EQ(b.front().Ingredients.size(), 4u);
}

}  // namespace
