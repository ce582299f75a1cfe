// Colours of the fill paints at output pixel centres.
#include "native/raster/paint.h"

#include <algorithm>
#include <cmath>
#include <climits>
#include <cstring>
#include <type_traits>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace raster {
namespace {

constexpr double square = 16384;  // half the side of the gradient square, twips

// The texel coordinate of a sample position (its floor), held where
// integers are exact.
int64_t cell(double v) {
  if (!(v > -1e15)) return v < 0 ? int64_t(-1e15) : 0;
  if (v > 1e15) return int64_t(1e15);
  const int64_t t = int64_t(v);
  return double(t) > v ? t - 1 : t;
}

uint8_t clampByte(double v) {
  if (!(v > 0)) return 0;
  if (v >= 255) return 255;
  return uint8_t(std::floor(v + 0.5));
}

}  // namespace

uint8_t channel(double c, double m, double a) { return clampByte(c * m + a); }

imaging::RGBA transform(swf::Color c, const swf::ColorTransform& x) {
  return {channel(c.R, x.Mul[0], x.Add[0]), channel(c.G, x.Mul[1], x.Add[1]), channel(c.B, x.Mul[2], x.Add[2]),
          channel(c.A, x.Mul[3], x.Add[3])};
}

imaging::RGBA premultiply(imaging::RGBA c) {
  return {imaging::Premultiply(c.R, c.A), imaging::Premultiply(c.G, c.A), imaging::Premultiply(c.B, c.A), c.A};
}

bool identity(const swf::ColorTransform& x) { return x == swf::ColorTransform{}; }

swf::Color stopColor(std::span<const swf::Stop> stops, int i) {
  if (stops.front().Ratio >= i) return stops.front().Color;
  for (size_t k = 1; k < stops.size(); ++k) {
    if (stops[k].Ratio < i) continue;
    const swf::Stop& a = stops[k - 1];
    const swf::Stop& b = stops[k];
    const double span = double(b.Ratio) - a.Ratio;
    const double t = span > 0 ? (i - a.Ratio) / span : 0;
    auto mix = [t](uint8_t c0, uint8_t c1) { return uint8_t(std::floor((double(c1) - c0) * t + c0 + 0.5)); };
    return {mix(a.Color.R, b.Color.R), mix(a.Color.G, b.Color.G), mix(a.Color.B, b.Color.B), mix(a.Color.A, b.Color.A)};
  }
  return stops.back().Color;
}

void solidPaint::Span(int, int, int n, uint8_t* out) const {
  for (int i = 0; i < n; ++i) std::memcpy(out + size_t(i) * 4, &c_, 4);
}

gradient::gradient(const swf::Matrix& inv, const swf::Fill& f, const swf::ColorTransform& x)
    : inv_(inv), kind_(f.Kind), spread_(f.Spread), focal_(f.Focal), opaque_(true) {
  for (int i = 0; i < 256; ++i) {
    lut_[size_t(i)] = premultiply(transform(stopColor(f.Stops, i), x));
    opaque_ &= lut_[size_t(i)].A == 255;
  }
  // Entry e of a radial gradient begins where the distance from the centre
  // reaches e - 1/2 of 255 parts of the radius; 0 and 255 reach past the
  // ends.
  radii_[0] = -INFINITY;
  for (int e = 1; e < 256; ++e) {
    const double r = (e - 0.5) / 255 * square;
    radii_[size_t(e)] = r * r;
  }
  radii_[256] = INFINITY;
}

template <uint8_t kind, uint8_t spread>
int gradient::position(double gx, double gy) const {
  double t;
  if constexpr (kind == swf::FillLinear) {
    t = (gx + square) / (2 * square);
  } else if constexpr (kind == swf::FillRadial) {
    t = std::sqrt(gx * gx + gy * gy) / square;
  } else {
    // How far along the ray from the focal point through the pixel the
    // circle lies; the pixel sits at 1/s of that way.
    const double l = focal_ * square;
    const double dx = gx - l, dy = gy;
    const double q = dx * dx + dy * dy;
    if (q == 0) {
      t = 0;
    } else {
      const double s = (std::sqrt((dx * l) * (dx * l) - (l * l - square * square) * q) - dx * l) / q;
      t = s > 0 ? 1 / s : 1;
    }
  }
  if constexpr (spread == 1) {
    t = std::fmod(std::fabs(t), 2.0);
    if (t > 1) t = 2 - t;
  } else if constexpr (spread == 2) {
    t -= std::floor(t);
  }
  const double v = t * 255 + 0.5;
  if (!(v > 0)) return 0;
  return v >= 255 ? 255 : int(v);
}

