// The banner's geometry, its art and one frame of its drawing: texts read
// back from the batch, pictures through the CPU reference renderer over
// writer-made art.
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

#include "native/hud/hud.h"
#include "internal/base/system.h"
#include "native/hud/layout.h"
#include "testkit/fixture_tree.h"
#include "testkit/hud_art.h"
#include "testkit/png.h"
#include "testkit/reference_render.h"
#include "testkit/screen_frame.h"
#include "testkit/tempdir.h"

namespace hud {
namespace {

using namespace std::chrono_literals;

// Checks the banner's geometry as plain functions, then its drawing through the Drawn fixture.
// noRequests accepts the calls it overrides and does nothing with them, so a frame can run without
// a server. A drawing test calls prepare to write the art, pack the batch and place the stage,
// changes the state or the banner's fields, and calls draw for one frame. Results are read as
// traced texts, as a count of vertices, or as pixels rendered on the CPU and looked up in banner
// units.
class noRequests : public online::Offline {
 public:
  noRequests() = default;
  noRequests(const noRequests&) = delete;
  // Lets the fixture pass the object straight to Banner::Frame, which takes a Requests reference.
  operator Requests&() { return sets; }
  base::Result<> Say(std::string_view) override { return {}; }
  base::Result<> Smiley(int64_t) override { return {}; }
  base::Result<> UseEmote(int64_t) override { return {}; }
  void SetFightGroupAutoLock(bool) override {}
  Requests sets{*this, *this};
};

TEST(BannerLayout, TabsAndMuteToggles) {
  struct testCase {
    // Tabs start at 474 and follow every 29.25 units, so 503.2 is still tab 0 and 503.25 is tab 1.
    // Heights of 9.9 and 40 fall outside the row.
    double u, o;
    int tab;
  } tabs[] = {
      {473.9, 20, -1}, {474, 20, 0},   {503.2, 39.9, 0}, {503.25, 20, 1}, {474 + 29.25 * 8 + 1, 20, 8},
      {737, 20, -1},   {500, 9.9, -1}, {500, 40, -1},
  };
  for (const testCase& c : tabs) EXPECT_EQ(TabAt(c.u, c.o), c.tab) << c.u << "," << c.o;
  // The eight toggles are 14 units wide from 238, which puts the end at 238 + 8 * 14 = 350, itself
  // outside. Vertically 15 is the first value inside and 27 the first one out.
  struct muteCase {
    double u, d;
    int channel;
  } mutes[] = {{237.9, 20, -1}, {238, 15, 0},  {251.9, 26.9, 0}, {252, 20, 1},
               {349.9, 20, 7},  {350, 20, -1}, {300, 14.9, -1},  {300, 27, -1}};
  for (const muteCase& c : mutes) EXPECT_EQ(MuteAt(c.u, c.d), c.channel) << c.u << "," << c.d;
}

// Mode 0 gives the current points, mode 1 adds the maximum, and mode 2 gives a percentage. Points
// above the maximum stay as they are in mode 1 but count as 100 in mode 2; 7 of 8 is 87.5 and
// rounds to 88.
TEST(BannerLayout, HeartNumbersByMode) {
  struct testCase {
    const char* name;
    int64_t hp, max;
    int mode;
    std::vector<std::string> texts;
  } cases[] = {
      {"hit points", 70, 140, 0, {"70"}},
      {"below zero shows zero", -5, 140, 0, {"0"}},
      {"over the maximum", 150, 140, 1, {"150", "140"}},
      {"percentage rounds half up", 7, 8, 2, {"88"}},
      {"percentage clamps", 150, 140, 2, {"100"}},
  };
  for (const testCase& c : cases) {
    std::array<HeartNumber, 2> out;
    const int n = HeartNumbers(c.hp, c.max, c.mode, out);
    std::vector<std::string> got;
    for (int k = 0; k < n; ++k) got.push_back(out[size_t(k)].text);
    EXPECT_EQ(got, c.texts) << c.name;
  }
  EXPECT_DOUBLE_EQ(HeartLost(140, 140), 0.05) << "a full heart still shows its rim";
  EXPECT_DOUBLE_EQ(HeartLost(200, 140), 0.05);
  // The lost share is held between 0.05 and 0.95, so an empty heart does not reach 1.
  EXPECT_DOUBLE_EQ(HeartLost(0, 140), 0.95);
  EXPECT_DOUBLE_EQ(HeartLost(70, 140), 0.5);
}

TEST(BannerLayout, WideNumbersShrinkToFortyUnits) {
  // Advances at size 64: a digit of 40 draws 11.25 units wide at height 18.
  EXPECT_DOUBLE_EQ(NumeralHeight(40, 18), 18);
  EXPECT_DOUBLE_EQ(NumeralHeight(120, 18), 18) << "33.75 units fit";
  // At height 18 this advance would be 200 * 18 / 64 = 56.25 units, over the limit of 40, so the
  // height must drop to 12.8.
  const double h = NumeralHeight(200, 18);
  EXPECT_LT(h, 18);
  EXPECT_DOUBLE_EQ(200 * h / 64, 40) << "exactly 40 units wide";
}

// A banner over writer-made art in a packed batch of its own.
class Drawn : public testing::Test {
 protected:
  // Frame reads the local time for the circle; a fixed zone makes it the same on any machine, and
  // tzset applies the changed variable.
  void SetUp() override { base::sys::SetEnv("TZ", "UTC"), tzset(); }

