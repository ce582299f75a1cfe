#include "internal/base/format.h"

#include <gtest/gtest.h>

namespace base {
namespace {

TEST(Sprintf, Verbs) {
  Error boom = Error::New("boom");
  struct Case {
    std::string got, want;
  };
  Case cases[] = {
      {Sprintf("%s: %w", "a.swf", boom), "a.swf: boom"},
      {Sprintf("%d %+d %05d %-4d|", 42, 7, -12, 3), "42 +7 -0012 3   |"},
      {Sprintf("%x %X %#x", 255, 255, 255), "ff FF 0xff"},
      {Sprintf("%x", std::vector<uint8_t>{0xde, 0xad}), "dead"},
      {Sprintf("%t %v", true, false), "true false"},
      {Sprintf("%q", "a\"b\\c\n\t\x01\xff\u00e9"), "\"a\\\"b\\\\c\\n\\t\\x01\\xff\u00e9\""},
      {Sprintf("%q", "\u00a0\u200b"), "\"\\u00a0\\u200b\""},
      {Sprintf("%q", Rune{'x'}), "'x'"},
      {Sprintf("%q", Rune{'\''}), "'\\''"},
      {Sprintf("%c", Rune{0xe9}), "\u00e9"},
      {Sprintf("%v", Point{148, 147}), "(148,147)"},
      {Sprintf("%v", Rectangle{{-3, -5}, {600, 200}}), "(-3,-5)-(600,200)"},
      {Sprintf("%v", Struct(3, 4, 2)), "{3 4 2}"},
      {Sprintf("%v", std::vector<int>{-1, 16711680, -1}), "[-1 16711680 -1]"},
      {Sprintf("%.100s failed (VkResult %d)", "vkCreateDevice", -3), "vkCreateDevice failed (VkResult -3)"},
      {Sprintf("%.3s|%5s|%-5s|", "abcdef", "ab", "ab"), "abc|   ab|ab   |"},
      {Sprintf("%.2f %v %v %v", 3.14159, 1.5, 1e6, 0.0001), "3.14 1.5 1e+06 0.0001"},
      {Sprintf("%v %v", 123456.0, 0.00001), "123456 1e-05"},
      {Sprintf("%v", std::chrono::milliseconds(1500)), "1.5s"},
      {Sprintf("%v", Error()), "<nil>"},
      {Sprintf("%d%%", 50), "50%"},
      {Sprintf("%d"), "%!d(MISSING)"},
      {Sprintf("%d", "x"), "%!d(string=x)"},
      {Sprintf("a", 1), "a%!(EXTRA int=1)"},
      {Sprintf("%U", Rune{0x41}), "U+0041"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(FormatDuration, Units) {
  using namespace std::chrono;
  struct Case {
    nanoseconds d;
    const char* want;
  } cases[] = {
      {0ns, "0s"},    {999ns, "999ns"},  {1500ns, "1.5\u00b5s"}, {200ms, "200ms"},   {1500ms, "1.5s"},
      {90s, "1m30s"}, {3723s, "1h2m3s"}, {2min, "2m0s"},         {-1500ms, "-1.5s"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatDuration(c.d), c.want) << c.want;
}

TEST(Errorf, KeepsFirstWrappedCause) {
  Error sentinel = Error::New("closed", ErrorKind::Closed);
  Error e = Errorf("read %s: %w", "socket", sentinel);
  EXPECT_EQ(e.Message(), "read socket: closed");
  EXPECT_TRUE(e.Is(sentinel));
  EXPECT_TRUE(e.Is(ErrorKind::Closed));
  EXPECT_EQ(e.Cause(), sentinel);
  Error plain = Errorf("%v", sentinel);
  EXPECT_FALSE(plain.Is(sentinel));
}

}  // namespace
}  // namespace base
