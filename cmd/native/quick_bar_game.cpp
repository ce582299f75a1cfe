// The quick bar's side of the world interface, over the records it reads
// and sets.
#include "cmd/native/quick_bar_game.h"

#include "cmd/native/display_settings.h"
#include "cmd/native/fight_facts.h"
#include "cmd/native/hud_host.h"
#include "native/fightui/fight_screen.h"
#include "native/hud/hud.h"
#include "native/hud/layout.h"
#include "native/hud/quick_draw.h"
#include "native/hud/quick_items.h"

namespace {

bool modified(const window::Input& in) {
  return in.Keys.Has(window::key::Shift) || in.Keys.Has(window::key::Control) || in.Keys.Has(window::key::Alt);
}

// The session is null while offline; while online the result points at r, so r must outlive it.
hud::QuickItems itemsOf(quickBarGame& q, online::CharacterRequests& r) {
  return {.state = q.state,
          .layout = quickLayout(q),
          .panel = q.ui.panel,
          .quick = q.ui.quick,
          .exchange = q.state.npc().Active(),
          .session = q.host.online() ? &r : nullptr};
}

// An empty message or an aim with ID 0 means no change, so a press without a result leaves the
// earlier status text and aim standing.
void applyItems(quickBarGame& q, const hud::QuickItems::Outcome& out) {
  if (!out.message.empty()) q.message = out.message;
  if (out.aim.ID != 0) q.aim = out.aim;
}

void quickPress(quickBarGame& q, int64_t p, base::Time now, double u, double o, const window::Input& in) {
  online::AllRequests& r = q.host.requests();
  hud::QuickItems items = itemsOf(q, r);
  hud::QuickItems::Outcome out;
  items.press(out, p, now, u, o, in);
  applyItems(q, out);
}

// The key labels are looked up through q when asked for, so the view must not outlive q.
hud::QuickDrawView drawView(quickBarGame& q, const hud::QuickLayout& l) {
  return {.state = q.state,
          .cat = q.cat,
          .layout = l,
          .wideEnabled = wideEnabled(q),
          .gestures = q.ui.gestures,
          .spells = q.ui.spells,
          .panel = q.ui.panel,
          .keyLabel = [&q](int64_t p) { return menus::slotKey(q.bindings, p); },
          .selected = q.fight.Selected,
          .rules = q.fightRules};
}

}  // namespace

// HideSpellBar hides an open wide bar only outside fights: with the option set it is off while
// walking and on once a fight is active. A closed bar stays off in both cases.
bool wideEnabled(const quickBarGame& q) {
  return q.ui.gestures.wide.open && (!q.menu.general.HideSpellBar || fightFactsOf(q.state).active);
}

// An open panel window makes the wide bar not live, even where wideEnabled still holds.
hud::QuickLayout quickLayout(const quickBarGame& q) {
  return {.at = q.ui.placement(),
          .barSize = q.menu.general.barSlots(),
          .wide = &q.ui.gestures.wide,
          .live = wideEnabled(q) && q.ui.panel.Kind.empty()};
}

bool wideOver(const quickBarGame& q, double u, double o) { return quickLayout(q).over(u, o); }

bool quickGesture(quickBarGame& q, base::Time now, double u, double o, const window::Input& in) {
  online::AllRequests& r = q.host.requests();
  const hud::QuickContext c{.state = q.state,
                            .layout = quickLayout(q),
                            .frames = q.framesDrawn,
                            .itemTab = q.fight.ItemBar,
                            .selected = q.fight.Selected,
                            .mover = q.host.online() ? &r : nullptr,
                            .rules = q.fightRules};
  const hud::QuickOutcome out = q.ui.gestures.gesture(c, now, u, o, in);
  if (!out.message.empty()) q.message = out.message;
  if (out.pointer) q.owner.Take(&q.ui, ui::KeysOnly);
  if (out.stopTyping) q.ui.typing = false;
  // The reset comes before the item press below, so that it cannot wipe what that press puts into
  // the quick state.
  if (out.resetQuick) q.ui.quick = {};
  if (out.spellInfo != 0) q.ui.panel.ShowSpellInfo(out.spellInfo);
  // Slot 0 is a valid press, so only a negative value means none.
  if (out.itemPress >= 0) quickPress(q, out.itemPress, now, u, o, in);
  return out.taken;
}