template <uint8_t kind, uint8_t spread>
void gradient::span(int x, int y, int n, uint8_t* out) const {
  const double py = y + 0.5;
  const double gx = inv_.C * py + inv_.TX, gy = inv_.D * py + inv_.TY;
  if constexpr (kind == swf::FillLinear && spread == 0) {
    // The entry is an affine function of the pixel, held to the table.
    constexpr double perTwip = 255 / (2 * square);
    double v = (inv_.A * (x + 0.5) + gx + square) * perTwip + 0.5;
    const double dv = inv_.A * perTwip;
    for (int i = 0; i < n; ++i, v += dv) {
      const int e = int(v > 0 ? std::min(v, 255.0) : 0.0);
      std::memcpy(out + size_t(i) * 4, &lut_[size_t(e)], 4);
    }
    return;
  } else if constexpr (kind == swf::FillRadial && spread == 0) {
    // Along a span the entry moves a little from pixel to pixel: it is
    // followed by comparing the squared distance with the squared radii
    // where entries change, which needs no root. Where it moves more, the
    // root is taken at each pixel.
    if (255 * std::hypot(inv_.A, inv_.B) <= 4 * square) {
      const double du = inv_.A, dv = inv_.B;
      double u = du * (x + 0.5) + gx, v = dv * (x + 0.5) + gy;
      int e = position<kind, spread>(u, v);
      for (int i = 0; i < n; ++i, u += du, v += dv) {
        const double q = u * u + v * v;
        while (q >= radii_[size_t(e) + 1]) ++e;
        while (q < radii_[size_t(e)]) --e;
        std::memcpy(out + size_t(i) * 4, &lut_[size_t(e)], 4);
      }
      return;
    }
  }
  for (int i = 0; i < n; ++i) {
    const double px = x + i + 0.5;
    std::memcpy(out + size_t(i) * 4, &lut_[size_t(position<kind, spread>(inv_.A * px + gx, inv_.B * px + gy))], 4);
  }
}

namespace {

// Calls f with the kind and spread of a gradient as constants.
template <class F>
auto withGradient(uint8_t kind, uint8_t spread, F&& f) {
  auto bySpread = [&]<uint8_t k>(std::integral_constant<uint8_t, k>) {
    if (spread == 1) return f(std::integral_constant<uint8_t, k>{}, std::integral_constant<uint8_t, 1>{});
    if (spread == 2) return f(std::integral_constant<uint8_t, k>{}, std::integral_constant<uint8_t, 2>{});
    return f(std::integral_constant<uint8_t, k>{}, std::integral_constant<uint8_t, 0>{});
  };
  if (kind == swf::FillLinear) return bySpread(std::integral_constant<uint8_t, swf::FillLinear>{});
  if (kind == swf::FillRadial) return bySpread(std::integral_constant<uint8_t, swf::FillRadial>{});
  return bySpread(std::integral_constant<uint8_t, swf::FillFocal>{});
}

}  // namespace

int gradient::index(double gx, double gy) const {
  return withGradient(kind_, spread_, [&](auto k, auto s) { return position<k.value, s.value>(gx, gy); });
}

void gradient::Span(int x, int y, int n, uint8_t* out) const {
  withGradient(kind_, spread_, [&](auto k, auto s) { span<k.value, s.value>(x, y, n, out); });
}

bitmapPaint::bitmapPaint(imaging::Image img, const swf::Matrix& inv, const swf::ColorTransform& cx, bool repeat,
                         bool smooth, bool opaque)
    : img_(std::move(img)),
      inv_(inv),
      cx_(cx),
      plain_(identity(cx)),
      repeat_(repeat),
      smooth_(smooth),
      opaque_(opaque) {}

int64_t bitmapPaint::place(int64_t t, int64_t size) const {
  if (uint64_t(t) < uint64_t(size)) return t;
  if (!repeat_) return t < 0 ? 0 : size - 1;
  t %= size;
  return t < 0 ? t + size : t;
}

