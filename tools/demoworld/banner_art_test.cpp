// The banner circle's art of the demo world as the client loads it: the
// clock's three pictures and the compass's, read by the circle and the
// world map from a written folder.
#include "tools/demoworld/banner_art.h"

#include <gtest/gtest.h>

#include "native/hud/circle.h"
#include "native/worldmap/world_map.h"
#include "testkit/fixture_tree.h"
#include "testkit/tempdir.h"

namespace {

TEST(BannerArt, TheClockAndTheCompassLoad) {
  testkit::TempDir dir;
  ASSERT_TRUE(demoworld::WriteBannerArt(dir.path()));
  const std::filesystem::path art = testkit::FixtureTree(dir.path()).ArtDir();
  view::Batch b;
  hud::CircleUI circle;
  circle.prepareClock(b, art);
  EXPECT_TRUE(circle.available("clock")) << "all three clock pictures";
  worldmap::Screen map;
  ASSERT_TRUE(map.PrepareCompass(b, art));
  ASSERT_TRUE(b.Pack());
  EXPECT_TRUE(map.DrawIdleCompass(b, 0, 0, 1)) << "the dial and the idle needle";
}

TEST(BannerArt, HandsAndNeedlesPointTheWayTheCircleTurnsThem) {
  // Turned from east, about the picture's centre; the idle needle unturned
  // with its red end north.
  struct testCase {
    const char* name;
    imaging::Image img;
    int x, y;  // a pixel of the pointing end, opaque; its mirror across the pivot clear
  } cases[] = {{"hour hand", demoworld::ClockHand(true), 44, 32}, {"minute hand", demoworld::ClockHand(false), 54, 32}};
  for (const testCase& c : cases) {
    EXPECT_EQ(c.img.At(c.x, c.y).A, 255) << c.name;
    EXPECT_EQ(c.img.At(63 - c.x, c.y).A, 0) << c.name;
  }
  const imaging::RGBA red{200, 30, 30, 255};
  EXPECT_EQ(demoworld::CompassNeedle(false).At(48, 32), red) << "the needle's red end east";
  EXPECT_NE(demoworld::CompassNeedle(false).At(15, 32), red);
  EXPECT_EQ(demoworld::CompassNeedle(true).At(32, 15), red) << "the idle needle's red end north";
  EXPECT_NE(demoworld::CompassNeedle(true).At(32, 48), red);
}

}  // namespace
