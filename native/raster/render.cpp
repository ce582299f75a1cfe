// The display-list walk of Render and the fills and strokes of shapes.
#include "native/raster/render.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "internal/base/format.h"
#include "native/raster/paint.h"
#include "native/raster/path.h"
#include "native/raster/stroke.h"
#include "native/swf/limits.h"

namespace raster {
namespace {

// o followed by p: o's placement inside p's space.
swf::Matrix then(const swf::Matrix& o, const swf::Matrix& p) {
  // Order matters: a scaling by 2 followed by a move of 10 sends x to 2x + 10, while the other
  // order gives 2x + 20. Callers therefore pass the inner placement first and the enclosing one
  // second.
  return {o.A * p.A + o.B * p.C, o.A * p.B + o.B * p.D,          o.C * p.A + o.D * p.C,
          o.C * p.B + o.D * p.D, o.TX * p.A + o.TY * p.C + p.TX, o.TX * p.B + o.TY * p.D + p.TY};
}

swf::ColorTransform then(const swf::ColorTransform& t, const swf::ColorTransform& x) {
  swf::ColorTransform y;
  for (int i = 0; i < 4; ++i) {
    // Applying t and then x to a value v gives (v * t.Mul + t.Add) * x.Mul + x.Add, so the inner
    // offset is scaled too. With t = (0.5, +10) and x = (2, +5) the result is (1, +25).
    y.Mul[i] = t.Mul[i] * x.Mul[i];
    y.Add[i] = t.Add[i] * x.Mul[i] + x.Add[i];
  }
  return y;
}

// What a clip object is drawn with: everything it covers becomes black.
constexpr swf::ColorTransform maskTransform{{0, 0, 0, 0}, {0, 0, 0, 255}};

// A transparent image of the output's size drawn into by a clip layer.
struct layer {
  std::vector<uint8_t> pix;
  // Target points into pix. Moving a layer keeps that pointer good because a moved vector hands
  // over its storage; copying one would leave the copy drawing into the original's pixels.
  Target t;
};

// The one paint of a fill, made in place.
struct paintSlot {
  std::optional<solidPaint> solid;
  std::optional<gradient> grad;
  std::optional<bitmapPaint> bitmap;
  // Call this only after makePaint has returned true for the slot. With none of the three set, the
  // last line dereferences an empty optional.
  const Paint& get() const {
    if (solid) return *solid;
    if (grad) return *grad;
    return *bitmap;
  }
};

// One edge of a fill list: the edge, reversed when its style is on the
// other side.
struct piece {
  // Points into the edges of the group being drawn, so a piece is of use only while that group's
  // shape is alive.
  const swf::Edge* e;
  bool reversed;
};

// What a render reuses of the renders before it, so that it does not start
// by faulting in and clearing megabytes of fresh memory: the rasteriser
// and cleared layer buffers. Larger leftovers than these are given back.
struct scratch {
  static constexpr size_t keepRasterizer = size_t(16) << 20;
  static constexpr size_t keepLayers = 2;
  static constexpr size_t keepLayerBytes = size_t(16) << 20;

  Rasterizer ras;
  // acquire hands these out without clearing them, so a buffer with one leftover pixel would show
  // up in a later clip, even in another render.
  std::vector<std::vector<uint8_t>> spare;  // all zero

  void trim() {
    if (ras.Bytes() > keepRasterizer) ras = Rasterizer{};
    // The limit itself is kept: a 2048 by 2048 layer takes exactly 16 MiB and stays, one row more
    // and it is freed.
    std::erase_if(spare, [](const std::vector<uint8_t>& b) { return b.size() > keepLayerBytes; });
    if (spare.size() > keepLayers) spare.resize(keepLayers);
  }
};

// The scratch records are lent from one shelf, not kept per thread: a
// thread_local with a destructor is not safe on every runtime (mingw's
// emulated TLS can free the object before its destructor runs at thread
// exit), and the shelf keeps a set for each render that runs at once
// rather than one for every thread that ever rendered.
class scratchShelf {
 public:
  // More renders than this at once give their extra records back.
  static constexpr size_t keep = 16;

  std::unique_ptr<scratch> take() {
    {
      std::lock_guard lock(mu_);
      if (!free_.empty()) {
        auto s = std::move(free_.back());
        free_.pop_back();
        return s;
      }
    }
    return std::make_unique<scratch>();
  }

