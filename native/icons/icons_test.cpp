/*
 * Checks which folder an icon is taken from by writing pictures with different seeds and comparing
 * the pixels of the loaded one. A wrong choice of folder thus shows up as a pixel mismatch, even
 * though the pictures share one size.
 */
#include "native/icons/icons.h"

#include <gtest/gtest.h>

#include "internal/base/path.h"
#include "testkit/fixture_tree.h"
#include "testkit/png.h"
#include "testkit/tempdir.h"

namespace icons {
namespace {

class Icons : public ::testing::Test {
 protected:
  imaging::Image write(const std::string& rel, uint32_t seed) {
    imaging::Image img = testkit::PatternImage(3, 4, seed);
    tree.WritePNG("outils/native-cache/" + rel, img);
    return img;
  }
  testkit::TempDir tmp;
  testkit::FixtureTree tree{tmp.path()};
};

TEST_F(Icons, SpellsPreferTheirOwnFolder) {
  // Id 0 is a valid spell; negative ids are the ones refused.
  const imaging::Image zero = write("icons/0.png", 1);
  write("korvend/icons/5.png", 2);
  const imaging::Image own = write("korvend/icons/6.png", 3);
  write("icons/6.png", 4);
  // An undecodable file in the preferred folder must not hide the good one in the plain folder.
  tree.WriteArt("korvend/icons/7.png", "broken");
  const imaging::Image plain = write("icons/7.png", 5);

  struct want {
    int64_t id;
    const imaging::Image* img;
  } cases[] = {{0, &zero}, {6, &own}, {7, &plain}};
  for (const want& c : cases) {
    auto got = Load(tree.ArtDir(), c.id);
    ASSERT_TRUE(got) << c.id << ": " << got.error().Message();
    EXPECT_EQ(got->Pixels(), c.img->Pixels()) << c.id;
  }
  auto missing = Load(tree.ArtDir(), 8);
  ASSERT_FALSE(missing);
  // The error names the plain folder because that attempt comes last.
  EXPECT_NE(missing.error().Message().find(base::PathToUTF8(tree.ArtDir() / "icons" / "8.png")), std::string::npos);
  auto negative = Load(tree.ArtDir(), -1);
  ASSERT_FALSE(negative);
  EXPECT_EQ(negative.error().Message(), "invalid spell ID -1");
}

TEST_F(Icons, Monsters) {
  const imaging::Image m = write("korvend/monsters/31.png", 9);
  // A picture in the plain icons folder must not serve as a monster icon.
  write("icons/32.png", 9);
  auto got = Monster(tree.ArtDir(), 31);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->Pixels(), m.Pixels());
  EXPECT_FALSE(Monster(tree.ArtDir(), 32));
}

}  // namespace
}  // namespace icons
