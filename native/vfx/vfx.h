// The spell-effect engine: turns the combat actions that the session
// records into timed visuals on the map (spell artwork at its target,
// projectiles on arcs, chains along a line, a flash for casts without
// artwork, floating point changes), times the fighters' cast and hit
// animations, and plays firework effects out of combat. Times come from the
// caller's clock. Window thread only; the state passed in is the frame's
// snapshot. The zero Engine is ready for use.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <vector>

#include "internal/base/clock.h"
#include "internal/base/error.h"
#include "native/maps/map.h"
#include "native/online/state.h"
#include "native/view/batch.h"
#include "native/vfx/movie.h"

namespace vfx {

// One scheduled visual.
struct effect {
  online::CombatEvent event;
  base::Time start;
  // The cell it comes from: the caster's cell for casts.
  int64_t from = 0;
  // Extra lift of a floating number, screen pixels.
  double offset = 0;
};

// One scheduled cast.
struct attack {
  int64_t seq = 0;
  // The caster, or the owner of a trap or glyph.
  int64_t source = 0;
  // When the caster's animation starts and when the hit lands.
  base::Time start;
  base::Time impact;
  // The caster's cast pose stays reserved for 200 ms after start.
  bool reservePose = false;
};

class Engine {
 public:
  // Floating numbers are not shown.
  bool HidePoints = false;

  // Whether an effect the state wants has no artwork loaded.
  bool Needs(const online::State& state) const;
  // Loads the artwork of every wanted effect into the batch (before Pack),
  // replacing what was loaded. An effect that fails to load is kept without
  // frames; the first failure is returned.
  base::Result<> Prepare(view::Batch& batch, const std::filesystem::path& art, const online::State& state);
  // Schedules the combat events recorded since the last call.
  void Advance(const maps::Map& map, base::Time now, const online::State& state);
  // Advance, then the casts drawn behind the actors.
  void DrawBehind(view::Batch& batch, const maps::Map& map, base::Time now, double originX, double originY,
                  double scale, const online::State& state);
  // Advance, then the casts drawn in front, the floating numbers and, out of
  // combat, the fireworks.
  void Draw(view::Batch& batch, const maps::Map& map, base::Time now, double originX, double originY, double scale,
            const online::State& state);
  // The recorded start of a cast or critical event; the zero time if none.
  base::Time Start(int64_t seq) const;
  // The recorded hit time of a number, death or resistance event.
  base::Time Impact(int64_t seq) const;

 private:
  void reset();
  void cast(const maps::Map& map, base::Time now, const online::State& state, const online::CombatEvent& e);
  void number(base::Time now, const online::CombatEvent& e);
  const attack* latest(int64_t source) const;
  const movie& clip(int64_t sprite) const;
  void draw(view::Batch& batch, const maps::Map& map, base::Time now, double ox, double oy, double scale,
            const online::State& state, bool front);
  bool drawCast(view::Batch& batch, const maps::Map& map, const effect& e, int64_t t, double ox, double oy,
                double scale);
  bool drawNumber(view::Batch& batch, const effect& e, int64_t t, double x, double y, double scale) const;

  std::map<int64_t, movie> clips;
  int64_t last = 0;
  std::vector<effect> effects;
  std::vector<attack> attacks;
  std::map<int64_t, base::Time> starts;
  std::map<int64_t, base::Time> hits;
};

// Whether the event plays spell artwork (or its flash).
bool visualCast(const online::CombatEvent& e);
// The effect numbers the state wants loaded, newest first.
std::vector<int64_t> wanted(const online::State& state);

}  // namespace vfx
