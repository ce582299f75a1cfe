// Signed-area accumulation (each segment deposits, per row, the change of
// coverage it causes in the cells it crosses; a running sum along the row
// gives the signed area in each pixel) and the compositing through it.
#include "native/raster/path.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace raster {
namespace {

// Coordinates are held within this distance of the origin, so that no
// difference of two of them overflows; nothing this far away can be seen.
constexpr double farAway = 1e12;
// A curve is split into chords that stray at most this far (in pixels)
// from it: well under the area of one coverage level per boundary pixel.
constexpr double flatness = 1.0 / 256;
constexpr int maxChords = 512;
// Cells are marked as touched in blocks of this many: an edge crosses a
// row in one or two cells, and the whole block is summed and composited.
constexpr int blockShift = 3, blockCells = 1 << blockShift;

double held(double v) { return std::clamp(v, -farAway, farAway); }

inline uint8_t coverByte(float sum) {
  const float v = std::fabs(sum) * 255.0f + 0.5f;
  return v >= 255.0f ? 255 : uint8_t(v);
}

// Four cells at a time: sums of cells from, continuing from sum, written
// to cover as coverage bytes, and the cells cleared; returns the last sum.
// The sums are formed in a tree, not one after another, which the last
// bits of a float can tell.
using float4 = float __attribute__((vector_size(16)));
using int4 = int32_t __attribute__((vector_size(16)));

inline float coverFour(float* from, float sum, uint8_t* cover) {
  float4 v;
  std::memcpy(&v, from, sizeof v);
  const float4 zero{};
  std::memcpy(from, &zero, sizeof zero);
  v += __builtin_shuffle(v, zero, int4{4, 0, 1, 2});
  v += __builtin_shuffle(v, zero, int4{4, 5, 0, 1});
  v += sum;
  const float4 magnitude = (float4)((int4)v & 0x7FFFFFFF);
  float4 k = magnitude * 255.0f + 0.5f;
  k = k < 255.0f ? k : 255.0f;
  const int4 bytes = __builtin_convertvector(k, int4);
  for (int i = 0; i < 4; ++i) cover[i] = uint8_t(bytes[i]);
  return v[3];
}

// Pixels are blended in the 16-bit lanes of a word, one channel a lane,
// so that the four channels take one multiplication.
constexpr uint64_t lowBytes = 0x00FF00FF00FF00FFull;

inline uint64_t lanes(const uint8_t* p) {
  uint32_t v32;
  std::memcpy(&v32, p, 4);
  uint64_t v = v32;
  v = (v | (v << 16)) & 0x0000FFFF0000FFFFull;
  return (v | (v << 8)) & lowBytes;
}

// Keeps the low byte of each lane, as a cast to uint8_t would.
inline void store(uint8_t* p, uint64_t v) {
  v &= lowBytes;
  v = (v | (v >> 8)) & 0x0000FFFF0000FFFFull;
  const uint32_t v32 = uint32_t(v | (v >> 16));
  std::memcpy(p, &v32, 4);
}

inline unsigned alpha(uint64_t v) { return unsigned(v >> 48); }

// Every lane times k / 255 (k up to 255), rounded to nearest.
inline uint64_t scale(uint64_t v, unsigned k) {
  const uint64_t t = v * k + 0x0080008000800080ull;
  return ((t + ((t >> 8) & lowBytes)) >> 8) & lowBytes;
}

// Source-over of premultiplied s (in lanes) onto the pixel at dst.
inline void over(uint8_t* dst, uint64_t s) { store(dst, s + scale(lanes(dst), 255 - alpha(s))); }

#ifdef __SSE2__
// Four pixels at a time, in the 16-bit lanes of two registers (every
// x86-64 has SSE2): the same roundings as the words above, so that both
// give the same pixels.

// Every lane t / 255 rounded to nearest, for t up to 255 * 255.
inline __m128i div255(__m128i t) {
  t = _mm_add_epi16(t, _mm_set1_epi16(0x80));
  return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Source-over of two premultiplied pixels s onto two d, in lanes.
inline __m128i overLanes(__m128i s, __m128i d) {
  const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
  return _mm_add_epi16(s, div255(_mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(255), a))));
}

