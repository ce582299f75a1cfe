/*
 * Checks LoadFrame against a temporary artwork folder that each test fills with its own offsets
 * files and pictures. The pictures differ in width, so the loaded width tells which file was
 * chosen. The failure cases compare only the start of each message, leaving the wording of the
 * underlying reader or decoder open.
 */
#include "native/assets/frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "internal/base/path.h"
#include "testkit/fixture_tree.h"
#include "testkit/png.h"
#include "testkit/tempdir.h"

namespace {

class LoadFrameTest : public ::testing::Test {
 protected:
  // The order of these members matters: tree is built from dir's path and art from tree.
  testkit::TempDir dir;
  testkit::FixtureTree tree{dir.path()};
  std::filesystem::path art = tree.ArtDir();
};

TEST_F(LoadFrameTest, PicturesAndFallback) {
  // The newline and the space before 13 both separate numbers, and the words after the second
  // number are never scanned.
  tree.WriteArt("o/42.txt", "-26.5\n 13 trailing words\n");
  tree.WritePNG("outils/native-cache/o/42.png", testkit::PatternImage(3, 4));
  tree.WritePNG("outils/native-cache/o/42-2.png", testkit::PatternImage(5, 6));
  struct Case {
    int frame, width;
  };
  // Width 3 means 42.png and width 5 means 42-2.png. Frames 1, 0 and -7 take the plain picture
  // directly; frame 3 gets it because 42-3.png does not exist.
  for (const Case& c : std::vector<Case>{{1, 3}, {0, 3}, {-7, 3}, {2, 5}, {3, 3}}) {
    auto f = assets::LoadFrame(art, "o", 42, c.frame);
    ASSERT_TRUE(f) << c.frame << ": " << f.error().Message();
    EXPECT_EQ(f->Image.Width(), c.width) << c.frame;
    EXPECT_EQ(f->X, -26.5);
    EXPECT_EQ(f->Y, 13);
  }
  auto pixels = assets::LoadFrame(art, "o", 42, 2);
  EXPECT_EQ(pixels->Image.Pixels(), testkit::PatternImage(5, 6).Pixels());
}

TEST_F(LoadFrameTest, Errors) {
  tree.WriteArt("g/7.txt", "1 2");
  tree.WriteArt("g/7.png", "not a png");
  tree.WritePNG("outils/native-cache/g/8.png", testkit::PatternImage(2, 2));
  tree.WriteArt("g/8.txt", "1 2");
  // 8.png is valid, so the expected failure shows that a numbered picture which exists but does
  // not decode causes no fallback.
  tree.WriteArt("g/8-3.png", "not a png either");
  tree.WriteArt("g/9.txt", "5");
  tree.WriteArt("g/10.txt", "5 x");
  tree.WriteArt("g/11.txt", "");
  tree.WriteArt("g/12.txt", "1 2");
  // A name in the kind's folder, in the system's separators.
  auto in = [&](const char* name) { return base::PathToUTF8(art / "g" / name); };
  struct Case {
    std::string kind;
    int id, frame;
    std::string prefix;  // the error's message starts with it
  };
  for (const Case& c : std::vector<Case>{
           {"x", 7, 1, "unknown artwork type \"x\""},
           {"gg", 7, 1, "unknown artwork type \"gg\""},
           {"", 7, 1, "unknown artwork type \"\""},
           {"g", 7, 1, "decode " + in("7") + " frame 1: "},
           {"g", 8, 3, "decode " + in("8-3") + " frame 3: "},
           {"g", 9, 1, "offsets for " + in("9") + ": unexpected EOF"},
           {"g", 10, 1, "offsets for " + in("10") + ": ParseFloat"},
           {"g", 11, 1, "offsets for " + in("11") + ": EOF"},
           {"g", 12, 4, "open " + in("12.png")},
           {"g", 13, 1, "open " + in("13.txt")},
       }) {
    auto f = assets::LoadFrame(art, c.kind, c.id, c.frame);
    ASSERT_FALSE(f) << c.kind << c.id;
    // rfind with position 0 can match only at the very start, which makes this a prefix test.
    EXPECT_EQ(f.error().Message().rfind(c.prefix, 0), 0u) << f.error().Message();
  }
}

}  // namespace
