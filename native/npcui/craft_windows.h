// The workshop window's rules that need no drawing: where its boxes go for
// a slot count, the recipe the placed ingredients make, how many crafts the
// bag allows, and the bag less what is placed.
#pragma once

#include <initializer_list>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "native/catalog/recipes.h"
#include "native/npcui/ui_windows.h"
#include "native/online/items.h"
#include "native/view/batch.h"

namespace npcui {

// The workshop's boxes below the bag for a number of ingredient slots, in
// stage units; the arrow's text fallback sits at arrowText.
struct craftBoxes {
  view::Box ingredients;
  view::Box result;
  view::Box resultLabel;
  view::Box arrow;
  view::Box arrowText;
  view::Box resultCell;
  view::Box row;
};
// The slots are clamped into 1..12 first: a window is always laid out.
craftBoxes craftLayout(int64_t slots);

// The output of the first recipe whose ingredients are exactly the placed
// templates in the summed placed quantities; 0 for none or nothing placed.
int64_t craftPreview(const std::vector<online::Item>& placed, const std::vector<catalog::Recipe>* recipes);

// How many crafts the bag allows for the placed ingredients (at most
// 10000): 0 when nothing is placed or an ingredient has no quantity.
int64_t craftLimit(const std::vector<online::Item>& placed, const std::vector<online::Item>& bag);

// The bag less what is placed under the same id (the last placed entry of
// an id counts).
std::vector<online::Item> unplaced(const std::vector<online::Item>& bag, const std::vector<online::Item>& placed);
// The same with each list of placed in turn taken from what the one before
// left, into a kept list (itemFill).
const std::vector<online::Item>& unplacedInto(std::vector<online::Item>& out, const std::vector<online::Item>& bag,
                                              std::initializer_list<const std::vector<online::Item>*> placed);

// Asks how many of a stack of quantity to move (1 to quantity, from 1) at
// the point; the answer, capped to the stack, goes to move with the
// requests of the frame that answers.
void askMove(tradeState& st, const std::shared_ptr<serverLink>& link, int64_t quantity, double x, double y,
             std::function<void(Requests&, int64_t)> move);

// The item of the list with the selection's id and template; null for none
// or a ducats selection.
const online::Item* findChosen(const std::vector<online::Item>& list, const selection& chosen);

// The crafting windows' header: the skill's label from the recipe book
// ("Recette" without one) in a dark panel at (407, y).
void skillHeader(const canvas& c, const RecipeBook* book, int64_t skill, double y, craftKept& kept);

// A copy of the canvas that sees nothing: no button, click or key, the
// pointer far off the stage.
canvas blanked(const canvas& c);

// The recipe book window at (16, top, 322, 360) with the one job skill's
// recipes from (19, top + 25); its tooltip becomes the pending one. The
// output clicked, when the click lies in the upper 25 units of its 60-unit
// row (rows from top + 46); else 0.
int64_t drawRecipeBook(RecipeBook& book, tradeState& st, const canvas& c, const online::JobSkill& skill, int64_t& first,
                       double top, craftKept& kept);

}  // namespace npcui