// Source-over of four premultiplied colours s onto dst, each first scaled
// by its coverage, the bytes of k. Where a coverage or a colour is 0 the
// pixel stays as it is, and where both are full it becomes the colour.
inline void blendFour(uint8_t* dst, __m128i s, uint32_t k) {
  const __m128i zero = _mm_setzero_si128();
  __m128i ks = _mm_cvtsi32_si128(int(k));
  ks = _mm_unpacklo_epi8(ks, ks);
  ks = _mm_unpacklo_epi16(ks, ks);  // each coverage in the four bytes of its pixel
  const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
  const __m128i lo = div255(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(ks, zero)));
  const __m128i hi = div255(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(ks, zero)));
  const __m128i out =
      _mm_packus_epi16(overLanes(lo, _mm_unpacklo_epi8(d, zero)), overLanes(hi, _mm_unpackhi_epi8(d, zero)));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), out);
}

inline bool opaqueFour(__m128i s) {
  const __m128i alphas = _mm_set1_epi32(int(0xFF000000u));
  return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_or_si128(s, alphas), s)) == 0xFFFF;
}

// Source-over of n colours from src (or one colour throughout when step is
// 0), each scaled by its coverage, four pixels at a time; returns how many
// pixels it did, the rest being fewer than four.
int blendFours(uint8_t* dst, const uint8_t* src, size_t step, const uint8_t* cover, int n) {
  int i = 0;
  for (; i + 4 <= n; i += 4, dst += 16, src += step) {
    uint32_t k;
    std::memcpy(&k, cover + i, 4);
    if (k == 0) continue;
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
    if (k == 0xFFFFFFFFu && opaqueFour(s)) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), s);
    } else {
      blendFour(dst, s, k);
    }
  }
  return i;
}
#else
int blendFours(uint8_t*, const uint8_t*, size_t, const uint8_t*, int) { return 0; }
#endif

// One colour through per-pixel coverage.
void blendColor(uint8_t* dst, imaging::RGBA c, const uint8_t* cover, int n) {
  uint8_t four[16];
  for (int i = 0; i < 4; ++i) std::memcpy(four + i * 4, &c, 4);
  const int done = blendFours(dst, four, 0, cover, n);
  dst += size_t(done) * 4;
  const uint64_t color = lanes(&c.R);
  for (int i = done; i < n; ++i, dst += 4) {
    const unsigned k = cover[i];
    if (k == 0) continue;
    if (k == 255 && c.A == 255) {
      std::memcpy(dst, &c, 4);
      continue;
    }
    over(dst, scale(color, k));
  }
}

// One colour at one coverage over n pixels.
void fillColor(uint8_t* dst, imaging::RGBA c, unsigned k, int n) {
  const uint64_t color = scale(lanes(&c.R), k);
  if (alpha(color) == 255) {
    // Sixteen pixels a copy, so that the copies are wide stores.
    uint8_t px[64];
    for (int i = 0; i < 16; ++i) store(px + i * 4, color);
    for (; n >= 16; n -= 16, dst += 64) std::memcpy(dst, px, 64);
    std::memcpy(dst, px, size_t(n) * 4);
    return;
  }
#ifdef __SSE2__
  uint8_t px[4];
  store(px, color);
  int32_t px32;
  std::memcpy(&px32, px, 4);
  const __m128i zero = _mm_setzero_si128();
  const __m128i s = _mm_unpacklo_epi8(_mm_set1_epi32(px32), zero);
  for (; n >= 4; n -= 4, dst += 16) {
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
    const __m128i out =
        _mm_packus_epi16(overLanes(s, _mm_unpacklo_epi8(d, zero)), overLanes(s, _mm_unpackhi_epi8(d, zero)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), out);
  }
#endif
  for (int i = 0; i < n; ++i, dst += 4) over(dst, color);
}

// Source-over of n premultiplied colours onto dst, all at coverage k.
void blendRun(uint8_t* dst, const uint8_t* src, unsigned k, int n) {
  uint8_t cover[64];
  std::memset(cover, int(k), sizeof cover);
  int done = 0;
  while (done + 4 <= n) {
    const int part = std::min(n - done, int(sizeof cover)) & ~3;
    blendFours(dst + size_t(done) * 4, src + size_t(done) * 4, 16, cover, part);
    done += part;
  }
  dst += size_t(done) * 4, src += size_t(done) * 4;
  for (int i = done; i < n; ++i, dst += 4, src += 4) {
    const uint8_t a = src[3];
    if (a == 0) continue;
    if (k == 255 && a == 255) {
      std::memcpy(dst, src, 4);
      continue;
    }
    over(dst, k == 255 ? lanes(src) : scale(lanes(src), k));
  }
}

}  // namespace