  void give(std::unique_ptr<scratch> s) {
    // Trimming comes before the lock, so that freeing large buffers does not hold up other
    // renders.
    s->trim();
    std::lock_guard lock(mu_);
    if (free_.size() < keep) free_.push_back(std::move(s));
  }

 private:
  std::mutex mu_;
  std::vector<std::unique_ptr<scratch>> free_;
};

scratchShelf& shelf() {
  static scratchShelf s;
  return s;
}

// One render's loan from the shelf, given back when the render ends.
struct scratchLoan {
  std::unique_ptr<scratch> s = shelf().take();
  ~scratchLoan() { shelf().give(std::move(s)); }
};

struct canvas {
  const swf::Movie& movie;
  double scale;
  Colors colors;
  swf::Matrix base;
  int width = 0, height = 0;
  scratch& reuse;
  Rasterizer& ras;
  // Counted over the whole render, nested sprites and masks included, and compared with MaxObjects
  // in drawObject.
  int64_t objects = 0;
  // Bytes of the layers held at this moment, not of all ever taken. Clips side by side reuse the
  // same allowance; only clips inside clips add up.
  size_t layerBytes = 0;
  base::Error err;
  // Working lists shared by all shapes of the render. One set is enough because drawShape finishes
  // with a group before the next begins and does not lead back into drawObject.
  std::vector<std::vector<piece>> fillLists;
  std::vector<std::vector<const swf::Edge*>> lineLists;
  std::vector<segment> mapped;
  std::vector<uint8_t> cover;

  canvas(const swf::Movie& m, double s, const Colors& c, scratch& r)
      : movie(m), scale(s), colors(c), reuse(r), ras(r.ras) {}

  // Whether drawing has to stop: an error, or the work of the frame spent.
  bool failed() {
    // An error already set is kept, so the first cause is the one reported. Spent work becomes an
    // error only here, which is why the drawing loops ask failed() and not just err.
    if (!err && ras.Spent()) err = ErrTooComplex();
    return bool(err);
  }

  base::Result<layer> acquire() {
    const size_t bytes = size_t(width) * size_t(height) * 4;
    // Tested before anything is added, so a refused layer leaves the count as it was and must not
    // be released.
    if (layerBytes + bytes > MaxLayerBytes) return base::Fail(ErrTooManyLayers());
    layerBytes += bytes;
    layer l;
    if (!reuse.spare.empty()) {
      l.pix = std::move(reuse.spare.back());
      reuse.spare.pop_back();
    }
    // New bytes come in as zero, which keeps the buffer clear. A spare buffer may also be larger
    // than needed; then only its front is used. The resize has to come before the Target below
    // takes the data pointer.
    if (l.pix.size() < bytes) l.pix.resize(bytes, 0);
    l.t = Target{l.pix.data(), width, height, size_t(width) * 4, {}, base::Rectangle::Rect(0, 0, width, height)};
    return l;
  }

