// The fight screen as the world loop holds it: the selected spell, the
// fight interface and its cast-preview tooltip. This is the interface the
// world screen needs of the fight screen; the fight interface itself
// (timeline, spell slots, end of turn, results) fills it in.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "cmd/native/stage.h"
#include "native/catalog/catalog.h"
#include "native/online/session.h"
#include "native/online/state.h"
#include "native/view/batch.h"
#include "native/window/input.h"

// What the server expects a cast to do to one fighter.
struct expectedHit {
  int64_t Damage = 0;
  int64_t Healing = 0;
  int64_t AP = 0;
  int64_t MP = 0;
};
// Fighter id to its expected changes.
using previewHits = std::map<int64_t, expectedHit>;

// The skinned widgets of the top controls, shared with the fight screen.
struct widgetSkins {};

struct fightUI {
  // -1 none (a board click moves), 0 the attack without a spell, else a spell id.
  int64_t Selected = -1;
  bool ItemBar = false;
  // Display name of a customised end-of-turn key; empty for the default.
  std::string CustomEndTurn;
  widgetSkins Skins;
  std::string Message;
  // 0 transparent, 1 normal, 2 tactical.
  int Scenery = 1;
  // The confirmation to leave the fight is open.
  bool leaving = false;

  void Draw(view::Batch& b, const catalog::Catalog& cat, online::Session* session, const stage& at,
            const window::Input& in, const online::State& s);
  void DrawFighter(view::Batch& b, const catalog::Catalog& cat, int64_t actor, const stage& at,
                   const online::State& s);
  void DrawPreview(view::Batch& b, const catalog::Catalog& cat, const previewHits& hits, double x, double y,
                   double z, const window::Input& in, const online::Combat& c);
  bool ConfirmingLeave() const { return leaving; }
};

// The fighter's name and level.
std::pair<std::string, int64_t> FighterIdentity(const catalog::Catalog& cat, const online::Fighter& f);

// The spell slot chosen by keyboard this frame: 0 for key 222 without Ctrl,
// 1 to 7 for the keys 1 to 7, 8 to 14 for the same with Ctrl; -1 when Shift
// or Alt is held, Enter or Escape is pressed, the right button is held, a
// click happened or no slot key was pressed.
int ShortcutSlot(const window::Input& in);
