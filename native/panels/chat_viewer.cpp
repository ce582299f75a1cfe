// The viewer of an item linked in the chat: opening and closing it over the
// window that was open, the inert copy of that window underneath, the
// viewer pane on the linked item with its warning, close button and menu,
// and the item utility with the recipes that make the item or use it.
#include <algorithm>

#include "native/panels/inventory.h"
#include "native/panels/items.h"
#include "native/panels/jobs.h"
#include "native/ui/keys.h"

namespace panels {

// Kept by the panel between frames so that refilling it reuses its buffers. It lives outside the
// unnamed namespace because the panel's keptPane refers to it.
struct viewerPane {
  online::State one;
  panelContent rows;
};

namespace {

// A linked item comes from another player: its effect string is kept to
// this size, cut back to the last whole effect.
constexpr size_t maxLinkedEffects = 4096;

// The combo is a list inside the utility, so it is closed along with it.
void closeLayers(Panel& p) { p.chat.menu = p.chat.utility = p.chat.combo = false; }

// The order matters: restoreViewer takes Kind from previousWindow, which may be cleared only
// afterwards.
void closeViewer(Panel& p) {
  p.restoreViewer();
  p.linked = {};
  p.previousWindow.clear();
  closeLayers(p);
}

// The hooks a backdrop must not hold, moved out of the panel while it is
// copied so that the copy neither calls them nor copies what they hold.
struct panelHooks {
  std::function<bool(double, double)> groundAt;
  std::function<void(const online::Item&, std::function<void(int64_t)>)> askQuantity;
  std::function<void(const online::Item&, const std::string&, std::function<void()>)> askConfirmation;
  std::function<void(int64_t, int64_t, int64_t)> markQuest;
  std::function<void(int64_t, int64_t)> chooseBoost;
  std::function<void(const online::Item&, int64_t)> chooseQuantity;
  std::function<void(const online::Item&)> insertChatItem;
  std::function<void(const std::vector<online::Item>&)> insertRecipe;
  std::function<int64_t(double, double, bool)> shortcutAt;
  // Holds the accept callback of a question, so it is moved out like the hooks above.
  confirmation pending;
  std::vector<recipeRow> used, filtered;
  // The kept copy itself. Left in the panel, it would be copied into the object it owns, and that
  // shared pointer to itself would never be released.
  std::shared_ptr<Panel> backdrop;

  // Exchanges both sides, so a first call empties the panel's members and a second one puts them
  // back. A callback added to Panel needs a line here, or the backdrop's copy will carry it.
  void swap(Panel& p) {
    std::swap(groundAt, p.GroundAt);
    std::swap(askQuantity, p.AskItemQuantity);
    std::swap(askConfirmation, p.AskItemConfirmation);
    std::swap(markQuest, p.MarkQuest);
    std::swap(chooseBoost, p.ChooseBoost);
    std::swap(chooseQuantity, p.ChooseQuantity);
    std::swap(insertChatItem, p.InsertChatItem);
    std::swap(insertRecipe, p.InsertRecipe);
    std::swap(shortcutAt, p.ShortcutAt);
    std::swap(pending, p.pending);
    std::swap(used, p.chat.used);
    std::swap(filtered, p.chat.filtered);
    std::swap(backdrop, p.keptBackdrop);
  }
};

// The window under the viewer as an inert backdrop: a copy of the panel
// that can send nothing and call nothing, without the utility's lists,
// the pending question, a drag or the viewer. The copy is kept and
// assigned anew every frame, so it reuses its buffers.
Panel& backdrop(Panel& p) {
  panelHooks hooks;
  hooks.swap(p);
  // Created inside hooks, so the second swap hands it to the panel, which then owns the object the
  // returned reference points to.
  if (!hooks.backdrop) hooks.backdrop = std::make_shared<Panel>();
  Panel& under = *hooks.backdrop;
  under = p;
  hooks.swap(p);
  under.drag = {};
  // The copy gets back the Kind, tab and scroll positions saved when the viewer opened, while the
  // real panel stays on the viewer. This must come before previousWindow is cleared below.
  under.restoreViewer();
  under.linked = {};
  under.previousWindow.clear();
  closeLayers(under);
  under.Session = nullptr;
  return under;
}

bool hasIcon(const Panel& p, int64_t tmpl) { return p.ShortcutTile(tmpl) != nullptr; }

// The requests of the backdrop: every one refused.
class inertRequests final : public online::Offline {
 public:
  // A request without an override here is inherited from online::Offline, so a new one needs its
  // own line to be refused.
  base::Result<> MoveItem(int64_t, int64_t, int64_t) override { return refused(); }
  base::Result<> UseItem(int64_t) override { return refused(); }
  base::Result<> DropItem(const online::Item&, int64_t) override { return refused(); }
  base::Result<> BoostStat(int64_t) override { return refused(); }
  base::Result<> UpgradeSpell(int64_t) override { return refused(); }
  base::Result<> MoveSpell(int64_t, int64_t) override { return refused(); }
  base::Result<> ResetStats() override { return refused(); }
  base::Result<> DowngradeSpell(int64_t) override { return refused(); }
  base::Result<> DestroyItem(const online::Item&, int64_t) override { return refused(); }
  base::Result<> SetCraftPublic(bool) override { return refused(); }
  base::Result<> SetJobOptions(int64_t, int64_t, int64_t) override { return refused(); }
  base::Result<> RequestCrafters(int64_t) override { return refused(); }
  base::Result<> RequestQuestStep(int64_t) override { return refused(); }
  base::Result<> RequestQuests() override { return refused(); }

