/*
 * Checks the recipe loaders against small tables written to a temporary folder, and the patch step
 * on a table built in memory. The expected corrections come from recipepatch::Rows() itself, so
 * the tests follow the built-in list instead of repeating it. Tables written as t.tsv are read
 * with loadRecipeTable directly, which keeps corrections out of the comparison.
 */
#include "native/catalog/recipes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "native/recipepatch/recipepatch.h"
#include "testkit/tempdir.h"

namespace {

using catalog::Ingredient;
using catalog::Recipe;

// Builds the recipe a correction should end up as, so that whole recipes can be compared with ==.
Recipe fromRow(const recipepatch::Row& row) {
  Recipe r{row.Output, {}};
  for (const auto& i : row.Ingredients) r.Ingredients.push_back({i.Template, i.Quantity});
  return r;
}

class RecipesTest : public ::testing::Test {
 protected:
  // Binary mode keeps "\r\n" as written on every platform. A second call with the same name
  // replaces the earlier text.
  void write(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(dir_.path() / "panels");
    std::ofstream(dir_.path() / "panels" / name, std::ios::binary) << text;
  }
  testkit::TempDir dir_;
  std::vector<recipepatch::Row> rows_ = recipepatch::Rows();
};

// Of the 14 lines four are valid: outputs 100, 101 and the repeated 100 under key 11, and 110
// under key 12. Output 101 also shows that 32767 is still an allowed quantity and that a carriage
// return does not spoil the last number.
TEST_F(RecipesTest, ReadsValidLinesAndSkipsTheOthers) {
  write("t.tsv",
        "11\t100\t5:1,6:2\n"
        "11\t101\t7:32767\r\n"
        "11\t102\t5:1\t9\n"   // four columns
        "0\t103\t5:1\n"       // key 0
        "11\tx\t5:1\n"        // output no number
        "11\t104\t5:0\n"      // quantity 0
        "11\t105\t5:40000\n"  // quantity too large
        "11\t106\t\n"         // empty list
        "11\t107\t5:1,\n"     // empty ingredient
        "11\t108\t0:1\n"      // template 0
        "11\t109\t5\n"        // no quantity
        "\n"
        "12\t110\t5:1\n"
        "11\t100\t5:1,6:2\n");  // repeated line
  auto t = catalog::loadRecipeTable(dir_.path(), "t.tsv");
  ASSERT_FALSE(t.Err) << t.Err.Message();
  EXPECT_EQ(t.Value.size(), 2u);
  EXPECT_EQ(t.Value.at(11),
            (std::vector<Recipe>{{100, {{5, 1}, {6, 2}}}, {101, {{7, 32767}}}, {100, {{5, 1}, {6, 2}}}}));
  EXPECT_EQ(t.Value.at(12), (std::vector<Recipe>{{110, {{5, 1}}}}));
}

TEST_F(RecipesTest, MissingTableIsEmpty) {
  EXPECT_FALSE(catalog::loadRecipeTable(dir_.path(), "none.tsv").Err);
  auto recipes = catalog::LoadRecipes(dir_.path());
  EXPECT_FALSE(recipes.Err);
  EXPECT_TRUE(recipes.Value.empty());
  auto crafts = catalog::LoadItemCrafts(dir_.path());
  EXPECT_FALSE(crafts.Err);
  EXPECT_TRUE(crafts.Value.empty());
}

// The second line holds 65536 digits besides its other text, which puts it over the reader's
// limit. Reading ends there, so output 102 on the third line is not in the result although its
// form is good.
TEST_F(RecipesTest, OverLongLineKeepsWhatWasRead) {
  write("recipes.tsv", "11\t100\t5:1\n11\t101\t" + std::string(65536, '1') + ":1\n11\t102\t5:1\n");
  auto t = catalog::LoadRecipes(dir_.path());
  EXPECT_EQ(t.Err.Message(), "token too long");
  // Read up to the failure, without corrections.
  EXPECT_EQ(t.Value, (catalog::RecipeTable{{11, {{100, {{5, 1}}}}}}));
}

// A directory stands under the table's name, so the path exists but gives no lines. This must not
// pass for a missing file, which would be no error.
TEST_F(RecipesTest, UnreadableTableIsAnError) {
  std::filesystem::create_directories(dir_.path() / "panels" / "recipes.tsv");
  auto t = catalog::LoadRecipes(dir_.path());
  EXPECT_TRUE(t.Err);
  EXPECT_TRUE(t.Value.empty());
}

TEST_F(RecipesTest, CorrectionsReplaceInPlaceOrAppend) {
  const recipepatch::Row& first = rows_.front();
  // The first correction's output sits between two other recipes of its
  // skill, with other ingredients.
  std::string text = std::to_string(first.Skill) + "\t1\t5:1\n" + std::to_string(first.Skill) + "\t" +
                     std::to_string(first.Output) + "\t9:9\n" + std::to_string(first.Skill) + "\t2\t5:1\n" +
                     "999\t3\t5:1\n";
  write("recipes.tsv", text);
  auto t = catalog::LoadRecipes(dir_.path());
  ASSERT_FALSE(t.Err);
  const std::vector<Recipe>& list = t.Value.at(first.Skill);
  // Stops the test before list[0] to list[2] are read from a shorter list.
  ASSERT_GE(list.size(), 3u);
  EXPECT_EQ(list[0], (Recipe{1, {{5, 1}}}));
  EXPECT_EQ(list[1], fromRow(first));
  EXPECT_EQ(list[2], (Recipe{2, {{5, 1}}}));
  // Key 999 shows that a list without corrections comes through unchanged.
  EXPECT_EQ(t.Value.at(999), (std::vector<Recipe>{{3, {{5, 1}}}}));
  // Every correction is in its skill's list, the missing ones after the
  // recipes read.
  for (const recipepatch::Row& row : rows_) {
    const std::vector<Recipe>& l = t.Value.at(row.Skill);
    // Exactly one match rules out both a lost correction and one that was appended beside the
    // recipe it should have replaced.
    EXPECT_EQ(std::count(l.begin(), l.end(), fromRow(row)), 1) << row.Output;
  }
  size_t extra = 0;
  // Counts the corrections of this skill that had to be appended; the first one took the place of
  // an existing recipe and adds nothing to the length.
  for (const auto& row : rows_) extra += row.Skill == first.Skill && row.Output != first.Output;
  EXPECT_EQ(list.size(), 3 + extra);
}

// The second line has the right columns but key 0, so no recipe is read, and corrections alone
// must not fill the table.
TEST_F(RecipesTest, TableWithoutValidLineGetsNoCorrections) {
  write("recipes.tsv", "bad line\n0\t1\t2:3\n");
  auto t = catalog::LoadRecipes(dir_.path());
  EXPECT_FALSE(t.Err);
  EXPECT_TRUE(t.Value.empty());
}

TEST_F(RecipesTest, ItemCraftsTakeKeyOneAndEveryCorrection) {
  write("ChatItemCrafts.tsv", "2\t50\t5:1\n1\t51\t6:2\n");
  auto crafts = catalog::LoadItemCrafts(dir_.path());
  ASSERT_FALSE(crafts.Err);
  std::vector<Recipe> want = {{51, {{6, 2}}}};
  // Corrections of every skill are expected after output 51, in the order of the rows.
  for (const auto& row : rows_) want.push_back(fromRow(row));
  EXPECT_EQ(crafts.Value, want);

  // With recipes under key 2 only, the result is empty: key 1 must have been read before
  // corrections are added.
  write("ChatItemCrafts.tsv", "2\t50\t5:1\n");
  crafts = catalog::LoadItemCrafts(dir_.path());
  EXPECT_FALSE(crafts.Err);
  EXPECT_TRUE(crafts.Value.empty());
}

TEST(ApplyRecipePatchTest, AllInOneKeepsOtherKeys) {
  catalog::RecipeTable t = {{7, {{1, {{2, 3}}}}}};
  catalog::applyRecipePatch(t, true);
  // Key 7 was there before and key 1 is created by the patch, which makes two.
  EXPECT_EQ(t.size(), 2u);
  EXPECT_EQ(t.at(7), (std::vector<Recipe>{{1, {{2, 3}}}}));
  EXPECT_EQ(t.at(1).size(), recipepatch::Rows().size());
}

}  // namespace
