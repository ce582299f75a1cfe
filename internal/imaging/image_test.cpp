/*
 * Tests the size limits, the life of pixels from MutableImage through Freeze to shared views, and
 * the premultiply rounding. Many cases use bounds away from (0,0), since the offset arithmetic
 * from Min is where views can go wrong. View tests compare with the parent picture at the same
 * coordinates, or at shifted ones after WithOrigin.
 */
#include "internal/imaging/image.h"

#include <gtest/gtest.h>

#include "testkit/png.h"

namespace imaging {
namespace {

TEST(CheckSize, Limits) {
  // MaxPixels / MaxDimension is 4096, so that case meets the side limit and the pixel limit at
  // once. 8193x8192 has legal sides and fails on the pixel count alone. Sides of 2^40 would
  // overflow if multiplied, so they must be refused before that.
  struct {
    int64_t w, h;
    const char* err;  // nullptr: accepted
  } cases[] = {
      {0, 0, nullptr},
      {1, 1, nullptr},
      {MaxDimension, MaxPixels / MaxDimension, nullptr},
      {8192, 8192, nullptr},
      {MaxDimension + 1, 1, "image too large: 16385x1"},
      {1, MaxDimension + 1, "image too large: 1x16385"},
      {8193, 8192, "image too large: 8193x8192"},
      {int64_t(1) << 40, int64_t(1) << 40, "image too large: 1099511627776x1099511627776"},
      {-1, 5, "invalid image size -1x5"},
      {5, -1, "invalid image size 5x-1"},
  };
  for (const auto& c : cases) {
    auto r = CheckSize(c.w, c.h);
    if (c.err == nullptr) {
      EXPECT_TRUE(r) << c.w << "x" << c.h;
    } else {
      ASSERT_FALSE(r) << c.w << "x" << c.h;
      EXPECT_EQ(r.error().Message(), c.err);
    }
  }
}

TEST(MutableImage, NewSetAtFreeze) {
  // Max is exclusive: x runs from -3 to 1 and y from -5 to 0, giving 5 by 6 pixels with (1, 0) as
  // the last one.
  auto m = MutableImage::New(Rectangle::Rect(-3, -5, 2, 1));
  ASSERT_TRUE(m);
  EXPECT_EQ(m->Width(), 5);
  EXPECT_EQ(m->Height(), 6);
  EXPECT_EQ(m->At(-3, -5), RGBA{});
  m->Set(-3, -5, {1, 2, 3, 4});
  m->Set(1, 0, {5, 6, 7, 8});
  m->Set(2, 0, {9, 9, 9, 9});  // outside: ignored
  EXPECT_EQ(m->At(1, 0), (RGBA{5, 6, 7, 8}));
  // Row takes a y in image coordinates but returns the start of the row, so x = 1 is 1 - (-3) = 4
  // pixels of 4 bytes in.
  EXPECT_EQ(m->Row(0)[4 * 4], 5);

  Image img = m->Freeze();
  // Freeze hands the pixels over and leaves the source with empty bounds.
  EXPECT_EQ(m->Bounds(), Rectangle{});
  EXPECT_EQ(img.Bounds(), Rectangle::Rect(-3, -5, 2, 1));
  EXPECT_EQ(img.Stride(), 20);
  EXPECT_EQ(img.At(-3, -5), (RGBA{1, 2, 3, 4}));
  EXPECT_EQ(img.At(1, 0), (RGBA{5, 6, 7, 8}));
  EXPECT_EQ(img.At(2, 0), RGBA{});
  EXPECT_EQ(img.At(-4, -5), RGBA{});
}

TEST(MutableImage, NewRefusesSizesBeyondLimits) {
  // Both constructors must apply the same limits and differ only in clearing. No pixel is read
  // here, because those from NewForOverwrite have no defined value yet.
  for (auto make : {&MutableImage::New, &MutableImage::NewForOverwrite}) {
    EXPECT_FALSE(make(Rectangle::Rect(0, 0, MaxDimension + 1, 1)));
    // The width of extreme bounds does not fit an int; it must not wrap to a small size.
    EXPECT_FALSE(make(Rectangle{{-2000000000, 0}, {2000000000, 1}}));
    auto empty = make(Rectangle{});
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->Freeze().Empty());
    auto some = make(Rectangle::Rect(2, 3, 7, 5));
    ASSERT_TRUE(some);
    EXPECT_EQ(some->Freeze().Bounds(), Rectangle::Rect(2, 3, 7, 5));
  }
}

TEST(Image, SubImageSharesAndClips) {
  Image img = testkit::PatternImage(10, 8);
  // The request reaches x = 20 and is clipped to the parent's width of 10, leaving 7 by 3 pixels.
  Image sub = img.SubImage(Rectangle::Rect(3, 2, 20, 5));
  EXPECT_TRUE(sub.SharesBuffer(img));
  EXPECT_EQ(sub.Bounds(), Rectangle::Rect(3, 2, 10, 5));
  EXPECT_EQ(sub.Stride(), img.Stride());
  EXPECT_EQ(sub.At(3, 2), img.At(3, 2));
  EXPECT_EQ(sub.At(9, 4), img.At(9, 4));
  EXPECT_EQ(sub.At(2, 2), RGBA{});  // inside the parent, outside the view

  std::vector<uint8_t> packed = sub.Pixels();
  ASSERT_EQ(packed.size(), size_t(7 * 3 * 4));
  for (int y = 2; y < 5; ++y) {
    for (int x = 3; x < 10; ++x) {
      // The packed copy has 7 pixels a row and no gaps, so image pixel (4, 3) is at ((3 - 2) * 7 +
      // (4 - 3)) * 4 = byte 32.
      const uint8_t* p = &packed[size_t(((y - 2) * 7 + (x - 3)) * 4)];
      EXPECT_EQ((RGBA{p[0], p[1], p[2], p[3]}), img.At(x, y)) << x << "," << y;
    }
  }

  Image none = img.SubImage(Rectangle::Rect(20, 20, 30, 30));
  EXPECT_TRUE(none.Empty());
  // An empty view holds no buffer, and SharesBuffer is false for a null one.
  EXPECT_FALSE(none.SharesBuffer(img));
  EXPECT_TRUE(none.Pixels().empty());
}

TEST(Image, WithOriginMovesBoundsOnly) {
  Image img = testkit::PatternImage(4, 3);
  Image moved = img.SubImage(Rectangle::Rect(1, 1, 4, 3)).WithOrigin({-10, 7});
  // The view is 3 by 2 pixels, so moving Min to (-10, 7) puts Max at (-7, 9). Pixel (-8, 8) is
  // then 2 right and 1 down from Min, which is (3, 2) in the parent.
  EXPECT_EQ(moved.Bounds(), Rectangle::Rect(-10, 7, -7, 9));
  EXPECT_EQ(moved.At(-10, 7), img.At(1, 1));
  EXPECT_EQ(moved.At(-8, 8), img.At(3, 2));
}

TEST(Image, ViewsKeepPixelsAliveAfterTheOriginalGoes) {
  Image sub;
  RGBA want;
  {
    Image img = testkit::PatternImage(16, 16);
    want = img.At(9, 9);
    // Once the block ends, sub holds the reference that keeps the buffer alive.
    sub = img.SubImage(Rectangle::Rect(8, 8, 12, 12));
  }
  EXPECT_EQ(sub.At(9, 9), want);
}

TEST(MutableImage, FromCopiesAView) {
  Image img = testkit::PatternImage(6, 6);
  Image sub = img.SubImage(Rectangle::Rect(2, 1, 5, 4));
  MutableImage m = MutableImage::From(sub);
  EXPECT_EQ(m.Bounds(), sub.Bounds());
  m.Set(2, 1, {1, 1, 1, 1});
  // The last pixel of the view matches only if the copy stepped by the parent's stride of 24 bytes
  // rather than by the view's own 12.
  EXPECT_EQ(m.At(4, 3), img.At(4, 3));
  EXPECT_NE(img.At(2, 1), (RGBA{1, 1, 1, 1}));  // the original is untouched
}

TEST(Premultiply, Rounding) {
  // At alpha 127, a channel of 1 gives (127 + 127) / 255 = 0, while 2 gives (254 + 127) / 255 = 1.
  // Alpha 0 clears the colour, as 127 / 255 is 0.
  struct {
    RGBA in, want;
  } cases[] = {
      {{200, 100, 50, 255}, {200, 100, 50, 255}}, {{255, 255, 255, 0}, {0, 0, 0, 0}},
      {{255, 128, 1, 128}, {128, 64, 1, 128}},  // 1*128+127 = 255: rounds up
      {{1, 2, 3, 127}, {0, 1, 1, 127}},           {{255, 255, 255, 1}, {1, 1, 1, 1}},
  };
  for (const auto& c : cases) {
    // The same pixel twice: the second copy comes out right only if the row function also steps on
    // after an opaque pixel, which it skips.
    uint8_t px[8] = {c.in.R, c.in.G, c.in.B, c.in.A, c.in.R, c.in.G, c.in.B, c.in.A};
    PremultiplyRow(px, 2);
    for (int k = 0; k < 2; ++k) {
      EXPECT_EQ((RGBA{px[4 * k], px[4 * k + 1], px[4 * k + 2], px[4 * k + 3]}), c.want)
          << int(c.in.R) << "," << int(c.in.G) << "," << int(c.in.B) << "," << int(c.in.A);
    }
  }
}

}  // namespace
}  // namespace imaging
