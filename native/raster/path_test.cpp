#include "native/raster/path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace raster {
namespace {

struct pt {
  double x, y;
};

// One piece of an outline: a straight segment, or a quadratic curve when
// it has a control point.
struct seg {
  pt a, b;
  std::optional<pt> c = std::nullopt;
};

std::vector<seg> polygon(std::initializer_list<pt> pts) {
  std::vector<seg> out;
  const std::vector<pt> v(pts);
  for (size_t i = 0; i < v.size(); ++i) out.push_back({v[i], v[(i + 1) % v.size()]});
  return out;
}

std::vector<seg> operator+(std::vector<seg> a, const std::vector<seg>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

void addPieces(Rasterizer& r, const std::vector<seg>& segs) {
  for (const seg& s : segs) {
    r.MoveTo(s.a.x, s.a.y);
    if (s.c) {
      r.QuadTo(s.c->x, s.c->y, s.b.x, s.b.y);
    } else {
      r.LineTo(s.b.x, s.b.y);
    }
  }
}

TEST(Coverage, AbsoluteSignedAreaCappedAtOne) {
  const auto square = polygon({{1, 1}, {3, 1}, {3, 3}, {1, 3}});
  const auto reversed = polygon({{1, 1}, {1, 3}, {3, 3}, {3, 1}});
  struct probe {
    int x, y;
    double want;
  };
  struct Case {
    const char* name;
    std::vector<seg> outline;
    std::vector<probe> probes;
  };
  const Case cases[] = {
      {"square", square, {{1, 1, 1}, {2, 2, 1}, {0, 0, 0}, {3, 2, 0}, {2, 3, 0}}},
      {"either orientation", reversed, {{1, 1, 1}, {2, 2, 1}, {0, 1, 0}}},
      {"half a pixel", polygon({{1.5, 1}, {3, 1}, {3, 2}, {1.5, 2}}), {{1, 1, 0.5}, {2, 1, 1}}},
      {"quarter of a pixel", polygon({{1.5, 1.5}, {2, 1.5}, {2, 2}, {1.5, 2}}), {{1, 1, 0.25}}},
      {"diagonal halves a pixel", polygon({{0, 0}, {4, 0}, {0, 4}}), {{1, 2, 0.5}, {0, 0, 1}, {3, 3, 0}}},
      // Overlaps of one orientation make a union; opposite ones cancel.
      {"union", square + polygon({{2, 2}, {4, 2}, {4, 4}, {2, 4}}), {{2, 2, 1}, {1, 1, 1}, {3, 3, 1}, {1, 3, 0}}},
      {"hole", polygon({{0, 0}, {5, 0}, {5, 5}, {0, 5}}) + reversed, {{2, 2, 0}, {0, 0, 1}, {4, 4, 1}}},
      // Pieces in any order that together close an outline.
      {"open pieces", {{{3, 3}, {1, 3}}, {{1, 1}, {3, 1}}, {{1, 3}, {1, 1}}, {{3, 1}, {3, 3}}}, {{1, 1, 1}, {2, 2, 1}}},
      // Geometry beyond the box still counts for the pixels inside it.
      {"left of the box", polygon({{-20, 1}, {2, 1}, {2, 3}, {-20, 3}}), {{0, 1, 1}, {1, 2, 1}, {2, 1, 0}}},
      {"right of the box", polygon({{2, 1}, {40, 1}, {40, 3}, {2, 3}}), {{3, 1, 1}, {4, 2, 1}, {1, 1, 0}}},
      {"above and below the box", polygon({{1, -9}, {2, -9}, {2, 30}, {1, 30}}), {{1, 0, 1}, {1, 4, 1}, {2, 2, 0}}},
      {"curve", {{{0, 0}, {4, 0}}, {{4, 0}, {4, 4}}, {{4, 4}, {0, 0}, pt{4, 0}}}, {{3, 0, 1}, {0, 3, 0}}},
  };
  for (const Case& c : cases) {
    Rasterizer r;
    r.Reset(base::Rectangle::Rect(0, 0, 5, 5));
    addPieces(r, c.outline);
    for (const probe& p : c.probes) {
      EXPECT_NEAR(r.Coverage(p.x, p.y), p.want, 1e-6) << c.name << " at " << p.x << "," << p.y;
    }
  }
}

TEST(Coverage, BoxOffsetAndReuse) {
  Rasterizer r;
  // A first path left undrawn must not leak into the next one.
  r.Reset(base::Rectangle::Rect(0, 0, 8, 8));
  addPieces(r, polygon({{0, 0}, {8, 0}, {8, 8}, {0, 8}}));
  r.Reset(base::Rectangle::Rect(10, 20, 14, 24));
  addPieces(r, polygon({{11, 21}, {12, 21}, {12, 22}, {11, 22}}));
  EXPECT_NEAR(r.Coverage(1, 1), 1, 1e-6);
  EXPECT_NEAR(r.Coverage(0, 0), 0, 1e-6);
  EXPECT_NEAR(r.Coverage(2, 1), 0, 1e-6);
}

TEST(Coverage, NotANumberIsLeftOut) {
  Rasterizer r;
  r.Reset(base::Rectangle::Rect(0, 0, 4, 4));
  addPieces(r, polygon({{0, 0}, {4, 0}, {4, 4}, {0, 4}}));
  r.MoveTo(NAN, 1);
  r.LineTo(2, NAN);
  r.MoveTo(1e300, 1);
  r.LineTo(-1e300, 3);
  r.LineTo(1e300, 1);
  EXPECT_NEAR(r.Coverage(2, 2), 1, 1e-6);
}

class uniformPaint : public Paint {
 public:
  explicit uniformPaint(imaging::RGBA c) : c_(c) {}
  void Span(int, int, int n, uint8_t* out) const override {
    for (int i = 0; i < n; ++i) std::memcpy(out + 4 * i, &c_, 4);
  }
  std::optional<imaging::RGBA> Uniform() const override { return c_; }

 private:
  imaging::RGBA c_;
};

// The same colour without the uniform shortcut, so both compositing paths
// run.
class spanPaint : public uniformPaint {
 public:
  using uniformPaint::uniformPaint;
  std::optional<imaging::RGBA> Uniform() const override { return std::nullopt; }
};

struct canvasBuf {
  int w, h;
  std::vector<uint8_t> pix;
  Target t;
  canvasBuf(int w, int h, imaging::RGBA bg = {}) : w(w), h(h), pix(size_t(w) * h * 4) {
    for (int i = 0; i < w * h; ++i) std::memcpy(&pix[size_t(i) * 4], &bg, 4);
    t = Target{pix.data(), w, h, size_t(w) * 4, {}, base::Rectangle::Rect(0, 0, w, h)};
  }
  imaging::RGBA at(int x, int y) const {
    imaging::RGBA c;
    std::memcpy(&c, &pix[(size_t(y) * w + x) * 4], 4);
    return c;
  }
};

TEST(Draw, SourceOverThroughCoverage) {
  const imaging::RGBA red{200, 0, 0, 200};  // premultiplied
  for (bool uniform : {true, false}) {
    canvasBuf c(6, 4, {0, 0, 100, 255});
    Rasterizer r;
    r.Reset(base::Rectangle::Rect(1, 0, 6, 4));
    addPieces(r, polygon({{1.5, 1}, {30, 1}, {30, 2}, {1.5, 2}}));
    const uniformPaint u(red);
    const spanPaint s(red);
    r.Draw(c.t, uniform ? static_cast<const Paint&>(u) : s);
    // Full coverage: 200 + 100 * 55 / 255; half: 100 + 100 * 155 / 255.
    EXPECT_EQ(c.at(3, 1), (imaging::RGBA{200, 0, 22, 255})) << uniform;
    EXPECT_EQ(c.at(5, 1), (imaging::RGBA{200, 0, 22, 255})) << uniform;
    EXPECT_EQ(c.at(1, 1), (imaging::RGBA{100, 0, 61, 255})) << uniform;
    EXPECT_EQ(c.at(0, 1), (imaging::RGBA{0, 0, 100, 255})) << uniform;
    EXPECT_EQ(c.at(3, 2), (imaging::RGBA{0, 0, 100, 255})) << uniform;
    EXPECT_EQ(c.t.Dirty, base::Rectangle::Rect(1, 1, 6, 2)) << uniform;
    // Drawing clears the coverage.
    EXPECT_EQ(r.Coverage(2, 1), 0) << uniform;
  }
}

// Source-over as written: the colour scaled by the coverage, then the
// destination by what the scaled alpha leaves, each rounded to nearest.
imaging::RGBA overRule(imaging::RGBA d, imaging::RGBA s, int k) {
  auto times = [](int v, int f) { return int(std::lround(v * f / 255.0)); };
  const int a = times(s.A, k);
  auto mix = [&](uint8_t sc, uint8_t dc) { return uint8_t(times(sc, k) + times(dc, 255 - a)); };
  return {mix(s.R, d.R), mix(s.G, d.G), mix(s.B, d.B), mix(s.A, d.A)};
}

TEST(Draw, BlendsFollowTheRule) {
  // Rows of every length up to 40 (so that the pixels done four at a time
  // and the rest are both seen), coverage and alpha often 0 or 255.
  std::mt19937 g(5);
  auto byte = [&] {
    const unsigned r = g() % 8;
    return uint8_t(r == 0 ? 0 : r == 1 ? 255 : g() % 256);
  };
  auto color = [&] {
    const uint8_t a = byte();
    return imaging::RGBA{uint8_t(g() % (a + 1)), uint8_t(g() % (a + 1)), uint8_t(g() % (a + 1)), a};
  };
  int wrong = 0;
  for (int n = 1; n <= 40; ++n) {
    for (int rep = 0; rep < 20; ++rep) {
      std::vector<imaging::RGBA> dst(static_cast<size_t>(n)), src(static_cast<size_t>(n));
      std::vector<uint8_t> cover(static_cast<size_t>(n));
      for (int i = 0; i < n; ++i) dst[size_t(i)] = color(), src[size_t(i)] = color(), cover[size_t(i)] = byte();
      std::vector<imaging::RGBA> got = dst;
      BlendSpan(&got[0].R, &src[0].R, cover.data(), n);
      for (int i = 0; i < n; ++i) wrong += got[size_t(i)] != overRule(dst[size_t(i)], src[size_t(i)], cover[size_t(i)]);
    }
  }
  EXPECT_EQ(wrong, 0);

  // A translucent colour through a path, by the uniform shortcut and as a
  // span, over a background of many colours: the same pixels by the rule
  // where the coverage is full.
  for (bool uniform : {true, false}) {
    canvasBuf c(37, 6);
    std::vector<imaging::RGBA> before(size_t(37) * 6);
    for (size_t i = 0; i < before.size(); ++i) {
      before[i] = color();
      std::memcpy(&c.pix[i * 4], &before[i], 4);
    }
    const imaging::RGBA paint{60, 30, 90, 150};
    Rasterizer r;
    r.Reset(base::Rectangle::Rect(0, 0, 37, 6));
    addPieces(r, polygon({{0, 0}, {37, 0}, {37, 6}, {0, 6}}));
    const uniformPaint u(paint);
    const spanPaint sp(paint);
    r.Draw(c.t, uniform ? static_cast<const Paint&>(u) : sp);
    int off = 0;
    for (int y = 0; y < 6; ++y) {
      for (int x = 0; x < 37; ++x) off += c.at(x, y) != overRule(before[size_t(y) * 37 + size_t(x)], paint, 255);
    }
    EXPECT_EQ(off, 0) << uniform;
  }
}

TEST(Draw, ClearsCellsPastTheRightSide) {
  // An edge leaving a box through its right side touches the cell at the
  // side; drawing clears it too, or a wider box next, whose rows lie
  // differently in the cells, would find it inside.
  canvasBuf c(16, 4);
  Rasterizer r;
  r.Reset(base::Rectangle::Rect(0, 0, 4, 4));
  addPieces(r, polygon({{0, 0}, {3, 0}, {5, 4}, {0, 4}}));
  r.Draw(c.t, uniformPaint({255, 0, 0, 255}));
  r.Reset(base::Rectangle::Rect(0, 0, 16, 4));
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 16; ++x) EXPECT_EQ(r.Coverage(x, y), 0) << x << "," << y;
  }
}

