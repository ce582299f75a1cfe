/*
 * Turns tab-separated recipe lines into a map from key to recipes, then lays the built-in
 * corrections over it. Both loaders read through loadRecipeTable, which keeps the recipes gathered
 * before a failure and hands them back beside the error. Corrections go on only after an
 * error-free read that found recipes to correct, so a partial table stays exactly as read.
 */
#include "native/catalog/recipes.h"

#include <algorithm>
#include <optional>

#include "internal/base/parse.h"
#include "internal/base/line_reader.h"
#include "native/recipepatch/recipepatch.h"

namespace catalog {

namespace {

constexpr size_t maxRecipeLine = 65536;

// Serves ids and quantities alike: text that is no number, zero, negatives and values above max
// all give nothing, so one bad number rejects its whole line.
std::optional<int64_t> positive(std::string_view s, int64_t max) {
  auto v = base::ParseInt(s);
  if (!v || *v < 1 || *v > max) return std::nullopt;
  return *v;
}

struct recipeLine {
  int64_t key;
  Recipe recipe;
};

// One line of a recipe table, or nothing when it breaks the form.
std::optional<recipeLine> parseLine(std::string_view line) {
  constexpr int64_t anyId = INT64_MAX;
  size_t tab1 = line.find('\t');
  if (tab1 == std::string_view::npos) return std::nullopt;
  size_t tab2 = line.find('\t', tab1 + 1);
  if (tab2 == std::string_view::npos || line.find('\t', tab2 + 1) != std::string_view::npos) return std::nullopt;
  auto key = positive(line.substr(0, tab1), anyId);
  auto output = positive(line.substr(tab1 + 1, tab2 - tab1 - 1), anyId);
  if (!key || !output) return std::nullopt;
  recipeLine out{*key, Recipe{*output, {}}};
  std::string_view list = line.substr(tab2 + 1);
  for (;;) {
    size_t comma = list.find(',');
    std::string_view item = list.substr(0, comma);
    size_t colon = item.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    auto templ = positive(item.substr(0, colon), anyId);
    auto quantity = positive(item.substr(colon + 1), 32767);
    if (!templ || !quantity) return std::nullopt;
    out.recipe.Ingredients.push_back({*templ, int32_t(*quantity)});
    if (comma == std::string_view::npos) return out;
    // Going on after a comma demands another item: for "5:1," the list is now empty, the next item
    // has no colon, and the line is refused.
    list.remove_prefix(comma + 1);
  }
}

}  // namespace

Partial<RecipeTable> loadRecipeTable(const std::filesystem::path& folder, std::string_view name) {
  Partial<RecipeTable> out;
  auto f = base::OpenRead(folder / "panels" / name);
  if (!f) {
    // Only a missing file counts as an empty table; other opening failures are reported.
    if (!f.error().Is(base::ErrorKind::NotFound)) out.Err = f.error();
    return out;
  }
  base::LineReader lines(f->get(), maxRecipeLine);
  for (;;) {
    auto next = lines.Next();
    if (!next) {
      out.Err = next.error();
      return out;
    }
    if (!*next) return out;
    // Repeated lines are kept as separate recipes, since nothing here compares outputs.
    if (auto parsed = parseLine(**next)) out.Value[parsed->key].push_back(std::move(parsed->recipe));
  }
}

void applyRecipePatch(RecipeTable& table, bool allInOne) {
  for (const recipepatch::Row& row : recipepatch::Rows()) {
    std::vector<Ingredient> ingredients;
    ingredients.reserve(row.Ingredients.size());
    for (const recipepatch::Ingredient& i : row.Ingredients) ingredients.push_back({i.Template, i.Quantity});
    // Indexing creates the key when absent, so a skill known only from corrections gets a list
    // too.
    std::vector<Recipe>& list = table[allInOne ? 1 : row.Skill];
    auto same = std::find_if(list.begin(), list.end(), [&](const Recipe& r) { return r.Output == row.Output; });
    if (same != list.end()) {
      same->Ingredients = std::move(ingredients);
    } else {
      list.push_back(Recipe{row.Output, std::move(ingredients)});
    }
  }
}

Partial<RecipeTable> LoadRecipes(const std::filesystem::path& folder) {
  Partial<RecipeTable> out = loadRecipeTable(folder, "recipes.tsv");
  if (!out.Err && !out.Value.empty()) applyRecipePatch(out.Value, false);
  return out;
}

Partial<std::vector<Recipe>> LoadItemCrafts(const std::filesystem::path& folder) {
  Partial<RecipeTable> read = loadRecipeTable(folder, "ChatItemCrafts.tsv");
  Partial<std::vector<Recipe>> out;
  out.Err = read.Err;
  auto crafts = read.Value.find(1);
  if (crafts == read.Value.end()) return out;
  if (!read.Err) applyRecipePatch(read.Value, true);
  // The find above proved that key 1 exists, so this indexing moves its list out and inserts
  // nothing.
  out.Value = std::move(read.Value[1]);
  return out;
}

}  // namespace catalog