  // Gives a layer's buffer back, cleared where it was drawn.
  void release(layer& l) {
    layerBytes -= size_t(width) * size_t(height) * 4;
    const base::Rectangle& d = l.t.Dirty;
    // The result is ignored on purpose of the rule for spare: the clearing below has to run even
    // when the work is spent, or a dirty buffer would go back for reuse.
    ras.Charge(int64_t(d.Dx()) * d.Dy());
    for (int y = d.Min.Y; y < d.Max.Y; ++y) {
      std::memset(l.pix.data() + size_t(y) * l.t.Stride + size_t(d.Min.X) * 4, 0, size_t(d.Dx()) * 4);
    }
    reuse.spare.push_back(std::move(l.pix));
  }
};

void drawTimeline(canvas& c, Target& t, const swf::Timeline& tl, int depth, int64_t frame, int64_t sub,
                  const swf::Matrix& m, const swf::ColorTransform& x);

// The box of the mapped points with a margin, within the output; empty when
// nothing of it can be seen or a point is not a number.
base::Rectangle box(const canvas& c, std::span<const segment> s, double margin) {
  // With no segments these stay infinite, the clamps turn them into left = width and right = 0,
  // and the result is the empty box.
  double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const segment& e : s) {
    // A quadratic curve stays within the triangle of its ends and control point, so taking in the
    // control point bounds it without finding its extremes.
    for (double x : {e.X0, e.CX, e.X1}) x0 = std::min(x0, x), x1 = std::max(x1, x);
    for (double y : {e.Y0, e.CY, e.Y1}) y0 = std::min(y0, y), y1 = std::max(y1, y);
    // std::min and std::max here skip a NaN silently, so it has to be looked for separately. The
    // sum catches one in any coordinate, and also infinities of opposite sign.
    if (std::isnan(e.X0 + e.CX + e.X1 + e.Y0 + e.CY + e.Y1)) return {};
  }
  // Clamped while still double, since casting an out-of-range value to int is undefined. With a
  // margin of 1, points from 3.4 to 7.2 give 2 to 9.
  x0 = std::clamp(std::floor(x0 - margin), 0.0, double(c.width));
  y0 = std::clamp(std::floor(y0 - margin), 0.0, double(c.height));
  x1 = std::clamp(std::ceil(x1 + margin), 0.0, double(c.width));
  y1 = std::clamp(std::ceil(y1 + margin), 0.0, double(c.height));
  base::Rectangle r{{int(x0), int(y0)}, {int(x1), int(y1)}};
  return r.Empty() ? base::Rectangle{} : r;
}

segment mapEdge(const swf::Matrix& f, const swf::Edge& e, bool reversed) {
  swf::Matrix::Point a = f.Apply(e.X0, e.Y0), k = f.Apply(e.CX, e.CY), b = f.Apply(e.X1, e.Y1);
  // Only the ends change places; the same control point describes the curve run backwards.
  if (reversed) std::swap(a, b);
  return {a.X, a.Y, k.X, k.Y, b.X, b.Y, e.Curve};
}

bool makePaint(const canvas& c, const swf::Fill& s, const swf::Matrix& n, const swf::ColorTransform& y,
               paintSlot& out) {
  if (s.Kind == swf::FillSolid) {
    const imaging::RGBA col = transform(s.Color, y);
    // False means there is nothing to paint, and the callers then skip the whole fill or stroke.
    if (col.A == 0) return false;
    out.solid.emplace(premultiply(col));
    return true;
  }
  if (swf::GradientFill(s.Kind)) {
    // The paint is looked up from output pixels back to the gradient's own space, hence the
    // inverse of the full chain: fill matrix, placement, then base. A matrix that flattens the
    // fill has no inverse and paints nothing.
    const swf::Inverse inv = swf::Invert(then(then(s.Matrix, n), c.base));
    if (!inv.ok || s.Stops.empty()) return false;
    out.grad.emplace(inv.M, s, y);
    return true;
  }
  if (swf::BitmapFill(s.Kind)) {
    const swf::Character* ch = c.movie.Character(s.Bitmap);
    // The id comes from the movie and may name no character or one of another kind; both give a
    // null pointer here and no paint.
    auto* bm = ch ? std::get_if<std::shared_ptr<const swf::Bitmap>>(ch) : nullptr;
    if (bm == nullptr) return false;
    auto img = (*bm)->Image();
    if (!img || img->Empty()) return false;
    const swf::Inverse inv = swf::Invert(then(then(s.Matrix, n), c.base));
    if (!inv.ok) return false;
    // The two flags split the four bitmap kinds: FillBitmapRepeat sets both, FillBitmapRepeatHard
    // only repeat, FillBitmapClip only smooth, and the remaining kind neither.
    const bool repeat = s.Kind == swf::FillBitmapRepeat || s.Kind == swf::FillBitmapRepeatHard;
    const bool smooth = s.Kind == swf::FillBitmapRepeat || s.Kind == swf::FillBitmapClip;
    out.bitmap.emplace(*img, inv.M, y, repeat, smooth, (*bm)->Opaque());
    return true;
  }
  return false;
}

void fill(canvas& c, Target& t, std::span<const piece> list, const Paint& p, const swf::Matrix& f) {
  if (!c.ras.Charge(int64_t(list.size()))) return;
  c.mapped.clear();
  for (const piece& e : list) c.mapped.push_back(mapEdge(f, *e.e, e.reversed));
  const base::Rectangle b = box(c, c.mapped, 1).Intersect(t.Clip);
  if (b.Empty()) return;
  c.ras.Reset(b);
  for (const segment& s : c.mapped) {
    if (c.ras.Spent()) return;
    // Each piece starts with its own MoveTo, so the list needs no order. The coverage of pieces
    // adds up, and they only have to close an outline together.
    c.ras.MoveTo(s.X0, s.Y0);
    if (s.Curve) {
      c.ras.QuadTo(s.CX, s.CY, s.X1, s.Y1);
    } else {
      c.ras.LineTo(s.X1, s.Y1);
    }
  }
  c.ras.Draw(t, p);
}

void stroke(canvas& c, Target& t, std::span<const swf::Edge* const> list, const swf::Line& l, const swf::Matrix& f,
            const swf::Matrix& n, const swf::ColorTransform& y) {
  if (!c.ras.Charge(int64_t(list.size()))) return;
  paintSlot p;
  swf::Fill solid;
  solid.Color = l.Color;
  if (!makePaint(c, l.Fill ? *l.Fill : solid, n, y, p)) return;
  // A scaled line uses the square root of the determinant, the mean scale of the matrix:
  // stretching by 4 one way and 1 the other widens it by 2. A NoScale line follows the output
  // scale alone, at 20 units to the pixel.
  const double unit = l.NoScale ? c.scale / 20 : std::sqrt(std::fabs(f.A * f.D - f.B * f.C));
  // h is half the width, and the width is never below c.scale pixels. At scale 2 a NoScale line of
  // 10 units comes to 1 pixel, is raised to 2, and h is 1.
  const double h = std::max(l.Width * unit, c.scale) / 2;
  if (!std::isfinite(h)) return;
  c.mapped.clear();
  for (const swf::Edge* e : list) c.mapped.push_back(mapEdge(f, *e, false));
  const base::Rectangle b = box(c, c.mapped, h + 1).Intersect(t.Clip);
  if (b.Empty()) return;
  c.ras.Reset(b);
  strokeOutline(c.ras, c.mapped, h);
  c.ras.Draw(t, p.get());
}

void drawShape(canvas& c, Target& t, const swf::Shape& s, const swf::Matrix& n, const swf::ColorTransform& y) {
  const swf::Matrix f = then(n, c.base);
  for (const swf::Group& g : s.Groups) {
    const int fills = int(g.Fills.size()), lines = int(g.Lines.size());
    // Charged before the lists grow, so the style counts of a movie are paid for before memory is
    // spent on them.
    if (!c.ras.Charge(int64_t(g.Edges.size()) + fills + lines) || c.failed()) return;
    if (c.fillLists.size() < size_t(fills)) c.fillLists.resize(size_t(fills));
    if (c.lineLists.size() < size_t(lines)) c.lineLists.resize(size_t(lines));
    // Only the lists this group uses are cleared. Those beyond may still hold pointers into
    // earlier shapes, and must not be read before a later group clears them.
    for (int i = 0; i < fills; ++i) c.fillLists[size_t(i)].clear();
    for (int i = 0; i < lines; ++i) c.lineLists[size_t(i)].clear();
    for (const swf::Edge& e : g.Edges) {
      if (e.Line >= 1 && e.Line <= lines) c.lineLists[size_t(e.Line - 1)].push_back(&e);
      // An edge with the same fill on both sides would enter that list once each way and cancel
      // out, so it is left out.
      if (e.Fill0 == e.Fill1) continue;
      // Styles count from 1, and 0 or a number past the end draws nothing. Reversing the Fill0
      // side makes the edges around one fill all run the same way, which the signed coverage needs
      // to add up.
      if (e.Fill0 >= 1 && e.Fill0 <= fills) c.fillLists[size_t(e.Fill0 - 1)].push_back({&e, true});
      if (e.Fill1 >= 1 && e.Fill1 <= fills) c.fillLists[size_t(e.Fill1 - 1)].push_back({&e, false});
    }
    for (int i = 0; i < fills && !c.failed(); ++i) {
      if (c.fillLists[size_t(i)].empty()) continue;
      paintSlot p;
      if (makePaint(c, g.Fills[size_t(i)], n, y, p)) fill(c, t, c.fillLists[size_t(i)], p.get(), f);
    }
    // Strokes come after all fills of the group so that they lie on top of them.
    for (int i = 0; i < lines && !c.failed(); ++i) {
      if (!c.lineLists[size_t(i)].empty()) stroke(c, t, c.lineLists[size_t(i)], g.Lines[size_t(i)], f, n, y);
    }
  }
}

void drawObject(canvas& c, Target& t, const swf::Timeline& tl, const swf::Object& o, int64_t frame, int64_t sub,
                int depth, const swf::Matrix& m, const swf::ColorTransform& x) {
  if (++c.objects > MaxObjects) {
    c.err = ErrTooManyObjects();
    return;
  }
  if (!c.ras.Charge(1)) return;
  swf::ColorTransform own = o.CX;
  if (!o.Name.empty()) {
    auto slot = tl.Colors.find(o.Name);
    if (slot != tl.Colors.end() && slot->second >= 1 && slot->second <= 3 && c.colors[size_t(slot->second - 1)] != -1) {
      const int32_t rgb = c.colors[size_t(slot->second - 1)];
      // A replaced colour multiplies red, green and blue by 0 and adds the new values, so
      // everything in the object takes that one colour. The alpha terms stay, so its fading still
      // works.
      own = swf::ColorTransform{{0, 0, 0, own.Mul[3]},
                                {double((rgb >> 16) & 255), double((rgb >> 8) & 255), double(rgb & 255), own.Add[3]}};
    }
  }
  const swf::Matrix n = then(o.Matrix, m);
  const swf::ColorTransform y = then(own, x);
  const swf::Character* ch = c.movie.Character(o.Char);
  if (ch == nullptr) return;
  if (auto s = std::get_if<std::shared_ptr<const swf::Shape>>(ch)) {
    drawShape(c, t, **s, n, y);
  } else if (auto mo = std::get_if<std::shared_ptr<const swf::Morph>>(ch)) {
    // Making the shape of a ratio takes as long as taking its edges.
    if (!c.ras.Charge(int64_t((*mo)->StartEdges().size()))) return;
    drawShape(c, t, (*mo)->At(o.Ratio), n, y);
  } else if (auto sp = std::get_if<std::shared_ptr<const swf::Sprite>>(ch)) {
    const swf::Timeline& st = (*sp)->Timeline;
    // Leaving here also protects the remainder below from a division by zero.
    if (st.Frames.empty()) return;
    const int64_t g = std::max<int64_t>(0, frame - o.Placed) + sub;
    drawTimeline(c, t, st, depth + 1, g % int64_t(st.Frames.size()), g, n, y);
  }
}

// Source-over of content onto t through the alpha of mask.
void composite(canvas& c, Target& t, const layer& content, const layer& mask) {
  const base::Rectangle r = content.t.Dirty.Intersect(mask.t.Dirty);
  if (r.Empty() || !c.ras.Charge(int64_t(r.Dx()) * r.Dy())) return;
  if (c.cover.size() < size_t(r.Dx())) c.cover.resize(size_t(r.Dx()));
  for (int y = r.Min.Y; y < r.Max.Y; ++y) {
    // One offset serves all three buffers, so t has to share the layers' stride of width * 4.
    const size_t off = size_t(y) * t.Stride + size_t(r.Min.X) * 4;
    const uint8_t* m = mask.pix.data() + off;
    AlphaOf(m, c.cover.data(), r.Dx());
    BlendSpan(t.Pixels + off, content.pix.data() + off, c.cover.data(), r.Dx());
  }
  // BlendSpan writes past the rasteriser, so the box is widened by hand. When t is itself a layer,
  // release clears by this box and the outer composite reads by it.
  t.Dirty = t.Dirty.Union(r);
}

void drawList(canvas& c, Target& t, const swf::Timeline& tl, std::span<const swf::Object> list, int64_t frame,
              int64_t sub, int depth, const swf::Matrix& m, const swf::ColorTransform& x) {
  size_t i = 0;
  while (i < list.size() && !c.failed()) {
    const swf::Object& o = list[i];
    if (o.ClipDepth == 0) {
      drawObject(c, t, tl, o, frame, sub, depth, m, x);
      ++i;
      continue;
    }
    // The clip covers the run of following objects up to its ClipDepth. With ClipDepth 5 and
    // depths 3, 5, 7 after it, the run ends before 7. The scan stops at the first deeper object,
    // so the list has to be in order of depth.
    size_t end = i + 1;
    while (end < list.size() && list[end].Depth <= o.ClipDepth) ++end;
    // A clip object is never drawn for itself; with nothing to clip it is just skipped.
    if (end > i + 1) {
      auto mask = c.acquire();
      // If the mask was refused, content takes over its error, so the one test below covers both.
      // If only content was refused, the mask is still held and must be released.
      auto content = mask ? c.acquire() : std::move(mask);
      if (!content) {
        if (mask) c.release(*mask);
        c.err = content.error();
        return;
      }
      mask->t.Clip = t.Clip;
      // maskTransform takes the place of x, and its zero factors wipe out the object's own colours
      // and fading: any paint ends up with alpha 255.
      drawObject(c, mask->t, tl, o, frame, sub, depth, m, maskTransform);
      // Only what the mask lets through needs drawing.
      content->t.Clip = mask->t.Dirty.Intersect(t.Clip);
      if (!content->t.Clip.Empty() && !c.failed()) {
        drawList(c, content->t, tl, list.subspan(i + 1, end - i - 1), frame, sub, depth, m, x);
        composite(c, t, *content, *mask);
      }
      // Reached after a failure inside the clip too, so both buffers go back cleared whatever
      // happened.
      c.release(*content);
      c.release(*mask);
    }
    i = end;
  }
}

void drawTimeline(canvas& c, Target& t, const swf::Timeline& tl, int depth, int64_t frame, int64_t sub,
                  const swf::Matrix& m, const swf::ColorTransform& x) {
  // Sprites that contain themselves would recurse for ever; past MaxNesting they are quietly left
  // out, without an error.
  if (tl.Frames.empty() || depth > MaxNesting) return;
  const int64_t f = frame % int64_t(tl.Frames.size());
  drawList(c, t, tl, tl.Frames[size_t(f)], f, sub, depth, m, x);
}

}  // namespace

