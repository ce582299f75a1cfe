/*
 * Writes small generated strips into a temporary artwork folder, loads them through the public
 * loaders and checks frames, offsets, shared buffers and errors. The Strips fixture owns the
 * folder and the helpers; the emote and tool table suites inherit it. Most images are a few pixels
 * wide, so the expected crop and position of a frame can be worked out by hand. Tests that need a
 * folder of their own for each case build a second tree inside the loop.
 */
#include "native/battleart/battleart.h"

#include <gtest/gtest.h>

#include "internal/base/format.h"
#include "internal/base/path.h"
#include "testkit/art_writer.h"
#include "testkit/fixture_tree.h"
#include "testkit/png.h"
#include "testkit/tempdir.h"

namespace battleart {
namespace {

using imaging::RGBA;
// Negative in all three ranks, so strips load uncoloured and no mask file is needed.
constexpr Colors none{-1, -1, -1};
constexpr RGBA red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};

class Strips : public ::testing::Test {
 protected:
  // A strip of count 8 x 12 cells, cell j with a dot at (1 + j, 2) in a colour
  // of its own, so every frame differs from the others.
  imaging::Image strip(int count, int seed = 0) {
    std::vector<imaging::Image> cells;
    for (int j = 0; j < count; ++j) {
      // The dot's column repeats after six cells to stay inside the 8 pixel width, but red 40 + j
      // goes on changing. The seed goes into green, so two strips with different seeds have no
      // frame in common.
      cells.push_back(testkit::DotImage(8, 12, {{1 + j % 6, 2, RGBA{uint8_t(40 + j), uint8_t(seed), 9, 255}}}));
    }
    return testkit::StripImage(cells);
  }
  void write(const std::string& name, const imaging::Image& img, int body = 10) {
    tree.WritePNG("outils/native-cache/battleart/" + std::to_string(body) + "/" + name, img);
  }
  std::filesystem::path art() const { return tree.ArtDir(); }
  // A file in the strips' folder, in the system's separators.
  std::string path(const std::string& rel) const {
    return base::PathToUTF8(art() / "battleart" / base::PathFromUTF8(rel).make_preferred());
  }

