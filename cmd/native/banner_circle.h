// The banner circle: the world map's compass and minimap as its pictures,
// asked with the live session's requests, its hit test, the menu that
// chooses what it shows, and that menu's drawing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "native/hud/circle.h"
#include "native/online/session.h"
#include "native/online/state.h"
#include "native/ui/capture.h"
#include "native/view/batch.h"
#include "native/window/input.h"
#include "native/worldmap/world_map.h"

namespace hud {
struct Banner;
}

// The world map's pictures for the circle; session is read at each call
// (none offline).
std::unique_ptr<hud::CircleArt> worldCircleArt(worldmap::Screen& map, const std::unique_ptr<online::Session>& session);

struct bannerCircle {
  hud::Banner& ui;
  view::Batch& batch;
  const online::State& state;
  // The previous frame's input: a held right button opens no second menu.
  const window::Input& prev;
  std::unique_ptr<hud::CircleArt> art;
  // A mode chosen in the menu: its sound, then the preferences saved.
  std::function<void(int64_t effect)> play;
  std::function<void()> save;

  // Banner point (u, o) is on what the circle shows.
  bool hit(double u, double o) const;
  // The menu's input while it is open; true when a new mode was chosen.
  bool menuInput(const window::Input& in);
  void drawMenu(const ui::Capture& owner);
};
