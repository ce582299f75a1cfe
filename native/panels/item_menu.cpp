// The item menu (its entries, the chosen action, its drawing and input),
// the overlay that hosts it over the inventory, and the two flows that
// remove an item: destroying it and laying it on the ground. The flows keep
// copies of the item and re-check it and the selection at every step, so a
// closed inventory or another selection ends them quietly.
#include "internal/itemrules/itemrules.h"
#include "native/panels/inventory.h"
#include "native/panels/items.h"
#include "native/ui/keys.h"

namespace panels {
namespace {

// Still destroyable and still the selected item.
bool stillValid(const Panel& p, const online::Item& item) { return canDestroy(p, item) && p.selectedItem == item.ID; }

// Sends the ground drop of q, or asks first.
void groundStep(Panel& p, const online::Item& item, groundDropper* dropper, int64_t q) {
  // No check of the item here: both paths of askGroundDrop have just made it.
  if (p.SkipDropConfirmation) {
    send(p, dropper->DropItem(item, q));
    return;
  }
  if (!p.AskItemConfirmation) return;
  // The answer may come many frames later, so the item and quantity are captured by value. The
  // panel and the dropper are captured as pointers and must outlive the dialog.
  Panel* panel = &p;
  p.AskItemConfirmation(item, std::string(groundQuestion), [panel, item, dropper, q] {
    if (stillValid(*panel, item)) send(*panel, dropper->DropItem(item, q));
  });
}

}  // namespace

// Also the gate for laying an item on the ground, so an item that cannot be destroyed cannot be
// dropped either.
bool canDestroy(const Panel& p, const online::Item& item) {
  return p.Kind == "items" && item.ID > 0 && item.Quantity > 0 &&
         itemrules::CanDestroy(item.Template, superTypeOf(item.Template));
}

// The order is the order of the menu rows, and chatItemMenu finds the action by its index here.
// Inserting and the recipes are always offered. The wood of the session test gets insert, recipes
// and destroy, so destroy is row 3.
std::vector<std::string_view> viewerActions(const Panel& p, const online::Item& item) {
  std::vector<std::string_view> out;
  const bool here = p.Kind == "items" && item.ID > 0 && p.Session;
  const auto [use, target] = here ? p.ShortcutActions(item) : std::pair(false, false);
  if (use) out.push_back("CLICK_TO_USE");
  out.push_back("CLICK_TO_INSERT");
  if (target) out.push_back("CLICK_TO_TARGET");
  out.push_back("ASSOCIATE_RECEIPTS");
  if (p.Session && p.AskItemConfirmation && canDestroy(p, item)) out.push_back("CLICK_TO_DESTROY");
  return out;
}

void viewerAction(Panel& p, const online::Item& chosen, std::string_view key, const online::State& s) {
  // Copied first because chosen may refer to an item inside the panel, which the actions below
  // overwrite.
  const online::Item item = chosen;
  if (key == "CLICK_TO_USE") {
    if (p.Session) activate(p, *p.Session, item, p.recipeName(item.Template), s);
  } else if (key == "CLICK_TO_INSERT") {
    if (p.InsertChatItem) p.InsertChatItem(item);
  } else if (key == "CLICK_TO_TARGET") {
    p.Close();
    // Set after Close, so that nothing Close resets can undo it.
    p.targetItem = item;
  } else if (key == "ASSOCIATE_RECEIPTS") {
    p.chat.source = item;
    openChatCrafts(p);
  } else if (key == "CLICK_TO_DESTROY") {
    askDestroy(p, item, p.Session ? &p.Session->character : nullptr);
  }
}

// x and y are units of the 742 x 557 stage that drawInventoryOverlay maps to the client. Clearing
// pressed keeps a press on an earlier menu from firing in this one.
void openItemMenu(Panel& p, const online::Item& item, double x, double y) {
  p.chat.source = item;
  p.chat.menu = true;
  p.chat.pressed = 0;
  p.chat.x = x;
  p.chat.y = y;
}

// Row 0 is the item's name and rows 1 and up are the actions, each 18 high; three actions give 18
// * 4 + 4 = 76. An action needs the press and the release on the same row. The press is kept in
// chat.pressed between frames.
void chatItemMenu(Panel& p, const canvas& c, const online::State& s) {
  const double x = p.chat.x, y = p.chat.y;
  const std::vector<std::string_view> keys = viewerActions(p, p.chat.source);
  std::vector<std::string> entries;
  entries.push_back(p.recipeName(p.chat.source.Template));
  for (std::string_view k : keys) entries.emplace_back(p.t(k));
  double w = 0;
  for (const std::string& e : entries) w = std::max(w, c.width(regularFont, e));
  w += 12;
  const double n = double(entries.size());
  c.rect(palette::white, x, y, w + 4, 18 * n + 4);
  c.rect(palette::ink, x + 1, y + 1, w + 2, 18 * n + 2);
  fontStyle head = regularFont;
  head.colour = palette::paleKhaki;
  c.write(head, entries[0], x + 4, y + 3, w - 4);
  // 0 covers both the heading and any point outside the rows, and a press there closes the menu.
  int64_t hovered = 0;
  for (size_t l = 1; l < entries.size(); ++l) {
    const double top = y + 2 + 18 * double(l);
    const bool over = c.hit(x + 2, top, w, 18);
    if (over) hovered = int64_t(l);
    c.rect(over ? palette::brightOrange : palette::paleKhaki, x + 2, top, w, 18);
    fontStyle f = regularFont;
    f.colour = over ? palette::white : palette::ink;
    c.write(f, entries[l], x + 4, y + 3 + 18 * double(l), w - 4);
  }
  if (c.input && c.input->Right) {
    p.chat.menu = false;
    return;
  }
  if (c.clicked()) {
    p.chat.pressed = hovered;
    if (hovered == 0) {
      p.chat.menu = false;
      return;
    }
  }
  // While the button is down nothing is decided; the row is judged in the first frame after its
  // release.
  if (c.input && c.input->Left) return;
  if (p.chat.pressed != 0) {
    const int64_t row = std::exchange(p.chat.pressed, 0);
    // Closed before the action runs, and also when the release is on another row, which does
    // nothing.
    p.chat.menu = false;
    // The actions are worked out anew each frame and may have become fewer since the press, hence
    // the bound on row.
    if (row == hovered && size_t(row) <= keys.size()) {
      const online::Item item = p.chat.source;
      viewerAction(p, item, keys[size_t(row - 1)], s);
    }
  }
}

void drawInventoryOverlay(Panel& p, view::Batch& b, const window::Input& in, const online::State& s) {
  const online::Item& source = p.chat.source;
  // The item must still be selected and an equal one still be in the bag. Otherwise all the
  // overlay's parts close, so no action runs on an outdated item.
  const bool held = source.ID > 0 && p.selectedItem == source.ID &&
                    std::ranges::any_of(s.Items, [&](const online::Item& i) { return i == source; });
  if (!held) {
    p.chat.menu = p.chat.utility = p.chat.combo = false;
    return;
  }
  if (in.Pressed.Has(ui::key::Escape)) {
    if (p.chat.combo) {
      p.chat.combo = false;
    } else {
      p.chat.menu = false;
    }
    return;
  }
  const double W = double(in.Width), H = double(in.Height);
  // One scale for both directions, with the stage centred across and resting on the bottom edge: a
  // client of 742 x 1114 gives z 1, ox 0 and oy 557. An empty client would divide by zero below,
  // so it ends here.
  const double z = std::min(W / 742, H / 557);
  if (z <= 0) return;
  const double ox = (W - 742 * z) / 2, oy = H - 557 * z;
  const canvas c{&b, (double(in.X) - ox) / z, (double(in.Y) - oy) / z, true, &in, z, ox, oy, p.measured.get()};
  // The menu is drawn in stage units. Only the vertices added from here on are mapped to pixels,
  // those drawn earlier in the batch are left alone.
  const size_t start = b.Vertices.size();
  if (p.chat.menu) {
    chatItemMenu(p, c, s);
  } else if (p.chat.utility) {
    chatItemUtility(p, c);
  }
  mapVertices(b, start, z, ox, oy);
}

void askDestroy(Panel& p, const online::Item& item, itemDestroyer* destroyer) {
  if (!destroyer || !canDestroy(p, item) || !p.AskItemConfirmation) return;
  Panel* panel = &p;
  // Passed on as a callback, so it captures copies and pointers, never the local references. It
  // checks again because the selection may have changed while the quantity was being asked.
  auto confirmStep = [panel, item, destroyer](int64_t q) {
    Panel& pp = *panel;
    if (q <= 0 || !stillValid(pp, item) || !pp.AskItemConfirmation) return;
    // Too large an answer is cut to the stack: 10 asked of 4 destroys 4. The ground drop refuses
    // such an answer instead.
    const int64_t n = std::min(item.Quantity, q);
    const std::string question = substitute(pp.statText("DO_U_DESTROY", "Veux-tu vraiment détruire %1 %2 ?"), number(n),
                                            pp.recipeName(item.Template));
    pp.AskItemConfirmation(item, question, [panel, item, destroyer, n] {
      // Second check, after the question. The panel clears its selection when the item leaves the
      // bag, so the comparison with selectedItem catches that too.
      if (stillValid(*panel, item)) send(*panel, destroyer->DestroyItem(item, n));
    });
  };
  // A single item skips the quantity step. A stack without a way to ask for the quantity is left
  // untouched.
  if (item.Quantity != 1) {
    if (p.AskItemQuantity) p.AskItemQuantity(item, confirmStep);
    return;
  }
  confirmStep(1);
}

// Only an item that may not be dropped gives a message; a missing dropper or dialog ends it
// silently. A single item goes straight to groundStep, a stack asks for its quantity first.
void askGroundDrop(Panel& p, const online::Item& item, groundDropper* dropper) {
  if (!canDestroy(p, item)) {
    p.Message = "Impossible de jeter cet objet.";
    return;
  }
  if (!dropper || !(p.SkipDropConfirmation || p.AskItemConfirmation)) return;
  if (item.Quantity == 1) {
    if (stillValid(p, item)) groundStep(p, item, dropper, 1);
    return;
  }
  if (!p.AskItemQuantity) return;
  Panel* panel = &p;
  p.AskItemQuantity(item, [panel, item, dropper](int64_t q) {
    if (q <= 0 || q > item.Quantity || !stillValid(*panel, item)) return;
    groundStep(*panel, item, dropper, q);
  });
}

}  // namespace panels