void BlendSpan(uint8_t* dst, const uint8_t* src, const uint8_t* cover, int n) {
  const int done = blendFours(dst, src, 16, cover, n);
  dst += size_t(done) * 4, src += size_t(done) * 4;
  for (int i = done; i < n; ++i, dst += 4, src += 4) {
    const unsigned k = cover[i];
    if (k == 0 || src[3] == 0) continue;
    if (k == 255 && src[3] == 255) {
      std::memcpy(dst, src, 4);
      continue;
    }
    over(dst, scale(lanes(src), k));
  }
}

void AlphaOf(const uint8_t* pixels, uint8_t* alpha, int n) {
  int i = 0;
#ifdef __SSE2__
  for (; i + 8 <= n; i += 8) {
    const __m128i a = _mm_srli_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + size_t(i) * 4)), 24);
    const __m128i b =
        _mm_srli_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + size_t(i) * 4 + 16)), 24);
    const __m128i words = _mm_packs_epi32(a, b);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(alpha + i), _mm_packus_epi16(words, words));
  }
#endif
  for (; i < n; ++i) alpha[i] = pixels[size_t(i) * 4 + 3];
}

void Over(uint8_t* dst, const uint8_t* src, int n) {
  for (int i = 0; i < n; ++i, dst += 4, src += 4) over(dst, lanes(src));
}

void Rasterizer::Reset(const base::Rectangle& box) {
  clear();
  box_ = box.Empty() ? base::Rectangle{} : box;
  w_ = box_.Dx();
  h_ = box_.Dy();
  stride_ = size_t(w_) + 2;
  const size_t cells = stride_ * size_t(h_);
  if (cells_.size() < cells) cells_.resize(cells, 0.0f);
  if (rowMin_.size() < size_t(h_)) {
    rowMin_.resize(size_t(h_), INT_MAX);
    rowMax_.resize(size_t(h_), -1);
  }
  blocks_ = (stride_ + blockCells - 1) / blockCells;
  if (marks_.size() < blocks_ * size_t(h_)) marks_.resize(blocks_ * size_t(h_), 0);
  if (cover_.size() < size_t(w_)) {
    cover_.resize(size_t(w_));
    colors_.resize(size_t(w_) * 4);
  }
  penX_ = penY_ = 0;
}

void Rasterizer::clearRow(int y) {
  const int lo = rowMin_[size_t(y)], hi = rowMax_[size_t(y)];
  if (hi >= lo) {
    float* row = &cells_[size_t(y) * stride_];
    uint8_t* marks = &marks_[size_t(y) * blocks_];
    for (int b = lo >> blockShift; b <= hi >> blockShift; ++b) {
      if (!marks[b]) continue;
      marks[b] = 0;
      std::fill(row + (b << blockShift), row + std::min(size_t(b + 1) << blockShift, stride_), 0.0f);
    }
  }
  rowMin_[size_t(y)] = INT_MAX;
  rowMax_[size_t(y)] = -1;
}

void Rasterizer::clear() {
  for (int y = yMin_; y <= yMax_; ++y) clearRow(y);
  yMin_ = INT_MAX;
  yMax_ = -1;
}

void Rasterizer::MoveTo(double x, double y) {
  penX_ = x;
  penY_ = y;
}

void Rasterizer::LineTo(double x, double y) {
  line(penX_ - box_.Min.X, penY_ - box_.Min.Y, x - box_.Min.X, y - box_.Min.Y);
  penX_ = x;
  penY_ = y;
}

