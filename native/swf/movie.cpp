/*
 * Loads a whole movie file and answers lookups and bounds queries on it. Parse checks the
 * signature, copies or inflates the body, reads the frame header and lets timelineReader fill the
 * Movie from the tags. Bounds come last, because a timeline may show characters defined after it.
 * bounds and charBounds call each other down through nested sprites, and each timeline caches its
 * result. Parse fills those caches up front, so later const calls only read them.
 */
#include "native/swf/movie.h"

#include <cmath>
#include <limits>

#include "internal/base/format.h"
#include "internal/imaging/zlib.h"
#include "native/swf/limits.h"
#include "native/swf/reader.h"
#include "native/swf/timeline.h"

namespace swf {
namespace {

// Bounds accumulator.
struct bbox {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool any = false;
  void add(Matrix::Point p) {
    if (!any) {
      minX = maxX = p.X;
      minY = maxY = p.Y;
      any = true;
      return;
    }
    minX = std::min(minX, p.X);
    minY = std::min(minY, p.Y);
    maxX = std::max(maxX, p.X);
    maxY = std::max(maxY, p.Y);
  }
};

// floor or ceil of v as a 32-bit integer, clamped: matrices scaled far
// enough would otherwise overflow the conversion.
int32_t toInt32(double v) {
  // std::clamp would pass NaN through, and converting NaN to an integer is undefined.
  if (std::isnan(v)) return 0;
  constexpr double lo = std::numeric_limits<int32_t>::min();
  constexpr double hi = std::numeric_limits<int32_t>::max();
  return int32_t(std::clamp(v, lo, hi));
}

}  // namespace

const swf::Character* Movie::Character(uint16_t id) const {
  auto it = chars.find(id);
  return it == chars.end() ? nullptr : &it->second;
}

const swf::Sprite* Movie::Sprite(std::string_view name) const {
  auto e = exports.find(std::string(name));
  if (e == exports.end()) return nullptr;
  const swf::Character* c = Character(e->second);
  if (c == nullptr) return nullptr;
  auto s = std::get_if<std::shared_ptr<const swf::Sprite>>(c);
  return s ? s->get() : nullptr;
}

Rect Movie::TimelineBounds(const Timeline& t) const { return bounds(t, 0); }

Rect Movie::bounds(const Timeline& t, int level) const {
  if (t.bounds) return *t.bounds;
  bbox box;
  for (const auto& frame : t.Frames) {
    for (const Object& o : frame) {
      std::optional<Rect> r = charBounds(o.Char, level);
      if (!r) continue;
      // A rotation or skew can make any corner the outermost one, so all four are transformed.
      box.add(o.Matrix.Apply(r->XMin, r->YMin));
      box.add(o.Matrix.Apply(r->XMax, r->YMin));
      box.add(o.Matrix.Apply(r->XMin, r->YMax));
      box.add(o.Matrix.Apply(r->XMax, r->YMax));
    }
  }
  Rect out;
  if (box.any) {
    // Minima round down and maxima up, so the integer box still encloses the exact one.
    out.XMin = toInt32(std::floor(box.minX));
    out.XMax = toInt32(std::ceil(box.maxX));
    out.YMin = toInt32(std::floor(box.minY));
    out.YMax = toInt32(std::ceil(box.maxY));
  }
  t.bounds = out;
  return out;
}

std::optional<Rect> Movie::charBounds(uint16_t id, int level) const {
  const swf::Character* c = Character(id);
  if (c == nullptr) return std::nullopt;
  if (auto s = std::get_if<std::shared_ptr<const Shape>>(c)) return (*s)->Bounds;
  if (auto m = std::get_if<std::shared_ptr<const Morph>>(c)) {
    const Rect& a = (*m)->StartBounds;
    const Rect& b = (*m)->EndBounds;
    return Rect{std::min(a.XMin, b.XMin), std::max(a.XMax, b.XMax), std::min(a.YMin, b.YMin), std::max(a.YMax, b.YMax)};
  }
  if (auto s = std::get_if<std::shared_ptr<const swf::Sprite>>(c)) {
    const Timeline& t = (*s)->Timeline;
    // The level limit ends the recursion for a sprite that contains itself, directly or through
    // others.
    if (t.Frames.empty() || level > maxBoundsLevel) return std::nullopt;
    Rect r = bounds(t, level + 1);
    // An all-zero box means nothing visible. Returning it would pull the parent's box towards the
    // sprite's origin.
    if (r == Rect{}) return std::nullopt;
    return r;
  }
  return std::nullopt;
}

base::Result<Movie> Parse(std::span<const uint8_t> file) {
  // Guards the three signature bytes, the version at index 3 and the subspan from 8 below.
  if (file.size() < 8) return base::Fail(ErrTruncated());
  std::string_view sig(reinterpret_cast<const char*>(file.data()), 3);
  auto data = std::make_shared<movieBytes>();
  std::span<const uint8_t> rest = file.subspan(8);
  if (sig == "FWS") {
    data->bytes.assign(reinterpret_cast<const char*>(rest.data()), rest.size());
  } else if (sig == "CWS") {
    // The extra byte tells output that just fits the cap from output that exceeds it.
    imaging::Inflated in = imaging::InflateZlib(rest, maxMovieBytes + 1);
    if (in.data.size() > maxMovieBytes) return base::Fail(ErrTooLarge());
    // A damaged stream is refused only if it gave no output; otherwise parsing goes on with what
    // was inflated.
    if (!in.err.ok() && in.data.empty()) return base::Fail(in.err);
    data->bytes = std::move(in.data);
  } else {
    return base::Failf("swf: unknown signature %q", sig);
  }
  Movie m;
  m.Version = file[3];
  // The Movie shares ownership of the buffer that body views, so the bytes outlive this function.
  m.bytes = data;
  std::span<const uint8_t> body(reinterpret_cast<const uint8_t*>(data->bytes.data()), data->bytes.size());
  reader r(body);
  m.Bounds = r.rect();
  r.u16();  // frame rate
  r.u16();  // frame count: the ShowFrame tags decide
  if (r.failed()) return base::Fail(r.error());
  budget b;
  timelineReader tr(m, b);
  TRY_ASSIGN(m.Root, tr.read(body.subspan(r.offset()), 0));
  for (const auto& [id, c] : m.chars) {
    if (auto s = std::get_if<std::shared_ptr<const swf::Sprite>>(&c)) m.bounds((*s)->Timeline, 0);
  }
  m.bounds(m.Root, 0);
  return m;
}

base::Result<Movie> Parse(std::string_view file) {
  return Parse(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(file.data()), file.size()));
}

}  // namespace swf
