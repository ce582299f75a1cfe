// The quick bar's item shortcuts: a press on a cell or its key (select the
// item in the open inventory, aim a targetable item, use a usable one at
// once from a key or on the second click within 400 ms), the use itself and
// the quantity of a stack dropped from the inventory onto a cell.
#pragma once

#include <cstdint>
#include <string>

#include "internal/base/clock.h"
#include "native/hud/hud.h"
#include "native/hud/quick_bar.h"
#include "native/online/requests.h"
#include "native/online/state.h"
#include "native/panels/panels.h"
#include "native/window/input.h"

namespace hud {

// What the item shortcuts read and change of the screen.
struct QuickItems {
  const online::State& state;
  QuickLayout layout;
  panels::Panel& panel;
  // The last clicked item shortcut.
  QuickBar& quick;
  // An NPC dialog or exchange window is open.
  bool exchange = false;
  // None offline.
  online::CharacterRequests* session = nullptr;

  // What a press or a use asks of the game beside its request.
  struct Outcome {
    std::string message;
    // The item to aim at a cell or a player; id 0 none.
    online::Item aim;
    bool used = false;
  };

  // The item at position p pressed by a click (in.Clicked) or by its key.
  void press(Outcome& out, int64_t p, base::Time now, double x, double y, const window::Input& in);
  // A click at (x, y) completing a double click on the last clicked item:
  // the item is used.
  bool doubleClick(Outcome& out, base::Time now, double x, double y);
  // Uses the item; "Hors ligne" offline, the refusal's text otherwise.
  void use(Outcome& out, const online::Item& item);
};

// Moves n of a stack asked about as item, to slot, once the quantity popup
// confirmed n: only online, outside fights and while no NPC window holds
// the frame, and only while the same stack (id, slot, template) still holds
// n; "Quantité indisponible" otherwise. The message of a refusal, empty on
// success or when nothing is tried.
std::string moveChosenQuantity(online::CharacterRequests* session, const online::State& s, bool npcActive,
                               const online::Item& asked, int64_t slot, int64_t n);

}  // namespace hud
