/*
 * Draws buttons 3 to 5 of the top strip in stage units and scales them to the window. The stage is
 * 742 by 557 units, centred across and set against the bottom edge. A button is a 12-unit square
 * whose background takes its tint from the pointer state, with a white mark on top. The icon
 * tables hold rectangles inside that square, so marks and backgrounds share one conversion.
 */
#include "native/menus/feedback_buttons.h"

#include <algorithm>
#include <array>
#include <span>

#include "native/menus/menus.h"
#include "native/ui/palette.h"

namespace menus {

namespace {

struct rect {
  double x, y, w, h;
};

using ui::palette::hud::white;
constexpr view::Colour idle = ui::palette::hud::buttonIdle;
constexpr view::Colour lit = ui::palette::hud::buttonLit;
constexpr view::Colour pressed = ui::palette::hud::buttonPressed;

constexpr std::array<rect, 11> bug = {{
    {4.4, 1.6, 0.9, 1.2},
    {6.7, 1.6, 0.9, 1.2},
    {5, 2.6, 2, 1.6},
    {4.5, 4.2, 3, 5.6},
    {4, 5, 4, 3.8},
    {2.4, 4.6, 1.6, 0.9},
    {8, 4.6, 1.6, 0.9},
    {2.4, 6.6, 1.6, 0.9},
    {8, 6.6, 1.6, 0.9},
    {2.4, 8.6, 1.6, 0.9},
    {8, 8.6, 1.6, 0.9},
}};

constexpr std::array<rect, 6> list = {{
    {2.5, 2.5, 1.5, 1.5},
    {5, 2.8, 4.5, 0.9},
    {2.5, 5.5, 1.5, 1.5},
    {5, 5.8, 4.5, 0.9},
    {2.5, 8.5, 1.5, 1.5},
    {5, 8.8, 4.5, 0.9},
}};

}  // namespace

void drawFeedbackButtons(view::Batch& b, const view::TileRef& up, const view::TileRef& down, int hovered,
                         const window::Input& in) {
  const double W = double(in.Width), H = double(in.Height);
  const double z = std::min(W / 742, H / 557);
  if (!(z > 0)) return;
  // At 1484 by 1200, z is min(2, 2.15) = 2, so sx is 0 and sy is 1200 - 1114 = 86.
  const double sx = (W - 742 * z) / 2, sy = H - 557 * z;
  for (int i = 3; i <= 5; ++i) {
    const double bx = topButtonX(i), by = 2;
    auto box = [&](const rect& r) -> view::Box { return {sx + (bx + r.x) * z, sy + (by + r.y) * z, r.w * z, r.h * z}; };
    const bool over = hovered == i, held = over && in.Left;
    const view::Colour c = held ? pressed : over ? lit : idle;
    if (const view::TileRef& art = held ? down : up) {
      b.TintedPicture(art, c, box({0, 0, 12, 12}));
    } else {
      // Without art, two crossed rectangles leave the square's 2-unit corners open.
      b.Rect(c, box({0, 2, 12, 8}));
      b.Rect(c, box({2, 0, 8, 12}));
    }
    if (i == 3) {
      const double w = b.BoldWidth("!");
      // BoldWidth is the unscaled width, hence the factor 0.625 before centring.
      b.Bold("!", white, {sx + (bx + (12 - 0.625 * w) / 2) * z, sy + by * z}, 0.625 * z);
    } else {
      for (const rect& r : i == 4 ? std::span<const rect>(bug) : std::span<const rect>(list)) b.Rect(white, box(r));
    }
  }
}

}  // namespace menus