const uint8_t* bitmapPaint::texel(int64_t tx, int64_t ty) const {
  return img_.Data() + size_t(ty) * size_t(img_.Stride()) + size_t(tx) * 4;
}

imaging::RGBA bitmapPaint::sample(double u, double v) const {
  const int64_t w = img_.Width(), h = img_.Height();
  float c[4];
  if (smooth_) {
    const double su = u - 0.5, sv = v - 0.5;
    const int64_t x0 = cell(su), y0 = cell(sv);
    const float fx = float(std::clamp(su - double(x0), 0.0, 1.0));
    const float fy = float(std::clamp(sv - double(y0), 0.0, 1.0));
    const int64_t xa = place(x0, w), ya = place(y0, h);
    // Wrapping once serves both neighbours (clamping needs no division).
    const int64_t xb = repeat_ ? (xa + 1 < w ? xa + 1 : 0) : place(x0 + 1, w);
    const int64_t yb = repeat_ ? (ya + 1 < h ? ya + 1 : 0) : place(y0 + 1, h);
    const uint8_t *t00 = texel(xa, ya), *t10 = texel(xb, ya), *t01 = texel(xa, yb), *t11 = texel(xb, yb);
    for (int i = 0; i < 4; ++i) {
      c[i] = (t11[i] * fx + t01[i] * (1 - fx)) * fy + (t10[i] * fx + t00[i] * (1 - fx)) * (1 - fy);
    }
    // A blend of bytes with weights that sum to 1 stays within 0 to 255.
    if (plain_) return {uint8_t(c[0] + 0.5f), uint8_t(c[1] + 0.5f), uint8_t(c[2] + 0.5f), uint8_t(c[3] + 0.5f)};
  } else {
    const uint8_t* t = texel(place(cell(u), w), place(cell(v), h));
    if (plain_) return {t[0], t[1], t[2], t[3]};
    for (int i = 0; i < 4; ++i) c[i] = t[i];
  }
  const float a = c[3];
  if (a == 0) return {};
  const double k = 255.0 / a;
  const swf::Color straight{clampByte(c[0] * k), clampByte(c[1] * k), clampByte(c[2] * k), clampByte(a)};
  return premultiply(transform(straight, cx_));
}

namespace {

// Texel columns (or rows) of successive samples, wrapped or clamped like
// place(), remembering the last one: along a span the next sample usually
// falls on the same texel or the one after, which needs no division.
struct axis {
  int64_t size;
  bool repeat;
  int64_t last = INT64_MIN, placed = 0;

  int64_t at(int64_t t) {
    if (t == last) return placed;
    if (repeat && t == last + 1) {
      placed = placed + 1 == size ? 0 : placed + 1;
    } else if (uint64_t(t) < uint64_t(size)) {
      placed = t;
    } else if (!repeat) {
      placed = t < 0 ? 0 : size - 1;
    } else {
      placed = t % size;
      if (placed < 0) placed += size;
    }
    last = t;
    return placed;
  }
  // The texel after the one at t.
  int64_t next(int64_t t) {
    const int64_t p = at(t);
    if (repeat) return p + 1 == size ? 0 : p + 1;
    return t + 1 < 0 ? 0 : (t + 1 >= size ? size - 1 : t + 1);
  }
};

int64_t fixedFloor(double v) {
  const int64_t t = int64_t(v);
  return double(t) > v ? t - 1 : t;
}

using float4 = float __attribute__((vector_size(16)));

// The four channels of a pixel as floats, and back to bytes from values
// plus a half, cut so that they round to nearest and held within 0 to 255.
// Every x86-64 has SSE2 (whose packing saturates); elsewhere the compiler's
// own conversions serve.
#ifdef __SSE2__
inline float4 channels(const uint8_t* p) {
  int32_t v;
  std::memcpy(&v, p, 4);
  const __m128i zero = _mm_setzero_si128();
  const __m128i lanes = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(v), zero), zero);
  return float4(_mm_cvtepi32_ps(lanes));
}

inline void storeRounded(uint8_t* out, float4 v) {
  const __m128i words = _mm_packs_epi32(_mm_cvttps_epi32(__m128(v)), _mm_setzero_si128());
  const int32_t b = _mm_cvtsi128_si32(_mm_packus_epi16(words, words));
  std::memcpy(out, &b, 4);
}

