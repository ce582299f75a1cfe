// Inverse mapping: every destination pixel centre is taken back into the
// source and sampled between its four nearest source pixels.
#include "native/wear/transform.h"

#include <algorithm>
#include <cmath>

namespace wear {

namespace {

// A whole-pixel shift samples every source pixel exactly: copied as is.
bool shiftOnly(const affine& m) {
  // Compared exactly: a shift of 0.5 fails the floor test and is sampled instead.
  return m.xx == 1 && m.yy == 1 && m.xy == 0 && m.yx == 0 && m.x0 == std::floor(m.x0) && m.y0 == std::floor(m.y0);
}

// Clips the picture to dst: with ox = -2, drawing starts at column 0 of dst and column 2 of src.
// Without an overlap the loops do not run.
void shift(imaging::MutableImage& dst, const imaging::Image& src, int ox, int oy, bool over) {
  const int x0 = std::max(0, ox), x1 = std::min(dst.Width(), ox + src.Width());
  const int y0 = std::max(0, oy), y1 = std::min(dst.Height(), oy + src.Height());
  for (int y = y0; y < y1; ++y) {
    uint8_t* d = dst.Data() + size_t(y) * size_t(dst.Stride()) + size_t(x0) * 4;
    const uint8_t* s = src.Data() + size_t(y - oy) * size_t(src.Stride()) + size_t(x0 - ox) * 4;
    for (int x = x0; x < x1; ++x, d += 4, s += 4) {
      if (!over || s[3] == 255) {
        std::copy(s, s + 4, d);
        continue;
      }
      // The sample's colour is added unscaled, so both pictures hold premultiplied colour. Adding
      // 127 rounds to nearest: alpha 128 over red 255 leaves (255 * 127 + 127) / 255 = 127.
      const unsigned keep = 255u - s[3];
      for (int c = 0; c < 4; ++c) d[c] = uint8_t(std::min(255u, s[c] + (d[c] * keep + 127) / 255));
    }
  }
}

}  // namespace

void drawTransformed(imaging::MutableImage& dst, const imaging::Image& src, const affine& m, bool over) {
  const int sw = src.Width(), sh = src.Height();
  const double det = m.xx * m.yy - m.xy * m.yx;
  // Sampling divides by det, so a map without an inverse has to stop here.
  if (sw == 0 || sh == 0 || std::abs(det) < 1e-12) return;
  if (shiftOnly(m)) {
    shift(dst, src, int(m.x0), int(m.y0), over);
    return;
  }

  // The box around the four mapped corners limits the scan: a 2 x 1 picture given a quarter turn
  // covers one column and two rows.
  double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
  for (double u : {0.0, double(sw)}) {
    for (double v : {0.0, double(sh)}) {
      const double X = m.xx * u + m.xy * v + m.x0, Y = m.yx * u + m.yy * v + m.y0;
      minX = std::min(minX, X);
      maxX = std::max(maxX, X);
      minY = std::min(minY, Y);
      maxY = std::max(maxY, Y);
    }
  }
  const int x0 = std::max(0, int(std::floor(minX))), x1 = std::min(dst.Width(), int(std::ceil(maxX)));
  const int y0 = std::max(0, int(std::floor(minY))), y1 = std::min(dst.Height(), int(std::ceil(maxY)));
  const auto pixel = [&](int x, int y) { return src.Data() + size_t(y) * size_t(src.Stride()) + size_t(x) * 4; };

  for (int py = y0; py < y1; ++py) {
    uint8_t* row = dst.Data() + size_t(py) * size_t(dst.Stride());
    for (int px = x0; px < x1; ++px) {
      const double dx = px + 0.5 - m.x0, dy = py + 0.5 - m.y0;
      const double u = (m.yy * dx - m.xy * dy) / det, v = (m.xx * dy - m.yx * dx) / det;
      // The box of a turned picture also holds pixels outside it; they are skipped here.
      if (!(u >= 0 && u < sw && v >= 0 && v < sh)) continue;
      // Source pixel k has its centre at k + 0.5. With x0 = 0.5, px = 1 gives u = 1, fu = 0.5, ua
      // = 0 and wu = 0.5, halfway between pixels 0 and 1.
      const double fu = u - 0.5, fv = v - 0.5;
      const int ua = int(std::floor(fu)), va = int(std::floor(fv));
      const double wu = fu - ua, wv = fv - va;
      // At u = 0, ua is -1; clamping makes both neighbours pixel 0, so nothing is read outside the
      // source.
      const int u0 = std::clamp(ua, 0, sw - 1), u1 = std::clamp(ua + 1, 0, sw - 1);
      const int v0 = std::clamp(va, 0, sh - 1), v1 = std::clamp(va + 1, 0, sh - 1);
      const uint8_t *p00 = pixel(u0, v0), *p10 = pixel(u1, v0), *p01 = pixel(u0, v1), *p11 = pixel(u1, v1);
      uint8_t s[4];
      for (int c = 0; c < 4; ++c) {
        const double top = p00[c] + (p10[c] - p00[c]) * wu, bottom = p01[c] + (p11[c] - p01[c]) * wu;
        s[c] = uint8_t(std::clamp(std::lround(top + (bottom - top) * wv), 0L, 255L));
      }
      uint8_t* d = row + size_t(px) * 4;
      if (!over) {
        std::copy(s, s + 4, d);
        continue;
      }
      const unsigned keep = 255u - s[3];
      for (int c = 0; c < 4; ++c) d[c] = uint8_t(std::min(255u, s[c] + (d[c] * keep + 127) / 255));
    }
  }
}

}  // namespace wear
