/*
 * Turns the body of a morph tag into a Morph and blends that Morph into a Shape. parseMorph reads
 * fills and lines in start and end pairs, so index i in one list matches index i in the other. It
 * then reads the start edges where the styles stop and the end edges through a second reader
 * placed by an offset. Morph::At walks the paired lists and changes nothing in the Morph.
 */
#include "native/swf/morph.h"

#include "internal/base/format.h"

namespace swf {
namespace {

// Adding 0.5 before the cast rounds to nearest. From 200 to 100 at t 0.5 the sum is 150.5, stored
// as 150; b - a is an int, so it may be negative.
uint8_t blend(uint8_t a, uint8_t b, double t) { return uint8_t(a + (b - a) * t + 0.5); }

Color blend(Color a, Color b, double t) {
  return {blend(a.R, b.R, t), blend(a.G, b.G, t), blend(a.B, b.B, t), blend(a.A, b.A, t)};
}

double mix(double a, double b, double t) { return a + (b - a) * t; }

// Reads one start and end fill pair sharing its kind.
void morphFill(reader& r, Fill& s, Fill& e) {
  s.Kind = e.Kind = r.u8();
  if (s.Kind == FillSolid) {
    s.Color = r.rgba();
    e.Color = r.rgba();
  } else if (GradientFill(s.Kind)) {
    s.Matrix = r.matrix();
    e.Matrix = r.matrix();
    int k = r.u8();
    for (int i = 0; i < k && !r.failed(); ++i) {
      Stop a, z;
      a.Ratio = r.u8();
      a.Color = r.rgba();
      z.Ratio = r.u8();
      z.Color = r.rgba();
      s.Stops.push_back(a);
      e.Stops.push_back(z);
    }
  } else if (BitmapFill(s.Kind)) {
    s.Bitmap = e.Bitmap = r.u16();
    s.Matrix = r.matrix();
    e.Matrix = r.matrix();
  } else {
    // The size of an unknown kind can't be known, so the next fill could not be found.
    r.fail();
  }
}

void morphLine(reader& r, bool second, Line& s, Line& e) {
  s.Width = r.u16();
  e.Width = r.u16();
  if (!second) {
    s.Color = r.rgba();
    e.Color = r.rgba();
    return;
  }
  r.align();
  s.Cap = e.Cap = uint8_t(r.ub(2));
  s.Join = e.Join = uint8_t(r.ub(2));
  bool hasFill = r.ub(1);
  // With the 2, 2 and 1 bits above, these 11 complete 16 bits, so the next read starts on a byte
  // boundary.
  r.ub(11);                  // no-scale flags, hinting, reserved, no-close, end cap
  if (s.Join == 2) r.u16();  // miter limit
  // A line fill is accepted only when solid; its kind byte is consumed here, which leaves the two
  // colours next, as when no fill is present.
  if (hasFill && r.u8() != FillSolid) {
    r.fail();
    return;
  }
  s.Color = r.rgba();
  e.Color = r.rgba();
}

}  // namespace

base::Result<Morph> parseMorph(reader& r, bool second, budget& b) {
  Morph m;
  m.ID = r.u16();
  m.StartBounds = r.rect();
  m.EndBounds = r.rect();
  if (second) {
    r.rect();
    r.rect();
    r.u8();
  }
  uint32_t offset = r.u32();
  // The offset counts from just after its own field, so this position must be taken before the
  // styles are read.
  size_t endAt = r.offset();
  int n = count(r, true);
  for (int i = 0; i < n && !r.failed() && b.take(2 * sizeof(Fill)); ++i) {
    Fill s, e;
    morphFill(r, s, e);
    m.fills[0].push_back(std::move(s));
    m.fills[1].push_back(std::move(e));
  }
  n = count(r, true);
  for (int i = 0; i < n && !r.failed() && b.take(2 * sizeof(Line)); ++i) {
    Line s, e;
    morphLine(r, second, s, e);
    m.lines[0].push_back(std::move(s));
    m.lines[1].push_back(std::move(e));
  }
  if (b.spent()) return base::Failf("morph %d: %w", m.ID, ErrTooLarge());
  if (r.failed()) return base::Failf("morph %d: %w", m.ID, r.error());
  m.start = records(r, 1, Group{}, true, b).edges;
  size_t size = r.data().size();
  // Comparing offset first keeps size - offset from wrapping. With size 100, endAt 30 and offset
  // 80, 30 exceeds 20 and the morph is refused.
  if (offset > size || endAt > size - offset) return base::Failf("morph %d: %w", m.ID, ErrTruncated());
  reader rest(r.data().subspan(endAt + offset));
  m.end = records(rest, 1, Group{}, true, b).edges;
  if (b.spent()) return base::Failf("morph %d: %w", m.ID, ErrTooLarge());
  if (r.failed()) return base::Failf("morph %d: %w", m.ID, r.error());
  return m;
}

Shape Morph::At(uint16_t ratio) const {
  double t = ratio / 65535.0;
  Group g;
  for (size_t i = 0; i < fills[0].size(); ++i) {
    const Fill& a = fills[0][i];
    const Fill& z = fills[1][i];
    Fill f = a;
    f.Color = blend(a.Color, z.Color, t);
    f.Matrix = lerpMatrix(a.Matrix, z.Matrix, t);
    for (size_t j = 0; j < f.Stops.size() && j < z.Stops.size(); ++j) {
      f.Stops[j].Ratio = blend(a.Stops[j].Ratio, z.Stops[j].Ratio, t);
      f.Stops[j].Color = blend(a.Stops[j].Color, z.Stops[j].Color, t);
    }
    g.Fills.push_back(std::move(f));
  }
  for (size_t i = 0; i < lines[0].size(); ++i) {
    const Line& a = lines[0][i];
    const Line& z = lines[1][i];
    Line l;
    l.Width = mix(a.Width, z.Width, t);
    l.Color = blend(a.Color, z.Color, t);
    l.Cap = a.Cap;
    l.Join = a.Join;
    g.Lines.push_back(l);
  }
  size_t n = std::min(start.size(), end.size());
  g.Edges.reserve(n);
  for (size_t k = 0; k < n; ++k) {
    const Edge& a = start[k];
    const Edge& z = end[k];
    Edge e = a;
    e.X0 = mix(a.X0, z.X0, t);
    e.Y0 = mix(a.Y0, z.Y0, t);
    e.CX = mix(a.CX, z.CX, t);
    e.CY = mix(a.CY, z.CY, t);
    e.X1 = mix(a.X1, z.X1, t);
    e.Y1 = mix(a.Y1, z.Y1, t);
    // If either partner is curved the blend is too, so its blended control point takes effect.
    e.Curve = a.Curve || z.Curve;
    g.Edges.push_back(e);
  }
  Shape s;
  s.ID = ID;
  s.Groups.push_back(std::move(g));
  return s;
}

}  // namespace swf