  void prepare(int64_t w, int64_t h, const std::vector<std::string>& skip = {}) {
    s = std::make_unique<testkit::ScreenFrame>(w, h);
    testkit::WriteHUDArt(tree, skip);
    // Starts from an empty batch, because the banner's pictures have to be added before Pack
    // builds the atlas.
    s->batch = view::Batch{};
    ASSERT_TRUE(banner.PrepareStatic(s->batch, tree.ArtDir()));
    // Buff icons only where a test wrote their index.
    (void)banner.buffs.Prepare(s->batch, tree.ArtDir());
    ASSERT_TRUE(s->batch.Pack());
    // Tracing must be on before a frame is drawn, or the text checks would find nothing.
    s->batch.TraceTexts();
    const ui::Stage at = ui::StageFor(w, h);
    banner.x = at.X;
    banner.y = at.Y;
    banner.z = at.Z;
  }
  void draw(BannerView v = {}) {
    // Vertices and texts pile up in the batch, so both are emptied to make the checks see this
    // frame alone.
    s->batch.Vertices.clear();
    s->batch.ClearTexts();
    banner.Frame(s->Frame(), r, v);
  }
  imaging::Image render() const {
    return testkit::RenderReference(s->batch.Atlas.Bytes(), s->batch.Atlas.Width(), s->batch.Atlas.Height(),
                                    s->batch.Vertices, int(s->in.Width), int(s->in.Height));
  }
  // The rendered pixel at banner units (u, o).
  imaging::RGBA at(const imaging::Image& img, double u, double o) const {
    // Uses the banner's own placement, so the same units work at any window size or scale; the
    // cast picks the pixel containing the point.
    const view::Point p = PixelOf(banner.placement(), u, o);
    return img.At(int(p.X), int(p.Y));
  }

