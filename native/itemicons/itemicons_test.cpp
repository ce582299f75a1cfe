/*
 * Checks the outcomes of loading an icon by id from a temporary art folder: the stored picture, a
 * blank one for certain ids without a file, a not-found error, and a decoding error that names the
 * file.
 */
#include "native/itemicons/itemicons.h"

#include <gtest/gtest.h>

#include "internal/base/path.h"
#include "testkit/fixture_tree.h"
#include "testkit/png.h"
#include "testkit/tempdir.h"

namespace itemicons {
namespace {

TEST(ItemIcons, Load) {
  testkit::TempDir tmp;
  testkit::FixtureTree tree{tmp.path()};
  const imaging::Image icon = testkit::PatternImage(5, 6, 3);
  tree.WritePNG("outils/native-cache/itemicons/12.png", icon);
  tree.WriteArt("itemicons/6657.png", "not a picture");

  auto got = Load(tree.ArtDir(), 12);
  ASSERT_TRUE(got) << got.error().Message();
  EXPECT_EQ(got->Pixels(), icon.Pixels());

  // No file is written for these ids, yet each must load as a single zero-valued pixel; 7058,
  // right after 7057, must still fail.
  for (int64_t id : {7057, 7753, 9037}) {
    auto blank = Load(tree.ArtDir(), id);
    ASSERT_TRUE(blank) << id;
    EXPECT_EQ(blank->Bounds(), base::Rectangle::Rect(0, 0, 1, 1));
    EXPECT_EQ(blank->At(0, 0), imaging::RGBA{});
  }
  auto missing = Load(tree.ArtDir(), 7058);
  ASSERT_FALSE(missing);
  EXPECT_TRUE(missing.error().Is(base::ErrorKind::NotFound));
  auto broken = Load(tree.ArtDir(), 6657);
  ASSERT_FALSE(broken);
  EXPECT_FALSE(broken.error().Is(base::ErrorKind::NotFound));
  EXPECT_EQ(broken.error().Message(),
            base::PathToUTF8(tree.ArtDir() / "itemicons" / "6657.png") + ": image: unknown format");
}

}  // namespace
}  // namespace itemicons
