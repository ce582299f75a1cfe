// The game's side of the item and level dialogs: the inventory's quantity
// and confirmation questions, checked against the inventory every frame,
// and the level-up popup.
#include <algorithm>

#include "cmd/native/game.h"
#include "cmd/native/hud_steps.h"
#include "native/hud/layout.h"

hud::ItemContext game::itemContext() {
  const ui::Frame f = screenFrame();
  return {.session = session ? sessionSerial : 0,
          .self = state.Self,
          .inventoryOpen = ui.panel.Kind == "items",
          .fighting = fightFactsOf(state).active,
          .portailOpen = state.Portail.Open,
          .npcActive = npc.Wants(f).Any(),
          .loadingMap = state.LoadingMap,
          .items = &state.Items};
}

namespace {

// The click, text and keys that asked stay with the dialog.
void swallow(window::Input& prev) {
  prev.Clicked = false;
  prev.Text.clear();
  prev.Pressed.Clear();
}

}  // namespace

void game::askItemQuantity(const online::Item& item, std::function<void(int64_t)> done) {
  const hud::ItemDialog asked = hud::ItemDialog::For(item, itemContext());
  if (!done || !hud::itemAvailable(asked, itemContext())) return;
  ui.typing = false;
  ui.itemDialog = asked;
  swallow(prev);
  const hud::Units at = hud::UnitsOf(ui.placement(), double(prev.X), double(prev.Y));
  ui.quantity.AskOne(
      item.Quantity,
      [this, asked, done = std::move(done)](int64_t n) {
        ui.itemDialog = {};
        if (n > 0 && hud::itemAvailable(asked, itemContext())) done(std::min(n, asked.item.Quantity));
      },
      {at.U, at.O + 427});
}

void game::askItemConfirmation(const online::Item& item, const std::string& text, std::function<void()> yes) {
  hud::ItemDialog asked = hud::ItemDialog::For(item, itemContext());
  if (text.empty() || !yes || !hud::itemAvailable(asked, itemContext())) return;
  asked.text = text;
  asked.yes = std::move(yes);
  ui.typing = false;
  ui.itemDialog = std::move(asked);
  swallow(prev);
}

bool captureItemDialog(game& g) {
  switch (hud::captureItemDialog(g.ui.itemDialog, g.itemContext(), g.ui.quantity.Open())) {
    case hud::ItemHold::none:
      return false;
    case hud::ItemHold::held:
      return true;
    case hud::ItemHold::cancelled:
      break;
  }
  g.ui.quantity = {};
  g.message = hud::ItemGone;
  return true;
}

void game::drawItemDialog() {
  if (!ui.itemDialog.yes) return;
  const npcui::Answer a = npc.DrawItemConfirmation(batch, ui.itemDialog.text, owner.Raw());
  if (!a.Done) return;
  const hud::ItemDialog answered = std::move(ui.itemDialog);
  ui.itemDialog = {};
  if (a.Yes && hud::itemAvailable(answered, itemContext())) answered.yes();
}

bool jobLevelInput(game& g, const window::Input& in) { return g.ui.jobLevel.input(in, g.state); }

void game::drawLevelDialog() {
  const hud::JobLevelDialog& d = ui.jobLevel;
  if (!d.open) return;
  const window::Input& in = owner.Raw();
  if (d.playerLevel > 0) {
    ui.panel.DrawPlayerLevel(batch, d.playerLevel, d.hover, in);
  } else {
    ui.panel.DrawJobLevel(batch, d.event, d.hover, in);
  }
}
