// The drawing steps of the fight windows: frame units turned into window
// pixels at the canvas's origin and scale.
#include <algorithm>

#include "native/fightui/fight_screen.h"
#include "native/ui/kit.h"

namespace fightui {

canvas coords(view::Batch& b, const window::Input& in, double ox, double oy, double s) {
  canvas c;
  c.b = &b;
  c.in = in;
  c.ox = ox;
  c.oy = oy;
  c.s = s;
  c.px = s != 0 ? (double(in.X) - ox) / s : 0;
  c.py = s != 0 ? (double(in.Y) - oy) / s : 0;
  return c;
}

canvas canvas::at(double x, double y, double scale) const {
  canvas c = *this;
  c.ox = ox + x * s;
  c.oy = oy + y * s;
  c.s = s * scale;
  c.px = c.s != 0 ? (double(in.X) - c.ox) / c.s : 0;
  c.py = c.s != 0 ? (double(in.Y) - c.oy) / c.s : 0;
  return c;
}

void canvas::rect(view::Colour c, double x, double y, double w, double h) const {
  b->Rect(c, {ox + x * s, oy + y * s, w * s, h * s});
}

void canvas::pic(const view::TileRef& t, double x, double y, double w, double h) const {
  tinted(t, palette::white, x, y, w, h);
}

void canvas::tinted(const view::TileRef& t, view::Colour c, double x, double y, double w, double h) const {
  if (t) b->TintedPicture(t, c, {ox + x * s, oy + y * s, w * s, h * s});
}

double canvas::width(std::string_view text) const { return b->Width(text); }

void canvas::text(std::string_view t, view::Colour c, double x, double y, double w) const {
  const double g = std::min(0.79, w / std::max(1.0, width(t)));
  b->Label(t, c, {ox + x * s, oy + (y + 9 - 11 * g) * s}, g * s);
}

void canvas::label(std::string_view t, view::Colour c, bool bold, int alignment, double x, double y, double w,
                   double h) const {
  double f = h / 16;
  double tw = (bold ? b->BoldWidth(t) : width(t)) * f;
  if (tw > w - 4 && tw > 0) {
    f *= (w - 4) / tw;
    tw = w - 4;
  }
  const double lx = alignment == 0 ? x + (w - tw) / 2 : alignment == 1 ? x + w - 2 - tw : x + 2;
  // The kit's glyphs at f * s of their design: a face of 16 times that.
  ui::kit::ink(*b, {16 * f * s, bold}, c, t, {ox + lx * s, oy + hudart::Baseline(y, h) * s});
}

void canvas::tip(std::string_view t, double x, double y) const {
  const double bw = 4 + 0.625 * width(t);
  const double left = ui::kit::within(x, bw, 0, 742);
  rect(palette::tipBlack, left, y, bw, 16);
  b->Label(t, palette::white, {ox + (left + 2) * s, oy + (y + 1.425) * s}, 0.625 * s);
}

bool canvas::button(std::string_view caption, double x, double y, double w) const {
  const bool hover = hit(x, y, w, 22);
  rect(palette::darkBrown, x, y, w, 22);
  rect(hover ? palette::lime : palette::orange, x + 1, y + 1, w - 2, 19);
  const double m = std::min(w - 6, 0.79 * width(caption));
  text(caption, palette::darkBrown, x + (w - m) / 2, y + 2, w - 6);
  return hover && in.Clicked;
}

bool canvas::hit(double x, double y, double w, double h) const {
  return px >= x && px < x + w && py >= y && py < y + h;
}

void canvas::line(view::Colour c, double x0, double y0, double x1, double y1, double thickness) const {
  b->Line(c, {ox + x0 * s, oy + y0 * s}, {ox + x1 * s, oy + y1 * s}, thickness * s);
}

void canvas::fill(view::Colour c, view::Point p0, view::Point p1, view::Point p2, view::Point p3) const {
  auto w = [&](view::Point p) { return view::Point{ox + p.X * s, oy + p.Y * s}; };
  b->Fill(c, w(p0), w(p1), w(p2), w(p3));
}

}  // namespace fightui