void Rasterizer::QuadTo(double cx, double cy, double x, double y) {
  const double x0 = penX_, y0 = penY_;
  const double ddx = x0 - 2 * cx + x, ddy = y0 - 2 * cy + y;
  // A chord over a parameter step 1/n strays |p0 - 2c + p1| / (4 n^2).
  const double n = std::ceil(std::sqrt(std::hypot(ddx, ddy) / (4 * flatness)));
  const int steps = n >= 1 ? (n < maxChords ? int(n) : maxChords) : 1;
  if (!Charge(steps)) {
    penX_ = x, penY_ = y;
    return;
  }
  // A curve inside its control triangle, and the triangle inside the box,
  // needs no cutting: its chords go to the cells as they are.
  const double ox = box_.Min.X, oy = box_.Min.Y, w = w_, h = h_;
  const double ax = x0 - ox, ay = y0 - oy, kx = cx - ox, ky = cy - oy, bx = x - ox, by = y - oy;
  auto in = [&](double px, double py) { return px >= 0 && px < w && py >= 0 && py <= h; };
  if (in(ax, ay) && in(kx, ky) && in(bx, by)) {
    double px = ax, py = ay;
    for (int i = 1; i <= steps; ++i) {
      const double t = double(i) / steps, u = 1 - t;
      const double qx = i == steps ? bx : u * u * ax + 2 * u * t * kx + t * t * bx;
      const double qy = i == steps ? by : u * u * ay + 2 * u * t * ky + t * t * by;
      if (qy - py >= 1e-9) {
        accumulate(px, py, qx, qy, 1);
      } else if (py - qy >= 1e-9) {
        accumulate(qx, qy, px, py, -1);
      }
      px = qx, py = qy;
    }
    penX_ = x, penY_ = y;
    return;
  }
  for (int i = 1; i < steps; ++i) {
    const double t = double(i) / steps, u = 1 - t;
    LineTo(u * u * x0 + 2 * u * t * cx + t * t * x, u * u * y0 + 2 * u * t * cy + t * t * y);
  }
  LineTo(x, y);
}

void Rasterizer::line(double x0, double y0, double x1, double y1) {
  if (Spent() || std::isnan(x0) || std::isnan(y0) || std::isnan(x1) || std::isnan(y1)) return;
  x0 = held(x0), y0 = held(y0), x1 = held(x1), y1 = held(y1);
  float dir = 1;
  if (y0 > y1) {
    std::swap(x0, x1);
    std::swap(y0, y1);
    dir = -1;
  }
  const double h = h_, w = w_;
  if (y1 <= 0 || y0 >= h || y1 - y0 < 1e-9) return;
  // Most segments (the chords of curves above all) lie inside the box and
  // need no cutting.
  if (y0 >= 0 && y1 <= h && x0 >= 0 && x1 >= 0 && x0 < w && x1 < w) {
    accumulate(x0, y0, x1, y1, dir);
    return;
  }
  // Within the rows of the box.
  auto xAt = [&](double y) { return x0 + (x1 - x0) * ((y - y0) / (y1 - y0)); };
  double ya = y0, yb = y1, xa = x0, xb = x1;
  if (ya < 0) xa = xAt(0), ya = 0;
  if (yb > h) xb = xAt(h), yb = h;
  // Split where the segment crosses the box's left and right sides: a part
  // left of the box changes every pixel of the row as if it ran along the
  // left side, and a part right of it changes none.
  double cuts[4] = {ya, 0, 0, yb};
  int k = 1;
  for (double side : {0.0, w}) {
    if ((xa < side) != (xb < side) && xa != xb) {
      cuts[k++] = ya + (yb - ya) * ((side - xa) / (xb - xa));
    }
  }
  cuts[k++] = yb;
  if (k == 4 && cuts[2] < cuts[1]) std::swap(cuts[1], cuts[2]);
  auto xOn = [&](double y) { return xa + (xb - xa) * ((y - ya) / (yb - ya)); };
  for (int i = 0; i + 1 < k; ++i) {
    const double s = std::clamp(cuts[i], ya, yb), e = std::clamp(cuts[i + 1], ya, yb);
    if (e - s < 1e-9) continue;
    const double mid = xOn(0.5 * (s + e));
    if (mid >= w) continue;
    if (mid <= 0) {
      accumulate(0, s, 0, e, dir);
    } else {
      accumulate(std::clamp(i == 0 ? xa : xOn(s), 0.0, w), s, std::clamp(i + 2 == k ? xb : xOn(e), 0.0, w), e, dir);
    }
  }
}

