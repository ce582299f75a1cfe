/*
 * Checks that cropping a frame changes neither what is seen nor where it is seen. The test
 * pictures carry their own coordinates as colours, so a crop taken from the wrong place differs in
 * its pixels and not just in its size. Plain and Deferred pictures are covered, along with frames
 * that have to come back uncropped and the memory count of ImageBytes.
 */
#include "native/actors/frame.h"

#include <gtest/gtest.h>

#include "testkit/png.h"

namespace actors {
namespace {

// A w x h picture, transparent except the opaque box.
imaging::Image withVisible(int w, int h, base::Rectangle box) {
  auto m = imaging::MutableImage::New(base::Rectangle::Rect(0, 0, w, h));
  // Red and green hold the pixel's position, which makes each visible pixel of these small
  // pictures unique.
  for (int y = box.Min.Y; y < box.Max.Y; ++y)
    for (int x = box.Min.X; x < box.Max.X; ++x) m->Set(x, y, {uint8_t(x), uint8_t(y), 9, 255});
  return m->Freeze();
}

TEST(Frame, Scale) {
  for (auto [zoom, want] : {std::pair{0.0, 1.0}, {-1.0, 1.0}, {2.0, 2.0}, {0.5, 0.5}}) {
    EXPECT_EQ((Frame{{}, 0, 0, zoom}.Scale()), want) << zoom;
  }
}

TEST(Frame, CompactCrops) {
  struct cropCase {
    const char* name;
    int w, h;
    base::Rectangle visible;
    double zoom;
    base::Rectangle wantBox;  // in source coordinates
    double dx, dy;
  };
  // In the first case the visible box (10,5)-(20,55) grows by the margin to (9,4)-(21,56), and at
  // zoom 2 the offsets move by 9 / 2 = 4.5 and 4 / 2 = 2. In the third the margin would start at
  // -1 and is cut back to 0.
  const cropCase cases[] = {
      {"inner box at zoom 2", 40, 60, base::Rectangle::Rect(10, 5, 20, 55), 2, base::Rectangle::Rect(9, 4, 21, 56), 4.5,
       2},
      {"nothing visible", 30, 30, {}, 1, base::Rectangle::Rect(0, 0, 1, 1), 0, 0},
      {"margin clipped at the border", 10, 10, base::Rectangle::Rect(0, 0, 1, 1), 1, base::Rectangle::Rect(0, 0, 2, 2),
       0, 0},
      {"zoom 0 divides by 1", 10, 10, base::Rectangle::Rect(4, 3, 5, 4), 0, base::Rectangle::Rect(3, 2, 6, 5), 3, 2},
      {"zoom -1 divides by 1", 10, 10, base::Rectangle::Rect(4, 3, 5, 4), -1, base::Rectangle::Rect(3, 2, 6, 5), 3, 2},
  };
  for (const cropCase& c : cases) {
    const imaging::Image src = withVisible(c.w, c.h, c.visible);
    const Frame f{src, -7, -11, c.zoom};
    const Frame got = f.Compact();
    EXPECT_EQ(got.Image.Bounds(), base::Rectangle::Rect(0, 0, c.wantBox.Dx(), c.wantBox.Dy())) << c.name;
    EXPECT_DOUBLE_EQ(got.X, -7 + c.dx) << c.name;
    EXPECT_DOUBLE_EQ(got.Y, -11 + c.dy) << c.name;
    // Cropping removes pixels but does not rescale, so Zoom is carried over as it was, even when
    // it is 0 or negative.
    EXPECT_EQ(got.Zoom, c.zoom) << c.name;
    EXPECT_EQ(got.Image.Base().Pixels(), src.SubImage(c.wantBox).Pixels()) << c.name;
    EXPECT_EQ(f.Image.Base().Width(), c.w) << c.name << ": receiver changed";
  }
}

TEST(Frame, CompactKeepsFramesThatCannotShrink) {
  const imaging::Image full = withVisible(8, 6, base::Rectangle::Rect(0, 0, 8, 6));
  // Three barely opaque pixels touch all four borders: (0,2) the left, (4,0) the top and right,
  // (2,4) the bottom. Alpha 1 must already count as visible.
  const imaging::Image corners = [] {
    auto m = imaging::MutableImage::New(base::Rectangle::Rect(0, 0, 5, 5));
    m->Set(0, 2, {0, 0, 0, 1});
    m->Set(4, 0, {0, 0, 0, 1});
    m->Set(2, 4, {0, 0, 0, 1});
    return m->Freeze();
  }();
  // Fully transparent, but the one-pixel fallback box is already the whole picture.
  const imaging::Image single = withVisible(1, 1, {});
  for (const imaging::Image& img : {full, corners, single}) {
    const Frame got = Frame{img, 1, 2, 0}.Compact();
    // A shared buffer proves that no copy was made.
    EXPECT_TRUE(got.Image.Base().SharesBuffer(img));
    EXPECT_EQ(got.Image.Bounds(), img.Bounds());
    EXPECT_EQ(got.X, 1);
  }
  // A frame without a picture returns before any box is computed.
  EXPECT_TRUE(Frame{}.Compact().Image.None());
}

TEST(Frame, CompactKeepsRecolouringOfDeferred) {
  const imaging::Image src = withVisible(20, 10, base::Rectangle::Rect(5, 2, 9, 6));
  auto d = std::make_shared<Deferred>();
  d->Base = src;
  // The pixels (5,2), (8,5), (0,0) and (19,3). Mask[0] repeats the old index, so that a record can
  // still be traced to its source pixel once Index has been rewritten.
  for (uint32_t idx : {2u * 20 + 5, 5u * 20 + 8, 0u, 3u * 20 + 19}) d->Pixels.push_back({idx, {idx, 1, 2}, {3, 4, 5}});
  const Frame got = Frame{Picture(std::shared_ptr<const Deferred>(d)), 0, 0, 0}.Compact();
  ASSERT_TRUE(got.Image.AsDeferred());
  const auto& kept = got.Image.AsDeferred()->Pixels;
  // Box (4,1)-(10,7), six pixels wide: (0,0) and (19,3) fall outside.
  ASSERT_EQ(kept.size(), 2u);
  // (5,2) less the box corner (4,1) is (1,1), and (8,5) becomes (4,4).
  EXPECT_EQ(kept[0].Index, 1u * 6 + 1);
  EXPECT_EQ(kept[1].Index, 4u * 6 + 4);
  EXPECT_EQ(kept[0].Mask[0], 2u * 20 + 5);
  const imaging::Image& out = got.Image.Base();
  for (const Dye& r : kept) {
    // Old and new index must lead to the same colour, each with the width of its own picture.
    EXPECT_EQ(out.At(int(r.Index % 6), int(r.Index / 6)), src.At(int(r.Mask[0] % 20), int(r.Mask[0] / 20)));
  }
}

TEST(Frame, ImageBytes) {
  EXPECT_EQ(ImageBytes({}), 0);
  const imaging::Image img = testkit::SolidImage(10, 20, {1, 1, 1, 255});
  EXPECT_EQ(ImageBytes(img), 800);
  auto d = std::make_shared<Deferred>();
  d->Base = img;
  // Capacity is what counts, not size: 8 reserved slots of 28 bytes make 224, although only 5 are
  // in use.
  d->Pixels.reserve(8);
  d->Pixels.resize(5);
  EXPECT_EQ(ImageBytes(Picture(std::shared_ptr<const Deferred>(d))), 800 + 224);
}

}  // namespace
}  // namespace actors