  // Members are built in the order declared, and tree needs the path of tmp, so tmp has to come
  // first.
  testkit::TempDir tmp;
  testkit::FixtureTree tree{tmp.path()};
  std::unique_ptr<testkit::ScreenFrame> s;
  Banner banner;
  noRequests r;
};

TEST_F(Drawn, MissingArtFailsWithItsText) {
  struct testCase {
    std::string skip;
    std::string prefix;
  } cases[] = {
      {"Banner2x", "banner artwork (rerun the extraction): "},
      {"ChatHeader", "banner artwork (rerun the extraction): "},
      {"Impact", "banner numerals (rerun the extraction): "},
  };
  // A new directory and a new Banner per case leave one picture absent and carry no tile over from
  // the case before.
  for (const testCase& c : cases) {
    testkit::TempDir dir;
    testkit::FixtureTree t(dir.path());
    testkit::WriteHUDArt(t, {c.skip});
    view::Batch b;
    Banner fresh;
    auto res = fresh.PrepareStatic(b, t.ArtDir());
    ASSERT_FALSE(res) << c.skip;
    EXPECT_TRUE(res.error().Message().starts_with(c.prefix)) << res.error().Message();
    EXPECT_TRUE(res.error().Cause()) << "the cause stays reachable";
  }
}

TEST_F(Drawn, BannerPlacementInNarrowWideAndDoubledWindows) {
  struct testCase {
    const char* name;
    int64_t w, h;
  } cases[] = {{"narrow", 742, 1000}, {"wide", 1600, 557}, {"doubled", 1484, 1114}};
  for (const testCase& c : cases) {
    prepare(c.w, c.h);
    draw();
    const imaging::Image img = render();
    EXPECT_EQ(at(img, 100, 50), testkit::HUDBannerColor) << c.name;
    EXPECT_EQ(at(img, 100, 120), testkit::HUDPromptColor) << c.name << ": the prompt line";
    EXPECT_EQ(at(img, 740, 50), testkit::HUDBannerColor) << c.name << ": the right end";
    const imaging::RGBA band{34, 31, 24, 255};
    // With space beside the banner the window's outer columns show the band; without it column 0
    // already belongs to the picture.
    if (banner.x >= 1) {
      EXPECT_EQ(img.At(0, int(banner.y + 50 * banner.z)), band) << c.name << ": the band spans the window";
      EXPECT_EQ(img.At(int(c.w - 1), int(banner.y + 50 * banner.z)), band) << c.name;
    } else {
      EXPECT_EQ(img.At(0, int(banner.y + 50 * banner.z)), testkit::HUDBannerColor) << c.name << ": flush";
    }
    EXPECT_EQ(img.At(int(c.w / 2), int(banner.y - 2)), (imaging::RGBA{0, 0, 0, 255})) << c.name << ": above";
  }
}

TEST_F(Drawn, HeartShowsTheLostLife) {
  // A solid heart shows the lost part exactly; the numerals stay unprepared.
  s = std::make_unique<testkit::ScreenFrame>(742, 557);
  s->batch = view::Batch{};
  // The tile is set by hand instead of through PrepareStatic. Its 88 by 80 pixels are drawn at 44
  // by 40 units in one flat colour, so a sampled pixel tells whether the empty heart covers it.
  banner.emptyHeart = s->batch.Add(testkit::SolidImage(88, 80, {90, 90, 90, 255}), 0, 0);
  ASSERT_TRUE(s->batch.Pack());
  banner.y = 427;
  banner.z = 1;
  s->state.MaxHP = 140;
  // Half the life is lost, so the heart's upper 20 units are covered, down to about 20.15: the
  // sample at 19 is inside and the one at 21.5 is below.
  s->state.HP = 70;
  draw();
  imaging::Image img = render();
  EXPECT_EQ(at(img, 417, 19), (imaging::RGBA{90, 90, 90, 255}));
  EXPECT_NE(at(img, 417, 21.5), (imaging::RGBA{90, 90, 90, 255}));

  // The sample at height 1 lay in the covered part a moment ago, so its change comes from the
  // missing maximum.
  s->state.MaxHP = 0;
  draw();
  img = render();
  EXPECT_NE(at(img, 417, 1), (imaging::RGBA{90, 90, 90, 255})) << "no heart without a maximum";
}

TEST_F(Drawn, PointerTextsOfTheHeartAndTabs) {
  prepare(742, 557);
  s->state.MaxHP = 140;
  s->state.HP = 70;
  s->in.X = 417;
  // The banner's top is at 427 in this window, which puts the pointer at unit (417, 20), inside
  // the heart's 395 to 439.
  s->in.Y = 427 + 20;
  draw();
  EXPECT_TRUE(testkit::Drew(s->batch, "70 / 140 PV"));
  s->in.X = 10;
  draw();
  EXPECT_FALSE(testkit::Drew(s->batch, "70 / 140 PV"));
  // The tab is set directly, so its label must appear although the pointer is still at the far
  // left.
  banner.tab = 6;
  draw();
  EXPECT_TRUE(testkit::Drew(s->batch, "Guilde"));
}

TEST_F(Drawn, DraftLineKeepsItsEndAndTheCaret) {
  prepare(742, 557);
  // The distinct ending shows that characters were dropped from the front and not from the back.
  const std::string longDraft = std::string(150, 'a') + "fin";
  struct testCase {
    const char* name;
    std::string draft;
    bool typing;
    int64_t millis;
    bool caret;
  } cases[] = {
      {"short, typing, caret on", "bonjour", true, 1100, true},
      {"short, typing, caret off", "bonjour", true, 1540, false},
      {"not typing", "bonjour", false, 100, false},
      {"long keeps the end", longDraft, true, 200, true},
  };
  for (const testCase& c : cases) {
    banner.draft = c.draft;
    banner.typing = c.typing;
    const std::string line = banner.DraftLine(s->batch, c.millis);
    EXPECT_EQ(line.ends_with("|"), c.caret) << c.name;
    // The caret is not part of the draft and is taken off before the comparison with the draft's
    // end.
    const std::string text = c.caret ? line.substr(0, line.size() - 1) : line;
    EXPECT_TRUE(c.draft.ends_with(text)) << c.name;
    EXPECT_LE(s->batch.Width(line), 553.6) << c.name;
    // The margin below 553.6 leaves room for the caret, so a draft this short must come through
    // whole.
    if (s->batch.Width(c.draft) <= 500) {
      EXPECT_EQ(text, c.draft) << c.name;
    }
  }
  EXPECT_LT(banner.DraftLine(s->batch, 200).size(), longDraft.size());
}

TEST_F(Drawn, MapInformationAndTheDestinationStrip) {
  prepare(742, 557);
  s->state.Map = 10340;
  // The three maps take the three ways through the name: coordinates with a subarea, no
  // coordinates and so no block at all, and a subarea that "//" keeps out.
  s->cat.Maps[10340] = "Vallée [3,-2]";
  s->cat.Subareas[10340] = "Clairière";
  s->cat.Maps[10341] = "Champ";
  s->cat.Subareas[10341] = "Clairière";
  s->cat.Maps[10342] = "Maison [1,2]";
  s->cat.Subareas[10342] = "a//b";
  s->state.Compass = {true, 4, 7};
  const std::string destination = "Destination [4,7] · Clique sur la carte pour arrêter";

  draw();
  EXPECT_TRUE(testkit::Drew(s->batch, "Vallée (Clairière)"));
  EXPECT_TRUE(testkit::Drew(s->batch, "Coordonnées : 3, -2"));
  for (const view::TextRun& t : s->batch.Texts()) {
    if (t.Text == destination) {
      // The stage's top is 0 here, so the strip starts at 52 and its text one pixel lower.
      EXPECT_EQ(t.Pen.Y, 52 + 1) << "under the map block";
    }
  }

  s->state.Map = 10341;
  draw();
  EXPECT_FALSE(testkit::Drew(s->batch, "Champ"));
  ASSERT_TRUE(testkit::Drew(s->batch, destination));
  for (const view::TextRun& t : s->batch.Texts()) {
    if (t.Text == destination) {
      EXPECT_EQ(t.Pen.Y, 1) << "at the window top without a block";
    }
  }

  s->state.Map = 10342;
  draw({.mapInfos = true, .ghost = true});
  EXPECT_TRUE(testkit::Drew(s->batch, "Maison"));
  EXPECT_FALSE(testkit::Drew(s->batch, destination)) << "a released soul follows no compass";

  draw({.mapInfos = false});
  EXPECT_FALSE(testkit::Drew(s->batch, "Maison"));
}

TEST_F(Drawn, CountdownReplacesTheCircleInTheLastSeconds) {
  prepare(742, 557);
  s->state.combat().Deadline = s->clock.Now().Add(30s);
  // A first frame shows the timer its deadline with 30 seconds left, before the clock moves on.
  draw({.fighting = true});
  s->clock.Advance(23s);
  draw({.fighting = true});
  EXPECT_FALSE(testkit::Drew(s->batch, "7")) << "the circle while 6 seconds or more are left";
  // 26 of the 30 seconds are now gone, which leaves 4 and puts the number in the circle's place.
  s->clock.Advance(3s);
  draw({.fighting = true});
  EXPECT_TRUE(testkit::Drew(s->batch, "4"));
  draw({.fighting = false});
  EXPECT_FALSE(testkit::Drew(s->batch, "4")) << "no timer outside a fight";
}

TEST_F(Drawn, MuteMarksInTheChannelColours) {
  prepare(742, 557);
  // Channel 2 has its mark at 239 + 28 = 267, 10 units wide from height 16, so (272, 21) is its
  // middle. The same point of channel 1 must keep the banner's colour.
  banner.muted[2] = true;
  draw();
  imaging::Image img = render();
  EXPECT_EQ(at(img, 239 + 28 + 5, 21), (imaging::RGBA{0, 102, 255, 255}));
  EXPECT_EQ(at(img, 239 + 14 + 5, 21), testkit::HUDBannerColor);
  banner.chat.expanded = true;
  draw();
  img = render();
  EXPECT_EQ(at(img, 239 + 28 + 5, 21 - 350), (imaging::RGBA{0, 102, 255, 255})) << "on the raised header";
}

TEST_F(Drawn, OwnBuffsOutsideFightsUnlessHidden) {
  // The index line ties buff 12 to the picture 3-7. Both files are written before prepare, which
  // is where the buff icons are loaded.
  tree.WritePNG("outils/native-cache/bufficons/3-7.png", testkit::PatternImage(10, 10, 1));
  tree.WriteArt("bufficons/index.txt", "12 3-7\n");
  prepare(742, 557);
  s->state.Self = 1;
  auto quads = [&](BannerView v) {
    draw(v);
    // A drawn quad adds 48 elements to Vertices, so the quotient counts quads.
    return s->batch.Vertices.size() / 48;
  };
  // Taken before the buff is added, so that any difference afterwards is the buff's icon.
  const size_t bare = quads({});
  s->state.combat().Fighters[1].Buffs = {{.ID = 12}};
  struct testCase {
    const char* name;
    BannerView v;
    size_t extra;
  } cases[] = {
      {"outside a fight", {}, 1},
      {"hidden by the option", {.hideBuff = true}, 0},
      {"in a fight", {.fighting = true}, 0},
  };
  for (const testCase& c : cases) EXPECT_EQ(quads(c.v), bare + c.extra) << c.name;
}

}  // namespace
}  // namespace hud
