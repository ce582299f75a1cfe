// The small value records every SWF structure is made of: rectangles,
// matrices, colour transforms and colours, with the matrix operations that
// the reader and the renderers share. Coordinates are twips (1/20 pixel).
#pragma once

#include <cstdint>

namespace swf {

// The published RECT, in twips, fields in stored order.
struct Rect {
  int32_t XMin = 0;
  int32_t XMax = 0;
  int32_t YMin = 0;
  int32_t YMax = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

// A 2-D affine matrix: (x, y) maps to (A x + C y + TX, B x + D y + TY).
// A and D scale, B and C rotate or skew, TX and TY translate in twips.
struct Matrix {
  double A = 1, B = 0, C = 0, D = 1, TX = 0, TY = 0;
  friend bool operator==(const Matrix&, const Matrix&) = default;

  struct Point {
    double X = 0, Y = 0;
  };
  Point Apply(double x, double y) const { return {A * x + C * y + TX, B * x + D * y + TY}; }
};

// The inverse of m; ok is false when m has none (zero or NaN determinant).
struct Inverse {
  Matrix M;
  bool ok = false;
};
Inverse Invert(const Matrix& m);

// Each field of a moved towards b by the fraction t.
Matrix lerpMatrix(const Matrix& a, const Matrix& b, double t);

// Colour transform applied as c * Mul + Add on straight channels, in the
// order red, green, blue, alpha; Add is in 0-255 units.
struct ColorTransform {
  double Mul[4] = {1, 1, 1, 1};
  double Add[4] = {0, 0, 0, 0};
  friend bool operator==(const ColorTransform&, const ColorTransform&) = default;
};

// A straight (not premultiplied) colour as stored in the file.
struct Color {
  uint8_t R = 0, G = 0, B = 0, A = 0;
  friend bool operator==(const Color&, const Color&) = default;
};

// The rectangle that stands for "everywhere": what unbounded paint sources
// report as their bounds.
inline constexpr Rect Everywhere{-1073741824, 1073741824, -1073741824, 1073741824};

}  // namespace swf