const base::Error& ErrTooManyObjects() {
  static const base::Error e = base::Errorf("raster: more than %d objects in one frame", MaxObjects);
  return e;
}

const base::Error& ErrTooComplex() {
  static const base::Error e = base::Error::New("raster: frame too complex");
  return e;
}

const base::Error& ErrTooManyLayers() {
  static const base::Error e = base::Error::New("raster: clip layers nested too deep");
  return e;
}

std::array<int64_t, 2> OutputSize(const swf::Rect& area, double scale) {
  const double k = (scale > 0 ? scale : 1) / 20;
  auto side = [k](int32_t lo, int32_t hi) {
    // Subtracting as double avoids the overflow an int32_t difference could have. A side of 11000
    // units at scale 1 is 550 pixels.
    const double v = std::round((double(hi) - lo) * k);
    // A side that rounds to 0, is negative or is not a number becomes 1, and the cap keeps an
    // infinite one within int64_t.
    return v >= 1 ? int64_t(std::min(v, 1e15)) : int64_t(1);
  };
  return {side(area.XMin, area.XMax), side(area.YMin, area.YMax)};
}

base::Result<imaging::Image> Render(const swf::Movie& m, const swf::Timeline& timeline, int frame, int subframe,
                                    const swf::Rect& area, double scale, const Colors& colors) {
  Work frameOnly{swf::maxRasterWork};
  return Render(m, timeline, frame, subframe, area, scale, colors, frameOnly);
}

