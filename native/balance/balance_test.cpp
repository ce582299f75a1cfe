/*
 * Feeds Decode small JSON texts and compares the resulting maps or the error message, then checks
 * the text built into the program. The refused texts go from broken syntax through wrong container
 * types and bad keys to bad values, and the expected fragments show the path of keys that the
 * decoder puts in front of the cause.
 */
#include "native/balance/balance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(BalanceTest, DecodesEveryMember) {
  // The key -7 shows that negative ids are accepted, its six levels that the list has no fixed
  // length, and "comment" that an unknown member does no harm even when it is not an object.
  auto o = balance::Decode(R"({
  "levels": {"1138": [250, 250, 250, 250, 250], "-7": [1, 2, 3, 4, 5, 6]},
  "monsters": {"1138": "Broutard royal"},
  "ranks": {"17": {"1": "a|b|3|1|4|0", "6": "x"}},
  "spells": {"15": "Flèche", "100001": "Sort"},
  "comment": 3
})");
  ASSERT_TRUE(o) << o.error().Message();
  EXPECT_EQ(o->Levels.at(1138), (std::vector<int64_t>{250, 250, 250, 250, 250}));
  EXPECT_EQ(o->Levels.at(-7).size(), 6u);
  EXPECT_EQ(o->Monsters.at(1138), "Broutard royal");
  EXPECT_EQ(o->Ranks.at(17).at(1), "a|b|3|1|4|0");
  EXPECT_EQ(o->Ranks.at(17).at(6), "x");
  EXPECT_EQ(o->Spells.at(15), "Flèche");
  EXPECT_EQ(o->Spells.at(100001), "Sort");
}

TEST(BalanceTest, MissingMembersAreEmpty) {
  auto o = balance::Decode("{}");
  ASSERT_TRUE(o);
  EXPECT_TRUE(o->Spells.empty() && o->Monsters.empty() && o->Levels.empty() && o->Ranks.empty());
}

// The second text lacks its last closing brace. The keys " 1" and "1.5" show that a key must be an
// integer from its first character to its last.
TEST(BalanceTest, RefusesMalformedTexts) {
  struct Case {
    const char* text;
    const char* want;  // part of the error text
  };
  for (const Case& c : std::vector<Case>{
           {"", "not JSON"},
           {"{\"spells\": {\"1\": \"a\"}", "not JSON"},
           {"[]", "not an object"},
           {R"({"spells": []})", "spells: not an object"},
           {R"({"spells": {"x1": "a"}})", "spells: key \"x1\""},
           {R"({"spells": {" 1": "a"}})", "key \" 1\""},
           {R"({"spells": {"1.5": "a"}})", "key \"1.5\""},
           {R"({"monsters": {"5": 5}})", "monsters: 5: not a text"},
           {R"({"levels": {"5": 5}})", "levels: 5: not a list"},
           {R"({"levels": {"5": [1, "2"]}})", "levels: 5: not an integer"},
           {R"({"levels": {"5": [1, 2.5]}})", "not an integer"},
           {R"({"ranks": {"5": "a|b"}})", "ranks: 5: not an object"},
           {R"({"ranks": {"5": {"one": "a"}}})", "ranks: 5: key \"one\""},
           {R"({"ranks": {"5": {"1": null}}})", "ranks: 5: 1: not a text"},
       }) {
    auto o = balance::Decode(c.text);
    ASSERT_FALSE(o) << c.text;
    // A search instead of a comparison, because the message also carries the "balance: " prefix
    // and, for a bad key, the parser's own reason.
    EXPECT_NE(o.error().Message().find(c.want), std::string::npos) << c.text << " -> " << o.error().Message();
  }
}

TEST(BalanceTest, BuiltinTextDecodes) {
  // Decoded directly first: a bad text then fails this assertion with its message, whereas Builtin
  // would end the test process.
  auto decoded = balance::Decode(balance::builtinText());
  ASSERT_TRUE(decoded) << decoded.error().Message();
  const balance::Overlay& o = balance::Builtin();
  EXPECT_EQ(o.Levels.at(1138), (std::vector<int64_t>{250, 250, 250, 250, 250}));
  // Every named monster has grade levels.
  for (const auto& [id, name] : o.Monsters) EXPECT_TRUE(o.Levels.contains(id)) << id;
  // Every spell with rank texts has exactly the ranks 1 to 6.
  for (const auto& [spell, ranks] : o.Ranks) {
    EXPECT_EQ(ranks.size(), 6u) << spell;
    EXPECT_EQ(ranks.begin()->first, 1) << spell;
  }
}

}  // namespace
