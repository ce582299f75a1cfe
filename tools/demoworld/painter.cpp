/*
 * Paints antialiased shapes and text onto a small canvas in memory. The shape methods hand Fill a
 * bounding box and an inside test; Fill measures how much of each pixel is covered and blends the
 * colour over what is there, so later calls cover earlier ones. Text blends its glyphs pixel by
 * pixel through Rect, and DrawIcon builds its pictures from the same shapes. The canvas holds
 * straight alpha until Freeze copies it into a premultiplied image.
 */
#include "tools/demoworld/painter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "internal/base/utf8.h"
#include "internal/typeface/typeface.h"
#include "native/fontart/font.h"

namespace demoworld {

namespace {

// Nine samples a pixel, so edges come out in steps of a ninth.
constexpr int samples = 3;  // per pixel and axis

// Factors above 1 lighten and stop at 255: 222 * 1.18 is about 262 and becomes 255. Alpha is left
// alone.
imaging::RGBA shade(imaging::RGBA c, double f) {
  auto ch = [f](uint8_t v) { return uint8_t(std::clamp(v * f, 0.0, 255.0)); };
  return {ch(c.R), ch(c.G), ch(c.B), c.A};
}

// Distance from (px, py) to the segment (x0, y0)-(x1, y1).
double segment(double px, double py, double x0, double y0, double x1, double y1) {
  // len is the squared length, which is what the projection below divides by.
  const double dx = x1 - x0, dy = y1 - y0, len = dx * dx + dy * dy;
  // t is the nearest spot along the segment, held between its ends. For (0, 0)-(10, 0) and the
  // point (13, 4), 1.3 becomes 1 and the distance is 5. A segment without length counts as its
  // first point.
  const double t = len > 0 ? std::clamp(((px - x0) * dx + (py - y0) * dy) / len, 0.0, 1.0) : 0;
  return std::hypot(px - x0 - t * dx, py - y0 - t * dy);
}

bool inRound(double px, double py, double x, double y, double w, double h, double r) {
  // This also answers for a box with no or negative size before std::clamp is reached, which needs
  // its lower bound not above its upper one. For other boxes r must be at most half the shorter
  // side.
  if (px < x || py < y || px >= x + w || py >= y + h) return false;
  // The nearest point of the box shrunk by r: along the straight sides the distance stays within
  // r, and only the corners are cut round.
  const double cx = std::clamp(px, x + r, x + w - r), cy = std::clamp(py, y + r, y + h - r);
  return std::hypot(px - cx, py - cy) <= r;
}

}  // namespace

// The canvas starts fully transparent, stored row by row.
Painter::Painter(int width, int height) : w_(width), h_(height), px_(size_t(width * height), {0, 0, 0, 0}) {}

void Painter::Fill(imaging::RGBA c, double x, double y, double w, double h,
                   const std::function<bool(double, double)>& inside) {
  // The box only limits the scan and is clipped to the canvas, so shapes may hang over the edge.
  // It must enclose the whole shape, since nothing outside it is tested.
  const int x0 = std::max(0, int(std::floor(x))), y0 = std::max(0, int(std::floor(y)));
  const int x1 = std::min(w_, int(std::ceil(x + w))), y1 = std::min(h_, int(std::ceil(y + h)));
  for (int py = y0; py < y1; ++py) {
    for (int px = x0; px < x1; ++px) {
      int n = 0;
      for (int j = 0; j < samples; ++j) {
        // The samples lie at 1/6, 1/2 and 5/6 of the pixel on each axis, and each hit adds 1.
        for (int i = 0; i < samples; ++i) n += inside(px + (i + 0.5) / samples, py + (j + 0.5) / samples);
      }
      if (n == 0) continue;
      // Coverage scales the alpha: an opaque colour hitting 3 of 9 samples blends at a third.
      const double a = c.A / 255.0 * n / (samples * samples);
      imaging::RGBA& d = px_[size_t(py * w_ + px)];
      const double da = d.A / 255.0, out = a + da * (1 - a);
      // Source-over blending. The canvas isn't premultiplied, so the weighted sum is divided by
      // the resulting alpha to get a plain colour back.
      auto mix = [&](uint8_t s, uint8_t t) { return uint8_t(std::lround((s * a + t * da * (1 - a)) / out)); };
      d = {mix(c.R, d.R), mix(c.G, d.G), mix(c.B, d.B), uint8_t(std::lround(out * 255))};
    }
  }
}

void Painter::Rect(imaging::RGBA c, double x, double y, double w, double h) {
  // The right and bottom edges are left out, so rectangles side by side don't share a sample. With
  // y 0 and h 1.5 the second row is covered by a third, as only its samples at 1/6 lie inside.
  Fill(c, x, y, w, h, [&](double px, double py) { return px >= x && py >= y && px < x + w && py < y + h; });
}

void Painter::Round(imaging::RGBA c, double x, double y, double w, double h, double r) {
  Fill(c, x, y, w, h, [&](double px, double py) { return inRound(px, py, x, y, w, h, r); });
}

// The hole's radius shrinks by the thickness, which keeps the band even round the corners. If the
// frame is at least twice as thick as a side allows for a hole, that is, thick is half the side or
// more, the hole is empty and the shape comes out solid.
void Painter::RoundFrame(imaging::RGBA c, double x, double y, double w, double h, double r, double thick) {
  Fill(c, x, y, w, h, [&](double px, double py) {
    return inRound(px, py, x, y, w, h, r) &&
           !inRound(px, py, x + thick, y + thick, w - 2 * thick, h - 2 * thick, std::max(0.0, r - thick));
  });
}

void Painter::Disc(imaging::RGBA c, double cx, double cy, double r) {
  Fill(c, cx - r, cy - r, 2 * r, 2 * r, [&](double px, double py) { return std::hypot(px - cx, py - cy) <= r; });
}

void Painter::Ring(imaging::RGBA c, double cx, double cy, double inner, double outer) {
  Fill(c, cx - outer, cy - outer, 2 * outer, 2 * outer, [&](double px, double py) {
    const double d = std::hypot(px - cx, py - cy);
    return d >= inner && d <= outer;
  });
}

// thick is the full width. The test is the distance to the segment, so the ends are round and
// reach thick / 2 beyond the given points; the box is widened to match.
void Painter::Line(imaging::RGBA c, double x0, double y0, double x1, double y1, double thick) {
  const double r = thick / 2;
  Fill(c, std::min(x0, x1) - r, std::min(y0, y1) - r, std::abs(x1 - x0) + thick, std::abs(y1 - y0) + thick,
       [&](double px, double py) { return segment(px, py, x0, y0, x1, y1) <= r; });
}

void Painter::Polygon(imaging::RGBA c, const std::vector<std::pair<double, double>>& points) {
  if (points.size() < 3) return;
  double minX = points[0].first, maxX = minX, minY = points[0].second, maxY = minY;
  for (auto [x, y] : points) {
    minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
  }
  Fill(c, minX, minY, maxX - minX, maxY - minY, [&](double px, double py) {
    bool in = false;  // even-odd crossings of a ray to the right
    // j trails i by one and starts at the last point, which closes the outline.
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      auto [xi, yi] = points[i];
      auto [xj, yj] = points[j];
      // Comparing with > on both ends counts a corner shared by two edges once. It also passes
      // over level edges, so yj - yi can't be 0 in the division.
      if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
  });
}

// Three layers: a dark border, a light face and the real face, which starts 1.5 lower and leaves a
// highlight along the top. Both faces end 1 above the bottom. The shorter side must be over 4, or
// the inner radius is no longer positive and the faces vanish.
void Painter::Button(double x, double y, double w, double h, imaging::RGBA face) {
  const double r = std::min(w, h) / 4;
  Round(shade(face, 0.45), x, y, w, h, r);
  Round(shade(face, 1.18), x + 1, y + 1, w - 2, h - 2, r - 1);
  Round(face, x + 1, y + 2.5, w - 2, h - 3.5, r - 1);
}

// y is the baseline; x is the left end, or the middle if centred. The font is loaded anew on each
// call, and a failure there or in rendering is thrown as a runtime_error.
void Painter::Text(std::string_view text, double x, double y, int px, imaging::RGBA c, bool centred) {
  auto face = typeface::Face::FromMemory(fontart::FallbackFace());
  if (!face) throw std::runtime_error(face.error().Message());
  if (auto sized = face->SetPixelSize(px); !sized) throw std::runtime_error(sized.error().Message());
  std::vector<typeface::Glyph> glyphs;
  double width = 0;
  for (size_t at = 0; at < text.size();) {
    const base::Decoded d = base::DecodeRune(text, at);
    // Moves on by at least one byte, so that a decoded size of 0 can't stall the loop.
    at += std::max<size_t>(1, d.size);
    auto g = face->Render(d.rune);
    if (!g) throw std::runtime_error(g.error().Message());
    // Advances come in 64ths of a pixel. The whole width must be known before a centred text can
    // start, hence one pass to render and a second to draw.
    width += double(g->advance64) / 64;
    glyphs.push_back(std::move(*g));
  }
  double pen = centred ? x - width / 2 : x;
  for (const typeface::Glyph& g : glyphs) {
    for (int row = 0; row < g.rows; ++row) {
      for (int col = 0; col < g.width; ++col) {
        const uint8_t a = g.coverage[size_t(row * g.width + col)];
        if (a == 0) continue;
        // Only the glyph's position is rounded; pen keeps its fraction, so rounding errors don't
        // add up along the text.
        const int gx = int(std::lround(pen)) + g.left + col, gy = int(std::lround(y)) - g.top + row;
        // The square falls on whole pixels, so Fill finds it fully covered and the glyph's own
        // coverage is the only softening.
        Rect({c.R, c.G, c.B, uint8_t(c.A * a / 255)}, gx, gy, 1, 1);
      }
    }
    pen += double(g.advance64) / 64;
  }
}

imaging::Image Painter::Freeze() const {
  auto m = imaging::MutableImage::New(base::Rectangle::Rect(0, 0, w_, h_));
  if (!m) throw std::runtime_error(m.error().Message());
  for (int y = 0; y < h_; ++y) {
    for (int x = 0; x < w_; ++x) {
      const imaging::RGBA c = px_[size_t(y * w_ + x)];
      // White at alpha 110 is stored as 110, 110, 110, 110. Painting can go on afterwards, as the
      // canvas itself is unchanged.
      m->Set(x, y,
             {imaging::Premultiply(c.R, c.A), imaging::Premultiply(c.G, c.A), imaging::Premultiply(c.B, c.A), c.A});
    }
  }
  return m->Freeze();
}

// Sizes and positions are fractions of s, so an icon scales as a whole. Within a case the order
// matters, as later shapes cover earlier ones.
void DrawIcon(Painter& p, Icon icon, double x, double y, double s) {
  const imaging::RGBA ink{62, 44, 28, 255}, light{250, 244, 222, 255};
  auto X = [&](double u) { return x + u * s; };  // u, v from 0 to 1 across the square
  auto Y = [&](double v) { return y + v * s; };
  switch (icon) {
    case Icon::Character:
      // This disc is larger than the face painted over it below, and its edge stays visible around
      // the head.
      p.Disc({196, 120, 60, 255}, X(0.5), Y(0.27), 0.17 * s);
      p.Polygon({60, 110, 170, 255}, {{X(0.2), Y(0.95)}, {X(0.27), Y(0.52)}, {X(0.73), Y(0.52)}, {X(0.8), Y(0.95)}});
      p.Disc({240, 200, 160, 255}, X(0.5), Y(0.28), 0.12 * s);
      break;
    case Icon::Spells: {
      std::vector<std::pair<double, double>> star;
      for (int k = 0; k < 10; ++k) {
        // Ten corners 36 degrees apart, alternating between radius 0.45 and 0.2, make a
        // five-pointed star. Starting at -90 degrees puts the first point at the top, since y
        // grows downwards.
        const double a = -3.14159265 / 2 + k * 3.14159265 / 5, r = (k % 2 ? 0.2 : 0.45) * s;
        star.push_back({X(0.5) + r * std::cos(a), Y(0.52) + r * std::sin(a)});
      }
      p.Polygon({120, 70, 190, 255}, star);
      p.Disc({250, 220, 120, 255}, X(0.5), Y(0.53), 0.1 * s);
      p.Disc({250, 220, 120, 255}, X(0.85), Y(0.15), 0.06 * s);
      p.Disc({250, 220, 120, 255}, X(0.15), Y(0.85), 0.05 * s);
      break;
    }
    case Icon::Bag:
      p.Disc({150, 100, 50, 255}, X(0.5), Y(0.62), 0.33 * s);
      p.Polygon({150, 100, 50, 255}, {{X(0.32), Y(0.12)}, {X(0.68), Y(0.12)}, {X(0.58), Y(0.36)}, {X(0.42), Y(0.36)}});
      p.Line({230, 190, 90, 255}, X(0.36), Y(0.34), X(0.64), Y(0.34), 0.08 * s);
      p.Disc({110, 70, 35, 255}, X(0.5), Y(0.66), 0.1 * s);
      break;
    case Icon::Quests:
      p.Round({240, 226, 180, 255}, X(0.2), Y(0.12), 0.6 * s, 0.76 * s, 0.06 * s);
      p.Disc({200, 170, 110, 255}, X(0.2), Y(0.16), 0.07 * s);
      p.Disc({200, 170, 110, 255}, X(0.8), Y(0.84), 0.07 * s);
      p.Line({200, 40, 30, 255}, X(0.5), Y(0.25), X(0.5), Y(0.58), 0.12 * s);
      p.Disc({200, 40, 30, 255}, X(0.5), Y(0.72), 0.07 * s);
      break;
    case Icon::Map:
      p.Polygon({226, 210, 160, 255}, {{X(0.08), Y(0.2)},
                                       {X(0.36), Y(0.1)},
                                       {X(0.64), Y(0.2)},
                                       {X(0.92), Y(0.1)},
                                       {X(0.92), Y(0.8)},
                                       {X(0.64), Y(0.9)},
                                       {X(0.36), Y(0.8)},
                                       {X(0.08), Y(0.9)}});
      // The two folds join the outline's upper and lower corners at 0.36 and 0.64.
      p.Line({170, 150, 100, 255}, X(0.36), Y(0.1), X(0.36), Y(0.8), 0.04 * s);
      p.Line({170, 150, 100, 255}, X(0.64), Y(0.2), X(0.64), Y(0.9), 0.04 * s);
      p.Line({80, 140, 60, 255}, X(0.15), Y(0.7), X(0.5), Y(0.45), 0.06 * s);
      p.Line({200, 40, 30, 255}, X(0.62), Y(0.34), X(0.8), Y(0.52), 0.08 * s);
      p.Line({200, 40, 30, 255}, X(0.8), Y(0.34), X(0.62), Y(0.52), 0.08 * s);
      break;
    case Icon::Friends:
      // The right figure is painted second and overlaps the left one at the base, between 0.46 and
      // 0.54.
      for (auto [cx, col] : {std::pair{0.34, imaging::RGBA{70, 120, 190, 255}}, {0.66, {80, 160, 90, 255}}}) {
        p.Disc(col, X(cx), Y(0.3), 0.14 * s);
        p.Polygon(col,
                  {{X(cx - 0.2), Y(0.92)}, {X(cx - 0.14), Y(0.5)}, {X(cx + 0.14), Y(0.5)}, {X(cx + 0.2), Y(0.92)}});
      }
      break;
    case Icon::Guild:
      p.Polygon({170, 40, 40, 255},
                {{X(0.15), Y(0.12)}, {X(0.85), Y(0.12)}, {X(0.85), Y(0.5)}, {X(0.5), Y(0.92)}, {X(0.15), Y(0.5)}});
      // Covers the right half of the shield, giving it two colours.
      p.Polygon({240, 200, 90, 255}, {{X(0.5), Y(0.12)}, {X(0.85), Y(0.12)}, {X(0.85), Y(0.5)}, {X(0.5), Y(0.92)}});
      p.Disc(light, X(0.5), Y(0.42), 0.1 * s);
      break;
    case Icon::Jobs:
      p.Line({150, 100, 55, 255}, X(0.25), Y(0.88), X(0.62), Y(0.38), 0.12 * s);
      p.Polygon({120, 120, 130, 255}, {{X(0.42), Y(0.2)}, {X(0.62), Y(0.06)}, {X(0.94), Y(0.46)}, {X(0.74), Y(0.6)}});
      break;
    case Icon::Alignment:
      p.Polygon({235, 235, 240, 255}, {{X(0.5), Y(0.5)}, {X(0.05), Y(0.2)}, {X(0.12), Y(0.55)}, {X(0.3), Y(0.72)}});
      p.Polygon({70, 60, 80, 255}, {{X(0.5), Y(0.5)}, {X(0.95), Y(0.2)}, {X(0.88), Y(0.55)}, {X(0.7), Y(0.72)}});
      // The disc hides the point where the two wings meet.
      p.Disc({230, 180, 60, 255}, X(0.5), Y(0.55), 0.2 * s);
      p.Disc({250, 230, 150, 255}, X(0.5), Y(0.55), 0.1 * s);
      break;
    case Icon::Chat:
      p.Polygon(ink, {{X(0.5), Y(0.05)}, {X(0.85), Y(0.42)}, {X(0.15), Y(0.42)}});
      p.Polygon(ink, {{X(0.5), Y(0.95)}, {X(0.85), Y(0.58)}, {X(0.15), Y(0.58)}});
      break;
    case Icon::Smiley:
      p.Disc({250, 210, 70, 255}, X(0.5), Y(0.5), 0.45 * s);
      p.Disc(ink, X(0.34), Y(0.4), 0.07 * s);
      p.Disc(ink, X(0.66), Y(0.4), 0.07 * s);
      // The mouth is the part of a ring below 0.58. Its outer radius of 0.28 around (0.5, 0.52)
      // reaches from 0.22 to 0.78 across and down to 0.8, inside the box given.
      p.Fill(ink, X(0.2), Y(0.5), 0.6 * s, 0.35 * s, [&](double px, double py) {
        const double d = std::hypot(px - X(0.5), py - Y(0.52));
        return py > Y(0.58) && d <= 0.28 * s && d >= 0.19 * s;
      });
      break;
    case Icon::Seat:
      p.Round({160, 105, 55, 255}, X(0.12), Y(0.3), 0.76 * s, 0.16 * s, 0.05 * s);
      // The legs start at 0.45, just inside the seat's lower edge at 0.46, so no gap opens between
      // them.
      p.Line({120, 75, 35, 255}, X(0.22), Y(0.45), X(0.14), Y(0.95), 0.1 * s);
      p.Line({120, 75, 35, 255}, X(0.78), Y(0.45), X(0.86), Y(0.95), 0.1 * s);
      p.Line({120, 75, 35, 255}, X(0.2), Y(0.72), X(0.8), Y(0.72), 0.07 * s);
      break;
  }
}

}  // namespace demoworld
