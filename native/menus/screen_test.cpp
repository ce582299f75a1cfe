/*
 * Checks the screen options from stored values to what is drawn. The page tests send made-up
 * clicks and keys through the main menu's input and read the options that result, while the apply
 * tests run ApplyScreenOptions against recording targets and count log lines. The hint tests step
 * a fake clock, so the ends of the 1750 ms banner and the 5 s tip are hit exactly. ScreenOptions
 * and ScreenOptionsUI carry state from call to call, so the order of steps within a test matters.
 */
#include "native/menus/screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "internal/base/files.h"
#include "internal/base/log.h"
#include "native/menus/menus.h"
#include "native/menus/menus_test_support.h"
#include "testkit/tempdir.h"
#include "testkit/test_output.h"

namespace menus {
namespace {

TEST(ScreenOptions, DerivedValues) {
  struct Case {
    int64_t style;
    std::string quality;
    int64_t zoom;
    int64_t creatures;
    int wantStyle, wantQuality, wantZoomIndex, wantZoom;
    int64_t wantThreshold;
    int wantMarker;
  };
  // The rows mix accepted values with ones that fall back: styles 7 and -1 read as 0, zoom 3 as
  // factor 1, "ultra" as index 2. Creatures 101 is the last value kept, and 102 gives 50. Markers
  // rise in fives from 5: 10 gives 1, 45 gives 8, and both 50 and 101 give 9.
  const std::vector<Case> cases = {
      {0, "", 0, 0, 0, 2, 0, 1, 50, 9},      {7, "ultra", 3, 102, 0, 2, 0, 1, 50, 9},
      {-1, "low", 8, 5, 0, 0, 3, 8, 5, 0},   {1, "medium", 2, 10, 1, 1, 1, 2, 10, 1},
      {2, "best", 4, 45, 2, 3, 2, 4, 45, 8}, {2, "HIGH", 1, 101, 2, 2, 0, 1, 101, 9},
  };
  for (const Case& c : cases) {
    ScreenOptions s;
    s.Style = c.style;
    s.Quality = c.quality;
    s.ActorZoom = c.zoom;
    s.Creatures = c.creatures;
    EXPECT_EQ(s.style(), c.wantStyle) << c.style;
    EXPECT_EQ(s.quality(), c.wantQuality) << c.quality;
    EXPECT_EQ(s.zoomIndex(), c.wantZoomIndex) << c.zoom;
    EXPECT_EQ(s.zoom(), c.wantZoom) << c.zoom;
    EXPECT_EQ(s.threshold(), c.wantThreshold) << c.creatures;
    EXPECT_EQ(s.creatureMarker(), c.wantMarker) << c.creatures;
  }
}

// Page 5 driven through the menu's input, pointer in stage units.
struct ScreenPage : testing::Test {
  ScreenPage() { menu.changeMenu(5, host, keys); }
  // One frame with the button newly pressed and held. A slider drag begun here lasts until a frame
  // arrives with Left false.
  void click(double x, double y) {
    window::Input in;
    in.Width = 742;
    in.Height = 557;
    in.Clicked = in.Left = true;
    menu.flashMenuInput(host, keys, false, false, in, x, y, 1);
  }
  // The key comes in a frame of its own with no button down, so only the key can settle the
  // question.
  void answer(bool yes) {
    window::Input in;
    in.Width = 742;
    in.Height = 557;
    in.Pressed.Add(yes ? ui::key::Enter : ui::key::Escape);
    menu.flashMenuInput(host, keys, false, false, in, 0, 0, 1);
  }
  // Row r of open list l (its box at y).
  void pick(double y, int r) {
    click(400, y + 5);
    // Rows are 20 high and start 20 below the top of the box; 5 more lands inside the row.
    // pick(323, 2) clicks at 328 to open, then at 323 + 20 + 40 + 5 = 388.
    click(400, y + 20 + 20 * r + 5);
  }
  FakeHost host;
  KeyBindings keys;
  MainMenu menu;
};

TEST_F(ScreenPage, ListsAskBeforeTheyChange) {
  pick(323, 2);  // "1024x768"
  ASSERT_TRUE(menu.ask);
  EXPECT_EQ(menu.screenUI.combo, 0) << "the list closes at once";
  answer(false);
  EXPECT_EQ(menu.screen.Style, 0) << "no leaves everything as it was";
  pick(323, 2);
  answer(true);
  EXPECT_EQ(menu.screen.Style, 2);
  pick(323, 2);
  EXPECT_FALSE(menu.ask) << "the current entry does nothing";
  // Style must be 2 at this point, or picking row 0 could not show that the change happens without
  // a question.
  pick(323, 0);
  EXPECT_FALSE(menu.ask) << "Normal needs no question";
  EXPECT_EQ(menu.screen.Style, 0);

  pick(349, 0);  // "Faible"
  ASSERT_TRUE(menu.ask);
  answer(true);
  EXPECT_EQ(menu.screen.Quality, "low");
  pick(349, 2);
  answer(true);
  EXPECT_EQ(menu.screen.Quality, "");

  pick(403, 1);  // "x2"
  answer(true);
  EXPECT_EQ(menu.screen.ActorZoom, 2);
  pick(403, 3);
  answer(true);
  EXPECT_EQ(menu.screen.ActorZoom, 8);
  // Row 0 stores 0 instead of 1; zoom() reads 0 as factor 1.
  pick(403, 0);
  EXPECT_FALSE(menu.ask);
  EXPECT_EQ(menu.screen.ActorZoom, 0);

  // The first click opens the window-size list so that the second has something to close. With
  // three sizes the rows end at 323 + 20 + 60 = 403, well above 500.
  click(400, 323 + 5);
  click(600, 500);
  EXPECT_EQ(menu.screenUI.combo, 0) << "a click outside the rows closes the list";
  EXPECT_FALSE(menu.ask);
}

TEST_F(ScreenPage, ChecksAndTheTipsReset) {
  struct Case {
    double y;
    bool ScreenOptions::*flag;
  };
  for (const Case& c : std::vector<Case>{{170, &ScreenOptions::HidePoints},
                                         {191, &ScreenOptions::HideChatEffects},
                                         {211, &ScreenOptions::HideTurn},
                                         {232, &ScreenOptions::HideAura},
                                         {253, &ScreenOptions::HideTips},
                                         {379, &ScreenOptions::TranslucentScenery}}) {
    // Starting from defaults for each row lets the comparison of the whole record show that the
    // click set its own flag and no other.
    menu.screen = {};
    click(300, c.y);
    ScreenOptions want;
    want.*c.flag = true;
    EXPECT_EQ(menu.screen, want) << c.y;
  }
  menu.screen = {};
  click(420, 253);
  EXPECT_FALSE(menu.screen.HideTips) << "the reset button, not the tips' row";
  // Set while the question is already open: 3 is both tip bits, so finding 0 afterwards shows that
  // the answer cleared them, not the click.
  menu.screen.TipsSeen = 3;
  ASSERT_TRUE(menu.ask);
  answer(true);
  EXPECT_EQ(menu.screen.TipsSeen, 0);
}

TEST_F(ScreenPage, CreatureSlider) {
  struct Case {
    double x;
    int64_t want;
  };
  // The positions are 6.18 apart from x 401.5 and store 5, 10, 15 and so on: position 8 gives 5 +
  // 8 * 5 = 45. The last one stores 101, not 50.
  for (const Case& c : std::vector<Case>{{401.5, 5}, {401.5 + 6.18, 10}, {401.5 + 6.18 * 8 + 1, 45}, {461, 101}}) {
    click(c.x, 280);
    EXPECT_EQ(menu.screen.Creatures, c.want) << c.x;
  }
  window::Input held;
  // Left without Clicked continues the drag begun by the last click of the loop. The pointer is at
  // y 400, far from the slider at 280, so during a drag only x counts.
  held.Left = true;
  menu.flashMenuInput(host, keys, false, false, held, 300, 400, 1);
  EXPECT_EQ(menu.screen.Creatures, 5) << "dragging beyond the left end";
  window::Input up;
  // The pointer is near the right end here, so a value still at 5 shows that the release frame
  // ends the drag without moving the slider.
  menu.flashMenuInput(host, keys, false, false, up, 460, 400, 1);
  EXPECT_FALSE(menu.screenUI.dragging);
  EXPECT_EQ(menu.screen.Creatures, 5);
}

// The targets of the options, recording what reached them; the resize and
// the quality fail on demand.
struct recordingTargets : ScreenTargets {
  void HidePoints(bool hide) override { hidden = hide; }
  bool HasRenderer() const override { return renderer; }
  base::Result<> SetQuality(int q) override {
    // Recorded before the refusal is decided, so qualities counts attempts, not successes; Resize
    // records its sizes the same way.
    qualities.push_back(q);
    if (!refuse.empty()) return base::Fail(refuse);
    return {};
  }
  void PublishZoom(int z) override { zooms.push_back(z); }
  bool HasWindow() const override { return window; }
  base::Result<> Resize(int64_t w, int64_t h) override {
    sizes.push_back({w, h});
    if (failResize) return base::Fail("resize refused");
    return {};
  }
  bool hidden = false, renderer = true, window = true, failResize = false;
  std::string refuse;
  std::vector<int> qualities, zooms;
  std::vector<std::pair<int64_t, int64_t>> sizes;
};

class ApplyTest : public testing::Test {
 protected:
  void SetUp() override { base::LogToFile(dir_.file("log.txt")); }
  // gtest runs TearDown before the fixture's members are destroyed, so the log is pointed
  // elsewhere while dir_ still exists.
  void TearDown() override { base::LogToFile(""); }
  int logLines() const {
    // A log file that cannot be read counts as 0 lines, so a test in which nothing was logged
    // needs no special case.
    const std::string l = base::ReadFile(dir_.file("log.txt")).value_or("");
    return int(std::count(l.begin(), l.end(), '\n'));
  }
  testkit::TempDir dir_;
  ScreenOptions s;
  ScreenOptionsUI ui;
  recordingTargets t;
};

TEST_F(ApplyTest, NothingChangedTouchesNeitherWindowNorZoom) {
  ApplyScreenOptions(s, ui, t);
  ApplyScreenOptions(s, ui, t);
  EXPECT_TRUE(t.sizes.empty());
  EXPECT_TRUE(t.zooms.empty()) << "zoom 0 counts as 1, as published";
  s.HidePoints = true;
  // Both loops below see zoom 4, but only the first differs from the zoom last published, hence a
  // single entry.
  s.ActorZoom = 4;
  s.Style = 7;
  ApplyScreenOptions(s, ui, t);
  ApplyScreenOptions(s, ui, t);
  EXPECT_TRUE(t.hidden);
  EXPECT_EQ(t.zooms, std::vector<int>{4});
  EXPECT_TRUE(t.sizes.empty()) << "style 7 counts as 0";
  // Unlike zoom and size, the quality is sent on every loop: four calls, four entries.
  EXPECT_EQ(t.qualities, (std::vector<int>{2, 2, 2, 2}));
}

TEST_F(ApplyTest, AFailedResizeTakesTheStyleBack) {
  s.Style = 1;
  // A style chosen while there is no window is kept, not dropped: appliedStyle stays behind, and
  // the first loop with a window resizes.
  t.window = false;
  ApplyScreenOptions(s, ui, t);
  EXPECT_TRUE(t.sizes.empty()) << "no window, no resize";
  t.window = true;
  ApplyScreenOptions(s, ui, t);
  EXPECT_EQ(t.sizes, (std::vector<std::pair<int64_t, int64_t>>{{800, 600}}));
  EXPECT_EQ(ui.appliedStyle, 1);
  s.Style = 2;
  t.failResize = true;
  ApplyScreenOptions(s, ui, t);
  // Style falls back from 2 to the applied 1. With the two equal again, a further loop has no
  // resize to retry and no second line to log.
  EXPECT_EQ(s.Style, 1) << "the list shows the size in force";
  EXPECT_EQ(ui.appliedStyle, 1);
  EXPECT_EQ(logLines(), 1);
}

TEST_F(ApplyTest, ARefusedQualityIsLoggedOncePerQualityAndText) {
  t.refuse = "quality refused";
  for (int i = 0; i < 5; ++i) ApplyScreenOptions(s, ui, t);
  EXPECT_EQ(t.qualities.size(), 5u) << "tried on every loop";
  EXPECT_EQ(logLines(), 1);
  s.Quality = "low";
  ApplyScreenOptions(s, ui, t);
  EXPECT_EQ(logLines(), 2) << "another quality";
  t.refuse = "device lost";
  ApplyScreenOptions(s, ui, t);
  EXPECT_EQ(logLines(), 3) << "another error";
  t.refuse.clear();
  // A success must forget the last refusal: the next one has the same quality and text as the one
  // logged before, and would otherwise stay silent.
  ApplyScreenOptions(s, ui, t);
  t.refuse = "device lost";
  ApplyScreenOptions(s, ui, t);
  EXPECT_EQ(logLines(), 4) << "a refusal after a success is news again";
  t.renderer = false;
  ApplyScreenOptions(s, ui, t);
  // Five loops and four single ones make 9 attempts, the accepted one included; the tenth loop
  // adds none.
  EXPECT_EQ(t.qualities.size(), 9u) << "no renderer, no quality";
}

}  // namespace
}  // namespace menus

