/*
 * Runs the loaders on small picture folders written to a temporary directory and compares the
 * resulting sets with the pictures that went in. The first tests cover which files are taken and
 * how missing directions are filled, the later ones offsets, errors and recolouring. Recolouring
 * is checked both as Dye records and as finished pixels, so that the two ways can be compared on
 * the same input.
 */
#include "native/actors/poses.h"

#include <gtest/gtest.h>

#include "internal/base/path.h"
#include "native/actors/colors.h"
#include "testkit/fixture_tree.h"
#include "testkit/png.h"
#include "testkit/tempdir.h"

namespace actors {
namespace {

class Poses : public ::testing::Test {
 protected:
  // A picture whose pixels name their file, so frames can be told apart.
  imaging::Image write(const std::string& name, int w = 4, int h = 8, uint32_t seed = 0) {
    // Seed 0 stands for one derived from the name, so that files with different names normally get
    // different pixels.
    if (seed == 0) seed = uint32_t(std::hash<std::string>{}(name));
    imaging::Image img = testkit::PatternImage(w, h, seed);
    tree.WritePNG("actors/12/" + name, img);
    return img;
  }
  std::string dir() const { return base::PathToUTF8(tree.Root() / "actors" / "12"); }

  // Declared before tree, which needs its path on construction.
  testkit::TempDir tmp;
  testkit::FixtureTree tree{tmp.path()};
};

// Compares pixels and not buffers, because a loader decodes its own copy from the file.
bool same(const Frame& f, const imaging::Image& img) { return f.Image.Base().Pixels() == img.Pixels(); }

// Only direction 3 has files. Its first walk frame becomes its standing pose, spreads to the other
// directions as their standing pose, and from there becomes their one-frame walk.
TEST_F(Poses, WalkFramesFillEveryDirection) {
  const imaging::Image w0 = write("walk-3-000.png"), w1 = write("walk-3-001.png");
  auto s = LoadColored(tmp.path(), 12, -1, -1, -1);
  ASSERT_TRUE(s) << s.error().Message();
  for (int d = 0; d < 8; ++d) {
    EXPECT_TRUE(same(s->Idle[d], w0)) << d;
    // Direction 3 keeps its own two frames, checked after the loop.
    if (d == 3) continue;
    ASSERT_EQ(s->Walk[d].size(), 1u) << d;
    EXPECT_TRUE(same(s->Walk[d][0], w0)) << d;
    EXPECT_TRUE(s->Sit[d].empty() && s->Run[d].empty()) << d;
  }
  ASSERT_EQ(s->Walk[3].size(), 2u);
  EXPECT_TRUE(same(s->Walk[3][1], w1));
}

TEST_F(Poses, NearestDirectionFromTheKnownPosesOnly) {
  const imaging::Image two = write("static-2-000.png"), four = write("static-4-000.png");
  auto s = LoadIdle(tmp.path(), 12);
  ASSERT_TRUE(s) << s.error().Message();
  // d+1 before d-1, then d+2, d-2...; filled directions are not sources.
  const imaging::Image* want[8] = {&two, &two, &two, &four, &four, &four, &four, &two};
  // Direction 7 tries 0, 6, 1 and 5 without luck and then takes 2, which is d + 3, before 4, which
  // is d - 3. Direction 6 finds 4 at d - 2.
  for (int d = 0; d < 8; ++d) EXPECT_TRUE(same(s->Idle[d], *want[d])) << d;
}

// The walk file is dropped while reading, so it cannot stand in for a missing standing pose as it
// does when all poses are loaded.
TEST_F(Poses, IdleOnlyIgnoresWalkFrames) {
  write("walk-3-000.png");
  auto s = LoadIdle(tmp.path(), 12);
  ASSERT_FALSE(s);
  EXPECT_EQ(s.error().Message(), "actor 12: no usable frames in " + dir());
}

TEST_F(Poses, OnlyMatchingNamesCount) {
  const imaging::Image idle = write("static-2-000.png");
  // Each name misses in one point: frame number not 000, capital letter, direction 8, two-digit
  // frame, extra ending, unknown pose word.
  for (const char* ignored : {"static-2-001.png", "Static-1-000.png", "walk-8-000.png", "walk-2-00.png",
                              "run-1-000.png.bak", "emote2-1-000.png"}) {
    write(ignored);
  }
  // A matching name that belongs to a folder; trying to decode it would fail the load.
  tree.Mkdir("actors/12/static-5-000.png");
  auto s = LoadColored(tmp.path(), 12, -1, -1, -1);
  ASSERT_TRUE(s) << s.error().Message();
  for (int d = 0; d < 8; ++d) {
    // Had an ignored file been taken, its pixels would show up in some direction.
    EXPECT_TRUE(same(s->Idle[d], idle)) << d;
    EXPECT_TRUE(s->Run[d].empty()) << d;
  }
}

TEST_F(Poses, FramesFollowFileNamesAndPoseWords) {
  write("static-0-000.png");
  // The numbers 0, 2 and 10 have gaps, yet the frames must end up at 0, 1 and 2 in that order.
  const imaging::Image a = write("walk-0-000.png"), b = write("walk-0-002.png"), c = write("walk-0-010.png");
  // An emote1 file lands in Sit, and its first frame need not be number 0.
  const imaging::Image run = write("run-1-000.png"), sit = write("emote1-6-004.png");
  auto s = LoadDeferred(tmp.path(), 12, true, -1, -1, -1);
  ASSERT_TRUE(s) << s.error().Message();
  ASSERT_EQ(s->Walk[0].size(), 3u);
  EXPECT_TRUE(same(s->Walk[0][0], a) && same(s->Walk[0][1], b) && same(s->Walk[0][2], c));
  ASSERT_EQ(s->Run[1].size(), 1u);
  EXPECT_TRUE(same(s->Run[1][0], run));
  ASSERT_EQ(s->Sit[6].size(), 1u);
  EXPECT_TRUE(same(s->Sit[6][0], sit));

  auto still = LoadDeferred(tmp.path(), 12, false, -1, -1, -1);
  ASSERT_TRUE(still);
  // The one frame is the standing pose that Complete put into the empty walk list. Run lists are
  // not completed and stay empty.
  EXPECT_EQ(still->Walk[0].size(), 1u);
  EXPECT_TRUE(still->Run[1].empty());
}

TEST_F(Poses, FootPointOffsets) {
  write("static-0-000.png", 40, 80);
  auto s = LoadIdle(tmp.path(), 12);
  ASSERT_TRUE(s);
  // Direction 5 borrows the whole frame of direction 0, offsets included: 40 * 0.5 = 20 and 80 * 3
  // / 4 = 60.
  EXPECT_EQ(s->Idle[5].X, -20);
  EXPECT_EQ(s->Idle[5].Y, -60);
  EXPECT_EQ(s->Idle[5].Zoom, 0);
}

TEST_F(Poses, Failures) {
  auto missing = LoadIdle(tmp.path(), 99);
  ASSERT_FALSE(missing);
  // The error kind must survive the way up, so that a caller can tell a missing actor from a
  // broken one.
  EXPECT_TRUE(missing.error().Is(base::ErrorKind::NotFound)) << missing.error().Message();

  tree.Write("actors/12/static-0-000.png", "not a png");
  auto bad = LoadIdle(tmp.path(), 12);
  ASSERT_FALSE(bad);
  // rfind with position 0 tests for a prefix: the message has to begin with the path of the bad
  // file, whatever the decoder adds after it.
  EXPECT_EQ(bad.error().Message().rfind(base::PathToUTF8(base::PathFromUTF8(dir()) / "static-0-000.png") + ": ", 0), 0u)
      << bad.error().Message();
}

// Mask pixels as the colour masks hold them: the picture's colour, opaque,
// on the top row only.
imaging::Image topRowMask(const imaging::Image& pic) {
  auto m = imaging::MutableImage::New(pic.Bounds());
  for (int x = 0; x < pic.Width(); ++x) {
    imaging::RGBA c = pic.At(x, 0);
    // Partly transparent pixels are left out: a mask holds straight colours, and only at alpha 255
    // do they equal the premultiplied ones.
    if (c.A == 255) m->Set(x, 0, c);
  }
  return m->Freeze();
}

// color1 has a mask but its colour is negative, so its layer is dropped and the next one moves up
// a slot.
TEST_F(Poses, DeferredRecordsUseTheApplyingMasksInOrder) {
  const imaging::Image pic = testkit::SolidImage(4, 8, {200, 100, 50, 255});
  tree.WritePNG("actors/12/static-0-000.png", pic);
  tree.Mkdir("actors/12/color1");
  tree.WritePNG("actors/12/color1/static-0-000.png", topRowMask(pic));
  tree.WritePNG("actors/12/color2/static-0-000.png", topRowMask(pic));
  auto s = LoadDeferred(tmp.path(), 12, false, -1, 0x112233, -1);
  ASSERT_TRUE(s) << s.error().Message();
  const auto& d = s->Idle[0].Image.AsDeferred();
  ASSERT_TRUE(d);
  // The base keeps the colours from before the recolouring; the change is in the records alone.
  EXPECT_EQ(d->Base.Pixels(), pic.Pixels());
  // Only the masked top row gets records; color1 is left out, so color2 is slot 0.
  ASSERT_EQ(d->Pixels.size(), 4u);
  for (uint32_t x = 0; x < 4; ++x) {
    EXPECT_EQ(d->Pixels[x], (Dye{x, {PackMask({200, 100, 50, 255}), 0, 0}, {PackColor(0x112233), 0, 0}}));
  }

  // The same colours applied at once give a plain picture. Red in the masked row is 200 + 0x11 -
  // 200 = 0x11, and the row below keeps its colour.
  auto cpu = LoadIdleColored(tmp.path(), 12, -1, 0x112233, -1);
  ASSERT_TRUE(cpu);
  EXPECT_FALSE(cpu->Idle[0].Image.AsDeferred());
  EXPECT_EQ(cpu->Idle[0].Image.Base().At(1, 0), (imaging::RGBA{0x11, 0x22, 0x33, 255}));
  EXPECT_EQ(cpu->Idle[0].Image.Base().At(1, 1), (imaging::RGBA{200, 100, 50, 255}));
}

// The mask covers both pixels, but the right one has alpha 0. Recolouring clamps to alpha and
// could not change it, so a record would be wasted.
TEST_F(Poses, TransparentPixelsNeverGetRecords) {
  auto pic = imaging::MutableImage::New(base::Rectangle::Rect(0, 0, 2, 1));
  pic->Set(0, 0, {10, 10, 10, 255});
  const imaging::Image img = pic.value().Freeze();
  tree.WritePNG("actors/12/static-0-000.png", img);
  tree.WritePNG("actors/12/color1/static-0-000.png", testkit::SolidImage(2, 1, {10, 10, 10, 255}));
  auto s = LoadDeferred(tmp.path(), 12, false, 0xFF0000, -1, -1);
  ASSERT_TRUE(s) << s.error().Message();
  ASSERT_TRUE(s->Idle[0].Image.AsDeferred());
  ASSERT_EQ(s->Idle[0].Image.AsDeferred()->Pixels.size(), 1u);
  EXPECT_EQ(s->Idle[0].Image.AsDeferred()->Pixels[0].Index, 0u);
}

// color1 and color3 exist but are empty, and color2 is missing altogether. Neither is an error,
// and the picture stays a plain one even in deferred mode.
TEST_F(Poses, MissingMasksLeaveThePicture) {
  const imaging::Image pic = write("static-0-000.png");
  tree.Mkdir("actors/12/color1");
  tree.Mkdir("actors/12/color3");
  auto s = LoadDeferred(tmp.path(), 12, false, 0xFF0000, 0x00FF00, 0x0000FF);
  ASSERT_TRUE(s) << s.error().Message();
  EXPECT_FALSE(s->Idle[0].Image.AsDeferred());
  EXPECT_TRUE(same(s->Idle[0], pic));
}

TEST_F(Poses, MaskErrors) {
  write("static-0-000.png", 40, 80);
  // One pixel wider than the picture, enough to be refused.
  tree.WritePNG("actors/12/color1/static-0-000.png", testkit::SolidImage(41, 80, {1, 1, 1, 255}));
  auto s = LoadColored(tmp.path(), 12, 0xFF0000, -1, -1);
  ASSERT_FALSE(s);
  // The message names the mask file and carries no actor number, as load adds that only to errors
  // of Complete.
  EXPECT_EQ(s.error().Message(), "actor color mask size mismatch: " +
                                     base::PathToUTF8(base::PathFromUTF8(dir()) / "color1" / "static-0-000.png"));

  // Replaces the mask with bytes that are no PNG; the error must point to the mask and not to the
  // picture.
  tree.Write("actors/12/color1/static-0-000.png", "junk");
  s = LoadColored(tmp.path(), 12, 0xFF0000, -1, -1);
  ASSERT_FALSE(s);
  EXPECT_EQ(s.error().Message().rfind(
                base::PathToUTF8(base::PathFromUTF8(dir()) / "color1" / "static-0-000.png") + ": png: ", 0),
            0u)
      << s.error().Message();
}

TEST_F(Poses, ApplyColors) {
  const imaging::Image pic = testkit::SolidImage(3, 2, {200, 100, 50, 255});
  // No mask folder exists yet, so the given colour has nothing to act on and the input buffer
  // comes back uncopied.
  auto same = ApplyColors(tmp.path(), "p.png", pic, 0xFF, -1, -1);
  ASSERT_TRUE(same);
  EXPECT_TRUE(same->SharesBuffer(pic));

  tree.WritePNG("color3/p.png", topRowMask(pic));
  // The third colour goes with color3 even though the first two are off. Blue becomes 50 + 255 -
  // 50 = 255, while red and green fall to 0.
  auto got = ApplyColors(tmp.path(), "p.png", pic, -1, -1, 0x0000FF);
  ASSERT_TRUE(got) << got.error().Message();
  EXPECT_EQ(got->At(2, 0), (imaging::RGBA{0, 0, 255, 255}));
  EXPECT_EQ(got->At(2, 1), (imaging::RGBA{200, 100, 50, 255}));
}

}  // namespace
}  // namespace actors
