// The floating texts of a fight: the short French notes that rise above a
// fighter for a moment and a half (tackle, critical hit, critical failure,
// dodged action or movement points), the burst of a critical, the wobble of
// a failure and the sideways shake of a tackled fighter. The list lives in
// the combat animation state and is emptied with it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "internal/base/clock.h"
#include "native/online/combat.h"
#include "native/maps/map.h"
#include "native/online/state.h"
#include "native/view/batch.h"
#include "native/world/skins.h"

namespace world {

struct cue {
  online::CombatEvent event;
  // From when the cue shows.
  base::Time start;
  // Stacking row above the fighter, fixed when the cue is added.
  int row = 0;
};

// A cue's text and its colour (red, green, blue, alpha bytes).
struct cueLabel {
  std::string text;
  uint8_t r = 0, g = 0, b = 0, a = 0;
};

// Whether an event kind makes a cue.
bool isCue(const std::string& kind);
cueLabel label(const cue& c);

// Where one cue is drawn in a frame; the rays are drawn only while rays.
struct cueLayout {
  double left = 0;
  double top = 0;
  // Text size.
  double size = 0;
  // Fade, 1 at full strength down to 0.
  double fade = 0;
  bool rays = false;
  // The burst's progress 0 to 1 while rays.
  double burst = 0;
};

// The layout of cue c aged age over the anchor (ax, ay) at map scale s, for
// a label textWidth wide in the bold font at scale 1 and a window width
// (0: no clamping).
cueLayout layoutCue(const cue& c, base::Duration age, double ax, double ay, double s, double textWidth, double width);

struct cueState {
  std::vector<cue> list;

  // Maps a cue to the screen point above which it floats; false for none.
  using anchorFn = std::function<bool(const cue&, double& x, double& y)>;

  // Adds a cue for the event from start on; false for kinds without cues.
  bool add(base::Time start, const online::CombatEvent& e);
  // The sideways offset of a tackled fighter, unscaled pixels.
  double shake(int64_t actor, base::Time now) const;
  // Draws the live cues and drops those 1.5 s old or more.
  void draw(view::Batch& b, const anchorFn& anchor, base::Time now, double scale, double width);
};

// The screen point above which a cue floats: its fighter's figure, else
// the living fighter's cell, else the event's cell, at camera (x, y,
// scale); false when it has none.
bool cueAnchor(const cue& c, const std::vector<figure>& visible, const online::State& state, const maps::Map* world,
               double x, double y, double scale, double& ax, double& ay);
// Draws the cues of the fight over their anchors in a window width wide;
// outside a fight the list is emptied and nothing is drawn.
void drawCues(cueState& cues, view::Batch& b, const std::vector<figure>& visible, const online::State& state,
              const maps::Map* world, double x, double y, double scale, double width, base::Time now);

}  // namespace world
