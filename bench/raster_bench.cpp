// The rasteriser against a well-known one on the same paths: one character
// frame (raster_scene.h) drawn at every density 1 to 8 by Render and by
// Cairo. BM_RasterVsCairo times both in each iteration and reports
// cairo/ours, the factor by which Render is faster, and the mean channel
// difference between the two pictures. BM_RasterError measures how far
// each picture is from one Cairo draws 16 x 16 times finer, so that a
// faster rasteriser that draws worse shows, even by a fault it makes at
// every density.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench/raster_scene.h"
#include "native/raster/render.h"

namespace {

using bench::scene;
using bench::sceneFill;
using bench::scenePart;

struct cairoScene {
  const scene& s;
  double k;  // output pixels per twip
  cairo_surface_t* bitmap = nullptr;

  cairoScene(const scene& s, int density) : s(s), k(density / 20.0) {
    bitmap = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, s.bitmapSize, s.bitmapSize);
    cairo_surface_flush(bitmap);
    unsigned char* data = cairo_image_surface_get_data(bitmap);
    const int stride = cairo_image_surface_get_stride(bitmap);
    for (int y = 0; y < s.bitmapSize; ++y) {
      for (int x = 0; x < s.bitmapSize; ++x) {
        const unsigned char* p =
            reinterpret_cast<const unsigned char*>(s.bitmapPixels.data()) + (y * s.bitmapSize + x) * 4;
        const uint32_t argb = uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
        std::memcpy(data + y * stride + x * 4, &argb, 4);
      }
    }
    cairo_surface_mark_dirty(bitmap);
  }
  ~cairoScene() { cairo_surface_destroy(bitmap); }

  double px(int32_t x) const { return (x - s.area.xmin) * k; }
  double py(int32_t y) const { return (y - s.area.ymin) * k; }

  void path(cairo_t* cr, const scenePart& p) const {
    cairo_new_path(cr);
    double x = px(p.start.x), y = py(p.start.y);
    cairo_move_to(cr, x, y);
    for (const bench::sceneEdge& e : p.edges) {
      const double ex = px(e.to.x), ey = py(e.to.y);
      if (e.control) {
        const double cx = px(e.control->x), cy = py(e.control->y);
        cairo_curve_to(cr, x + 2.0 / 3 * (cx - x), y + 2.0 / 3 * (cy - y), ex + 2.0 / 3 * (cx - ex),
                       ey + 2.0 / 3 * (cy - ey), ex, ey);
      } else {
        cairo_line_to(cr, ex, ey);
      }
      x = ex, y = ey;
    }
  }

  // The paint's own space to output pixels.
  cairo_matrix_t toPixels(const testkit::SwfMatrix& m) const {
    cairo_matrix_t c;
    cairo_matrix_init(&c, m.a * k, m.b * k, m.c * k, m.d * k, px(int32_t(m.tx)), py(int32_t(m.ty)));
    cairo_matrix_invert(&c);
    return c;
  }

  void fill(cairo_t* cr, const scenePart& p) const {
    path(cr, p);
    cairo_pattern_t* pat = nullptr;
    switch (p.fill) {
      case sceneFill::solid:
        cairo_set_source_rgba(cr, p.color.r / 255.0, p.color.g / 255.0, p.color.b / 255.0, p.color.a / 255.0);
        break;
      case sceneFill::linear:
      case sceneFill::radial: {
        pat = p.fill == sceneFill::linear ? cairo_pattern_create_linear(-16384, 0, 16384, 0)
                                          : cairo_pattern_create_radial(0, 0, 0, 0, 0, 16384);
        cairo_pattern_add_color_stop_rgb(pat, 0, 250 / 255.0, 220 / 255.0, 60 / 255.0);
        cairo_pattern_add_color_stop_rgb(pat, 128 / 255.0, 200 / 255.0, 40 / 255.0, 40 / 255.0);
        cairo_pattern_add_color_stop_rgb(pat, 1, 40 / 255.0, 40 / 255.0, 160 / 255.0);
        break;
      }
      case sceneFill::bitmap:
        pat = cairo_pattern_create_for_surface(bitmap);
        cairo_pattern_set_extend(pat, CAIRO_EXTEND_REPEAT);
        cairo_pattern_set_filter(pat, CAIRO_FILTER_BILINEAR);
        break;
    }
    if (pat) {
      const cairo_matrix_t m = toPixels(p.matrix);
      cairo_pattern_set_matrix(pat, &m);
      cairo_set_source(cr, pat);
    }
    cairo_fill(cr);
    if (pat) cairo_pattern_destroy(pat);
  }

