// A small rasteriser with the device's rules: pixel centres, one owner for a
// shared edge, clamp-to-edge sampling with nearest or bilinear filters, the
// row clamp of a taller image, the highlight veils and premultiplied blending
// (or none, for the runs the renderer draws opaque).
#include "native/gpu/reference.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "native/gpu/opaque.h"

namespace gpu {
namespace {

// Mirrors the eight floats of a vertex in the list: position in frame pixels, atlas coordinates,
// then the tint.
struct vertex {
  float x, y, u, v, c[4];
};

struct sampler {
  const Atlas& atlas;
  int imageHeight;
  bool magLinear, minLinear;

  // Clamps to the image, not to the atlas, so rows from atlas.Height up to imageHeight can be
  // asked for and read as transparent instead of past the end of Pixels.
  std::array<float, 4> texel(int x, int y) const {
    x = std::clamp(x, 0, atlas.Width - 1);
    y = std::clamp(y, 0, imageHeight - 1);
    if (y >= atlas.Height) return {0, 0, 0, 0};
    const uint8_t* p = atlas.Pixels + size_t(atlas.Stride) * y + size_t(x) * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
  }

  std::array<float, 4> sample(float u, float v, bool linear) const {
    float x = u * float(atlas.Width), y = v * float(imageHeight);
    if (!linear) return texel(int(std::floor(x)), int(std::floor(y)));
    // Texel centres lie at halves. At x = 2.5 the shift gives 2.0 and texel 2 alone; at x = 3.0 it
    // gives 2.5, an even mix of texels 2 and 3.
    x -= 0.5f;
    y -= 0.5f;
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    float fx = x - float(x0), fy = y - float(y0);
    std::array<float, 4> a = texel(x0, y0), b = texel(x0 + 1, y0), c = texel(x0, y0 + 1), d = texel(x0 + 1, y0 + 1),
                         out;
    for (int k = 0; k < 4; ++k) out[k] = (a[k] * (1 - fx) + b[k] * fx) * (1 - fy) + (c[k] * (1 - fx) + d[k] * fx) * fy;
    return out;
  }
};

// Twice the signed area of the triangle a, b, p: positive on the inner side once DrawReference has
// put the corners in positive order, and zero on the edge itself.
float edge(const vertex& a, const vertex& b, float px, float py) {
  return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

// Of the two triangles sharing an edge, exactly one owns the pixel centres
// on it: the edge is seen in opposite directions by the two.
bool ownsEdge(const vertex& a, const vertex& b) {
  // With y pointing down and the inside on the positive side, a falling y marks a left edge and a
  // level edge running right marks a top edge.
  float dx = b.x - a.x, dy = b.y - a.y;
  return dy < 0 || (dy == 0 && dx > 0);
}

bool inside(float w, const vertex& a, const vertex& b) { return w > 0 || (w == 0 && ownsEdge(a, b)); }

// Whether the triangle's texture is minified: more than one texel a pixel.
bool minified(const vertex& p0, const vertex& p1, const vertex& p2, float texW, float texH) {
  // Equals the area DrawReference computes, which skips triangles of zero area first, so the
  // divisions below are defined.
  float det = (p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y);
  auto gradient = [&](float a0, float a1, float a2, float scale) {
    float dx = ((a1 - a0) * (p2.y - p0.y) - (a2 - a0) * (p1.y - p0.y)) / det;
    float dy = ((a2 - a0) * (p1.x - p0.x) - (a1 - a0) * (p2.x - p0.x)) / det;
    return std::array<float, 2>{dx * scale, dy * scale};
  };
  auto u = gradient(p0.u, p1.u, p2.u, texW), v = gradient(p0.v, p1.v, p2.v, texH);
  // The longer of the texel steps for one pixel across and one pixel down decides. Exactly one
  // texel a pixel still counts as magnified.
  float rho = std::max(std::hypot(u[0], v[0]), std::hypot(u[1], v[1]));
  return rho > 1.0f;
}

std::array<float, 4> shade(const std::array<float, 4>& texel, const float* tint) {
  std::array<float, 4> out;
  // A negative tint alpha is a marker, not an alpha: -1 picks the 0.4 veil, anything under -1.5
  // the other. The tint's first component then scales all four channels. The veil is multiplied by
  // the texel's alpha to stay premultiplied, so an opaque black texel at scale 1 becomes 0.4 in
  // each colour.
  if (tint[3] < 0) {
    float veil = tint[3] < -1.5f ? 0.3137255f : 0.4f;
    for (int k = 0; k < 3; ++k) out[k] = (texel[k] * 0.6f + texel[3] * veil) * tint[0];
    out[3] = texel[3] * tint[0];
  } else {
    for (int k = 0; k < 4; ++k) out[k] = texel[k] * tint[k];
  }
  for (float& c : out) c = std::clamp(c, 0.0f, 1.0f);
  return out;
}

}  // namespace

std::vector<uint8_t> DrawReference(int width, int height, const Atlas& atlas, int imageHeight, int quality,
                                   std::span<const float> vertices, bool unblended) {
  std::vector<size_t> runs;
  if (unblended) OpaqueRuns(vertices, OpaqueRegionOf(atlas), runs);
  size_t run = 0;
  std::vector<uint8_t> frame(size_t(width) * height * 4, 0);
  for (size_t i = 3; i < frame.size(); i += 4) frame[i] = 255;
  // Quality 0 is nearest throughout, 1 is bilinear only when minified, and 2 or more is bilinear
  // both ways.
  sampler s{atlas, imageHeight, quality > 1, quality > 0};
  // Vertices carry v as a fraction of the atlas height, while the sampler wants a fraction of the
  // image height. For 100 atlas rows in an image of 200 the scale is 0.5 and the limit 99.5 / 200,
  // the centre of the last valid row, which keeps the bilinear filter from mixing in the
  // transparent row beneath.
  float rowsScale = float(atlas.Height) / float(imageHeight);
  float rowsLimit = (float(atlas.Height) - 0.5f) / float(imageHeight);

  for (size_t t = 0; t + 24 <= vertices.size(); t += 24) {
    vertex p[3];
    for (int k = 0; k < 3; ++k) {
      const float* f = vertices.data() + t + 8 * k;
      p[k] = {f[0], f[1], f[2], f[3], {f[4], f[5], f[6], f[7]}};
    }
    while (run < runs.size() && runs[run + 1] <= t) run += 2;
    // Runs and triangles both come in ascending order, so one cursor is enough. With the run 24 to
    // 96, the triangles at 24, 48 and 72 replace, and the one at 96 has already moved the cursor
    // on.
    const bool replace = run < runs.size() && runs[run] <= t;
    float area = edge(p[0], p[1], p[2].x, p[2].y);
    if (area == 0) continue;
    // Either winding is drawn. Swapping whole vertices keeps each corner's coordinates and tint
    // together and makes the inside positive for all three edges.
    if (area < 0) {
      std::swap(p[1], p[2]);
      area = -area;
    }
    bool linear =
        minified(p[0], p[1], p[2], float(atlas.Width), float(imageHeight) * rowsScale) ? s.minLinear : s.magLinear;
    int x0 = std::max(0, int(std::floor(std::min({p[0].x, p[1].x, p[2].x}))));
    int x1 = std::min(width - 1, int(std::ceil(std::max({p[0].x, p[1].x, p[2].x}))));
    int y0 = std::max(0, int(std::floor(std::min({p[0].y, p[1].y, p[2].y}))));
    // The box may take in a row or column too many; the inside test rejects those pixels.
    int y1 = std::min(height - 1, int(std::ceil(std::max({p[0].y, p[1].y, p[2].y}))));
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        float cx = float(x) + 0.5f, cy = float(y) + 0.5f;
        // Each weight comes from the edge opposite its corner, and the three sum to area, so
        // dividing by area gives the shares of the corners.
        float w0 = edge(p[1], p[2], cx, cy), w1 = edge(p[2], p[0], cx, cy), w2 = edge(p[0], p[1], cx, cy);
        if (!inside(w0, p[1], p[2]) || !inside(w1, p[2], p[0]) || !inside(w2, p[0], p[1])) continue;
        float b0 = w0 / area, b1 = w1 / area, b2 = w2 / area;
        float u = b0 * p[0].u + b1 * p[1].u + b2 * p[2].u;
        float v = b0 * p[0].v + b1 * p[1].v + b2 * p[2].v;
        // A tint the three corners share is the device's constant, exactly.
        float tint[4];
        for (int k = 0; k < 4; ++k)
          tint[k] = p[0].c[k] == p[1].c[k] && p[1].c[k] == p[2].c[k] ? p[0].c[k]
                                                                     : b0 * p[0].c[k] + b1 * p[1].c[k] + b2 * p[2].c[k];
        auto src = shade(s.sample(u, std::min(v * rowsScale, rowsLimit), linear), tint);
        uint8_t* d = frame.data() + (size_t(y) * width + x) * 4;
        for (int k = 0; k < 4; ++k) {
          // The source is premultiplied, so it is added without another factor of its alpha.
          float out = replace ? src[k] : src[k] + d[k] / 255.0f * (1 - src[3]);
          // Rounding to 8 bits after each triangle matters: the next one blends with the stored
          // value, not with the exact one.
          d[k] = uint8_t(std::lround(std::clamp(out, 0.0f, 1.0f) * 255.0f));
        }
      }
    }
  }
  return frame;
}

}  // namespace gpu
