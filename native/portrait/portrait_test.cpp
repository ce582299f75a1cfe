/*
 * Checks portrait loading on solid grey pictures written to a temporary art folder. One test
 * probes pixels inside and outside the circle, one recolours through a mask, and one covers a
 * wrong size, a missing picture and a mismatched mask. Solid colours make a single pixel enough to
 * judge a result.
 */
#include "native/portrait/portrait.h"

#include <gtest/gtest.h>

#include "testkit/art_writer.h"
#include "testkit/fixture_tree.h"
#include "testkit/png.h"
#include "testkit/tempdir.h"

namespace portrait {
namespace {

constexpr imaging::RGBA grey{100, 100, 100, 255};

class Portraits : public ::testing::Test {
 protected:
  // Must stay declared before tree, which is built from its path.
  testkit::TempDir tmp;
  testkit::FixtureTree tree{tmp.path()};
};

TEST_F(Portraits, CutToACircle) {
  tree.WritePNG("outils/native-cache/portrait/10.png", testkit::SolidImage(Side, Side, grey));
  auto p = Load(tree.ArtDir(), 10);
  ASSERT_TRUE(p) << p.error().Message();
  EXPECT_EQ(p->Bounds(), base::Rectangle::Rect(0, 0, Side, Side));
  EXPECT_EQ(p->At(0, 0).A, 0);
  EXPECT_EQ(p->At(147, 147).A, 0);
  EXPECT_EQ(p->At(73, 73), grey);
  EXPECT_EQ(p->At(74, 74), grey);
  // The top edge pixel is about 73.502 from the centre; its coverage rounds to 255, so the grey is
  // unchanged.
  EXPECT_EQ(p->At(73, 0), grey);
  // Beyond the fading pixel.
  EXPECT_EQ(p->At(0, 73).A, 255);
  EXPECT_EQ(p->At(10, 10).A, 0);
}

TEST_F(Portraits, RecolouredThroughItsMasks) {
  tree.WritePNG("outils/native-cache/portrait/20.png", testkit::SolidImage(Side, Side, grey));
  tree.WriteArt("portrait/color1/20.png", testkit::SolidMaskPNG(Side, Side, {100, 100, 100, 255}));
  auto p = LoadColored(tree.ArtDir(), 20, 0xFF0000, -1, -1);
  ASSERT_TRUE(p) << p.error().Message();
  EXPECT_EQ(p->At(73, 73), (imaging::RGBA{255, 0, 0, 255}));
  // Only color1 has a mask for this portrait, so a second colour changes nothing and is no error.
  auto plain = LoadColored(tree.ArtDir(), 20, -1, 0x00FF00, -1);
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->At(73, 73), grey);
}

TEST_F(Portraits, Failures) {
  // One row short, to hit the size check.
  tree.WritePNG("outils/native-cache/portrait/30.png", testkit::SolidImage(Side, 147, grey));
  auto odd = Load(tree.ArtDir(), 30);
  ASSERT_FALSE(odd);
  EXPECT_EQ(odd.error().Message(), "portrait 30: unexpected dimensions (148,147)");
  auto missing = Load(tree.ArtDir(), 31);
  ASSERT_FALSE(missing);
  EXPECT_TRUE(missing.error().Is(base::ErrorKind::NotFound));
  tree.WritePNG("outils/native-cache/portrait/32.png", testkit::SolidImage(Side, Side, grey));
  // A 4 by 4 mask does not match the portrait of 148 by 148, and the load must fail.
  tree.WriteArt("portrait/color2/32.png", testkit::SolidMaskPNG(4, 4, {0, 0, 0, 255}));
  EXPECT_FALSE(LoadColored(tree.ArtDir(), 32, -1, 0x123456, -1));
}

}  // namespace
}  // namespace portrait
