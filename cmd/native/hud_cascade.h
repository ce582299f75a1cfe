// The HUD's input cascade as a table: its layers from the most modal
// dialog down to the banner's buttons and keys, each with the test that
// says whether it is up this frame, the call that hands it the input, and
// the record that holds the input once it took it. The cascade asks them in
// the table's order; the first that takes the input ends the walk, and the
// windows drawn later in the frame read the input through the frame's
// owner, so that a layer that does not hold it sees it neutral.
#pragma once

#include <span>
#include <string_view>

#include "internal/base/clock.h"
#include "internal/base/error.h"
#include "native/ui/capture.h"
#include "native/ui/frame.h"
#include "native/window/input.h"
#include "native/world/fight_facts.h"

struct cascadeGame;

// What every layer reads of the frame: the time, the fight, the pointer in
// banner units (u, o; d the chat header's row), and what the walk noted.
struct hudCascade {
  base::Time now;
  world::fightFacts ff;
  int64_t inviter = 0;
  ui::Stage stage;
  double u = 0, o = 0, d = 0;
  bool escape = false;
  // The NPC windows or their menu are up.
  bool npcActive = false;
  // The left button came up after a press on the heart.
  bool heartReleased = false;
  // The quick-bar gestures saw this frame (a panel drag heading for the bar
  // lives on).
  bool gesturesRan = false;
};

// How a layer answered.
enum class hudAnswer {
  // Not the layer's: the walk goes on.
  pass,
  // The layer took the input.
  taken,
  // The layer ends the walk but leaves the input to the world (a click on
  // the map with an item aimed).
  world,
};

struct hudLayer {
  std::string_view name;
  // Whether the layer is up for this frame; none: always asked.
  bool (*up)(cascadeGame&, const hudCascade&) = nullptr;
  base::Result<hudAnswer> (*input)(cascadeGame&, hudCascade&, const window::Input&) = nullptr;
  // The record that holds the input for the rest of the frame once the
  // layer took it, and what of it; none: the layer keeps it from the world
  // only.
  const void* (*holder)(const cascadeGame&) = nullptr;
  ui::Want holds = {};
  // Taking the input also ends a press on the heart.
  bool endsHeartPress = false;
};

// The layers in the order the cascade asks them.
std::span<const hudLayer> hudLayers();

// The end of one walk: the layer that took the input (none: it reached the
// world) and whether the world loop drops the frame's clicks and keys.
struct hudTake {
  const hudLayer* layer = nullptr;
  bool consumed = false;
};

// Whether layer holds the owner's keys or pointer, not merely finds them free.
inline bool holdsKeys(const ui::Capture& c, const void* layer) { return c.Keys(layer) && !c.Keys(nullptr); }
inline bool holdsPointer(const ui::Capture& c, const void* layer) { return c.Pointer(layer) && !c.Pointer(nullptr); }
