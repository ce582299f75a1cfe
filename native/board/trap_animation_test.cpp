/*
 * Runs Prepare on artwork folders written to a temporary directory and trapFrame on a hand-made
 * animation. The fixture creates the trap folder, and the tests then write metadata and numbered
 * PNG files, load them, and in some cases damage a file and load again. This separates the absence
 * of an animation, which is no error, from metadata or frames that cannot be used.
 */
#include "native/board/trap_animation.h"

#include <gtest/gtest.h>

#include <fstream>

#include "native/board/draw.h"
#include "testkit/png.h"
#include "testkit/tempdir.h"

namespace board {
namespace {

using namespace std::chrono_literals;

// An artwork folder with a trap folder; each test writes what it needs.
class TrapArt : public ::testing::Test {
 protected:
  TrapArt() { std::filesystem::create_directories(dir.path() / "trap"); }

  // The temporary stream closes at the end of the statement, so the data is written out before
  // Prepare reads it. An existing file is replaced, which lets a test rewrite the metadata in a
  // loop.
  void write(const std::string& name, const std::string& data) {
    std::ofstream(dir.path() / "trap" / name, std::ios::binary) << data;
  }
  // Names run from 0.png to n-1.png, as Prepare looks for them.
  void frames(int n) {
    for (int i = 0; i < n; ++i)
      write(std::to_string(i) + ".png", testkit::PNG(testkit::SolidImage(4, 3, {0, 0, 200, 255})));
  }

  testkit::TempDir dir;
};

TEST_F(TrapArt, LoadsEveryFrameAtTheOffset) {
  write("animation.txt", "3 12.5\n-2 -1.5\n");
  frames(3);
  view::Batch b;
  auto loaded = Prepare(b, dir.path());
  ASSERT_TRUE(loaded);
  const trapAnimation& a = *loaded;
  ASSERT_EQ(a.frames.size(), 3u);
  EXPECT_EQ(a.rate, 12.5);
  for (const view::TileRef& t : a.frames) {
    ASSERT_TRUE(t);
    EXPECT_EQ(t->X, -2);
    EXPECT_EQ(t->Y, -1.5);
    EXPECT_EQ(t->Image.Width(), 4);
  }
}

TEST_F(TrapArt, WithoutMetadataThereIsNoAnimationAndNoError) {
  // A successful load comes first, so the empty result further down can be put down to the removed
  // metadata alone.
  write("animation.txt", "1 10 0 0");
  frames(1);
  view::Batch b;
  auto one = Prepare(b, dir.path());
  ASSERT_TRUE(one);
  ASSERT_EQ(one->frames.size(), 1u);
  std::filesystem::remove(dir.path() / "trap" / "animation.txt");
  auto none = Prepare(b, dir.path());
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->frames.empty());
}

TEST_F(TrapArt, BadMetadata) {
  for (const char* text : {"0 10 0 0", "257 10 0 0", "2 0 0 0", "2 121 0 0", "2 -5 0 0", "2 10 0", "", "x 10 0 0",
                           "2 10 left 0", "2.5 10 0 0", "2 nan 0 0", "2 10 0 inf"}) {
    write("animation.txt", text);
    // The frames exist, so a failure has to come from the metadata.
    frames(2);
    view::Batch b;
    auto r = Prepare(b, dir.path());
    ASSERT_FALSE(r) << text;
    EXPECT_EQ(r.error().Message(), "invalid trap animation metadata") << text;
  }
  // The limits themselves are accepted.
  for (const char* text : {"1 120 0 0", "256 0.5 0 0"}) {
    write("animation.txt", text);
    // All 256 frames are needed, as the second text asks for every one of them.
    frames(256);
    view::Batch b;
    EXPECT_TRUE(Prepare(b, dir.path())) << text;
  }
}

TEST_F(TrapArt, AFailedFrameIsAnError) {
  write("animation.txt", "2 10 0 0");
  frames(2);
  view::Batch b;
  // Shows that the folder loads while intact, before one frame is removed and later replaced by
  // bytes that do not decode.
  ASSERT_TRUE(Prepare(b, dir.path()));

  std::filesystem::remove(dir.path() / "trap" / "1.png");
  auto missing = Prepare(b, dir.path());
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error().Message().find("1.png"), std::string::npos) << missing.error().Message();

  write("1.png", "not a picture");
  auto broken = Prepare(b, dir.path());
  ASSERT_FALSE(broken);
  EXPECT_NE(broken.error().Message().find("1.png"), std::string::npos) << broken.error().Message();
}

TEST_F(TrapArt, AnUnreadableMetadataFileIsAnError) {
  // A directory takes the file's name, so the read fails for a reason other than the file not
  // being found.
  std::filesystem::create_directories(dir.path() / "trap" / "animation.txt");
  view::Batch b;
  EXPECT_FALSE(Prepare(b, dir.path()));
}

TEST(TrapFrame, PlaysOnceThenHoldsTheLastFrame) {
  trapAnimation a;
  a.rate = 10;
  // The tile references stay null, as trapFrame uses just the number of frames.
  a.frames.resize(3);
  struct tc {
    base::Duration elapsed;
    int want;
  };
  // At rate 10, 99 ms is 0.99 and still frame 0, 100 ms starts frame 1, and -5 s is held at frame
  // 0.
  for (const tc& t : std::vector<tc>{{0ms, 0}, {99ms, 0}, {100ms, 1}, {250ms, 2}, {300ms, 2}, {1h, 2}, {-5s, 0}}) {
    EXPECT_EQ(trapFrame(a, t.elapsed), t.want) << t.elapsed.count();
  }
  EXPECT_EQ(trapFrame(trapAnimation{}, 1s), -1);
}

}  // namespace
}  // namespace board
