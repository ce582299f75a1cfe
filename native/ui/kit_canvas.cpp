// The kit's canvas and its drawing primitives.
#include "native/ui/kit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "internal/base/unicode.h"
#include "internal/base/utf8.h"

namespace ui::kit {
namespace {

// The product is taken in int, so it cannot wrap at 8 bits, and the division rounds down: 255
// gives 178.
uint8_t dimmed(uint8_t v) { return uint8_t(int(v) * 7 / 10); }

// Darkens the three colour channels on a dimmed canvas and leaves alpha alone, so a disabled
// control gets darker but no more transparent. Shapes and text pass through here; tile() dims its
// pictures separately.
view::Colour tint(const canvas& c, view::Colour col) {
  if (!c.dim) return col;
  return {dimmed(col.R), dimmed(col.G), dimmed(col.B), col.A};
}

ui::Face faceOf(const font& f) { return {f.size, f.bold}; }

}  // namespace

// The fields are size, bold, colour and alignment, where 1 centres, 2 aligns right and 0 aligns
// left. A style outside 0 to 9 falls back to the first entry instead of reading past the table.
font StyleFont(int style) {
  static constexpr font table[10] = {
      {10, false, brown, 0},
      {10, true, brown, 0},
      {10, false, brown, 1},
      {10, false, white, 1},
      {10, true, {234, 232, 223, 255}, 0},
      {10, false, white, 0},
      {10, false, brown, 2},
      {11, true, white, 2},
      {11, true, brown, 2},
      {13, true, brown, 0},
  };
  return style >= 0 && style < 10 ? table[style] : table[0];
}

// Returns a pointer into the map's own entry, not a copy, so it is only good while that entry
// exists. Null stands for both no map and no such name.
const Skin* canvas::find(std::string_view name) const {
  if (!skins) return nullptr;
  auto it = skins->find(name);
  return it == skins->end() ? nullptr : &it->second;
}

// An entry that holds an empty tile counts as missing, so a caller with a non-null result can go
// straight to drawing it.
const view::TileRef* canvas::picture(std::string_view name) const {
  if (!pictures || name.empty()) return nullptr;
  auto it = pictures->find(name);
  return it == pictures->end() || !it->second ? nullptr : &it->second;
}

canvas canvas::inert() const {
  canvas c = *this;
  c.in = pointer{};
  return c;
}

// Nests a coordinate system: the offset is in this canvas's units and the scales multiply. With at
// = {100, 50, 2}, within(10, 5, 0.5) gives {120, 60, 1}. The scale must not be zero, since the
// pointer is divided by it.
canvas canvas::within(double x, double y, double scale) const {
  canvas c = *this;
  c.at = {at.X + x * at.Scale, at.Y + y * at.Scale, at.Scale * scale};
  // With the raw input at hand the pointer is worked out afresh for the new placement. Otherwise
  // the present position is converted, so x = 30 under an offset of 10 and a scale of 0.5 becomes
  // 40, and the buttons and keys carry over unchanged.
  if (input && in.present) {
    c.in = StagePointer(*input, c.at, true);
  } else {
    c.in.x = (in.x - x) / scale;
    c.in.y = (in.y - y) / scale;
  }
  return c;
}

// Builds a quarter disc of radius 64 centred on (64, 64), curving towards the top left, with the
// last 6 rows and columns solid. Returns an empty image if none can be allocated.
imaging::Image cornerMask() {
  auto m = imaging::MutableImage::New(base::Rectangle::Rect(0, 0, 70, 70));
  if (!m) return {};
  for (int py = 0; py < 70; ++py) {
    for (int px = 0; px < 70; ++px) {
      int coverage = 16;
      if (px < 64 && py < 64) {
        coverage = 0;
        for (int k = 0; k < 4; ++k) {
          for (int l = 0; l < 4; ++l) {
            // Each pixel is sampled on a 4 by 4 grid at the centres of its sixteenths, and 4096 is
            // 64 squared. A pixel with 8 samples inside the disc gets 8 * 255 / 16 = 127.
            const double sx = px + (k + 0.5) / 4 - 64, sy = py + (l + 0.5) / 4 - 64;
            if (sx * sx + sy * sy <= 4096) ++coverage;
          }
        }
      }
      const auto v = uint8_t(coverage * 255 / 16);
      // All four channels carry the coverage, which is white with its colour already multiplied by
      // alpha.
      m->Set(px, py, {v, v, v, v});
    }
  }
  return m->Freeze();
}

// The right and bottom edges are excluded, so two boxes that share an edge never both claim the
// pointer. The box is in the canvas's own units, as c.in is.
bool hit(const canvas& c, double x, double y, double w, double h) {
  return c.in.present && x <= c.in.x && c.in.x < x + w && y <= c.in.y && c.in.y < y + h;
}

// Empty and negative sizes draw nothing, and the negated test also rejects NaN. round() and
// border() rely on this, as their pieces often shrink to nothing.
void fill(const canvas& c, view::Colour col, double x, double y, double w, double h) {
  if (!(w > 0 && h > 0)) return;
  c.batch->Rect(tint(c, col), c.placed(x, y, w, h));
}

// The frame lies wholly inside the box. The side strips stop t short of the top and bottom ones,
// so no corner is painted twice, which would show with a translucent colour.
void border(const canvas& c, view::Colour col, double x, double y, double w, double h, double t) {
  fill(c, col, x, y, w, t);
  fill(c, col, x, y + h - t, w, t);
  fill(c, col, x, y + t, t, h - 2 * t);
  fill(c, col, x + w - t, y + t, t, h - 2 * t);
}

// False means the tile was empty and nothing was drawn, which callers use to choose a fallback.
bool tile(const canvas& c, const view::TileRef& t, double x, double y, double w, double h) {
  if (!t) return false;
  // Remembers where this picture's vertices begin, so that dimming touches them and nothing drawn
  // earlier.
  const size_t from = c.batch->Vertices.size();
  c.batch->TintedPicture(t, white, c.placed(x, y, w, h));
  if (c.dim) {
    std::vector<float>& v = c.batch->Vertices;
    // A vertex is 8 floats with its colour at 4 to 6. The picture was added in white, so writing
    // 0.7 has the effect of scaling by 0.7, and float 7, the alpha, stays as it was.
    for (size_t i = from; i + 8 <= v.size(); i += 8) v[i + 4] = v[i + 5] = v[i + 6] = 0.7f;
  }
  return true;
}

// Keeps the picture's proportions and centres it, enlarging as well as shrinking. A 100 by 50
// picture in a 60 by 60 box gets s = 0.6 and is drawn 60 by 30, 15 below the top.
void fit(const canvas& c, const view::TileRef& t, double tw, double th, double x, double y, double w, double h) {
  if (!t || !(tw > 0) || !(th > 0)) return;
  const double s = std::min(w / tw, h / th);
  tile(c, t, x + (w - tw * s) / 2, y + (h - th * s) / 2, tw * s, th * s);
}

// The radii run clockwise from the top left: top left, top right, bottom right, bottom left.
// Without a corner tile the box is drawn square.
void round(const canvas& c, view::Colour col, double x, double y, double w, double h,
           const std::array<double, 4>& radius) {
  if (!(w > 0 && h > 0)) return;
  const Skin* corner = c.find("corner");
  if (!corner || !corner->tile) {
    fill(c, col, x, y, w, h);
    return;
  }
  const double limit = std::min(w / 2, h / 2);
  std::array<double, 4> r{};
  // No radius may exceed half the shorter side, or opposite corners would overlap and the fills
  // between them would get negative sizes.
  for (int i = 0; i < 4; ++i) r[i] = std::clamp(radius[i], 0.0, limit);
  const double top = std::max(r[0], r[1]), bottom = std::max(r[2], r[3]);
  // The body is cut into three bands: top and bottom between their corners, and a full-width
  // middle. Where two corners of a band differ, a strip fills in under or over the smaller one:
  // with radii 4 and 10 at the top, a strip 4 wide and 6 high goes below the left corner.
  fill(c, col, x + r[0], y, w - r[0] - r[1], top);
  fill(c, col, x, y + r[0], r[0], top - r[0]);
  fill(c, col, x + w - r[1], y + r[1], r[1], top - r[1]);
  fill(c, col, x, y + top, w, h - top - bottom);
  fill(c, col, x + r[3], y + h - bottom, w - r[3] - r[2], bottom);
  fill(c, col, x, y + h - bottom, r[3], bottom - r[3]);
  fill(c, col, x + w - r[2], y + h - bottom, r[2], bottom - r[2]);
  const view::Colour t = tint(c, col);
  // One tile serves all four corners; the signs mirror it about the box's corner point so that it
  // always extends inwards.
  const struct {
    double x, y, sx, sy;
  } corners[4] = {{x, y, 1, 1}, {x + w, y, -1, 1}, {x + w, y + h, -1, -1}, {x, y + h, 1, -1}};
  for (int i = 0; i < 4; ++i) {
    if (r[i] > 0) {
      // The tile's curve is taken to have radius 64, as in cornerMask(), so a radius of 16 draws
      // it at a scale of 0.25.
      const double s = r[i] / 64;
      c.batch->Sprite(corner->tile, t, c.placed({corners[i].x, corners[i].y}), corners[i].sx * s * c.at.Scale,
                      corners[i].sy * s * c.at.Scale);
    }
  }
}

// Paints from back to front: outer shape, inner shape inset by the border, title strip, title
// text. Each later layer covers part of the one before, so the order matters.
void drawWindow(const canvas& c, std::string_view title, double x, double y, double w, double h,
                const windowStyle& st) {
  round(c, st.outer, x, y, w, h, st.radius);
  const double b = st.border;
  std::array<double, 4> inner{};
  // Taking the border off each radius keeps the inner curve concentric with the outer one: radius
  // 8 with border 2 gives 6. A border wider than the radius gives a square corner.
  for (int i = 0; i < 4; ++i) inner[i] = std::max(0.0, st.radius[i] - b);
  round(c, st.inner, x + b, y + b, w - 2 * b, h - 2 * b, inner);
  round(c, st.title, x + b, y + b, w - 2 * b, st.titleHeight,
        {std::max(0.0, st.radius[0] - b), std::max(0.0, st.radius[1] - b), 0, 0});
  if (!title.empty()) label(c, st.titleFont, title, x + 5, y + 5, w - 10, 25);
}

double measured(const view::Batch& b, ui::TextCache* texts, ui::Face f, std::string_view s) {
  return texts ? texts->Width(b, f, s) : ui::Width(b, f, s);
}

// The result refers either to the cache's entry or to local, so the caller must keep local alive
// for as long as it reads the result.
const ui::Cut& fitted(const view::Batch& b, ui::TextCache* texts, ui::Face f, std::string_view s, double width,
                      double room, ui::Cut& local) {
  if (texts) return texts->Fit(b, f, s, width, room);
  local = ui::CutText(b, f, s, width, room);
  return local;
}

// The pad applies to left and right alignment only. For x = 0, w = 100, width = 40 and pad = 2 the
// text starts at 2, 30 or 58 for left, centre and right.
double aligned(int align, double x, double w, double width, double pad) {
  if (align == 1) return x + (w - width) / 2;
  if (align == 2) return x + (w - pad - width);
  return x + pad;
}

// The batch takes a scale relative to size 16, so size 10 is drawn at 0.625.
void ink(view::Batch& b, ui::Face f, view::Colour col, std::string_view text, view::Point pen) {
  if (f.Bold) {
    b.Bold(text, col, pen, f.Size / 16);
  } else {
    b.Label(text, col, pen, f.Size / 16);
  }
}

// Placement is applied here to both the pen and the size. Measuring uses the unscaled face, so
// widths stay in canvas units.
void ink(const canvas& c, ui::Face f, view::Colour col, std::string_view text, view::Point pen) {
  ink(*c.batch, {f.Size * c.at.Scale, f.Bold}, col, text, c.placed(pen));
}

double measure(const canvas& c, const font& f, std::string_view text) {
  return measured(*c.batch, c.texts, faceOf(f), text);
}

void write(const canvas& c, const font& f, std::string_view text, double x, double y) {
  ink(c, faceOf(f), tint(c, f.col), text, {x, y + 2 - 0.0575 * f.size});
}

// The box height plays no part in the layout; callers centre the text through y. The width
// returned is that of the text as cut, not of the full text.
double label(const canvas& c, const font& f, std::string_view text, double x, double y, double w, double) {
  // Cut with "..." to fit 4 units inside the box; kept, so that an
  // unchanged label is neither measured nor cut again.
  ui::Cut local;
  const ui::Cut& cut = fitted(*c.batch, c.texts, faceOf(f), text, w - 4, w - 4, local);
  write(c, f, cut.Text, aligned(f.align, x, w, cut.Width, 2), y + 1);
  return cut.Width;
}

// Needs c.texts to be set, as the rows live in that cache; lines() also works without one.
const std::vector<std::string>& wrap(const canvas& c, const font& f, std::string_view text, double width) {
  return c.texts->Wrap(*c.batch, faceOf(f), text, width, ui::WrapRule::Paragraphs);
}

// Draws a strip from up to three pieces: base.l, base.m and base.r. Only the left one is required,
// and false without it tells the caller to draw its own shape.
bool skin(const canvas& c, std::string_view base, double x, double y, double w, double h) {
  const Skin* left = c.find(joined(base, ".l").view());
  if (!left) return false;
  const Skin* mid = c.find(joined(base, ".m").view());
  const Skin* right = c.find(joined(base, ".r").view());
  // The end pieces are scaled to height h with their proportions kept, so one 6 wide and 24 high
  // is 3 wide at h = 12. The lower bound of 1 avoids dividing by a zero height.
  const double lw = left->w * h / std::max(left->h, 1.0);
  const double rw = right ? right->w * h / std::max(right->h, 1.0) : 0;
  // The middle reaches half a unit under each end and is drawn first, so the ends cover the
  // overlap and no gap shows at the joins.
  if (mid && w > lw + rw) tile(c, mid->tile, x + lw - 0.5, y, w - lw - rw + 1, h);
  tile(c, left->tile, x, y, lw, h);
  if (right) tile(c, right->tile, x + w - rw, y, rw, h);
  return true;
}

double roundHalf(double v) { return std::round(v); }

bool button(const canvas& c, std::string_view caption, bool enabled, double x, double y, double w, double h) {
  return button(c, craftButton, caption, enabled, x, y, w, h);
}

namespace {

// A button's picture of that name, drawn; false when it has none.
bool pictured(const canvas& c, const buttonLook& look, std::string_view name, double x, double y, double w, double h) {
  if (name.empty()) return false;
  // A sliced look names a three-piece skin; otherwise the name is that of one whole picture
  // stretched over the button.
  if (look.sliced) return skin(c, name, x, y, w, h);
  const view::TileRef* t = c.picture(name);
  return t && tile(c, *t, x, y, w, h);
}

}  // namespace

// Draws the button and reports a click in the same call. It works on a copy of the canvas, so
// dimming a disabled button does not leak into what the caller draws next.
bool button(const canvas& cv, const buttonLook& look, std::string_view text, bool enabled, double x, double y, double w,
            double h) {
  canvas c = cv;
  const bool hovered = enabled && hit(c, x, y, w, h);
  if (!enabled) c.dim = true;
  // A Plate takes its pressed look as soon as the pointer is over it, while the other shapes wait
  // for the left button.
  const bool held = hovered && (look.shape == buttonLook::Plate || c.in.left);
  // A held button tries its down picture, then the up picture, and is drawn from plain shapes only
  // if neither exists.
  if (!(held && pictured(c, look, look.down, x, y, w, h)) && !pictured(c, look, look.up, x, y, w, h)) {
    switch (look.shape) {
      case buttonLook::Plate:
        // Two crossed rectangles leave out the four corner units, which gives the outline slightly
        // rounded corners.
        fill(c, look.outline, x + 1, y, w - 2, h);
        fill(c, look.outline, x, y + 1, w, h - 2);
        fill(c, held ? look.pressed : look.face, x + 1, y + 1, w - 2, h - 2);
        if (!held) fill(c, look.highlight, x + 2, y + 1, w - 4, 1);
        break;
      case buttonLook::Box:
        // Alpha 0 marks a part this look does without. A Box also changes its face on hover, not
        // on press.
        if (look.outline.A) fill(c, look.outline, x, y, w, h);
        if (look.face.A) fill(c, hovered ? look.pressed : look.face, x + 1, y + 1, w - 2, h - 3);
        break;
      default:
        round(c, look.outline, x, y, w, h, {h / 2, h / 2, h / 2, h / 2});
        round(c, held ? look.pressed : look.face, x + 1, y, w - 2, h - 2, {h / 2, h / 2, h / 2, h / 2});
    }
  }
  // The glow goes over the picture or shape but under the caption, which is drawn next.
  if (hovered && look.glow.A) fill(c, look.glow, x + 5, y + 5, w - 10, h - 10);
  switch (look.shape) {
    case buttonLook::Plate: caption(c, look.caption, text, x, y, w, h); break;
    case buttonLook::Box: line(c, look.line, look.caption.col, text, x, y + look.captionTop, w); break;
    // Centres a text row of rounded height: size 10 gives 12, so in a button 20 high the offset is
    // (20 - 12) / 2 - 4 = 0.
    default: label(c, look.caption, text, x, y + (h - roundHalf(1.215 * look.caption.size)) / 2 - 4, w, 20);
  }
  return hovered && c.in.clicked;
}

// Returns true only for a click on a tab that is not already selected, so the caller can switch
// pages on every true.
bool tab(const canvas& c, const tabLook& look, std::string_view text, bool selected, double x, double y, double w,
         double h) {
  if (look.upSkin.empty()) {
    tile(c, selected ? look.up : look.down, x, y, w, h);
  } else if (!skin(c, selected ? look.upSkin : look.downSkin, x, y, w, h)) {
    fill(c, {218, 214, 184, 255}, x, y, w, h);
    // The face runs down to the bottom edge, so the outline shows at the top and sides only.
    fill(c, selected ? view::Colour{190, 186, 152, 255} : brown, x + 1, y + 1, w - 2, h - 1);
  }
  const font& f = selected ? look.selected : look.idle;
  if (look.lined) {
    caption(c, f, text, x, y, w, h);
  } else {
    label(c, f, text, x, y + (h - 12) / 2 - 4, w, 20);
  }
  return !selected && c.in.clicked && hit(c, x, y, w, h);
}

// Keeps no state: selected holds the button down, and a click is reported whether it is selected
// or not, leaving the caller to flip the value.
bool toggle(const canvas& c, std::string_view icon, std::string_view caption, bool selected, double x, double y,
            double w, double h) {
  const bool hovered = hit(c, x, y, w, h);
  const bool down = selected || (hovered && c.in.left);
  if (!skin(c, down ? "ButtonToggleDown" : "ButtonToggleUp", x, y, w, h)) {
    round(c, down ? view::Colour{204, 204, 204, 255} : view::Colour{78, 64, 40, 255}, x, y, w, h, {4, 4, 4, 4});
    round(c, down ? brown : orange, x + 1, y + 1, w - 2, h - 2, {3, 3, 3, 3});
  }
  if (!icon.empty()) {
    // Icons are drawn at their own size, centred, so a skin without a known size is left out.
    if (const Skin* s = c.find(icon); s && s->sized)
      tile(c, s->tile, x + (w - s->w) / 2, y + (h - s->h) / 2, s->w, s->h);
  }
  if (!caption.empty()) label(c, smallButtonFont, caption, x, y + (h - roundHalf(1.215 * 10)) / 2 - 4, w, 20);
  return hovered && c.in.clicked;
}

bool close(const canvas& c, double x, double y) {
  // The clickable area is 3 units larger than the 12 unit picture on every side.
  const bool hovered = hit(c, x - 3, y - 3, 18, 18);
  if (!skin(c, hovered && c.in.left ? "ButtonCloseDown" : "ButtonCloseUp", x, y, 12, 12)) {
    fill(c, orange, x, y, 12, 12);
    label(c, {10, true, white, 1}, "x", x - 4, y - 4, 20, 20);
  }
  // Key 27 closes wherever the pointer is. The test comes after the drawing, so the button is
  // still painted in that frame.
  if (c.in.pressed.Has(27)) return true;
  return hovered && c.in.clicked;
}

namespace {

// A scroll bar's track and arrows.
void bar(const canvas& c, const scrollLook& look, double x, double y, double h) {
  if (look.shape == scrollLook::Marks) {
    // Builds each arrow from four rows 1, 3, 5 and 7 wide, with the tips towards the two ends of
    // the bar.
    for (int i = 0; i < 4; ++i) {
      fill(c, look.track, x + 5 - i, y + 4 + i, 2 * i + 1, 1);
      fill(c, look.track, x + 5 - i, y + h - 5 - i, 2 * i + 1, 1);
    }
    return;
  }
  const bool plate = look.shape == scrollLook::Plate;
  if (plate) {
    fill(c, look.track, x, y, 12, h);
  } else {
    // Leaves the 12 units at each end to the arrows. A Plate's track runs behind them instead,
    // which is why it needs no filler below when an arrow has no picture.
    fill(c, look.track, x, y + 12, 12, h - 24);
  }
  const struct {
    const view::TileRef& art;
    std::string_view skin;
    double y;
  } arrows[2] = {{look.up, "ScrollBarUpArrow", y}, {look.down, "ScrollBarDownArrow", y + h - 12}};
  for (const auto& a : arrows) {
    // The look's own art comes before the named skin. If both are missing, tile() gets an empty
    // reference, returns false and a plain square is filled in.
    const Skin* s = a.art ? nullptr : c.find(a.skin);
    if (!tile(c, a.art ? a.art : s ? s->tile : view::TileRef(), x, a.y, 12, 12) && !plate) {
      fill(c, look.track, x, a.y, 12, 12);
    }
  }
}

// The thumb k long at place along a track of the bar.
void thumb(const canvas& c, const scrollLook& look, double x, double at, double k) {
  switch (look.shape) {
    case scrollLook::Plate:
      fill(c, look.thumb, x + 2, at, 8, k);
      fill(c, look.thumb, x + 1, at + 1, 10, k - 2);
      break;
    case scrollLook::Marks: fill(c, look.thumb, x + 3, at, 6, k); break;
    default: round(c, look.thumb, x + 1, at, 10, k, {2, 2, 2, 2});
  }
}

// The first row of m + 1 the pointer gives on the track t long of a bar
// from y, with a thumb k long.
int64_t pointed(const canvas& c, const scrollLook& look, int64_t m, double y, double t, double k) {
  // With whole set, the pointer's share of the full track picks the row; otherwise the thumb is
  // centred on the pointer and only the free length t - k counts. For m = 10, t = 100, k = 20 and
  // a pointer 20 down the track, the first gives 2 and the second trunc(0.5 + 1.25) = 1.
  const double at = look.whole ? std::round((c.in.y - (y + 12)) / t * double(m))
                               : std::trunc(0.5 + (c.in.y - y - 12 - k / 2) / std::max(1.0, t - k) * double(m));
  // A drag can run past either end of the track, so the row is brought back into 0 to m.
  return std::clamp<int64_t>(int64_t(at), 0, m);
}

// Applies wheel, arrows and dragging in that order and draws last, so the thumb shows the new
// position in the same frame. A null held means no grab is remembered between calls.
int64_t scroll(const canvas& c, const scrollLook& look, int64_t first, int64_t max, int64_t visible, int64_t wheel,
               double x, double y, double h, bool* held) {
  // With nothing to scroll, all shapes but Box vanish and end any grab. A Box still draws its
  // track and arrows, without a thumb.
  if (look.shape != scrollLook::Box && max < 1) {
    if (held) *held = false;
    return 0;
  }
  const int64_t m = std::max<int64_t>(max, 0);
  // A positive wheel value moves towards the first row. The clamp also corrects a first left too
  // large after the list has shrunk.
  first = std::clamp<int64_t>(first - wheel, 0, m);
  if (c.in.clicked) {
    if (hit(c, x, y, 12, 12)) first = std::max<int64_t>(first - 1, 0);
    if (hit(c, x, y + h - 12, 12, 12)) first = std::min(first + 1, m);
  }
  const double t = h - 24;
  const double k = ScrollThumb(t, double(visible), double(visible + m), look.least);
  // A Plate's track can be grabbed 2 units beyond either side.
  const double grab = look.shape == scrollLook::Plate ? 2 : 0;
  const bool onTrack = m > 0 && hit(c, x - grab, y + 12, 12 + 2 * grab, t);
  // A grab starts with a click on the track and lasts while the left button is down, even when the
  // pointer strays off the bar.
  if (held) *held = (*held || (onTrack && c.in.clicked)) && c.in.left;
  // Without a remembered grab, the position follows only while the pointer is over the track.
  if (held ? *held && m > 0 : onTrack && c.in.left) first = pointed(c, look, m, y, t, k);
  bar(c, look, x, y, h);
  // The thumb travels t - k, not t: with t = 100, k = 20, first = 5 and m = 10 it sits 40 down the
  // track. The test on m also guards the division.
  if (m > 0) thumb(c, look, x, y + 12 + (t - k) * double(first) / double(m), k);
  return first;
}

const scrollLook& kitScroll() {
  static const scrollLook look{nullptr, nullptr, sage, brown};
  return look;
}

}  // namespace

int64_t scroller(const canvas& c, int64_t first, int64_t max, int64_t visible, int64_t wheel, double x, double y,
                 double h) {
  return scroller(c, kitScroll(), first, max, visible, wheel, x, y, h);
}

int64_t scroller(const canvas& c, const scrollLook& look, int64_t first, int64_t max, int64_t visible, int64_t wheel,
                 double x, double y, double h) {
  return scroll(c, look, first, max, visible, wheel, x, y, h, nullptr);
}

// The caller must keep held from one frame to the next, one for each bar, or a drag is lost once
// the pointer leaves the track.
int64_t scroller(const canvas& c, const scrollLook& look, int64_t first, int64_t max, int64_t visible, int64_t wheel,
                 double x, double y, double h, bool& held) {
  return scroll(c, look, first, max, visible, wheel, x, y, h, &held);
}

// Only draws; the caller handles input. Without a positive maxOffset the track appears with no
// thumb, and an offset out of range is pinned to the nearer end.
void Kit::ScrollBar(double x, double y, double h, double offset, double maxOffset, double visible) const {
  const canvas& c = c_;
  bar(c, kitScroll(), x, y, h);
  if (!(maxOffset > 0)) return;
  const double k = ScrollThumb(h - 24, visible, visible + maxOffset);
  const double p = std::clamp(offset / maxOffset, 0.0, 1.0);
  thumb(c, kitScroll(), x, y + 12 + (h - 24 - k) * p, k);
}

void tip(const canvas& c, std::string_view text, double x, double y) { tip(c, kitTip, text, x, y); }

void combo(const canvas& c, const font& f, std::string_view text, double x, double y, double w) {
  if (!skin(c, "ComboBoxNormal", x, y, w, 20)) {
    round(c, tan, x, y, w, 20, {4, 4, 4, 4});
    round(c, white, x + 1, y + 1, w - 2, 18, {3, 3, 3, 3});
  }
  // The text is kept 24 units short so that it does not run under the arrow at the right.
  label(c, f, text, x + 4, y, w - 24, 20);
  const Skin* icon = c.find("ComboBoxButtonNormalIcon");
  if (!icon || !tile(c, icon->tile, x + w - 14, y + 6, 8, 8))
    label(c, {10, false, brown, 1}, "v", x + w - 20, y, 20, 20);
}

// The outer max lets lo win when the item is larger than the range, a case std::clamp does not
// allow. For a range of 0 to 100, size 30 at 90 moves to 70, and size 120 goes to 0.
double within(double at, double size, double lo, double hi) { return std::max(lo, std::min(at, hi - size)); }

// Without a cache the rows are put in local, and the next call with the same local overwrites
// them, so finish with one result first.
const std::vector<std::string>& lines(const canvas& c, const font& f, std::string_view text, double width,
                                      ui::WrapRule rule, std::vector<std::string>& local) {
  if (c.texts) return c.texts->Wrap(*c.batch, faceOf(f), text, width, rule);
  local = ui::WrapText(*c.batch, faceOf(f), text, width, rule);
  return local;
}

// A width of zero or less means the text has no width limit. Position and size go to the batch as
// given, with c.grid used only for rounding.
void line(const canvas& c, const font& f, std::string_view text, double x, double y, double w) {
  const double whole = w > 0 ? w : std::numeric_limits<double>::infinity();
  ui::Cut local;
  const ui::Cut& fit = fitted(*c.batch, c.texts, faceOf(f), text, whole, w - 2, local);
  double px = aligned(f.align, x, w, fit.Width, 2);
  double py = 3 + y + f.size * 1.005859375;
  if (const Placement& g = c.grid; g.Scale > 0) {
    // Rounds to a whole step of the grid and converts back. With Scale = 1.5 and X = 0, px = 11
    // maps to 16.5, rounds to 17 and returns as 11.33. A grid scale of 0 turns this off.
    px = (std::round(px * g.Scale + g.X) - g.X) / g.Scale;
    py = (std::round(py * g.Scale + g.Y) - g.Y) / g.Scale;
  }
  ink(*c.batch, faceOf(f), tint(c, f.col), fit.Text, {px, py - 17 * (f.size / 16)});
}

// Centres both ways whatever alignment the font has, using a copy so the caller's font is not
// changed.
void caption(const canvas& c, const font& f, std::string_view text, double x, double y, double w, double h) {
  font centred = f;
  centred.align = 1;
  line(c, centred, text, x, y + (h - 1.2153 * f.size - 4) / 2 - 1, w);
}

void balloon(const canvas& c, std::string_view text, double x, double y, double w, double h) {
  constexpr font f{10, false, white, 0};
  std::vector<std::string> local;
  const std::vector<std::string>& rows = lines(c, f, text, std::min(w - 12, 250.0), ui::WrapRule::Words, local);
  if (rows.empty()) return;
  double t = 0;
  for (const std::string& r : rows) t = std::max(t, measure(c, f, r));
  // Rows are 12 apart with 6 to spare, so two rows make a balloon 30 high.
  const double v = 12 * double(rows.size()) + 6;
  // Starts to the right of the pointer and above it, then is pushed back inside the given box;
  // where the balloon is too big, its left and top edges win.
  const double u = within(c.in.x + 12, 8 + t, x, x + w);
  const double top = within(c.in.y - v - 4, v, y, y + h);
  c.batch->Rect(shadow, {u, top, 8 + t, v});
  for (size_t j = 0; j < rows.size(); ++j) line(c, f, rows[j], u + 2, top - 1 + 12 * double(j), 0);
}

// Returns a default answer until a button is clicked; after that the first field is true and the
// second says whether it was yes.
Answer confirmBox(const canvas& c, std::string_view question, std::string_view yes, std::string_view no, double w,
                  double h) {
  constexpr font f{10, false, brown, 1};
  fill(c, {0, 0, 0, 76}, 0, 0, w, h);
  // The lines of each paragraph, counted first and written after.
  std::vector<std::string> local;
  // Runs once to count and once to draw. Both passes must wrap with the same font, width and rule,
  // or the count would not match the rows drawn.
  auto eachLine = [&](auto&& take) {
    ui::EachParagraph(question, [&](size_t, std::string_view paragraph) {
      for (const std::string& l : lines(c, f, paragraph, 200, ui::WrapRule::Words, local)) take(l);
    });
  };
  int64_t n = 0;
  eachLine([&](const std::string&) { ++n; });
  // The basic box has room for two lines and each further one adds 12, so 5 lines add 36.
  const double v = 12 * double(std::max<int64_t>(n - 2, 0));
  const double x0 = w / 2 - 110;
  const double y0 = h / 2 - 43 - v / 2;
  fill(c, white, x0 + 1, y0, 218, 86 + v);
  fill(c, white, x0, y0 + 1, 220, 84 + v);
  fill(c, beige, x0 + 3, y0 + 3, 214, 80 + v);
  int64_t i = 0;
  eachLine([&](const std::string& l) {
    // Moves the first row up 6 for each line, which keeps the block centred: one line sits at y0 +
    // 13, and three lines, with v = 12, at y0 + 7, 19 and 31.
    line(c, f, l, x0 + 8, y0 + 19 + v / 2 - 6 * double(n) + 12 * double(i), 204);
    ++i;
  });
  // Both buttons are called before either result is looked at, since returning early would leave
  // the second one undrawn in that frame.
  const bool accepted = button(c, plateButton, yes, true, x0 + 12, y0 + 46 + v, 92, 25);
  const bool cancelled = button(c, plateButton, no, true, x0 + 116, y0 + 46 + v, 92, 25);
  if (accepted) return {true, true};
  if (cancelled) return {true, false};
  return {};
}

// The margin enlarges the clickable area, while the picture keeps its given size. Without an up
// picture a plate button fills the enlarged area and the mark is drawn on it.
bool markButton(const canvas& c, const view::TileRef& up, const view::TileRef& down, int mark, double x, double y,
                double size, double margin) {
  const double bx = x - margin, by = y - margin, bs = size + 2 * margin;
  if (up) {
    const bool hovered = hit(c, bx, by, bs, bs);
    tile(c, hovered && down ? down : up, x, y, size, size);
    return hovered && c.in.clicked;
  }
  const bool clicked = button(c, plateButton, mark == MarkPlus ? "+" : "", true, bx, by, bs, bs);
  if (mark == MarkMinus) {
    fill(c, white, x + 2, y + 5, 8, 2);
  } else if (mark == MarkReset) {
    // Two mirrored circular arrows.
    const double cx = x + 9, cy = y + 9;
    // The two signs of d give the same arrow turned half a circle about the centre.
    for (const double d : {-1.5, 1.5}) {
      // This is the point at angle 2.88 on the arc of radius 3.3 * d, where the 12 segments below
      // begin.
      view::Point from{cx - 3.19 * d, cy + 0.85 * d};
      for (int j = 1; j <= 12; ++j) {
        const double a = 2.88 - 2.27 * j / 12;
        const view::Point to{cx + 3.3 * d * std::cos(a), cy + 3.3 * d * std::sin(a)};
        c.batch->Line(white, from, to, 1.65);
        from = to;
      }
      const view::Point p0{cx + 3.85 * d, cy + 0.25 * d};
      // Repeating p0 as the fourth corner turns the filled shape into a triangle, the arrowhead.
      c.batch->Fill(white, p0, {cx + 3.93 * d, cy + 2.75 * d}, {cx + 1.47 * d, cy + 1.03 * d}, p0);
    }
  }
  return clicked;
}

// A decoding error one byte long is malformed input and is refused; a properly encoded U+FFFD is
// longer and passes that test.
bool takes(char32_t rune, size_t size, char32_t highest) {
  return !(rune == base::RuneError && size == 1) && rune <= highest && base::IsPrint(rune);
}

bool edit(std::string& text, std::string_view typed, bool erase, size_t most) {
  return edit(text, typed, erase, most, U'\U0010FFFF');
}

// Gives the last character's length in bytes, at least 1 for text that is not empty, so that
// erasing makes progress even on malformed bytes.
size_t lastRune(std::string_view text) {
  return text.empty() ? 0 : std::max<size_t>(base::DecodeLastRune(text, text.size()).size, 1);
}

// Erases before typing, so the character removed makes room under the limit, which counts
// characters and not bytes.
bool edit(std::string& text, std::string_view typed, bool erase, size_t most, char32_t highest) {
  const size_t before = text.size();
  // Kept apart from the length comparison, because erasing one byte and typing another leaves the
  // size the same although the text has changed.
  bool erased = false;
  if (erase && !text.empty()) {
    text.resize(text.size() - lastRune(text));
    erased = true;
  }
  if (!typed.empty()) {
    typeRunes(typed, base::RuneCount(text), most, highest, [&](std::string_view r) { text.append(r); });
  }
  return erased || text.size() != before;
}

namespace {

// Follows the events in order, so typing, erasing and typing again within one frame ends as the
// user meant.
bool editInOrder(std::string& text, std::span<const window::Event> events, std::string_view typed,
                 const window::KeySet& pressed, size_t most) {
  bool changed = false;
  window::Walk(events, typed, pressed, false, false, [&](const window::Step& s) {
    // The edit stands before the || on purpose: the other way round, it would be skipped once
    // anything had changed.
    if (s.kind == window::Event::Typed) changed = edit(text, s.text, false, most) || changed;
    if (s.kind == window::Event::Key && s.key == window::key::Backspace)
      changed = edit(text, {}, true, most) || changed;
  });
  return changed;
}

}  // namespace

bool edit(std::string& text, const pointer& in, size_t most) {
  return editInOrder(text, in.events, in.text, in.pressed, most);
}

bool edit(std::string& text, const window::Input& in, size_t most) {
  return editInOrder(text, in.Events, in.Text, in.Pressed, most);
}

// While the text is selected, typing or erasing replaces all of it and ends the selection.
bool edit(std::string& text, std::string_view typed, bool erase, size_t most, bool& selected) {
  if (!selected) return edit(text, typed, erase, most);
  // Looks for at least one character that would be accepted. Input with none, such as a control
  // character, leaves both the text and the selection alone.
  bool replaces = erase;
  for (size_t at = 0; at < typed.size() && !replaces;) {
    const base::Decoded d = base::DecodeRune(typed, at);
    const size_t n = std::max<size_t>(d.size, 1);
    replaces = takes(d.rune, n);
    at += n;
  }
  if (!replaces) return false;
  const bool cleared = !text.empty();
  text.clear();
  selected = false;
  // Passes erase as false because clearing the text has already done that work. Clearing counts as
  // a change even if nothing is typed after it.
  return edit(text, typed, false, most) || cleared;
}

// Puts a space between groups of three digits, counted from the right: -1234567 becomes "-1 234
// 567". The sign is kept out of the digits, so -123 gets no space after it.
std::string group(int64_t n) {
  // The magnitude as unsigned, so that the smallest value has one too.
  uint64_t m = n < 0 ? uint64_t(0) - uint64_t(n) : uint64_t(n);
  const std::string digits = std::to_string(m);
  std::string out = n < 0 ? "-" : "";
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ' ';
    out += digits[i];
  }
  return out;
}

}  // namespace ui::kit