  int width() const { return int(std::lround((s.area.xmax - s.area.xmin) * k)); }
  int height() const { return int(std::lround((s.area.ymax - s.area.ymin) * k)); }

  // The scene onto out, whose pixel (0, 0) is the scene's pixel (x0, y0).
  void drawOn(cairo_surface_t* out, int x0 = 0, int y0 = 0) const {
    cairo_t* cr = cairo_create(out);
    cairo_translate(cr, -x0, -y0);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    for (const scenePart& p : s.before) fill(cr, p);
    cairo_save(cr);
    path(cr, s.clip);
    cairo_clip(cr);
    for (const scenePart& p : s.masked) fill(cr, p);
    cairo_restore(cr);
    for (const scenePart& p : s.after) fill(cr, p);
    cairo_destroy(cr);
    cairo_surface_flush(out);
  }

  cairo_surface_t* draw() const {
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width(), height());
    drawOn(out);
    return out;
  }
};

struct ours {
  swf::Movie movie;
  swf::Rect area;
  explicit ours(const scene& s) {
    auto m = swf::Parse(bench::sceneMovie(s));
    if (!m) std::abort();
    movie = std::move(*m);
    area = {s.area.xmin, s.area.xmax, s.area.ymin, s.area.ymax};
  }
  imaging::Image draw(int density) const {
    auto img = raster::Render(movie, movie.Root, 0, 0, area, density, raster::NoColors);
    if (!img) std::abort();
    return *img;
  }
};

// Mean absolute difference per channel between the two pictures.
double difference(const imaging::Image& a, cairo_surface_t* b) {
  const unsigned char* data = cairo_image_surface_get_data(b);
  const int stride = cairo_image_surface_get_stride(b);
  double sum = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      uint32_t argb;
      std::memcpy(&argb, data + y * stride + x * 4, 4);
      const imaging::RGBA c = a.At(x, y);
      sum += std::abs(int(c.R) - int(argb >> 16 & 255)) + std::abs(int(c.G) - int(argb >> 8 & 255)) +
             std::abs(int(c.B) - int(argb & 255)) + std::abs(int(c.A) - int(argb >> 24));
    }
  }
  return sum / (4.0 * a.Width() * a.Height());
}

void BM_RasterCharacter(benchmark::State& state) {
  const scene s = bench::characterScene();
  const ours o(s);
  for (auto _ : state) benchmark::DoNotOptimize(o.draw(int(state.range(0))));
}
BENCHMARK(BM_RasterCharacter)->DenseRange(1, 8)->Unit(benchmark::kMicrosecond);

void BM_CairoCharacter(benchmark::State& state) {
  const scene s = bench::characterScene();
  const cairoScene c(s, int(state.range(0)));
  for (auto _ : state) cairo_surface_destroy(c.draw());
}
BENCHMARK(BM_CairoCharacter)->DenseRange(1, 8)->Unit(benchmark::kMicrosecond);