bool quickInput(quickBarGame& q, base::Time now, double u, double o, const window::Input& in) {
  constexpr int64_t tabKey = 226;
  const bool key = in.Pressed.Has(tabKey) && !modified(in);
  const int tab = hud::quickTab(u, o);
  if ((in.Clicked && tab >= 0) || key) {
    // A clicked tab is chosen outright, 1 being the items, while the key flips the current one. If
    // both come in one frame the key wins: with the items shown, a click on tab 1 plus the key
    // ends on the other tab.
    q.fight.ItemBar = in.Clicked && tab >= 0 && !key ? tab == 1 : !q.fight.ItemBar;
    q.fight.Selected = -1;
    q.ui.quick = {};
    return true;
  }
  if (in.Pressed.Has(window::key::B) && !modified(in)) {
    q.ui.gestures.wide.open = !q.ui.gestures.wide.open;
    q.ui.gestures.wide.grab = false;
    // The setting follows the bar's new state and must be set before the sync, which would
    // otherwise run with the old value.
    q.menu.general.MovableBar = q.ui.gestures.wide.open;
    q.display.sync();
    return true;
  }
  // A click on the wide bar ends here, so it never reaches the slot lookup below.
  if (in.Clicked && wideOver(q, u, o)) {
    q.owner.Take(&q.ui, ui::KeysOnly);
    return true;
  }
  // Off the item tab, slot keys and clicks are left to the caller.
  if (!q.fight.ItemBar) return false;
  int64_t p = fightui::ShortcutSlot(in);
  // A click replaces a slot key pressed in the same frame, even when it hits no slot. Slot 14 is
  // the last one accepted: 15 turns into -1 and the input is reported as not taken.
  if (in.Clicked) {
    p = quickLayout(q).slotAt(true, u, o);
    if (p > 14) p = -1;
  }
  if (p < 0) return false;
  quickPress(q, p, now, u, o, in);
  return true;
}

// Message and aim are applied even when the double click was not used.
bool quickDouble(quickBarGame& q, base::Time now, double u, double o) {
  online::AllRequests& r = q.host.requests();
  hud::QuickItems items = itemsOf(q, r);
  hud::QuickItems::Outcome out;
  const bool used = items.doubleClick(out, now, u, o);
  applyItems(q, out);
  return used;
}

int64_t panelShortcutAt(const quickBarGame& q, double px, double py, bool spell) {
  return hud::panelShortcutAt(quickLayout(q), wideEnabled(q), fightFactsOf(q.state).active, px, py, spell);
}

void chooseQuickQuantity(quickBarGame& q, const online::Item& item, int64_t slot) {
  const hud::Units at = hud::UnitsOf(q.ui.placement(), double(q.prev.X), double(q.prev.Y));
  // The item and slot are copied into the callback, but the connection and the wants are read when
  // it runs, so a session lost in between gives a null one. It holds q by reference, so q must
  // outlive the prompt.
  q.ui.quantity.Ask(item.Quantity,
                    [&q, item, slot](int64_t n) {
                      online::AllRequests& r = q.host.requests();
                      const std::string m =
                          hud::moveChosenQuantity(q.host.online() ? &r : nullptr, q.state,
                                                  q.npc.Wants(q.host.screenFrame()).Any(), item, slot, n);
                      if (!m.empty()) q.message = m;
                    },
                    {at.U, at.O + 427});
}

std::string_view drawQuickBar(quickBarGame& q, double u, double o) {
  const hud::QuickDrawView v = drawView(q, quickLayout(q));
  hud::drawQuickBar(q.batch, v, q.fight.ItemBar, u, o, q.ui.gestures.tip);
  // Read after the drawing call, which is handed the tip.
  return q.ui.gestures.tip;
}

void drawPanelShortcutDrag(quickBarGame& q, double u, double o) {
  hud::QuickLayout l = quickLayout(q);
  bool itemTab = q.fight.ItemBar;
  hud::drawPanelShortcutDrag(q.batch, drawView(q, l), itemTab, u, o);
  // The drawing works on a local tab flag, and whatever it leaves there becomes the shown tab.
  q.fight.ItemBar = itemTab;
}
