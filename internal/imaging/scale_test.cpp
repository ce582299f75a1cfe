/*
 * Tests CatmullRom against a slow direct evaluation of the same kernel, then checks exact geometry
 * and the maps that must draw nothing. The reference takes its weights from CatmullRomWeight, so
 * it checks the two-pass resampling around the kernel and not the kernel's own formula. Pixels the
 * map does not cover are expected to stay as canvas made them, transparent black.
 */
#include "internal/imaging/scale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "testkit/png.h"

namespace imaging {
namespace {

MutableImage canvas(int w, int h) {
  auto m = MutableImage::New(Rectangle::Rect(0, 0, w, h));
  EXPECT_TRUE(m);
  return std::move(*m);
}

// The resampling written out pixel by pixel in double precision, as the
// definition reads: every destination centre mapped back, every source
// pixel in the widened kernel's reach weighted, the weights normalised.
RGBA reference(const Image& src, const AxisMap& m, int px, int py, bool& covered) {
  // Pixel centres lie at half coordinates. With a scale of 3.2 and no offset, destination pixel 0
  // maps back to 0.5 / 3.2, about 0.16.
  const double u = (px + 0.5 - m.TX) / m.SX, v = (py + 0.5 - m.TY) / m.SY;
  const Rectangle& b = src.Bounds();
  covered = u >= b.Min.X && u < b.Max.X && v >= b.Min.Y && v < b.Max.Y;
  if (!covered) return {};
  // Enlarging keeps the kernel at its own width. A scale of 0.33 widens it about 3.03 times, so it
  // reaches some 6 source pixels to either side.
  const double wx = std::max(1.0, 1 / std::fabs(m.SX)), wy = std::max(1.0, 1 / std::fabs(m.SY));
  double acc[4] = {0, 0, 0, 0}, sum = 0;
  for (int y = b.Min.Y; y < b.Max.Y; ++y) {
    for (int x = b.Min.X; x < b.Max.X; ++x) {
      const double k = CatmullRomWeight((x + 0.5 - u) / wx) * CatmullRomWeight((y + 0.5 - v) / wy);
      if (k == 0) continue;
      const RGBA p = src.At(x, y);
      acc[0] += k * p.R;
      acc[1] += k * p.G;
      acc[2] += k * p.B;
      acc[3] += k * p.A;
      sum += k;
    }
  }
  // The kernel has negative lobes, so a sum can fall below 0 or rise above its limit; clamping
  // comes before rounding.
  auto clamp = [](double c, double hi) { return uint8_t(std::lround(std::clamp(c, 0.0, hi))); };
  // Alpha is settled first because it is the upper limit for the three colours.
  const uint8_t a = clamp(acc[3] / sum, 255);
  return {clamp(acc[0] / sum, a), clamp(acc[1] / sum, a), clamp(acc[2] / sum, a), a};
}

TEST(CatmullRom, MatchesTheReferenceWithinOneLevel) {
  const struct {
    const char* name;
    int sw, sh, dw, dh;
    AxisMap m;
  } cases[] = {
      {"enlarge", 9, 7, 30, 24, {3.2, 0, 3.2, 0}},
      {"mirror", 9, 7, 30, 24, {-3.2, 29, 3.2, 1}},
      {"shrink", 40, 30, 14, 11, {0.33, 0.5, 0.35, 0}},
      {"mixed", 20, 6, 12, 25, {0.6, 0, 4, 0}},
  };
  for (const auto& c : cases) {
    const Image src = testkit::PatternImage(c.sw, c.sh, 7);
    MutableImage dst = canvas(c.dw, c.dh);
    CatmullRom(dst, src, c.m);
    int worst = 0;
    for (int y = 0; y < c.dh; ++y) {
      for (int x = 0; x < c.dw; ++x) {
        bool covered = false;
        const RGBA want = reference(src, c.m, x, y, covered);
        const RGBA got = dst.At(x, y);
        // In the mirror case column 29 maps back to (29.5 - 29) / -3.2, about -0.16, which is left
        // of the source, so it must not be drawn.
        if (!covered) {
          EXPECT_EQ(got, RGBA{}) << c.name << " untouched at " << x << "," << y;
          continue;
        }
        worst = std::max({worst, std::abs(got.R - want.R), std::abs(got.G - want.G), std::abs(got.B - want.B),
                          std::abs(got.A - want.A)});
        EXPECT_LE(got.R, got.A) << c.name;
      }
    }
    // One level is allowed because the resampler sums in float, in two passes, and the reference
    // in double.
    EXPECT_LE(worst, 1) << c.name;
  }
}

TEST(CatmullRom, GeometryOfScaleAndMirror) {
  // A 10 x 20 opaque picture, red in its left column, placed at (5, 3)
  // three times larger: opaque exactly over [5, 35) x [3, 63).
  auto m = MutableImage::New(Rectangle::Rect(0, 0, 10, 20));
  ASSERT_TRUE(m);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 10; ++x) m->Set(x, y, x == 0 ? RGBA{255, 0, 0, 255} : RGBA{0, 0, 255, 255});
  }
  const Image src = m->Freeze();
  for (bool mirrored : {false, true}) {
    MutableImage dst = canvas(40, 70);
    // The mirrored map sends source x = 0 to 35 and x = 10 to 5, so both maps fill the same box.
    CatmullRom(dst, src, mirrored ? AxisMap{-3, 35, 3, 3} : AxisMap{3, 5, 3, 3});
    const Image out = dst.Freeze();
    EXPECT_EQ(VisibleBox(out), Rectangle::Rect(5, 3, 35, 63)) << mirrored;
    // Opaque inside, including the edge rows: edge taps are renormalised.
    EXPECT_EQ(out.At(5, 3).A, 255);
    EXPECT_EQ(out.At(34, 62).A, 255);
    // These columns map exactly to the centre of source column 0: (6.5 - 5) / 3 and (33.5 - 35) /
    // -3 are both 0.5. The other columns then weigh 0, so the red is pure.
    const int redX = mirrored ? 33 : 6;
    EXPECT_EQ(out.At(redX, 30), (RGBA{255, 0, 0, 255})) << mirrored;
    EXPECT_EQ(out.At(mirrored ? 6 : 33, 30), (RGBA{0, 0, 255, 255})) << mirrored;
  }
}

TEST(CatmullRom, SourceBoundsAndBadMaps) {
  // A source whose bounds do not start at 0 is read in its own coordinates.
  const Image src = testkit::SolidImage(4, 4, {10, 20, 30, 255}).WithOrigin({100, 50});
  MutableImage dst = canvas(8, 8);
  // Destination pixel 0 maps back to 100.5 across and 50.5 down, inside the source; pixel 4 maps
  // to 104.5, past its right edge at 104.
  CatmullRom(dst, src, {1, -100, 1, -50});
  EXPECT_EQ(VisibleBox(dst.Freeze()), Rectangle::Rect(0, 0, 4, 4));
  // A zero, NaN or infinite scale has no usable inverse, so the canvas must stay empty.
  for (const AxisMap& bad : {AxisMap{0, 0, 1, 0}, AxisMap{1, 0, NAN, 0}, AxisMap{INFINITY, 0, 1, 0}}) {
    MutableImage d = canvas(4, 4);
    CatmullRom(d, src, bad);
    EXPECT_TRUE(VisibleBox(d.Freeze()).Empty());
  }
}

}  // namespace
}  // namespace imaging
