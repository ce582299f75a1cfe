// Drawing the scheduled effects of one side, compacting the list as
// finished effects leave it.
#include <chrono>
#include <cmath>
#include <numbers>

#include "internal/base/format.h"
#include "native/vfx/geometry.h"
#include "native/vfx/vfx.h"

namespace vfx {
namespace {

// Draws the effects in two passes, one behind and one in front, which share Engine::draw and
// differ only in its front flag. Each pass calls Advance, draws the started effects of its own
// side and keeps those of the other side untouched. The draw functions return whether an effect is
// still running, and that answer decides if it stays in the list. Times are milliseconds since the
// effect's start.
constexpr int64_t flashLength = 210;
constexpr int64_t numberLength = 1249;

int64_t millis(base::Duration d) { return std::chrono::duration_cast<std::chrono::milliseconds>(d).count(); }

// The origin is added after scaling, so it is in screen pixels, not map units.
point screen(const maps::Map& map, int64_t cell, double ox, double oy, double scale) {
  const point p = position(map, cell);
  return {p.x * scale + ox, p.y * scale + oy};
}

// Eight rays bursting out where a cast has no artwork.
void flash(view::Batch& b, int64_t t, double x, double y, double scale) {
  // u runs from 0 to 1. A ray spans 0 to 12 at the start and 18 to 25 at the end, so it moves
  // outwards while it shortens, around a centre 22 above the anchor.
  const double u = double(t) / flashLength;
  for (int k = 0; k < 8; ++k) {
    const double a = k * std::numbers::pi / 4, c = std::cos(a), s = std::sin(a);
    b.Line(255, 216, 95, 255, x + c * 18 * u * scale, y + (s * 18 * u - 22) * scale, x + c * (13 * u + 12) * scale,
           y + ((13 * u + 12) * s - 22) * scale, 2 * scale);
  }
}

// The effect's artwork at its anchor, or the flash without artwork; false
// once it has finished.
bool play(view::Batch& b, const movie& m, int64_t t, double x, double y, double scale) {
  if (m.frames.empty()) {
    if (t > flashLength) return false;
    flash(b, t, x, y, scale);
    return true;
  }
  if (t >= m.end()) return false;
  m.at(b, t, x, y, scale);
  return true;
}

}  // namespace

void Engine::DrawBehind(view::Batch& batch, const maps::Map& map, base::Time now, double originX, double originY,
                        double scale, const online::State& state) {
  draw(batch, map, now, originX, originY, scale, state, false);
}

void Engine::Draw(view::Batch& batch, const maps::Map& map, base::Time now, double originX, double originY,
                  double scale, const online::State& state) {
  draw(batch, map, now, originX, originY, scale, state, true);
}

void Engine::draw(view::Batch& batch, const maps::Map& map, base::Time now, double ox, double oy, double scale,
                  const online::State& state, bool front) {
  Advance(map, now, state);
  if (front && !state.combat().Active) {
    for (const online::Firework& f : state.Fireworks) {
      // The state is const here, so fireworks are skipped until due but never removed.
      if (!onMap(map, f.Cell) || f.At.After(now)) continue;
      const point p = screen(map, f.Cell, ox, oy, scale);
      clip(f.Effect).at(batch, millis(now.Sub(f.At)), p.x, p.y, scale);
    }
  }
  // Survivors move down to index keep in their old order: if the second of three effects ends, the
  // third moves to index 1 and the size becomes 2.
  size_t keep = 0;
  for (size_t i = 0; i < effects.size(); ++i) {
    const effect& e = effects[i];
    // Skipping the keep step removes an effect whose cell is off the map, whichever side it
    // belongs to.
    if (!onMap(map, e.event.Cell)) continue;
    const bool isCast = e.event.Kind == "cast";
    // Effects that have not started or belong to the other pass keep this value.
    bool stays = true;
    // Numbers belong to the front pass; casts choose their side.
    if (!e.start.After(now) && (isCast ? e.event.Front : true) == front) {
      const int64_t t = millis(now.Sub(e.start));
      if (isCast) {
        stays = drawCast(batch, map, e, t, ox, oy, scale);
      } else {
        const point p = screen(map, e.event.Cell, ox, oy, scale);
        stays = drawNumber(batch, e, t, p.x, p.y, scale);
      }
    }
    if (stays) {
      // The check avoids moving an element onto itself.
      if (keep != i) effects[keep] = std::move(effects[i]);
      ++keep;
    }
  }
  effects.resize(keep);
}

// The special cases are tried in order, and a cast that fits none plays at its target cell.
bool Engine::drawCast(view::Batch& batch, const maps::Map& map, const effect& e, int64_t t, double ox, double oy,
                      double scale) {
  const movie& m = clip(e.event.Sprite);
  const point to = screen(map, e.event.Cell, ox, oy, scale);
  const bool fromOnMap = onMap(map, e.from);
  const int64_t kind = e.event.EffectArg;
  if (e.event.Sprite == 2045 && kind == 51 && fromOnMap && !m.frames.empty()) {
    const point from = screen(map, e.from, ox, oy, scale);
    // Moves in 15 steps of 50 ms, arriving after 750 ms; t = 120 gives 2/15. The artwork then
    // plays on, 20 above the target.
    const double f = double(std::min<int64_t>(t / 50, 15)) / 15;
    const double x = from.x + (to.x - from.x) * f, y = from.y + (to.y - 20 * scale - from.y) * f;
    return play(batch, m, t, x, y, scale);
  }
  if ((kind == 30 || kind == 31) && e.from != e.event.Cell && fromOnMap) {
    const point from = screen(map, e.from, ox, oy, scale);
    // The distances are divided by scale, so the path is worked out in unscaled units and scaled
    // again when drawn.
    const arcPoint a = arc(kind, t, (to.x - from.x) / scale, (to.y - from.y) / scale);
    if (m.shot) {
      if (t < a.flight) {
        batch.Sprite(m.shot, 255, 255, 255, 255, from.x + a.x * scale, from.y + (a.y - 10) * scale, scale, scale,
                     a.angle);
        return true;
      }
      // The artwork at the target starts from its own time zero once the shot lands. Without a
      // shot it plays at once.
      t -= a.flight;
    }
    return play(batch, m, t, to.x, to.y - 10 * scale, scale);
  }
  if ((kind == 40 || kind == 41) && fromOnMap && !m.frames.empty()) {
    const point from = screen(map, e.from, ox, oy, scale);
    const double dx = to.x - from.x, dy = to.y - from.y;
    // One copy per 20 unscaled pixels, so a distance of 130 gives 6. The minimum of 1 keeps the
    // divisions by n valid when both points coincide.
    const int64_t n = std::max(int64_t(std::trunc(std::hypot(dx, dy) / (20 * scale))), int64_t(1));
    for (int64_t j = 1; j <= n; ++j) {
      // Copy j runs 40 ms later than the one before, so at receives negative times for copies not
      // yet due: t = 100 and j = 3 give -20.
      m.at(batch, t - 40 * j, from.x + dx * double(j) / double(n), from.y + dy * double(j) / double(n), scale);
    }
    // The last copy starts at n * 40 and must still play to its end.
    return t < n * 40 + m.end();
  }
  return play(batch, m, t, to.x, to.y, scale);
}

bool Engine::drawNumber(view::Batch& batch, const effect& e, int64_t t, double x, double y, double scale) const {
  // Returning false also removes the number, so one hidden this way does not come back when
  // HidePoints is cleared.
  if (HidePoints || t > numberLength) return false;
  const std::string text = base::Sprintf("%+d", e.event.Value);
  struct rgb {
    uint8_t r, g, b;
  } c{247, 72, 48};
  if (e.event.Kind == "ap") c = {83, 175, 255};
  if (e.event.Kind == "mp") c = {125, 220, 67};
  if (e.event.Kind == "heal") c = {255, 153, 95};
  // Centred on x and rising from 57 to about 101 above the anchor over its life, plus the effect's
  // own offset.
  const double px = x - batch.Width(text) * scale / 2, py = y - (57 + 0.035 * double(t) + e.offset) * scale;
  // The dark copy goes first, one unit right and down, so that the coloured text covers it.
  batch.Label(text, 38, 18, 8, 255, px + scale, py + scale, scale);
  batch.Label(text, c.r, c.g, c.b, 255, px, py, scale);
  return true;
}

}  // namespace vfx