void BM_RasterVsCairo(benchmark::State& state) {
  const int density = int(state.range(0));
  const scene s = bench::characterScene();
  const ours o(s);
  const cairoScene c(s, density);
  using clock = std::chrono::steady_clock;
  clock::duration mine{}, theirs{};
  for (auto _ : state) {
    const auto t0 = clock::now();
    benchmark::DoNotOptimize(o.draw(density));
    const auto t1 = clock::now();
    cairo_surface_destroy(c.draw());
    const auto t2 = clock::now();
    mine += t1 - t0;
    theirs += t2 - t1;
  }
  const double n = double(state.iterations());
  state.counters["ours_us"] = std::chrono::duration<double, std::micro>(mine).count() / n;
  state.counters["cairo_us"] = std::chrono::duration<double, std::micro>(theirs).count() / n;
  state.counters["cairo/ours"] = double(theirs.count()) / double(mine.count());
  cairo_surface_t* ref = c.draw();
  state.counters["mean_diff"] = difference(o.draw(density), ref);
  cairo_surface_destroy(ref);
}
BENCHMARK(BM_RasterVsCairo)->DenseRange(1, 8)->Unit(benchmark::kMicrosecond);

// A Cairo pixel (premultiplied ARGB in a native word) in R, G, B, A order.
void cairoRGBA(const unsigned char* from, uint8_t* to) {
  uint32_t argb;
  std::memcpy(&argb, from, 4);
  to[0] = uint8_t(argb >> 16), to[1] = uint8_t(argb >> 8), to[2] = uint8_t(argb), to[3] = uint8_t(argb >> 24);
}

// The scene at a density as a 16 x 16 supersampled picture: drawn by Cairo
// at 16 times the density, in tiles so that no image gets large, each pixel
// the mean of its 256 samples (premultiplied RGBA). Nothing of Render takes
// part, so the reference shares none of its faults: edges are placed to
// 1/16 of a pixel by another rasteriser, and the paints are Cairo's, so that
// the figures also hold the small differences of gradient and bitmap
// sampling between the two.
std::vector<uint8_t> supersampled(const scene& sc, int density) {
  constexpr int sub = 16, tile = 64;  // output pixels a tile side
  const cairoScene fine(sc, density * sub);
  const int w = cairoScene(sc, density).width(), h = cairoScene(sc, density).height();
  std::vector<uint8_t> out(size_t(w) * h * 4);
  cairo_surface_t* part = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, tile * sub, tile * sub);
  const int stride = cairo_image_surface_get_stride(part);
  std::vector<uint32_t> sums(size_t(tile) * tile * 4);
  for (int ty = 0; ty < h; ty += tile) {
    for (int tx = 0; tx < w; tx += tile) {
      cairo_t* clear = cairo_create(part);
      cairo_set_operator(clear, CAIRO_OPERATOR_CLEAR);
      cairo_paint(clear);
      cairo_destroy(clear);
      fine.drawOn(part, tx * sub, ty * sub);
      const unsigned char* data = cairo_image_surface_get_data(part);
      const int tw = std::min(tile, w - tx), th = std::min(tile, h - ty);
      std::fill(sums.begin(), sums.end(), 0);
      for (int y = 0; y < th * sub; ++y) {
        for (int x = 0; x < tw * sub; ++x) {
          uint8_t rgba[4];
          cairoRGBA(data + size_t(y) * size_t(stride) + size_t(x) * 4, rgba);
          uint32_t* s = &sums[(size_t(y / sub) * tile + size_t(x / sub)) * 4];
          for (int c = 0; c < 4; ++c) s[c] += rgba[c];
        }
      }
      for (int y = 0; y < th; ++y) {
        for (int x = 0; x < tw; ++x) {
          for (int c = 0; c < 4; ++c) {
            const uint32_t s = sums[(size_t(y) * tile + size_t(x)) * 4 + size_t(c)];
            out[(size_t(ty + y) * w + size_t(tx + x)) * 4 + size_t(c)] = uint8_t((s + sub * sub / 2) / (sub * sub));
          }
        }
      }
    }
  }
  cairo_surface_destroy(part);
  return out;
}

// Per channel (R, G, B, A), the mean and the 99.9th percentile of the
// absolute differences between two pictures of w x h RGBA pixels.
struct errors {
  std::array<double, 4> mean{}, p999{};
};

