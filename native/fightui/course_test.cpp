#include <gtest/gtest.h>

#include <chrono>

#include "native/fightui/fight_screen.h"
#include "native/fightui/fight_test_support.h"
#include "testkit/png.h"

namespace fightui {
namespace {

using std::chrono::milliseconds;

// A straight RGBA8 layer of w x h from its pixels.
std::string layerPNG(int w, int h, const std::vector<uint8_t>& rgba) {
  return testkit::EncodeRawPNG({w, h, 6, 8, rgba});
}

// The layer formula for one portrait pixel d (premultiplied) under layer
// pixel l with the colour C.
imaging::RGBA recolouredPixel(imaging::RGBA d, const uint8_t* l, const int C[3]) {
  const uint8_t dc[3] = {d.R, d.G, d.B};
  uint8_t want[3];
  for (int ch = 0; ch < 3; ++ch) {
    const bool skip = (l[0] | l[1] | l[2] | l[3]) == 0;
    const int v = (l[3] * C[ch] + 127) / 255 + dc[ch] - l[ch];
    want[ch] = skip ? dc[ch] : uint8_t(std::clamp(v, 0, int(d.A)));
  }
  return {want[0], want[1], want[2], d.A};
}

TEST(CourseImage, LayersRecolourByTheFormula) {
  testkit::TempDir dir;
  testkit::FixtureTree tree(dir.path());
  // A 3 x 1 portrait: opaque grey, translucent red, opaque blue.
  const std::vector<uint8_t> straight = {100, 100, 100, 255, 200, 0, 0, 128, 0, 0, 250, 255};
  tree.WriteArt("fight/course/5.png", layerPNG(3, 1, straight));
  // Layer 1: nothing on pixel 0, the portrait's own colour at full alpha on
  // pixel 1, a half-strength cut on pixel 2. Layer 2 has another size and
  // layer 3 is a palette file: both are ignored.
  const std::vector<uint8_t> one = {0, 0, 0, 0, 100, 0, 0, 255, 0, 0, 120, 128};
  tree.WriteArt("fight/course/5_1.png", layerPNG(3, 1, one));
  tree.WriteArt("fight/course/5_2.png", layerPNG(2, 1, {9, 9, 9, 255, 9, 9, 9, 255}));
  tree.WriteArt("fight/course/5_3.png", testkit::EncodeRawPNG({3, 1, 3, 8, {0, 0, 0}, {{{255, 255, 255}}}}));
  const int64_t colour = 0x40A0F0;
  auto img = courseImage(tree.ArtDir(), 5, {colour, 0x112233, 0x445566});
  ASSERT_TRUE(img);
  // The portrait as decoded: premultiplied.
  auto base = openPNG(tree.ArtDir() / "fight/course/5.png");
  ASSERT_TRUE(base);
  const int C[3] = {0x40, 0xA0, 0xF0};
  for (int x = 0; x < 3; ++x) {
    EXPECT_EQ(img->At(x, 0), recolouredPixel(base->At(x, 0), &one[size_t(x) * 4], C)) << x;
  }
  EXPECT_EQ(img->At(0, 0), base->At(0, 0)) << "an empty layer pixel leaves the portrait";
  EXPECT_LE(img->At(1, 0).B, img->At(1, 0).A) << "clamped to the pixel's alpha";
  // A colour of -1 leaves its layer out.
  auto plain = courseImage(tree.ArtDir(), 5, {-1, -1, -1});
  ASSERT_TRUE(plain);
  for (int x = 0; x < 3; ++x) EXPECT_EQ(plain->At(x, 0), base->At(x, 0));
  EXPECT_FALSE(courseImage(tree.ArtDir(), 6, {-1, -1, -1})) << "no portrait";
}

// Every pixel of an odd-sized noise portrait under a noise layer, against
// the formula: the pixels taken four and two at a time and the last one
// alone.
TEST(CourseImage, NoiseFollowsTheFormulaEverywhere) {
  testkit::TempDir dir;
  testkit::FixtureTree tree(dir.path());
  const int w = 39, h = 5;
  tree.WriteArt("fight/course/5.png", testkit::PNG(testkit::PatternImage(w, h, 3)));
  std::vector<uint8_t> layer(size_t(w) * h * 4);
  for (size_t k = 0; k < layer.size(); ++k) layer[k] = uint8_t((k * 151 + 7) % 256);
  for (size_t k = 0; k < 16; ++k) layer[k] = 0;
  tree.WriteArt("fight/course/5_2.png", layerPNG(w, h, layer));
  const int C[3] = {0xFF, 0x00, 0x7B};
  auto img = courseImage(tree.ArtDir(), 5, {-1, 0xFF007B, -1});
  auto base = openPNG(tree.ArtDir() / "fight/course/5.png");
  ASSERT_TRUE(img && base);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      ASSERT_EQ(img->At(x, y), recolouredPixel(base->At(x, y), &layer[(size_t(y) * w + size_t(x)) * 4], C))
          << x << "," << y;
    }
  }
}

