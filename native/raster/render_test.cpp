#include "native/raster/render.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "native/raster/paint.h"
#include "testkit/swf_writer.h"

namespace raster {
namespace {

using namespace testkit;

constexpr SwfColor red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
constexpr imaging::RGBA opaqueRed{255, 0, 0, 255}, opaqueGreen{0, 255, 0, 255}, opaqueBlue{0, 0, 255, 255},
    clear{0, 0, 0, 0};

// A rectangle shape from (x0, y0) to (x1, y1) in pixels at scale 1 with one
// fill style.
std::string rect(uint16_t id, int x0, int y0, int x1, int y1, SwfFill fill, int version = 3) {
  SwfStyles styles;
  styles.fills.push_back(fill);
  const int32_t a = x0 * 20, b = y0 * 20, w = (x1 - x0) * 20, h = (y1 - y0) * 20;
  return DefineShape(version, id, {a, a + w, b, b + h}, styles,
                     {SwfStyleChange{std::pair{a, b}, {}, 1u, {}, {}}, SwfStraight{w, 0}, SwfStraight{0, h},
                      SwfStraight{-w, 0}, SwfStraight{0, -h}});
}

std::string solidRect(uint16_t id, int x0, int y0, int x1, int y1, SwfColor c) {
  return rect(id, x0, y0, x1, y1, SwfFill{.kind = 0, .color = c});
}

std::string place(uint16_t id, uint16_t depth, SwfMatrix m = {}, std::optional<std::string> name = {},
                  std::optional<SwfCxform> cx = {}, std::optional<uint16_t> clip = {}) {
  SwfPlace p;
  p.id = id;
  p.depth = depth;
  p.matrix = m;
  p.name = std::move(name);
  p.cx = std::move(cx);
  p.clipDepth = clip;
  return PlaceObject2(p);
}

std::string move(uint16_t depth, SwfMatrix m) {
  SwfPlace p;
  p.depth = depth;
  p.move = true;
  p.matrix = m;
  return PlaceObject2(p);
}

swf::Movie parse(const std::string& tags) {
  auto m = swf::Parse(SwfMovie(tags + End()));
  EXPECT_TRUE(m) << m.error().Message();
  return m ? std::move(*m) : swf::Movie{};
}

// The root timeline over 0..w x 0..h pixels at scale 1.
imaging::Image draw(const swf::Movie& m, int w = 10, int h = 10, int frame = 0, int sub = 0,
                    const Colors& colors = NoColors, double scale = 1) {
  auto img = Render(m, m.Root, frame, sub, {0, w * 20, 0, h * 20}, scale, colors);
  EXPECT_TRUE(img) << img.error().Message();
  return img ? *img : imaging::Image{};
}

int visible(const imaging::Image& img) {
  int n = 0;
  for (int y = 0; y < img.Height(); ++y) {
    for (int x = 0; x < img.Width(); ++x) n += img.At(x, y).A != 0;
  }
  return n;
}

TEST(Render, OutputSize) {
  struct Case {
    swf::Rect area;
    double scale;
    int64_t w, h;
  };
  const Case cases[] = {
      {{0, 300, 0, 301}, 1, 15, 15},  {{0, 300, 0, 301}, 2, 30, 30}, {{0, 300, 0, 301}, 0, 15, 15},
      {{0, 300, 0, 301}, -2, 15, 15}, {{0, 0, 0, 200}, 1, 1, 10},    {{-100, 100, 0, 10}, 1, 10, 1},
      {{0, 10, 0, 30}, 1, 1, 2},  // halves round away from zero
      {{200, 0, 0, 20}, 1, 1, 1},     {{0, 40, 0, 40}, 0.25, 1, 1},
  };
  for (const Case& c : cases) {
    const auto [w, h] = OutputSize(c.area, c.scale);
    EXPECT_EQ(w, c.w) << c.area.XMax << " at " << c.scale;
    EXPECT_EQ(h, c.h) << c.area.YMax << " at " << c.scale;
  }
  swf::Movie m = parse(ShowFrame());
  auto img = Render(m, m.Root, 0, 0, {0, 300, 0, 301}, 2, NoColors);
  ASSERT_TRUE(img);
  EXPECT_EQ(img->Bounds(), base::Rectangle::Rect(0, 0, 30, 30));
  EXPECT_EQ(visible(*img), 0);
  EXPECT_FALSE(Render(m, m.Root, 0, 0, {0, 20 * 20000, 0, 20}, 1, NoColors));
}

TEST(Render, FrameIsTakenModuloTheFrameCount) {
  swf::Movie m = parse(solidRect(1, 0, 0, 10, 10, red) + solidRect(2, 0, 0, 10, 10, green) +
                       solidRect(3, 0, 0, 10, 10, blue) + place(1, 1) + ShowFrame() + RemoveObject2(1) + place(2, 1) +
                       ShowFrame() + RemoveObject2(1) + place(3, 1) + ShowFrame());
  EXPECT_EQ(draw(m, 10, 10, 0).At(5, 5), opaqueRed);
  EXPECT_EQ(draw(m, 10, 10, 7).At(5, 5), opaqueGreen);
  EXPECT_EQ(draw(m, 10, 10, 5).At(5, 5), opaqueBlue);
}

// A sprite of n frames whose frame i shows a one-pixel column at x = i.
std::string clock(uint16_t id, uint16_t shape, int n) {
  std::string tags = place(shape, 1) + ShowFrame();
  for (int i = 1; i < n; ++i) tags += move(1, {.tx = 20 * i}) + ShowFrame();
  return solidRect(shape, 0, 0, 1, 1, red) + DefineSprite(id, uint16_t(n), tags + End());
}

int litColumn(const imaging::Image& img) {
  for (int x = 0; x < img.Width(); ++x) {
    if (img.At(x, 0).A) return x;
  }
  return -1;
}

TEST(Render, NestedSpritesPlayFromWhereTheyWerePlaced) {
  // Placed on frame 2 and shown at frame 5 with subframe 10: its frame 13,
  // 5 of its 8.
  swf::Movie m = parse(clock(2, 1, 8) + ShowFrame() + ShowFrame() + place(2, 1) + ShowFrame() + ShowFrame() +
                       ShowFrame() + ShowFrame());
  EXPECT_EQ(litColumn(draw(m, 8, 1, 5, 10)), 5);
  EXPECT_EQ(litColumn(draw(m, 8, 1, 2, 0)), 0);
  EXPECT_EQ(litColumn(draw(m, 8, 1, 4, 0)), 2);
  // Frame 8 of the root's 6 is its frame 2: (2 - 2) + 3.
  EXPECT_EQ(litColumn(draw(m, 8, 1, 8, 3)), 3);
}

// Sprites nested n deep under the root, the innermost holding a square.
swf::Movie nested(int n) {
  std::string tags = solidRect(1, 0, 0, 10, 10, red) + DefineSprite(2, 1, place(1, 1) + ShowFrame() + End());
  for (int k = 1; k < n; ++k) tags += DefineSprite(uint16_t(2 + k), 1, place(uint16_t(1 + k), 1) + ShowFrame() + End());
  return parse(tags + place(uint16_t(1 + n), 1) + ShowFrame());
}

TEST(Render, SpritesNestSixteenLevels) {
  EXPECT_EQ(draw(nested(16)).At(5, 5), opaqueRed);
  EXPECT_EQ(visible(draw(nested(17))), 0);
}

TEST(Render, SelfPlacingSpriteExhaustsTheBudget) {
  // Sprite 2 places itself three times: 3^16 objects without a budget.
  swf::Movie m = parse(solidRect(1, 0, 0, 10, 10, red) +
                       DefineSprite(2, 1, place(1, 1) + place(2, 2) + place(2, 3) + place(2, 4) + ShowFrame() + End()) +
                       place(2, 1) + ShowFrame());
  auto img = Render(m, m.Root, 0, 0, {0, 200, 0, 200}, 1, NoColors);
  ASSERT_FALSE(img);
  EXPECT_TRUE(img.error().Is(ErrTooManyObjects()));
  EXPECT_EQ(img.error().Message(), "raster: more than 100000 objects in one frame");
}

// Fill1 has the style on the right of the edge, Fill0 on the left; edges
// of the second kind are turned round, so that the edges of one style close
// into outlines of one orientation. Two styles sharing an edge and a hole
// drawn the same way round as its outline both depend on it: without the
// turn the first outline stays open and covers the pixels right of the
// shape, the second winds twice and fills the hole.
TEST(Render, FillsOnEitherSideOfAnEdge) {
  auto at = [](int x, int y) { return std::pair{20 * x, 20 * y}; };
  auto to = [](int dx, int dy) { return SwfStraight{20 * dx, 20 * dy}; };
  auto sides = [](std::optional<std::pair<int32_t, int32_t>> move, uint32_t f0, uint32_t f1) {
    return SwfStyleChange{move, f0, f1, {}, {}};
  };
  SwfStyles two;
  two.fills = {SwfFill{.color = red}, SwfFill{.color = blue}};
  // Red (2, 2)-(10, 10) and blue (10, 2)-(18, 10), clockwise round the
  // whole, the shared edge last with red on its right and blue on its left.
  const std::string shared =
      DefineShape(3, 1, {0, 480, 0, 240}, two,
                  {sides(at(2, 2), 0, 1), to(8, 0), sides({}, 0, 2), to(8, 0), to(0, 8), to(-8, 0), sides({}, 0, 1),
                   to(-8, 0), to(0, -8), sides(at(10, 2), 2, 1), to(0, 8)});
  SwfStyles one;
  one.fills = {SwfFill{.color = red}};
  // A red square (2, 2)-(14, 14) round a hole (5, 5)-(11, 11), both
  // clockwise: the hole's edges have the red on their left.
  const std::string holed = DefineShape(3, 1, {0, 480, 0, 320}, one,
                                        {sides(at(2, 2), 0, 1), to(12, 0), to(0, 12), to(-12, 0), to(0, -12),
                                         sides(at(5, 5), 1, 0), to(6, 0), to(0, 6), to(-6, 0), to(0, -6)});
  auto inside = [](int x, int y, int x0, int y0, int x1, int y1) { return x >= x0 && x < x1 && y >= y0 && y < y1; };
  struct Case {
    const char* name;
    std::string shape;
    int w, h;
    std::function<imaging::RGBA(int, int)> want;
  };
  const Case cases[] = {
      {"two styles sharing an edge", shared, 24, 12,
       [&](int x, int y) {
         if (inside(x, y, 2, 2, 10, 10)) return opaqueRed;
         return inside(x, y, 10, 2, 18, 10) ? opaqueBlue : clear;
       }},
      {"a hole", holed, 24, 16,
       [&](int x, int y) { return inside(x, y, 2, 2, 14, 14) && !inside(x, y, 5, 5, 11, 11) ? opaqueRed : clear; }},
  };
  for (const Case& c : cases) {
    const imaging::Image img = draw(parse(c.shape + place(1, 1) + ShowFrame()), c.w, c.h);
    int wrong = 0;
    for (int y = 0; y < c.h; ++y) {
      for (int x = 0; x < c.w; ++x) {
        if (img.At(x, y) != c.want(x, y)) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0) << c.name;
  }
}

// Sprite id placing inner ten times.
std::string tenTimes(uint16_t id, uint16_t inner) {
  std::string tags;
  for (uint16_t d = 1; d <= 10; ++d) tags += place(inner, d);
  return DefineSprite(id, 1, tags + ShowFrame() + End());
}

TEST(Render, FrameBeyondTheWorkBudgetIsTooComplex) {
  // A square over the whole 1000 x 1000 frame placed 10,000 times: few
  // objects, but ten billion pixels to fill.
  const swf::Movie m = parse(solidRect(1, 0, 0, 1000, 1000, red) + tenTimes(2, 1) + tenTimes(3, 2) + tenTimes(4, 3) +
                             tenTimes(5, 4) + place(5, 1) + ShowFrame());
  auto img = Render(m, m.Root, 0, 0, {0, 20000, 0, 20000}, 1, NoColors);
  ASSERT_FALSE(img);
  EXPECT_TRUE(img.error().Is(ErrTooComplex()));
  EXPECT_EQ(img.error().Message(), "raster: frame too complex");
  // The budget is the frame's: the next frame drawn on this thread has all of it.
  const swf::Movie once = parse(solidRect(1, 0, 0, 1000, 1000, red) + tenTimes(2, 1) + place(2, 1) + ShowFrame());
  EXPECT_EQ(draw(once, 1000, 1000).At(999, 999), opaqueRed);
}

TEST(Render, ClipLayers) {
  // The clip at depth 1 masks depths up to 5 to its left half; depth 6 is
  // drawn over everything unmasked.
  const std::string shapes = solidRect(1, 0, 0, 5, 10, blue) + solidRect(2, 0, 0, 10, 10, red) +
                             solidRect(3, 0, 0, 10, 5, green) + solidRect(4, 0, 8, 10, 10, blue);
  swf::Movie m = parse(shapes + place(1, 1, {}, {}, {}, 5) + place(2, 3) + place(3, 5) + place(4, 6) + ShowFrame());
  const imaging::Image img = draw(m);
  EXPECT_EQ(img.At(2, 2), opaqueGreen);
  EXPECT_EQ(img.At(2, 6), opaqueRed);
  EXPECT_EQ(img.At(7, 2), clear);
  EXPECT_EQ(img.At(7, 6), clear);
  EXPECT_EQ(img.At(7, 9), opaqueBlue);
  EXPECT_EQ(img.At(2, 9), opaqueBlue);

  // A clip with nothing to mask draws nothing, not even itself.
  EXPECT_EQ(visible(draw(parse(shapes + place(1, 1, {}, {}, {}, 5) + place(4, 6) + ShowFrame()))), 20);
  // A clip inside the masked group masks further.
  swf::Movie inner = parse(shapes + solidRect(5, 0, 0, 10, 3, blue) + place(1, 1, {}, {}, {}, 9) +
                           place(5, 2, {}, {}, {}, 4) + place(2, 3) + place(3, 5) + ShowFrame());
  const imaging::Image in = draw(inner);
  EXPECT_EQ(in.At(2, 1), opaqueGreen);  // depth 3 under both clips, depth 5 under the outer
  EXPECT_EQ(in.At(2, 4), opaqueGreen);
  EXPECT_EQ(in.At(2, 6), clear);
  EXPECT_EQ(in.At(7, 1), clear);
}

TEST(Render, ClipLayerEdgesAreSoft) {
  // A clip from x = 5.5 to 30 over a red rectangle: the red takes the
  // clip's coverage, half at its left edge, in every row.
  SwfStyles styles;
  styles.fills.push_back(SwfFill{.color = blue});
  const std::string clip = DefineShape(3, 1, {110, 600, 0, 200}, styles,
                                       {SwfStyleChange{std::pair{110, 0}, {}, 1u, {}, {}}, SwfStraight{490, 0},
                                        SwfStraight{0, 200}, SwfStraight{-490, 0}, SwfStraight{0, -200}});
  const imaging::Image img = draw(
      parse(clip + solidRect(2, 0, 0, 32, 10, red) + place(1, 1, {}, {}, {}, 2) + place(2, 2) + ShowFrame()), 32, 10);
  int wrong = 0;
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 32; ++x) {
      const imaging::RGBA want = x == 5 ? imaging::RGBA{128, 0, 0, 128} : x > 5 && x < 30 ? opaqueRed : clear;
      wrong += img.At(x, y) != want;
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST(Render, ColorSlotsReplaceRedGreenBlue) {
  SwfActions code;
  code.ApplyColor(SwfActions::Int(2), "body");
  const SwfCxform half{.mul = std::vector<int>{256, 256, 256, 128}};
  const std::string shape = solidRect(1, 0, 0, 10, 10, red);
  const swf::Movie named = parse(shape + DoAction(code) + place(1, 1, {}, "body", half) + ShowFrame());
  // The slot colour reaches through a sprite to everything under it.
  const swf::Movie throughSprite = parse(shape + DefineSprite(2, 1, place(1, 1) + ShowFrame() + End()) +
                                         DoAction(code) + place(2, 1, {}, "body", half) + ShowFrame());
  const swf::Movie unnamed = parse(shape + DoAction(code) + place(1, 1, {}, "legs", half) + ShowFrame());
  struct Case {
    const char* name;
    const swf::Movie& m;
    Colors colors;
    imaging::RGBA want;
  };
  const Case cases[] = {
      {"slot colour", named, {-1, 0x00FF00, -1}, {0, 128, 0, 128}},
      {"no colours", named, NoColors, {128, 0, 0, 128}},
      {"other slot", named, {0x0000FF, -1, 0x0000FF}, {128, 0, 0, 128}},
      {"through a sprite", throughSprite, {-1, 0x123456, -1}, {9, 26, 43, 128}},
      {"name without a slot", unnamed, {0x00FF00, 0x00FF00, 0x00FF00}, {128, 0, 0, 128}},
  };
  for (const Case& c : cases) EXPECT_EQ(draw(c.m, 10, 10, 0, 0, c.colors).At(5, 5), c.want) << c.name;
}

SwfFill linear(std::vector<SwfStop> stops, SwfMatrix m = {}) {
  return SwfFill{.kind = 0x10, .matrix = m, .stops = std::move(stops)};
}

TEST(Render, FillsThatDrawNothing) {
  const SwfCxform noAlpha{.mul = std::vector<int>{256, 256, 256, 0}};
  const SwfMatrix flat{.a = 0, .b = 0, .c = 0, .d = 0};
  // An edge with the same style on both sides fills nothing; without the
  // matching one-sided edges the square stays empty.
  SwfStyles styles;
  styles.fills.push_back(SwfFill{.color = red});
  const std::string twoSided = DefineShape(3, 1, {0, 200, 0, 200}, styles,
                                           {SwfStyleChange{std::pair{0, 0}, 1u, 1u, {}, {}}, SwfStraight{200, 0},
                                            SwfStraight{0, 200}, SwfStraight{-200, 0}, SwfStraight{0, -200}});
  struct Case {
    const char* name;
    std::string tags;
  };
  const std::string placed = place(1, 1);
  const Case cases[] = {
      {"transparent by its transform", solidRect(1, 0, 0, 10, 10, red) + place(1, 1, {}, {}, noAlpha)},
      {"singular gradient", rect(1, 0, 0, 10, 10, linear({{0, red}}, flat)) + placed},
      {"gradient without stops", rect(1, 0, 0, 10, 10, linear({})) + placed},
      {"singular bitmap", DefineBitsLossless(false, 9, 5, 1, 1, std::string("\xff\xff\0\0", 4)) +
                              rect(1, 0, 0, 10, 10, SwfFill{.kind = 0x41, .matrix = flat, .bitmap = 9}) + placed},
      {"missing bitmap", rect(1, 0, 0, 10, 10, SwfFill{.kind = 0x41, .bitmap = 9}) + placed},
      {"bitmap id of a shape",
       solidRect(9, 0, 0, 1, 1, red) + rect(1, 0, 0, 10, 10, SwfFill{.kind = 0x41, .bitmap = 9}) + placed},
      {"undecodable bitmap", DefineBitsLossless(false, 9, 5, 4, 4, "short") +
                                 rect(1, 0, 0, 10, 10, SwfFill{.kind = 0x41, .bitmap = 9}) + placed},
      {"same style on both sides", twoSided + placed},
      {"missing character", placed},
  };
  for (const Case& c : cases) EXPECT_EQ(visible(draw(parse(c.tags + ShowFrame()))), 0) << c.name;
}

TEST(Render, GradientFills) {
  // A one-stop gradient is one colour; a two-stop one runs across the
  // square of +-16384 twips mapped onto the shape.
  swf::Movie one = parse(rect(1, 0, 0, 10, 10, linear({{128, {10, 20, 30, 255}}})) + place(1, 1) + ShowFrame());
  const imaging::Image a = draw(one);
  EXPECT_EQ(a.At(0, 0), (imaging::RGBA{10, 20, 30, 255}));
  EXPECT_EQ(a.At(9, 9), (imaging::RGBA{10, 20, 30, 255}));

  // Gradient x from -16384 to 16384 across the 10 pixels (200 twips).
  const SwfMatrix across{.a = 200.0 / 32768, .d = 200.0 / 32768, .tx = 100, .ty = 100};
  swf::Movie two = parse(rect(1, 0, 0, 10, 10, linear({{0, {0, 0, 0, 255}}, {255, {255, 0, 0, 255}}}, across)) +
                         place(1, 1) + ShowFrame());
  const imaging::Image b = draw(two);
  for (int x = 1; x < 10; ++x) EXPECT_GT(b.At(x, 5).R, b.At(x - 1, 5).R) << x;
  // Pixel centres at 0.5 and 9.5 of 10: entries 13 and 242.
  EXPECT_EQ(b.At(0, 5).R, 13);
  EXPECT_EQ(b.At(9, 5).R, 242);
}

TEST(Gradient, PositionsAndSpread) {
  auto fill = [](uint8_t kind, uint8_t spread, double focal = 0) {
    swf::Fill f;
    f.Kind = kind;
    f.Spread = spread;
    f.Focal = focal;
    f.Stops = {{0, {0, 0, 0, 255}}, {255, {255, 255, 255, 255}}};
    return f;
  };
  struct Case {
    const char* name;
    swf::Fill f;
    double gx, gy;
    int want;
  };
  const Case cases[] = {
      {"linear start", fill(0x10, 0), -16384, 0, 0},
      {"linear end", fill(0x10, 0), 16384, 0, 255},
      {"linear middle", fill(0x10, 0), 0, 77, 128},
      {"pad before", fill(0x10, 0), -40000, 0, 0},
      {"pad after", fill(0x10, 0), 40000, 0, 255},
      {"repeat just past the end", fill(0x10, 2), 16384 + 1, 0, 0},
      {"repeat a period on", fill(0x10, 2), 16384 + 32768 / 4, 0, 64},
      {"reflect just past the end", fill(0x10, 1), 16384 + 1, 0, 255},
      {"reflect a quarter back", fill(0x10, 1), 16384 + 32768 / 4, 0, 191},
      {"reflect before the start", fill(0x10, 1), -16384 - 32768 / 4, 0, 64},
      {"radial centre", fill(0x12, 0), 0, 0, 0},
      {"radial rim", fill(0x12, 0), 0, -16384, 255},
      {"radial halfway", fill(0x12, 0), 8192 * 0.6, 8192 * 0.8, 128},
      {"focal point", fill(0x13, 0, 0.5), 8192, 0, 0},
      {"focal rim ahead", fill(0x13, 0, 0.5), 16384, 0, 255},
      {"focal halfway back", fill(0x13, 0, 0.5), -4096, 0, 128},
      {"focal centred is radial", fill(0x13, 0, 0), 8192 * 0.6, 8192 * 0.8, 128},
  };
  for (const Case& c : cases) {
    const gradient g(swf::Matrix{}, c.f, swf::ColorTransform{});
    EXPECT_EQ(g.index(c.gx, c.gy), c.want) << c.name;
  }
}

TEST(Gradient, SpansFollowThePositions) {
  // Black to white: the colour of entry i is (i, i, i).
  swf::Fill f;
  f.Stops = {{0, {0, 0, 0, 255}}, {255, {255, 255, 255, 255}}};
  std::mt19937 g(11);
  std::uniform_real_distribution<double> unit(-1, 1), shift(-40000, 40000);
  int wrong = 0;
  for (int n = 0; n < 600; ++n) {
    f.Kind = std::array<uint8_t, 3>{0x10, 0x12, 0x13}[n % 3];
    f.Spread = uint8_t(n / 3 % 3);
    f.Focal = unit(g) * 0.9;
    // Gradient squares from a few pixels wide, where entries change many
    // times a pixel, to thousands.
    const double scale = std::pow(10.0, 1 + 3 * (unit(g) + 1) / 2);
    const swf::Matrix inv{scale * unit(g), scale * unit(g), scale * unit(g), scale * unit(g), shift(g), shift(g)};
    const gradient p(inv, f, swf::ColorTransform{});
    const int x = int(g() % 200) - 100, y = int(g() % 200) - 100, len = 1 + int(g() % 300);
    std::vector<uint8_t> out(size_t(len) * 4);
    p.Span(x, y, len, out.data());
    for (int i = 0; i < len; ++i) {
      const swf::Matrix::Point at = inv.Apply(x + i + 0.5, y + 0.5);
      wrong += out[size_t(i) * 4] != p.index(at.X, at.Y);
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST(Gradient, StopColors) {
  const std::vector<swf::Stop> stops = {
      {50, {0, 0, 0, 0}}, {150, {200, 100, 50, 255}}, {150, {9, 9, 9, 9}}, {200, {100, 100, 100, 100}}};
  struct Case {
    int i;
    swf::Color want;
  };
  const Case cases[] = {
      {0, {0, 0, 0, 0}},          {50, {0, 0, 0, 0}},      {100, {100, 50, 25, 128}},
      {150, {200, 100, 50, 255}}, {175, {55, 55, 55, 55}}, {255, {100, 100, 100, 100}},
  };
  for (const Case& c : cases) EXPECT_EQ(stopColor(stops, c.i), c.want) << c.i;
}

TEST(Gradient, ChannelRule) {
  struct Case {
    double c, m, a;
    int want;
  };
  const Case cases[] = {{100, 1, 0, 100}, {100, 0.5, 0, 50}, {101, 0.5, 0, 51}, {100, 1, -200, 0},
                        {100, 3, 0, 255}, {0.2, 1, 0, 0},    {10, 1, 0.5, 11},  {NAN, 1, 0, 0}};
  for (const Case& c : cases) EXPECT_EQ(channel(c.c, c.m, c.a), c.want) << c.c << " " << c.m << " " << c.a;
}

// Rows of column x that are visible.
int thickness(const imaging::Image& img, int x) {
  int n = 0;
  for (int y = 0; y < img.Height(); ++y) n += img.At(x, y).A != 0;
  return n;
}

// A horizontal line from (2, 10) to (18, 10) pixels with one line style.
std::string hline(uint16_t id, SwfLine line, int version = 3, int32_t length = 320) {
  SwfStyles styles;
  styles.lines.push_back(line);
  return DefineShape(version, id, {40, 360, 200, 200}, styles,
                     {SwfStyleChange{std::pair{40, 200}, {}, {}, 1u, {}}, SwfStraight{length, 0}});
}

TEST(Render, StrokeWidths) {
  // 1 twip at scale 1 is widened to one pixel; the line sits on the
  // boundary between rows 9 and 10, so the coverage splits over both.
  const imaging::Image hair = draw(parse(hline(1, {.width = 1}) + place(1, 1) + ShowFrame()), 20, 20);
  EXPECT_EQ(thickness(hair, 10), 2);
  EXPECT_EQ(hair.At(10, 9).A, 128);
  EXPECT_EQ(hair.At(10, 10).A, 128);

  // A scaled placement scales the width; a NoScale line keeps 40 twips at
  // scale 3 (6 pixels) whatever the matrices.
  const SwfMatrix grow{.a = 1, .d = 4, .ty = -600};
  const imaging::Image scaled = draw(parse(hline(1, {.width = 20}) + place(1, 1, grow) + ShowFrame()), 20, 20);
  EXPECT_EQ(thickness(scaled, 10), 2);  // sqrt(det) = 2: 2 pixels
  SwfLine fixed{.width = 40, .noHScale = true, .noVScale = true};
  const imaging::Image noScale =
      draw(parse(hline(1, fixed, 4) + place(1, 1, grow) + ShowFrame()), 20, 20, 0, 0, NoColors, 3);
  EXPECT_EQ(thickness(noScale, 30), 6);

  // A zero-length edge draws its two discs only.
  const imaging::Image dot = draw(parse(hline(1, {.width = 80}, 3, 0) + place(1, 1) + ShowFrame()), 20, 20);
  EXPECT_EQ(dot.At(2, 10).A, 255);
  EXPECT_EQ(thickness(dot, 2), 4);
  EXPECT_EQ(visible(dot), 16);
}

TEST(Render, CurvedStrokeIsRoundAndJoined) {
  SwfStyles styles;
  styles.lines.push_back({.width = 40, .color = blue});
  // A half circle of radius 6 pixels around (10, 10).
  swf::Movie m = parse(DefineShape(3, 1, {80, 320, 80, 200}, styles,
                                   {SwfStyleChange{std::pair{80, 200}, {}, {}, 1u, {}}, SwfCurve{0, -120, 120, 0},
                                    SwfCurve{120, 0, 0, 120}}) +
                       place(1, 1) + ShowFrame());
  const imaging::Image img = draw(m, 20, 20);
  EXPECT_EQ(img.At(10, 4), opaqueBlue);  // top of the arc
  EXPECT_EQ(img.At(4, 9), opaqueBlue);   // left end and its cap
  EXPECT_EQ(img.At(10, 10), clear);      // centre
}

// A 2 x 2 bitmap: red, green / blue, white.
std::string quad(uint16_t id) {
  const std::string px(
      "\xff\xff\0\0"
      "\xff\0\xff\0"
      "\xff\0\0\xff"
      "\xff\xff\xff\xff",
      16);
  return DefineBitsLossless(false, id, 5, 2, 2, px);
}

TEST(Render, BitmapFills) {
  const SwfMatrix pixels{.a = 20, .d = 20};  // one bitmap pixel a screen pixel
  auto fill = [&](uint8_t kind) {
    return draw(parse(quad(9) + rect(1, 0, 0, 6, 6, SwfFill{.kind = kind, .matrix = pixels, .bitmap = 9}) +
                      place(1, 1) + ShowFrame()),
                6, 6);
  };
  const imaging::Image hard = fill(0x42);  // repeating, nearest pixel
  EXPECT_EQ(hard.At(0, 0), opaqueRed);
  EXPECT_EQ(hard.At(1, 0), opaqueGreen);
  EXPECT_EQ(hard.At(2, 0), opaqueRed);
  EXPECT_EQ(hard.At(5, 4), opaqueGreen);
  EXPECT_EQ(hard.At(4, 5), opaqueBlue);
  const imaging::Image clipped = fill(0x43);  // edge pixels extend
  EXPECT_EQ(clipped.At(5, 0), opaqueGreen);
  EXPECT_EQ(clipped.At(0, 5), opaqueBlue);
  EXPECT_EQ(clipped.At(5, 5), (imaging::RGBA{255, 255, 255, 255}));
  const imaging::Image smooth = fill(0x41);  // edge pixels extend, blended between
  EXPECT_EQ(smooth.At(5, 0), opaqueGreen);
  EXPECT_EQ(smooth.At(0, 0), opaqueRed);
  EXPECT_EQ(smooth.At(4, 4), (imaging::RGBA{255, 255, 255, 255}));
  const imaging::Image tiled = fill(0x40);  // repeating and blended: wraps between edges
  EXPECT_EQ(tiled.At(0, 0), opaqueRed);
  EXPECT_EQ(tiled.At(1, 1), (imaging::RGBA{255, 255, 255, 255}));
}

TEST(Render, BitmapColorTransform) {
  const SwfMatrix pixels{.a = 20, .d = 20};
  const SwfCxform dim{.mul = std::vector<int>{128, 256, 256, 128}, .add = std::vector<int>{0, 0, 10, 0}};
  swf::Movie m = parse(quad(9) + rect(1, 0, 0, 2, 2, SwfFill{.kind = 0x43, .matrix = pixels, .bitmap = 9}) +
                       place(1, 1, {}, {}, dim) + ShowFrame());
  const imaging::Image img = draw(m, 2, 2);
  // Red at half red and half alpha, blue raised by 10: (128, 0, 10, 128)
  // straight, premultiplied.
  EXPECT_EQ(img.At(0, 0), (imaging::RGBA{64, 0, 5, 128}));
}

TEST(Render, TranslucentPaintsBlendOverWhatIsBelow) {
  // Over a red square, a paint with any alpha below 255 lets the red
  // through; only an opaque one may take the pixels' place.
  const SwfMatrix pixels{.a = 20, .d = 20};
  const std::string halfBlue = DefineBitsLossless(true, 9, 5, 1, 1, std::string("\x80\0\0\x80", 4));
  const std::string solidBlue = DefineBitsLossless(false, 9, 5, 1, 1, std::string("\xff\0\0\xff", 4));
  const SwfCxform halfAlpha{.mul = std::vector<int>{256, 256, 256, 128}};
  auto bitmap = [&](uint8_t kind) {
    return rect(2, 0, 0, 10, 10, SwfFill{.kind = kind, .matrix = pixels, .bitmap = 9});
  };
  struct Case {
    const char* name;
    std::string over;
    std::optional<SwfCxform> cx;
  };
  const Case cases[] = {
      {"gradient of a translucent colour",
       rect(2, 0, 0, 10, 10, linear({{0, {0, 0, 255, 128}}, {255, {0, 0, 255, 128}}})),
       {}},
      {"translucent texels, smoothed", halfBlue + bitmap(0x41), {}},
      {"translucent texels, nearest", halfBlue + bitmap(0x43), {}},
      {"opaque texels under a transform", solidBlue + bitmap(0x41), halfAlpha},
  };
  for (const Case& c : cases) {
    const imaging::RGBA got =
        draw(parse(solidRect(1, 0, 0, 10, 10, red) + c.over + place(1, 1) + place(2, 2, {}, {}, c.cx) + ShowFrame()))
            .At(5, 5);
    EXPECT_NEAR(got.R, 127, 1) << c.name;
    EXPECT_NEAR(got.B, 128, 1) << c.name;
    EXPECT_EQ(got.A, 255) << c.name;
  }
}

TEST(Render, MorphShapesAtTheirRatio) {
  SwfMorph morph{.id = 1,
                 .startBounds = {0, 200, 0, 200},
                 .endBounds = {0, 200, 0, 200},
                 .fills = {{SwfFill{.color = red}, SwfFill{.color = blue}}},
                 .startEdges = {SwfStyleChange{std::pair{0, 0}, {}, 1u, {}, {}}, SwfStraight{40, 0},
                                SwfStraight{0, 200}, SwfStraight{-40, 0}, SwfStraight{0, -200}},
                 .endEdges = {SwfStyleChange{std::pair{0, 0}, {}, {}, {}, {}}, SwfStraight{200, 0}, SwfStraight{0, 200},
                              SwfStraight{-200, 0}, SwfStraight{0, -200}}};
  SwfPlace start{.depth = 1, .id = 1, .ratio = 0};
  SwfPlace end{.depth = 1, .id = 1, .ratio = 65535};
  const imaging::Image a = draw(parse(DefineMorphShape(false, morph) + PlaceObject2(start) + ShowFrame()));
  const imaging::Image b = draw(parse(DefineMorphShape(false, morph) + PlaceObject2(end) + ShowFrame()));
  EXPECT_EQ(visible(a), 20);
  EXPECT_EQ(a.At(0, 0), opaqueRed);
  EXPECT_EQ(visible(b), 100);
  EXPECT_EQ(b.At(9, 9), opaqueBlue);
}

}  // namespace
}  // namespace raster

namespace raster {
namespace {

// The bitmap sampling rule as written: texels wrapped or clamped, bilinear
// weights in floating point, rounded once; under a colour transform the
// blended value is made straight, transformed and premultiplied again.
imaging::RGBA sampleRule(const imaging::Image& img, double u, double v, bool repeat, bool smooth,
                         const swf::ColorTransform& cx) {
  auto texel = [&](int64_t tx, int64_t ty, int c) {
    const int64_t w = img.Width(), h = img.Height();
    if (repeat) {
      tx = ((tx % w) + w) % w;
      ty = ((ty % h) + h) % h;
    } else {
      tx = std::clamp<int64_t>(tx, 0, w - 1);
      ty = std::clamp<int64_t>(ty, 0, h - 1);
    }
    return double(img.Data()[ty * img.Stride() + tx * 4 + c]);
  };
  double value[4];
  for (int c = 0; c < 4; ++c) {
    if (smooth) {
      const double x0 = std::floor(u - 0.5), y0 = std::floor(v - 0.5), fx = u - 0.5 - x0, fy = v - 0.5 - y0;
      const int64_t x = int64_t(x0), y = int64_t(y0);
      value[c] = (texel(x + 1, y + 1, c) * fx + texel(x, y + 1, c) * (1 - fx)) * fy +
                 (texel(x + 1, y, c) * fx + texel(x, y, c) * (1 - fx)) * (1 - fy);
    } else {
      value[c] = texel(int64_t(std::floor(u)), int64_t(std::floor(v)), c);
    }
  }
  auto round = [](double x) { return uint8_t(std::clamp(std::floor(x + 0.5), 0.0, 255.0)); };
  if (identity(cx)) return {round(value[0]), round(value[1]), round(value[2]), round(value[3])};
  if (value[3] == 0) return {};
  const double k = 255 / value[3];
  return premultiply(transform({round(value[0] * k), round(value[1] * k), round(value[2] * k), round(value[3])}, cx));
}

TEST(BitmapPaint, SpansFollowTheSamplingRule) {
  std::mt19937 g(7);
  auto bitmap = [&](int w, int h) {
    auto m = imaging::MutableImage::New(base::Rectangle::Rect(0, 0, w, h));
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const uint8_t a = uint8_t(g() % 256);
        m->Set(x, y, {uint8_t(g() % (a + 1)), uint8_t(g() % (a + 1)), uint8_t(g() % (a + 1)), a});
      }
    }
    return m->Freeze();
  };
  std::uniform_real_distribution<double> scale(-3, 3), shift(-500, 500), mul(0, 2), add(-64, 64);
  // The worst channel difference of smoothed samples, without and with a
  // colour transform (which takes its own path through the paint).
  int worst[2] = {0, 0};
  for (int n = 0; n < 800; ++n) {
    const imaging::Image img = bitmap(1 + int(g() % 9), 1 + int(g() % 9));
    const bool repeat = g() % 2, smooth = g() % 2, transformed = n % 2;
    swf::ColorTransform cx;
    if (transformed) {
      for (int c = 0; c < 4; ++c) cx.Mul[c] = mul(g), cx.Add[c] = add(g);
    }
    // Every other pair of cases magnifies the bitmap some ten times, where
    // one texel spans many pixels of a span.
    const double zoom = n / 2 % 2 ? 0.1 : 1;
    const swf::Matrix inv{scale(g) * zoom, scale(g) * zoom, scale(g) * zoom, scale(g) * zoom, shift(g), shift(g)};
    const bitmapPaint p(img, inv, cx, repeat, smooth);
    const int x = int(g() % 200) - 100, y = int(g() % 200) - 100, len = 1 + int(g() % 64);
    std::vector<uint8_t> out(size_t(len) * 4);
    p.Span(x, y, len, out.data());
    for (int i = 0; i < len; ++i) {
      const swf::Matrix::Point at = inv.Apply(x + i + 0.5, y + 0.5);
      const imaging::RGBA want = sampleRule(img, at.X, at.Y, repeat, smooth, cx);
      const uint8_t* got = &out[size_t(i) * 4];
      if (!smooth) {
        ASSERT_EQ(std::memcmp(got, &want, 4), 0) << n << " pixel " << i;
        continue;
      }
      for (int c : {0, 1, 2, 3})
        worst[transformed] = std::max(worst[transformed], std::abs(int(got[c]) - int((&want.R)[c])));
    }
  }
  EXPECT_LE(worst[0], 1);
  EXPECT_LE(worst[1], 1);
}

}  // namespace
}  // namespace raster

namespace raster {
namespace {

// The movie reader's damaged and hostile inputs draw without crashing,
// failing only with the budget errors.
TEST(Render, HostileMoviesDraw) {
  int drawn = 0;
  for (const auto& e : std::filesystem::directory_iterator(BRENLO_SOURCE_DIR "/native/swf/testdata")) {
    std::ifstream in(e.path(), std::ios::binary);
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto m = swf::Parse(std::string_view(data));
    if (!m) continue;
    std::vector<const swf::Timeline*> timelines = {&m->Root};
    for (const auto& [id, c] : m->Characters()) {
      if (auto s = std::get_if<std::shared_ptr<const swf::Sprite>>(&c)) timelines.push_back(&(*s)->Timeline);
    }
    for (const swf::Timeline* t : timelines) {
      for (size_t f = 0; f < t->Frames.size(); ++f) {
        auto img = Render(*m, *t, int(f), 3, {-2000, 2000, -2000, 2000}, 2, {0x112233, -1, 0x445566});
        if (!img) {
          EXPECT_TRUE(img.error().Is(ErrTooManyObjects()) || img.error().Is(ErrTooManyLayers()) ||
                      img.error().Is(ErrTooComplex()))
              << e.path();
        }
        ++drawn;
      }
    }
  }
  EXPECT_GT(drawn, 10);
}

}  // namespace
}  // namespace raster