errors compare(const uint8_t* a, const uint8_t* b, size_t pixels) {
  std::array<std::array<uint64_t, 256>, 4> counts{};
  for (size_t i = 0; i < pixels * 4; ++i) ++counts[i % 4][size_t(std::abs(int(a[i]) - int(b[i])))];
  errors e;
  for (int c = 0; c < 4; ++c) {
    uint64_t sum = 0, seen = 0;
    for (int d = 0; d < 256; ++d) sum += counts[size_t(c)][size_t(d)] * uint64_t(d);
    e.mean[size_t(c)] = double(sum) / double(pixels);
    const uint64_t rank = pixels - pixels / 1000;  // pixels at or below the percentile
    for (int d = 0; d < 256; ++d) {
      seen += counts[size_t(c)][size_t(d)];
      if (seen >= rank) {
        e.p999[size_t(c)] = d;
        break;
      }
    }
  }
  return e;
}

// The picture of the scene that a rasteriser draws, as premultiplied RGBA.
std::vector<uint8_t> ourPixels(const ours& o, int density) {
  const imaging::Image img = o.draw(density);
  std::vector<uint8_t> out(size_t(img.Width()) * img.Height() * 4);
  for (int y = 0; y < img.Height(); ++y) {
    std::memcpy(&out[size_t(y) * img.Width() * 4], img.Data() + size_t(y) * size_t(img.Stride()),
                size_t(img.Width()) * 4);
  }
  return out;
}

std::vector<uint8_t> cairoPixels(const cairoScene& c) {
  cairo_surface_t* s = c.draw();
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  std::vector<uint8_t> out(size_t(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) cairoRGBA(data + y * stride + x * 4, &out[(size_t(y) * w + size_t(x)) * 4]);
  }
  cairo_surface_destroy(s);
  return out;
}

