// Catmull-Rom resampling in two passes: the columns of the destination
// from the source rows it needs, then the rows from that band.
#include "internal/imaging/scale.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace imaging {

double CatmullRomWeight(double x) {
  x = std::fabs(x);
  if (x < 1) return (1.5 * x - 2.5) * x * x + 1;
  if (x < 2) return ((-0.5 * x + 2.5) * x - 4) * x + 2;
  return 0;
}

namespace {

// Four channels at once.
typedef float v4 __attribute__((vector_size(16)));

v4 load(const float* p) {
  v4 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// The source taps of one destination line (column or row).
struct taps {
  int first = 0;  // first source index, in source coordinates
  std::vector<float> weights;
};

// For destination indices [d0, d1) along one axis with the map
// x' = s x + t, the taps into source indices [s0, s1); a destination index
// whose centre falls outside the source gets no taps.
std::vector<taps> axisTaps(int d0, int d1, int s0, int s1, double s, double t) {
  std::vector<taps> out(size_t(std::max(0, d1 - d0)));
  // Shrinking widens the kernel so that it covers every source pixel.
  const double widen = std::max(1.0, 1 / std::fabs(s));
  for (int d = d0; d < d1; ++d) {
    const double u = (d + 0.5 - t) / s;
    if (!(u >= s0 && u < s1)) continue;
    const int lo = std::max(s0, int(std::floor(u - 2 * widen)));
    const int hi = std::min(s1 - 1, int(std::ceil(u + 2 * widen)));
    taps& tp = out[size_t(d - d0)];
    tp.first = lo;
    double sum = 0;
    for (int i = lo; i <= hi; ++i) {
      const double w = CatmullRomWeight((i + 0.5 - u) / widen);
      tp.weights.push_back(float(w));
      sum += w;
    }
    // Edge taps fall off the source: the kept weights still sum to 1.
    if (std::fabs(sum) < 1e-9) {
      tp.weights.clear();
      continue;
    }
    for (float& w : tp.weights) w = float(w / sum);
  }
  return out;
}

// The source indices [first, last) that the taps of one axis read; empty
// (first >= last) when none reads any.
std::pair<int, int> reach(const std::vector<taps>& all) {
  int lo = INT32_MAX, hi = INT32_MIN;
  for (const taps& t : all) {
    if (t.weights.empty()) continue;
    lo = std::min(lo, t.first);
    hi = std::max(hi, t.first + int(t.weights.size()));
  }
  return {lo, hi};
}

// Rounds half up; the value is not negative once clamped.
uint8_t clampByte(float v, float limit) { return uint8_t(int(std::clamp(v, 0.0f, limit) + 0.5f)); }

}  // namespace

void CatmullRom(MutableImage& dst, const Image& src, const AxisMap& m) {
  if (!std::isfinite(m.SX) || !std::isfinite(m.SY) || !std::isfinite(m.TX) || !std::isfinite(m.TY) || m.SX == 0 ||
      m.SY == 0 || src.Empty() || dst.Bounds().Empty()) {
    return;
  }
  const Rectangle& db = dst.Bounds();
  const Rectangle& sb = src.Bounds();
  const std::vector<taps> cols = axisTaps(db.Min.X, db.Max.X, sb.Min.X, sb.Max.X, m.SX, m.TX);
  const std::vector<taps> rows = axisTaps(db.Min.Y, db.Max.Y, sb.Min.Y, sb.Max.Y, m.SY, m.TY);
  // The band of source rows any destination row reads, and the source
  // columns any destination column reads.
  const auto [r0, r1] = reach(rows);
  const auto [c0, c1] = reach(cols);
  if (r0 >= r1 || c0 >= c1) return;
  const int w = db.Dx();
  const size_t sw = size_t(c1 - c0);
  // First pass: every source row of the band resampled to the destination
  // columns, from the row's samples widened to floats once.
  std::vector<float> band(size_t(r1 - r0) * size_t(w) * 4, 0.0f);
  std::vector<float> row(sw * 4);
  for (int y = r0; y < r1; ++y) {
    const uint8_t* src8 = src.Data() + size_t(y - sb.Min.Y) * size_t(src.Stride()) + size_t(c0 - sb.Min.X) * 4;
    for (size_t i = 0; i < sw * 4; ++i) row[i] = float(src8[i]);
    float* out = band.data() + size_t(y - r0) * size_t(w) * 4;
    for (int x = 0; x < w; ++x) {
      const taps& t = cols[size_t(x)];
      if (t.weights.empty()) continue;
      v4 acc = {0, 0, 0, 0};
      const float* p = row.data() + size_t(t.first - c0) * 4;
      const size_t n = t.weights.size();
      const float* k = t.weights.data();
      for (size_t i = 0; i < n; ++i, p += 4) acc += k[i] * load(p);
      std::memcpy(out + size_t(x) * 4, &acc, sizeof acc);
    }
  }
  // Second pass: the destination rows from the band.
  for (int y = db.Min.Y; y < db.Max.Y; ++y) {
    const taps& t = rows[size_t(y - db.Min.Y)];
    if (t.weights.empty()) continue;
    uint8_t* out = dst.Row(y);
    for (int x = 0; x < w; ++x) {
      if (cols[size_t(x)].weights.empty()) continue;
      v4 acc = {0, 0, 0, 0};
      for (size_t i = 0; i < t.weights.size(); ++i) {
        acc += t.weights[i] * load(band.data() + (size_t(t.first + int(i) - r0) * size_t(w) + size_t(x)) * 4);
      }
      // The kernel overshoots at edges: a premultiplied colour never exceeds its alpha.
      const uint8_t a = clampByte(acc[3], 255);
      uint8_t* px = out + size_t(x) * 4;
      px[0] = clampByte(acc[0], a);
      px[1] = clampByte(acc[1], a);
      px[2] = clampByte(acc[2], a);
      px[3] = a;
    }
  }
}

}  // namespace imaging
