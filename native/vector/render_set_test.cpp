#include "native/vector/render_set.h"

#include <gtest/gtest.h>

#include "native/vector/movies_fixture_test.h"

namespace vector {
namespace {

using namespace fixture;

constexpr SwfColor blue{0, 0, 255, 255};

// The visible columns, counted from the foot point, of the row 3 movie
// pixels above it.
std::vector<int> lit(const actors::Frame& f) {
  std::vector<int> out;
  const imaging::Image& img = f.Image.Base();
  const int y = int((-f.Y - 3) * f.Zoom);
  for (int x = 0; x < img.Width(); ++x) {
    if (img.At(x, y).A) out.push_back(x + int(f.X * f.Zoom));
  }
  return out;
}

actors::Set mustRender(const swf::Movie& m, int gfx, int zoom = 1, bool animated = true,
                       raster::Colors colors = raster::NoColors) {
  auto s = RenderSet(m, gfx, zoom, animated, colors);
  EXPECT_TRUE(s) << s.error().Message();
  return s ? *s : actors::Set{};
}

TEST(IsPlayer, GraphicNumbers) {
  for (int gfx : {10, 11, 20, 21, 90, 120, 121}) EXPECT_TRUE(IsPlayer(gfx)) << gfx;
  for (int gfx : {12, 9, 1, 0, -10, 122, 130, 131, 19}) EXPECT_FALSE(IsPlayer(gfx)) << gfx;
}

TEST(Canvas, SizeAndDensity) {
  struct Case {
    swf::Rect bounds;
    int zoom;
    canvasSize want;
  };
  const Case cases[] = {
      {{-50, 50, -50, 50}, 1, {24, 16, 1}},
      {{-100, 4000, -200, 0}, 2, {160, 16, 2}},
      {{-700, 400, -3000, 200}, 4, {38, 53, 4}},
      {{-4000, 4000, -8000, 4000}, 8, {160, 96, 2}},  // 8 x 384 would pass 1024
      {{-4000, 4000, -8000, 4000}, 1, {160, 96, 1}},
      {{-4000, 4000, -8000, 4000}, 0, {160, 96, 1}},
      {{-500, 500, -3600, 0}, 8, {28, 63, 4}},  // 8 x 252 passes, 4 x 252 fits
      {{INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX}, 2, {160, 96, 2}},
  };
  for (const Case& c : cases) {
    const canvasSize got = canvasFor(c.bounds, c.zoom);
    EXPECT_EQ(got.H, c.want.H) << c.bounds.XMax;
    EXPECT_EQ(got.Q, c.want.Q) << c.bounds.YMin;
    EXPECT_EQ(got.density, c.want.density) << c.bounds.XMax << " at " << c.zoom;
  }
}

// Shape 1 right of the foot point, shape 2 left of it, both 10 pixels tall.
const std::string parts = rect(1, 2, -10, 6, 0) + rect(2, -6, -10, -2, 0);

TEST(RenderSet, DirectionsShareAndMirrorClips) {
  const swf::Movie m =
      parse(parts + sprite(10, {1}) + sprite(11, {1, 2}) + ExportAssets({{10, "staticR"}, {11, "walkR"}}));
  const actors::Set s = mustRender(m, 12);
  // The canvas is 48 x 64 with the foot point at (24, 48).
  const std::vector<int> right = {2, 3, 4, 5}, left = {-6, -5, -4, -3};
  for (int d = 0; d < 8; ++d) {
    const bool flip = d == 3 || d == 4 || d == 7;
    const actors::Frame& f = s.Idle[size_t(d)];
    EXPECT_EQ(f.Image.Width(), 48) << d;
    EXPECT_EQ(f.Image.Height(), 64) << d;
    EXPECT_EQ(f.X, -24);
    EXPECT_EQ(f.Y, -48);
    EXPECT_EQ(f.Zoom, 1);
    EXPECT_EQ(lit(f), flip ? left : right) << d;
    ASSERT_EQ(s.Walk[size_t(d)].size(), 2u) << d;
    EXPECT_EQ(lit(s.Walk[size_t(d)][1]), flip ? right : left) << d;
    EXPECT_TRUE(s.Run[size_t(d)].empty());
    EXPECT_TRUE(s.Sit[size_t(d)].empty());
  }
  // One image for the clip, one for its mirror.
  EXPECT_TRUE(s.Idle[0].Image.Base().SharesBuffer(s.Idle[1].Image.Base()));
  EXPECT_TRUE(s.Idle[3].Image.Base().SharesBuffer(s.Idle[7].Image.Base()));
  EXPECT_FALSE(s.Idle[1].Image.Base().SharesBuffer(s.Idle[3].Image.Base()));
}

TEST(RenderSet, ClipNamesAndFallbacks) {
  struct Case {
    const char* name;
    std::string exports;
    std::vector<int> want;  // lit columns of the idle pose of direction 1
  };
  const Case cases[] = {
      {"static", ExportAssets({{10, "staticR"}}), {2, 3, 4, 5}},
      {"Static", ExportAssets({{11, "StaticR"}}), {-6, -5, -4, -3}},
      {"back", ExportAssets({{11, "staticR_Back"}}), {-6, -5, -4, -3}},
      {"static before Static", ExportAssets({{10, "staticR"}, {11, "StaticR"}}), {2, 3, 4, 5}},
      {"root", "", {2, 3, 4, 5, 6, 7, 8, 9}},
  };
  for (const Case& c : cases) {
    // The root shows shape 3, which the exported clips do not.
    const swf::Movie m =
        parse(parts + rect(3, 2, -10, 10, 0) + sprite(10, {1}) + sprite(11, {2}) + c.exports + place(3, 1));
    EXPECT_EQ(lit(mustRender(m, 12, 1, false).Idle[1]), c.want) << c.name;
  }
}

TEST(RenderSet, RunClipsOfMonstersStayInTheirDirections) {
  const std::string tags = parts + sprite(10, {1}) + sprite(11, {1, 2}) +
                           ExportAssets({{10, "staticR"}, {11, "runR"}, {12, "runL"}}) + sprite(12, {2, 1});
  for (int gfx : {12, 10}) {
    const actors::Set s = mustRender(parse(tags), gfx);
    for (int d = 0; d < 8; ++d) {
      EXPECT_EQ(s.Run[size_t(d)].size(), gfx == 10 || d % 2 ? 2u : 0u) << gfx << " direction " << d;
    }
  }
}

TEST(RenderSet, StandingPoseTakesTheLastVisibleFrame) {
  // Frames 3 and 5 are visible; frame 0 is blank.
  const swf::Movie m = parse(parts + sprite(10, {0, 0, 0, 1, 0, 2, 0, 0}) + ExportAssets({{10, "staticR"}}));
  const actors::Set s = mustRender(m, 12, 1, false);
  EXPECT_EQ(lit(s.Idle[1]), (std::vector<int>{-6, -5, -4, -3}));
  // A visible first frame ends the clip there.
  const swf::Movie first = parse(parts + sprite(10, {1, 2}) + ExportAssets({{10, "staticR"}}));
  EXPECT_EQ(lit(mustRender(first, 12, 1, false).Idle[1]), (std::vector<int>{2, 3, 4, 5}));
}

TEST(RenderSet, OneFrameClipsAnimateTheirSprites) {
  // walkR places a 5-frame sprite; its frames are the walk.
  const swf::Movie m =
      parse(parts + sprite(10, {1}) + sprite(20, {1, 2, 1, 2, 0}) +
            DefineSprite(11, 1, place(20, 1) + ShowFrame() + End()) + ExportAssets({{10, "staticR"}, {11, "walkR"}}));
  const actors::Set s = mustRender(m, 12);
  // The blank fifth frame is dropped.
  ASSERT_EQ(s.Walk[1].size(), 4u);
  EXPECT_EQ(lit(s.Walk[1][1]), (std::vector<int>{-6, -5, -4, -3}));
}

// An emote clip of one frame placing a 10-frame sprite that stops at stop
// (0: never).
std::string sitting(int stop) {
  std::string frames;
  for (int i = 0; i < 10; ++i) {
    frames += (i == 0 ? "" : RemoveObject2(1)) + place(i % 2 ? 2 : 1, 1);
    if (i + 1 == stop) {
      SwfActions a;
      a.Stop();
      frames += DoAction(a);
    }
    frames += ShowFrame();
  }
  return parts + sprite(10, {1}) + DefineSprite(20, 10, frames + End()) +
         DefineSprite(11, 1, place(20, 1) + ShowFrame() + End()) + ExportAssets({{10, "staticR"}, {11, "emote1R"}});
}

TEST(RenderSet, SittingPlaysToTheStopOfItsSprite) {
  struct Case {
    int stop, gfx;
    size_t want;
  };
  const Case cases[] = {{6, 10, 6}, {0, 10, 1}, {6, 12, 0}};
  for (const Case& c : cases) {
    const actors::Set s = mustRender(parse(sitting(c.stop)), c.gfx);
    for (int d = 0; d < 8; ++d) {
      EXPECT_EQ(s.Sit[size_t(d)].size(), d % 2 ? c.want : 0u) << "stop " << c.stop << " gfx " << c.gfx << " dir " << d;
    }
  }
}

TEST(RenderSet, FrontOverlayIsLaidOver) {
  const swf::Movie m = parse(parts + rect(3, 2, -10, 12, 0, blue) + sprite(10, {1}) + sprite(11, {1}) +
                             sprite(12, {3}) + ExportAssets({{10, "staticR"}, {11, "walkR"}, {12, "walkR_Front"}}));
  const actors::Set s = mustRender(m, 12);
  const actors::Frame& f = s.Walk[1].front();
  EXPECT_EQ(f.Image.Base().At(27, 45), (imaging::RGBA{0, 0, 255, 255}));
  EXPECT_EQ(lit(f).size(), 10u);
}

TEST(RenderSet, ColoursAndDensity) {
  SwfActions colors;
  colors.ApplyColor(SwfActions::Int(1), "body");
  const swf::Movie m = parse(rect(1, 2, -10, 6, 0) +
                             DefineSprite(10, 1, DoAction(colors) + place(1, 1, {}, "body") + ShowFrame() + End()) +
                             ExportAssets({{10, "staticR"}}));
  const actors::Set s = mustRender(m, 12, 4, false, {0x00FF00, -1, -1});
  EXPECT_EQ(s.Idle[1].Zoom, 4);
  EXPECT_EQ(s.Idle[1].Image.Width(), 48 * 4);
  EXPECT_EQ(s.Idle[1].X, -24);
  EXPECT_EQ(s.Idle[1].Image.Base().At(28 * 4, 45 * 4), (imaging::RGBA{0, 255, 0, 255}));

  // A clip as large as a canvas gets is drawn at 2 when 8 is asked for.
  const swf::Movie big = parse(rect(1, -200, -400, 200, 200) + place(1, 1));
  const actors::Set b = mustRender(big, 12, 8, false);
  EXPECT_EQ(b.Idle[0].Zoom, 2);
  EXPECT_EQ(b.Idle[0].Image.Width(), 640);
  EXPECT_EQ(b.Idle[0].Image.Height(), 768);
}

TEST(RenderSet, Failures) {
  auto empty = RenderSet(parse(""), 12, 1, true, raster::NoColors);
  ASSERT_FALSE(empty);
  EXPECT_EQ(empty.error().Message(), "no usable frames");

  const swf::Movie loop = parse(
      rect(1, 0, -5, 5, 0) +
      DefineSprite(2, 1, place(1, 1) + place(2, 2) + place(2, 3) + place(2, 4) + ShowFrame() + End()) + place(2, 1));
  auto busy = RenderSet(loop, 12, 1, false, raster::NoColors);
  ASSERT_FALSE(busy);
  EXPECT_TRUE(busy.error().Is(raster::ErrTooManyObjects()));
}

TEST(RenderSet, FramesOfAClipShareOneWorkBudget) {
  // Each of the 48 walk frames fills 48 x 64 pixels, some 3,000 units of
  // work: well within a frame's limit, but 48 of them pass a clip budget
  // of 40,000, which the one small standing frame keeps within.
  std::vector<uint16_t> walk(48, 3);
  const swf::Movie m = parse(parts + rect(3, -24, -48, 24, 16) + sprite(10, {1}) + sprite(11, walk) +
                             ExportAssets({{10, "staticR"}, {11, "walkR"}}));
  auto standing = RenderSet(m, 12, 1, false, raster::NoColors, 40000);
  EXPECT_TRUE(standing) << standing.error().Message();
  auto walking = RenderSet(m, 12, 1, true, raster::NoColors, 40000);
  ASSERT_FALSE(walking);
  EXPECT_TRUE(walking.error().Is(raster::ErrTooComplex()));
  // Under the real limit the clip is drawn in full.
  const actors::Set s = mustRender(m, 12);
  EXPECT_EQ(s.Walk[2].size(), 48u);
}

}  // namespace
}  // namespace vector
