// The paints of shape fills: one premultiplied colour, gradients computed
// from a 256-entry colour table, and bitmaps sampled through a matrix. Each
// is read by its colour at output pixels and covers any output.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "internal/imaging/image.h"
#include "native/raster/path.h"
#include "native/swf/records.h"
#include "native/swf/shape.h"

namespace raster {

// The colour transform rule for one 8-bit straight channel c: c * m + a,
// clamped to 0 to 255 and rounded half up.
uint8_t channel(double c, double m, double a);
// A straight colour through a transform, still straight.
imaging::RGBA transform(swf::Color c, const swf::ColorTransform& x);
// Straight to premultiplied, (c * a + 127) / 255 for each of R, G, B.
imaging::RGBA premultiply(imaging::RGBA c);
// The straight colour of a gradient at ratio i (stops in stored order, at
// least one).
swf::Color stopColor(std::span<const swf::Stop> stops, int i);
bool identity(const swf::ColorTransform& x);

class solidPaint final : public Paint {
 public:
  explicit solidPaint(imaging::RGBA premultiplied) : c_(premultiplied) {}
  void Span(int x, int y, int n, uint8_t* out) const override;
  std::optional<imaging::RGBA> Uniform() const override { return c_; }

 private:
  imaging::RGBA c_;
};

class gradient final : public Paint {
 public:
  // inv maps output pixel coordinates to the gradient square (-16384 to
  // 16384 twips); the table is built from the stops through x.
  gradient(const swf::Matrix& inv, const swf::Fill& f, const swf::ColorTransform& x);
  void Span(int x, int y, int n, uint8_t* out) const override;
  bool Opaque() const override { return opaque_; }

  // The table index at a point of the gradient square.
  int index(double gx, double gy) const;

 private:
  template <uint8_t kind, uint8_t spread>
  int position(double gx, double gy) const;
  template <uint8_t kind, uint8_t spread>
  void span(int x, int y, int n, uint8_t* out) const;

  swf::Matrix inv_;
  uint8_t kind_;
  uint8_t spread_;
  double focal_;
  bool opaque_;
  std::array<imaging::RGBA, 256> lut_;
  // The squared distances from the centre where each entry of a radial
  // gradient begins, and one past the last.
  std::array<double, 257> radii_;
};

class bitmapPaint final : public Paint {
 public:
  // img is premultiplied, every texel of it opaque when opaque is set; inv
  // maps output pixels to bitmap pixels.
  bitmapPaint(imaging::Image img, const swf::Matrix& inv, const swf::ColorTransform& cx, bool repeat, bool smooth,
              bool opaque = false);
  void Span(int x, int y, int n, uint8_t* out) const override;
  // Sampling through a colour transform takes its own, slower path.
  int Cost() const override { return plain_ ? 2 : 16; }
  // Blends of opaque texels are opaque; a colour transform may change alpha.
  bool Opaque() const override { return plain_ && opaque_; }

 private:
  // A texel column or row: wrapped into the bitmap when it repeats, else
  // clamped to its edge.
  int64_t place(int64_t t, int64_t size) const;
  const uint8_t* texel(int64_t tx, int64_t ty) const;
  imaging::RGBA sample(double u, double v) const;
  // Span without a colour transform, where every sample position of the
  // span is well inside the range of fixed point.
  template <bool smooth>
  void plainSpan(double u0, double du, double v0, double dv, int n, uint8_t* out) const;
  // Smoothed samples at most half a texel apart, from fixed-point positions
  // and steps (2^32 a texel).
  void magnifiedSpan(uint64_t fu, uint64_t su, uint64_t fv, uint64_t sv, int n, uint8_t* out) const;

  imaging::Image img_;
  swf::Matrix inv_;
  swf::ColorTransform cx_;
  bool plain_;
  bool repeat_;
  bool smooth_;
  bool opaque_;
};

}  // namespace raster