// The integral over y0..y1 of clamp(p + 1 - x(y), 0, 1), x running
// linearly from x0 to x1: how much of pixel column p lies right of the
// line, row by row. The integrand is linear between the points where x(y)
// meets p and p + 1, so the trapezoids between them are exact.
double rightOf(double y0, double y1, double x0, double x1, int p) {
  auto xAt = [&](double y) { return x0 + (x1 - x0) * (y - y0) / (y1 - y0); };
  auto g = [&](double y) { return std::clamp(p + 1 - xAt(y), 0.0, 1.0); };
  double cuts[4] = {y0, y1};
  int n = 2;
  for (double side : {double(p), p + 1.0}) {
    if ((x0 < side) != (x1 < side)) cuts[n++] = y0 + (y1 - y0) * (side - x0) / (x1 - x0);
  }
  std::sort(cuts, cuts + n);
  double sum = 0;
  for (int i = 0; i + 1 < n; ++i) sum += (g(cuts[i]) + g(cuts[i + 1])) / 2 * (cuts[i + 1] - cuts[i]);
  return sum;
}

// The plainly correct coverage of every pixel: the winding number (+1 for
// every piece running down across a point's row left of it, -1 for every
// one running up) integrated exactly over the pixel, which is the sum over
// the pieces of how much of the pixel lies right of them, signed by their
// direction; its absolute value capped at 1. Curves are taken as 256
// chords, far finer than a pixel.
std::vector<double> referenceCoverage(const std::vector<seg>& segs, int size) {
  std::vector<double> sums(size_t(size) * size);
  auto addLine = [&](pt a, pt b) {
    if (a.y == b.y) return;
    const double dir = a.y < b.y ? 1 : -1;
    if (a.y > b.y) std::swap(a, b);
    for (int row = std::max(0, int(std::floor(a.y))); row < size && row < b.y; ++row) {
      const double y0 = std::max(a.y, double(row)), y1 = std::min(b.y, row + 1.0);
      if (y1 <= y0) continue;
      const double x0 = a.x + (b.x - a.x) * (y0 - a.y) / (b.y - a.y);
      const double x1 = a.x + (b.x - a.x) * (y1 - a.y) / (b.y - a.y);
      // Columns wholly right of the piece lie right of it all along.
      const int right = std::clamp(int(std::ceil(std::max(x0, x1))), 0, size);
      for (int p = std::clamp(int(std::floor(std::min(x0, x1))) - 1, 0, size); p < right; ++p) {
        sums[size_t(row) * size + size_t(p)] += dir * rightOf(y0, y1, x0, x1, p);
      }
      for (int p = right; p < size; ++p) sums[size_t(row) * size + size_t(p)] += dir * (y1 - y0);
    }
  };
  for (const seg& s : segs) {
    if (!s.c) {
      addLine(s.a, s.b);
      continue;
    }
    pt prev = s.a;
    for (int i = 1; i <= 256; ++i) {
      const double t = i / 256.0, u = 1 - t;
      const pt p{u * u * s.a.x + 2 * u * t * s.c->x + t * t * s.b.x,
                 u * u * s.a.y + 2 * u * t * s.c->y + t * t * s.b.y};
      addLine(prev, p);
      prev = p;
    }
  }
  for (double& v : sums) v = std::min(1.0, std::abs(v));
  return sums;
}

