/*
 * Checks the prop loader on timelines and pictures written to a temporary art folder. The tests
 * cover the order and sharing of frames, a prop without a timeline, the limits on its length, and
 * the message for each kind of bad input. Pictures differ in width, which tells which file a frame
 * came from.
 */
#include "native/props/props.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "internal/base/format.h"
#include "testkit/fixture_tree.h"
#include "testkit/png.h"
#include "testkit/tempdir.h"

namespace {

class PropsTest : public ::testing::Test {
 protected:
  void picture(int id, int n, int w) {
    tree.WritePNG(base::Sprintf("outils/native-cache/props/%d/%d.png", id, n), testkit::PatternImage(w, 2, n));
  }
  // Must stay declared before tree, which is built from its path.
  testkit::TempDir dir;
  testkit::FixtureTree tree{dir.path()};
};

TEST_F(PropsTest, FramesShareTheirPictures) {
  // Mixes spaces, LF, CRLF and a tab as separators, and writes 5 as 05, which must still find
  // 5.png.
  tree.WriteArt("props/3/timeline.txt", "10 -20\n0 1\r\n0\t05\n");
  picture(3, 0, 4);
  picture(3, 1, 6);
  picture(3, 5, 8);
  auto frames = props::Load(tree.ArtDir(), 3);
  ASSERT_TRUE(frames) << frames.error().Message();
  ASSERT_EQ(frames->size(), 4u);
  // Entries 0, 1, 0, 5 map to the widths given to those pictures above.
  const std::vector<int> widths = {4, 6, 4, 8};
  for (size_t k = 0; k < frames->size(); ++k) {
    const actors::Frame& f = (*frames)[k];
    EXPECT_EQ(f.Image.Width(), widths[k]) << k;
    EXPECT_EQ(f.X, 10);
    EXPECT_EQ(f.Y, -20);
    EXPECT_EQ(f.Zoom, 0);
  }
  EXPECT_TRUE((*frames)[0].Image.Base().SharesBuffer((*frames)[2].Image.Base()));
}

TEST_F(PropsTest, NoTimelineIsNotAnimated) {
  auto frames = props::Load(tree.ArtDir(), 9);
  ASSERT_TRUE(frames) << frames.error().Message();
  EXPECT_TRUE(frames->empty());
}

TEST_F(PropsTest, TimelineLengthLimits) {
  picture(4, 0, 2);
  // The values just outside and just on both limits; n counts frames only, so n = 2 makes four
  // words with the registration.
  for (size_t n : {size_t(1), size_t(2), size_t(2048), size_t(2049)}) {
    std::string text = "0 0";
    for (size_t k = 0; k < n; ++k) text += " 0";
    tree.WriteArt("props/4/timeline.txt", text);
    auto frames = props::Load(tree.ArtDir(), 4);
    if (n >= 2 && n <= 2048) {
      ASSERT_TRUE(frames) << n;
      EXPECT_EQ(frames->size(), n);
    } else {
      ASSERT_FALSE(frames) << n;
      EXPECT_EQ(frames.error().Message(), "invalid prop 4 timeline length");
    }
  }
}

TEST_F(PropsTest, Errors) {
  picture(5, 0, 2);
  // Frame 0 is a valid picture, 1 exists but does not decode, and 2 has no file, so the last two
  // cases fail at different steps.
  tree.WriteArt("props/5/1.png", "not a png");
  struct Case {
    std::string timeline, err;  // err: the message starts with it
  };
  // In the registration cases, 1e308 twice is finite until summed, and inf with -inf sums to NaN.
  for (const Case& c : std::vector<Case>{
           {"", "invalid prop 5 timeline length"},
           {"1 2 0", "invalid prop 5 timeline length"},
           {"NaN 0 0 0", "invalid prop 5 registration"},
           {"1e309 0 0 0", "invalid prop 5 registration"},
           {"1e308 1e308 0 0", "invalid prop 5 registration"},
           {"inf -inf 0 0", "invalid prop 5 registration"},
           {"x 0 0 0", "invalid prop 5 registration"},
           {"0 0 0 96", "invalid prop 5 frame \"96\""},
           {"0 0 -1 0", "invalid prop 5 frame \"-1\""},
           {"0 0 0 1.5", "invalid prop 5 frame \"1.5\""},
           {"0 0 0 1", "prop 5 frame 1: "},
           {"0 0 0 2", "open "},
       }) {
    tree.WriteArt("props/5/timeline.txt", c.timeline);
    auto frames = props::Load(tree.ArtDir(), 5);
    ASSERT_FALSE(frames) << c.timeline;
    // rfind from position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(frames.error().Message().rfind(c.err, 0), 0u) << c.timeline << ": " << frames.error().Message();
  }
  // A directory in the timeline's place fails to read without being absent, so it must give an
  // error and not an empty list.
  tree.Mkdir("outils/native-cache/props/6/timeline.txt");
  auto unreadable = props::Load(tree.ArtDir(), 6);
  ASSERT_FALSE(unreadable);
}

}  // namespace
