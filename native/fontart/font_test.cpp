/*
 * Checks metrics-line parsing, the loading of a numbered font, and the built-in fallback font. The
 * loading tests share a fixture that writes a patterned PNG sheet and its metrics text into a
 * temporary directory, then call Load on that directory with the font's number. Error texts are
 * compared whole, so the expected path is built from the same directory. The fallback test needs
 * no files and inspects the glyph pixels directly.
 */
#include "native/fontart/font.h"

#include <gtest/gtest.h>

#include "internal/base/format.h"
#include "internal/base/path.h"
#include "native/fontart/metrics.h"
#include "testkit/fixture_tree.h"
#include "testkit/png.h"
#include "testkit/tempdir.h"

namespace fontart {
namespace {

TEST(Metrics, ParseLine) {
  auto m = ParseMetricsLine("65 0 0 10 12 0 -3 11");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->Code, 65);
  EXPECT_EQ(m->Width, 10);
  EXPECT_EQ(m->Height, 12);
  EXPECT_EQ(m->OffsetY, -3);
  EXPECT_EQ(m->Advance, 11);
  // Leading and repeated white space separates fields without making empty ones. Parsing stops at
  // the eighth number, so the trailing words and the carriage return do no harm.
  auto tail = ParseMetricsLine("\t66  1 2 3 4 0.5 -1.25 6.5 trailing words\r");
  ASSERT_TRUE(tail);
  EXPECT_EQ(tail->OffsetX, 0.5);
  EXPECT_EQ(tail->Advance, 6.5);
  // In order: no fields, seven fields, a fraction where an integer is due, a word in an integer
  // field, and two advances that are not finite.
  for (const char* bad : {"", "65 0 0 10 12 0 -3", "65.0 0 0 10 12 0 -3 11", "65 0 0 x 12 0 -3 11",
                          "65 0 0 10 12 0 -3 nan", "65 0 0 10 12 0 -3 inf"}) {
    EXPECT_FALSE(ParseMetricsLine(bad)) << bad;
  }
}

TEST(Metrics, InsideSheet) {
  const base::Rectangle sheet = base::Rectangle::Rect(0, 0, 10, 12);
  auto at = [](int64_t x, int64_t y, int64_t w, int64_t h) { return MetricsLine{65, x, y, w, h, 0, 0, 1}; };
  EXPECT_TRUE(at(0, 0, 10, 12).InsideSheet(sheet));
  EXPECT_FALSE(at(0, 0, 0, 12).InsideSheet(sheet));
  EXPECT_FALSE(at(1, 0, 10, 12).InsideSheet(sheet));
  EXPECT_FALSE(at(-1, 0, 2, 2).InsideSheet(sheet));
  // Adding x and width here would overflow int64_t, so this holds the check to a form that
  // subtracts the width from the sheet's edge.
  EXPECT_FALSE(at(INT64_MAX, 0, INT64_MAX, 2).InsideSheet(sheet));
}

class LoadFont : public ::testing::Test {
 protected:
  void write(const std::string& metrics, int w = 10, int h = 12) {
    tree.WritePNG("fonts/1.png", testkit::PatternImage(w, h));
    tree.Write("fonts/1.txt", metrics);
  }
  std::string stem() const { return base::PathToUTF8(tmp.path() / "fonts" / "1"); }
  testkit::TempDir tmp;
  // Must stay below tmp: members are initialised in declaration order and this one takes tmp's
  // path.
  testkit::FixtureTree tree{tmp.path()};
};

TEST_F(LoadFont, ReadsGlyphsAsViews) {
  // Mixes a CRLF ending, an LF ending and a last line with no ending.
  write("65 0 0 10 12 0 -3 11\r\n63 1 1 2 2 0 0 3\n32 0 0 1 1 0 0 4");
  auto f = Load(tmp.path(), 1);
  ASSERT_TRUE(f) << f.error().Message();
  ASSERT_EQ(f->size(), 3u);
  const Glyph& a = f->at(U'A');
  EXPECT_EQ(a.Image.Bounds(), base::Rectangle::Rect(0, 0, 10, 12));
  EXPECT_EQ(a.X, 0);
  EXPECT_EQ(a.Y, -3);
  EXPECT_EQ(a.Advance, 11);
  EXPECT_TRUE(f->at(U'?').Image.SharesBuffer(a.Image));
  // Bounds stay in sheet coordinates: x 1 and width 2 give 1 to 3, not 0 to 2.
  EXPECT_EQ(f->at(U'?').Image.Bounds(), base::Rectangle::Rect(1, 1, 3, 3));
}

TEST_F(LoadFont, InvalidLines) {
  const std::string ok = "63 0 0 1 1 0 0 3\n32 0 0 1 1 0 0 4\n";
  // Covers a zero width, a right edge of 1 + 10 on a sheet 10 wide, the first surrogate (55296 is
  // 0xD800), a negative code, a blank line, a second 63, and 1114112 (0x110000), one past the last
  // code point.
  const std::pair<const char*, int> cases[] = {
      {"65 0 0 0 12 0 -3 11", 3},
      {"65 1 0 10 12 0 -3 11", 3},
      {"55296 0 0 1 1 0 0 1", 3},
      {"-1 0 0 1 1 0 0 1", 3},
      {"", 3},
      {"63 0 0 1 1 0 0 3", 3},
      {"1114112 0 0 1 1 0 0 1", 3},
  };
  for (auto [line, number] : cases) {
    write(ok + line + "\n");
    auto f = Load(tmp.path(), 1);
    ASSERT_FALSE(f) << line;
    EXPECT_EQ(f.error().Message(), base::Sprintf("fontart: invalid metrics in %s.txt line %d", stem(), number)) << line;
  }
  write(ok + "\n\n");
  auto empty = Load(tmp.path(), 1);
  ASSERT_FALSE(empty);
  EXPECT_EQ(empty.error().Message(), base::Sprintf("fontart: invalid metrics in %s.txt line 3", stem()));
  // 57344 is 0xE000, the first code point after the surrogates, and is accepted.
  write(ok + "57344 0 0 1 1 0 0 1\n");
  EXPECT_TRUE(Load(tmp.path(), 1));
}

TEST_F(LoadFont, Failures) {
  EXPECT_EQ(Load(tmp.path(), 3).error().Message(), "fontart: unknown font 3");
  // Has to run before the first write, while font 1 has no files yet.
  EXPECT_TRUE(Load(tmp.path(), 1).error().Is(base::ErrorKind::NotFound));
  write("63 0 0 1 1 0 0 3\n");
  EXPECT_EQ(Load(tmp.path(), 1).error().Message(), "fontart: missing fallback or space in " + stem());
  write("32 0 0 1 1 0 0 3\n");
  EXPECT_EQ(Load(tmp.path(), 1).error().Message(), "fontart: missing fallback or space in " + stem());
}

TEST(Fallback, Glyphs) {
  auto f = Fallback();
  ASSERT_TRUE(f) << f.error().Message();
  // Codes 32 to 255 inclusive: 255 - 32 + 1 = 224.
  ASSERT_EQ(f->size(), 224u);
  EXPECT_EQ(f->begin()->first, U' ');
  EXPECT_EQ(f->rbegin()->first, char32_t(255));
  int inked = 0;
  for (const auto& [c, g] : *f) {
    EXPECT_EQ(g.Image.Bounds(), base::Rectangle::Rect(0, 0, 22, 24)) << uint32_t(c);
    EXPECT_EQ(g.X, -2);
    EXPECT_EQ(g.Y, 0);
    EXPECT_EQ(g.Advance, double(int(g.Advance))) << uint32_t(c);
    // Summed over the whole font because a single glyph, such as the space, may have no ink.
    for (uint8_t b : g.Image.Pixels()) inked += b != 0;
  }
  EXPECT_GT(inked, 0);
  // White ink: every pixel is premultiplied white, so its channels equal its alpha.
  const auto& h = f->at(U'H').Image;
  // Rows 0 to 16 lie above the baseline and rows from 17 on below it.
  bool below = false, above = false;
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 22; ++x) {
      auto p = h.At(x, y);
      EXPECT_TRUE(p.R == p.A && p.G == p.A && p.B == p.A);
      if (p.A && y >= 17) below = true;
      if (p.A && y < 17) above = true;
    }
  EXPECT_TRUE(above);
  EXPECT_FALSE(below) << "H sits on the baseline";
  EXPECT_GT(f->at(U'W').Advance, f->at(U'i').Advance);
}

}  // namespace
}  // namespace fontart
