// The class wheel at the top of the creation form: twelve classes on a
// turning wheel, the chosen one in front. A turn holds still for two steps
// of 50 ms, then moves for three steps a position; the class in front is
// committed only when the turn has run, and input during a turn is dropped.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>

#include "native/startui/startui.h"

namespace startui {
namespace {

// Position on the wheel to class id.
constexpr std::array<int64_t, 12> wheelOrder = {6, 7, 8, 9, 1, 11, 10, 2, 3, 4, 5, 12};

int64_t positionOf(int64_t cls) {
  for (size_t i = 0; i < wheelOrder.size(); ++i) {
    if (wheelOrder[i] == cls) return int64_t(i);
  }
  return 0;
}

int64_t classAt(int64_t position) { return wheelOrder[size_t(((position % 12) + 12) % 12)]; }

}  // namespace

double carousel::remaining(base::Time now) const {
  if (delta == 0) return 0;
  const int64_t steps = now.Sub(start).count() / 50'000'000;
  const double moving = double(std::max<int64_t>(0, steps - 1));
  return std::max(0.0, 1 - moving / (3.0 * double(std::abs(delta))));
}

void screen::breeds() {
  carousel& c = ui.wheel;
  int64_t p = positionOf(ui.Class);
  int64_t u = 0;
  if (pressed(::ui::key::Right) || hit({466, 201, 34, 48})) {
    u = 1;
  } else if (pressed(::ui::key::Left) || hit({248, 201, 34, 48})) {
    u = -1;
  }
  const double r = c.remaining(now);
  if (c.delta != 0) {
    p = ((p + c.delta) % 12 + 12) % 12;
    if (r > 0) {
      u = 0;
    } else {
      ui.Class = classAt(p);
      c = carousel{};
    }
  }
  const double delta = double(c.delta);
  // The slide most in front under a click of a still wheel sets the turn.
  std::optional<int64_t> hitTurn;
  for (int64_t k : {-3, 3, -2, 2, -1, 1, 0}) {
    const double a = (r * delta + double(k)) * std::numbers::pi / 6;
    const double cs = std::cos(a);
    if (cs < 0.001) continue;
    const int64_t key = classAt(p + k) * 10 + ui.Sex;
    const view::Point centre{373.1 + 330 * std::sin(a), 67 + 95 * cs};
    const double s = std::max(0.01, 1.1 * cs - 0.1);
    const view::TileRef* slide = tile(ui.texts.composed("slide", key, [&] { return "slide" + std::to_string(key); }));
    bool over = false;
    if (slide) {
      b.Sprite(*slide, {255, 255, 255, uint8_t(255 * cs)}, centre, s, s);
      over = this->k.in.present && b.Hit(*slide, px() - centre.X, py() - centre.Y, s, s);
    } else if (auto face = ui.faces.find(key); face != ui.faces.end()) {
      const view::Box box{centre.X - 45 * s, centre.Y - 45 * s, 90 * s, 90 * s};
      b.Picture(face->second, box);
      over = inside(box);
    }
    if (clicked() && r == 0 && over) hitTurn = k;
  }
  if (hitTurn) u = *hitTurn;
  if (u != 0) c = carousel{now, u};
}

}  // namespace startui
