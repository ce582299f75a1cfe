/*
 * Checks the floats that a Batch appends to Vertices, and what it measures, hit-tests and records
 * as texts. The Drawing fixture packs two small tiles before each test; the tests draw, decode the
 * floats through vertices() and corners(), and clear Vertices between cases so that indices start
 * again at the first quad. The Text fixture writes small font files into a temporary folder, which
 * its tests load through Fonts. Expected numbers follow from the fixtures' sizes, alphas and
 * advances, so they change together.
 */
#include <gtest/gtest.h>

#include <functional>

#include "internal/base/format.h"
#include "native/view/batch.h"
#include "native/view/fonts.h"
#include "testkit/fixture_tree.h"
#include "testkit/png.h"
#include "testkit/tempdir.h"

namespace view {
namespace {

// Fields lie in the order quad() writes its eight floats.
struct vertex {
  float x, y, u, v, r, g, b, a;
};

std::vector<vertex> vertices(const Batch& b, size_t from = 0) {
  std::vector<vertex> out;
  for (size_t i = from; i + 8 <= b.Vertices.size(); i += 8) {
    const float* f = &b.Vertices[i];
    out.push_back({f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7]});
  }
  return out;
}

// The four corners of a quad, in corner order.
std::vector<std::pair<float, float>> corners(const Batch& b, size_t quad = 0) {
  // Six vertices of eight floats make 48 a quad. They come as corners 0, 1, 2, 0, 2, 3, so the
  // fourth corner is found at v[5]; the quad must exist.
  auto v = vertices(b, quad * 48);
  return {{v[0].x, v[0].y}, {v[1].x, v[1].y}, {v[2].x, v[2].y}, {v[5].x, v[5].y}};
}

class Drawing : public ::testing::Test {
 protected:
  void SetUp() override {
    auto m = imaging::MutableImage::New(base::Rectangle::Rect(0, 0, 10, 10));
    for (int x = 0; x < 10; ++x) m->Set(x, 0, {uint8_t(x * 10), 0, 0, uint8_t(20 + x)});  // alpha 20..29 on row 0
    tile = b.Add(m->Freeze(), 0, 0);
    wide = b.Add(testkit::SolidImage(20, 10, {0, 0, 0, 255}), 0, 0);
    ASSERT_TRUE(b.Pack());
  }
  Batch b;
  TileRef tile, wide;
};

TEST_F(Drawing, Markers) {
  b.Actor(tile, true, 5, 5, 1, 1);
  b.Actor(tile, false, 5, 5, 1, 1);
  b.HighlightObject(tile, 128, 5, 5, 1, 1);
  b.Actor(nullptr, true, 5, 5, 1, 1);
  auto v = vertices(b);
  // Three quads of six vertices: the null tile adds none.
  ASSERT_EQ(v.size(), 18u);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(v[i].a, -1.0f);
    EXPECT_EQ(v[6 + i].a, 1.0f);
    EXPECT_EQ(v[6 + i].r, 1.0f);
    EXPECT_EQ(v[12 + i].a, -2.0f);
    EXPECT_EQ(v[12 + i].r, 128.0f / 255);
    EXPECT_EQ(v[12 + i].b, 128.0f / 255);
  }
}

TEST_F(Drawing, SpriteGeometry) {
  tile->X = 0;
  // The corner (10, 0) turns to (0, 10). The checks allow a small error because the computed
  // cosine of 90 degrees is not exactly zero.
  b.Sprite(tile, 255, 255, 255, 255, 100, 50, 1, 1, 90);
  auto c = corners(b);
  // (px, 0) goes to (x, y + px); (0, py) to (x - py, y).
  EXPECT_NEAR(c[1].first, 100, 1e-4);
  EXPECT_NEAR(c[1].second, 60, 1e-4);
  EXPECT_NEAR(c[3].first, 90, 1e-4);
  EXPECT_NEAR(c[3].second, 50, 1e-4);

  b.Vertices.clear();
  tile->X = 2;
  tile->Y = -3;
  tile->Zoom = 2;
  b.Sprite(tile, 255, 255, 255, 255, 100, 50, -1, 2, 0);
  // Mirrored about x, the offset included; the zoom halves the size.
  c = corners(b);
  // Across, 100 + 2 * -1 = 98, and the width 10 / 2 * -1 = -5 leads to 93. Down, 50 - 3 * 2 = 44,
  // and the height 10 / 2 * 2 = 10 leads to 54.
  EXPECT_EQ(c[0], (std::pair<float, float>{98, 44}));
  EXPECT_EQ(c[2], (std::pair<float, float>{93, 54}));
  auto v = vertices(b);
  // Mirroring moves the corners on screen, not their atlas points: corner 0 still reads Min.X.
  EXPECT_EQ(v[0].u, float(tile->rect.Min.X) / float(b.Atlas.Width()));
  EXPECT_EQ(v[2].v, float(tile->rect.Max.Y) / float(b.Atlas.Height()));
}

