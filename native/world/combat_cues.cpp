/*
 * Keeps a list of short-lived texts made from certain combat events and paints them over the map.
 * An event enters through add, which fixes its start and row for good. Once a frame drawCues
 * either empties the list, when no fight is active, or passes it to draw, which drops expired
 * cues, asks cueAnchor for a screen point and paints what label and layoutCue yield. Entries leave
 * the list only on that drawing path, while shake merely reads it.
 */
#include "native/world/combat_cues.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <set>

#include "native/world/combat_hooks.h"
#include "native/world/scene_common.h"

namespace world {

namespace {

using std::chrono::milliseconds;

constexpr milliseconds life{1500};
// The fade takes up the last part of life, so a cue keeps full strength until 1200 ms.
constexpr milliseconds fadeTime{300};
// Cues of one fighter closer than this in time take separate rows.
constexpr milliseconds stackWindow{600};
constexpr int64_t shakeMs = 300;

int64_t wholeMs(base::Duration d) { return std::chrono::duration_cast<milliseconds>(d).count(); }

std::string dodge(int64_t value, const char* unit) {
  if (value <= 0) return std::string("Esquive ") + unit;
  return "Esquive " + std::to_string(value) + " " + unit;
}

}  // namespace

// Keep in step with label: a kind accepted here but unknown there would be drawn as an empty,
// fully transparent text.
bool isCue(const std::string& kind) {
  return kind == "tackle" || kind == "failure" || kind == "critical" || kind == "resistAP" || kind == "resistMP";
}

cueLabel label(const cue& c) {
  const std::string& k = c.event.Kind;
  if (k == "tackle") return {"Taclé !", 255, 150, 60, 255};
  if (k == "critical") return {"Coup critique !", 255, 214, 64, 255};
  if (k == "failure") return {"Échec critique !", 200, 200, 214, 255};
  if (k == "resistAP") return {dodge(c.event.Value, "PA"), 83, 175, 255, 255};
  if (k == "resistMP") return {dodge(c.event.Value, "PM"), 125, 220, 67, 255};
  return {};
}

// Takes the lowest row not held by a cue of the same actor that starts less than 600 ms before or
// after. Starts at 0, 500 and 1200 ms get rows 0, 1 and 0, the third being 700 ms from the second.
bool cueState::add(base::Time start, const online::CombatEvent& e) {
  if (!isCue(e.Kind)) return false;
  std::set<int> taken;
  for (const cue& c : list) {
    if (c.event.Actor == e.Actor && std::chrono::abs(c.start.Sub(start)) < stackWindow) taken.insert(c.row);
  }
  int row = 0;
  while (taken.contains(row)) ++row;
  list.push_back(cue{e, start, row});
  return true;
}

double cueState::shake(int64_t actor, base::Time now) const {
  // Searched from the back, so the tackle added last decides alone; while it still waits for its
  // start, the offset is 0 even if an earlier one is running.
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (it->event.Actor != actor || it->event.Kind != "tackle") continue;
    const int64_t t = wholeMs(now.Sub(it->start));
    if (t < 0 || t >= shakeMs) return 0;
    const double u = double(t) / double(shakeMs);
    // Three full swings with shrinking reach: at 25 ms u is 1/12, the sine is 1 and the offset 3 *
    // 11/12 = 2.75.
    return std::sin(6 * std::numbers::pi * u) * 3 * (1 - u);
  }
  return 0;
}

cueLayout layoutCue(const cue& c, base::Duration age, double ax, double ay, double s, double textWidth, double width) {
  cueLayout out;
  // Capped at 1 only. An age beyond life would turn it negative, which draw prevents by erasing
  // such cues first.
  out.fade = std::min(1.0, std::chrono::duration<double>(life - age) / std::chrono::duration<double>(fadeTime));
  const double ms = double(wholeMs(age));
  out.size = 0.8 * s;
  double x = ax;
  if (c.event.Kind == "failure") {
    x = ax + std::sin(ms / 45) * 4 * std::max(0.0, 1 - ms / 360) * s;
  } else if (c.event.Kind == "critical") {
    out.size *= 1 + 0.45 * std::max(0.0, 1 - ms / 140);
    out.rays = ms < 260;
    out.burst = ms / 260;
  }
  const double w = out.size * textWidth;
  out.left = x - w / 2;
  // The left edge wins: a text wider than the window starts at 0 and runs out on the right.
  if (width > 0) out.left = std::max(0.0, std::min(out.left, width - w));
  out.top = std::max(0.0, ay - (104 + 0.012 * ms + 15 * c.row) * s);
  return out;
}

