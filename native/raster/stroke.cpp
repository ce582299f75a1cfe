// Flattening of stroked curves and the polygons of a stroke.
#include "native/raster/stroke.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace raster {
namespace {

// Plain pair of doubles for outline vertices and flattened curve points.
struct point {
  double x, y;
};

// Adds a closed outline turned so that its signed area is not negative.
void addPolygon(Rasterizer& r, const point* p, int n) {
  // Shoelace sum, twice the signed area; the modulo pairs the last point with the first.
  double area = 0;
  for (int i = 0; i < n; ++i) {
    const point& a = p[i];
    const point& b = p[(i + 1) % n];
    area += a.x * b.y - b.x * a.y;
  }
  // A negative sum is walked backwards from the last point: n = 4 visits 3, 2, 1, 0 and 3 again.
  if (area < 0) {
    r.MoveTo(p[n - 1].x, p[n - 1].y);
    for (int i = n - 2; i >= 0; --i) r.LineTo(p[i].x, p[i].y);
    r.LineTo(p[n - 1].x, p[n - 1].y);
    return;
  }
  r.MoveTo(p[0].x, p[0].y);
  for (int i = 1; i < n; ++i) r.LineTo(p[i].x, p[i].y);
  r.LineTo(p[0].x, p[0].y);
}

}  // namespace

void strokeOutline(Rasterizer& r, std::span<const segment> edges, double h) {
  // Every disc of one stroke has the same radius, so one unit circle serves.
  const int k = int(std::clamp(4 * h, 8.0, 64.0));
  // The clamp keeps k between 8 and 64, so it never outgrows these arrays; h = 5 gives 20
  // vertices.
  point unit[64];
  for (int j = 0; j < k; ++j) {
    const double a = 2 * std::numbers::pi * j / k;
    unit[j] = {h * std::cos(a), h * std::sin(a)};
  }
  point disc[64];
  auto addDisc = [&](point c) {
    for (int j = 0; j < k; ++j) disc[j] = {c.x + unit[j].x, c.y + unit[j].y};
    addPolygon(r, disc, k);
  };

  std::vector<point> pts;
  for (const segment& e : edges) {
    if (r.Spent()) return;
    pts.clear();
    pts.push_back({e.X0, e.Y0});
    if (e.Curve) {
      const double n =
          std::ceil(1.5 * std::sqrt(std::hypot(e.CX - e.X0, e.CY - e.Y0) + std::hypot(e.X1 - e.CX, e.Y1 - e.CY)));
      // NaN fails n >= 2 and yields 2 steps, and a huge value is capped before the cast to int. A
      // control polygon 100 pixels long gives 15 steps.
      const int steps = n >= 2 ? (n <= 64 ? int(n) : 64) : 2;
      for (int j = 1; j < steps; ++j) {
        const double t = double(j) / steps, u = 1 - t;
        pts.push_back({u * u * e.X0 + 2 * u * t * e.CX + t * t * e.X1, u * u * e.Y0 + 2 * u * t * e.CY + t * t * e.Y1});
      }
    }
    pts.push_back({e.X1, e.Y1});
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
      const point p = pts[i], q = pts[i + 1];
      const double len = std::hypot(q.x - p.x, q.y - p.y);
      // Coincident points have no direction and would divide by zero; their discs are still added
      // below.
      if (!(len > 0)) continue;
      // The normal scaled to h: from (0, 0) to (10, 0) with h = 2 it is (0, 2), so the quad spans
      // y from 2 to -2.
      const double nx = -(q.y - p.y) / len * h, ny = (q.x - p.x) / len * h;
      const point quad[4] = {{p.x + nx, p.y + ny}, {q.x + nx, q.y + ny}, {q.x - nx, q.y - ny}, {p.x - nx, p.y - ny}};
      addPolygon(r, quad, 4);
    }
    // Discs at a curve's inner points fill the gaps between quads that meet at an angle.
    if (e.Curve) {
      for (const point& p : pts) addDisc(p);
    } else {
      addDisc(pts.front());
      addDisc(pts.back());
    }
  }
}

}  // namespace raster
