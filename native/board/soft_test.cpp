/*
 * Checks the tints, widths and order of what the painting helpers put into a batch. The tests draw
 * into a packed batch, read it back as quads and compare these in drawing order, since later quads
 * lie over earlier ones. Expected bytes are products with their fractions dropped.
 */
#include <gtest/gtest.h>

#include "native/board/draw_test_support.h"
#include "native/board/paint.h"

namespace board {
namespace {

TEST(Fade, MultipliesEveryByteAndDropsFractions) {
  struct tc {
    imaging::RGBA c;
    double f;
    imaging::RGBA want;
  };
  for (const tc& t : std::vector<tc>{
           {{200, 100, 50, 255}, 0.3, {60, 30, 15, 76}},
           {{234, 209, 111, 240}, 0.45, {105, 94, 49, 108}},
           {{7, 3, 1, 9}, 0.3, {2, 0, 0, 2}},
           {{10, 20, 30, 40}, 0, {0, 0, 0, 0}},
       }) {
    EXPECT_EQ(fade(t.c, t.f), t.want) << t.f;
  }
}

// Corners go around the outline, so neighbouring entries share an edge.
const Quad square{view::Point{0, 0}, {10, 0}, {10, 10}, {0, 10}};

TEST(SoftLine, DarkWiderUnderlayThenTheLine) {
  view::Batch b = packed();
  SoftLine(b, {200, 100, 50, 255}, 0, 5, 20, 5, 2);
  const std::vector<drawnQuad> q = quads(b);
  ASSERT_EQ(q.size(), 2u);
  EXPECT_EQ(q[0].tint, (imaging::RGBA{60, 30, 15, 76}));
  // The underlay is 1.2 wider than the requested 2.
  EXPECT_NEAR(q[0].thickness(), 3.2, 1e-5);
  EXPECT_EQ(q[1].tint, (imaging::RGBA{200, 100, 50, 255}));
  EXPECT_NEAR(q[1].thickness(), 2, 1e-5);

  view::Batch empty = packed();
  // Both ends coincide, so neither the underlay nor the line may leave vertices.
  SoftLine(empty, {200, 100, 50, 255}, 3, 3, 3, 3, 2);
  EXPECT_TRUE(empty.Vertices.empty());
}

TEST(SoftFill, FillThenFourThinFadedEdges) {
  view::Batch b = packed();
  SoftFill(b, {100, 200, 40, 200}, square);
  const std::vector<drawnQuad> q = quads(b);
  ASSERT_EQ(q.size(), 5u);
  EXPECT_EQ(q[0].tint, (imaging::RGBA{100, 200, 40, 200}));
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(q[0].c[k].X, square[size_t(k)].X) << "fill corner " << k;
    EXPECT_EQ(q[0].c[k].Y, square[size_t(k)].Y) << "fill corner " << k;
  }
  for (size_t k = 1; k < 5; ++k) {
    // The fill's tint times 0.45: 100, 200 and 40 become 45, 90 and 18.
    EXPECT_EQ(q[k].tint, (imaging::RGBA{45, 90, 18, 90})) << k;
    EXPECT_NEAR(q[k].thickness(), 1.2, 1e-5) << k;
  }
  // The edges run corner to corner, the last one back to the first corner.
  const drawnQuad& last = q[4];
  // The midpoint of two quad corners is an end of the line: it starts at height 10, corner 3, and
  // ends at height 0, corner 0.
  EXPECT_NEAR((last.c[0].Y + last.c[3].Y) / 2, 10, 1e-5);
  EXPECT_NEAR((last.c[1].Y + last.c[2].Y) / 2, 0, 1e-5);
}

TEST(Soften, WideFaintPassThenNarrowStrongPass) {
  struct tc {
    double strength, scale;
    imaging::RGBA first, second;
    double wide, narrow;
  };
  // In the last row scale 0.5 would give widths 0.75 and 0.45, so both passes show the minimum of
  // 1.
  for (const tc& t : std::vector<tc>{
           {90, 1, {15, 14, 11, 27}, {42, 39, 29, 72}, 1.5, 1},
           {170, 2, {30, 27, 21, 51}, {80, 74, 56, 136}, 3, 1.8},
           {110, 0.5, {19, 17, 13, 33}, {51, 47, 36, 88}, 1, 1},
       }) {
    view::Batch b = packed();
    // The zero alpha passed in must not matter, as the alpha comes from the strength: 170 at share
    // 0.8 gives 136.
    soften(b, {150, 139, 106, 0}, t.strength, t.scale, square);
    const std::vector<drawnQuad> q = quads(b);
    ASSERT_EQ(q.size(), 8u);
    for (size_t k = 0; k < 8; ++k) {
      const bool wide = k < 4;
      EXPECT_EQ(q[k].tint, wide ? t.first : t.second) << t.strength << " line " << k;
      EXPECT_NEAR(q[k].thickness(), wide ? t.wide : t.narrow, 1e-5) << t.strength << " line " << k;
    }
  }
}

}  // namespace
}  // namespace board
