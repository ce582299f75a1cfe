// The strip of round buttons at the stage's top right corner (options,
// help, quit) with the tooltip of the hovered one. The menu layer finds the
// hovered button and handles the clicks; this draws what it says.
#pragma once

#include <array>
#include <filesystem>

#include "native/ui/kit.h"
#include "native/view/batch.h"
#include "native/window/input.h"

namespace hud {

struct TopControls {
  // Each picture stays empty when its art is missing.
  view::TileRef strip;
  view::TileRef up;
  view::TileRef down;
  std::array<view::TileRef, 3> icons;
  // The widget kit's skins, which the fight screen and the menus draw with.
  ui::kit::Skins kit;

  // Loads the kit (a failure is only logged) and adds the pictures that can
  // be read to the batch.
  void Prepare(view::Batch& b, const std::filesystem::path& art);
  // Draws the strip, the three buttons and the tooltip of hovered (0 to 2
  // the buttons, 3 to 5 the feedback buttons, anything else none). inGame:
  // not on the login screen and with a session.
  void Draw(view::Batch& b, int hovered, const window::Input& in, bool login, bool inGame) const;
  // Draw in its two halves, for a caller that draws the feedback buttons
  // between them: the strip (reaching further left in the game), then the
  // three buttons and the tooltip.
  void DrawStrip(view::Batch& b, const window::Input& in, bool inGame) const;
  void DrawButtons(view::Batch& b, int hovered, const window::Input& in, bool login) const;
};

// The control under the pointer: 0 to 2 the buttons, 3 to 5 the feedback
// buttons (in the game only); -1 none, and none while a menu is open.
int TopControlAt(const window::Input& in, bool inGame, bool menuOpen);

}  // namespace hud