TEST_F(Drawing, Lines) {
  b.Line(1, 2, 3, 4, 0, 0, 10, 0, 2);
  auto c = corners(b);
  EXPECT_EQ(c, (std::vector<std::pair<float, float>>{{0, -1}, {10, -1}, {10, 1}, {0, 1}}));
  b.Line(1, 2, 3, 4, 5, 5, 5, 5, 2);
  EXPECT_EQ(b.Vertices.size(), 48u);
  auto v = vertices(b);
  EXPECT_EQ(v[0].a, 4.0f / 255);
}

TEST_F(Drawing, Hit) {
  // Column x of row 0 has alpha 20 + x, so columns 8 and 9 lie on either side of the threshold.
  EXPECT_FALSE(b.Hit(tile, 8, 0, 1, 1)) << "alpha 28";
  EXPECT_TRUE(b.Hit(tile, 9, 0, 1, 1)) << "alpha 29";
  EXPECT_TRUE(b.Hit(tile, 9.9, 0.9, 1, 1));
  EXPECT_FALSE(b.Hit(tile, -0.1, 0, 1, 1));
  EXPECT_FALSE(b.Hit(tile, 10, 0, 1, 1));
  EXPECT_FALSE(b.Hit(tile, 9, 1, 1, 1)) << "transparent row";
  // At scale 2 the point 18 falls on column 9; a zero scale hits nothing.
  EXPECT_TRUE(b.Hit(tile, 18, 0, 2, 2));
  EXPECT_FALSE(b.Hit(tile, 9, 0, 0, 1));
  EXPECT_FALSE(b.Hit(nullptr, 9, 0, 1, 1));
}

TEST_F(Drawing, PicturePieces) {
  // 0.25 of 10 rows is 2.5, taken as 3; the drawn height follows the rounded rows, 40 * 3 / 10 =
  // 12.
  b.PictureTop(tile, 0, 0, 20, 40, 0.25);
  auto v = vertices(b);
  ASSERT_EQ(v.size(), 6u);
  EXPECT_EQ(v[2].y, 12.0f) << "3 of 10 rows at 3/10 of the height";
  EXPECT_EQ(v[2].x, 20.0f);
  EXPECT_EQ(v[2].v, float(tile->rect.Min.Y + 3) / float(b.Atlas.Height()));

  b.Vertices.clear();
  // Above 1 the whole picture is drawn; below, 0.04 of 10 rows rounds to none, which draws
  // nothing.
  b.PictureTop(tile, 0, 0, 20, 40, 1.5);
  EXPECT_EQ(vertices(b)[2].y, 40.0f);
  b.Vertices.clear();
  b.PictureTop(tile, 0, 0, 20, 40, 0);
  b.PictureTop(tile, 0, 0, 20, 40, 0.04);
  EXPECT_TRUE(b.Vertices.empty());

  // Rows 2.5 and 7.5 become 3 and 8, yet the band still ends at the full height of 40.
  b.PictureBand(tile, 0, 0, 20, 40, 0.25, 0.75);
  v = vertices(b);
  ASSERT_EQ(v.size(), 6u);
  EXPECT_EQ(v[0].v, float(tile->rect.Min.Y + 3) / float(b.Atlas.Height()));
  EXPECT_EQ(v[2].v, float(tile->rect.Min.Y + 8) / float(b.Atlas.Height()));
  EXPECT_EQ(v[2].y, 40.0f);
  b.Vertices.clear();
  // Empty, out-of-range and reversed bands draw nothing; unlike in PictureTop, a bound above 1 is
  // not cut back.
  for (auto [from, to] : {std::pair{0.5, 0.5}, {-0.1, 0.5}, {0.2, 1.1}, {0.6, 0.5}}) {
    b.PictureBand(tile, 0, 0, 20, 40, from, to);
  }
  EXPECT_TRUE(b.Vertices.empty());
}

