/*
 * Computes cell anchors and projectile positions in map pixels. Engine::cast checks both cells
 * with onMap, turns them into points with position and gives their difference to arc, whose flight
 * time sets the impact.
 */
#include "native/vfx/geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vfx {

bool onMap(const maps::Map& m, int64_t cell) { return cell >= 0 && uint64_t(cell) < m.Cells.size(); }

point position(const maps::Map& m, int64_t cell) {
  // Width 5 gives 9 cells per double row: 5 in line, then 4 shifted half a cell, so cell 5 lands
  // at (26.5, 13.5).
  const int64_t stride = 2 * int64_t(m.Width) - 1;
  const int64_t row = stride > 0 ? cell / stride : 0, col = stride > 0 ? cell % stride : 0;
  const maps::Cell& c = m.Cells[size_t(cell)];
  point p{53.0 * double(col), 27.0 * double(row) - 20.0 * (c.Level - 7)};
  if (col >= m.Width) {
    p.x = 53.0 * double(col) - 26.5 * double(stride);
    p.y += 13.5;
  }
  if (c.Slope > 1) p.y -= 10;
  return p;
}

arcPoint arc(int64_t kind, int64_t t, double dx, double dy) {
  const double f = kind == 31 ? 0.9 : 0.5, step = kind == 31 ? 0.4 : 0.5;
  const double half = std::numbers::pi / 2;
  const double s = std::tan((std::atan2(dy, std::abs(dx)) + half) * f - half);
  const double drop = std::abs(dx) < 1e-6 ? dy : dy - s * std::abs(dx);
  const double g = std::sqrt(2 * std::abs(drop) / 9.81);
  arcPoint out;
  out.flight = std::max(int64_t(std::ceil(g / step)), int64_t(1)) * 40;
  const double p = (g > 0 && t < out.flight) ? double(t / 40) * step / g : 1;
  out.x = p * dx;
  // The bending term is 0 at p = 0 and p = 1, so the path keeps both ends.
  out.y = p * dy + (p - 1) * p * drop;
  out.angle = 180 * std::atan2(dy + (2 * p - 1) * drop, dx) / std::numbers::pi;
  return out;
}

}  // namespace vfx
