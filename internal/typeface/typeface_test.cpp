/*
 * Exercises Face with the font file named by the macro BRENLO_TEST_TTF, and with input that is no
 * font. Sizes are set before metrics or glyphs are read, since those depend on them.
 */
#include "internal/typeface/typeface.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "internal/base/files.h"

namespace typeface {
namespace {

TEST(Face, RendersGlyphsOnTheBaseline) {
  auto face = Face::FromFile(BRENLO_TEST_TTF);
  ASSERT_TRUE(face) << face.error().Message();
  ASSERT_TRUE(face->SetPixelSize(16));
  EXPECT_GT(face->Ascent(), 10);
  EXPECT_GT(face->Descent(), 0);

  auto a = face->Render(U'A');
  ASSERT_TRUE(a) << a.error().Message();
  EXPECT_EQ(a->coverage.size(), size_t(a->width) * size_t(a->rows));
  EXPECT_EQ(a->top, a->rows) << "a capital sits on the baseline";
  EXPECT_EQ(*std::max_element(a->coverage.begin(), a->coverage.end()), 255);
  auto advance = face->Advance64(U'A');
  ASSERT_TRUE(advance);
  // The two methods load the glyph with different flags but have to agree, so that text measured
  // with one fits when drawn with the other.
  EXPECT_EQ(*advance, a->advance64);

  auto space = face->Render(U' ');
  ASSERT_TRUE(space);
  EXPECT_TRUE(space->coverage.empty());
  EXPECT_GT(space->advance64, 0);
}

TEST(Face, SizeScalesTheGlyphs) {
  auto face = Face::FromFile(BRENLO_TEST_TTF);
  ASSERT_TRUE(face);
  ASSERT_TRUE(face->SetPixelSize(10));
  const long small = *face->Advance64(U'W');
  ASSERT_TRUE(face->SetPixelSize(40));
  // From 10 to 40 pixels the advance should grow fourfold; the tolerance allows for rounding of
  // hinted advances.
  EXPECT_NEAR(double(*face->Advance64(U'W')) / double(small), 4.0, 0.3);
}

TEST(Face, UnreadableFontsAreErrors) {
  EXPECT_EQ(Face::FromFile("/nonexistent/font.ttf").error().Message(),
            R"(font "/nonexistent/font.ttf" cannot be read)");
  EXPECT_FALSE(Face::FromFile(""));
  const unsigned char junk[] = "not a font at all";
  auto r = Face::FromMemory(junk);
  ASSERT_FALSE(r);
  EXPECT_TRUE(r.error().Message().starts_with("freetype: open failed")) << r.error().Message();

  auto bytes = base::ReadFile(BRENLO_TEST_TTF);
  ASSERT_TRUE(bytes);
  // The face reads from bytes without copying, which works because bytes is declared first and so
  // destroyed last.
  auto whole = Face::FromMemory(std::span(reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size()));
  EXPECT_TRUE(whole) << "the same file read from memory";
}

}  // namespace
}  // namespace typeface
