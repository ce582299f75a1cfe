/*
 * Checks matching, error texts and the sharing of a compiled Regex. The matching table runs four
 * query methods on the same pattern and text, so a row shows where searching and whole-text
 * matching differ. Bad patterns are compared by full message, which includes RE2's own wording.
 * The last test matches from several threads through copies of one Regex.
 */
#include "internal/base/regex.h"

#include <gtest/gtest.h>

#include <thread>

namespace base {
namespace {

using Groups = std::optional<std::vector<std::string>>;

TEST(Regex, Matching) {
  struct Case {
    const char* pattern;
    const char* text;
    bool match;
    bool full;
    Groups find;
    Groups findFull;
  };
  // std::nullopt means no match, which differs from Groups({""}), a match of empty text as "x*"
  // gives on "".
  const Case cases[] = {
      {"b+", "abbbc", true, false, Groups({"bbb"}), std::nullopt},
      {"^(\\d+)_(\\d+)X\\.swf$", "10340_0706131721X.swf", true, true,
       Groups({"10340_0706131721X.swf", "10340", "0706131721"}),
       Groups({"10340_0706131721X.swf", "10340", "0706131721"})},
      {"(a)|(b)", "b", true, true, Groups({"b", "", "b"}), Groups({"b", "", "b"})},
      {"a|ab", "ab", true, true, Groups({"a"}), Groups({"ab"})},  // leftmost-first, full match still found
      {"x*", "", true, true, Groups({""}), Groups({""})},
      {"a.c", "a\nc", false, false, std::nullopt, std::nullopt},  // dot stops at line ends
      {"(?s)a.c", "a\nc", true, true, Groups({"a\nc"}), Groups({"a\nc"})},
      {"\\pL+", "\xc3\xa9t\xc3\xa9!", true, false, Groups({"\xc3\xa9t\xc3\xa9"}), std::nullopt},
      {"[[:alpha:]]+", "ab1", true, false, Groups({"ab"}), std::nullopt},
      {"z", "abc", false, false, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    auto re = Regex::Compile(c.pattern);
    ASSERT_TRUE(re) << c.pattern << ": " << re.error().Message();
    EXPECT_EQ(re->Match(c.text), c.match) << c.pattern;
    EXPECT_EQ(re->FullMatch(c.text), c.full) << c.pattern;
    EXPECT_EQ(re->Find(c.text), c.find) << c.pattern;
    EXPECT_EQ(re->FindFull(c.text), c.findFull) << c.pattern;
  }
}

TEST(Regex, BadPatterns) {
  struct Case {
    const char* pattern;
    const char* err;
  };
  // The quoted pattern doubles a backslash and RE2's part does not: the pattern \8 appears first
  // as "\\8" and then as \8.
  const Case cases[] = {
      {"(a", "invalid regexp \"(a\": missing ): (a"},
      {"a**", "invalid regexp \"a**\": bad repetition operator: **"},
      {"(?<x)", "invalid regexp \"(?<x)\": invalid perl operator: (?<"},
      {"\\8", "invalid regexp \"\\\\8\": invalid escape sequence: \\8"},  // no back-references
  };
  for (const auto& c : cases) {
    auto re = Regex::Compile(c.pattern);
    ASSERT_FALSE(re) << c.pattern;
    EXPECT_EQ(re.error().Message(), c.err);
  }
  // Must aborts, so the call runs in a child process whose stderr has to contain this text.
  EXPECT_DEATH(Regex::Must("[z-a]"), "invalid regexp");
}

TEST(Regex, CopiesShareOneProgramAcrossThreads) {
  const Regex re = Regex::Must("(\\w+)@(\\w+)");
  EXPECT_EQ(re.Groups(), 2);
  // std::jthread joins in its destructor, so leaving the test waits for the matching to finish.
  std::vector<std::jthread> threads;
  for (int i = 0; i < 4; i++) {
    // Each thread has its own copy and its own text, so captures mixed up between threads would
    // show.
    threads.emplace_back([copy = re, i] {
      const std::string text = "user" + std::to_string(i) + "@host";
      for (int k = 0; k < 200; k++) ASSERT_EQ(copy.FindFull(text)->at(1), "user" + std::to_string(i));
    });
  }
}

}  // namespace
}  // namespace base