// A started fight whose fighter 2 has a turn-start portrait, staged.
struct courseBench {
  explicit courseBench(bool strip) {
    testkit::FixtureTree tree(dir.path());
    testkit::WriteFightArt(tree);
    tree.WriteArt("fight/course/10.png", testkit::PNG(testkit::SolidImage(200, 195, portrait)));
    if (strip) {
      tree.WriteArt("fight/course/Strip.png", testkit::PNG(testkit::SolidImage(373, 145, sharp)));
      tree.WriteArt("fight/course/Blur.png", testkit::PNG(testkit::SolidImage(373, 145, blurred)));
    }
    fs.Fighter(2, 5, 5).Fighter(3, 5, 5).OwnTurn();
    fs.state.combat().Fighters[2].Level = 12;
    fs.state.combat().Fighters[3].GFX = 11;
    EXPECT_TRUE(u.PrepareStatic(b, tree.ArtDir()));
    EXPECT_TRUE(u.PrepareFighters(b, tree.ArtDir(), fs.state));
    EXPECT_TRUE(b.Pack());
    b.TraceTexts();
  }
  // The stage frame of the bench's window: origin (0, 0), scale 2.
  imaging::Image draw(int64_t id, base::Duration e) {
    b.Vertices.clear();
    b.ClearTexts();
    u.DrawCourse(b, cat, id, e, 0, 0, 2, fs.state);
    return testkit::RenderReference(b.Atlas.Bytes(), b.Atlas.Width(), b.Atlas.Height(), b.Vertices, 800, 400);
  }
  static constexpr imaging::RGBA portrait{200, 40, 40, 255}, sharp{40, 200, 40, 255}, blurred{40, 40, 200, 255};
  testkit::TempDir dir;
  testkit::FightState fs;
  UI u;
  view::Batch b;
  catalog::Catalog cat;
};

TEST(DrawCourse, FramesOfTheBanner) {
  courseBench t(true);
  const struct {
    int ms;
    imaging::RGBA strip;
    bool portrait;
  } cases[] = {
      {0, courseBench::blurred, true},     {49, courseBench::blurred, true},    {50, courseBench::sharp, true},
      {1649, courseBench::sharp, true},    {1650, courseBench::sharp, false},   {1699, courseBench::sharp, false},
      {1700, courseBench::blurred, false}, {1749, courseBench::blurred, false},
  };
  for (const auto& c : cases) {
    const imaging::Image img = t.draw(2, milliseconds(c.ms));
    // The strip shows right of the portrait; the portrait over its left.
    EXPECT_EQ(img.At(2 * 300, 2 * 120), c.strip) << c.ms;
    EXPECT_EQ(img.At(2 * 50, 2 * 100) == courseBench::portrait, c.portrait) << c.ms;
    EXPECT_EQ(testkit::Drew(t.b, "Combattant 2"), c.portrait) << c.ms;
    EXPECT_EQ(testkit::Drew(t.b, "Niv. 12"), c.portrait) << c.ms;
  }
  for (int ms : {-1, 1750, 5000}) {
    t.draw(2, milliseconds(ms));
    EXPECT_TRUE(t.b.Vertices.empty()) << ms;
  }
  // Fighter 3's look has no portrait: no banner at all.
  t.draw(3, milliseconds(500));
  EXPECT_TRUE(t.b.Vertices.empty());
  // A level of 0 shows the name only.
  t.fs.state.combat().Fighters[2].Level = 0;
  t.draw(2, milliseconds(500));
  EXPECT_TRUE(testkit::Drew(t.b, "Combattant 2"));
  EXPECT_FALSE(testkit::Drew(t.b, "Niv. 0"));
}

TEST(DrawCourse, PlainPanelsWithoutTheStrip) {
  courseBench t(false);
  for (int ms : {0, 800, 1720}) {
    const imaging::Image img = t.draw(2, milliseconds(ms));
    EXPECT_EQ(img.At(2 * 300, 2 * 40), (imaging::RGBA{238, 233, 208, 255})) << ms;
    EXPECT_EQ(img.At(2 * 220, 2 * 62), (imaging::RGBA{50, 43, 32, 255})) << ms;
  }
}

TEST(CourseTile, OneImageALookAcrossBuilds) {
  courseBench t(true);
  ASSERT_TRUE(t.u.course[2]);
  EXPECT_FALSE(t.u.course[3]);
  // Both looks are cached, the missing one as empty.
  EXPECT_EQ(t.u.courseImages.size(), 2u);
  view::Batch again;
  ASSERT_TRUE(t.u.PrepareFighters(again, t.dir.path() / "outils/native-cache", t.fs.state));
  EXPECT_TRUE(t.u.course[2]);
}

}  // namespace
}  // namespace fightui
