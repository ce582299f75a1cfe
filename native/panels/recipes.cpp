// Recipe lists: the recipes of job skills graded by how close their
// ingredient count comes to the skill's slots, filtered by ingredient
// count, with clicks that name a template and Shift-clicks that link the
// recipe into the chat; drawn by the jobs window and by the NPC craft
// windows through DrawRecipes. Also which skills' recipe icons must be in
// the atlas.
#include <algorithm>

#include <fmt/format.h>

#include "internal/base/strings.h"
#include "native/panels/jobs.h"
#include "native/ui/keys.h"

namespace panels {
namespace {

// Left edges of the eight filter boxes, in units of the 316-wide list. Box i stands for recipes of
// i + 1 ingredients and for bit i of hiddenSlots, so the order here must follow the bits.
constexpr double filterX[8] = {186, 203, 219, 235, 251, 267, 283, 299};

fontStyle rowStyle(int64_t difficulty) {
  switch (difficulty) {
    case 1: return {10, false, 0, {85, 85, 85, 255}};
    case 2: return {10, true, 0, {0, 102, 0, 255}};
    case 3: return {10, true, 0, {119, 0, 0, 255}};
    default: return {10, false, 0, palette::ink};
  }
}

// The part of an item's info text before "   /   ".
std::string_view infoHead(const Panel& p, int64_t itemTemplate) {
  if (!p.art.catalog) return {};
  auto it = p.art.catalog->ItemInfo.find(itemTemplate);
  if (it == p.art.catalog->ItemInfo.end()) return {};
  // The result is a view into the catalog's own string and must not outlive that entry. Without
  // the separator, find gives npos and the whole text is returned.
  std::string_view info = it->second;
  return info.substr(0, info.find("   /   "));
}

// A canvas whose origin is (x, y) of c.
canvas movedTo(const canvas& c, double x, double y) {
  // The pointer is kept in unscaled units and the origin in scaled ones, so only the origin's
  // shift is multiplied. At scale 2, a move by 10 takes 10 off the pointer and adds 20 to the
  // origin.
  canvas at = c;
  at.x -= x;
  at.y -= y;
  at.ox += x * c.scale;
  at.oy += y * c.scale;
  return at;
}

// Shifts the vertices added since from, which lets callers draw pictures at local coordinates and
// place them afterwards. A vertex takes eight floats with its position in the first two; from must
// be the size of the vector at a vertex boundary.
void moveBy(std::vector<float>& v, size_t from, double x, double y) {
  for (size_t i = from; i + 1 < v.size(); i += 8) {
    v[i] = float(v[i] + x);
    v[i + 1] = float(v[i + 1] + y);
  }
}

}  // namespace

bool hasRecipes(const Panel& p, int64_t skill) {
  if (!p.jobs.recipes) return false;
  auto it = p.jobs.recipes->find(skill);
  return it != p.jobs.recipes->end() && !it->second.empty();
}

namespace {

// Each skill's book once, with the most slots any of its skills has.
void booksOf(const std::vector<online::JobSkill>& skills, std::vector<std::pair<int64_t, int64_t>>& distinct) {
  // Books keep the order in which their skills first appear, and a negative slot count becomes 0.
  // The skills (7, 3 slots), (9, 2) and (7, 5) give (7, 5), (9, 2).
  distinct.clear();
  for (const online::JobSkill& k : skills) {
    auto it = std::find_if(distinct.begin(), distinct.end(), [&](const auto& d) { return d.first == k.ID; });
    const int64_t slots = std::max<int64_t>(k.Params[0], 0);
    if (it == distinct.end()) {
      distinct.push_back({k.ID, slots});
    } else {
      it->second = std::max(it->second, slots);
    }
  }
}

}  // namespace

namespace {

// What a recipe row shows: its name with the output's level, and the job's
// action on its source.
void rowTexts(const Panel& p, const recipeRow& row, std::string& title, std::string& action) {
  title = row.name;
  // The level is what follows the first space of the head, so a head "Level 12" adds "12" after
  // the LEVEL_SMALL text. A head without a space adds nothing.
  if (const std::string_view head = infoHead(p, row.recipe.Output); head.find(' ') != std::string_view::npos) {
    title += fmt::format(" ({} {})", p.t("LEVEL_SMALL"), head.substr(head.find(' ') + 1));
  }
  // Skill 0 marks a recipe without a job, for which action is left as the caller passed it.
  if (row.skill == 0) return;
  std::string_view verb, source;
  if (p.jobs.skills) {
    if (auto it = p.jobs.skills->find(row.skill); it != p.jobs.skills->end()) {
      verb = it->second.action;
      source = it->second.source;
    }
  }
  action = fmt::format("({} {} {})", verb, p.statText("ON", "sur"), source);
}

}  // namespace

// The last list made by keptRecipeRows, together with the inputs it was made from. The vector
// asked is scratch space for the books of the current call, compared with books, which belong to
// rows.
struct keptRecipes {
  std::vector<std::pair<int64_t, int64_t>> books, asked;
  const catalog::RecipeTable* table = nullptr;
  const catalog::Catalog* catalog = nullptr;
  size_t items = 0;
  uint8_t hidden = 0;
  bool byLevel = false;
  bool filled = false;
  std::vector<recipeRow> rows;
};

// Builds the list afresh: the books are merged by booksOf, then their recipes are filtered, graded
// and sorted. The title and action of the rows stay empty here; keptRecipeRows fills them.
std::vector<recipeRow> recipeRows(const Panel& p, const std::vector<online::JobSkill>& skills, bool byLevel) {
  std::vector<std::pair<int64_t, int64_t>> distinct;
  booksOf(skills, distinct);
  std::vector<recipeRow> rows;
  if (!p.jobs.recipes) return rows;
  for (const auto& [skill, slots] : distinct) {
    auto it = p.jobs.recipes->find(skill);
    if (it == p.jobs.recipes->end()) continue;
    for (const catalog::Recipe& r : it->second) {
      const int64_t n = int64_t(r.Ingredients.size());
      // Must come before the shift below: with n from 1 to 8, n - 1 is a valid bit of the
      // eight-bit filter.
      if (n == 0 || n > 8 || n > slots) continue;
      if ((p.jobs.hiddenSlots >> (n - 1) & 1) != 0) continue;
      // Grades by the free slots. With 8 slots, 1 to 3 ingredients give 1, 4 or 5 give 2, and 6 to
      // 8 give 3. With 3 slots or fewer, every recipe that fits is graded 3.
      const int64_t difficulty = n < slots - 4 ? 1 : n < slots - 2 ? 2 : 3;
      rows.push_back({r, skill, difficulty, p.recipeLevel(r.Output), p.recipeName(r.Output)});
    }
  }
  // Rows with the same level or count are ordered by name, and equal names keep the order of the
  // books.
  std::stable_sort(rows.begin(), rows.end(), [byLevel](const recipeRow& a, const recipeRow& b) {
    const int64_t ka = byLevel ? a.level : int64_t(a.recipe.Ingredients.size());
    const int64_t kb = byLevel ? b.level : int64_t(b.recipe.Ingredients.size());
    if (ka != kb) return ka < kb;
    return a.name < b.name;
  });
  return rows;
}

// Remakes the rows only when an input differs from the last call. A single list is kept, so a call
// with other skills or another order replaces it, and rows referenced from an earlier call are
// then gone.
const std::vector<recipeRow>& keptRecipeRows(Panel& p, const std::vector<online::JobSkill>& skills, bool byLevel) {
  if (!p.keptRows) p.keptRows = std::make_shared<keptRecipes>();
  keptRecipes& k = *p.keptRows;
  booksOf(skills, k.asked);
  const catalog::Catalog* cat = p.art.catalog;
  const size_t items = cat ? cat->Items.size() : 0;
  // The table and the catalog are compared by address. The item count is compared too, so a
  // catalog that grows in place also leads to new rows.
  if (k.filled && k.asked == k.books && k.table == p.jobs.recipes.get() && k.catalog == cat && k.items == items &&
      k.hidden == p.jobs.hiddenSlots && k.byLevel == byLevel) {
    return k.rows;
  }
  k.books = k.asked;
  k.table = p.jobs.recipes.get();
  k.catalog = cat;
  k.items = items;
  k.hidden = p.jobs.hiddenSlots;
  k.byLevel = byLevel;
  k.filled = true;
  k.rows = recipeRows(p, skills, byLevel);
  // The texts are made once per rebuild, so craftRow need not format them again for each drawing.
  for (recipeRow& row : k.rows) rowTexts(p, row, row.title, row.action);
  return k.rows;
}

// A negative index links the output followed by its ingredients; an index from 0 links that one
// ingredient with its quantity.
void linkRecipe(const Panel& p, const recipeRow& row, int64_t index) {
  if (!p.InsertRecipe) return;
  std::vector<online::Item> items;
  if (index < 0) items.push_back({0, row.recipe.Output, 1, -1, ""});
  for (size_t i = 0; i < row.recipe.Ingredients.size(); ++i) {
    if (index >= 0 && int64_t(i) != index) continue;
    const catalog::Ingredient& in = row.recipe.Ingredients[i];
    items.push_back({0, in.Template, in.Quantity, -1, ""});
  }
  p.InsertRecipe(items);
}

// Draws one row and returns the template clicked, or 0. The tip is written only while the pointer
// is over the name, the output's icon or an ingredient, so the rows of a list can share one
// string.
int64_t craftRow(Panel& p, bool craft, double x, double y, double width, const canvas& c, const recipeRow& row,
                 std::string& tip) {
  const canvas at = movedTo(c, x, y);
  // Pictures below are placed as if the row began at (0, 0); this remembers where its vertices
  // start for the moveBy at the end. Hits and texts go through the moved canvas instead.
  const size_t from = c.batch->Vertices.size();
  int64_t reported = 0;
  view::Batch& b = *c.batch;
  b.Picture(p.background("CraftRow"), 0, 0, width, 60);
  b.Picture(p.ShortcutTile(row.recipe.Output), 5, 2, 20, 20);
  // Rows not kept (the chat viewer's) have their texts made here.
  std::string title, action;
  // An empty title is the sign of a row that did not come from keptRecipeRows; the title then also
  // decides which action text is used.
  if (row.title.empty()) rowTexts(p, row, title, action);
  at.write(rowStyle(row.difficulty), row.title.empty() ? title : row.title, 32, -2, 250);
  if (row.skill != 0) at.write(regularFont, row.title.empty() ? action : row.action, 32, 8, 250);
  const bool shift = at.down(ui::key::Shift);
  if (at.hit(32, -1, 234, 20) || at.hit(5, 2, 20, 20)) {
    constexpr std::string_view grades[] = {"CRAFT_DIFFICULTY0", "CRAFT_DIFFICULTY1", "CRAFT_DIFFICULTY2",
                                           "CRAFT_DIFFICULTY3"};
    const std::string_view grade = row.difficulty >= 0 && row.difficulty <= 3
                                       ? p.t(grades[row.difficulty])
                                       : p.t(fmt::format("CRAFT_DIFFICULTY{}", row.difficulty));
    // Without a text for the grade, the tip falls back to the recipe's name.
    tip = grade.empty() ? std::string_view(row.name) : grade;
    if (!craft) replaceIn(tip, "Click : ajoute les ingrédients de la recette ", "");
    if (at.clicked()) {
      if (shift) {
        linkRecipe(p, row, -1);
      } else {
        reported = row.recipe.Output;
      }
    }
  }
  for (size_t i = 0; i < row.recipe.Ingredients.size(); ++i) {
    const catalog::Ingredient& in = row.recipe.Ingredients[i];
    // Icons stand 35 apart, with the plus sign 10 to the left of each but the first. The third
    // ingredient is at 13 + 70 = 83 and its plus at 73.
    const double ix = 13 + 35 * double(i);
    b.Picture(p.ShortcutTile(in.Template), ix, 30, 25, 25);
    if (i > 0) at.write(regularFont, "+", 3 + 35 * double(i), 33, 15);
    if (!at.hit(ix, 30, 25, 25)) continue;
    put(tip, "x{} - ", in.Quantity);
    appendRecipeName(p, tip, in.Template);
    if (at.clicked()) {
      if (shift) {
        linkRecipe(p, row, int64_t(i));
        // A Shift-click only links into the chat, so the caller must not see it as a click on a
        // template.
        reported = 0;
      } else {
        reported = in.Template;
      }
    }
  }
  moveBy(b.Vertices, from, x, y);
  return reported;
}

// Draws the whole list at (x, y) and returns the template clicked in it, or 0. The filter boxes
// come before the rows, so a click on one already changes the rows of the same drawing.
int64_t recipes(Panel& p, const std::vector<online::JobSkill>& skills, RecipeCursor& cursor, bool craft,
                std::string_view title, double x, double y, const canvas& c, std::string& tip) {
  const canvas at = movedTo(c, x, y);
  view::Batch& b = *c.batch;
  const size_t from = b.Vertices.size();
  if (const view::TileRef art = p.background("CraftViewer")) {
    b.Picture(art, 0, 0, 316, 322);
  } else {
    at.rect(palette::ink, 0, 0, 316, 22);
    at.rect({213, 207, 170, 255}, 0, 22, 316, 300);
  }
  at.write(titleFont, title.empty() ? p.statText("RECEIPTS", "Recettes") : title, 5, 1.2, 140);
  at.write({10, false, 2, palette::white}, p.statText("FILTER", "Filtre"), 46, 1.2, 130);
  tip.clear();
  for (int64_t i = 0; i < 8; ++i) {
    const double fx = filterX[i];
    if (at.hit(fx, 5, 12, 12)) {
      tip = p.statText("CRAFT_SLOT_FILTER", "Affiche/Cache les recettes à %1 ingrédient(s)");
      replaceIn(tip, "%1", number(i + 1));
      if (at.clicked()) {
        // Flips the bit of this count. The list may become shorter, so it goes back to its top.
        p.jobs.hiddenSlots ^= uint8_t(1u << i);
        cursor.First = 0;
      }
    }
    const bool hidden = (p.jobs.hiddenSlots >> i & 1) != 0;
    b.Picture(p.background(hidden ? "CraftCheckOff" : "CraftCheckOn"), fx, 5, 12, 12);
  }
  // With craft set, rows are ordered by ingredient count, otherwise by the output's level.
  const std::vector<recipeRow>& rows = keptRecipeRows(p, skills, !craft);
  int64_t clicked = 0;
  if (rows.empty()) {
    cursor.First = 0;
    at.write({10, false, 1, palette::ink}, p.statText("NO_CRAFT_AVAILABLE", "Aucune recette n\u2019est disponible"), 0,
             168, 316);
  } else {
    const int64_t n = int64_t(rows.size());
    if (at.hit(0, 22, 316, 300)) cursor.First -= at.input->Wheel;
    cursor.First = scroll(at, p, cursor.First, 5, n, 304, 22, 300);
    // Up to five rows fit and take the full width; from six on, 12 units on the right are left to
    // the scroll bar.
    const double width = n <= 5 ? 316 : 304;
    for (int64_t j = 0; j < 5 && cursor.First + j < n; ++j) {
      const int64_t t = craftRow(p, craft, 0, 22.2 + 60 * double(j), width, at, rows[size_t(cursor.First + j)], tip);
      // Later rows that report 0 must not wipe the click of an earlier one.
      if (t != 0) clicked = t;
    }
  }
  // This moves the rows' vertices a second time: craftRow has placed them within the list, and
  // this places the list itself.
  moveBy(b.Vertices, from, x, y);
  return clicked;
}

// Leaves out skills without recipes and orders the rest by their action. A skill missing from the
// table has an empty action and comes first; equal actions keep the job's order.
std::vector<online::JobSkill> jobBooks(const Panel& p, const online::Job& job) {
  std::vector<online::JobSkill> books;
  for (const online::JobSkill& k : job.Skills) {
    if (hasRecipes(p, k.ID)) books.push_back(k);
  }
  auto action = [&](const online::JobSkill& k) {
    if (!p.jobs.skills) return std::string_view();
    auto it = p.jobs.skills->find(k.ID);
    return it == p.jobs.skills->end() ? std::string_view() : std::string_view(it->second.action);
  };
  std::stable_sort(books.begin(), books.end(), [&](const auto& a, const auto& b) { return action(a) < action(b); });
  return books;
}

// The skills whose recipes are on display now: the one picked in the first tab of the jobs window,
// and those of the open craft and cooperative craft windows. A skill can appear twice.
std::vector<int64_t> recipeBooks(const Panel& p, const online::State& s) {
  std::vector<int64_t> out;
  if (p.Kind == "jobs" && p.jobs.tab == 0 && p.jobs.skill != 0) out.push_back(p.jobs.skill);
  if (s.npc().Craft.Open) out.push_back(s.npc().Craft.Skill);
  if (s.npc().Coop.Open) out.push_back(s.npc().Coop.Skill);
  return out;
}

// True as soon as one displayed skill has recipes but is not among the packed ones; with no packed
// set at all, none counts as packed. Skills without recipes never ask for a pack.
bool Panel::NeedsRecipePack(const online::State& s) const {
  for (const int64_t skill : recipeBooks(*this, s)) {
    if (hasRecipes(*this, skill) && !(art.packedSkills && art.packedSkills->contains(skill))) return true;
  }
  return false;
}

std::pair<int64_t, std::string> Panel::DrawRecipes(view::Batch& b, const std::vector<online::JobSkill>& skills,
                                                   RecipeCursor& cursor, double x, double y, const window::Input& in) {
  // The text cache is made on first use and stays with the panel, so later calls share it.
  if (!measured) measured = std::make_shared<ui::TextCache>();
  const canvas c{&b, double(in.X), double(in.Y), true, &in, 1, 0, 0, measured.get()};
  std::string tip;
  const int64_t clicked = recipes(*this, skills, cursor, true, "", x, y, c, tip);
  return {clicked, std::move(tip)};
}

}  // namespace panels
