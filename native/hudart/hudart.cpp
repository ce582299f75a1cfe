// Hud pictures, the row baseline, the timer sector and the party-lock icons.
#include "native/hudart/hudart.h"

#include <cmath>
#include <numbers>

#include "internal/base/path.h"
#include "internal/imaging/codec.h"

namespace hudart {

base::Result<imaging::Image> Open(const std::filesystem::path& folder, const std::string& name) {
  return imaging::DecodeFile(base::PathToUTF8(folder / "hud" / (name + ".png")));
}

// For y 100 and h 10 this is 100 + 2 + 10.05 - 10.625 = 101.425.
double Baseline(double y, double h) { return y + 2 + 1.005 * h - 17 * h / 16; }

void Sector(view::Batch& b, uint8_t r, uint8_t g, uint8_t bl, uint8_t a, double cx, double cy, double radius,
            double fraction) {
  const double f = std::min(1.0, fraction);
  if (f <= 0 || radius <= 0) return;
  // A full disc takes 48 slices and half of one 24; rounding up gives a fraction of 0.01 one slice
  // instead of none.
  const int n = int(std::ceil(48 * f));
  for (int i = 0; i < n; ++i) {
    const double a0 = 2 * std::numbers::pi * f * i / n, a1 = 2 * std::numbers::pi * f * (i + 1) / n;
    const view::Point p1{cx + radius * std::sin(a0), cy - radius * std::cos(a0)};
    const view::Point p2{cx + radius * std::sin(a1), cy - radius * std::cos(a1)};
    // Fill takes four corners, so repeating p2 collapses the quad into the triangle of centre, p1
    // and p2.
    b.Fill(r, g, bl, a, {cx, cy}, p1, p2, p2);
  }
}

void PartyLock::Prepare(view::Batch& b, const std::filesystem::path& folder) {
  const std::string name = "UI_FightOptionBlockJoinerExceptPartyMember";
  auto open = [&](const std::string& suffix) -> view::TileRef {
    auto img = Open(folder, name + suffix);
    // A failed read becomes a null tile and no error is reported, so callers of Tile must be ready
    // for a null reference.
    return img ? b.Add(*img, 0, 0) : nullptr;
  };
  up = open("Up");
  down = open("Down");
}

}  // namespace hudart
