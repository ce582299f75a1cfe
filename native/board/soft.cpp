// Soft-edged lines and fills: every hard edge of the board drawings gets a
// faint darker companion so that diamonds read well over busy ground.
#include <algorithm>

#include "native/board/paint.h"
#include "native/scene/scene.h"

namespace board {

// f is expected within 0 to 1, so that each product fits a byte: 255 at 0.3 gives 76.5, stored as
// 76.
imaging::RGBA fade(imaging::RGBA c, double f) {
  auto mul = [f](uint8_t v) { return uint8_t(v * f); };
  return {mul(c.R), mul(c.G), mul(c.B), mul(c.A)};
}

void fill(view::Batch& b, imaging::RGBA c, const Quad& q) { b.Fill(c.R, c.G, c.B, c.A, q[0], q[1], q[2], q[3]); }

void edge(view::Batch& b, imaging::RGBA c, const Quad& q, int j, double thickness) {
  // The remainder closes the outline: edge 3 runs from corner 3 back to corner 0.
  const view::Point &from = q[size_t(j)], &to = q[size_t((j + 1) % 4)];
  b.Line(c.R, c.G, c.B, c.A, from.X, from.Y, to.X, to.Y, thickness);
}

void softEdge(view::Batch& b, imaging::RGBA c, const Quad& q, int j, double thickness) {
  const view::Point &from = q[size_t(j)], &to = q[size_t((j + 1) % 4)];
  SoftLine(b, c, from.X, from.Y, to.X, to.Y, thickness);
}

Quad cellQuad(const maps::Map& m, int64_t cell, double x, double y, double scale) {
  const std::array<scene::Point, 4> c = scene::Corners(m, int(cell));
  Quad q;
  for (size_t k = 0; k < 4; ++k) q[k] = {c[k].X * scale + x, c[k].Y * scale + y};
  return q;
}

void SoftLine(view::Batch& b, imaging::RGBA c, double x0, double y0, double x1, double y1, double thickness) {
  const imaging::RGBA under = fade(c, 0.3);
  // Drawn first so that the full-strength line covers its middle; the extra 1.2 leaves 0.6 showing
  // on either side.
  b.Line(under.R, under.G, under.B, under.A, x0, y0, x1, y1, thickness + 1.2);
  b.Line(c.R, c.G, c.B, c.A, x0, y0, x1, y1, thickness);
}

void SoftEdges(view::Batch& b, imaging::RGBA c, const Quad& q) {
  const imaging::RGBA faded = fade(c, 0.45);
  // Fading once before the loop gives the four edges the same tint.
  for (int j = 0; j < 4; ++j) edge(b, faded, q, j, 1.2);
}

void SoftFill(view::Batch& b, imaging::RGBA c, const Quad& q) {
  fill(b, c, q);
  SoftEdges(b, c, q);
}

void soften(view::Batch& b, imaging::RGBA rgb, double strength, double scale, const Quad& q) {
  struct pass {
    double width, share;
  };
  for (pass p : {pass{1.5, 0.3}, pass{0.9, 0.8}}) {
    const double t = strength * p.share;
    // The colour is scaled by the same alpha that is stored, so it is premultiplied. Strength 90
    // at share 0.3 gives alpha 27, and a red of 150 becomes 15.
    const imaging::RGBA c{uint8_t(rgb.R * t / 255), uint8_t(rgb.G * t / 255), uint8_t(rgb.B * t / 255), uint8_t(t)};
    // Small scales would make the lines thinner than one unit: 1.5 at scale 0.5 is 0.75 and is
    // raised to 1.
    const double thickness = std::max(p.width * scale, 1.0);
    for (int j = 0; j < 4; ++j) edge(b, c, q, j, thickness);
  }
}

}  // namespace board