// Arguments: the density, and 0 for Render or 1 for Cairo. The iterations
// draw the picture; the counters are its error against Cairo's supersampled
// one: mean_R to mean_A and p999_R to p999_A in channel levels. Cairo's own
// figures are the floor: its anti-aliasing against its own paints.
void BM_RasterError(benchmark::State& state) {
  const int density = int(state.range(0));
  const bool cairo = state.range(1) == 1;
  const scene s = bench::characterScene();
  const ours o(s);
  const cairoScene c(s, density);
  static std::map<int, std::vector<uint8_t>> references;
  auto ref = references.find(density);
  if (ref == references.end()) ref = references.emplace(density, supersampled(s, density)).first;
  std::vector<uint8_t> picture;
  for (auto _ : state) {
    picture = cairo ? cairoPixels(c) : ourPixels(o, density);
    benchmark::DoNotOptimize(picture.data());
  }
  if (picture.size() != ref->second.size()) std::abort();
  const errors e = compare(picture.data(), ref->second.data(), picture.size() / 4);
  const char* names[4] = {"R", "G", "B", "A"};
  for (int i = 0; i < 4; ++i) {
    state.counters[std::string("mean_") + names[i]] = e.mean[size_t(i)];
    state.counters[std::string("p999_") + names[i]] = e.p999[size_t(i)];
  }
  state.SetLabel(cairo ? "cairo" : "ours");
}
BENCHMARK(BM_RasterError)->ArgsProduct({benchmark::CreateDenseRange(1, 8, 1), {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// Crafted movies of a few hundred bytes that ask for far more work than any
// real frame: every kind of work there is, multiplied by sprites that place
// each other ten times (10,000 objects, well under the object budget).
// Drawn over 1000 x 1000 pixels, each ends in "too complex"; the time is
// what a frame can cost at most.
std::string tenTimes(uint16_t inner, uint16_t id, std::optional<testkit::SwfCxform> cx = {}) {
  std::string tags;
  for (uint16_t d = 1; d <= 10; ++d) tags += testkit::PlaceObject2({.depth = d, .id = inner, .cx = cx});
  return testkit::DefineSprite(id, 1, tags + testkit::ShowFrame() + testkit::End());
}

// g++ 12 takes the optionals of a style change copied inside the record
// variants, as the vector grows, for uninitialised.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
std::string craftedMovie(int kind) {
  using namespace testkit;
  constexpr int32_t side = 20000;
  SwfStyles styles;
  std::vector<SwfShapeRecord> records;
  std::string tags;
  std::optional<SwfCxform> cx;
  auto from = [&](std::optional<uint32_t> fill, std::optional<uint32_t> line) {
    SwfStyleChange start;
    start.move = std::pair{0, 0};
    start.fill0 = 0u;
    start.fill1 = fill.value_or(0);
    start.line = line.value_or(0);
    records.push_back(start);
  };
  auto square = [&](const SwfFill& f) {
    styles.fills.push_back(f);
    from(1u, {});
    for (auto [dx, dy] : {std::pair{side, 0}, {0, side}, {-side, 0}, {0, -side}})
      records.push_back(SwfStraight{dx, dy});
  };
  const std::string texels(16, '\x7f');
  switch (kind) {
    case 0:  // an opaque colour over the whole frame
      square(SwfFill{.color = {200, 30, 30, 255}});
      break;
    case 1:  // a radial gradient
      square(SwfFill{.kind = 0x12,
                     .matrix = {.a = 0.5, .d = 0.5, .tx = side / 2, .ty = side / 2},
                     .stops = {{0, {250, 220, 60, 255}}, {255, {40, 40, 160, 255}}}});
      break;
    case 2:  // a smoothed repeating bitmap
    case 3:  // the same under a colour transform
      tags += DefineBitsLossless(false, 900, 5, 2, 2, texels);
      square(SwfFill{.kind = 0x40, .matrix = {.a = 20, .d = 20}, .bitmap = 900});
      if (kind == 3) cx = SwfCxform{.mul = std::vector<int>{200, 256, 256, 256}};
      break;
    case 4:  // 200 edges each crossing every row
      styles.fills.push_back(SwfFill{.color = {30, 30, 200, 255}});
      from(1u, {});
      for (int i = 0; i < 100; ++i)
        records.push_back(SwfStraight{100, side}), records.push_back(SwfStraight{100, -side});
      records.push_back(SwfStraight{-side, 0});
      break;
    case 5:  // a wide stroke of curves, each flattened into discs of many corners
      styles.lines.push_back(SwfLine{.width = 2000, .color = {30, 200, 30, 255}});
      from({}, 1u);
      for (int i = 0; i < 50; ++i) records.push_back(SwfCurve{200, side, 200, -side});
      break;
  }
  tags += DefineShape(3, 1, {0, side, 0, side}, styles, records);
  tags += tenTimes(1, 2, cx) + tenTimes(2, 3) + tenTimes(3, 4) + tenTimes(4, 5);
  return SwfMovie(tags + PlaceObject2({.depth = 1, .id = 5}) + ShowFrame() + End());
}
#pragma GCC diagnostic pop

void BM_RasterTooComplex(benchmark::State& state) {
  const std::string bytes = craftedMovie(int(state.range(0)));
  auto m = swf::Parse(bytes);
  if (!m) std::abort();
  for (auto _ : state) {
    auto img = raster::Render(*m, m->Root, 0, 0, {0, 20000, 0, 20000}, 1, raster::NoColors);
    if (img || !img.error().Is(raster::ErrTooComplex())) std::abort();
  }
  state.counters["movie_bytes"] = double(bytes.size());
  const char* kinds[] = {"solid fills",        "radial gradient", "bitmap",
                         "transformed bitmap", "tall edges",      "wide curved stroke"};
  state.SetLabel(kinds[state.range(0)]);
}
BENCHMARK(BM_RasterTooComplex)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

}  // namespace