// Deposits a segment with y0 < y1 inside the rows and 0 <= x <= w.
void Rasterizer::accumulate(double x0, double y0, double x1, double y1, float dir) {
  const double w = w_;
  const int yStart = int(y0);
  const int yTop = int(y1);  // y1 is above 0: truncation is the floor
  const int yEnd = std::min(h_, yTop + (yTop < y1));
  // A segment within one row (most chords of a curve) needs no slope.
  const double dxdy = yEnd - yStart > 1 ? (x1 - x0) / (y1 - y0) : 0;
  // Every row takes a few cells, and all rows together as many as the
  // segment is wide; setting out takes some more.
  if (!Charge(2 * int64_t(yEnd - yStart) + int64_t(std::fabs(x1 - x0)) + 4)) return;
  double x = x0;
  for (int y = yStart; y < yEnd; ++y) {
    const double dy = std::min(y + 1.0, y1) - std::max(double(y), y0);
    const double xn = y + 1 >= y1 ? x1 : x + dxdy * dy;
    const double d = dy * dir;
    float* row = &cells_[size_t(y) * stride_];
    const double a = std::clamp(std::min(x, xn), 0.0, w), b = std::clamp(std::max(x, xn), 0.0, w);
    // Both are at least 0, where truncation is the floor.
    const int ai = int(a);
    const double af = ai;
    const int bt = int(b);
    const int bi = bt + (bt < b);
    int hi;
    if (bi <= ai + 1) {
      const double m = std::clamp(0.5 * (a + b) - af, 0.0, 1.0);
      row[ai] += float(d * (1 - m));
      row[ai + 1] += float(d * m);
      hi = ai + 1;
    } else {
      // The segment crosses several cells: the first and last get the
      // triangles it cuts off, the ones between an equal share.
      const double s = 1 / (b - a);
      const double f0 = a - af;
      const double a0 = 0.5 * s * (1 - f0) * (1 - f0);
      const double f1 = b - bi + 1;
      const double am = 0.5 * s * f1 * f1;
      row[ai] += float(d * a0);
      if (bi == ai + 2) {
        row[ai + 1] += float(d * (1 - a0 - am));
      } else {
        const double a1 = s * (1.5 - f0);
        row[ai + 1] += float(d * (a1 - a0));
        const float mid = float(d * s);
        for (int xi = ai + 2; xi < bi - 1; ++xi) row[xi] += mid;
        const double a2 = a1 + (bi - ai - 3) * s;
        row[bi - 1] += float(d * (1 - a2 - am));
      }
      row[bi] += float(d * am);
      hi = bi;
    }
    rowMin_[size_t(y)] = std::min(rowMin_[size_t(y)], ai);
    rowMax_[size_t(y)] = std::max(rowMax_[size_t(y)], hi);
    uint8_t* marks = &marks_[size_t(y) * blocks_];
    const int b0 = ai >> blockShift, b1 = hi >> blockShift;
    marks[b0] = marks[b1] = 1;
    if (b1 - b0 > 1) std::memset(marks + b0 + 1, 1, size_t(b1 - b0 - 1));
    x = xn;
  }
  yMin_ = std::min(yMin_, yStart);
  yMax_ = std::max(yMax_, yEnd - 1);
}

double Rasterizer::Coverage(int x, int y) const {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return 0;
  const float* row = &cells_[size_t(y) * stride_];
  float sum = 0;
  for (int i = 0; i <= x; ++i) sum += row[i];
  return std::min(1.0, double(std::fabs(sum)));
}

size_t Rasterizer::Bytes() const {
  return cells_.capacity() * sizeof(float) + (rowMin_.capacity() + rowMax_.capacity()) * sizeof(int) +
         marks_.capacity() + cover_.capacity() + colors_.capacity();
}