inline void storeRounded2(uint8_t* out, float4 v, float4 w) {
  const __m128i words = _mm_packs_epi32(_mm_cvttps_epi32(__m128(v)), _mm_cvttps_epi32(__m128(w)));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(words, words));
}
#else
using byte4 = uint8_t __attribute__((vector_size(4)));

inline float4 channels(const uint8_t* p) {
  byte4 b;
  std::memcpy(&b, p, 4);
  return __builtin_convertvector(b, float4);
}

inline void storeRounded(uint8_t* out, float4 v) {
  const float4 zero{}, top = zero + 255.5f;
  v = v < zero ? zero : v;
  v = v > top ? top : v;
  const byte4 b = __builtin_convertvector(__builtin_convertvector(v, int32_t __attribute__((vector_size(16)))), byte4);
  std::memcpy(out, &b, 4);
}

inline void storeRounded2(uint8_t* out, float4 v, float4 w) {
  storeRounded(out, v);
  storeRounded(out + 4, w);
}
#endif

}  // namespace

template <bool smooth>
void bitmapPaint::plainSpan(double u0, double du, double v0, double dv, int n, uint8_t* out) const {
  axis xs{img_.Width(), repeat_}, ys{img_.Height(), repeat_};
  const uint8_t* data = img_.Data();
  const size_t stride = size_t(img_.Stride());
  // Smoothed samples step through the span in fixed point, 2^32 steps a
  // texel: over the longest span the steps stray by far less than a level
  // of any channel. They wrap (unsigned) only past the span's last sample.
  constexpr double fraction = 256.0 * (1 << 24);
  uint64_t fu = uint64_t(fixedFloor((u0 - 0.5) * fraction)), fv = uint64_t(fixedFloor((v0 - 0.5) * fraction));
  const uint64_t su = uint64_t(std::llround(du * fraction)), sv = uint64_t(std::llround(dv * fraction));
  if constexpr (smooth) {
    if (std::fabs(du) + std::fabs(dv) <= 0.5) {
      magnifiedSpan(fu, su, fv, sv, n, out);
      return;
    }
  }
  if constexpr (!smooth) {
    for (int i = 0; i < n; ++i, out += 4) {
      const double u = u0 + du * i, v = v0 + dv * i;
      std::memcpy(out, data + size_t(ys.at(fixedFloor(v))) * stride + size_t(xs.at(fixedFloor(u))) * 4, 4);
    }
  } else {
    // Samples a texel or more apart: the blend t00 + fx b + fy c + fx fy d
    // at each, its four texels kept while they stay the same.
    constexpr float unit = 0x1p-32f;
    int64_t lastX = INT64_MIN, lastY = INT64_MIN;
    float4 t00{}, b{}, c{}, d{};
    for (int i = 0; i < n; ++i, out += 4, fu += su, fv += sv) {
      const int64_t x0 = int64_t(fu) >> 32, y0 = int64_t(fv) >> 32;
      if (x0 != lastX || y0 != lastY) {
        const int64_t xa = xs.at(x0), xb = xs.next(x0);
        const uint8_t* ra = data + size_t(ys.at(y0)) * stride;
        const uint8_t* rb = data + size_t(ys.next(y0)) * stride;
        t00 = channels(ra + xa * 4) + 0.5f;
        const float4 t10 = channels(ra + xb * 4) + 0.5f, t01 = channels(rb + xa * 4) + 0.5f;
        b = t10 - t00, c = t01 - t00, d = channels(rb + xb * 4) + 0.5f - t10 - c;
        lastX = x0, lastY = y0;
      }
      const float fx = float(uint32_t(fu)) * unit, fy = float(uint32_t(fv)) * unit;
      storeRounded(out, t00 + fx * b + fy * (c + fx * d));
    }
  }
}