  // Declared before tree, which is built from its path and is destroyed before it.
  testkit::TempDir tmp;
  testkit::FixtureTree tree{tmp.path()};
};

TEST_F(Strips, OneSideFillsEveryDirection) {
  // An R strip supplies direction 1 and, mirrored, direction 3; with no L strip the other six have
  // to be filled from these two.
  write("hitR-4.png", strip(4));
  auto s = LoadColored(art(), 10, none);
  ASSERT_TRUE(s) << s.error().Message();
  ASSERT_EQ(Count(s->Hit[1]), 4u);
  // The directions hold shared pointers, so equality here means the very same list and not merely
  // equal frames.
  for (int d : {0, 2, 5, 6}) EXPECT_EQ(s->Hit[d], s->Hit[1]) << d;
  ASSERT_EQ(Count(s->Hit[3]), 4u);
  EXPECT_NE(s->Hit[3], s->Hit[1]);
  for (int d : {4, 7}) EXPECT_EQ(s->Hit[d], s->Hit[3]) << d;
  for (int d = 0; d < 8; ++d) {
    // The counts are unsigned, so a sum of 0 proves that each of the three is 0.
    EXPECT_EQ(Count(s->Death[d]) + Count(s->Cast[d]) + Count(s->Melee[d]), 0u) << d;
  }
  EXPECT_TRUE(s->Poses.empty());
}

TEST_F(Strips, FramesAreCroppedAndMirroredAroundTheFootPoint) {
  // Cell 0: dots at (2,3) and (5,6) of an 8 x 12 cell; cell 1: nothing visible.
  write("dieL-2.png",
        testkit::StripImage({testkit::DotImage(8, 12, {{2, 3, red}, {5, 6, green}}), testkit::DotImage(8, 12, {})}));
  auto s = LoadColored(art(), 10, none);
  ASSERT_TRUE(s) << s.error().Message();
  const actors::Frame& f = (*s->Death[5])[0];
  // The visible dots span columns 2 to 5 and rows 3 to 6, which leaves a 4 x 4 picture.
  EXPECT_EQ(f.Image.Bounds(), base::Rectangle::Rect(0, 0, 4, 4));
  // The foot point of an 8 x 12 cell lies at (4, 9), so the crop starting at (2, 3) is placed at
  // (-2, -6).
  EXPECT_DOUBLE_EQ(f.X, 2 - 4.0);
  EXPECT_DOUBLE_EQ(f.Y, 3 - 9.0);
  EXPECT_EQ(f.Image.Base().At(0, 0), red);
  EXPECT_EQ(f.Image.Base().At(3, 3), green);
  const actors::Frame& m = (*s->Death[7])[0];
  // Mirroring turns the crop's right edge, 6, into its left one: 4 - 6 = -2. It equals f.X only
  // because this crop is centred on the foot point.
  EXPECT_DOUBLE_EQ(m.X, 4 - 6.0);
  EXPECT_DOUBLE_EQ(m.Y, f.Y);
  // Column 0 of the 4 pixel wide crop becomes column 3, and the rows stay as they are.
  EXPECT_EQ(m.Image.Base().At(3, 0), red);
  EXPECT_EQ(m.Image.Base().At(0, 3), green);

  const actors::Frame& empty = (*s->Death[5])[1];
  // A cell with nothing visible still yields a frame, a 1 x 1 picture at the cell's corner, so the
  // frame count of the animation is kept.
  EXPECT_EQ(empty.Image.Bounds(), base::Rectangle::Rect(0, 0, 1, 1));
  EXPECT_DOUBLE_EQ(empty.X, -4);
  EXPECT_DOUBLE_EQ(empty.Y, -9);
  // The one pixel covers columns 0 to 1, so its mirror starts at 4 - 1 = 3.
  EXPECT_DOUBLE_EQ((*s->Death[7])[1].X, 3);
  // L only: the R directions take the L lists.
  EXPECT_EQ(s->Death[1], s->Death[5]);
  EXPECT_EQ(s->Death[3], s->Death[7]);
}

TEST_F(Strips, IdenticalFramesShareOnePicture) {
  const imaging::Image cell = testkit::DotImage(8, 12, {{3, 3, blue}});
  write("hitR-2.png", testkit::StripImage({cell, cell}));
  write("dieR-1.png", testkit::StripImage({cell}));
  auto s = LoadColored(art(), 10, none);
  ASSERT_TRUE(s) << s.error().Message();
  EXPECT_TRUE((*s->Hit[1])[0].Image.Base().SharesBuffer((*s->Hit[1])[1].Image.Base()));
  // Sharing reaches across strips: the hit and death animations use one buffer for the same cell.
  EXPECT_TRUE((*s->Hit[1])[0].Image.Base().SharesBuffer((*s->Death[1])[0].Image.Base()));
  // The mirror sits elsewhere relative to the foot point: not the same frame.
  EXPECT_FALSE((*s->Hit[1])[0].Image.Base().SharesBuffer((*s->Hit[3])[0].Image.Base()));
}

TEST_F(Strips, ToolAnimationIsLoadedOnlyWhenAsked) {
  write("anim0R-2.png", strip(2, 1));
  write("anim12R-3.png", strip(3, 2));
  auto plain = LoadColored(art(), 10, none);
  ASSERT_TRUE(plain) << plain.error().Message();
  // The strip for animation 12 is in the folder but is skipped, as animations above 9 load only
  // when they are the tool's.
  EXPECT_FALSE(plain->Poses.contains(12));
  EXPECT_EQ(plain->Melee[1], plain->Poses.at(0)[1]);

  auto tool = LoadColoredForTool(art(), 10, 12, none);
  ASSERT_TRUE(tool) << tool.error().Message();
  ASSERT_TRUE(tool->Poses.contains(12));
  EXPECT_EQ(Count(tool->Poses.at(12)[1]), 3u);
  EXPECT_EQ(tool->Melee[1], tool->Poses.at(12)[1]);
  // Cast fell back to the close-combat animation before the tool replaced it.
  EXPECT_EQ(tool->Cast[1], tool->Poses.at(0)[1]);
}

TEST_F(Strips, CastAndMeleeStandInForEachOther) {
  for (int only : {0, 1}) {
    testkit::TempDir t;
    testkit::FixtureTree other{t.path()};
    // A fresh folder for each round, so that the body has animation 0 or animation 1 but not both.
    other.WritePNG("outils/native-cache/battleart/10/anim" + std::to_string(only) + "L-2.png", strip(2));
    auto s = LoadColored(other.ArtDir(), 10, none);
    ASSERT_TRUE(s) << s.error().Message();
    EXPECT_EQ(s->Cast[5], s->Poses.at(only)[5]) << only;
    EXPECT_EQ(s->Melee[5], s->Poses.at(only)[5]) << only;
    // Direction 0 is filled from 1, which itself came from 5, the side of the only strip.
    EXPECT_EQ(Count(s->Melee[0]), 2u) << only;
  }
}

TEST_F(Strips, NamesOutsideTheSchemeAreIgnored) {
  // Among these are an animation number above 18, one that is no number, a side letter other than
  // R or L, a base that is only the side letter, and a kind that is not known. None of them may
  // stop the load.
  for (const char* name :
       {"anim19L-2.png", "anim-1R-2.png", "animxR-2.png", "hitX-2.png", "R-2.png", "hitR2.png", "walkR-2.png"}) {
    write(name, strip(2));
  }
  // The base and count are valid here, but the extension is not that of a strip.
  tree.WriteArt("battleart/10/hitR-2.txt", "not a strip");
  auto s = LoadColored(art(), 10, none);
  ASSERT_TRUE(s) << s.error().Message();
  EXPECT_TRUE(s->Poses.empty());
  EXPECT_EQ(Count(s->Hit[1]), 0u);
}

TEST_F(Strips, BadStripsFail) {
  // The first three names have a bad count: 49 is one above the limit, 0 is below 1 and x is no
  // number. The last has a valid count, but 100 pixels do not divide into 3 equal cells.
  struct bad {
    std::string name;
    int width;
    std::string want;
  } cases[] = {
      {"anim3R-49.png", 49, "invalid battle clip %s"},
      {"anim3R-0.png", 8, "invalid battle clip %s"},
      {"anim3R-x.png", 8, "invalid battle clip %s"},
      {"hitL-3.png", 100, "invalid strip width: %s"},
  };
  for (const bad& c : cases) {
    testkit::TempDir t;
    testkit::FixtureTree other{t.path()};
    other.WritePNG("outils/native-cache/battleart/10/" + c.name, testkit::SolidImage(c.width, 4, red));
    auto s = LoadColored(other.ArtDir(), 10, none);
    ASSERT_FALSE(s) << c.name;
    // The %s in want stands for the full path of the strip, which changes with each temporary
    // folder.
    EXPECT_EQ(s.error().Message(),
              base::Sprintf(c.want, base::PathToUTF8(other.ArtDir() / "battleart" / "10" / c.name)));
  }
}

TEST_F(Strips, UnreadableInputsFail) {
  auto missing = LoadColored(art(), 77, none);
  ASSERT_FALSE(missing);
  // The kind of the folder listing's error survives the loader, so a caller can tell a body
  // without artwork from a broken strip.
  EXPECT_TRUE(missing.error().Is(base::ErrorKind::NotFound));

  tree.WriteArt("battleart/10/hitR-1.png", "no picture");
  auto broken = LoadColored(art(), 10, none);
  ASSERT_FALSE(broken);
  EXPECT_TRUE(broken.error().Message().starts_with(path("10/hitR-1.png") + ": ")) << broken.error().Message();
}

TEST_F(Strips, MasksRecolourTheirRank) {
  // Grey (100,100,100) under a mask of colour (10,20,30): the mask colour
  // goes, the wanted colour comes, weighted by the mask's alpha.
  write("hitR-1.png", testkit::SolidImage(2, 4, RGBA{100, 100, 100, 255}));
  // The folder number is the colour's rank counted from 1: color2 goes with colors[1] and color3
  // with colors[2].
  tree.WriteArt("battleart/10/color2/hitR-1.png", testkit::SolidMaskPNG(2, 4, RGBA{10, 20, 30, 255}));
  tree.WriteArt("battleart/10/color3/hitR-1.png", testkit::SolidMaskPNG(2, 4, RGBA{0, 0, 0, 51}));
  // In the second case 0x204060 is (32, 64, 96), so red is 100 - 10 + 32 = 122, green 100 - 20 +
  // 64 = 144 and blue 100 - 30 + 96 = 166. In the third the mask's alpha 51 is a fifth of 255, so
  // red gains 255 / 5 = 51. In the last the sums exceed 255 and are clamped. The first rank is
  // wanted in two cases without a color1 file, which is no error.
  struct want {
    Colors colors;
    RGBA pixel;
  } cases[] = {
      {{-1, -1, -1}, {100, 100, 100, 255}},
      {{0x112233, 0x204060, -1}, {122, 144, 166, 255}},
      // Colour -1 skips its mask although the file exists.
      {{0x112233, -1, 0xFF0000}, {151, 100, 100, 255}},
      {{-1, 0xFFFFFF, 0xFFFFFF}, {255, 255, 255, 255}},
  };
  for (const want& c : cases) {
    auto s = LoadColored(art(), 10, c.colors);
    ASSERT_TRUE(s) << s.error().Message();
    EXPECT_EQ((*s->Hit[1])[0].Image.Base().At(1, 1), c.pixel) << c.colors[1] << " " << c.colors[2];
  }
}

TEST_F(Strips, MaskOfAnotherSizeFails) {
  write("hitR-1.png", testkit::SolidImage(4, 4, red));
  // The mask is one pixel narrower than the strip it belongs to.
  tree.WriteArt("battleart/10/color1/hitR-1.png", testkit::SolidMaskPNG(3, 4, RGBA{0, 0, 0, 255}));
  auto s = LoadColored(art(), 10, {0x00FF00, -1, -1});
  ASSERT_FALSE(s);
  EXPECT_EQ(s.error().Message(), "invalid battle color mask dimensions: " + path("10/color1/hitR-1.png"));
  // The same folder loads when no colour is wanted, because the mask is then not opened.
  EXPECT_TRUE(LoadColored(art(), 10, none));
}

TEST_F(Strips, InventoryPoseReadsOnlyAnimationTwo) {
  write("anim2R-2.png", strip(2));
  write("anim1R-2.png", strip(2));
  write("hitR-2.png", strip(2));
  write("dieR-3.png", testkit::SolidImage(10, 4, red));  // would fail if read
  auto s = LoadInventoryPose(art(), 10, none);
  ASSERT_TRUE(s) << s.error().Message();
  EXPECT_EQ(s->Poses.size(), 1u);
  EXPECT_EQ(Count(s->Poses.at(2)[1]), 2u);
  // Animation 1 exists on disk but was not read, and the pose itself does not stand in for Cast or
  // Melee.
  EXPECT_EQ(Count(s->Hit[1]) + Count(s->Cast[1]) + Count(s->Melee[1]) + Count(s->Death[1]), 0u);
}

// Adds nothing to the fixture; it only gives the emote tests a suite name of their own.
class Emotes : public Strips {};

TEST_F(Emotes, GestureShortensAndHolds) {
  write("emote3R-6.png", strip(6));
  write("emote3L-6.png", strip(6, 5));
  write("emote4R-6.png", strip(6));
  // Each row has a strip base, a frame count and a mode. Both emote3R rows fit the strip of 6, and
  // the first one wins: 2 frames, holding.
  tree.WriteArt("battleart/10/gestures.txt",
                testkit::GestureTable({{"emote3L", "7", "hold"}, {"emote3R", "2", "hold"}, {"emote3R", "3", "x"}}));
  auto e = LoadEmote(art(), 10, 3, none);
  ASSERT_TRUE(e) << e.error().Message();
  EXPECT_EQ(e->Frames[1].size(), 2u);
  EXPECT_EQ(e->Frames[3].size(), 2u);
  EXPECT_TRUE(e->Hold[1] && e->Hold[3]);
  // 7 frames do not fit a strip of 6: the line is passed over.
  EXPECT_EQ(e->Frames[5].size(), 6u);
  EXPECT_EQ(e->Frames[7].size(), 6u);
  EXPECT_FALSE(e->Hold[5] || e->Hold[7]);
  // Unlike battle animations, an emote leaves the directions without a strip empty.
  for (int d : {0, 2, 4, 6}) EXPECT_TRUE(e->Frames[d].empty()) << d;
  // The dot of cell 1 is in column 2, and the foot point of the 8 pixel wide cell is at 4.
  EXPECT_DOUBLE_EQ(e->Frames[1][1].X, 2 - 4.0);
}

// The strip itself is fine; the missing gestures.txt alone makes the load fail.
TEST_F(Emotes, NeedsTheGestureTable) {
  write("emote3R-6.png", strip(6));
  auto e = LoadEmote(art(), 10, 3, none);
  ASSERT_FALSE(e);
  EXPECT_TRUE(e.error().Is(base::ErrorKind::NotFound));
}

TEST_F(Emotes, FrameCountsUpTo128) {
  tree.WriteArt("battleart/10/gestures.txt", "");
  // One pixel of width per frame, so the width always divides evenly and only the count can be
  // refused.
  write("emote5R-128.png", testkit::SolidImage(128, 2, red));
  auto e = LoadEmote(art(), 10, 5, none);
  ASSERT_TRUE(e) << e.error().Message();
  EXPECT_EQ(e->Frames[1].size(), 128u);
  write("emote5L-129.png", testkit::SolidImage(129, 2, red));
  // One bad strip of the emote fails the whole load, although the R strip is still valid.
  e = LoadEmote(art(), 10, 5, none);
  ASSERT_FALSE(e);
  EXPECT_EQ(e.error().Message(), "invalid emote strip " + path("10/emote5L-129.png"));
  // Other emotes' strips are not read.
  EXPECT_TRUE(LoadEmote(art(), 10, 50, none));
}

// Inherits the fixture for its artwork folder and path helper; no strips are written here.
class Tools : public Strips {};

TEST_F(Tools, Table) {
  // Item 8 appears twice and the later row wins; animation 0 is a valid value.
  tree.WriteArt("battleart/tools.tsv", testkit::ToolTable({{8, 10}, {9, 0}, {8, 12}}));
  auto t = ToolAnimations(art());
  ASSERT_TRUE(t) << t.error().Message();
  EXPECT_EQ(*t, (std::map<int64_t, int>{{8, 12}, {9, 0}}));
}

TEST_F(Tools, BadTables) {
  const std::string file = path("tools.tsv");
  // Lines are counted from 1, and a blank line is an error and not skipped, hence :2: in the first
  // case. The others are an item id of 0, a negative animation, a space in place of the tab, a
  // third column and an empty file.
  struct bad {
    std::string text;
    std::string want;
  } cases[] = {
      {"8\t10\n\n9\t1\n", file + ":2: invalid tool animation"}, {"0\t10\n", file + ":1: invalid tool animation"},
      {"8\t-1\n", file + ":1: invalid tool animation"},         {"8 10\n", file + ":1: invalid tool animation"},
      {"8\t10\t3\n", file + ":1: invalid tool animation"},      {"", file + ": empty tool animation table"},
  };
  for (const bad& c : cases) {
    tree.WriteArt("battleart/tools.tsv", c.text);
    auto t = ToolAnimations(art());
    ASSERT_FALSE(t) << c.text;
    EXPECT_EQ(t.error().Message(), c.want);
  }
  std::filesystem::remove(file);
  auto t = ToolAnimations(art());
  ASSERT_FALSE(t);
  EXPECT_TRUE(t.error().Is(base::ErrorKind::NotFound));
}

}  // namespace
}  // namespace battleart
