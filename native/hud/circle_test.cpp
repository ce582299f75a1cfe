// The banner circle: what it shows by mode and fallback, the clock's hands,
// its tips, the menu's place at the window's edges and its clicks. The
// world map's pictures are a scripted stand-in that says what it drew.
#include "native/hud/circle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

#include "internal/base/system.h"
#include "native/window/keys.h"
#include "testkit/fixture_tree.h"
#include "testkit/glyph_font.h"
#include "testkit/png.h"
#include "testkit/reference_render.h"
#include "testkit/tempdir.h"

namespace hud {
namespace {

// The world map's side as a test sets it up: what can be drawn, what was.
class worldPictures : public CircleArt {
 public:
  // The draw calls note their word before answering, so a refused picture leaves a trace too.
  bool DrawMiniMap(view::Batch&, double, double, double, const online::State&, base::Time) override {
    drawn += "minimap ";
    return minimap;
  }
  bool DrawCompass(view::Batch&, base::Time, double, double, double, const online::State&) override {
    drawn += "compass ";
    return target;
  }
  bool DrawIdleCompass(view::Batch&, double, double, double) override {
    drawn += "idle ";
    return compass;
  }
  // The limit lies far outside the round window, whose right edge is at 417 + 38 = 455, so a test
  // can tell this answer from the circle's own distance check.
  bool MiniMapHit(double u, double, const online::State&) const override { return u > 1000; }
  std::string MiniMapTip(double, double, const online::State&) const override { return "Vaudrelle (4, -18)"; }
  std::vector<std::string> CompassTip(const online::State&) const override { return tips; }

