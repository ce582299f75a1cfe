// The item and level dialogs: the inventory's quantity and confirmation
// questions, checked against the inventory every frame, and the level-up
// popup. Their records are the banner's; this record runs them over what it
// is handed, and asks the program only for the context of a question.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "native/hud/item_dialog.h"
#include "native/npcui/ui_windows.h"
#include "native/online/state.h"
#include "native/ui/capture.h"
#include "native/view/batch.h"
#include "native/window/input.h"

namespace hud {
struct Banner;
}

struct itemDialogs {
  hud::Banner& ui;
  const online::State& state;
  // The input of the frame whose click or keys asked: they stay with the
  // dialog.
  window::Input& prev;
  view::Batch& batch;
  // Who holds this frame's input.
  const ui::Capture& owner;
  // The NPC windows' art draws the confirmation.
  npcui::UI& npc;
  // The status line.
  std::string& message;
  // What a question is checked against: the session it was asked in, the
  // inventory, and what holds the screen.
  std::function<hud::ItemContext()> context;

  // Asks how many of item, then calls done with the number chosen while the
  // item is still there.
  void askQuantity(const online::Item& item, std::function<void(int64_t)> done);
  // Asks text about item, then calls yes when confirmed while the item is
  // still there.
  void askConfirmation(const online::Item& item, const std::string& text, std::function<void()> yes);
  // The cascade's item-dialog layer; true while the dialog held the frame.
  bool capture();
  void drawConfirmation();
  // The cascade's level-up layer; true while the dialog held the frame.
  bool levelInput(const window::Input& in);
  void drawLevel();
};