base::Result<imaging::Image> Render(const swf::Movie& m, const swf::Timeline& timeline, int frame, int subframe,
                                    const swf::Rect& area, double scale, const Colors& colors, Work& work) {
  if (work.Left <= 0) return base::Fail(ErrTooComplex());
  const double s = scale > 0 ? scale : 1;
  const auto [w, h] = OutputSize(area, s);
  TRY(imaging::CheckSize(w, h));
  TRY_ASSIGN(imaging::MutableImage out, imaging::MutableImage::New(base::Rectangle::Rect(0, 0, int(w), int(h))));
  // Declared before the canvas, which holds references into it, so that it is destroyed after the
  // canvas and the record is not lent out while still in use.
  scratchLoan loan;
  scratch& reuse = *loan.s;
  const int64_t allowed = std::min(swf::maxRasterWork, work.Left);
  reuse.ras.Budget(allowed);
  canvas c(m, s, colors, reuse);
  const double k = s / 20;
  // Maps the corner of area to pixel 0. At scale 2 with XMin 100, k is 0.1, so x = 100 lands on 0
  // and x = 300 on 20.
  c.base = swf::Matrix{k, 0, 0, k, -k * area.XMin, -k * area.YMin};
  c.width = int(w);
  c.height = int(h);
  Target t{out.Data(), c.width, c.height, size_t(out.Stride()), {}, base::Rectangle::Rect(0, 0, c.width, c.height)};
  drawTimeline(c, t, timeline, 0, std::max(frame, 0), std::max(subframe, 0), swf::Matrix{}, swf::ColorTransform{});
  // Subtracted before the error is looked at, so a failed render is paid for as well. With 1000
  // allowed and 300 left, 700 come off; once spent, the whole allowance does.
  work.Left -= c.ras.Spent() ? allowed : allowed - c.ras.Left();
  if (c.err) return base::Fail(c.err);
  return out.Freeze();
}

}  // namespace raster
