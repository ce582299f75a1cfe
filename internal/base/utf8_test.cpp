#include "internal/base/utf8.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace base {
namespace {

using namespace std::string_literals;

struct DecodeCase {
  std::string in;
  char32_t rune;
  size_t size;
};

template <class F>
void checkDecode(std::initializer_list<DecodeCase> cases, F decode) {
  for (const DecodeCase& c : cases) {
    Decoded d = decode(c.in);
    EXPECT_EQ(d.rune, c.rune) << testing::PrintToString(c.in);
    EXPECT_EQ(d.size, c.size) << testing::PrintToString(c.in);
  }
}

TEST(DecodeRune, Cases) {
  checkDecode(
      {
          {"", RuneError, 0},
          {"a", 'a', 1},
          {"\0"s, 0, 1},
          {"\x7f", 0x7f, 1},
          {"é", 0xE9, 2},
          {"\xDF\xBF", 0x7FF, 2},
          {"\xE0\xA0\x80", 0x800, 3},
          {"€", 0x20AC, 3},
          {"\xEF\xBF\xBD", RuneError, 3},  // a real U+FFFD is three bytes
          {"\xED\x9F\xBF", 0xD7FF, 3},
          {"\xEE\x80\x80", 0xE000, 3},
          {"\xF0\x90\x80\x80", 0x10000, 4},
          {"\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
          // invalid: one byte at a time
          {"\x80", RuneError, 1},
          {"\xBF", RuneError, 1},
          {"\xFF", RuneError, 1},
          {"\xF5\x80\x80\x80", RuneError, 1},
          {"\xC3", RuneError, 1},          // truncated
          {"\xE2\x82", RuneError, 1},      // truncated
          {"\xF0\x9F\x98", RuneError, 1},  // truncated
          {"\xC3\x28", RuneError, 1},      // bad continuation
          {"\xE2\x28\xA1", RuneError, 1},
          {"\xC0\x80", RuneError, 1},          // overlong NUL
          {"\xC1\xBF", RuneError, 1},          // overlong
          {"\xE0\x9F\xBF", RuneError, 1},      // overlong
          {"\xF0\x8F\xBF\xBF", RuneError, 1},  // overlong
          {"\xED\xA0\x80", RuneError, 1},      // U+D800
          {"\xED\xBF\xBF", RuneError, 1},      // U+DFFF
          {"\xF4\x90\x80\x80", RuneError, 1},  // above U+10FFFF
      },
      [](const std::string& s) { return DecodeRune(s); });
  EXPECT_EQ(DecodeRune("ab€", 2).rune, 0x20AC);
  EXPECT_EQ(DecodeRune("ab", 5).size, 0u);
}

TEST(DecodeLastRune, Cases) {
  checkDecode(
      {
          {"", RuneError, 0},
          {"ab", 'b', 1},
          {"aé", 0xE9, 2},
          {"x€", 0x20AC, 3},
          {"ab\U0001F600", 0x1F600, 4},
          {"a\x80", RuneError, 1},
          {"\xE2\x82", RuneError, 1},  // truncated at the end
          {"\x80\x80\x80\x80\x80", RuneError, 1},
          {"€\x80", RuneError, 1},  // an extra continuation byte
          {"\xED\xA0\x80", RuneError, 1},
      },
      [](const std::string& s) { return DecodeLastRune(s, s.size()); });
  EXPECT_EQ(DecodeLastRune("a€b", 4).rune, 0x20AC);
  EXPECT_EQ(DecodeLastRune("ab", 3).size, 0u);
}

TEST(EncodeRune, Cases) {
  struct Case {
    char32_t in;
    std::string want;
  };
  const Case cases[] = {
      {0, "\0"s},
      {'A', "A"},
      {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},
      {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
      {0xD800, "\uFFFD"},
      {0xDFFF, "\uFFFD"},
      {0x110000, "\uFFFD"},
      {0xFFFFFFFF, "\uFFFD"},
  };
  for (const Case& c : cases) EXPECT_EQ(EncodeRune(c.in), c.want) << std::hex << uint32_t(c.in);
}

TEST(UTF8Text, CountsAndValidity) {
  struct Case {
    std::string in;
    bool valid;
    size_t runes;
    size_t utf16;
    std::string fixed;  // ToValidUTF8
  };
  const Case cases[] = {
      {"", true, 0, 0, ""},
      {"abc", true, 3, 3, "abc"},
      {"été", true, 3, 3, "été"},
      {"a\U0001F600b", true, 3, 4, "a\U0001F600b"},
      {"\U0010FFFF\U00010000", true, 2, 4, "\U0010FFFF\U00010000"},
      {"\uFFFD", true, 1, 1, "\uFFFD"},
      {"a\xFF"
       "b",
       false, 3, 3, "a\uFFFDb"},
      {"\xF0\x9F\x98", false, 3, 3, "\uFFFD\uFFFD\uFFFD"},  // one per byte
      {"\xED\xA0\x80", false, 3, 3, "\uFFFD\uFFFD\uFFFD"},
      {"\xC0\xAF", false, 2, 2, "\uFFFD\uFFFD"},
      {"\xE2\x82\xAC\xE2\x82", false, 3, 3, "€\uFFFD\uFFFD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.in));
    EXPECT_EQ(ValidUTF8(c.in), c.valid);
    EXPECT_EQ(RuneCount(c.in), c.runes);
    EXPECT_EQ(UTF16Len(c.in), c.utf16);
    EXPECT_EQ(ToUTF16(c.in).size(), c.utf16);
    EXPECT_EQ(ToValidUTF8(c.in), c.fixed);
    EXPECT_TRUE(ValidUTF8(ToValidUTF8(c.in)));
  }
}

TEST(UTF16, Conversions) {
  EXPECT_EQ(ToUTF16("a€\U0001F600"), u"a€\U0001F600");
  EXPECT_EQ(ToUTF16("a\xFF"), u"a\uFFFD");
  struct Case {
    std::u16string in;
    std::string want;
  };
  const Case cases[] = {
      {u"", ""},
      {u"été", "été"},
      {u"\U0001F600", "\U0001F600"},
      {std::u16string(1, char16_t(0xD83D)), "\uFFFD"},   // lone high
      {std::u16string(1, char16_t(0xDE00)), "\uFFFD"},   // lone low
      {std::u16string{0xDE00, 0xD83D}, "\uFFFD\uFFFD"},  // reversed pair
      {std::u16string{0xD83D, 'x', 0xDE00}, "\uFFFDx\uFFFD"},
      {std::u16string{0xD83D, 0xD83D, 0xDE00}, "\uFFFD\U0001F600"},
  };
  for (const Case& c : cases) EXPECT_EQ(FromUTF16(c.in), c.want);
}

TEST(Runes, IteratesWithOffsets) {
  std::string s = "a\xFF€";
  std::vector<Runes::Item> got;
  for (Runes::Item it : Runes(s)) got.push_back(it);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].rune, 'a');
  EXPECT_EQ(got[1].rune, RuneError);
  EXPECT_EQ(got[1].at, 1u);
  EXPECT_EQ(got[1].size, 1u);
  EXPECT_EQ(got[2].rune, 0x20AC);
  EXPECT_EQ(got[2].at, 2u);
  EXPECT_EQ(got[2].size, 3u);
  for (auto it : Runes("")) ADD_FAILURE() << uint32_t(it.rune);
}

}  // namespace
}  // namespace base
