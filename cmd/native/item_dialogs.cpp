// The item and level dialogs over the banner's records.
#include "cmd/native/item_dialogs.h"

#include <algorithm>
#include <utility>

#include "native/hud/hud.h"
#include "native/hud/layout.h"

namespace {

// The click, text and keys that asked stay with the dialog.
void swallow(window::Input& prev) {
  prev.Clicked = false;
  prev.Text.clear();
  prev.Pressed.Clear();
}

}  // namespace

void itemDialogs::askQuantity(const online::Item& item, std::function<void(int64_t)> done) {
  // This keeps the item and the context of the moment of asking; later checks compare against it,
  // so an item that changed since then ends the question.
  const hud::ItemDialog asked = hud::ItemDialog::For(item, context());
  if (!done || !hud::itemAvailable(asked, context())) return;
  ui.typing = false;
  ui.itemDialog = asked;
  swallow(prev);
  const hud::Units at = hud::UnitsOf(ui.placement(), double(prev.X), double(prev.Y));
  ui.quantity.AskOne(item.Quantity,
                     [this, asked, done = std::move(done)](int64_t n) {
                       // The record is emptied before done runs, so done may open another question
                       // without losing it. A count of 0 or less calls nothing, and 9 chosen of 5
                       // gives done(5).
                       ui.itemDialog = {};
                       if (n > 0 && hud::itemAvailable(asked, context())) done(std::min(n, asked.item.Quantity));
                     },
                     {at.U, at.O + 427});
}

void itemDialogs::askConfirmation(const online::Item& item, const std::string& text, std::function<void()> yes) {
  // An empty yes is refused because drawConfirmation takes a filled yes as the sign that a
  // confirmation is open.
  hud::ItemDialog asked = hud::ItemDialog::For(item, context());
  if (text.empty() || !yes || !hud::itemAvailable(asked, context())) return;
  asked.text = text;
  asked.yes = std::move(yes);
  ui.typing = false;
  ui.itemDialog = std::move(asked);
  swallow(prev);
}

bool itemDialogs::capture() {
  switch (hud::captureItemDialog(ui.itemDialog, context(), ui.quantity.Open())) {
    case hud::ItemHold::none: return false;
    case hud::ItemHold::held: return true;
    case hud::ItemHold::cancelled: break;
  }
  // Replacing the box drops its pending callback without running it.
  ui.quantity = {};
  message = hud::ItemGone;
  return true;
}

void itemDialogs::drawConfirmation() {
  if (!ui.itemDialog.yes) return;
  const npcui::Answer a = npc.DrawItemConfirmation(batch, ui.itemDialog.text, owner.Raw());
  if (!a.Done) return;
  // Moved out first, so yes runs from a local value and may ask a follow-up question in the record
  // it came from.
  const hud::ItemDialog answered = std::move(ui.itemDialog);
  ui.itemDialog = {};
  if (a.Yes && hud::itemAvailable(answered, context())) answered.yes();
}

bool itemDialogs::levelInput(const window::Input& in) { return ui.jobLevel.input(in, state); }

void itemDialogs::drawLevel() {
  const hud::JobLevelDialog& d = ui.jobLevel;
  if (!d.open) return;
  const window::Input& in = owner.Raw();
  if (d.playerLevel > 0) {
    ui.panel.DrawPlayerLevel(batch, d.playerLevel, d.hover, in);
  } else {
    ui.panel.DrawJobLevel(batch, d.event, d.hover, in);
  }
}
