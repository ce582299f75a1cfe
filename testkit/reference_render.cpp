// Triangle rasterisation with barycentric interpolation and a fill rule
// that gives a pixel on an edge shared by two triangles to exactly one.
#include "testkit/reference_render.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace testkit {
namespace {

struct vtx {
  double x, y, u, v, r, g, b, a;
};

vtx read(const float* f) { return {f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7]}; }

// Cross product of a->b and a->p, twice the signed area of the triangle they span. For a (0, 0), b
// (4, 0) and p (0, 4) it is 4 * 4 - 0 = 16, and swapping a with b flips the sign.
double edge(const vtx& a, const vtx& b, double px, double py) {
  return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

// Whether a pixel exactly on the edge a->b belongs to this triangle.
bool owns(const vtx& a, const vtx& b) { return b.y > a.y || (b.y == a.y && b.x < a.x); }

struct target {
  std::span<const uint8_t> atlas;
  int aw, ah;
  imaging::MutableImage& frame;
};

void shade(target& t, const vtx& p0, const vtx& p1, const vtx& p2, double w0, double w1, double w2, int x, int y) {
  const double u = (w0 * p0.u + w1 * p1.u + w2 * p2.u) * t.aw, v = (w0 * p0.v + w1 * p1.v + w2 * p2.v) * t.ah;
  // A coordinate of 1.0 floors to the atlas width, one past the last column, so it is clamped
  // back. The inner max keeps the upper bound from dropping below 0 for an empty atlas, which
  // std::clamp does not allow.
  const int tx = std::clamp(int(std::floor(u)), 0, std::max(t.aw - 1, 0));
  const int ty = std::clamp(int(std::floor(v)), 0, std::max(t.ah - 1, 0));
  double texel[4] = {0, 0, 0, 0};
  if (t.aw > 0 && t.ah > 0) {
    const uint8_t* s = t.atlas.data() + (size_t(ty) * size_t(t.aw) + size_t(tx)) * 4;
    for (int c = 0; c < 4; ++c) texel[c] = s[c] / 255.0;
  }
  double src[4];
  // The first vertex alone decides on a marker. triangle() swaps only p1 and p2, so p0 is still
  // the vertex that came first in the list.
  if (p0.a < 0) {
    const imaging::RGBA m = p0.a <= -1.5 ? ObjectMarkerColor : ActorMarkerColor;
    src[0] = m.R / 255.0 * texel[3];
    src[1] = m.G / 255.0 * texel[3];
    src[2] = m.B / 255.0 * texel[3];
    src[3] = texel[3];
  } else {
    const double tint[4] = {w0 * p0.r + w1 * p1.r + w2 * p2.r, w0 * p0.g + w1 * p1.g + w2 * p2.g,
                            w0 * p0.b + w1 * p1.b + w2 * p2.b, w0 * p0.a + w1 * p1.a + w2 * p2.a};
    // Tints are premultiplied colours: they multiply the texel as they are.
    for (int c = 0; c < 3; ++c) src[c] = texel[c] * tint[c];
    src[3] = texel[3] * tint[3];
  }
  uint8_t* d = t.frame.Row(y) + size_t(x) * 4;
  for (int c = 0; c < 4; ++c) {
    // Source-over with a premultiplied source, so src is not scaled by its alpha again: 0.25 at
    // alpha 0.5 over a channel of 255 gives 0.25 + 0.5 = 0.75, stored as 191.
    const double out = src[c] + d[c] / 255.0 * (1 - src[3]);
    d[c] = uint8_t(std::lround(std::clamp(out, 0.0, 1.0) * 255));
  }
}

void triangle(target& t, vtx p0, vtx p1, vtx p2) {
  double area = edge(p0, p1, p2.x, p2.y);
  if (area == 0) return;
  // Reversing the winding makes every edge value positive inside, so one sign test serves both
  // orientations and the weights below add up to 1.
  if (area < 0) {
    std::swap(p1, p2);
    area = -area;
  }
  const int x0 = std::max(0, int(std::floor(std::min({p0.x, p1.x, p2.x}))));
  const int x1 = std::min(t.frame.Width() - 1, int(std::ceil(std::max({p0.x, p1.x, p2.x}))));
  const int y0 = std::max(0, int(std::floor(std::min({p0.y, p1.y, p2.y}))));
  const int y1 = std::min(t.frame.Height() - 1, int(std::ceil(std::max({p0.y, p1.y, p2.y}))));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      // Each value belongs to the vertex opposite its edge: at p0 itself e0 equals area, which
      // makes its weight 1.
      const double e0 = edge(p1, p2, px, py), e1 = edge(p2, p0, px, py), e2 = edge(p0, p1, px, py);
      if (e0 < 0 || e1 < 0 || e2 < 0) continue;
      // With the winding made uniform, two triangles on either side of an edge walk it in opposite
      // directions, and owns() accepts only one direction. Without this, blended pixels on the
      // seam would be drawn twice.
      if ((e0 == 0 && !owns(p1, p2)) || (e1 == 0 && !owns(p2, p0)) || (e2 == 0 && !owns(p0, p1))) continue;
      shade(t, p0, p1, p2, e0 / area, e1 / area, e2 / area, x, y);
    }
  }
}

}  // namespace

imaging::Image RenderReference(std::span<const uint8_t> atlas, int atlasWidth, int atlasHeight,
                               std::span<const float> vertices, int width, int height, imaging::RGBA background) {
  auto frame = imaging::MutableImage::New(imaging::Rectangle::Rect(0, 0, width, height));
  if (!frame) throw std::runtime_error(frame.error().Message());
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) frame->Set(x, y, {background.R, background.G, background.B, 255});
  // A negative atlas side counts as 0 here, and shade() then takes no texels. The product is
  // formed in size_t so that it does not overflow int.
  if (atlas.size() < size_t(std::max(atlasWidth, 0)) * size_t(std::max(atlasHeight, 0)) * 4) {
    throw std::runtime_error("reference render: atlas smaller than its size");
  }
  target t{atlas, atlasWidth, atlasHeight, *frame};
  // Triangles are blended in list order, later ones on top. A tail of fewer than 24 floats is
  // ignored: 30 floats draw one triangle.
  for (size_t i = 0; i + 24 <= vertices.size(); i += 24) {
    triangle(t, read(&vertices[i]), read(&vertices[i + 8]), read(&vertices[i + 16]));
  }
  return frame->Freeze();
}

}  // namespace testkit
