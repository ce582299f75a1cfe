// Crafting recipes read from the artwork folder's recipe tables, with the
// built-in corrections of module recipepatch laid over them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string_view>
#include <vector>

#include "internal/base/error.h"

namespace catalog {

struct Ingredient {
  int64_t Template = 0;  // item template id
  int32_t Quantity = 0;

  friend bool operator==(const Ingredient&, const Ingredient&) = default;
};

struct Recipe {
  int64_t Output = 0;  // item template id made
  std::vector<Ingredient> Ingredients;

  friend bool operator==(const Recipe&, const Recipe&) = default;
};

// Key (a job skill id for recipes.tsv) to its recipes in the order read.
using RecipeTable = std::map<int64_t, std::vector<Recipe>>;

// What was read up to a failure: Err is empty when the whole table was read.
template <class T>
struct Partial {
  T Value;
  base::Error Err;
};

// <folder>/panels/recipes.tsv with the corrections under their own skills.
// A missing file is an empty table and no error.
Partial<RecipeTable> LoadRecipes(const std::filesystem::path& folder);
// The recipes of key 1 of <folder>/panels/ChatItemCrafts.tsv followed or
// corrected by every correction, whatever its skill.
Partial<std::vector<Recipe>> LoadItemCrafts(const std::filesystem::path& folder);

// <folder>/panels/<name>: lines of key, output and "template:quantity,..."
// separated by tabs; lines that break the form are skipped.
Partial<RecipeTable> loadRecipeTable(const std::filesystem::path& folder, std::string_view name);
// Replaces the ingredients of the first recipe of the same output, or
// appends the recipe; under key 1 when allInOne, else under the row's skill.
void applyRecipePatch(RecipeTable& table, bool allInOne);

}  // namespace catalog
