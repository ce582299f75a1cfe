// Looking at what the board drawings put into a batch, for the tests of
// this module: the quads read back from the vertex list, and the frame the
// reference renderer paints from them.
#pragma once

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "internal/imaging/image.h"
#include "native/scene/scene.h"
#include "native/view/batch.h"
#include "testkit/reference_render.h"

namespace board {

// One quad of the vertex list: its four corners in order and its tint.
struct drawnQuad {
  view::Point c[4];
  imaging::RGBA tint;

  // The distance between the first and the last corner: a Line's thickness.
  double thickness() const { return std::hypot(c[0].X - c[3].X, c[0].Y - c[3].Y); }
};

inline std::vector<drawnQuad> quads(const view::Batch& b) {
  std::vector<drawnQuad> out;
  const std::vector<float>& v = b.Vertices;
  constexpr size_t quadFloats = view::QuadVertices * view::VertexFloats;
  // The six vertices are corners 0, 1, 2, 0, 2, 3.
  constexpr int corner[4] = {0, 1, 2, 5};
  for (size_t at = 0; at + quadFloats <= v.size(); at += quadFloats) {
    drawnQuad q;
    for (int k = 0; k < 4; ++k) {
      const float* p = &v[at + size_t(corner[k]) * view::VertexFloats];
      q.c[k] = {p[0], p[1]};
    }
    auto byte = [&](int i) { return uint8_t(std::lround(v[at + 4 + size_t(i)] * 255)); };
    q.tint = {byte(0), byte(1), byte(2), byte(3)};
    out.push_back(q);
  }
  return out;
}

inline std::vector<drawnQuad> tinted(const view::Batch& b, imaging::RGBA c) {
  std::vector<drawnQuad> out;
  for (const drawnQuad& q : quads(b)) {
    if (q.tint == c) out.push_back(q);
  }
  return out;
}

// A packed batch with nothing staged but what Pack adds.
inline view::Batch packed() {
  view::Batch b;
  if (!b.Pack()) throw std::runtime_error("pack failed");
  return b;
}

inline imaging::Image render(const view::Batch& b, int w, int h, imaging::RGBA background = {0, 0, 0, 255}) {
  return testkit::RenderReference(b.Atlas.Bytes(), b.Atlas.Width(), b.Atlas.Height(), b.Vertices, w, h, background);
}

// The colour channels of a pixel; over the renderer's black they are the
// premultiplied colour drawn last there.
inline imaging::RGBA rgbAt(const imaging::Image& f, double x, double y) {
  imaging::RGBA p = f.At(int(std::floor(x)), int(std::floor(y)));
  p.A = 0;
  return p;
}

inline imaging::RGBA rgb(imaging::RGBA c) { return {c.R, c.G, c.B, 0}; }

// What one fill of the colour alone shows over the renderer's black, as
// rgbAt reads it: the expectation for a cell tinted once.
inline imaging::RGBA shown(imaging::RGBA c) {
  view::Batch b = packed();
  b.Rect(c.R, c.G, c.B, c.A, 0, 0, 4, 4);
  return rgbAt(render(b, 4, 4), 1, 1);
}

inline std::vector<imaging::RGBA> shown(const std::vector<imaging::RGBA>& colours) {
  std::vector<imaging::RGBA> out;
  for (imaging::RGBA c : colours) out.push_back(shown(c));
  return out;
}

// Where a cell's centre lands at p * scale + (x, y).
inline view::Point centre(const maps::Map& m, int64_t cell, double x, double y, double scale) {
  const scene::Point c = scene::Center(m, int(cell));
  return {c.X * scale + x, c.Y * scale + y};
}

}  // namespace board
