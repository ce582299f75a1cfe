// The panel widgets that use the panel's art and state: gauge, scroll bar,
// tab, the confirmation dialog, the request error, and the plus, minus and
// reset icon buttons.
#include <cmath>

#include "native/panels/canvas.h"
#include "native/ui/keys.h"

namespace panels {

void gauge(const Panel& p, const canvas& c, double x, double y, double w, double fraction) {
  if (fraction <= 0) return;
  const double b = std::floor(std::min(fraction, 1.0) * (w - 10));
  c.batch->Picture(p.background("BarLeft"), x, y, 5, 10);
  c.rect(palette::brightOrange, x + 5, y + 1, b, 8);
  c.batch->Picture(p.background("BarRight"), x + 5 + b, y, 5, 10);
}

int64_t scroll(const canvas& c, const Panel& p, int64_t first, int64_t visible, int64_t total, double x, double y,
               double h) {
  if (total - visible < 1) return 0;
  c.rect(palette::trackBeige, x, y, 12, h);
  c.batch->Picture(p.background("ScrollUp"), x, y, 12, 12);
  c.batch->Picture(p.background("ScrollDown"), x, y + h - 12, 12, 12);
  const double L = h - 24;
  const double k = ui::kit::ScrollThumb(L, double(visible), double(total));
  const int64_t most = total - visible;
  int64_t result = first;
  if (c.clicked() && c.hit(x, y, 12, 12)) {
    result = first - 1;
  } else if (c.clicked() && c.hit(x, y + h - 12, 12, 12)) {
    result = first + 1;
  } else if (c.held() && c.hit(x - 2, y + 12, 16, L) && L - k > 0) {
    result = int64_t(std::trunc(0.5 + (c.y - y - 12 - k / 2) * double(most) / (L - k)));
  }
  result = std::clamp<int64_t>(result, 0, most);
  const double t = y + 12 + double(result) * (L - k) / double(most);
  c.rect(palette::ink, x + 2, t, 8, k);
  c.rect(palette::ink, x + 1, t + 1, 10, k - 2);
  return result;
}

bool tab(const Panel& p, const canvas& c, std::string_view up, std::string_view down, bool active,
         std::string_view label, double x, double y, double w, const fontStyle& activeFont,
         const fontStyle& idleFont) {
  c.batch->Picture(p.background(active ? up : down), x, y, w, 20);
  c.caption(active ? activeFont : idleFont, label, x, y, w, 20);
  return !active && c.clicked() && c.hit(x, y, w, 20);
}

void send(Panel& p, const base::Result<>& result) {
  p.Message.clear();
  if (!result) p.Message = result.error().Message();
}

void confirm(Panel& p, const canvas& c, Requests& r, double w, double h) {
  c.rect({0, 0, 0, 76}, 0, 0, w, h);
  const std::string_view question = p.pending.question;
  // The lines of each line-fed piece, counted first and written after.
  auto eachLine = [&](auto&& take) {
    size_t from = 0;
    for (;;) {
      const size_t nl = question.find('\n', from);
      const std::string_view piece = question.substr(from, nl == std::string_view::npos ? nl : nl - from);
      for (const std::string& line : c.wrap(regularFont, piece, 200)) take(line);
      if (nl == std::string_view::npos) break;
      from = nl + 1;
    }
  };
  int64_t n = 0;
  eachLine([&](const std::string&) { ++n; });
  const double v = 12 * double(std::max<int64_t>(n - 2, 0));
  const double x0 = w / 2 - 110;
  const double y0 = h / 2 - 43 - v / 2;
  c.rect(palette::white, x0 + 1, y0, 218, 86 + v);
  c.rect(palette::white, x0, y0 + 1, 220, 84 + v);
  c.rect(palette::paleKhaki, x0 + 3, y0 + 3, 214, 80 + v);
  fontStyle centred = regularFont;
  centred.align = 1;
  int64_t i = 0;
  eachLine([&](const std::string& line) {
    c.write(centred, line, x0 + 8, y0 + 19 + v / 2 - 6 * double(n) + 12 * double(i), 204);
    ++i;
  });
  const bool reset = question == resetQuestion;
  const bool accepted = c.button(reset ? "Oui" : "Confirmer", x0 + 12, y0 + 46 + v, 92, 25);
  const bool cancelled = c.button(reset ? "Non" : "Annuler", x0 + 116, y0 + 46 + v, 92, 25);
  if (accepted) {
    auto accept = std::move(p.pending.accept);
    p.pending = {};
    send(p, accept(r));
  } else if (c.pressed(ui::key::Escape) || cancelled) {
    p.pending = {};
  }
}

bool plus(const Panel& p, const canvas& c, double x, double y) {
  const bool hovered = c.hit(x - 2, y - 2, 16, 16);
  if (const view::TileRef art = p.background(hovered ? "PlusDown" : "PlusUp")) {
    c.batch->Picture(art, x, y, 12, 12);
    return hovered && c.clicked();
  }
  return c.button("+", x - 2, y - 2, 16, 16);
}

bool actionIcon(const Panel& p, const canvas& c, bool reset, double x, double y) {
  const std::string_view up = reset ? "ResetUp" : "MinusUp";
  const std::string_view down = reset ? "ResetDown" : "MinusDown";
  const double size = reset ? 18 : 12;
  if (const view::TileRef upArt = p.background(up)) {
    const bool hovered = c.hit(x, y, size, size);
    const view::TileRef downArt = hovered ? p.background(down) : nullptr;
    c.batch->Picture(downArt ? downArt : upArt, x, y, size, size);
    return hovered && c.clicked();
  }
  const bool clicked = c.button("", x, y, size, size);
  if (!reset) {
    c.rect(palette::white, x + 2, y + 5, 8, 2);
    return clicked;
  }
  // Two mirrored circular arrows.
  const double cx = x + 9, cy = y + 9;
  for (const double d : {-1.5, 1.5}) {
    view::Point from{cx - 3.19 * d, cy + 0.85 * d};
    for (int j = 1; j <= 12; ++j) {
      const double a = 2.88 - 2.27 * j / 12;
      const view::Point to{cx + 3.3 * d * std::cos(a), cy + 3.3 * d * std::sin(a)};
      c.batch->Line(palette::white, from, to, 1.65);
      from = to;
    }
    const view::Point p0{cx + 3.85 * d, cy + 0.25 * d};
    c.batch->Fill(palette::white, p0, {cx + 3.93 * d, cy + 2.75 * d}, {cx + 1.47 * d, cy + 1.03 * d}, p0);
  }
  return clicked;
}

}  // namespace panels