TEST_F(Drawing, FitBottom) {
  // The 20 x 10 tile scales by 40 / 20 = 2 to 40 x 20, centred on 100 and ending at 200: left 80,
  // top 180.
  EXPECT_EQ(wide->FitBottom(100, 200, 40), (Fit{80, 180, 2}));
  EXPECT_EQ(Tile{}.FitBottom(100, 200, 40), Fit{});
}

class Text : public ::testing::Test {
 protected:
  // A font whose glyphs are 4 x 6 cells; advances as given.
  void font(int n, const std::vector<std::pair<char32_t, double>>& glyphs) {
    std::string metrics;
    int x = 0;
    for (auto [c, adv] : glyphs) {
      // Each glyph has the offset (1, -2); x moves on by the cell width, so the cells lie side by
      // side in the sheet.
      metrics += base::Sprintf("%d %d 0 4 6 1 -2 %v\n", int(c), x, adv);
      x += 4;
    }
    tree.WritePNG(base::Sprintf("fonts/%d.png", n), testkit::PatternImage(x, 6, uint32_t(n)));
    tree.Write(base::Sprintf("fonts/%d.txt", n), metrics);
  }
  testkit::TempDir tmp;
  testkit::FixtureTree tree{tmp.path()};
};

TEST_F(Text, LabelsAndWidths) {
  font(1, {{U'?', 5}, {U' ', 3}, {U'a', 7}, {U'b', 8}});
  font(2, {{U'?', 6}, {U' ', 3}, {U'a', 9}});
  Fonts fonts;
  Batch b;
  ASSERT_TRUE(fonts.Pack(b, tmp.path()));
  // 7 + 8 here; in bold 9 + 6, as font 2 has no b.
  EXPECT_EQ(b.Width("ab"), 15);
  EXPECT_EQ(b.Width(""), 0);
  EXPECT_EQ(b.Width("a\xff"), 12) << "an invalid byte is measured as '?'";
  EXPECT_EQ(b.BoldWidth("ab"), 15) << "b is '?' in bold";

  b.Label("ab", 255, 255, 255, 255, 10, 20, 2);
  auto c0 = corners(b, 0), c1 = corners(b, 1);
  // Across, 10 + 1 * 2 = 12; down, 20 - 2 * 2 = 16. The second glyph starts one scaled advance on,
  // 7 * 2 = 14.
  EXPECT_EQ(c0[0], (std::pair<float, float>{12, 16})) << "offset (1, -2) at scale 2";
  EXPECT_EQ(c1[0].first - c0[0].first, 14.0f);

  b.Vertices.clear();
  b.Label("zb", 255, 255, 255, 255, 0, 0, 1);
  auto q = corners(b, 0), bq = corners(b, 1);
  EXPECT_EQ(bq[0].first - q[0].first, 5.0f) << "z drawn as '?' and advanced by its advance";
  b.Vertices.clear();
  b.Text("a", 0, 0, 0, 255, 0, 0);
  EXPECT_EQ(b.Vertices.size(), 48u);
}

TEST_F(Text, BoldWithoutBoldGlyphsIsLabel) {
  font(1, {{U'?', 5}, {U' ', 3}, {U'a', 7}});
  Batch fallback;
  ASSERT_TRUE(fallback.Pack());
  Batch staged;
  Fonts fonts;
  // Font 1 was staged before the error, so Pack keeps its glyphs and adds no fallback. The loop
  // thus covers the fallback font and a regular font without its bold.
  ASSERT_TRUE(fonts.Stage(staged, tmp.path()).error().Is(base::ErrorKind::NotFound)) << "font 2 is missing";
  ASSERT_TRUE(staged.Pack());
  for (Batch* b : {&fallback, &staged}) {
    b->Label("a?x", 9, 8, 7, 6, 3, 4, 1.5);
    const std::vector<float> label = b->Vertices;
    b->Vertices.clear();
    b->Bold("a?x", 9, 8, 7, 6, 3, 4, 1.5);
    EXPECT_EQ(b->Vertices, label);
    EXPECT_EQ(b->BoldWidth("a?x"), b->Width("a?x"));
  }
}