std::vector<seg> randomShape(std::mt19937& g, int size) {
  std::uniform_real_distribution<double> coord(-4, size + 4);
  std::uniform_int_distribution<int> corners(3, 7);
  std::vector<seg> out;
  const int outlines = std::uniform_int_distribution<int>(1, 2)(g);
  for (int o = 0; o < outlines; ++o) {
    std::vector<pt> p(size_t(corners(g)));
    for (pt& q : p) q = {coord(g), coord(g)};
    for (size_t i = 0; i < p.size(); ++i) {
      seg s{p[i], p[(i + 1) % p.size()]};
      if (g() % 2) s.c = pt{coord(g), coord(g)};
      out.push_back(s);
    }
  }
  return out;
}

TEST(Coverage, MatchesExactReference) {
  constexpr int size = 24, shapes = 3000;
  std::mt19937 g(20240611);
  int64_t pixels = 0, off = 0;
  int worst = 0;
  Rasterizer r;
  for (int n = 0; n < shapes; ++n) {
    const std::vector<seg> shape = randomShape(g, size);
    canvasBuf c(size, size);
    r.Reset(base::Rectangle::Rect(0, 0, size, size));
    addPieces(r, shape);
    r.Draw(c.t, uniformPaint({180, 120, 60, 255}));
    const std::vector<double> ref = referenceCoverage(shape, size);
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const double k = ref[size_t(y) * size + size_t(x)];
        const imaging::RGBA got = c.at(x, y);
        const int want[4] = {int(std::lround(180 * k)), int(std::lround(120 * k)), int(std::lround(60 * k)),
                             int(std::lround(255 * k))};
        const int have[4] = {got.R, got.G, got.B, got.A};
        int diff = 0;
        for (int i = 0; i < 4; ++i) diff = std::max(diff, std::abs(want[i] - have[i]));
        worst = std::max(worst, diff);
        ++pixels;
        if (diff > 1) ++off;
      }
    }
  }
  RecordProperty("pixels off by more than 1", int(off));
  EXPECT_LE(double(off), 0.001 * double(pixels))
      << off << " of " << pixels << " pixels differ by more than 1, worst " << worst;
}

}  // namespace
}  // namespace raster
