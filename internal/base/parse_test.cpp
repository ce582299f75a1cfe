/*
 * Runs the number parsers over tables that pair a text with the value or the exact error it must
 * give. Most tables go through check, which calls the parser with the text alone, so parsers that
 * take further arguments are first wrapped in lambdas that fix them. Outcomes such a table cannot
 * express, such as NaN, the sign of zero or a bad bit width, have their own expectations. AtoiOr
 * returns a plain number without an error, so it has its own loop.
 */
#include "internal/base/parse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace base {
namespace {

// One row: the text, and either the value or the error text.
template <class T>
struct Case {
  std::string in;
  // Not looked at when err is set; the failing rows put 0 here.
  T want;
  std::string err;  // empty when parsing succeeds
};

// An ASSERT returns from check and not from the calling test: a row that fails where it should
// succeed, or the reverse, skips the rest of its table, while later tables of the same test still
// run.
template <class T, class F>
void check(const std::vector<Case<T>>& cases, F parse) {
  for (const Case<T>& c : cases) {
    Result<T> got = parse(c.in);
    if (c.err.empty()) {
      ASSERT_TRUE(got) << c.in << ": " << got.error().Message();
      EXPECT_EQ(*got, c.want) << c.in;
      continue;
    }
    // The text after << is evaluated only when the assertion fails, that is when got holds a value
    // to read. The unary plus promotes int8_t and uint8_t to int, as they would otherwise print as
    // characters.
    ASSERT_FALSE(got) << c.in << " gave " << +*got;
    EXPECT_EQ(got.error().Message(), c.err);
    // The expected kind follows from the end of the message. Both sentinels are tested, so an
    // error that matched the two at once would fail.
    bool syntax = c.err.ends_with("invalid syntax"), range = c.err.ends_with("value out of range");
    EXPECT_EQ(got.error().Is(ErrSyntax()), syntax) << c.in;
    EXPECT_EQ(got.error().Is(ErrRange()), range) << c.in;
  }
}

// INT64_MIN has a magnitude one above INT64_MAX, so its digits must parse with the minus although
// they are out of range without it. The non-ASCII digits are multi-byte UTF-8 and must not count
// as decimal digits.
TEST(ParseInt, Cases) {
  check<int64_t>(
      {
          {"0", 0, ""},
          {"42", 42, ""},
          {"+42", 42, ""},
          {"-42", -42, ""},
          {"-0", 0, ""},
          {"007", 7, ""},
          {"9223372036854775807", INT64_MAX, ""},
          {"-9223372036854775808", INT64_MIN, ""},
          {"9223372036854775808", 0, R"(ParseInt: parsing "9223372036854775808": value out of range)"},
          {"-9223372036854775809", 0, R"(ParseInt: parsing "-9223372036854775809": value out of range)"},
          {"99999999999999999999999", 0, R"(ParseInt: parsing "99999999999999999999999": value out of range)"},
          {"", 0, R"(ParseInt: parsing "": invalid syntax)"},
          {"12x", 0, R"(ParseInt: parsing "12x": invalid syntax)"},
          {"+", 0, R"(ParseInt: parsing "+": invalid syntax)"},
          {"-", 0, R"(ParseInt: parsing "-": invalid syntax)"},
          {"+-1", 0, R"(ParseInt: parsing "+-1": invalid syntax)"},
          {" 1", 0, R"(ParseInt: parsing " 1": invalid syntax)"},
          {"1 ", 0, R"(ParseInt: parsing "1 ": invalid syntax)"},
          {"0x10", 0, R"(ParseInt: parsing "0x10": invalid syntax)"},
          {"1_000", 0, R"(ParseInt: parsing "1_000": invalid syntax)"},
          {"1.0", 0, R"(ParseInt: parsing "1.0": invalid syntax)"},
          {"١٢", 0, R"(ParseInt: parsing "١٢": invalid syntax)"},
          // a bad character wins over the size of the digits before it
          {"99999999999999999999x", 0, R"(ParseInt: parsing "99999999999999999999x": invalid syntax)"},
      },
      ParseInt);
}

// 2147483648 and 4294967296 fit in 64 bits; a bare cast of a 64-bit result would turn them into
// INT32_MIN and 0 instead of the range error required here.
TEST(ParseInt32, Cases) {
  check<int32_t>(
      {
          {"2147483647", INT32_MAX, ""},
          {"-2147483648", INT32_MIN, ""},
          {"2147483648", 0, R"(ParseInt32: parsing "2147483648": value out of range)"},
          {"-2147483649", 0, R"(ParseInt32: parsing "-2147483649": value out of range)"},
          {"4294967296", 0, R"(ParseInt32: parsing "4294967296": value out of range)"},
          {"1e3", 0, R"(ParseInt32: parsing "1e3": invalid syntax)"},
      },
      ParseInt32);
}

// A bare cast would turn 128 into -128 and 256 into 0.
TEST(ParseInt8, Cases) {
  check<int8_t>(
      {
          {"127", 127, ""},
          {"-128", -128, ""},
          {"128", 0, R"(ParseInt8: parsing "128": value out of range)"},
          {"-129", 0, R"(ParseInt8: parsing "-129": value out of range)"},
          {"256", 0, R"(ParseInt8: parsing "256": value out of range)"},
          {"a", 0, R"(ParseInt8: parsing "a": invalid syntax)"},
      },
      ParseInt8);
}

// A minus is a syntax error and not a range error, so even "-0" is refused, though its value would
// fit.
TEST(ParseUint, Cases) {
  check<uint64_t>(
      {
          {"0", 0, ""},
          {"+7", 7, ""},
          {"18446744073709551615", UINT64_MAX, ""},
          {"18446744073709551616", 0, R"(ParseUint: parsing "18446744073709551616": value out of range)"},
          {"-1", 0, R"(ParseUint: parsing "-1": invalid syntax)"},
          {"-0", 0, R"(ParseUint: parsing "-0": invalid syntax)"},
          {"++1", 0, R"(ParseUint: parsing "++1": invalid syntax)"},
          {"", 0, R"(ParseUint: parsing "": invalid syntax)"},
      },
      ParseUint);
}

TEST(ParseUint32, Cases) {
  check<uint32_t>(
      {
          {"4294967295", UINT32_MAX, ""},
          {"4294967296", 0, R"(ParseUint32: parsing "4294967296": value out of range)"},
          {"-5", 0, R"(ParseUint32: parsing "-5": invalid syntax)"},
      },
      ParseUint32);
}

// The input "\xff" is a single byte, while the expected message is a raw string holding the four
// characters \xff: the parser's message quotes such a byte in escaped form.
TEST(ParseUint8, Cases) {
  check<uint8_t>(
      {
          {"255", 255, ""},
          {"+0", 0, ""},
          {"256", 0, R"(ParseUint8: parsing "256": value out of range)"},
          {"\xff", 0, R"(ParseUint8: parsing "\xff": invalid syntax)"},
      },
      ParseUint8);
}

// The digits are a magnitude after a sign, not a two's complement pattern: with 32 bits "80000000"
// is 2^31 and out of range, while "-80000000" is INT32_MIN.
TEST(ParseHexInt, Cases) {
  auto bits32 = [](std::string_view s) { return ParseHexInt(s, 32); };
  check<int64_t>(
      {
          {"ff", 255, ""},
          {"FF", 255, ""},
          {"-1a", -26, ""},
          {"+7fffffff", INT32_MAX, ""},
          {"-80000000", INT32_MIN, ""},
          {"80000000", 0, R"(ParseHexInt: parsing "80000000": value out of range)"},
          {"-80000001", 0, R"(ParseHexInt: parsing "-80000001": value out of range)"},
          {"0x1f", 0, R"(ParseHexInt: parsing "0x1f": invalid syntax)"},
          {"", 0, R"(ParseHexInt: parsing "": invalid syntax)"},
          {"-", 0, R"(ParseHexInt: parsing "-": invalid syntax)"},
          {"fg", 0, R"(ParseHexInt: parsing "fg": invalid syntax)"},
      },
      bits32);
  auto bits64 = [](std::string_view s) { return ParseHexInt(s, 64); };
  check<int64_t>(
      {
          {"7fffffffffffffff", INT64_MAX, ""},
          {"-8000000000000000", INT64_MIN, ""},
          {"8000000000000000", 0, R"(ParseHexInt: parsing "8000000000000000": value out of range)"},
      },
      bits64);
  // The limit comes from bits and not from the result type: 63 bits end at 2^62 - 1, and 2^62
  // fails although int64_t could hold it.
  auto bits63 = [](std::string_view s) { return ParseHexInt(s, 63); };
  check<int64_t>(
      {
          {"3fffffffffffffff", (int64_t(1) << 62) - 1, ""},
          {"4000000000000000", 0, R"(ParseHexInt: parsing "4000000000000000": value out of range)"},
      },
      bits63);
  // A width outside 1 to 64 is refused with a message that names the width and not the text.
  EXPECT_EQ(ParseHexInt("1", 0).error().Message(), "ParseHexInt: invalid bit size 0");
  EXPECT_EQ(ParseHexInt("1", 65).error().Message(), "ParseHexInt: invalid bit size 65");
}

// The width limits the value, not the number of digits: "00ABCdef" has eight digits but fits 24
// bits, while "1000000" is 2^24, one too many. Unlike ParseUint, this form refuses a "+".
TEST(ParseHexUint, Cases) {
  auto bits24 = [](std::string_view s) { return ParseHexUint(s, 24); };
  check<uint64_t>(
      {
          {"ffffff", 0xffffff, ""},
          {"00ABCdef", 0xabcdef, ""},
          {"1000000", 0, R"(ParseHexUint: parsing "1000000": value out of range)"},
          {"+1", 0, R"(ParseHexUint: parsing "+1": invalid syntax)"},
          {"-1", 0, R"(ParseHexUint: parsing "-1": invalid syntax)"},
      },
      bits24);
  auto bits64 = [](std::string_view s) { return ParseHexUint(s, 64); };
  check<uint64_t>(
      {
          {"ffffffffffffffff", UINT64_MAX, ""},
          {"10000000000000000", 0, R"(ParseHexUint: parsing "10000000000000000": value out of range)"},
      },
      bits64);
}

// "100000000" is 2^32 and gives UINT32_MAX. A bad digit after the overflow is still an error, so
// the parser cannot stop reading once it has saturated.
TEST(ParseHexSaturating, Cases) {
  auto bits32 = [](std::string_view s) { return ParseHexSaturating(s, 32); };
  check<uint64_t>(
      {
          {"0", 0, ""},
          {"ffffffff", UINT32_MAX, ""},
          {"100000000", UINT32_MAX, ""},
          {"fffffffffffffffffffffffff", UINT32_MAX, ""},
          {"", 0, R"(ParseHexSaturating: parsing "": invalid syntax)"},
          {"12z", 0, R"(ParseHexSaturating: parsing "12z": invalid syntax)"},
          {"fffffffffffffffffffffz", 0, R"(ParseHexSaturating: parsing "fffffffffffffffffffffz": invalid syntax)"},
          {"-1", 0, R"(ParseHexSaturating: parsing "-1": invalid syntax)"},
      },
      bits32);
  // At full width the overflow is that of uint64_t itself, which would wrap if it went unnoticed.
  EXPECT_EQ(ParseHexSaturating("1ffffffffffffffff", 64).value(), UINT64_MAX);
}

// One past a limit gives the same value as the limit itself, so a caller cannot tell the two
// apart. The sign decides which limit an overlong text gives.
TEST(ParseIntSaturating, Cases) {
  check<int64_t>(
      {
          {"0", 0, ""},
          {"+12", 12, ""},
          {"-12", -12, ""},
          {"9223372036854775807", INT64_MAX, ""},
          {"9223372036854775808", INT64_MAX, ""},
          {"-9223372036854775808", INT64_MIN, ""},
          {"-9223372036854775809", INT64_MIN, ""},
          {"99999999999999999999999999", INT64_MAX, ""},
          {"-99999999999999999999999999", INT64_MIN, ""},
          {"", 0, R"(ParseIntSaturating: parsing "": invalid syntax)"},
          {"-", 0, R"(ParseIntSaturating: parsing "-": invalid syntax)"},
          {"1 ", 0, R"(ParseIntSaturating: parsing "1 ": invalid syntax)"},
          {"99999999999999999999x", 0, R"(ParseIntSaturating: parsing "99999999999999999999x": invalid syntax)"},
      },
      [](std::string_view s) { return ParseIntSaturating(s); });
}

// Values are compared exactly, so each text must give the same double as the literal beside it.
// The range depends on the whole value, not on the exponent alone: "123456789e301" is about
// 1.23e309 and overflows, while "0e999999999999" is zero.
TEST(ParseFloat, Cases) {
  // A function pointer carries no default argument, so the lambda makes the call that leaves
  // allowSpecial false.
  auto strict = [](std::string_view s) { return ParseFloat(s); };
  check<double>(
      {
          {"1.5", 1.5, ""},
          {"-2e3", -2000, ""},
          {"+2E-3", 0.002, ""},
          {".5", 0.5, ""},
          {"5.", 5, ""},
          {"007", 7, ""},
          {"0.1", 0.1, ""},
          {"1.7976931348623157e308", std::numeric_limits<double>::max(), ""},
          {"5e-324", std::numeric_limits<double>::denorm_min(), ""},
          {"1e-400", 0, ""},  // underflow is zero, not an error
          {"0e999999999999", 0, ""},
          {"1e999", 0, R"(ParseFloat: parsing "1e999": value out of range)"},
          {"-1e999", 0, R"(ParseFloat: parsing "-1e999": value out of range)"},
          {"1.8e308", 0, R"(ParseFloat: parsing "1.8e308": value out of range)"},
          {"123456789e301", 0, R"(ParseFloat: parsing "123456789e301": value out of range)"},
          {"", 0, R"(ParseFloat: parsing "": invalid syntax)"},
          {".", 0, R"(ParseFloat: parsing ".": invalid syntax)"},
          {"-", 0, R"(ParseFloat: parsing "-": invalid syntax)"},
          {"1e", 0, R"(ParseFloat: parsing "1e": invalid syntax)"},
          {"1e+", 0, R"(ParseFloat: parsing "1e+": invalid syntax)"},
          {"e5", 0, R"(ParseFloat: parsing "e5": invalid syntax)"},
          {"1.2.3", 0, R"(ParseFloat: parsing "1.2.3": invalid syntax)"},
          {"1,5", 0, R"(ParseFloat: parsing "1,5": invalid syntax)"},
          {" 1", 0, R"(ParseFloat: parsing " 1": invalid syntax)"},
          {"0x1p3", 0, R"(ParseFloat: parsing "0x1p3": invalid syntax)"},
          {"inf", 0, R"(ParseFloat: parsing "inf": invalid syntax)"},
          {"nan", 0, R"(ParseFloat: parsing "nan": invalid syntax)"},
          {"--1", 0, R"(ParseFloat: parsing "--1": invalid syntax)"},
      },
      strict);
  constexpr double inf = std::numeric_limits<double>::infinity();
  // Allowing infinity as a word does not turn overflow into infinity: "1e999" stays a range error.
  auto special = [](std::string_view s) { return ParseFloat(s, true); };
  // The last row needs the raw string delimiter x, because its text contains )" and would end a
  // plain raw literal early.
  check<double>(
      {
          {"inf", inf, ""},
          {"-Inf", -inf, ""},
          {"+INFINITY", inf, ""},
          {"2.5", 2.5, ""},
          {"1e999", 0, R"(ParseFloat: parsing "1e999": value out of range)"},
          {"infin", 0, R"(ParseFloat: parsing "infin": invalid syntax)"},
          {"-nan", 0, R"(ParseFloat: parsing "-nan": invalid syntax)"},
          {"nan(1)", 0, R"x(ParseFloat: parsing "nan(1)": invalid syntax)x"},
      },
      special);
  // NaN is unequal to itself, so the comparison in check could not confirm it.
  EXPECT_TRUE(std::isnan(ParseFloat("NaN", true).value()));
  // -0.0 equals 0.0, so only the sign bit shows that an underflow keeps its minus.
  EXPECT_TRUE(std::signbit(ParseFloat("-1e-400").value()));
}

// Syntax and range errors both give the fallback: INT64_MAX + 1 returns -1 here, where
// ParseIntSaturating would return INT64_MAX.
TEST(AtoiOr, FallsBackOnAnyError) {
  struct {
    const char* in;
    int64_t want;
  } cases[] = {{"12", 12}, {"-3", -3}, {"", -1}, {"x", -1}, {"1.5", -1}, {"9223372036854775808", -1}};
  for (auto c : cases) EXPECT_EQ(AtoiOr(c.in, -1), c.want) << c.in;
}

}  // namespace
}  // namespace base
