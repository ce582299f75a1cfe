/*
 * Checks the character classes, case mappings and text forms against tables of expected values
 * written out by hand. The per-rune tests come first and the text forms after them, so a failure
 * in a mapping shows up before the functions that rest on it. The rows favour the edges: code
 * points beyond U+10FFFF, invalid bytes, and runes whose case partners differ in length. The tests
 * share no state and can run in any order.
 */
#include "internal/base/unicode.h"

#include <gtest/gtest.h>

#include <string>

namespace base {
namespace {

using namespace std::string_literals;

// Runs every class function on every row, so each row also states which classes must not match. A
// new row needs all twelve flags in the order of the column heads.
TEST(Unicode, Classes) {
  struct Case {
    char32_t r;
    const char* category;
    bool letter, digit, number, upper, lower, punct, mark, symbol, space, control, print, graphic;
  };
  // clang-format off
  const Case cases[] = {
      //                   L  Nd N  Lu Ll P  M  S  WS Cc pr gr
      {'A',     "Lu",     1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 1},
      {'z',     "Ll",     1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 1},
      {0xE9,    "Ll",     1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 1},  // é
      {0x1C5,   "Lt",     1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1},  // ǅ
      {0x4E2D,  "Lo",     1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1},  // 中
      {'7',     "Nd",     0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1},
      {0x663,   "Nd",     0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1},  // Arabic-Indic three
      {0xBD,    "No",     0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1},  // ½
      {0x2163,  "Nl",     0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1},  // Ⅳ
      {'!',     "Po",     0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1},
      {0xAB,    "Pi",     0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1},  // «
      {'-',     "Pd",     0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1},
      {'+',     "Sm",     0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 1},
      {0x20AC,  "Sc",     0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 1},  // €
      {0x1F600, "So",     0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 1},
      {0x301,   "Mn",     0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 1},  // combining acute
      {' ',     "Zs",     0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1},
      {0xA0,    "Zs",     0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1},  // no-break space
      {0x3000,  "Zs",     0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1},
      {0x2028,  "Zl",     0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0},
      {'\t',    "Cc",     0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0},
      {'\n',    "Cc",     0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0},
      {0,       "Cc",     0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0},
      {0x7F,    "Cc",     0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0},
      {0x85,    "Cc",     0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0},  // next line
      {0x9F,    "Cc",     0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0},
      {0x200B,  "Cf",     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // zero width space: not White_Space
      {0xFEFF,  "Cf",     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {0xD800,  "Cs",     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {0xE000,  "Co",     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {0x378,   "Cn",     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // unassigned
      {0x110000, "Cn",    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Names the code point in each failure below, since the expectations themselves would not show
    // it. The cast makes the stream print a number.
    SCOPED_TRACE(testing::Message() << "U+" << std::hex << uint32_t(c.r));
    EXPECT_EQ(CategoryName(c.r), c.category);
    EXPECT_EQ(IsLetter(c.r), c.letter);
    EXPECT_EQ(IsDigit(c.r), c.digit);
    EXPECT_EQ(IsNumber(c.r), c.number);
    EXPECT_EQ(IsUpper(c.r), c.upper);
    EXPECT_EQ(IsLower(c.r), c.lower);
    EXPECT_EQ(IsPunct(c.r), c.punct);
    EXPECT_EQ(IsMark(c.r), c.mark);
    EXPECT_EQ(IsSymbol(c.r), c.symbol);
    EXPECT_EQ(IsSpace(c.r), c.space);
    EXPECT_EQ(IsControl(c.r), c.control);
    EXPECT_EQ(IsPrint(c.r), c.print);
    EXPECT_EQ(IsGraphic(c.r), c.graphic);
  }
}

// Covers the grouping switch itself, with a paragraph separator (Zp), which the table above lacks.
TEST(Unicode, CategoryGroups) {
  struct Case {
    char32_t r;
    Category want;
  };
  // U+10FFFF is the last code point and is looked up in the tables, while 0xFFFFFFFF must be
  // stopped by the range check before it becomes a negative number.
  const Case cases[] = {
      {'a', Category::Letter},       {0x301, Category::Mark}, {'5', Category::Number},
      {',', Category::Punctuation},  {'$', Category::Symbol}, {' ', Category::Separator},
      {0x2029, Category::Separator}, {'\r', Category::Other}, {0x10FFFF, Category::Other},
      {0xFFFFFFFF, Category::Other},
  };
  for (const Case& c : cases) EXPECT_EQ(CategoryOf(c.r), c.want) << std::hex << uint32_t(c.r);
}

// Walks the whole range rather than samples, so a code point wrongly added to IsSpace fails as
// surely as one left out.
TEST(Unicode, WhiteSpaceProperty) {
  // Every White_Space code point, and nothing else below U+3001.
  const char32_t spaces[] = {0x09,   0x0A,   0x0B,   0x0C,   0x0D,   0x20,   0x85,   0xA0,   0x1680,
                             0x2000, 0x2001, 0x2002, 0x2003, 0x2004, 0x2005, 0x2006, 0x2007, 0x2008,
                             0x2009, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000};
  // Index of the next expected space. The list must stay in ascending order: an entry out of place
  // would never be met, and the index would stick there.
  size_t next = 0;
  for (char32_t r = 0; r <= 0x3001; ++r) {
    // The size check matters at the last step: after U+3000 the index stands past the end when r
    // is U+3001.
    bool want = next < std::size(spaces) && spaces[next] == r;
    if (want) ++next;
    // Stops at the first mismatch, where EXPECT could report thousands.
    ASSERT_EQ(IsSpace(r), want) << std::hex << uint32_t(r);
  }
}

// Checks the three mappings of one code point side by side, as they need not be inverses of each
// other.
TEST(Unicode, CaseMapping) {
  struct Case {
    char32_t r, lower, upper, title;
  };
  // U+01C4 and U+01C6 have a title form, U+01C5, that differs from their upper case. The Kelvin
  // sign lowers to k, but k does not map back to it. Final sigma shares its capital with the
  // ordinary sigma. The last row is out of range and must come back unchanged.
  const Case cases[] = {
      {'a', 'a', 'A', 'A'},
      {'A', 'a', 'A', 'A'},
      {'1', '1', '1', '1'},
      {0xE9, 0xE9, 0xC9, 0xC9},       // é
      {0x1C4, 0x1C6, 0x1C4, 0x1C5},   // Ǆ
      {0x1C6, 0x1C6, 0x1C4, 0x1C5},   // ǆ
      {0x3C2, 0x3C2, 0x3A3, 0x3A3},   // final sigma
      {0x212A, 'k', 0x212A, 0x212A},  // Kelvin sign
      {0x10400, 0x10428, 0x10400, 0x10400},
      {0x110000, 0x110000, 0x110000, 0x110000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "U+" << std::hex << uint32_t(c.r));
    EXPECT_EQ(ToLower(c.r), c.lower);
    EXPECT_EQ(ToUpper(c.r), c.upper);
    EXPECT_EQ(ToTitle(c.r), c.title);
  }
}

// EqualFold relies on this property: two runes match when their foldings are the same.
TEST(Unicode, SimpleFoldJoinsOrbits) {
  // Each group is one case orbit: all members fold to the same rune.
  const std::u32string orbits[] = {
      U"kK\u212A",            // k, K, Kelvin sign
      U"sS\u017F",            // s, S, long s
      U"\u03C3\u03A3\u03C2",  // sigma, capital, final
      U"\u03B8\u0398\u03D1\u03F4",
      U"\u00B5\u039C\u03BC",  // micro sign, mu
      U"\u00E5\u00C5\u212B",  // å, Å, angstrom sign
      U"\u01C4\u01C5\u01C6",
  };
  for (const auto& orbit : orbits) {
    for (char32_t r : orbit) {
      // Compares with the first member, so the loop does not say which rune the orbit folds to.
      EXPECT_EQ(SimpleFold(r), SimpleFold(orbit[0])) << std::hex << uint32_t(r);
    }
  }
  // These pin actual values: a letter folds to lower case, and a rune without case to itself.
  EXPECT_EQ(SimpleFold('A'), 'a');
  EXPECT_EQ(SimpleFold('1'), '1');
  // Guards against a folding that joins separate orbits, which the loop above would not notice.
  EXPECT_NE(SimpleFold('k'), SimpleFold('s'));
}

// Whole-text mapping, including letters of more than one byte.
TEST(Unicode, TextForms) {
  struct Case {
    std::string in, lower, upper;
  };
  // In the last row 0xFF can never start a rune and 0xC3 lacks its second byte. Both are copied as
  // they are, while the a and Z around them are still mapped.
  const Case cases[] = {
      {"", "", ""},
      {"Hello, World", "hello, world", "HELLO, WORLD"},
      {"Élève ÇA", "élève ça", "ÉLÈVE ÇA"},
      {"a\xFFZ\xC3", "a\xFFz\xC3", "A\xFFZ\xC3"},  // invalid bytes kept
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToLower(c.in), c.lower);
    EXPECT_EQ(ToUpper(c.in), c.upper);
  }
}

// Folding is tested here through whole texts, where the two sides may advance by different numbers
// of bytes.
TEST(Unicode, EqualFold) {
  struct Case {
    std::string a, b;
    bool want;
  };
  // The pair k and U+212A compares one byte with three. The sigma row matches a final sigma with a
  // capital. The two prefix rows fail because one side has text left over, not because a rune
  // differs. The last row goes through the special case for U+1E9E in SimpleFold.
  const Case cases[] = {
      {"", "", true},
      {"Go", "GO", true},
      {"Éric", "éRIC", true},
      {"k", "\u212A", true},
      {"ΣΑΣ", "σας", true},
      {"abc", "abd", false},
      {"abc", "ab", false},
      {"ab", "abc", false},
      {"é", "e", false},
      {"a\xFF", "A\xFF", true},
      // The dotless and dotted I have no simple folding onto the plain i.
      {"\u0131", "I", false},
      {"\u0130", "i", false},
      {"\u017F", "S", true},
      {"\u1E9E", "\u00DF", true},
  };
  // Each pair is tried both ways round, as equality must not depend on the order of the arguments.
  for (const Case& c : cases) {
    EXPECT_EQ(EqualFold(c.a, c.b), c.want) << c.a << " / " << c.b;
    EXPECT_EQ(EqualFold(c.b, c.a), c.want) << c.b << " / " << c.a;
  }
}

// Trimming goes by decoded runes, not bytes, which the rows with 0x85 set apart.
TEST(Unicode, TrimSpace) {
  struct Case {
    std::string in, want;
  };
  // The row of spaces alone is used up by the first loop and gives an empty text. Spaces between a
  // and b stay. U+0085 written as UTF-8 takes two bytes and is trimmed at both ends.
  const Case cases[] = {
      {"", ""},
      {"   ", ""},
      {" \t\r\n a b \n", "a b"},
      {"\u00A0\u3000mot\u2029", "mot"},
      {"\u200Bx\u200B", "\u200Bx\u200B"},  // zero width space is not White_Space
      {" \xFF ", "\xFF"},
      {"\x85x", "\x85x"},  // a lone byte 0x85 is not U+0085
      {"\u0085x\u0085", "x"},
  };
  // PrintToString escapes control and invalid bytes, so a failing input can be read in the log.
  for (const Case& c : cases) EXPECT_EQ(TrimSpace(c.in), c.want) << testing::PrintToString(c.in);
}

}  // namespace
}  // namespace base
