/*
 * Checks the layout functions with a font of fixed advances, so that widths and line breaks can be
 * counted by hand. The store is then judged by how its layout counter moves and by the address of
 * the lines it returns, which tell a found entry from one laid out again.
 */
#include "native/ui/text.h"

#include <gtest/gtest.h>

#include <functional>

#include "testkit/glyph_font.h"
#include "testkit/tempdir.h"

namespace ui {
namespace {

// A batch with the test font: every regular rune 8 design units wide, so
// at size 16 a rune is 8 units and at size 8 it is 4.
struct fontBatch {
  fontBatch() {
    testkit::StageTestFont(b, tmp.path());
    auto packed = b.Pack();
    // EXPECT and not ASSERT, because a constructor cannot use the returning form. A failed pack is
    // reported and the test goes on.
    EXPECT_TRUE(packed) << packed.error().Message();
  }
  // Declared before b, so the folder exists first and is destroyed after the batch.
  testkit::TempDir tmp;
  view::Batch b;
};

constexpr Face big{16, false};

// Divide a width by 8 to get the runes a line holds. Width 56 holds seven, exactly "un deux";
// width 24 holds three, so "bbbbb" is cut into "bbb" and "bb", and "bb c" with its four runes does
// not fit.
TEST(TextLayout, WrapRules) {
  fontBatch f;
  struct testCase {
    const char* name;
    WrapRule rule;
    const char* text;
    double width;
    std::vector<std::string> lines;
  } cases[] = {
      {"words fill a line", WrapRule::Words, "un deux trois", 56, {"un deux", "trois"}},
      {"words: line ends are blanks", WrapRule::Words, "été\nà  l'île", 1000, {"été à l'île"}},
      {"words: a wide word stays whole", WrapRule::Words, "ab abcdefgh c", 32, {"ab", "abcdefgh", "c"}},
      {"words: blanks have no line", WrapRule::Words, " \n\t ", 100, {}},
      {"words: exactly the width fits", WrapRule::Words, "ab cd", 40, {"ab cd"}},
      {"paragraphs keep empty lines", WrapRule::Paragraphs, "mot\n\nautre", 100, {"mot", "", "autre"}},
      {"paragraphs: blank paragraph has none", WrapRule::Paragraphs, "a\n   \nb", 100, {"a", "b"}},
      {"paragraphs: an empty text is a line", WrapRule::Paragraphs, "", 50, {""}},
      {"paragraphs cut a wide word", WrapRule::Paragraphs, "ab abcdefgh", 32, {"ab", "abcd", "efgh"}},
      {"paragraphs: a lone return is a blank", WrapRule::Paragraphs, "a\rb", 100, {"a b"}},
      {"typed: returns end lines", WrapRule::Typed, "un\r\n\r\ndeux", 100, {"un", "", "deux"}},
      {"typed: a lone return ends a line", WrapRule::Typed, "a\rb", 100, {"a", "b"}},
      {"typed: a final line end", WrapRule::Typed, "fin\n", 100, {"fin", ""}},
      {"typed: blank paragraph keeps its line", WrapRule::Typed, "a\n  \nb", 100, {"a", "", "b"}},
      {"typed: an empty text has none", WrapRule::Typed, "", 100, {}},
      {"typed cuts a wide word", WrapRule::Typed, "aa bbbbb c", 24, {"aa", "bbb", "bb", "c"}},
  };
  for (const testCase& c : cases) EXPECT_EQ(WrapText(f.b, big, c.text, c.width, c.rule), c.lines) << c.name;
}

// Unlike the Typed wrap, this split leaves a return in the text: "a\r\nb" gives "a\r" and "b".
TEST(TextLayout, EachParagraphEndsAtLineFeedsOnly) {
  const std::pair<std::string_view, std::vector<std::string_view>> cases[] = {
      {"", {""}},
      {"un mot", {"un mot"}},
      {"fin\n", {"fin", ""}},
      {"\n\ntrois", {"", "", "trois"}},
      {"a\r\nb", {"a\r", "b"}},
  };
  for (const auto& [text, want] : cases) {
    std::vector<std::string_view> got;
    const size_t n = EachParagraph(text, [&](size_t i, std::string_view paragraph) {
      // got holds one entry for each paragraph seen so far, so this checks that the indexes count
      // up from 0 without a gap.
      EXPECT_EQ(i, got.size()) << text;
      got.push_back(paragraph);
    });
    EXPECT_EQ(got, want) << text;
    EXPECT_EQ(n, want.size()) << text;
  }
}

// width decides whether to cut, room how much is kept. Eight runes are 64 wide and exceed 56, so
// the text is cut to room 38: less 24 for the dots that leaves 14, enough for one rune. Each "é"
// is two bytes, so a cut by bytes would show in the result.
TEST(TextLayout, CutKeepsTheLongestBeginningThatFits) {
  fontBatch f;
  struct testCase {
    const char* name;
    const char* text;
    double width, room;
    std::string cut;
  } cases[] = {
      {"fits whole", "abcd", 32, 32, "abcd"},
      {"cut to the room", "abcdefgh", 40, 40, "ab..."},
      {"room narrower than width", "abcdefgh", 56, 38, "a..."},
      {"nothing fits but the dots", "abcdefgh", 10, 10, "..."},
      {"runes are not split", "ééééé", 39, 39, "é..."},
      {"empty stays empty", "", -5, -5, ""},
  };
  for (const testCase& c : cases) {
    const Cut cut = CutText(f.b, big, c.text, c.width, c.room);
    EXPECT_EQ(cut.Text, c.cut) << c.name;
    // The width reported is that of the cut text with its dots, neither the room nor the width of
    // the whole text.
    EXPECT_EQ(cut.Width, Width(f.b, big, c.cut)) << c.name;
  }
}

TEST(TextLayout, WidthsFollowSizeAndGlyphs) {
  fontBatch f;
  EXPECT_EQ(Width(f.b, {16, false}, "abc"), 24);
  EXPECT_EQ(Width(f.b, {8, false}, "abc"), 12);
  EXPECT_EQ(Width(f.b, {16, true}, "abc"), 3 * testkit::BoldGlyphAdvance);
  EXPECT_EQ(Width(f.b, big, "a\u4e00"), Width(f.b, big, "a?")) << "a rune without a glyph measures as '?'";
  // Without a font there is no '?' to fall back on either, so the text measures 0.
  view::Batch none;
  EXPECT_EQ(Width(none, big, "abc"), 0);
}

TEST(TextLayout, CacheLaysOutOnlyWhatChanged) {
  fontBatch f;
  TextCache cache;
  // Kept as a reference across the calls below; comparing its address later shows that the same
  // entry is returned and not an equal copy.
  const std::vector<std::string>& lines = cache.Wrap(f.b, big, "un deux trois", 56, WrapRule::Words);
  EXPECT_EQ(lines, (std::vector<std::string>{"un deux", "trois"}));
  EXPECT_EQ(cache.Fit(f.b, big, "abcdefgh", 40, 40).Text, "ab...");
  EXPECT_EQ(cache.Width(f.b, big, "abc"), 24);
  // One wrap, one cut and one width. The measuring done inside a cut or a wrap does not go through
  // the store and is not counted.
  EXPECT_EQ(cache.Layouts(), 3u);

  // The same frame again: everything is found.
  EXPECT_EQ(&cache.Wrap(f.b, big, "un deux trois", 56, WrapRule::Words), &lines);
  cache.Fit(f.b, big, "abcdefgh", 40, 40);
  cache.Width(f.b, big, "abc");
  EXPECT_EQ(cache.Layouts(), 3u);

  // A change of text, face, width or rule is laid out anew.
  struct change {
    const char* name;
    std::function<void()> run;
  } changes[] = {
      {"text", [&] { cache.Width(f.b, big, "abcd"); }},
      {"size",
       [&] {
         cache.Width(f.b, {8, false}, "abc");
       }},
      {"bold",
       [&] {
         cache.Width(f.b, {16, true}, "abc");
       }},
      {"width", [&] { cache.Wrap(f.b, big, "un deux trois", 57, WrapRule::Words); }},
      {"rule", [&] { cache.Wrap(f.b, big, "un deux trois", 56, WrapRule::Typed); }},
      {"room", [&] { cache.Fit(f.b, big, "abcdefgh", 40, 39); }},
  };
  for (const change& c : changes) {
    // Each change differs from a kept entry in one part of the key, so exactly one more layout
    // shows that this part is told apart.
    const size_t before = cache.Layouts();
    c.run();
    EXPECT_EQ(cache.Layouts(), before + 1) << c.name;
  }

  // Other glyph tables: the kept widths no longer hold.
  view::Batch none;
  // Each switch of batch empties the store, so "abc" is measured again both times; a width kept
  // from the other batch would fail one of the two checks.
  EXPECT_EQ(cache.Width(none, big, "abc"), 0);
  EXPECT_EQ(cache.Width(f.b, big, "abc"), 24);
}

}  // namespace
}  // namespace ui
