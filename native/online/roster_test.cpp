/*
 * Checks roster parsing on literal texts, from the announced count and refused entries to the
 * defaults of optional fields, and then the level rule for the secret answer.
 */
#include "native/online/roster.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace online {
namespace {

TEST(Roster, Counts) {
  struct {
    std::string text;
    size_t size;  // SIZE_MAX: invalid
  } cases[] = {
      {"0|0", 0},        {"0|1", SIZE_MAX}, {"0|2|7;Tarn;12", SIZE_MAX},   {"0|1|7;Tarn;12|8;Ilse;3", SIZE_MAX},
      {"0|x", SIZE_MAX}, {"", SIZE_MAX},    {"0|2|7;Tarn;12|8;Ilse;3", 2},
  };
  for (const auto& c : cases) {
    auto r = parseRoster(c.text);
    if (c.size == SIZE_MAX) {
      ASSERT_FALSE(r) << c.text;
      EXPECT_EQ(r.error().Message(), "invalid character list");
    } else {
      ASSERT_TRUE(r) << c.text;
      EXPECT_EQ(r->size(), c.size);
    }
  }
}

TEST(Roster, InvalidEntriesSpoilTheWholeList) {
  const char* bad[] = {
      "7;Tarn",
      "0;Tarn;12",
      "x;Tarn;12",
      "7;;12",
      "7;Tarn;0",
      "7;Tarn;12;81;0;0;0;0;;;;;;deleteLevel=0",
      "7;Tarn;12;81;0;0;0;0;;;;;;deleteLevel=x",
      "7;Tarn;12;81;0;0;0;0;;;;;;deleteLevel=4294967296",
  };
  for (const char* entry : bad) {
    // The good first entry and the matching count of 2 leave the second entry as the only cause of
    // failure.
    EXPECT_FALSE(parseRoster(std::string("0|2|1;Ok;1|") + entry)) << entry;
  }
}

TEST(Roster, Entries) {
  auto r = parseRoster(
      "0|5|7;Tarn;12;81|7;Tarn;12;81;ff;zz;-1|7;Tarn;12|"
      "7;Tarn;12;-81;0;0;0;1,zz,,100000000|7;Tarn;12;x;0;0;0;0;;;;;;deleteLevel=30");
  ASSERT_TRUE(r) << r.error().Message();
  const auto& c = *r;
  EXPECT_EQ(c[0].GFX, 81);
  EXPECT_EQ(c[0].Class, 8);
  EXPECT_EQ(c[0].Sex, 1);
  // Four fields are too few for colours or accessories, so both keep their defaults.
  EXPECT_EQ(c[0].Colors, (std::array<int64_t, 3>{-1, -1, -1}));
  EXPECT_EQ(c[0].Accessories, (std::array<int64_t, 5>{}));
  // ff is 255; the other two fields leave their colours at -1.
  EXPECT_EQ(c[1].Colors, (std::array<int64_t, 3>{255, -1, -1}));
  EXPECT_EQ(c[2].GFX, 0);
  // Division and remainder truncate toward zero, so -81 gives -8 and -1.
  EXPECT_EQ(c[3].Class, -8);
  EXPECT_EQ(c[3].Sex, -1);
  // 100000000 in hex needs 33 bits and is capped at 4294967295; the fifth accessory was not sent.
  EXPECT_EQ(c[3].Accessories, (std::array<int64_t, 5>{1, 0, 0, 4294967295, 0}));
  EXPECT_EQ(c[4].GFX, 0);
  EXPECT_EQ(c[4].DeleteAnswerLevel, 30);
  EXPECT_EQ(c[4].Name, "Tarn");
  EXPECT_EQ(c[4].Level, 12);
  auto other = parseRoster("0|1|7;Tarn;12;x;0;0;0;0;;;;;;other");
  ASSERT_TRUE(other);
  EXPECT_EQ((*other)[0].DeleteAnswerLevel, 0);
}

TEST(Roster, NeedsDeleteAnswer) {
  Character c;
  c.Level = 20;
  EXPECT_TRUE(c.NeedsDeleteAnswer("q"));
  EXPECT_FALSE(c.NeedsDeleteAnswer(""));
  // Level 20 meets the default limit and 19 does not, until a limit of 5 replaces the default.
  c.Level = 19;
  EXPECT_FALSE(c.NeedsDeleteAnswer("q"));
  c.DeleteAnswerLevel = 5;
  EXPECT_TRUE(c.NeedsDeleteAnswer("q"));
}

}  // namespace
}  // namespace online
