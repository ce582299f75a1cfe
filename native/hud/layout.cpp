/*
 * Converts between window pixels and banner units, finds the tab or mute toggle under a point, and
 * works out the heart's numbers and fill.
 */
#include "native/hud/layout.h"

#include <algorithm>
#include <cmath>

#include "native/ui/palette.h"

namespace hud {

Units UnitsOf(const ui::Stage& at, double px, double py) {
  // A stage without a positive scale counts as 1, which avoids dividing by zero.
  const double z = at.Z > 0 ? at.Z : 1;
  return {(px - at.X) / z, (py - at.Y) / z};
}

view::Point PixelOf(const ui::Stage& at, double u, double o) { return {at.X + u * at.Z, at.Y + o * at.Z}; }

int TabAt(double u, double o) {
  if (u < 474 || u >= 737 || o < 10 || o >= 40) return -1;
  // At u = 520, 46 / 29.25 = 1.57 gives tab 1.
  const int i = int(std::floor((u - 474) / 29.25));
  return i < int(Tabs.size()) ? i : -1;
}

int MuteAt(double u, double d) {
  if (u < 238 || u >= 350 || d < 15 || d >= 27) return -1;
  return int(std::floor((u - 238) / 14));
}

// An advance64 of 160 at d = 18 is 45 units wide, so the height drops to 40 * 18 / 45 = 16.
double NumeralHeight(double advance64, double d) { return std::min(d, 40 * d / std::max(1.0, advance64 * d / 64)); }

namespace {

double lifeFraction(int64_t hp, int64_t maxHP) {
  return maxHP > 0 ? std::clamp(double(hp) / double(maxHP), 0.0, 1.0) : 0;
}

constexpr view::Colour ink = ui::palette::hud::heartInk;
constexpr view::Colour paleInk = ui::palette::hud::paleHeartInk;

}  // namespace

// Runs from 0.05 at full life to 0.95 at none; half life gives 0.5.
double HeartLost(int64_t hp, int64_t maxHP) { return (38 - 36 * lifeFraction(hp, maxHP)) / 40; }

int HeartNumbers(int64_t hp, int64_t maxHP, int mode, std::array<HeartNumber, 2>& out) {
  const std::string shown = std::to_string(std::max<int64_t>(hp, 0));
  switch (mode) {
    case 1:
      out[0] = {shown, ink, 417, 4.1, 16};
      out[1] = {std::to_string(maxHP), paleInk, 417, 18.8, 13};
      return 2;
    case 2:
      // Adding 0.5 before the floor rounds to nearest: 2 of 3 hit points show as 67.
      out[0] = {std::to_string(int64_t(std::floor(100 * lifeFraction(hp, maxHP) + 0.5))), ink, 417, 5.1, 16};
      return 1;
    default: out[0] = {shown, ink, 417.4, 6.1, 18}; return 1;
  }
}

}  // namespace hud
