/*
 * Runs SplitLines, LineScanner and ReadCSV over small literal inputs and compares the lines,
 * records or exact error texts they give. Successful rows compare whole results, so a missing or
 * extra line or record fails as surely as a wrong one. LineScanner has a test of its own because
 * its state after a failure shows only when Next is called step by step. ReadCSV has one test for
 * accepted input and one for error texts, where the reported positions matter as much as the
 * wording.
 */
#include "internal/base/scan.h"

#include <gtest/gtest.h>

namespace base {
namespace {

using Lines = std::vector<std::string_view>;

TEST(SplitLines, Cases) {
  struct Case {
    const char* name;
    std::string_view data;
    // Bytes a line may take with its line end: at 4, "abc\n" just fits, while "abc\r\n" is 5 and
    // fails even though the "\r" would be dropped. An unterminated "abcd" fails at 4 too, so a
    // last line must stay below the limit.
    size_t max;
    bool dropCR;
    Lines want;
    const char* err;  // nullptr when no error
  };
  const Case cases[] = {
      {"empty", "", 16, true, {}, nullptr},
      {"one unterminated", "abc", 16, true, {"abc"}, nullptr},
      {"terminated", "a\nb\n", 16, true, {"a", "b"}, nullptr},
      {"blank lines kept", "\n\na\n", 16, true, {"", "", "a"}, nullptr},
      {"crlf dropped", "a\r\nb\r\n", 16, true, {"a", "b"}, nullptr},
      {"cr at the very end dropped", "a\r\nb\r", 16, true, {"a", "b"}, nullptr},
      {"only one cr dropped", "a\r\r\n", 16, true, {"a\r"}, nullptr},
      {"lone cr inside kept", "a\rb\n", 16, true, {"a\rb"}, nullptr},
      {"crlf kept without dropCR", "a\r\nb\r", 16, false, {"a\r", "b\r"}, nullptr},
      {"line end fits the limit", "abc\nde", 4, true, {"abc", "de"}, nullptr},
      {"line end does not fit", "abcd\n", 4, true, {}, "token too long"},
      {"last line needs room too", "ab\nabcd", 4, true, {}, "token too long"},
      {"cr counts against the limit", "abc\r\n", 4, true, {}, "token too long"},
  };
  for (const auto& c : cases) {
    auto got = SplitLines(c.data, c.max, c.dropCR);
    if (c.err) {
      ASSERT_FALSE(got) << c.name;
      EXPECT_EQ(got.error().Message(), c.err) << c.name;
    } else {
      ASSERT_TRUE(got) << c.name << ": " << got.error().Message();
      EXPECT_EQ(*got, c.want) << c.name;
    }
  }
}

TEST(LineScanner, CountsLinesAndStopsAtAnOverlongOne) {
  // With the limit of 8, "one\n" takes 4 bytes and "three-is-long\n" takes 14. "four\n" would fit,
  // so getting nothing after the failure shows that the scan has ended, not that a later line was
  // too long as well.
  LineScanner sc("one\ntwo\nthree-is-long\nfour\n", 8);
  auto next = [&] { return sc.Next(); };
  EXPECT_EQ(next().value(), "one");
  EXPECT_EQ(sc.Line(), 1u);
  EXPECT_EQ(next().value(), "two");
  EXPECT_EQ(sc.Line(), 2u);
  auto bad = next();
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().Message(), "token too long");
  EXPECT_EQ(sc.Line(), 3u);  // the line that failed, for "%s:%d" contexts
  // Reading stops there: the lines after it are not handed out.
  auto after = next();
  // The call after the error succeeds with no value, just like a normal end, so a caller has to
  // act on the error when it first appears.
  ASSERT_TRUE(after);
  EXPECT_FALSE(after->has_value());
}

TEST(ReadCSV, Records) {
  using Records = std::vector<std::vector<std::string>>;
  struct Case {
    const char* name;
    std::string_view data;
    CSVOptions opt;
    Records want;
  };
  const CSVOptions tsv{.comma = '\t'};
  const CSVOptions any{.fieldsPerRecord = -1};
  // In "a"b",c the quote before b is then kept as text, and the one before the comma closes the
  // field.
  const CSVOptions lazy{.lazyQuotes = true};
  const Case cases[] = {
      {"empty input", "", {}, {}},
      {"plain", "a,b\nc,d\n", {}, {{"a", "b"}, {"c", "d"}}},
      {"no final line end", "a,b\nc,d", {}, {{"a", "b"}, {"c", "d"}}},
      {"crlf", "a,b\r\nc,d\r\n", {}, {{"a", "b"}, {"c", "d"}}},
      {"empty lines skipped", "\na,b\n\n\r\nc,d\n", {}, {{"a", "b"}, {"c", "d"}}},
      {"spaces kept", " a , b \n", {}, {{" a ", " b "}}},
      {"empty fields", ",\n,\n", {}, {{"", ""}, {"", ""}}},
      {"quoted with comma", "\"a,b\",c\n", {}, {{"a,b", "c"}}},
      {"doubled quotes", "\"say \"\"hi\"\"\",x\n", {}, {{"say \"hi\"", "x"}}},
      {"empty quoted", "\"\",x\n", {}, {{"", "x"}}},
      {"quoted over lines", "\"a\nb\",c\n", {}, {{"a\nb", "c"}}},
      {"quoted crlf read as lf", "\"a\r\nb\",c\r\n", {}, {{"a\nb", "c"}}},
      {"tabs", "a\tb,c\n\"x\ty\"\tz\n", tsv, {{"a", "b,c"}, {"x\ty", "z"}}},
      {"any count", "a\nb,c\n", any, {{"a"}, {"b", "c"}}},
      {"lazy bare quote", "a\"b,c\n", lazy, {{"a\"b", "c"}}},
      {"lazy quote inside quotes", "\"a\"b\",c\n", lazy, {{"a\"b", "c"}}},
      {"lazy unterminated", "\"ab\n", lazy, {{"ab\n"}}},
  };
  for (const auto& c : cases) {
    auto got = ReadCSV(c.data, c.opt);
    ASSERT_TRUE(got) << c.name << ": " << got.error().Message();
    EXPECT_EQ(*got, c.want) << c.name;
  }
}

TEST(ReadCSV, Malformed) {
  struct Case {
    std::string_view data;
    CSVOptions opt;
    std::string_view err;
  };
  const Case cases[] = {
      {"a,b\nc\n", {}, "record on line 2: wrong number of fields"},
      {"a,b\n\nc,d,e\n", {}, "record on line 3: wrong number of fields"},
      {"a,b\n", {.fieldsPerRecord = 3}, "record on line 1: wrong number of fields"},
      {"\"x\ny\",z\nq\n", {}, "record on line 3: wrong number of fields"},
      {"ab,c\"d\n", {}, "parse error on line 1, column 5: bare \" in non-quoted-field"},
      {"a,\"b\"c\n", {}, "parse error on line 1, column 5: extraneous or missing \" in quoted-field"},
      {"a\n\"b\nc\"d\n",
       {},
       "record on line 2; parse error on line 3, column 2: extraneous or missing \" in quoted-field"},
      {"\"abc", {}, "parse error on line 1, column 6: extraneous or missing \" in quoted-field"},
      {"x\t\"a\"b\n", {.comma = '\t'}, "parse error on line 1, column 5: extraneous or missing \" in quoted-field"},
  };
  for (const auto& c : cases) {
    auto got = ReadCSV(c.data, c.opt);
    ASSERT_FALSE(got) << c.data;
    EXPECT_EQ(got.error().Message(), c.err) << c.data;
  }
}

}  // namespace
}  // namespace base
