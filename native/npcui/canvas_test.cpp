/*
 * Checks the drawing kit and the NPC cell by what they leave in a vertex batch. The tests that
 * draw start from a kitFixture, whose canvas comes from f.at() and whose batch f.b is read back as
 * texts, boxes and tints. Quads pile up in draw order, so a test clears the vertices between cases
 * and may then address a quad by its index. Input tests set the pointer and buttons on f.in before
 * the call, because a widget answers from that state at once.
 */
#include "native/npcui/canvas.h"

#include <gtest/gtest.h>

#include "internal/base/utf8.h"
#include "native/ui/kit_test_support.h"

namespace npcui {
namespace {

// At size 10 a regular rune of the test font is 5 units wide, at size 16 8.
TEST(Canvas, LabelCutsWithDotsFourUnitsInside) {
  kitFixture f(false);
  struct testCase {
    const char* text;
    double w;
    // The limit is w - 4. At 43 that leaves 39: four runes and three dots take 35, while a fifth
    // rune would make 40. The dots are drawn even where they don't fit, as at width 3.
    const char* drawn;
  } cases[] = {
      {"abcdefgh", 44, "abcdefgh"},  // 40 wide: exactly 4 inside the box
      {"abcdefgh", 43, "abcd..."},   // 4 runes and the dots make 35
      {"abcdefgh", 19, "..."},      {"abcdefgh", 3, "..."}, {"", 0, ""},
      {"éèœ☃x", 20, "..."},  // runes, not bytes, are dropped
      {"éèœ☃x", 28, "é..."},        {"éèœ☃x", 29, "éèœ?x"},
  };
  for (const testCase& c : cases) {
    f.b.Vertices.clear();
    const double width = label(f.at(), textFont, c.text, 0, 0, c.w, 20);
    const std::vector<testkit::SeenText> seen = testkit::ReadTexts(f.b);
    const std::string drawn = seen.empty() ? "" : seen[0].Text;
    EXPECT_EQ(drawn, c.drawn) << c.text << " in " << c.w;
    // The returned width is that of the text as drawn, dots included, not of the text passed in.
    EXPECT_EQ(width, 5 * double(base::RuneCount(c.drawn))) << c.text << " in " << c.w;
  }
}

TEST(Canvas, LabelAlignsItsPen) {
  kitFixture f(false);
  struct testCase {
    font fn;
    // The text is 20 wide. Left is 10 + 2, centred is 10 + (100 - 20) / 2 = 50, and right is 110 -
    // 20 - 2 = 88. The unknown alignment 7 falls back to left.
    double x;  // the pen of a 20-unit text in the box (10, 30, 100, 18)
  } cases[] = {{textFont, 12}, {{10, false, brown, 1}, 50}, {numberFont, 88}, {{10, false, brown, 7}, 12}};
  for (const testCase& c : cases) {
    f.b.Vertices.clear();
    label(f.at(), c.fn, "abcd", 10, 30, 100, 18);
    const std::vector<testkit::SeenText> seen = testkit::ReadTexts(f.b);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_DOUBLE_EQ(seen[0].X, c.x) << "align " << c.fn.align;
    EXPECT_NEAR(seen[0].Y, 30 + 1 + 2 - 0.575, 1e-4) << "pen y is the box top + 1, raised for the size";
    EXPECT_EQ(seen[0].Scale, 10.0 / 16);
  }
}

TEST(Canvas, MeasureUsesTheBoldGlyphsOfBoldFonts) {
  kitFixture f(false);
  EXPECT_EQ(measure(f.at(), textFont, "abc☃"), 20);
  // All four runes count in the bold advance, the snowman included, scaled from the glyphs' size
  // 16 down to 11.
  EXPECT_EQ(measure(f.at(), headingFont, "abc☃"), 4 * testkit::BoldGlyphAdvance * 11 / 16);
}

TEST(Canvas, Wrap) {
  kitFixture f(false);
  const font big{16, false, brown, 0};  // 8 units a rune
  struct testCase {
    const char* text;
    double width;
    // An empty line between breaks is kept, but one made of spaces alone disappears, so "" gives
    // one empty line and "   " gives none. Runs of blanks join into one space. At 8 units a rune,
    // "un deux" takes 56 of 60, and a word wider than the box is split every four runes at 32.
    std::vector<std::string> lines;
  } cases[] = {
      {"mot\n\nautre", 100, {"mot", "", "autre"}},
      {"   ", 100, {}},
      {"a\n   \nb", 100, {"a", "b"}},
      {"abcdefgh", 32, {"abcd", "efgh"}},
      {"un deux trois", 60, {"un deux", "trois"}},
      {"un  deux\ttrois", 200, {"un deux trois"}},
      {"", 50, {""}},
      {"ab abcdefgh", 32, {"ab", "abcd", "efgh"}},
  };
  for (const testCase& c : cases) {
    EXPECT_EQ(wrap(f.at(), big, c.text, c.width), c.lines) << c.text;
  }
}

TEST(Canvas, RoundClampsItsRadii) {
  kitFixture f(false);
  // Returns a copy of the vertices, so two drawings can be compared although each call clears the
  // batch.
  auto draw = [&](const canvas& c, std::array<double, 4> r) {
    f.b.Vertices.clear();
    round(c, brown, 10, 10, 40, 20, r);
    return f.b.Vertices;
  };
  // The radius is limited to half the shorter side, 20 / 2 = 10, so 50 and 10 must give the same
  // vertices. Negative radii count as 0.
  EXPECT_EQ(draw(f.at(), {50, 50, 50, 50}), draw(f.at(), {10, 10, 10, 10})) << "a pill";
  EXPECT_EQ(draw(f.at(), {-5, 0, 0, 0}), draw(f.at(), {0, 0, 0, 0}));
  draw(f.at(), {0, 0, 0, 0});
  ASSERT_EQ(f.quads(), 1u) << "no radius: one plain rectangle";
  EXPECT_EQ(quadBox(f.b.Vertices, 0), (view::Box{10, 10, 40, 20}));
  draw(f.at(), {10, 10, 10, 10});
  EXPECT_EQ(f.quads(), 2u + 4u) << "a pill: two bands and four corners";
  canvas bare = f.at();
  // An empty skin map takes the corner mask away, which must cost the rounding but not the
  // rectangle.
  const SkinMap none;
  bare.skins = &none;
  draw(bare, {10, 10, 10, 10});
  ASSERT_EQ(f.quads(), 1u) << "without the corner mask a plain rectangle";
  EXPECT_EQ(quadBox(f.b.Vertices, 0), (view::Box{10, 10, 40, 20}));
}

TEST(Canvas, CornerMaskCoverage) {
  const imaging::Image m = cornerMask();
  ASSERT_EQ(m.Width(), 70);
  ASSERT_EQ(m.Height(), 70);
  struct testCase {
    int x, y;
    uint8_t v;
  } cases[] = {{0, 0, 0}, {63, 63, 255}, {64, 0, 255}, {69, 69, 255}, {0, 64, 255}, {10, 10, 0}, {40, 40, 255}};
  for (const testCase& c : cases) {
    // Coverage goes into all four channels alike, so colour and alpha fade together.
    EXPECT_EQ(m.At(c.x, c.y), (imaging::RGBA{c.v, c.v, c.v, c.v})) << c.x << "," << c.y;
  }
  // On the arc the sixteen samples split: 64 - 64/sqrt(2) is about 18.75.
  const uint8_t edge = m.At(18, 18).A;
  EXPECT_GT(edge, 0);
  EXPECT_LT(edge, 255);
}

TEST(Canvas, Scroller) {
  kitFixture f(false);
  struct testCase {
    const char* name;
    int64_t first, max, wheel;
    double px, py;  // pointer; the bar is at (100, 50), 200 high
    bool click, left;
    // A positive wheel moves up: 1 - 3 stops at 0, and 8 + 5 stops at 10. The arrows act on a
    // click, while a drag needs only the held button over the track and maps its ends to rows 0
    // and max. With max 0 the answer is 0, even from row 3.
    int64_t want;
  } cases[] = {
      {"no rows to scroll", 3, 0, 0, -100, -100, false, false, 0},
      {"wheel up past the top", 1, 10, 3, -100, -100, false, false, 0},
      {"wheel down clamps", 8, 10, -5, -100, -100, false, false, 10},
      {"up arrow", 4, 10, 0, 105, 55, true, true, 3},
      {"down arrow", 4, 10, 0, 105, 245, true, true, 5},
      {"down arrow at the end", 10, 10, 0, 105, 245, true, true, 10},
      {"drag to the track's end", 0, 10, 0, 105, 237, false, true, 10},
      {"drag to the track's top", 7, 10, 0, 105, 62, false, true, 0},
      {"a held button outside does nothing", 7, 10, 0, 90, 150, false, true, 7},
  };
  for (const testCase& c : cases) {
    f.b.Vertices.clear();
    f.point(c.px, c.py);
    f.in.Clicked = c.click;
    f.in.Left = c.left;
    EXPECT_EQ(scroller(f.at(), c.first, c.max, 5, c.wheel, 100, 50, 200), c.want) << c.name;
  }
  f.b.Vertices.clear();
  // Input is reset so the last case's pointer and held button can't affect the quad count.
  f.in = window::Input{};
  f.in.Width = 742;
  f.in.Height = 557;
  scroller(f.at(), 0, 0, 5, 0, 100, 50, 200);
  EXPECT_EQ(f.quads(), 3u) << "track and arrows, no thumb";
}

TEST(Canvas, CloseTakesEscapeAnywhere) {
  kitFixture f(false);
  EXPECT_FALSE(close(f.at(), 100, 100));
  f.in.Pressed.Add(27);
  EXPECT_TRUE(close(f.at(), 100, 100));
  // Escape is cleared first, so the next true can come only from the click.
  f.in.Pressed.Clear();
  f.point(98, 98);  // inside the 18 x 18 square around the box
  f.in.Clicked = true;
  EXPECT_TRUE(close(f.at(), 100, 100));
}

TEST(Canvas, TipStaysOnTheStage) {
  kitFixture f(false);
  struct testCase {
    double x;
    // At 740 a box of 28 would pass the stage's right edge at 742, so it moves left to 714. At -10
    // it moves right to 0.
    double left;
  } cases[] = {{740, 742 - 28}, {-10, 0}, {100, 100}};
  for (const testCase& c : cases) {
    f.b.Vertices.clear();
    tip(f.at(), "abcd", c.x, 40);  // 20 wide: a box of 28
    ASSERT_GE(f.quads(), 1u);
    EXPECT_EQ(quadBox(f.b.Vertices, 0), (view::Box{c.left, 40, 28, 16})) << c.x;
    EXPECT_EQ(quadTint(f.b.Vertices, 0), shadow);
  }
  f.b.Vertices.clear();
  tip(f.at(), "", 10, 10);
  EXPECT_EQ(f.quads(), 0u);
}

TEST(Canvas, Group) {
  struct testCase {
    int64_t n;
    const char* text;
  } cases[] = {{-1234567, "-1 234 567"},
               {999, "999"},
               {1000, "1 000"},
               {0, "0"},
               {-5, "-5"},
               {INT64_MIN, "-9 223 372 036 854 775 808"}};
  for (const testCase& c : cases) EXPECT_EQ(group(c.n), c.text);
}

TEST(Canvas, DimmingInIntegers) {
  kitFixture f(false);
  canvas c = f.at();
  c.dim = true;
  fill(c, brown, 0, 0, 10, 10);
  write(c, textFont, "a", 0, 0);
  const view::TileRef corner = f.skins.Map().at("corner").tile;
  tile(c, corner, 0, 0, 10, 10);
  ASSERT_EQ(f.quads(), 3u);
  EXPECT_EQ(quadTint(f.b.Vertices, 0), (view::Colour{56, 51, 42, 255}));
  EXPECT_EQ(quadTint(f.b.Vertices, 1), (view::Colour{56, 51, 42, 255}));
  // A quad takes 48 floats, so this is float 4 of the third quad, the picture.
  EXPECT_EQ(f.b.Vertices[2 * 48 + 4], 0.7f) << "a dimmed picture is tinted 0.7";
  // The batch isn't cleared here, so the tip's box and letter follow as quads 3 and 4.
  tip(c, "a", 0, 0);
  EXPECT_EQ(quadTint(f.b.Vertices, 3), shadow) << "tips are never dimmed";
  EXPECT_EQ(quadTint(f.b.Vertices, 4), white);
}

TEST(Canvas, EmptyBoxesDrawNothing) {
  kitFixture f(false);
  fill(f.at(), brown, 0, 0, 0, 10);
  round(f.at(), brown, 0, 0, 10, -1, {3, 3, 3, 3});
  // The source part is 0 wide here, while the target box is a normal one.
  fit(f.at(), f.skins.Map().at("corner").tile, 0, 10, 0, 0, 10, 10);
  EXPECT_EQ(f.quads(), 0u);
}

TEST(Canvas, CellShowsCountAndHighlight) {
  kitFixture f(false);
  // The null icon adds no quad. With no background or highlight tile drawn, the fallbacks give two
  // quads for the frame and one for the highlight.
  cell(f.at(), "Item", nullptr, 12, true, 10, 10, 40, 40);
  const std::vector<testkit::SeenText> seen = testkit::ReadTexts(f.b);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].Text, "12");
  EXPECT_EQ(seen[0].Tint, white);
  EXPECT_TRUE(seen[0].Bold);
  // Frame, body, count backing, the count's two glyphs, the highlight.
  ASSERT_EQ(f.quads(), 6u);
  // Two bold digits of 7.5 and a margin of 2 make 17, well under the limit of 40 - 4.
  EXPECT_EQ(quadBox(f.b.Vertices, 2), (view::Box{12, 12, 2 + 2 * 7.5, 14}));
  EXPECT_EQ(quadTint(f.b.Vertices, 5), (view::Colour{96, 60, 0, 96}));
  f.b.Vertices.clear();
  cell(f.at(), "Item", nullptr, 1, false, 10, 10, 40, 40);
  EXPECT_EQ(f.quads(), 2u) << "a single item shows no count";
}

TEST(Canvas, AccentFold) {
  EXPECT_EQ(accentFold("œuvre élève à côté, ça dû"), "oeuvre eleve a cote, ca du");
  EXPECT_EQ(accentFold("ÉLÈVE"), "ÉLÈVE") << "upper case is folded by lower-casing first";
}

}  // namespace
}  // namespace npcui