 private:
  static base::Result<> refused() { return base::Fail("Action indisponible"); }
};

}  // namespace

// Lists the templates whose icons the utility shows: the output and ingredients of the receipt and
// of the three visible rows. A template may appear twice. NeedsChatItem goes through this list.
std::vector<int64_t> chatViewer::icons() const {
  std::vector<int64_t> out;
  if (!utility) return out;
  auto add = [&](const recipeRow& r) {
    out.push_back(r.recipe.Output);
    for (const catalog::Ingredient& in : r.recipe.Ingredients) out.push_back(in.Template);
  };
  if (receipt) add(*receipt);
  // Stops at the end of the list: with first at 4 and six rows, only rows 4 and 5 are added.
  for (int64_t i = first; i >= 0 && i < first + 3 && size_t(i) < filtered.size(); ++i) add(filtered[size_t(i)]);
  return out;
}

// Opens the viewer on an item, or moves an open viewer to another one.
void Panel::InspectChatItem(const online::Item& item) {
  if (item.Template <= 0) return;
  // Saved only when coming from another window. A link opened from within the viewer must not
  // overwrite this state, or closing would lead back to the viewer and not to the window below it.
  if (Kind != "chatItem") {
    previousWindow = Kind;
    chat.tab = itemTab;
    chat.list = listOffset;
    chat.description = descriptionOffset;
    chat.effect = effectItem;
  }
  closeLayers(*this);
  std::string_view effects = item.Effects;
  if (effects.size() > maxLinkedEffects) {
    effects = effects.substr(0, maxLinkedEffects);
    // The cut at 4096 bytes may fall inside an effect, so the text is shortened again to its last
    // comma. Without any comma the 4096 bytes stay as they are.
    if (const size_t comma = effects.rfind(','); comma != std::string_view::npos) effects = effects.substr(0, comma);
  }
  linked = {0, item.Template, 1, -1, std::string(effects)};
  // The menu and the utility work on this second copy, which closeViewer leaves in place when it
  // clears linked.
  chat.source = linked;
  Kind = "chatItem";
  // The viewer starts at the top of its first tab; the former values were saved above.
  itemTab = listOffset = descriptionOffset = effectItem = 0;
  drag = {};
}

// True while something on display still has no icon. A template recorded in packedLink or
// chat.packed no longer counts, even if ShortcutTile still finds nothing for it, so the answer
// does not stay true because of it.
bool Panel::NeedsChatItem() const {
  // The utility can also be open over the inventory, without the viewer; then only its own recipes
  // are examined.
  if (Kind != "chatItem" && !(Kind == "items" && chat.utility)) return false;
  if (Kind == "chatItem" && linked.Template != packedLink && !hasIcon(*this, linked.Template)) return true;
  for (int64_t t : chat.icons()) {
    if (!hasIcon(*this, t) && !chat.packed.contains(t)) return true;
  }
  return false;
}

// Leaves previousWindow set, so the callers clear it themselves. It relies on the values saved by
// InspectChatItem.
void Panel::restoreViewer() {
  itemTab = chat.tab;
  listOffset = chat.list;
  descriptionOffset = chat.description;
  effectItem = chat.effect;
  Kind = previousWindow;
}

// Sorts the recipes around the source item into the one that makes it and those that use it, and
// resets the filter and scroll positions.
void openChatCrafts(Panel& p) {
  chatViewer& v = p.chat;
  v.utility = true;
  v.combo = false;
  v.receipt.reset();
  v.used.clear();
  // Entry 0 stands for all types, so the list of types is never empty after this and a selection
  // of 0 means no filter.
  v.types.assign(1, std::string(p.statText("WITHOUT_TYPE_FILTER", "Tous types")));
  v.selected = v.first = v.offset = 0;
  const int64_t tmpl = v.source.Template;
  if (v.crafts) {
    for (const catalog::Recipe& r : *v.crafts) {
      recipeRow row{r, 0, 0, 0, p.recipeName(r.Output)};
      // A recipe that makes the item is not listed among its uses. If several make it, the last
      // one is kept.
      if (r.Output == tmpl) {
        v.receipt = std::move(row);
        continue;
      }
      if (std::ranges::none_of(r.Ingredients, [&](const catalog::Ingredient& in) { return in.Template == tmpl; }))
        continue;
      v.used.push_back(std::move(row));
      // Reads r, as row has just been moved from. Types are listed in the order they are first
      // met, without duplicates; a recipe with an empty type is reachable only under entry 0.
      const std::string& kind = metaOf(p, r.Output).kind;
      if (!kind.empty() && std::ranges::find(v.types, kind) == v.types.end()) v.types.push_back(kind);
    }
  }
  v.filtered = v.used;
}

// Draws the page first and the open type list last. The page uses body, which is cut off from the
// input while the list is open, and the list uses full.
void chatItemUtility(Panel& p, const canvas& full) {
  chatViewer& v = p.chat;
  window::Input blank;
  canvas body = full;
  // Otherwise a click on an entry of the list would also reach the recipe row beneath it.
  if (v.combo) {
    body.pointer = false;
    body.input = &blank;
  }
  const canvas& c = body;
  c.batch->Picture(p.background("ChatItemUtility"), 203, 36, 336, 370);
  c.write(titleFont, p.recipeName(v.source.Template), 208, 41, 301);
  if (c.hit(519, 45, 12, 12)) {
    if (c.held()) c.batch->Picture(p.background("CloseDown"), 519, 45, 12, 12);
    if (c.clicked()) {
      v.utility = v.combo = false;
      return;
    }
  }
  c.write(boldFont, p.t("ITEM_UTILITY_RECEIPT"), 213, 66, 316);
  c.write(boldFont, p.t("ITEM_UTILITY_CRAFTS"), 213, 166, 316);
  c.write(regularFont, p.t("ITEM_TYPE"), 213, 191, 128);
  fontStyle centred = regularFont;
  centred.align = 1;
  // A plain click's template is of no use here; Shift-clicks link the
  // recipe or an ingredient into the chat inside craftRow.
  auto row = [&](const recipeRow& r, double y, double width) {
    // Emptied before each row, so that only a row that sets a tip replaces the hint.
    p.recipeTip.clear();
    craftRow(p, false, 213, y, width, c, r, p.recipeTip);
    if (!p.recipeTip.empty()) p.hint = p.recipeTip;
  };
  if (v.receipt) {
    row(*v.receipt, 91, 316);
  } else {
    c.write(centred, p.t("ITEM_UTILITY_NO_RECEIPT"), 213, 113, 316);
  }
  bool opened = false;
  if (!v.used.empty()) {
    // The index is held within the list before it is used, so an outdated selection cannot read
    // past the end.
    const std::string& chosen = v.types[size_t(std::clamp<int64_t>(v.selected, 0, int64_t(v.types.size()) - 1))];
    c.write(regularFont, chosen, 359, 192, 146);
    if (c.clicked() && c.hit(357, 191, 172, 20)) {
      v.combo = true;
      v.offset = 0;
      opened = true;
    }
    if (c.hit(213, 216, 316, 180) && c.input) v.first -= c.input->Wheel;
    const int64_t total = int64_t(v.filtered.size());
    // The wheel may have pushed first out of range. With 7 recipes it is brought back to between 0
    // and 4 before the bar is drawn.
    v.first = scroll(c, p, std::clamp<int64_t>(v.first, 0, std::max<int64_t>(total - 3, 0)), 3, total, 517, 216, 180);
    for (int64_t i = 0; i < 3 && v.first + i < total; ++i) {
      // Rows give up 12 units to the scroll bar, which is there only with more than three recipes.
      row(v.filtered[size_t(v.first + i)], 216 + 60 * double(i), total <= 3 ? 316 : 304);
    }
  } else {
    c.write(centred, p.t("ITEM_UTILITY_NO_CRAFTS"), 213, 293, 316);
  }
  if (!p.hint.empty()) c.balloonBounds(p.hint, 0, 0, 742, 557);

  // The click that opened the list must not reach the code below, where it would count as a click
  // outside the entries and close the list at once.
  if (!v.combo || opened) return;
  const canvas& l = full;
  const int64_t count = int64_t(v.types.size());
  const int64_t n = std::min<int64_t>(count, 10);
  // Beyond ten types the entries shrink from 162 to 150 units, which leaves 12 for the scroll bar
  // at 361 + 150 = 511.
  const double R = count > 10 ? 150 : 162;
  if (l.hit(361, 211, 162, 20 * double(n)) && l.input) v.offset -= l.input->Wheel;
  v.offset = scroll(l, p, std::clamp<int64_t>(v.offset, 0, count - n), n, count, 511, 211, 20 * double(n));
  for (int64_t i = 0; i < n; ++i) {
    const int64_t k = v.offset + i;
    const double y = 211 + 20 * double(i);
    const bool over = l.hit(361, y, R, 20);
    c.rect(k == v.selected ? palette::gold : over ? palette::taupe : palette::paleKhaki, 361, y, R, 20);
    l.write(regularFont, v.types[size_t(k)], 363, 212 + 20 * double(i), R - 4);
    if (over && l.clicked()) {
      v.selected = k;
      // The new selection may be shorter, so it is shown from its first row.
      v.first = 0;
      v.filtered.clear();
      for (const recipeRow& r : v.used) {
        if (k == 0 || metaOf(p, r.recipe.Output).kind == v.types[size_t(k)]) v.filtered.push_back(r);
      }
    }
  }
  // Choosing an entry closes the list too; only a click on the scroll bar keeps it open. With ten
  // types or fewer that zone is 523 - 361 - 162 = 0 units wide.
  if (l.clicked() && !l.hit(361 + R, 211, 523 - 361 - R, 20 * double(n))) v.combo = false;
}

// Draws the former window, the viewer over it and then the menu or the utility. The viewer works
// in units of a 742 x 557 window, and its vertices are mapped to pixels in one go at the end.
void drawChatItem(Panel& p, ui::Frame& f, Requests& r, const window::Input& in) {
  const double W = double(in.Width), H = double(in.Height);
  const double z = std::min(W / 742, H / 557);
  // A window without width or height would make the divisions by z below fail.
  if (z <= 0) return;
  if (f.State.Self == 0) {
    closeViewer(p);
    return;
  }
  // One press closes one layer, the innermost first, and the viewer itself only when nothing is
  // open over it.
  if (in.Pressed.Has(ui::key::Escape)) {
    if (p.chat.combo) {
      p.chat.combo = false;
    } else if (p.chat.menu) {
      p.chat.menu = false;
    } else if (p.chat.utility) {
      p.chat.utility = false;
    } else {
      closeViewer(p);
      return;
    }
  }
  // The neutral input of the layers under the viewer's menus: the pointer
  // where the window has it, saying nothing (they draw without it).
  window::Input blank;
  blank.Width = in.Width;
  blank.Height = in.Height;
  blank.X = in.X;
  blank.Y = in.Y;
  if (!p.previousWindow.empty()) {
    Panel& under = backdrop(p);
    inertRequests inert;
    Requests none{inert, inert, inert};
    drawWindow(under, f, none, blank, false);
  }

  p.hint.clear();
  view::Batch& b = f.Batch;
  // Taken after the backdrop was drawn, so that the final mapping does not move the backdrop's
  // vertices.
  const size_t start = b.Vertices.size();
  // Centred across and resting on the bottom edge. At 1484 x 1200, z is 2, ox is 0 and oy is 1200
  // - 1114 = 86.
  const double ox = (W - 742 * z) / 2, oy = H - 557 * z;
  const canvas c{&b, (double(in.X) - ox) / z, (double(in.Y) - oy) / z, true, &in, z, ox, oy, p.measured.get()};
  const bool layered = p.chat.menu || p.chat.utility;
  canvas pane = c;
  if (layered) {
    pane.input = &blank;
    pane.pointer = false;
  }

  if (const view::TileRef window = p.background("ChatItemWindow")) {
    b.Picture(window, 216, 116, 322, 194);
  } else {
    c.rect(palette::pale, 216, 116, 322, 194);
  }

  // The viewer pane on a state that holds the linked item alone, refilled
  // in place every frame.
  if (!p.keptPane) p.keptPane = std::make_shared<viewerPane>();
  online::State& one = p.keptPane->one;
  one.Self = f.State.Self;
  one.Items.resize(1);
  one.Items.front() = p.linked;
  panelContent& rows = p.keptPane->rows;
  content(rows, "items", f.Cat, one);
  // The selection of the window below is set aside while the pane is drawn, then put back.
  const int64_t selected = std::exchange(p.selected, 0);
  canvas shifted = pane;
  // viewer() draws at its own position and its vertices are moved by (208, -114.95) afterwards, so
  // the pointer is moved the opposite way: (308, 200) becomes (100, 314.95).
  shifted.x = pane.x - 208;
  shifted.y = pane.y + 114.95;
  const size_t paneStart = b.Vertices.size();
  viewer(p, shifted, one, rows, r);
  mapVertices(b, paneStart, 1, 208, -114.95);
  p.selected = selected;

  fontStyle warning = smallFont;
  warning.align = 1;
  warning.colour = {170, 0, 0, 255};
  c.write(warning, p.statText("ITEMS_CHAT_WARNING", "Vérifiez l’objet avant tout échange."), 219, 292, 316);

  const bool overClose = pane.hit(412, 310, 100, 20);
  const view::TileRef closeArt = p.background(overClose && pane.held() ? "ChatItemCloseDown" : "ChatItemCloseUp");
  if (closeArt) {
    b.Picture(closeArt, 412, 310, 100, 20);
  } else {
    c.rect(palette::orange, 412, 310, 100, 20);
  }
  fontStyle closeFont = mediumFont;
  closeFont.colour = palette::white;
  c.caption(closeFont, p.statText("CLOSE", "Fermer"), 412, 310, 100, 20);
  // No return here: the vertices already added still need the mapping at the end. The steps below
  // test Kind again, since closing changes it.
  if (overClose && pane.clicked()) closeViewer(p);

  if (pane.hit(219, 292, 316, 15)) {
    p.hint = p.statText("ITEMS_CHAT_WARNING_ROLLOVER",
                        "Les effets affichés dans le chat peuvent différer de ceux de l’objet proposé.");
    const std::vector<std::string>& lines = c.wrap(regularFont, p.hint, 250);
    c.rect({0, 0, 0, 178}, 219, 306, 254, 12 * double(lines.size()) + 4);
    fontStyle white = regularFont;
    white.colour = palette::white;
    for (size_t k = 0; k < lines.size(); ++k) c.write(white, lines[k], 219, 306 + 12 * double(k), 0);
  } else if (!p.hint.empty()) {
    c.balloonBounds(p.hint, 0, 0, 742, 557);
  }

  canvas layer = c;
  window::Input noClick = in;
  if (!layered && c.clicked() && c.hit(288, 221, 18, 18) && p.Kind == "chatItem") {
    openItemMenu(p, p.chat.source, c.x, c.y);
    // The menu is drawn in this same frame, so the click that opened it is taken out of its input;
    // otherwise the menu would receive it as well.
    noClick.Clicked = false;
    layer.input = &noClick;
  }
  if (p.Kind == "chatItem") {
    if (p.chat.menu) {
      chatItemMenu(p, layer, one);
    } else if (p.chat.utility) {
      chatItemUtility(p, layer);
    }
  }
  mapVertices(b, start, z, ox, oy);
}

}  // namespace panels
