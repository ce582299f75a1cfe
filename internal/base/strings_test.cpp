/*
 * Compares Split, Fields and ReplaceAll with expected pieces and texts for small literals, many of
 * them edge cases: empty input, separators at the ends, white space beyond ASCII, and matches that
 * touch or overlap.
 */
#include "internal/base/strings.h"

#include <gtest/gtest.h>

namespace base {
namespace {

TEST(Split, Cases) {
  using Pieces = std::vector<std::string_view>;
  struct Case {
    std::string_view in;
    char sep;
    Pieces want;
  };
  // The row with a NUL gives its length, 3, because a view made from the bare literal would stop
  // at the NUL and hold just "a".
  const Case cases[] = {
      {"", ',', {""}},
      {"a", ',', {"a"}},
      {",", ',', {"", ""}},
      {"a,b,c", ',', {"a", "b", "c"}},
      {"a,,b,", ',', {"a", "", "b", ""}},
      {",a", ',', {"", "a"}},
      {"a|b,c", '|', {"a", "b,c"}},
      {std::string_view("a\0b", 3), '\0', {"a", "b"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Split(c.in, c.sep), c.want) << '"' << c.in << '"';
}

TEST(Fields, SplitAtRunsOfWhiteSpace) {
  using v = std::vector<std::string_view>;
  EXPECT_EQ(Fields("  un\tdeux\n\ntrois "), (v{"un", "deux", "trois"}));
  // The no-break space U+00A0 and the em space U+2003 part words, while the apostrophe does not.
  EXPECT_EQ(Fields("été\u00a0à\u2003l'île"), (v{"été", "à", "l'île"}));
  EXPECT_TRUE(Fields(" \r\n ").empty());
  EXPECT_TRUE(Fields("").empty());
}

TEST(ReplaceAll, Cases) {
  struct Case {
    std::string_view in, from, to, want;
  };
  const Case cases[] = {
      {"", "%1", "x", ""},
      {"Niv. %1", "%1", "12", "Niv. 12"},
      {"%1 et %1", "%1", "a", "a et a"},
      {"%1%1", "%1", "", ""},
      {"aaa", "aa", "b", "ba"},      // left to right, no overlap
      {"%1", "%1", "%1%1", "%1%1"},  // the replacement is not searched again
      {"no marker", "%1", "x", "no marker"},
      {"abc", "", "x", "abc"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReplaceAll(c.in, c.from, c.to), c.want) << '"' << c.in << "\" " << c.from << " -> " << c.to;
  }
}

}  // namespace
}  // namespace base
