// The sound panel (F8) and the "Audio" tab of the options window: both edit
// the sound engine's own preferences, read afresh every frame and handed
// back only when they changed.
#pragma once

#include <cstdint>
#include <string>

#include "native/menus/captions.h"
#include "native/sound/engine.h"
#include "native/ui/frame.h"
#include "native/ui/kit.h"
#include "native/view/batch.h"
#include "native/window/input.h"

namespace menus {

// The level and the mute flag of channel 0 music, 1 ambience, 2 effects.
int64_t& audioLevel(sound::Preferences& p, int channel);
bool& audioMuted(sound::Preferences& p, int channel);

// The defaults "Défaut" gives: sound on, 60, 60, 100, nothing muted.
sound::Preferences defaultAudio();

// F8 opens and closes the sound panel.
inline constexpr int64_t keyF8 = 119;

struct AudioPanel {
  bool open = false;
  // 0 none, else 1 music, 2 ambience, 3 effects: the slider being dragged.
  int64_t drag = 0;

  // Open, it holds the input (it stays closed without a sound engine).
  ui::Want Wants(const ui::Frame&) const { return open ? ui::Everything : ui::Want{}; }

  // The panel's input for one frame; true when it took the input.
  bool input(sound::Engine& e, const window::Input& in);
  // Page 4's input at stage point (x, y).
  void optionsInput(sound::Engine& e, double x, double y, const window::Input& in);
  // The panel over everything, when open.
  void draw(view::Batch& b, const window::Input& in, const sound::Engine& e) const;
  // Page 4's content on the options window's kit, its labels from the
  // catalogue; without an engine only "Son indisponible".
  void drawOptions(const ui::kit::Kit& k, const sound::Engine* e, Captions& captions) const;
  // The audio options back to the defaults.
  void reset(sound::Engine* e);
};

// The panel's part of the menu input: without an engine F8 only writes
// "Son indisponible" into status and the panel stays closed.
bool audioInput(AudioPanel& p, sound::Engine* e, const window::Input& in, std::string& status);

}  // namespace menus
