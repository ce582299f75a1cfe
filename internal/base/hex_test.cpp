#include "internal/base/hex.h"

#include <gtest/gtest.h>

namespace base {
namespace {

TEST(HexEncode, LowerCase) {
  EXPECT_EQ(HexEncode(std::string_view("\x00\x0f\xab\xff", 4)), "000fabff");
  EXPECT_EQ(HexEncode(std::vector<uint8_t>{0xde, 0xad, 0x01}), "dead01");
  EXPECT_EQ(HexEncode(std::string_view()), "");
}

TEST(HexDecode, Cases) {
  struct Case {
    const char* in;
    std::vector<uint8_t> want;
    const char* err;  // null when decoding succeeds
  };
  const Case cases[] = {
      {"", {}, nullptr},
      {"00ff7f", {0x00, 0xff, 0x7f}, nullptr},
      {"DeAdBeEf", {0xde, 0xad, 0xbe, 0xef}, nullptr},
      {"abc", {}, "odd length hex text (3 digits)"},
      {"0g", {}, R"(invalid hex digit "g" at offset 1)"},
      {"0x12", {}, R"(invalid hex digit "x" at offset 1)"},
      {"12 34", {}, R"(invalid hex digit " " at offset 2)"},
      {"abc\xff", {}, R"(invalid hex digit "\xff" at offset 3)"},
      {"g0a", {}, R"(invalid hex digit "g" at offset 0)"},
      {"0a-", {}, R"(invalid hex digit "-" at offset 2)"},
  };
  for (const Case& c : cases) {
    auto got = HexDecode(c.in);
    if (c.err) {
      ASSERT_FALSE(got) << c.in;
      EXPECT_EQ(got.error().Message(), c.err);
    } else {
      ASSERT_TRUE(got) << c.in << ": " << got.error().Message();
      EXPECT_EQ(*got, c.want);
    }
  }
}

TEST(HexDigit, DigitsAndTheirNeighbours) {
  std::string_view lower = "0123456789abcdef", upper = "0123456789ABCDEF";
  for (int v = 0; v < 16; ++v) {
    EXPECT_EQ(HexDigit(lower[v]), v) << lower[v];
    EXPECT_EQ(HexDigit(upper[v]), v) << upper[v];
  }
  for (char c : std::string_view("/:@G`g\0\x80\xff", 9)) EXPECT_EQ(HexDigit(c), -1) << int(c);
}

}  // namespace
}  // namespace base
