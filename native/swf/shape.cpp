/*
 * Decodes shape bodies into groups, each with its fill and line styles and the edges that index
 * them. parseShape reads the header and the first style set, then records() moves a pen through
 * the bit stream, adding edges and opening a new group when a style change brings new styles. The
 * version decides whether colours have alpha, how counts are stored and which line form is read.
 * The style and edge loops stop on the reader's sticky error or on the shared budget, since the
 * counts come from the data.
 */
#include "native/swf/shape.h"

#include "internal/base/format.h"

namespace swf {

int count(reader& r, bool extended) {
  int n = r.u8();
  // Without the extended form, 0xFF is simply a count of 255.
  if (n == 0xFF && extended) n = r.u16();
  return n;
}

Color styleColor(reader& r, int version) { return version >= 3 ? r.rgba() : r.rgb(); }

Fill fillStyle(reader& r, int version) {
  Fill f;
  f.Kind = r.u8();
  if (f.Kind == FillSolid) {
    f.Color = styleColor(r, version);
  } else if (GradientFill(f.Kind)) {
    f.Matrix = r.matrix();
    r.align();
    f.Spread = uint8_t(r.ub(2));
    r.ub(2);  // interpolation mode: drawing always blends in sRGB
    int k = int(r.ub(4));
    for (int i = 0; i < k && !r.failed(); ++i) {
      Stop s;
      s.Ratio = r.u8();
      s.Color = styleColor(r, version);
      f.Stops.push_back(s);
    }
    if (f.Kind == FillFocal) f.Focal = r.s16() / 256.0;
  } else if (BitmapFill(f.Kind)) {
    f.Bitmap = r.u16();
    f.Matrix = r.matrix();
  } else {
    // The length of an unknown kind is unknown too, so nothing after it could be located.
    r.fail();
  }
  return f;
}

std::vector<Fill> fillStyles(reader& r, int version, budget& b) {
  int n = count(r, version >= 2);
  std::vector<Fill> fills;
  for (int i = 0; i < n && !r.failed() && b.take(sizeof(Fill)); ++i) fills.push_back(fillStyle(r, version));
  return fills;
}

std::vector<Line> lineStyles(reader& r, int version, budget& b) {
  int n = count(r, version >= 2);
  std::vector<Line> lines;
  for (int i = 0; i < n && !r.failed() && b.take(sizeof(Line)); ++i) {
    Line l;
    l.Width = r.u16();
    if (version < 4) {
      l.Color = styleColor(r, version);
    } else {
      r.align();
      l.Cap = uint8_t(r.ub(2));
      l.Join = uint8_t(r.ub(2));
      bool hasFill = r.ub(1);
      bool noH = r.ub(1);
      bool noV = r.ub(1);
      l.NoScale = noH && noV;
      r.ub(7);                   // pixel hinting, reserved, no-close
      r.ub(2);                   // end cap: strokes use one cap style
      // Present for this join only; reading it for others would shift every later field.
      if (l.Join == 2) r.u16();  // miter limit
      if (hasFill) {
        Fill f = fillStyle(r, version);
        if (f.Kind == FillSolid) {
          l.Color = f.Color;
        } else {
          l.Fill = std::move(f);
        }
      } else {
        l.Color = r.rgba();
      }
    }
    lines.push_back(std::move(l));
  }
  return lines;
}

shapeRecords records(reader& r, int version, Group first, bool keepFlat, budget& b) {
  shapeRecords out;
  r.align();
  int fillBits = int(r.ub(4));
  int lineBits = int(r.ub(4));
  double x = 0, y = 0;
  int fill0 = 0, fill1 = 0, line = 0;
  Group current = std::move(first);
  while (!r.failed()) {
    if (r.ub(1)) {
      Edge e;
      e.X0 = x;
      e.Y0 = y;
      e.Fill0 = fill0;
      e.Fill1 = fill1;
      e.Line = line;
      bool straight = r.ub(1);
      // The stored width is two less than the real one, so 0 to 15 means 2 to 17 bits.
      int n = int(r.ub(4)) + 2;
      if (straight) {
        double dx = 0, dy = 0;
        if (r.ub(1)) {
          dx = r.sb(n);
          dy = r.sb(n);
        } else if (r.ub(1)) {
          dy = r.sb(n);
        } else {
          dx = r.sb(n);
        }
        x += dx;
        y += dy;
        e.CX = (e.X0 + x) / 2;
        e.CY = (e.Y0 + y) / 2;
      } else {
        e.CX = x + r.sb(n);
        e.CY = y + r.sb(n);
        // The end point is relative to the control point, not the start: from (35, 45), deltas 10,
        // 0, 0, 10 give control (45, 45) and end (45, 55).
        x = e.CX + r.sb(n);
        y = e.CY + r.sb(n);
        e.Curve = true;
      }
      e.X1 = x;
      e.Y1 = y;
      // A cut-off edge holds zeros for its missing deltas, so it is dropped.
      if (r.failed()) break;
      if (!b.take(sizeof(Edge))) break;
      (keepFlat ? out.edges : current.Edges).push_back(e);
      continue;
    }
    unsigned flags = r.ub(5);
    if (flags == 0) break;
    if (flags & 0x01) {
      int m = int(r.ub(5));
      // Moves are absolute and replace the pen position.
      x = r.sb(m);
      y = r.sb(m);
    }
    if (flags & 0x02) fill0 = int(r.ub(fillBits));
    if (flags & 0x04) fill1 = int(r.ub(fillBits));
    if (flags & 0x08) line = int(r.ub(lineBits));
    if ((flags & 0x10) && version >= 2) {
      if (!b.take(sizeof(Group))) break;
      // The finished group is stored before its styles are replaced. The indices then go back to 0
      // because they pointed into the old set, but the pen stays.
      out.groups.push_back(std::move(current));
      current = Group{};
      current.Fills = fillStyles(r, version, b);
      current.Lines = lineStyles(r, version, b);
      r.align();
      fillBits = int(r.ub(4));
      lineBits = int(r.ub(4));
      fill0 = fill1 = line = 0;
      if (b.spent()) break;
    }
  }
  out.groups.push_back(std::move(current));
  return out;
}

base::Result<Shape> parseShape(reader& r, int version, budget& b) {
  Shape s;
  s.ID = r.u16();
  s.Bounds = r.rect();
  if (version == 4) {
    r.rect();
    r.u8();
  }
  Group first;
  first.Fills = fillStyles(r, version, b);
  first.Lines = lineStyles(r, version, b);
  s.Groups = records(r, version, std::move(first), false, b).groups;
  // Tested first: when the budget stops a style list early, the following reads start at the wrong
  // place and may fail as well, hiding the real cause.
  if (b.spent()) return base::Failf("shape %d: %w", s.ID, ErrTooLarge());
  if (r.failed()) return base::Failf("shape %d: %w", s.ID, r.error());
  return s;
}

}  // namespace swf
