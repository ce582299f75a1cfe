// The workshop window: the bag, the ingredient row and the expected
// result, moves by double click, drag and quantity popup, the recipe book,
// the craft count, recall, start and stop of a loop; and the two operations
// the co-operative window shares with it, the recipe applied from the book
// and the unlisted-recipe question.
#include "native/npcui/craft_windows.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <set>

#include "internal/base/format.h"
#include "internal/base/log.h"
#include "native/npcui/ui_windows.h"

namespace npcui {
namespace {

constexpr int64_t ctrl = 17;
// Caps craftLimit, and through it the highest count the quantity popup accepts.
constexpr int64_t maxCrafts = 10000;
// At 38 units a cell, twelve slots make the widest row, 456 units. It is a double for the layout
// arithmetic; drawWorkshop converts it to compare slot counts.
constexpr double rowLimit = 12;

}  // namespace

// The popup is answered in a later frame, when the Requests of the asking frame may be gone. The
// callback therefore keeps the shared link and reads its current target when it runs.
void askMove(tradeState& st, const std::shared_ptr<serverLink>& link, int64_t quantity, double x, double y,
             std::function<void(Requests&, int64_t)> move) {
  st.ask.start(
      1, 1, quantity,
      [link, quantity, move = std::move(move)](int64_t v) {
        // Guards the stack size independently of the popup's own bounds: 9 answered for a stack of
        // 5 moves 5. An answer below 1, or one given while the link has no target, sends nothing.
        const int64_t n = std::min(v, quantity);
        if (n >= 1 && link->r) move(*link->r, n);
      },
      x, y);
}

// Both id and template must match, so an id now held by another template counts as not found. The
// pointer leads into the list and is good only while that list is unchanged.
const online::Item* findChosen(const std::vector<online::Item>& list, const selection& chosen) {
  if (chosen.money) return nullptr;
  auto it =
      std::ranges::find_if(list, [&](const online::Item& x) { return x.ID == chosen.id && x.Template == chosen.tmpl; });
  return it == list.end() ? nullptr : &*it;
}

void skillHeader(const canvas& c, const RecipeBook* book, int64_t skill, double y, craftKept& kept) {
  drawWindow(c, "", 407, y, 320, 40, darkPanel);
  // The label is built again only when the skill or the book changes, which spares other frames
  // the lookup and the string work.
  if (kept.headerSkill != skill || kept.headerBook != book) {
    std::string text = book ? book->SkillLabel(skill) : "";
    if (text.empty()) text = "Recette";
    kept.header = "Compétence : " + text;
    kept.headerSkill = skill;
    kept.headerBook = book;
  }
  label(c, barFont, kept.header, 417, y + 10, 300, 20);
}

canvas blanked(const canvas& c) {
  canvas out = c;
  out.in = pointer{};
  // Far outside every box, so hover tests fail as well as clicks.
  out.in.x = out.in.y = -1000;
  return out;
}

// Hands the book a copy of the input, shows its hint as the pending tooltip and filters the output
// it reports by where in the row the pointer is.
int64_t drawRecipeBook(RecipeBook& book, tradeState& st, const canvas& c, const online::JobSkill& skill, int64_t& first,
                       double top, craftKept& kept) {
  drawWindow(c, "Recette du métier courant", 16, top, 322, 360, standardWindow);
  // The book's input and skill list are assigned over kept ones, so that an
  // idle frame copies without the heap.
  window::Input& in = kept.in;
  if (c.input) {
    in = *c.input;
  } else {
    in = window::Input{};
  }
  // The pointer fields come from the canvas rather than the raw input, so a blanked canvas also
  // keeps its pointer and clicks from the book.
  in.X = int64_t(std::trunc(c.in.x));
  in.Y = int64_t(std::trunc(c.in.y));
  in.Clicked = c.in.clicked;
  in.Left = c.in.left;
  in.Wheel = c.in.wheel;
  kept.skills.resize(1);
  kept.skills[0] = skill;
  const auto [output, hint] = book.DrawRecipes(*c.batch, kept.skills, first, 19, top + 25, in);
  if (!hint.empty()) {
    st.tipText = hint;
    st.tipX = c.in.x;
    st.tipY = c.in.y - 20;
  }
  const double rows = top + 46;
  // With top at 42 the rows start at 88: y 112 is offset 24 and counts, 113 is offset 25 and does
  // not, 148 starts the next row. The test against rows has to come first, because a negative
  // offset gives a negative remainder, which would pass as below 25.
  if (output == 0 || c.in.y < rows || int64_t(std::trunc(c.in.y - rows)) % 60 >= 25) return 0;
  return output;
}

// The right edges stay fixed at 727 for the panel and 719 for the row, and everything else hangs
// from the panel's left edge e. The panel is at least eight cells wide: 8 slots give d = 304 and e
// = 407, 12 give 456 and 255, while 2 keep e at 407 and only move the row to 643.
craftBoxes craftLayout(int64_t slots) {
  const double n = std::clamp<double>(double(slots), 1, rowLimit);
  const double d = 38 * n;
  const double e = 711 - std::max(d, 304.0);
  craftBoxes b;
  b.ingredients = {e, 331, 727 - e, 58};
  b.result = {e - 237, 331, 168, 58};
  b.resultLabel = {e - 227, 348, 110, 20};
  b.arrow = {e - 55.5, 344.8, 43.2, 36.4};
  b.arrowText = {e - 45, 350, 28, 20};
  b.resultCell = {e - 117, 341, 38, 38};
  b.row = {719 - d, 341, d, 38};
  return b;
}

int64_t craftPreview(const std::vector<online::Item>& placed, const std::vector<catalog::Recipe>* recipes) {
  if (placed.empty() || !recipes) return 0;
  std::map<int64_t, int64_t> sums;
  // Stacks of one template are added up first: one and two of template 100 match a recipe asking
  // for three.
  for (const online::Item& it : placed) sums[it.Template] += it.Quantity;
  for (const catalog::Recipe& r : *recipes) {
    // With equal counts of templates, finding every ingredient in the sums also proves that
    // nothing extra is placed.
    if (r.Ingredients.size() != sums.size()) continue;
    const bool same = std::ranges::all_of(r.Ingredients, [&](const catalog::Ingredient& in) {
      auto it = sums.find(in.Template);
      return it != sums.end() && it->second == in.Quantity;
    });
    if (same) return r.Output;
  }
  return 0;
}

int64_t craftLimit(const std::vector<online::Item>& placed, const std::vector<online::Item>& bag) {
  if (placed.empty()) return 0;
  int64_t limit = maxCrafts;
  for (const online::Item& p : placed) {
    // Also keeps the division below from dividing by zero.
    if (p.Quantity < 1) return 0;
    auto held = std::ranges::find_if(
        bag, [&](const online::Item& b) { return b.ID == p.ID && b.Template == p.Template && b.Slot == -1; });
    // The scarcest ingredient decides: 25 held for 3 placed allows 8, 9 held for 2 allows 4, so
    // the limit is 4. A stack that is missing, or not in slot -1, counts as 0 held.
    limit = std::min(limit, (held == bag.end() ? 0 : held->Quantity) / p.Quantity);
  }
  return limit;
}

std::vector<online::Item> unplaced(const std::vector<online::Item>& bag, const std::vector<online::Item>& placed) {
  std::vector<online::Item> out;
  unplacedInto(out, bag, {&placed});
  return out;
}

// Each bag stack is reduced by the lists in order and copied to out with what remains. Five held,
// less 3 in the first list and 2 in the second, leaves 0 and the stack drops out. The bag itself
// is not changed, and out must be a different vector from the inputs.
const std::vector<online::Item>& unplacedInto(std::vector<online::Item>& out, const std::vector<online::Item>& bag,
                                              std::initializer_list<const std::vector<online::Item>*> placed) {
  itemFill fill(out);
  for (const online::Item& it : bag) {
    if (it.Slot != -1) continue;
    int64_t left = it.Quantity;
    bool kept = left > 0;
    for (const std::vector<online::Item>* list : placed) {
      // The last placed entry of the id counts, as in unplaced.
      for (auto p = list->rbegin(); p != list->rend(); ++p) {
        if (p->ID == it.ID) {
          left -= p->Quantity;
          break;
        }
      }
      // Once a list has used the stack up it stays out, whatever later lists hold.
      kept = kept && left > 0;
    }
    if (kept) fill.add(it).Quantity = left;
  }
  return out;
}

void UI::ResetWorkshop() {
  workshop = {};
  resetExchange();
  // Filter 1 belongs to the bag, the list drawWorkshop passes to filterList under that index.
  trade.state.filters[1].category = 3;
  menu = 0;
  errorText.clear();
}

// Serves both crafting windows: a non-zero coop.peer picks the co-op's stamp and request,
// otherwise the workshop's are used. An unknown skill or output returns before the stamp is
// touched, so it does not use up the waiting time.
void UI::applyRecipe(int64_t skill, int64_t output, Requests& server) {
  auto list = recipes.find(skill);
  if (list == recipes.end()) return;
  auto r = std::ranges::find_if(list->second, [&](const catalog::Recipe& x) { return x.Output == output; });
  if (r == list->second.end()) return;
  base::Time& stamp = coop.peer != 0 ? coop.lastRecipe : workshop.lastRecipe;
  // A zero stamp lets the first recipe through. Afterwards 1000 ms is still too soon and 1001 ms
  // passes.
  if (!stamp.IsZero() &&
      std::chrono::duration_cast<std::chrono::milliseconds>(now.Sub(stamp)) <= std::chrono::milliseconds(1000)) {
    return;
  }
  // Stamped before sending, so a refused request also starts the wait.
  stamp = now;
  std::map<int64_t, int64_t> wanted;
  for (const catalog::Ingredient& in : r->Ingredients) wanted[in.Template] += in.Quantity;
  send(coop.peer != 0 ? server.coop.SetCoopRecipe(wanted) : server.craft.SetCraftRecipe(wanted));
}

// Runs in each frame while the question is open and does nothing until it is answered. The flag is
// cleared on either answer, before the action runs; no simply closes the question.
void UI::confirmCraft(bool* confirm, const std::function<void()>& action, const canvas& c) {
  const Answer a =
      askPrompt("Informations",
                "La recette que tu tentes ne semble pas exister.\n\nEs-tu certain de vouloir la tenter ?", true, c);
  if (!a.Done) return;
  *confirm = false;
  if (a.Yes && action) action();
}

// Draws one frame and acts on its input as it goes. It reads the craft from s and changes it only
// through requests, so a move shows once a later state carries it. Drawing order matters: the
// book, the overlays and the question come last and lie on top, and the canvases win and grids
// withhold the pointer from whatever they cover.
void UI::drawWorkshop(const catalog::Catalog& cat, Requests& server, const canvas& c, const online::State& s) {
  const online::Craft& craft = s.npc().Craft;
  tradeState& st = trade.state;
  int64_t slots = craft.MaxItems;
  if (slots < 1 || slots > int64_t(rowLimit)) {
    // The server sent a slot count the window cannot lay out: it is shown
    // clamped, so that its close box and Escape still work.
    if (workshop.reported != slots) {
      base::Logf("atelier : nombre d'emplacements hors limites (%d)", slots);
      workshop.reported = slots;
    }
    slots = std::clamp<int64_t>(slots, 1, int64_t(rowLimit));
  }

  // A new acknowledgement drops a question asked before it. The count returns to 1 only if the row
  // is now empty, so it survives a change of ingredients.
  if (craft.Ack != workshop.ack) {
    workshop.ack = craft.Ack;
    workshop.confirm = false;
    if (craft.Ingredients.empty()) workshop.quantity = 1;
  }

  const canvas live = comboInput(c);
  // While the question is open the window gets no input; live is kept for the question itself.
  const canvas win = workshop.confirm ? blanked(live) : live;
  const bool busy = craft.Pending || craft.Looping;
  // A request under way or a right click abandons the stack being dragged.
  if (busy || win.in.right) st.held = {};

  online::JobSkill bookSkill;
  bookSkill.ID = craft.Skill;
  // The slot count comes from the open craft, while the fourth figure is the character's own for
  // this skill and keeps its initial value if no job has it.
  bookSkill.Params[0] = slots;
  for (const online::Job& j : s.Jobs) {
    for (const online::JobSkill& k : j.Skills) {
      if (k.ID == craft.Skill) bookSkill.Params[3] = k.Params[3];
    }
  }

  skillHeader(win, Recipes, craft.Skill, 49, crafting);

  drawWindow(win, s.Name, 407, 116, 320, 190, standardWindow);
  if (close(win, 707, 124)) {
    send(server.craft.CloseCraft());
    return;
  }
  gauge(win, s.Weight, s.MaxWeight, 647, 177);

  // The grid shows what is left after placing; the limit further down needs the full stacks and
  // reads s.Items instead.
  const std::vector<online::Item>& bag =
      filterList(1, unplacedInto(scratch(1), s.Items, {&craft.Ingredients}), bagBar(146, 173), win, cat);

  const craftBoxes box = craftLayout(slots);
  drawWindow(win, "", box.ingredients.X, box.ingredients.Y, box.ingredients.W, box.ingredients.H, notchedPanel);
  drawWindow(win, "", box.result.X, box.result.Y, box.result.W, box.result.H, darkPanel);
  label(win, barFont, "Objet obtenu", box.resultLabel.X, box.resultLabel.Y, box.resultLabel.W, box.resultLabel.H);
  if (const Skin* arrow = win.find("CraftArrow"); arrow && arrow->tile) {
    tile(win, arrow->tile, box.arrow.X, box.arrow.Y, box.arrow.W, box.arrow.H);
  } else {
    label(win, headingFont, "<", box.arrowText.X, box.arrowText.Y, box.arrowText.W, box.arrowText.H);
  }

  const std::vector<catalog::Recipe>* known = nullptr;
  if (auto it = recipes.find(craft.Skill); it != recipes.end()) known = &it->second;
  const int64_t preview = craftPreview(craft.Ingredients, known);
  // The server's result takes precedence for display. Whether the recipe is unlisted is decided by
  // preview alone.
  const int64_t shown = craft.Result != 0 ? craft.Result : preview;
  const view::Box rc = box.resultCell;
  // The open book covers this cell, so the pointer must not reach it then.
  const bool overResult = !workshop.book && hit(win, rc.X, rc.Y, rc.W, rc.H);
  {
    auto icon = items.find(shown);
    cell(win, "Exchange", shown >= 1 && icon != items.end() ? icon->second : nullptr, 1,
         overResult || (chosen.side == 0 && chosen.tmpl == shown && shown >= 1), rc.X, rc.Y, rc.W, rc.H);
  }
  if (overResult && shown >= 1) {
    auto name = cat.Items.find(shown);
    st.tipText = name == cat.Items.end() ? std::string_view() : std::string_view(name->second);
    st.tipX = rc.X;
    st.tipY = 319;
    if (win.in.clicked) {
      online::Item made;
      made.Template = shown;
      made.Quantity = 1;
      made.Slot = -1;
      // A click that linkCraftItem takes does not also select the result.
      if (!linkCraftItem(made, win)) {
        choose({0, shown, shown, false});
        workshop.book = false;
      }
    }
  }

  // Being busy removes the buttons but leaves the pointer for hovering. Under the open book the
  // pointer goes too, since a long row reaches beneath it: with 12 slots it starts at x 263 and
  // the book ends at 338.
  canvas grids = win;
  if (busy) grids.in.left = grids.in.clicked = false;
  if (workshop.book && hit(grids, 16, 42, 322, 360)) {
    grids.in.x = grids.in.y = -1000;
    grids.in.clicked = false;
  }
  // The sign gives the direction, positive into the craft and negative back to the bag. An empty
  // stack sends nothing.
  auto move = [this, &server](const online::Item& it, int64_t amount, bool fromBag) {
    const int64_t n = std::min(it.Quantity, amount);
    if (n > 0) send(server.craft.CraftItem(it.ID, fromBag ? n : -n));
  };
  const bool whole = win.in.keys.Has(ctrl);
  if (auto [it, activated] = grid(1, 9, 3, "Inventory", bag, 417, 200, 300, 96, grids, &offsets[1], cat);
      activated && !busy) {
    move(it, whole ? it.Quantity : 1, true);
  }
  if (auto [it, activated] = grid(2, int(slots), 1, "Exchange", craft.Ingredients, box.row.X, box.row.Y, box.row.W,
                                  box.row.H, grids, nullptr, cat);
      activated && !busy) {
    move(it, whole ? it.Quantity : 1, false);
  }

  if (auto [d, dropped] = carry(win); dropped && !busy) {
    const bool fromBag = d.sel.side == 1;
    const view::Box target = fromBag ? box.row : view::Box{417, 200, 300, 96};
    if (hit(win, target.X, target.Y, target.W, target.H)) {
      // Copied because the popup's answer arrives in a later frame, after the drag is over. A
      // stack above one asks how many; a single item moves at once.
      const online::Item it = d.item;
      if (it.Quantity > 1) {
        askMove(st, link(), it.Quantity, win.in.x, win.in.y,
                [this, it, fromBag](Requests& r, int64_t n) { send(r.craft.CraftItem(it.ID, fromBag ? n : -n)); });
      } else if (it.Quantity > 0) {
        move(it, 1, fromBag);
      }
    }
  }

  if (chosen.id != 0 && !workshop.book) {
    const online::Item* found = nullptr;
    online::Item made;
    if (chosen.side == 0 && shown >= 1 && chosen.tmpl == shown) {
      made.Template = shown;
      made.Quantity = 1;
      found = &made;
    } else if (chosen.side == 1 || chosen.side == 2) {
      found = findChosen(chosen.side == 1 ? bag : craft.Ingredients, chosen);
    }
    if (found) {
      drawWindow(win, "", 16, 116, 322, 190, standardWindow);
      viewerWidth(*found, cat, -1, 17, 116, 316, win);
    }
  }

  // Uses the unreduced bag: 40 held with 3 placed allows 13 crafts, where the remaining 37 would
  // give 12.
  const int64_t limit = craftLimit(craft.Ingredients, s.Items);
  // A limit of 0 still leaves the count at 1. During a loop the count is left alone, as the limit
  // falls while stacks are consumed.
  if (!craft.Looping) workshop.quantity = std::max<int64_t>(std::min(limit, workshop.quantity), 1);

  if (button(win, "Recettes", !busy && Recipes, 417, 389, 92, 20)) {
    workshop.book = !workshop.book;
    workshop.first = 0;
  }
  if (crafting.quantity != workshop.quantity) {
    crafting.quantityText = base::Sprintf("Qté: %d", workshop.quantity);
    crafting.quantity = workshop.quantity;
  }
  if (button(win, crafting.quantityText, !busy && limit > 0, 511, 389, 80, 20)) {
    st.ask.start(
        workshop.quantity, 1, limit,
        [this, limit](int64_t v) {
          // Capped to the limit of the asking frame; the next frame that is not looping caps it
          // again to the current one.
          if (v >= 1) workshop.quantity = std::min(v, limit);
        },
        win.in.x, win.in.y);
  }
  const Skin* recall = win.find("Recall");
  const bool hasRecall = recall && recall->tile;
  if (button(win, hasRecall ? "" : "MR", !busy, 593, 389, 30, 20)) send(server.craft.ReplayCraft());
  if (hasRecall && recall->w > 0 && recall->h > 0) {
    canvas icon = win;
    icon.dim = busy;
    // Centred on the button, whose middle is (593 + 15, 389 + 10).
    tile(icon, recall->tile, 608 - recall->w / 2, 399 - recall->h / 2, recall->w, recall->h);
  }
  if (hit(win, 593, 389, 30, 20)) {
    st.tipText = "Rappeler la dernière recette";
    st.tipX = 570;
    st.tipY = 366;
  }
  auto start = [this, &server] {
    send(server.craft.StartCraft(workshop.quantity));
    workshop.book = false;
    workshop.confirm = false;
  };
  // Looping makes busy true, so it is tested separately to keep Stop active. Otherwise at least
  // one craft must be possible.
  if (button(win, craft.Looping ? "Stop" : "Combiner", craft.Looping || (!busy && limit > 0), 625, 389, 102, 20)) {
    if (craft.Looping) {
      send(server.craft.StopCraft());
    } else if (!SkipCraftConfirmation && preview == 0 && known && !known->empty()) {
      workshop.confirm = true;
    } else {
      start();
    }
  }

  if (!craft.Message.empty()) {
    tip(win, craft.Message, 407, 310);
  } else if (craft.Looping) {
    tip(win, base::Sprintf("Fabrication : %d / %d", craft.Total - craft.Remaining, craft.Total), 407, 310);
  }

  if (workshop.book && Recipes) {
    const int64_t output = drawRecipeBook(*Recipes, st, win, bookSkill, workshop.first, 42, crafting);
    if (output != 0 && !busy) applyRecipe(craft.Skill, output, server);
  }

  overlays(win);
  // Takes live, because win is blind while the question is open; a yes runs the same start as the
  // button.
  if (workshop.confirm) confirmCraft(&workshop.confirm, start, live);
}

}  // namespace npcui
