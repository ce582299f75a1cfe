/*
 * Checks the test kit's own helpers, mostly by round trips: text drawn into a batch is read back,
 * written files and pictures are loaded again, and a generated map is passed through the decoder.
 * The environment guard is checked by comparing variables before, during and after its life. Tests
 * that need files make their own temporary folder, so they share none of them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "internal/imaging/codec.h"
#include "internal/base/system.h"
#include "native/fontart/font.h"
#include "native/view/fonts.h"
#include "native/maps/cells.h"
#include "testkit/fixture_tree.h"
#include "testkit/glyph_font.h"
#include "testkit/map_writer.h"
#include "testkit/open_map.h"
#include "testkit/png.h"
#include "testkit/runtime_writer.h"
#include "testkit/tempdir.h"
#include "testkit/user_dirs.h"

namespace testkit {
namespace {

TEST(GlyphFont, ReadsTextsBackWithPenScaleAndTint) {
  TempDir tmp;
  view::Batch b;
  StageTestFont(b, tmp.path());
  ASSERT_TRUE(b.Pack());
  // Widths count characters and not bytes: "Écu" is four bytes of UTF-8 but three advances.
  EXPECT_EQ(b.Width("Écu"), 3 * GlyphAdvance);
  EXPECT_EQ(b.BoldWidth("Écu"), 3 * BoldGlyphAdvance);
  b.Label("Écu ☃", 10, 20, 30, 255, 5, 7, 0.5);
  // The pen starts exactly where the five characters of the first label end at scale 0.5, so
  // position alone would join the two texts; the change of face and tint must part them.
  b.Bold("œuvre", 255, 255, 255, 128, 5 + 5 * GlyphAdvance * 0.5, 7, 0.5);
  // A plain rectangle between the labels must not show up as a text, which the count of four below
  // confirms.
  b.Rect(0, 0, 0, 255, 0, 0, 4, 4);
  b.Label("a", 0, 0, 0, 255, 100, 7, 1);
  // At scale 1 the "a" ends at 100 + GlyphAdvance, so this label continues it; the "c" after it
  // has the same x but a lower pen and stays apart.
  b.Label("b", 0, 0, 0, 255, 100 + GlyphAdvance, 7, 1);
  b.Label("c", 0, 0, 0, 255, 100 + GlyphAdvance, 30, 1);
  const std::vector<SeenText> seen = ReadTexts(b);
  // An ASSERT and not an EXPECT, because the lines below index seen up to 3.
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].Text, "Écu ?") << "a rune the font lacks reads as the '?' drawn for it";
  EXPECT_EQ(seen[0].X, 5);
  EXPECT_EQ(seen[0].Y, 7);
  EXPECT_EQ(seen[0].Scale, 0.5);
  EXPECT_EQ(seen[0].Tint, (view::Colour{10, 20, 30, 255}));
  EXPECT_FALSE(seen[0].Bold);
  EXPECT_EQ(seen[1].Text, "œuvre") << "the bold face is a run of its own";
  EXPECT_TRUE(seen[1].Bold);
  EXPECT_EQ(seen[1].Tint.A, 128);
  EXPECT_EQ(seen[2].Text, "ab") << "labels that meet at the pen read as one text";
  EXPECT_EQ(seen[3].Text, "c");
  // With this second argument only what was drawn after the rectangle is read, so the first two
  // texts are left out.
  EXPECT_EQ(SeenStrings(b, 48 * 11), (std::vector<std::string>{"ab", "c"}));
  EXPECT_TRUE(TestFontHas(U'’'));
  EXPECT_FALSE(TestFontHas(U'☃'));
}

// The runtime folder's fonts are drawn from a real typeface: labels read
// back as written, each letter at its own advance, on one baseline 17 units
// below the pen, accents above the capitals and descenders below the line.
TEST(RuntimeFonts, LabelsReadBackAtTheirPenWithTrueAdvancesAndBaseline) {
  TempDir tmp;
  const FixtureTree tree(tmp.path());
  WriteFonts(tree);
  view::Batch b;
  view::Fonts fonts;
  // The fonts must be staged before Pack, and the labels come only once the atlas is packed.
  ASSERT_TRUE(fonts.Stage(b, tree.ArtDir()));
  ASSERT_TRUE(b.Pack());
  b.Label("Épée forgée à cœur, 12 €", 200, 180, 90, 255, 12, 30, 0.625);
  b.Bold("Quêtes", 255, 255, 255, 255, 12, 60, 1);
  b.Label("Niveau 7 · ÿ", 0, 0, 0, 255, 40, 90, 1);
  const std::vector<SeenText> seen = ReadTexts(b);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].Text, "Épée forgée à cœur, 12 €");
  EXPECT_NEAR(seen[0].X, 12, 1e-3);
  EXPECT_NEAR(seen[0].Y, 30, 1e-3);
  EXPECT_NEAR(seen[0].Scale, 0.625, 1e-3);
  EXPECT_EQ(seen[1].Text, "Quêtes");
  EXPECT_TRUE(seen[1].Bold);
  EXPECT_EQ(seen[2].Text, "Niveau 7 · ÿ");

  EXPECT_GT(b.Width("m"), 2 * b.Width("i")) << "advances are the letters' own";
  EXPECT_GT(b.BoldWidth("Quêtes"), b.Width("Quêtes"));
  for (int n = 1; n <= 2; ++n) {
    auto font = fontart::Load(tree.ArtDir(), n);
    ASSERT_TRUE(font) << font.error().Message();
    for (char32_t c = 32; c <= 255; ++c) {
      // Codes 127 to 159 are control characters with no picture, so the font need not hold them.
      if (c < 127 || c >= 0xA0) {
        EXPECT_TRUE(font->contains(c)) << n << " " << int(c);
      }
    }
    const fontart::Glyph &x = font->at(U'x'), &p = font->at(U'p'), &e = font->at(U'E'), &acute = font->at(U'É');
    // Y grows downwards from the pen, and Y plus the height is the first row below the glyph: a
    // letter 9 rows high on the baseline has Y 8, as 8 + 9 = 17.
    EXPECT_EQ(x.Y + x.Image.Height(), 17) << "x stands on the baseline";
    EXPECT_GT(p.Y + p.Image.Height(), 17) << "p goes below it";
    EXPECT_EQ(e.Y + e.Image.Height(), 17);
    EXPECT_LT(acute.Y, e.Y) << "the accent sits above the capital";
    EXPECT_GT(e.Y, 2) << "capitals stand well below the pen";
  }
}

// Reads in binary so that no byte is translated. A file that cannot be opened gives an empty
// string, the same as an empty file.
std::string readAll(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

TEST(FixtureTree, WritesUnderTheRoot) {
  TempDir dir;
  FixtureTree tree(dir.path());
  // The explicit length keeps the zero byte: built from the literal alone, the string would end
  // after "a".
  std::string bin("a\0b\xff", 4);
  // The writes happen while this table is built, so all four files exist before the first
  // comparison.
  struct {
    std::filesystem::path written, want;
  } cases[] = {
      {tree.Write("x/y/z.txt", "text"), dir.path() / "x/y/z.txt"},
      {tree.WriteClient("data/maps/1_0X.swf", bin), dir.path() / "outils/Brenlo-1.29.1/data/maps/1_0X.swf"},
      {tree.WriteArt("sprites/10.swf", bin), dir.path() / "outils/native-cache/sprites/10.swf"},
      {tree.WriteSQL("06_objets.sql", "INSERT"), dir.path() / "sql/donnees/06_objets.sql"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.written, c.want);
  EXPECT_EQ(readAll(cases[0].want), "text");
  EXPECT_EQ(readAll(cases[1].want), bin);
  tree.Write("x/y/z.txt", "v2");  // replaces
  EXPECT_EQ(readAll(cases[0].want), "v2");
  EXPECT_TRUE(std::filesystem::is_directory(tree.Mkdir("empty/folder")));
  tree.Write("file", "");
  // "file" is a regular file by now, so no folder of that name can be made to hold "below", and
  // the write must throw.
  EXPECT_THROW(tree.Write("file/below", "x"), std::runtime_error);
}

TEST(PNGHelpers, WritesDecodablePictures) {
  TempDir dir;
  FixtureTree tree(dir.path());
  imaging::Image img = PatternImage(7, 5, 3);
  auto back = imaging::DecodeFile(tree.WritePNG("p.png", img).string());
  ASSERT_TRUE(back) << back.error().Message();
  EXPECT_EQ(back->Pixels(), img.Pixels());

  // The same size and seed must give the same pixels and another seed different ones, or tests
  // could not compare pictures made apart.
  EXPECT_EQ(PatternImage(7, 5, 3).Pixels(), img.Pixels());
  EXPECT_NE(PatternImage(7, 5, 4).Pixels(), img.Pixels());
  // The pattern has to hold all three kinds of alpha, so that the round trip above also covers
  // transparency.
  bool opaque = false, clear = false, translucent = false;
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 7; ++x) {
      imaging::RGBA c = img.At(x, y);
      EXPECT_TRUE(c.R <= c.A && c.G <= c.A && c.B <= c.A);  // premultiplied
      opaque |= c.A == 255;
      clear |= c.A == 0;
      translucent |= c.A > 0 && c.A < 255;
    }
  }
  EXPECT_TRUE(opaque && clear && translucent);
  EXPECT_EQ(SolidImage(2, 2, {1, 2, 3, 4}).At(1, 1), (imaging::RGBA{1, 2, 3, 4}));
  EXPECT_THROW(PNG(imaging::Image{}), std::runtime_error);
}

// Tells an unset variable (nullopt) from an empty one, and copies the value, since getenv's
// pointer may not outlive a later change of the environment.
std::optional<std::string> env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::optional<std::string>(v) : std::nullopt;
}

TEST(UserDirsOverride, SetsAndRestores) {
  // One variable starts with a value and two start unset, so both ways of restoring are exercised.
  base::sys::SetEnv("XDG_CONFIG_HOME", "/before/config");
  base::sys::UnsetEnv("XDG_CACHE_HOME");
  base::sys::UnsetEnv("BRENLO_TEST_VARIABLE");
  auto home = env("HOME");
  // Kept outside the block, because the guard is gone when the folder's removal is checked.
  std::filesystem::path made;
  {
    UserDirsOverride dirs;
    made = dirs.Home();
    EXPECT_EQ(env("HOME"), dirs.Home().string());
    EXPECT_EQ(env("XDG_CONFIG_HOME"), dirs.ConfigDir().string());
    EXPECT_EQ(env("XDG_CACHE_HOME"), dirs.CacheDir().string());
    EXPECT_TRUE(std::filesystem::is_directory(dirs.ConfigDir()));
    EXPECT_TRUE(std::filesystem::is_directory(dirs.CacheDir()));
    // This is the second change to the variable within the guard; the value restored must still be
    // "/before/config" and not the guard's own folder.
    dirs.Unset("XDG_CONFIG_HOME");
    dirs.Unset("APPDATA");
    dirs.Set("BRENLO_TEST_VARIABLE", "1");
    EXPECT_EQ(env("XDG_CONFIG_HOME"), std::nullopt);
    EXPECT_EQ(env("BRENLO_TEST_VARIABLE"), "1");
  }
  EXPECT_EQ(env("HOME"), home);
  EXPECT_EQ(env("XDG_CONFIG_HOME"), "/before/config");
  EXPECT_EQ(env("XDG_CACHE_HOME"), std::nullopt);
  EXPECT_EQ(env("BRENLO_TEST_VARIABLE"), std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(made));
  // The test set this variable itself, before the guard, so the guard put it back and the test has
  // to remove it.
  base::sys::UnsetEnv("XDG_CONFIG_HOME");
}

// An open map must be one the real decoder could give: the grid's cell
// count for its size, and cells whose fields agree with each other.
TEST(OpenMap, DecodesFromItsOwnCellText) {
  for (auto [width, height] : {std::pair{2, 1}, {5, 3}, {10, 10}}) {
    maps::Map want = OpenMap(width, height, 7);
    maps::Map got;
    // The cell text does not carry the size here, so it is set on the map before decoding.
    got.Width = width;
    got.Height = height;
    auto ok = maps::decode(got, CellText(want.Cells));
    ASSERT_TRUE(ok) << width << "x" << height << ": " << ok.error().Message();
    EXPECT_EQ(got.Cells, want.Cells) << width << "x" << height;
    EXPECT_EQ(want.ID, 7);
  }
}

}  // namespace
}  // namespace testkit
