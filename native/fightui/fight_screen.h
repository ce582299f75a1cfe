// The fight screen as the world screen holds it: the selected spell, the
// fight interface and its cast-preview tooltip. The fight interface itself
// (timeline, spell slots, end of turn, results) fills it in.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "native/catalog/catalog.h"
#include "native/online/requests.h"
#include "native/online/state.h"
#include "native/ui/frame.h"
#include "native/view/batch.h"
#include "native/window/input.h"

namespace fightui {

// What the fight screen asks of the session.
using Requests = online::FightRequests;

// The skinned widgets of the top controls, shared with the fight screen.
struct WidgetSkins {};

struct Screen {
  // -1 none (a board click moves), 0 the attack without a spell, else a spell id.
  int64_t Selected = -1;
  bool ItemBar = false;
  // Display name of a customised end-of-turn key; empty for the default.
  std::string CustomEndTurn;
  WidgetSkins Skins;
  // 0 transparent, 1 normal, 2 tactical.
  int Scenery = 1;
  // The fight timeline is folded away.
  bool HideTimeline = false;
  // The confirmation to leave the fight is open.
  bool leaving = false;

  // The confirmation to leave the fight holds the pointer and the keys.
  ui::Want Wants(const ui::Frame&) const { return leaving ? ui::Everything : ui::Want{}; }
  // A selected spell that cannot be cast once the fight has started is
  // dropped; a click or a slot key that chose it says why.
  ui::Outcome Frame(ui::Frame& f, Requests& r);
  void DrawFighter(view::Batch& b, const catalog::Catalog& cat, int64_t actor, const ui::Stage& at,
                   const online::State& s);
  void DrawPreview(view::Batch& b, const catalog::Catalog& cat, const online::PreviewHits& hits, double x, double y,
                   double z, const window::Input& in, const online::Combat& c);
  bool ConfirmingLeave() const { return leaving; }
};

// The fighter's name and level.
std::pair<std::string, int64_t> FighterIdentity(const catalog::Catalog& cat, const online::Fighter& f);

// The spell slot chosen by keyboard this frame: 0 for the quote key without
// Ctrl, 1 to 7 for the keys 1 to 7, 8 to 14 for the same with Ctrl; -1 when
// Shift or Alt is held, Enter or Escape is pressed, the right button is
// held, a click happened or no slot key was pressed.
int ShortcutSlot(const window::Input& in);

}  // namespace fightui
