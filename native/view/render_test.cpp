// What a packed batch draws, seen through the CPU reference renderer.
#include <gtest/gtest.h>

#include "native/view/batch.h"
#include "testkit/png.h"
#include "testkit/reference_render.h"

namespace view {
namespace {

// Hands the atlas and the vertices straight to the CPU renderer, so no graphics device is needed.
imaging::Image render(const Batch& b, int w, int h) {
  return testkit::RenderReference(b.Atlas.Bytes(), b.Atlas.Width(), b.Atlas.Height(), b.Vertices, w, h);
}

TEST(Render, RectsSpritesAndMarkers) {
  Batch b;
  const imaging::Image pic = testkit::PatternImage(6, 4, 5);
  TileRef t = b.Add(pic, 0, 0);
  TileRef solid = b.Add(testkit::SolidImage(4, 4, {0, 200, 0, 255}), 0, 0);
  ASSERT_TRUE(b.Pack());
  b.Rect(255, 0, 0, 255, 0, 0, 10, 10);
  b.Sprite(t, 255, 255, 255, 255, 20, 0, 1, 1, 0);
  b.Actor(solid, true, 30, 0, 1, 1);
  b.HighlightObject(solid, 128, 40, 0, 1, 1);
  b.Rect(0, 0, 128, 128, 50, 0, 4, 4);  // half-transparent blue, premultiplied
  const imaging::Image f = render(b, 60, 12);
  EXPECT_EQ(f.At(0, 0), (imaging::RGBA{255, 0, 0, 255}));
  EXPECT_EQ(f.At(9, 9), (imaging::RGBA{255, 0, 0, 255}));
  EXPECT_EQ(f.At(10, 10), (imaging::RGBA{0, 0, 0, 255}));
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) {
      const imaging::RGBA p = pic.At(x, y), got = f.At(20 + x, y);
      // Over black, a premultiplied picture shows its colour channels as they are.
      EXPECT_EQ((imaging::RGBA{got.R, got.G, got.B, 0}), (imaging::RGBA{p.R, p.G, p.B, 0})) << x << "," << y;
    }
  }
  EXPECT_EQ(f.At(31, 1), testkit::ActorMarkerColor);
  EXPECT_EQ(f.At(41, 1), testkit::ObjectMarkerColor);
  // Blue 128 is added as it stands, and the black below adds nothing to it.
  EXPECT_EQ(f.At(51, 1), (imaging::RGBA{0, 0, 128, 255}));
}

// Corners at half pixels put the diagonal of the quad, whichever way it is split, through pixel
// centres. Half-transparent grey shows the count: one draw over black gives 128, while two would
// give about 128 + 128 * 127 / 255 = 192.
TEST(Render, SharedQuadEdgesAreDrawnOnce) {
  Batch b;
  ASSERT_TRUE(b.Pack());
  b.Fill(128, 128, 128, 128, {0.5, 0.5}, {7.5, 0.5}, {7.5, 7.5}, {0.5, 7.5});
  const imaging::Image f = render(b, 8, 8);
  // The outermost rows and columns are left out: their centres lie on the border itself, where the
  // fill rule decides whether they are covered.
  for (int y = 1; y < 7; ++y)
    for (int x = 1; x < 7; ++x) EXPECT_EQ(f.At(x, y).R, 128) << x << "," << y;
}

}  // namespace
}  // namespace view
