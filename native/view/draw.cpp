// Quads: every drawing of a frame is two triangles over four corners, each
// corner eight floats (position, atlas coordinate, tint).
#include <cmath>
#include <numbers>

#include "native/view/batch.h"

namespace view {

// The corners in c run round the quad: c[0] takes the tile's top-left atlas point and c[2] its
// bottom-right. The atlas size and t.rect are read now, so the floats hold for the current packing
// alone.
void Batch::quad(const Tile& t, const Point (&c)[4], uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  const float aw = float(Atlas.Width()), ah = float(Atlas.Height());
  const float u0 = float(t.rect.Min.X) / aw, u1 = float(t.rect.Max.X) / aw;
  const float v0 = float(t.rect.Min.Y) / ah, v1 = float(t.rect.Max.Y) / ah;
  const float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  const float tint[4] = {float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, float(a) / 255.0f};
  static constexpr int order[QuadVertices] = {0, 1, 2, 0, 2, 3};
  // An offset is kept rather than a pointer because resize may move the storage; v is taken after
  // it.
  const size_t at = Vertices.size();
  Vertices.resize(at + QuadVertices * VertexFloats);
  float* v = Vertices.data() + at;
  for (int k : order) {
    v[0] = float(c[k].X);
    v[1] = float(c[k].Y);
    v[2] = uv[k][0];
    v[3] = uv[k][1];
    v[4] = tint[0];
    v[5] = tint[1];
    v[6] = tint[2];
    v[7] = tint[3];
    v += VertexFloats;
  }
}

void Batch::sprite(const Tile& t, uint8_t r, uint8_t g, uint8_t b, uint8_t a, double x, double y, double sx, double sy,
                   double angle) {
  // The picture's size is divided by z, the offset t.X, t.Y is not. The draw scale applies to
  // both, so a negative sx mirrors the offset too.
  const double z = t.Scale();
  const double w = t.rect.Dx() / z * sx, h = t.rect.Dy() / z * sy;
  const double px = t.X * sx, py = t.Y * sy;
  Point c[4] = {{px, py}, {px + w, py}, {px + w, py + h}, {px, py + h}};
  if (angle == 0) {
    for (Point& p : c) p = {x + p.X, y + p.Y};
  } else {
    const double rad = angle * std::numbers::pi / 180, cs = std::cos(rad), sn = std::sin(rad);
    // The turn is about (x, y), not the tile's middle. The braces build the whole new point first,
    // so the second sum still reads the old p.X.
    for (Point& p : c) p = {x + p.X * cs - p.Y * sn, y + p.X * sn + p.Y * cs};
  }
  quad(t, c, r, g, b, a);
}

void Batch::Sprite(const TileRef& t, uint8_t r, uint8_t g, uint8_t b, uint8_t a, double x, double y, double sx,
                   double sy, double angle) {
  if (t) sprite(*t, r, g, b, a, x, y, sx, sy, angle);
}

void Batch::markAlpha(size_t from, float alpha) {
  // Alpha is the last float of a vertex, so from must be a vertex boundary: from 48 the first
  // write is to 55.
  for (size_t i = from + VertexFloats - 1; i < Vertices.size(); i += VertexFloats) Vertices[i] = alpha;
}

void Batch::Actor(const TileRef& t, bool highlighted, double x, double y, double sx, double sy) {
  // Taken before the sprite: a null tile adds nothing, and markAlpha then finds no vertex to
  // change.
  const size_t from = Vertices.size();
  Sprite(t, 255, 255, 255, 255, x, y, sx, sy, 0);
  if (highlighted) markAlpha(from, ActorMarker);
}

void Batch::HighlightObject(const TileRef& t, uint8_t level, double x, double y, double sx, double sy) {
  const size_t from = Vertices.size();
  Sprite(t, level, level, level, level, x, y, sx, sy, 0);
  // Overwrites the level just stored as alpha, leaving it in the three colours alone.
  markAlpha(from, ObjectMarker);
}

void Batch::Rect(uint8_t r, uint8_t g, uint8_t b, uint8_t a, double x, double y, double w, double h) {
  Fill(r, g, b, a, {x, y}, {x + w, y}, {x + w, y + h}, {x, y + h});
}

void Batch::Line(uint8_t r, uint8_t g, uint8_t b, uint8_t a, double x0, double y0, double x1, double y1,
                 double thickness) {
  const double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
  // A line without length has no direction, and dividing by len would give NaN corners.
  if (len == 0) return;
  // Half the thickness, at right angles to the line; each end is moved by it both ways.
  const double ox = dy * thickness / (2 * len), oy = -dx * thickness / (2 * len);
  Fill(r, g, b, a, {x0 + ox, y0 + oy}, {x1 + ox, y1 + oy}, {x1 - ox, y1 - oy}, {x0 - ox, y0 - oy});
}

void Batch::Fill(uint8_t r, uint8_t g, uint8_t b, uint8_t a, Point p0, Point p1, Point p2, Point p3) {
  if (!white) return;  // not packed
  const Point c[4] = {p0, p1, p2, p3};
  quad(*white, c, r, g, b, a);
}

}  // namespace view