namespace {

// How many samples, this one and those after it at steps of s (2^32 a
// texel), lie in the texel column (or row) in which the fraction f puts
// this one; inverse is 1 / |s|, which gives the count but for a rounding
// that the integer checks mend.
inline int64_t stay(uint32_t f, int64_t s, double inverse) {
  if (s == 0) return INT64_MAX;
  if (s > 0) {
    // Sample j stays while j s < room: the least c with c s >= room.
    const uint64_t room = (uint64_t(1) << 32) - f, step = uint64_t(s);
    uint64_t c = uint64_t(double(room) * inverse);
    while (c * step < room) ++c;
    while (c > 1 && (c - 1) * step >= room) --c;
    return int64_t(c);
  }
  // Sample j stays while j |s| <= f: the least c with c |s| > f.
  const uint64_t step = uint64_t(-s);
  uint64_t c = uint64_t(double(f) * inverse) + 1;
  while (c > 1 && (c - 1) * step > f) --c;
  while (c * step <= f) ++c;
  return int64_t(c);
}

}  // namespace

void bitmapPaint::magnifiedSpan(uint64_t fu, uint64_t su, uint64_t fv, uint64_t sv, int n, uint8_t* out) const {
  axis xs{img_.Width(), repeat_}, ys{img_.Height(), repeat_};
  const uint8_t* data = img_.Data();
  const size_t stride = size_t(img_.Stride());
  constexpr float unit = 0x1p-32f;  // a texel is 2^32 steps of the fixed point
  const int64_t iu = int64_t(su), iv = int64_t(sv);
  const float dfx = float(iu) * unit, dfy = float(iv) * unit;
  const double inverseU = iu ? 1.0 / double(iu < 0 ? -iu : iu) : 0, inverseV = iv ? 1.0 / double(iv < 0 ? -iv : iv) : 0;
  // Between the same four texels the blend t00 + fx b + fy c + fx fy d is
  // a quadratic in the pixel, taken by differences: two additions a pixel.
  // They are set afresh from the fixed point wherever the four change and
  // every 32 pixels, so that float rounding cannot gather.
  constexpr int64_t refresh = 32;
  int i = 0;
  while (i < n) {
    const int64_t x0 = int64_t(fu) >> 32, y0 = int64_t(fv) >> 32;
    const int run =
        int(std::min({stay(uint32_t(fu), iu, inverseU), stay(uint32_t(fv), iv, inverseV), int64_t(n - i), refresh}));
    const int64_t xa = xs.at(x0), xb = xs.next(x0);
    const uint8_t* ra = data + size_t(ys.at(y0)) * stride;
    const uint8_t* rb = data + size_t(ys.next(y0)) * stride;
    const float4 t00 = channels(ra + xa * 4), t10 = channels(ra + xb * 4);
    const float4 t01 = channels(rb + xa * 4), t11 = channels(rb + xb * 4);
    const float4 b = t10 - t00, c = t01 - t00, d = t11 - t10 - c;
    const float fx = float(uint32_t(fu)) * unit, fy = float(uint32_t(fv)) * unit;
    float4 v = t00 + 0.5f + fx * b + fy * (c + fx * d);
    float4 step = dfx * b + dfy * c + (dfx * fy + dfy * fx + dfx * dfy) * d;
    const float4 accel = (2 * dfx * dfy) * d;
    int k = 0;
    for (; k + 2 <= run; k += 2, out += 8) {
      const float4 w = v + step;
      storeRounded2(out, v, w);
      step += accel;
      v = w + step;
      step += accel;
    }
    if (k < run) storeRounded(out, v), out += 4;
    i += run;
    fu += su * uint64_t(run), fv += sv * uint64_t(run);
  }
}

void bitmapPaint::Span(int x, int y, int n, uint8_t* out) const {
  const double py = y + 0.5;
  const double u0 = inv_.A * (x + 0.5) + inv_.C * py + inv_.TX, v0 = inv_.B * (x + 0.5) + inv_.D * py + inv_.TY;
  const double u1 = u0 + inv_.A * (n - 1), v1 = v0 + inv_.B * (n - 1);
  constexpr double safe = double(int64_t(1) << 30);
  auto inside = [](double a) { return a > -safe && a < safe; };
  if (plain_ && inside(u0) && inside(u1) && inside(v0) && inside(v1)) {
    if (smooth_) {
      plainSpan<true>(u0, inv_.A, v0, inv_.B, n, out);
    } else {
      plainSpan<false>(u0, inv_.A, v0, inv_.B, n, out);
    }
    return;
  }
  for (int i = 0; i < n; ++i) {
    const imaging::RGBA c = sample(u0 + inv_.A * i, v0 + inv_.B * i);
    std::memcpy(out + size_t(i) * 4, &c, 4);
  }
}

}  // namespace raster