void cueState::draw(view::Batch& b, const anchorFn& anchor, base::Time now, double scale, double width) {
  std::erase_if(list, [&](const cue& c) { return now.Sub(c.start) >= life; });
  for (const cue& c : list) {
    const base::Duration age = now.Sub(c.start);
    double ax = 0, ay = 0;
    // A skipped cue stays in the list, so it can still appear once its start comes or an anchor is
    // found.
    if (!anchor(c, ax, ay) || age < base::Duration::zero()) continue;
    const cueLabel l = label(c);
    const cueLayout at = layoutCue(c, age, ax, ay, scale, b.BoldWidth(l.text), width);
    if (at.rays) {
      for (int k = 0; k < 10; ++k) {
        const double a = k * std::numbers::pi / 5;
        const double r1 = 22 * at.burst + 10, r2 = 30 * at.burst + 18;
        b.Line(l.r, l.g, l.b, l.a, ax + std::cos(a) * r1 * scale, ay + (std::sin(a) * r1 * 0.6 - 30) * scale,
               ax + std::cos(a) * r2 * scale, ay + (std::sin(a) * r2 * 0.6 - 30) * scale, 2 * scale);
      }
    }
    const double d = at.fade;
    const auto ch = [d](double v) { return uint8_t(v * d); };
    // The dark copy goes first, one scaled pixel down and right, so that the coloured text covers
    // it.
    b.Bold(l.text, ch(38), ch(18), ch(8), ch(255), at.left + scale, at.top + scale, at.size);
    b.Bold(l.text, ch(l.r), ch(l.g), ch(l.b), ch(l.a), at.left, at.top, at.size);
  }
}

bool cueAnchor(const cue& c, const std::vector<figure>& visible, const online::State& state, const maps::Map* world,
               double x, double y, double scale, double& ax, double& ay) {
  for (const figure& f : visible) {
    if (f.ID == c.event.Actor) {
      ax = f.at.X;
      ay = f.at.Y;
      return true;
    }
  }
  int64_t cell = c.event.Cell;
  const auto& fighters = state.combat().Fighters;
  if (auto it = fighters.find(c.event.Actor); it != fighters.end() && !it->second.Dead && it->second.Cell >= 0) {
    cell = it->second.Cell;
  }
  // This bounds check must come before feet, which is handed the cell as an index into this map.
  if (!world || cell < 0 || cell >= int64_t(world->Cells.size())) return false;
  const view::Point p = feet(*world, int(cell), x, y, scale);
  ax = p.X;
  ay = p.Y;
  return true;
}

void drawCues(cueState& cues, view::Batch& b, const std::vector<figure>& visible, const online::State& state,
              const maps::Map* world, double x, double y, double scale, double width, base::Time now) {
  if (!state.combat().Active) {
    cues.list.clear();
    return;
  }
  // One reference captured, so that the anchor function stays without a
  // heap block of its own.
  const struct {
    const std::vector<figure>& visible;
    const online::State& state;
    const maps::Map* world;
    double x, y, scale;
  } camera{visible, state, world, x, y, scale};
  // camera refers to the caller's objects, so the anchor function must not be kept beyond this
  // call.
  cues.draw(
      b,
      [&camera](const cue& c, double& ax, double& ay) {
        return cueAnchor(c, camera.visible, camera.state, camera.world, camera.x, camera.y, camera.scale, ax, ay);
      },
      now, scale, width);
}

}  // namespace world
