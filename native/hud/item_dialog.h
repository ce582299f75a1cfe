// The HUD's two small modal dialogs: the item dialog that asks the
// inventory's quantity or yes/no question and closes as soon as its item
// changes, and the level-up dialog that shows one new character or job
// level at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "native/online/items.h"
#include "native/online/party.h"
#include "native/online/state.h"
#include "native/window/input.h"

namespace hud {

// The text the item dialog closes with when its item changed.
inline constexpr const char* ItemGone = "Cet objet n’est plus disponible.";

// What an item dialog's item is checked against every frame.
struct ItemContext {
  // The session in force: a number each attached session gets, 0 none.
  uint64_t session = 0;
  int64_t self = 0;
  // The inventory window is the open character window.
  bool inventoryOpen = false;
  bool fighting = false;
  bool portailOpen = false;
  bool npcActive = false;
  bool loadingMap = false;
  const std::vector<online::Item>* items = nullptr;
};

// Empty, a quantity dialog (an item, no action), a confirmation (an item,
// its question and action) or, for one frame, the marker of a dialog that
// closed because its item changed.
struct ItemDialog {
  bool cancelled = false;
  // The item as it was when asked.
  online::Item item;
  // The own actor and the session when asked.
  int64_t owner = 0;
  uint64_t session = 0;
  // The question of a confirmation; empty for a quantity.
  std::string text;
  std::function<void()> yes;

  // A dialog made for item under c.
  static ItemDialog For(const online::Item& item, const ItemContext& c) {
    ItemDialog d;
    d.item = item;
    d.owner = c.self;
    d.session = c.session;
    return d;
  }
  bool empty() const { return item.ID <= 0; }
};

// The dialog's item may still be acted on: the same session and character,
// the inventory open, no fight, portail menu, NPC window or map loading,
// and the inventory holding the item unchanged in all its fields.
bool itemAvailable(const ItemDialog& d, const ItemContext& c);

// What the item dialog does with this frame.
enum class ItemHold { none, held, cancelled };
// The cascade's step: clears a quantity dialog whose popup closed, holds
// the frame while the item stands, and turns a dialog whose item changed
// into the one-frame cancelled marker.
ItemHold captureItemDialog(ItemDialog& d, const ItemContext& c, bool quantityOpen);

// The level-up dialog.
struct JobLevelDialog {
  // The own actor the dialog belongs to.
  int64_t character = 0;
  // The job level shown or last shown.
  online::JobLevelUp event;
  // The character level revision last shown.
  uint64_t levelRevision = 0;
  // The character level shown; 0 while a job level shows.
  int64_t playerLevel = 0;
  bool open = false;
  // The pointer is on the OK button.
  bool hover = false;

  // Opens on a new revision, feeds the OK button's hover, closes on OK or
  // Enter; true when the dialog held the frame, the frame it closes in too.
  bool input(const window::Input& in, const online::State& s);
};

}  // namespace hud