namespace menus {
namespace {

TEST(ScreenHints, TheTurnBannerArmsOnEveryChange) {
  base::FakeClock clock;
  ScreenOptions s;
  // liveTurn starts at 0, so fighter 7 already counts as a change in the first call.
  ScreenOptionsUI ui;
  HintFacts f{.online = true, .combatActive = true, .combatStarted = true, .current = 7};
  EXPECT_EQ(ScreenHints(s, ui, f, clock.Now()).bannerFighter, 7);
  clock.Advance(std::chrono::milliseconds(1749));
  HintDraw d = ScreenHints(s, ui, f, clock.Now());
  EXPECT_EQ(d.bannerFighter, 7);
  EXPECT_EQ(d.bannerElapsed, std::chrono::milliseconds(1749));
  clock.Advance(std::chrono::milliseconds(1));
  EXPECT_EQ(ScreenHints(s, ui, f, clock.Now()).bannerFighter, 0) << "1750 ms";
  // A change while the menu is open still arms it.
  f.current = 9;
  f.menuOpen = true;
  EXPECT_EQ(ScreenHints(s, ui, f, clock.Now()).bannerFighter, 0);
  f.menuOpen = false;
  clock.Advance(std::chrono::milliseconds(500));
  EXPECT_EQ(ScreenHints(s, ui, f, clock.Now()).bannerFighter, 9);
  s.HideTurn = true;
  // Only 500 ms of fighter 9's banner have passed, so it is the option that hides it, not the
  // time.
  EXPECT_EQ(ScreenHints(s, ui, f, clock.Now()).bannerFighter, 0);
  // No fighter: nothing armed, the last banner runs out.
  s.HideTurn = false;
  f.current = 0;
  // Longer than the 1250 ms left of fighter 9's banner, so a banner seen now could only come from
  // wrongly arming for fighter 0.
  clock.Advance(std::chrono::seconds(2));
  EXPECT_EQ(ScreenHints(s, ui, f, clock.Now()).bannerFighter, 0);
}

TEST(ScreenHints, TipsShowOnceForFiveSeconds) {
  base::FakeClock clock;
  ScreenOptions s;
  ScreenOptionsUI ui;
  // combatStarted stays false, which is what makes this the placement phase.
  HintFacts placing{.online = true, .combatActive = true};
  EXPECT_EQ(ScreenHints(s, ui, placing, clock.Now()).tip, tipPlacement);
  EXPECT_EQ(s.TipsSeen, 1);
  clock.Advance(std::chrono::milliseconds(4999));
  EXPECT_EQ(ScreenHints(s, ui, placing, clock.Now()).tip, tipPlacement);
  // Reaches 5000 ms exactly: the end of the display is already outside it.
  clock.Advance(std::chrono::milliseconds(1));
  EXPECT_EQ(ScreenHints(s, ui, placing, clock.Now()).tip, "");
  HintFacts inventory{.online = true, .inventory = true};
  EXPECT_EQ(ScreenHints(s, ui, inventory, clock.Now()).tip, tipEquipment);
  // No time has passed since the equipment tip began, so the empty result also shows that a
  // running tip is not carried into another situation.
  EXPECT_EQ(ScreenHints(s, ui, placing, clock.Now()).tip, "") << "the placement tip was seen";
  s.TipsSeen = 0;  // "Réinitialiser"
  EXPECT_EQ(ScreenHints(s, ui, placing, clock.Now()).tip, tipPlacement);
  s.TipsSeen = 0;
  s.HideTips = true;
  EXPECT_EQ(ScreenHints(s, ui, inventory, clock.Now()).tip, "");
  // A hidden tip is not marked as seen, so it can still appear once tips are switched on again.
  EXPECT_EQ(s.TipsSeen, 0);
  s.HideTips = false;
  // The tip bits are clear and tips are on, which leaves the missing connection as the only reason
  // for no tip.
  HintFacts offline{.inventory = true};
  EXPECT_EQ(ScreenHints(s, ui, offline, clock.Now()).tip, "");
}

TEST(Aura, ParticlesByQualityAndLevel) {
  struct Case {
    std::string quality;
    int64_t level;
    size_t quads;
  };
  base::FakeClock clock;
  for (const Case& c : std::vector<Case>{{"low", 1, 4}, {"medium", 1, 8}, {"", 2, 12}, {"best", 3, 20}, {"", 0, 0}}) {
    view::Batch b;
    ASSERT_TRUE(b.Pack());
    ScreenOptions s;
    s.Quality = c.quality;
    DrawAura(b, s, false, false, c.level, 100, 100, 1, clock.Now());
    // Vertices is a flat list of floats, 48 to a quad. The quads wanted grow with the quality
    // index: 4, 8, 12 and 20.
    EXPECT_EQ(b.Vertices.size() / 48, c.quads) << c.quality << " " << c.level;
  }
  view::Batch b;
  ASSERT_TRUE(b.Pack());
  ScreenOptions hidden;
  hidden.HideAura = true;
  // The three calls share one batch, so a single check at the end covers them all: each must add
  // nothing.
  DrawAura(b, hidden, false, false, 1, 100, 100, 1, clock.Now());
  DrawAura(b, ScreenOptions{}, true, false, 1, 100, 100, 1, clock.Now());
  DrawAura(b, ScreenOptions{}, false, true, 1, 100, 100, 1, clock.Now());
  EXPECT_TRUE(b.Vertices.empty()) << "hidden, creature mode, a fight";
  // Level 1 is orange (red above blue), level 2 bluish.
  const base::Time t0(0, 1);  // the first particle starts its rise
  view::Batch one, two;
  ASSERT_TRUE(one.Pack());
  ASSERT_TRUE(two.Pack());
  DrawAura(one, ScreenOptions{}, false, false, 1, 100, 100, 1, t0);
  DrawAura(two, ScreenOptions{}, false, false, 2, 100, 100, 1, t0);
  const float* p1 = one.Vertices.data();
  const float* p2 = two.Vertices.data();
  // Floats 4 to 6 of the first vertex are red, green and blue from 0 to 1. The divisions are
  // whole: level 1 wants 215, 215 - 53 = 162 and 71, level 2 wants red 107 and blue 215.
  EXPECT_NEAR(p1[4] * 255, 215, 1);
  EXPECT_NEAR(p1[5] * 255, 215 - 215 / 4, 1);
  EXPECT_NEAR(p1[6] * 255, 215 / 3, 1);
  EXPECT_NEAR(p2[4] * 255, 215 / 2, 1);
  EXPECT_NEAR(p2[6] * 255, 215, 1);
  // Both auras side by side at a camera scale of 3, as a picture.
  view::Batch both;
  ASSERT_TRUE(both.Pack());
  ScreenOptions best;
  best.Quality = "best";
  DrawAura(both, best, false, false, 1, 60, 180, 3, base::Time(400'000'000, 1));
  DrawAura(both, best, false, false, 2, 180, 180, 3, base::Time(400'000'000, 1));
  const imaging::Image img = testkit::SaveFrame("auras", both, 240, 200);
  int orange = 0, bluish = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 240; ++x) {
      const imaging::RGBA p = img.At(x, y);
      // The auras stand at x 60 and 180, so 120 parts them. The margin of 20 keeps nearly grey
      // pixels out of both counts.
      if (x < 120 && p.R > p.B + 20) ++orange;
      if (x >= 120 && p.B > p.R + 20) ++bluish;
    }
  }
  EXPECT_GT(orange, 0);
  EXPECT_GT(bluish, 0);
}

}  // namespace
}  // namespace menus
