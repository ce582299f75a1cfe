/*
 * Inverts affine matrices through their determinant and blends two of them field by field.
 */
#include "native/swf/records.h"

#include <cmath>

namespace swf {

Inverse Invert(const Matrix& m) {
  double det = m.D * m.A - m.C * m.B;
  if (det == 0 || std::isnan(det)) return {};
  Matrix r;
  r.A = m.D / det;
  r.B = -m.B / det;
  r.C = -m.C / det;
  r.D = m.A / det;
  // Uses the four terms inverted above, so that m's own translation maps back to zero.
  r.TX = -(r.A * m.TX + r.C * m.TY);
  r.TY = -(r.B * m.TX + r.D * m.TY);
  return {r, true};
}

Matrix lerpMatrix(const Matrix& a, const Matrix& b, double t) {
  auto mix = [t](double x, double y) { return x + (y - x) * t; };
  return {mix(a.A, b.A), mix(a.B, b.B), mix(a.C, b.C), mix(a.D, b.D), mix(a.TX, b.TX), mix(a.TY, b.TY)};
}

}  // namespace swf