void Rasterizer::Draw(Target& t, const Paint& p) {
  const std::optional<imaging::RGBA> uniform = p.Uniform();
  const int64_t cost = p.Cost();
  const bool opaque = p.Opaque();
  int minX = INT_MAX, maxX = -1, minY = INT_MAX, maxY = -1;
  for (int y = yMin_; y <= yMax_; ++y) {
    const int lo = rowMin_[size_t(y)], hi = rowMax_[size_t(y)];
    if (hi < lo) continue;
    if (!Charge((w_ - lo) * cost)) break;
    float* row = &cells_[size_t(y) * stride_];
    uint8_t* marks = &marks_[size_t(y) * blocks_];
    const int ty = box_.Min.Y + y;
    uint8_t* dst = t.Pixels + size_t(ty) * t.Stride + size_t(box_.Min.X) * 4;
    int drawnLo = INT_MAX, drawnHi = -1;
    // Composites pixels x0 to x1 - 1 of the row, with the coverage of each
    // or, without it, with coverage k throughout.
    auto run = [&](int x0, int x1, const uint8_t* cover, uint8_t k) {
      if (!cover && k == 0) return;
      if (cover) {
        // An edge crosses a block of cells in a few of them: the paint
        // need not be read where the coverage is still or again 0.
        while (x0 < x1 && *cover == 0) ++x0, ++cover;
        while (x1 > x0 && cover[x1 - x0 - 1] == 0) --x1;
        if (x0 == x1) return;
      }
      const int n = x1 - x0;
      if (uniform) {
        if (cover) {
          blendColor(dst + size_t(x0) * 4, *uniform, cover, n);
        } else {
          fillColor(dst + size_t(x0) * 4, *uniform, k, n);
        }
      } else if (!cover && k == 255 && opaque) {
        p.Span(box_.Min.X + x0, ty, n, dst + size_t(x0) * 4);
      } else {
        p.Span(box_.Min.X + x0, ty, n, colors_.data());
        if (cover) {
          BlendSpan(dst + size_t(x0) * 4, colors_.data(), cover, n);
        } else {
          blendRun(dst + size_t(x0) * 4, colors_.data(), k, n);
        }
      }
      drawnLo = std::min(drawnLo, x0);
      drawnHi = std::max(drawnHi, x1);
    };
    // Cells at and past the box's right side change no pixel of it.
    const int last = std::min(hi, w_ - 1), lastBlock = last >> blockShift;
    float sum = 0;
    int x = lo;
    uint8_t* cover = cover_.data();
    while (x <= last) {
      int b = x >> blockShift;
      if (marks[b]) {
        // Marked blocks side by side are one run of coverage, whose cells
        // are cleared as they are read.
        int e = b + 1;
        marks[b] = 0;
        while (e <= lastBlock && marks[e]) marks[e++] = 0;
        const int end = std::min(e << blockShift, last + 1);
        int i = x;
        for (; i < end && (i & 3); ++i) {
          sum += row[i];
          row[i] = 0;
          cover[i] = coverByte(sum);
        }
        for (; i + 4 <= end; i += 4) sum = coverFour(row + i, sum, cover + i);
        for (; i < end; ++i) {
          sum += row[i];
          row[i] = 0;
          cover[i] = coverByte(sum);
        }
        run(x, end, cover + x, 0);
        x = end;
      } else {
        // Unmarked blocks, eight marks at a time while none is set.
        int e = b + 1;
        for (uint64_t eight; e + 8 <= lastBlock + 1; e += 8) {
          std::memcpy(&eight, marks + e, 8);
          if (eight) break;
        }
        while (e <= lastBlock && !marks[e]) ++e;
        const int end = std::min(e << blockShift, last + 1);
        run(x, end, nullptr, coverByte(sum));
        x = end;
      }
    }
    // Past the last touched cell the coverage stays what it is there.
    if (last + 1 < w_) run(last + 1, w_, nullptr, coverByte(sum));
    if (hi > last) {
      std::fill(row + last + 1, row + hi + 1, 0.0f);
      std::fill(marks + ((last + 1) >> blockShift), marks + (hi >> blockShift) + 1, 0);
    }
    rowMin_[size_t(y)] = INT_MAX;
    rowMax_[size_t(y)] = -1;
    if (drawnHi > drawnLo) {
      minX = std::min(minX, drawnLo);
      maxX = std::max(maxX, drawnHi);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y + 1);
    }
  }
  clear();
  if (maxX > minX) {
    t.Dirty =
        t.Dirty.Union(base::Rectangle{{box_.Min.X + minX, box_.Min.Y + minY}, {box_.Min.X + maxX, box_.Min.Y + maxY}});
  }
}

}  // namespace raster