  // What the draw calls report: the minimap can be drawn, the compass has a target, the compass
  // pictures exist.
  bool minimap = false, target = false, compass = true;
  std::vector<std::string> tips;
  std::string drawn;
};

// At scale 1 banner units are window pixels moved down by 427, which puts the circle's centre at
// (417, 497.5).
constexpr ui::Stage stage{0, 427, 1};

// The offset must be minus half the size, because the clock's drawing derives its scale from it.
view::TileRef centredTile(view::Batch& b, int w, int h, imaging::RGBA c) {
  return b.Add(testkit::SolidImage(w, h, c), -w / 2.0, -h / 2.0);
}

// Angles are not brought back into one turn: 23:59 gives 330 + 29.5 - 90 = 269.5 for the hour
// hand, while midnight gives -90 for both. At 12:30 the hour wraps to 0, so only the half hour
// counts: 15 - 90 = -75.
TEST(CircleClock, Hands) {
  struct testCase {
    ClockTime t;
    double hour, minute;
  } cases[] = {{{12, 30}, -75, 90}, {{0, 0}, -90, -90}, {{15, 45}, 22.5, 180}, {{23, 59}, 269.5, 264}};
  for (const testCase& c : cases) {
    const std::array<double, 2> a = handAngles(c.t);
    EXPECT_DOUBLE_EQ(a[0], c.hour) << c.t.hour << ":" << c.t.minute;
    EXPECT_DOUBLE_EQ(a[1], c.minute) << c.t.hour << ":" << c.t.minute;
  }
  base::sys::SetEnv("TZ", "UTC");
  // The C library reads TZ again only when told to, so each change of the variable needs this
  // call.
  tzset();
  // 2023-11-14 22:13:20 UTC.
  const base::Time t(1'700'000'000'000'000'000, 1);
  EXPECT_EQ(localClock(t).hour, 22);
  EXPECT_EQ(localClock(t).minute, 13);
  // Two hours east of UTC, in the POSIX form both C libraries read (the
  // Windows one knows no zone names such as "Etc/GMT-2").
  base::sys::SetEnv("TZ", "XYZ-2");
  tzset();
  // 22:13 plus two hours passes midnight, so the hour comes out as 0 and not 24.
  EXPECT_EQ(localClock(t).hour, 0) << "the local time zone";
  // The variable belongs to the whole process; without this the tests that run later would get the
  // two-hour shift.
  base::sys::SetEnv("TZ", "UTC");
  tzset();
}

TEST(CircleClock, MissingArtLeavesAllThreeEmpty) {
  testkit::TempDir dir;
  testkit::FixtureTree tree(dir.path());
  // The dial and the minute hand exist and only the hour hand is missing, so the dial loads before
  // the failure and must still not be kept.
  tree.WriteArt("hud/UI_BannerClockBack.png", testkit::PNG(testkit::SolidImage(20, 20, {1, 2, 3, 255})));
  tree.WriteArt("hud/UI_BannerClockArrowMinutes.png", testkit::PNG(testkit::SolidImage(20, 4, {1, 2, 3, 255})));
  view::Batch b;
  CircleUI c;
  c.prepareClock(b, tree.ArtDir());
  EXPECT_FALSE(c.clock[0]) << "the hour hand is missing";
  EXPECT_FALSE(c.available("clock"));
  EXPECT_TRUE(c.available("map"));
  tree.WriteArt("hud/UI_BannerClockArrowHours.png", testkit::PNG(testkit::SolidImage(20, 4, {1, 2, 3, 255})));
  // The same object is prepared again once the file is there, which shows that a failed load does
  // not stick.
  c.prepareClock(b, tree.ArtDir());
  ASSERT_TRUE(c.clock[2]);
  // Half of the 20 by 4 picture, negated.
  EXPECT_DOUBLE_EQ(c.clock[2]->X, -10) << "drawn centred";
  EXPECT_DOUBLE_EQ(c.clock[2]->Y, -2);
  EXPECT_TRUE(c.available("clock"));
}

// Each row sets what can be drawn and names the picture expected. A compass target beats the
// portrait and any picture that fell through, but not a minimap or clock that can be drawn.
TEST(Circle, ModesAndFallbacks) {
  struct testCase {
    const char* name;
    std::string mode;
    bool clockArt, minimap, target, compass;
    std::string shown;
  } cases[] = {
      {"the portrait", "", true, true, false, true, "artwork"},
      {"the minimap", "map", true, true, true, true, "map"},
      {"no minimap: the compass with a target", "map", true, false, true, true, "compass"},
      {"no minimap, no target: the portrait", "map", true, false, false, true, "artwork"},
      {"the clock", "clock", true, true, true, true, "clock"},
      {"the clock without art: the compass with a target", "clock", false, false, true, true, "compass"},
      {"the clock without art: the portrait", "clock", false, false, false, true, "artwork"},
      {"a target replaces the portrait", "artwork", true, false, true, true, "compass"},
      {"the compass without a target", "compass", true, false, false, true, "compass"},
      {"the compass without its pictures", "compass", true, false, false, false, "artwork"},
  };
  for (const testCase& c : cases) {
    view::Batch b;
    CircleUI circle;
    circle.mode = c.mode;
    if (c.clockArt) {
      circle.clock = {centredTile(b, 10, 10, {9, 9, 9, 255}), centredTile(b, 10, 2, {9, 9, 9, 255}),
                      centredTile(b, 10, 2, {9, 9, 9, 255})};
    }
    // The tiles have to be packed into the atlas before they are drawn.
    ASSERT_TRUE(b.Pack());
    worldPictures art;
    art.minimap = c.minimap;
    art.target = c.target;
    art.compass = c.compass;
    // The portrait tile is null here, and draw still answers "artwork": the name tells which
    // branch was reached, not that pixels were written.
    EXPECT_EQ(circle.draw(b, &art, stage, nullptr, {}, {}, {}), c.shown) << c.name;
  }
  view::Batch b;
  CircleUI circle;
  circle.mode = "map";
  EXPECT_EQ(circle.draw(b, nullptr, stage, nullptr, {}, {}, {}), "artwork") << "without the world map";
}

TEST(Circle, ClockPicture) {
  view::Batch b;
  CircleUI circle;
  circle.mode = "clock";
  // Hands as bars from the centre to the right, as drawn at 3 o'clock, in
  // square pictures as the dial's.
  auto hand = [&](imaging::RGBA c) {
    // The bar fills columns 20 to 39 and rows 18 to 21, so it starts at the picture's centre, the
    // point it turns about. Scaled by 2.5 it is 50 units long and 10 thick.
    imaging::MutableImage img = imaging::MutableImage::From(testkit::SolidImage(40, 40, {0, 0, 0, 0}));
    for (int x = 20; x < 40; ++x) {
      for (int y = 18; y < 22; ++y) img.Set(x, y, c);
    }
    return b.Add(std::move(img).Freeze(), -20, -20);
  };
  circle.clock = {centredTile(b, 40, 40, {0, 0, 90, 255}), hand({255, 0, 0, 255}), hand({0, 255, 0, 255})};
  ASSERT_TRUE(b.Pack());
  EXPECT_EQ(circle.draw(b, nullptr, stage, nullptr, {}, {}, {12, 30}), "clock");
  const imaging::Image img =
      testkit::RenderReference(b.Atlas.Bytes(), b.Atlas.Width(), b.Atlas.Height(), b.Vertices, 742, 557);
  // Drawn 100 units across at (417, 497.5): the minute hand straight down,
  // the hour hand 15 degrees past twelve.
  EXPECT_EQ(img.At(417, 497 + 35), (imaging::RGBA{0, 255, 0, 255})) << "the minute hand";
  // Window y grows downwards, so -75 degrees points up and a little to the right. The sample is
  // near (426, 463), 35 units out and well inside the 50 of the hand.
  const double r = 35, rad = -75 * 3.14159265 / 180;
  EXPECT_EQ(img.At(int(417 + r * std::cos(rad)), int(497.5 + r * std::sin(rad))), (imaging::RGBA{255, 0, 0, 255}))
      << "the hour hand";
  // Left of the centre neither hand reaches, so the dial shows through.
  EXPECT_EQ(img.At(417 - 35, 497), (imaging::RGBA{0, 0, 90, 255})) << "the dial";
}

// The tests write shown by hand because hit and tip read it and not the mode. The round window's
// edge is exclusive: 37 units from the centre is inside and 38 is outside.
TEST(Circle, HitAndTips) {
  worldPictures art;
  online::State s;
  s.Name = "Aline";
  s.Level = 12;
  CircleUI c;
  c.shown = "artwork";
  EXPECT_TRUE(c.hit(&art, 417 + 37, 70.5, s));
  EXPECT_FALSE(c.hit(&art, 417 + 38, 70.5, s));
  EXPECT_EQ(c.tip(&art, 417, 70, s, {9, 5}), std::vector<std::string>{"Aline - Niveau 12"});
  c.shown = "map";
  // The exact centre would pass the distance check, so a miss here proves that the minimap was
  // asked.
  EXPECT_FALSE(c.hit(&art, 417, 70.5, s)) << "the minimap's own hit test";
  EXPECT_TRUE(c.hit(&art, 1001, 70.5, s));
  EXPECT_EQ(c.tip(&art, 417, 70, s, {}), std::vector<std::string>{"Vaudrelle (4, -18)"});
  c.shown = "clock";
  EXPECT_EQ(c.tip(&art, 417, 70, s, {9, 5}), std::vector<std::string>{"09:05"});
  // With no lines from the world map the tip falls back to the hint on how to set a flag; once
  // there are lines, they are shown as they are.
  c.shown = "compass";
  EXPECT_EQ(c.tip(&art, 417, 70, s, {}),
            std::vector<std::string>{"Pose un drapeau sur la carte (Maj+clic) pour l'indiquer ici."});
  art.tips = {"Drapeau : 3 cartes au nord"};
  EXPECT_EQ(c.tip(&art, 417, 70, s, {}), art.tips);
}

// The menu over the test font: the widest text, "Illustration", is 96
// units, so the menu is 0.625 x 96 + 12 = 72 wide, four rows of 18.
class Menu : public testing::Test {
 protected:
  // The menu's width is measured from its texts, so the font has to be staged and packed before
  // bounds is called. Tracing keeps the drawn texts for the row test to read.
  void SetUp() override {
    testkit::StageTestFont(b, dir.path());
    ASSERT_TRUE(b.Pack());
    b.TraceTexts();
    in.Width = 742;
    in.Height = 557;
    c.clock = {};
  }
  // Leaves the position in the menu as well as returning the rectangle; the later tests call it
  // only for that.
  CircleBounds at(double x, double y) {
    c.menuX = x;
    c.menuY = y;
    return c.bounds(b, stage, 742);
  }
  testkit::TempDir dir;
  view::Batch b;
  CircleUI c;
  window::Input in;
};

// The menu opens 2 pixels right of and below the pointer, then is pushed back inside. At 740 the
// left edge becomes 742 - 72 - 2 = 668, and at 500 the top becomes 427 - 72 - 2 = 353, clear of
// the banner.
TEST_F(Menu, BoundsInsideTheWindowAndAboveTheBanner) {
  struct testCase {
    const char* name;
    double x, y;
    CircleBounds want;
  } cases[] = {
      {"where it opened", 300, 200, {302, 202, 72, 18}},
      {"near the right edge", 740, 200, {742 - 72 - 2, 202, 72, 18}},
      {"over the banner", 300, 500, {302, 427 - 72 - 2, 72, 18}},
      {"near the top left corner", -50, -50, {2, 2, 72, 18}},
  };
  for (const testCase& t : cases) {
    const CircleBounds r = at(t.x, t.y);
    EXPECT_DOUBLE_EQ(r.left, t.want.left) << t.name;
    EXPECT_DOUBLE_EQ(r.top, t.want.top) << t.name;
    EXPECT_DOUBLE_EQ(r.width, t.want.width) << t.name;
    EXPECT_DOUBLE_EQ(r.row, t.want.row) << t.name;
  }
}

// The compass click at 243 is 41 below the top, row 2. The one below the rows at 275 gives 73 /
// 18, row 4, which does not exist, so the menu closes without a change.
TEST_F(Menu, ClicksAndClosing) {
  // The menu at (302, 202): rows artwork, clock, compass, map.
  struct testCase {
    const char* name;
    std::string mode;
    bool clockArt;
    std::function<void(window::Input&)> act;
    bool open, changed;
    std::string after;
  } cases[] = {
      {"no click stays open", "", true, [](window::Input&) {}, true, false, ""},
      {"escape", "", true, [](window::Input& i) { i.Pressed.Add(window::key::Escape); }, false, false, ""},
      {"a new right press", "", true, [](window::Input& i) { i.Right = true; }, false, false, ""},
      {"a click outside", "", true, [](window::Input& i) { i.Clicked = true, i.X = 100, i.Y = 220; }, false, false, ""},
      {"the current row", "", true, [](window::Input& i) { i.Clicked = true, i.X = 310, i.Y = 210; }, false, false, ""},
      {"the compass row", "", true, [](window::Input& i) { i.Clicked = true, i.X = 310, i.Y = 202 + 36 + 5; }, false,
       true, "compass"},
      {"the clock row without its art", "", false,
       [](window::Input& i) { i.Clicked = true, i.X = 310, i.Y = 202 + 18 + 5; }, false, false, ""},
      {"back to the portrait", "map", true, [](window::Input& i) { i.Clicked = true, i.X = 310, i.Y = 205; }, false,
       true, ""},
      {"below the rows", "", true, [](window::Input& i) { i.Clicked = true, i.X = 310, i.Y = 202 + 72 + 1; }, false,
       false, ""},
  };
  for (const testCase& t : cases) {
    at(300, 200);
    c.menu = true;
    c.mode = t.mode;
    c.clock = {};
    // An empty tile is enough, since the menu only asks whether the dial is there.
    if (t.clockArt) c.clock[0] = std::make_shared<view::Tile>();
    window::Input i = in;
    t.act(i);
    // The right button counts as up in the previous frame, which makes the right press of the
    // third case a new one.
    EXPECT_EQ(c.menuInput(b, stage, i, false, false), t.changed) << t.name;
    EXPECT_EQ(c.menu, t.open) << t.name;
    EXPECT_EQ(c.mode, t.after) << t.name;
  }
  c.menu = true;
  window::Input held = in;
  held.Right = true;
  c.menuInput(b, stage, held, true, false);
  EXPECT_TRUE(c.menu) << "a right button held since before";
  // The menu is still open from the step before, and this input has neither key nor click, so only
  // the NPC flag can close it.
  c.menuInput(b, stage, in, false, true);
  EXPECT_FALSE(c.menu) << "an NPC window closes it";
}

TEST_F(Menu, RowsDrawnEnabledAndLit) {
  at(300, 200);
  c.menu = true;
  c.mode = "compass";
  in.X = 310;
  in.Y = 205;
  c.drawMenu(b, stage, in);
  std::vector<std::string> texts;
  for (const view::TextRun& r : b.Texts()) {
    // The popup's title is drawn with an empty text, so empty runs are left out of the comparison.
    if (!r.Text.empty()) texts.push_back(r.Text);
  }
  // The current mode and the clock without its art are disabled but keep their rows, so the row
  // order still matches the clicks.
  EXPECT_EQ(texts, (std::vector<std::string>{"Illustration", "Horloge", "Boussole", "Mini-carte"}));
  // Both records are emptied, so whatever is found afterwards comes from the closed menu.
  b.Vertices.clear();
  b.ClearTexts();
  c.menu = false;
  c.drawMenu(b, stage, in);
  EXPECT_TRUE(b.Vertices.empty()) << "a closed menu draws nothing";
}

}  // namespace
}  // namespace hud