TEST_F(Text, FontsAreLoadedOnce) {
  font(1, {{U'?', 5}, {U' ', 3}, {U'a', 7}});
  font(2, {{U'?', 6}, {U' ', 3}});
  Fonts fonts;
  Batch first;
  ASSERT_TRUE(fonts.Stage(first, tmp.path()));
  // With the files gone, the second batch can be filled only from the fonts held in the record.
  std::filesystem::remove_all(tmp.path() / "fonts");
  Batch second;
  ASSERT_TRUE(fonts.Pack(second, "/nonexistent"));
  EXPECT_EQ(second.Width("a"), 7);
  EXPECT_EQ(second.BoldWidth("a"), 6);
}

}  // namespace
}  // namespace view

namespace view {
namespace {

// The record forms must land every number where the positional form puts it.
TEST_F(Drawing, RecordFormsDrawAsThePositionalOnes) {
  // The channels differ, so swapping two of them would change the vertices.
  const Colour c{10, 20, 30, 40};
  struct testCase {
    const char* name;
    std::function<void(Batch&)> positional, records;
  } cases[] = {
      {"rect", [](Batch& x) { x.Rect(10, 20, 30, 40, 1, 2, 3, 4); },
       [&](Batch& x) {
         x.Rect(c, {1, 2, 3, 4});
       }},
      {"line", [](Batch& x) { x.Line(10, 20, 30, 40, 1, 2, 7, 9, 3); },
       [&](Batch& x) {
         x.Line(c, {1, 2}, {7, 9}, 3);
       }},
      {"sprite", [this](Batch& x) { x.Sprite(wide, 10, 20, 30, 40, 1, 2, 3, 4, 30); },
       [&](Batch& x) {
         x.Sprite(wide, c, {1, 2}, 3, 4, 30);
       }},
      {"picture", [this](Batch& x) { x.TintedPicture(wide, 10, 20, 30, 40, 1, 2, 3, 4); },
       [&](Batch& x) {
         x.TintedPicture(wide, c, {1, 2, 3, 4});
       }},
      {"label", [](Batch& x) { x.Label("ab", 10, 20, 30, 40, 1, 2, 3); },
       [&](Batch& x) {
         x.Label("ab", c, {1, 2}, 3);
       }},
      {"bold", [](Batch& x) { x.Bold("ab", 10, 20, 30, 40, 1, 2, 3); },
       [&](Batch& x) {
         x.Bold("ab", c, {1, 2}, 3);
       }},
  };
  for (const testCase& t : cases) {
    b.Vertices.clear();
    t.positional(b);
    const std::vector<float> want = b.Vertices;
    b.Vertices.clear();
    t.records(b);
    // Two empty results would compare equal and prove nothing.
    EXPECT_FALSE(want.empty()) << t.name;
    EXPECT_EQ(b.Vertices, want) << t.name;
  }
}

TEST_F(Drawing, TracedTexts) {
  b.Label("off", 1, 2, 3, 4, 0, 0, 1);
  EXPECT_TRUE(b.Texts().empty()) << "nothing is kept before TraceTexts";
  b.TraceTexts();
  b.Label("salut", {1, 2, 3}, {5, 6}, 2);
  b.Bold("gras", {}, {7, 8});
  b.Label("", {}, {});
  // The empty label counts too; the one drawn before TraceTexts does not.
  ASSERT_EQ(b.Texts().size(), 3u);
  EXPECT_EQ(b.Texts()[0].Text, "salut");
  EXPECT_EQ(b.Texts()[0].Tint, (Colour{1, 2, 3, 255}));
  EXPECT_EQ(b.Texts()[0].Pen.X, 5);
  EXPECT_EQ(b.Texts()[0].Scale, 2);
  EXPECT_FALSE(b.Texts()[0].Bold);
  EXPECT_TRUE(b.Texts()[1].Bold) << "a bold call is bold even drawn in the regular glyphs";
  b.ClearTexts();
  EXPECT_TRUE(b.Texts().empty());
}

}  // namespace
}  // namespace view
