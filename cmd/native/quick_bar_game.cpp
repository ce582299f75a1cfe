// The quick bar's side of the game record.
#include "cmd/native/quick_bar_game.h"

#include "cmd/native/display_settings.h"
#include "cmd/native/fight_facts.h"
#include "cmd/native/game.h"
#include "cmd/native/hud_shell.h"
#include "cmd/native/session_requests.h"
#include "native/fightui/fight_screen.h"
#include "native/hud/layout.h"
#include "native/hud/quick_draw.h"
#include "native/hud/quick_items.h"

namespace {

bool modified(const window::Input& in) {
  return in.Keys.Has(window::key::Shift) || in.Keys.Has(window::key::Control) || in.Keys.Has(window::key::Alt);
}

hud::QuickItems itemsOf(game& g, online::CharacterRequests& r) {
  return {.state = g.state,
          .layout = quickLayout(g),
          .panel = g.ui.panel,
          .quick = g.ui.quick,
          .exchange = g.state.npc().Active(),
          .session = g.session ? &r : nullptr};
}

void applyItems(game& g, const hud::QuickItems::Outcome& out) {
  if (!out.message.empty()) g.message = out.message;
  if (out.aim.ID != 0) g.aim = out.aim;
}

void quickPress(game& g, int64_t p, base::Time now, double u, double o, const window::Input& in) {
  online::AllRequests& r = requestSets(g.session.get());
  hud::QuickItems items = itemsOf(g, r);
  hud::QuickItems::Outcome out;
  items.press(out, p, now, u, o, in);
  applyItems(g, out);
}

hud::QuickDrawView drawView(game& g, const hud::QuickLayout& l) {
  return {.state = g.state,
          .cat = g.cat,
          .layout = l,
          .wideEnabled = wideEnabled(g),
          .gestures = g.ui.gestures,
          .spells = g.ui.spells,
          .panel = g.ui.panel,
          .keyLabel = [&g](int64_t p) { return menus::slotKey(g.bindings, p); },
          .selected = g.fight.Selected,
          .rules = g.fightRules};
}

}  // namespace

bool wideEnabled(const game& g) {
  return g.ui.gestures.wide.open && (!g.menu.general.HideSpellBar || fightFactsOf(g.state).active);
}

hud::QuickLayout quickLayout(const game& g) {
  return {.at = g.ui.placement(),
          .barSize = g.menu.general.barSlots(),
          .wide = &g.ui.gestures.wide,
          .live = wideEnabled(g) && g.ui.panel.Kind.empty()};
}

bool wideOver(const game& g, double u, double o) { return quickLayout(g).over(u, o); }

bool quickGesture(game& g, base::Time now, double u, double o, const window::Input& in) {
  online::AllRequests& r = requestSets(g.session.get());
  const hud::QuickContext c{.state = g.state,
                            .layout = quickLayout(g),
                            .frames = g.framesDrawn,
                            .itemTab = g.fight.ItemBar,
                            .selected = g.fight.Selected,
                            .mover = g.session ? &r : nullptr,
                            .rules = g.fightRules};
  const hud::QuickOutcome out = g.ui.gestures.gesture(c, now, u, o, in);
  if (!out.message.empty()) g.message = out.message;
  if (out.pointer) g.owner.Take(&g.ui, ui::KeysOnly);
  if (out.stopTyping) g.ui.typing = false;
  if (out.resetQuick) g.ui.quick = {};
  if (out.spellInfo != 0) g.ui.panel.ShowSpellInfo(out.spellInfo);
  if (out.itemPress >= 0) quickPress(g, out.itemPress, now, u, o, in);
  return out.taken;
}

bool quickInput(game& g, base::Time now, double u, double o, const window::Input& in) {
  constexpr int64_t tabKey = 226;
  const bool key = in.Pressed.Has(tabKey) && !modified(in);
  const int tab = hud::quickTab(u, o);
  if ((in.Clicked && tab >= 0) || key) {
    g.fight.ItemBar = in.Clicked && tab >= 0 && !key ? tab == 1 : !g.fight.ItemBar;
    g.fight.Selected = -1;
    g.ui.quick = {};
    return true;
  }
  if (in.Pressed.Has(window::key::B) && !modified(in)) {
    g.ui.gestures.wide.open = !g.ui.gestures.wide.open;
    g.ui.gestures.wide.grab = false;
    g.menu.general.MovableBar = g.ui.gestures.wide.open;
    g.display.sync();
    return true;
  }
  if (in.Clicked && wideOver(g, u, o)) {
    g.owner.Take(&g.ui, ui::KeysOnly);
    return true;
  }
  if (!g.fight.ItemBar) return false;
  int64_t p = fightui::ShortcutSlot(in);
  if (in.Clicked) {
    p = quickLayout(g).slotAt(true, u, o);
    if (p > 14) p = -1;
  }
  if (p < 0) return false;
  quickPress(g, p, now, u, o, in);
  return true;
}

bool quickDouble(game& g, base::Time now, double u, double o) {
  online::AllRequests& r = requestSets(g.session.get());
  hud::QuickItems items = itemsOf(g, r);
  hud::QuickItems::Outcome out;
  const bool used = items.doubleClick(out, now, u, o);
  applyItems(g, out);
  return used;
}

int64_t panelShortcutAt(const game& g, double px, double py, bool spell) {
  return hud::panelShortcutAt(quickLayout(g), wideEnabled(g), fightFactsOf(g.state).active, px, py, spell);
}

void chooseQuickQuantity(game& g, const online::Item& item, int64_t slot) {
  const hud::Units at = hud::UnitsOf(g.ui.placement(), double(g.prev.X), double(g.prev.Y));
  g.ui.quantity.Ask(
      item.Quantity,
      [&g, item, slot](int64_t n) {
        online::AllRequests& r = requestSets(g.session.get());
        const std::string m = hud::moveChosenQuantity(g.session ? &r : nullptr, g.state,
                                                      g.npc.Wants(g.screenFrame()).Any(), item, slot, n);
        if (!m.empty()) g.message = m;
      },
      {at.U, at.O + 427});
}

std::string_view drawQuickBar(game& g, double u, double o) {
  const hud::QuickDrawView v = drawView(g, quickLayout(g));
  hud::drawQuickBar(g.batch, v, g.fight.ItemBar, u, o, g.ui.gestures.tip);
  return g.ui.gestures.tip;
}

void drawPanelShortcutDrag(game& g, double u, double o) {
  hud::QuickLayout l = quickLayout(g);
  bool itemTab = g.fight.ItemBar;
  hud::drawPanelShortcutDrag(g.batch, drawView(g, l), itemTab, u, o);
  g.fight.ItemBar = itemTab;
}
