/*
 * Feeds packet texts to the sheet updater and checks the fields that result. Most tests pair
 * accepted packets with malformed ones and require the latter to leave the sheet as it was, since
 * partial updates are the main risk. The later tests go through the full state for accessories and
 * life regeneration, and the last one fixes how parseNumbers treats its targets on failure. Each
 * test builds its own records, so they can run in any order.
 */
#include "native/online/stats.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "native/online/cells.h"
#include "native/online/fields.h"
#include "native/online/state.h"

namespace online {
namespace {

using testing::ElementsAre;

// "As" with the given number of "|"-separated fields: experience, ducats,
// boost, spell points, an unread field, life, energy, initiative,
// prospecting, then breakdown entries k,1,0,0 for k = 0, 1, ...
std::string characteristics(size_t fields) {
  std::string p = "As100,50,200|1000|3|2|x|40,90|5000,10000|120|100";
  // Entry k totals k + 1, which tells neighbouring entries apart: Intelligence, entry 7, must read
  // 8.
  for (size_t k = 9; k < fields; ++k) p += "|" + std::to_string(k - 9) + ",1,0,0";
  return p;
}

TEST(Characteristics, FieldCountDecidesTheBreakdown) {
  struct {
    size_t fields;
    int64_t statCount;
    bool hasSummonLimit;
  } cases[] = {{17, 8, false}, {18, 9, false}, {19, 10, true}, {51, 42, true}, {60, 42, true}};
  // 17 fields stop before Range and SummonLimit, which stay 0. 60 fields offer 51 entries, of
  // which 42 are kept.
  for (const auto& c : cases) {
    Stats s;
    s.updateStats(characteristics(c.fields));
    EXPECT_EQ(s.StatCount, c.statCount) << c.fields;
    EXPECT_EQ(s.HasSummonLimit, c.hasSummonLimit) << c.fields;
    EXPECT_EQ(s.AP, 0 + 1);
    EXPECT_EQ(s.Intelligence, 7 + 1);
    EXPECT_EQ(s.Range, c.statCount > 8 ? 9 : 0) << c.fields;
    EXPECT_EQ(s.SummonLimit, c.statCount > 9 ? 10 : 0) << c.fields;
    if (c.statCount == 42) {
      EXPECT_EQ(s.Breakdown[41].Base, 41);
    }
  }
  Stats s;
  s.updateStats(characteristics(16));
  EXPECT_EQ(s.XP, 0) << "16 fields are ignored";
}

TEST(Characteristics, ReadsEveryScalarAndKeepsTheRest) {
  Stats s;
  s.Name = "Bob";
  s.Items.push_back(Item{1, 2, 3, -1, ""});
  s.updateStats(characteristics(19) + "|");
  EXPECT_EQ(s.StatCount, 10) << "one trailing bar is dropped";
  EXPECT_EQ(s.XP, 100);
  EXPECT_EQ(s.MinXP, 50);
  EXPECT_EQ(s.MaxXP, 200);
  EXPECT_EQ(s.Ducats, 1000);
  EXPECT_EQ(s.Boost, 3);
  EXPECT_EQ(s.SpellPoints, 2);
  EXPECT_EQ(s.HP, 40);
  EXPECT_EQ(s.MaxHP, 90);
  EXPECT_EQ(s.Energy, 5000);
  EXPECT_EQ(s.MaxEnergy, 10000);
  EXPECT_EQ(s.Initiative, 120);
  EXPECT_EQ(s.Prospecting, 100);
  EXPECT_EQ(s.Name, "Bob");
  EXPECT_EQ(s.Items.size(), 1u);
}

TEST(Characteristics, OneBadNumberLeavesTheSheetAlone) {
  std::string good = characteristics(19);
  // The first text lacks the third experience number, the second appends an entry with three parts
  // instead of four, and the third drops the maximum from the life field.
  std::vector<std::string> bad = {
      "As1,2" + good.substr(good.find('|')),  // two experience numbers
      good + "|1,2,3",                        // a short breakdown entry, read as entry 10
      good.substr(0, good.find("|40,90")) + "|40|5000,10000" + good.substr(good.find("|120")),
  };
  for (const auto& p : bad) {
    Stats s;
    // A value no packet here carries; it survives only if nothing was assigned.
    s.HP = 7;
    s.updateStats(p);
    EXPECT_EQ(s.HP, 7) << p;
    EXPECT_EQ(s.StatCount, 0) << p;
  }
  Stats s;
  std::string entry = characteristics(17);
  // The pattern is 8 characters long and first occurs at entry 0, the source of AP. The new parts
  // add up to 10 + 5 + 0 - 2 = 13.
  entry.replace(entry.find("|0,1,0,0"), 8, "|10,5,0,-2");
  s.updateStats(entry);
  EXPECT_EQ(s.Breakdown[0].Total(), 13);
  EXPECT_EQ(s.AP, 13);
}

TEST(Characteristics, TotalsStopAtTheEndsOfTheRange) {
  struct {
    StatParts parts;
    int64_t total;
  } cases[] = {
      {{INT64_MAX, INT64_MAX, -5, 0}, INT64_MAX},
      {{INT64_MIN, -1, 0, 0}, INT64_MIN},
      {{INT64_MAX, 1, -1, 0}, INT64_MAX},
      {{INT64_MIN, INT64_MAX, 1, 0}, 0},
  };
  // Only the final sum is limited, not each step: the largest value plus 1 minus 1 comes out
  // exact, and the two ends plus 1 give 0.
  for (const auto& c : cases) EXPECT_EQ(c.parts.Total(), c.total);
}

TEST(CharacterPacket, BuildsANewSheet) {
  Stats s;
  // Fills the parts that the packet does not carry, to show that they are dropped with the old
  // sheet while LevelRevision is kept.
  s.Spells.push_back({1, 1, 1});
  s.SpellBoosts[1] = {};
  s.ItemSets[2] = {};
  s.UpdateSpellRanks("3|[{\"Rank\":1}]");
  s.LevelRevision = 4;
  // The item numbers are hexadecimal, so 1a and 2b read as 26 and 43. The piece "bad" is skipped,
  // and the second 1a takes over the first position with quantity 5 and slot 1.
  s.updateStats("ASK|7|Bob|12|3|1|30|a|b|c|1a~2b~1~~;bad;1a~2b~5~1~fx;2~3~1~~");
  EXPECT_EQ(s.Name, "Bob");
  EXPECT_EQ(s.Level, 12);
  EXPECT_EQ(s.Class, 3);
  EXPECT_EQ(s.Sex, 1);
  EXPECT_EQ(s.GFX, 30);
  EXPECT_THAT(s.Items, ElementsAre(Item{26, 43, 5, 1, "fx"}, Item{2, 3, 1, -1, ""}))
      << "a repeated id replaces the earlier item in its place";
  EXPECT_TRUE(s.Spells.empty());
  EXPECT_TRUE(s.SpellBoosts.empty());
  EXPECT_TRUE(s.ItemSets.empty());
  EXPECT_FALSE(s.SpellRank(3, 1).second);
  EXPECT_EQ(s.LevelRevision, 4u) << "the level counter never goes back";
}

TEST(CharacterPacket, MalformedOnesAreIgnored) {
  // In turn: nine fields instead of ten, a level that is not a number, and a subtype other than K.
  for (std::string p : {"ASK|7|Bob|12|3|1|30|a|b|c", "ASK|7|Bob|x|3|1|30|a|b|c|", "ASx|7|Bob|12|3|1|30|a|b|c|"}) {
    Stats s;
    s.Name = "Old";
    s.updateStats(p);
    EXPECT_EQ(s.Name, "Old") << p;
  }
  Stats s;
  // The item list is "x|y|1~1~1~~" here. Its id part "x|y|1" is no number, so the sheet is
  // accepted without items.
  s.updateStats("ASK|7|Bob|12|3|1|30|a|b|c|x|y|1~1~1~~");
  EXPECT_EQ(s.Name, "Bob") << "the tenth field keeps every further bar";
  EXPECT_TRUE(s.Items.empty());
}

TEST(InventoryItem, Texts) {
  struct {
    std::string_view text;
    std::optional<Item> item;
  } cases[] = {
      {"1a~2b~1~~", Item{26, 43, 1, -1, ""}},
      {"1A~2B~1~~a~b", Item{26, 43, 1, -1, "a~b"}},
      {"1~2~3~39~", Item{1, 2, 3, 57, ""}},
      {"1a~2b~1~3", std::nullopt},
      {"1a~2b~0~~", std::nullopt},
      {"1~2~3~3a~", std::nullopt},
      {"0~2~3~~", std::nullopt},
      {"1~0~3~~", std::nullopt},
      {"-1~2~3~~", std::nullopt},
      {"+1~2~3~~", std::nullopt},
      {"1~2~3~x~", std::nullopt},
      {"8000000000000000~2~3~~", std::nullopt},
      {"", std::nullopt},
  };
  // The rows fix the edges. An empty slot reads as -1, 39 is slot 57 and the highest one taken, 3a
  // is refused, signs are refused, and the effects keep their own "~". Sixteen digits starting
  // with 8 exceed a signed 64-bit id.
  for (const auto& c : cases) EXPECT_EQ(decodeInventoryItem(c.text), c.item) << c.text;
}

TEST(InventoryItem, AddedReplacedAndCounted) {
  Stats s;
  // Empty pieces and the item with template 0 are skipped without losing the valid ones around
  // them.
  s.updateStats("OAKO1~a~1~~;2~b~1~~;;3~0~1~~;");
  s.updateStats("OCK1~c~4~~new");
  // These two lack the "KO" and "K" that must follow the packet type, so neither changes item 1
  // nor adds item 5.
  s.updateStats("OAx1~d~1~~");
  s.updateStats("OCx5~d~1~~");
  EXPECT_THAT(s.Items, ElementsAre(Item{1, 12, 4, -1, "new"}, Item{2, 11, 1, -1, ""}));
  s.updateStats("OQ2|9");
  // Zero and negative quantities are ignored: they do not remove the item, which takes an "OR"
  // packet.
  s.updateStats("OQ1|0");
  s.updateStats("OQ1|-3");
  EXPECT_EQ(s.Items[0].Quantity, 4);
  EXPECT_EQ(s.Items[1].Quantity, 9);
  s.updateStats("OR99");
  s.updateStats("OR1");
  EXPECT_THAT(s.Items, ElementsAre(Item{2, 11, 9, -1, ""}));
}

TEST(InventoryItem, Moves) {
  auto sheet = [] {
    Stats s;
    // Three items hold slots 3, 36 and 40, and item 9 has none; the expected lists below follow
    // this order.
    s.Items = {Item{12, 1, 1, 3, ""}, Item{7, 1, 1, 36, ""}, Item{8, 1, 1, 40, ""}, Item{9, 1, 1, -1, ""}};
    return s;
  };
  auto slots = [](const Stats& s) {
    std::vector<int64_t> out;
    for (const auto& i : s.Items) out.push_back(i.Slot);
    return out;
  };
  struct {
    std::string packet;
    std::vector<int64_t> slots;
  } cases[] = {
      {"OM12|", {-1, 36, 40, -1}},  {"OM12|57", {57, 36, 40, -1}}, {"OM12|58", {3, 36, 40, -1}},
      {"OM12|-2", {3, 36, 40, -1}}, {"OM12", {3, 36, 40, -1}},     {"OMc|1", {3, 36, 40, -1}},
      {"OM7|40", {3, 40, 36, -1}},  {"OM9|40", {3, 36, 40, 40}},   {"OM7|1", {3, 1, 40, -1}},
  };
  // Ids and slots are decimal here, so "c" does not find item 12. An empty slot means -1, and 57
  // is again the last one allowed. Item 7 moved onto 40 swaps with item 8, while item 9, which has
  // no slot, ends up sharing 40 with it.
  for (const auto& c : cases) {
    Stats s = sheet();
    s.updateStats(c.packet);
    EXPECT_EQ(slots(s), c.slots) << c.packet;
  }
}

TEST(Spells, ListAndUpdates) {
  auto slot = [](int v) { return std::string(1, CellChar(v)); };
  Stats s;
  // Slot 0, the piece "x" and a slot of two characters are refused. The second 17 replaces the
  // first in place, giving level 4 and slot 5.
  s.updateStats("SL17~3~" + slot(1) + ";18~1~" + slot(2) + ";19~1~" + slot(0) + ";x;20~1~ab;17~4~" + slot(5));
  ASSERT_EQ(s.Spells.size(), 2u);
  EXPECT_EQ(s.Spells[0].ID, 17);
  EXPECT_EQ(s.Spells[0].Level, 4);
  EXPECT_EQ(s.Spells[0].Slot, 5);
  // Level 7 is past the last rank, spell 99 is not held, and the third packet lacks its K, so
  // level 4 stays.
  s.updateStats("SUK17~7");
  s.updateStats("SUK99~2");
  s.updateStats("SUx17~2");
  EXPECT_EQ(s.Spells[0].Level, 4);
  s.updateStats("SUK17~6");
  EXPECT_EQ(s.Spells[0].Level, 6);
  // Two "~" make this a full spell text, so unlike "99~2" it adds a spell that was not held.
  s.updateStats("SUK21~2~" + slot(63));
  ASSERT_EQ(s.Spells.size(), 3u);
  EXPECT_EQ(s.Spells[2].Slot, 63);
  s.updateStats("SL");
  EXPECT_TRUE(s.Spells.empty());
}

TEST(Spells, Boosts) {
  Stats s;
  s.updateStats("SB285;17;1");
  s.updateStats("SB293;17;-4");
  // Effects just outside 281 to 293, spell 0, a missing value and a value that is not a number;
  // the size check shows that none of them created an entry.
  for (std::string p : {"SB280;17;1", "SB294;17;1", "SB285;0;1", "SB285;17", "SB285;17;x"}) s.updateStats(p);
  ASSERT_EQ(s.SpellBoosts.size(), 1u);
  std::array<int64_t, 13> want{};
  // The element is the effect minus 281: 285 gives 4 and 293 gives 12.
  want[4] = 1;
  want[12] = -4;
  EXPECT_EQ(s.SpellBoosts[17], want);
}

TEST(Spells, Ranks) {
  Stats s;
  // One bad record, a repeated rank, an empty list or more than six records refuse the whole text,
  // so no partial array is stored.
  for (std::string p : {
           "SX3|[]",
           "SX3|[{},{},{},{},{},{},{}]",
           "SX3|[{\"Rank\":1},{\"rank\":1}]",
           "SX3|[{\"Rank\":1,\"MinRange\":3,\"MaxRange\":2}]",
           "SX3|[{\"Rank\":1,\"Cost\":-1}]",
           "SX3|[{\"Rank\":7}]",
           "SX3|[{\"Rank\":1,\"Cost\":\"2\"}]",
           "SX3|[{\"Rank\":1.5}]",
           "SX3|[{\"Rank\":1,\"Effects\":[\"a\",\"b\",\"c\"]}]",
           "SX3|[1]",
           "SX3|{\"Rank\":1}",
           "SX3|[{\"Rank\":1}",
           "SX0|[{\"Rank\":1}]",
           "SX3[{\"Rank\":1}]",
       }) {
    s.updateStats(p);
    EXPECT_TRUE(s.spellRanks.empty()) << p;
  }
  // Key names are matched without regard to case and unknown keys are skipped. Only rank 2 is
  // described, so levels 0, 1 and 7 report nothing.
  s.updateStats(
      "SX3|[{\"RANK\":2,\"cost\":4,\"minrange\":1,\"MaxRange\":6,\"Line\":true,\"LOS\":true,\"stop\":true,"
      "\"Effects\":[\"100#2\",\"100#4\"],\"unknown\":[1]}]");
  EXPECT_FALSE(s.SpellRank(3, 1).second);
  EXPECT_FALSE(s.SpellRank(3, 0).second);
  EXPECT_FALSE(s.SpellRank(3, 7).second);
  EXPECT_FALSE(s.SpellRank(4, 2).second);
  auto [r, ok] = s.SpellRank(3, 2);
  ASSERT_TRUE(ok);
  EXPECT_EQ(r.Cost, 4);
  EXPECT_EQ(r.MinRange, 1);
  EXPECT_EQ(r.MaxRange, 6);
  EXPECT_TRUE(r.Line && r.LOS && r.Stop);
  EXPECT_FALSE(r.Free || r.Boost);
  EXPECT_EQ(r.Effects[1], "100#4");

  // The clone shares the rank array with the sheet. The next packet gives the sheet a new array,
  // and the clone goes on holding the old one.
  Stats copy = s.Clone();
  s.updateStats("SX3|[{\"Rank\":1}]");
  EXPECT_TRUE(copy.SpellRank(3, 2).second) << "a stored array is replaced, never changed";
  EXPECT_FALSE(s.SpellRank(3, 2).second);
}

TEST(ItemSets, PutOnAndTakenOff) {
  Stats s;
  s.updateStats("OS+5|100;101|");
  ASSERT_TRUE(s.ItemSets.contains(5));
  EXPECT_EQ(s.ItemSets[5].Templates, (std::array<int64_t, 8>{100, 101}));
  EXPECT_EQ(s.ItemSets[5].Effects, "");
  // Set 5 must survive each of these: a repeated piece, nine pieces, a third bar, a missing second
  // bar, template 0, set 0, a removal with extra text, an unknown sign and a removal without an
  // id.
  for (std::string p : {"OS+5|100;100|x", "OS+5|1;2;3;4;5;6;7;8;9|x", "OS+5|100|x|y", "OS+5|100", "OS+5|0|x",
                        "OS+0|1|x", "OS-5|1", "OS*5", "OS-"}) {
    s.updateStats(p);
    EXPECT_EQ(s.ItemSets.size(), 1u) << p;
    EXPECT_EQ(s.ItemSets[5].Templates[0], 100) << p;
  }
  s.updateStats("OS+5|1;2;3;4;5;6;7;8|bonus");
  EXPECT_EQ(s.ItemSets[5].Templates[7], 8);
  EXPECT_EQ(s.ItemSets[5].Effects, "bonus");
  s.updateStats("OS-5");
  EXPECT_TRUE(s.ItemSets.empty());
}

TEST(SheetPackets, LevelAndWeight) {
  Stats s;
  // Levels below 1 and texts that are not numbers must not raise the counter either, or screens
  // would see a change that did not happen.
  for (std::string p : {"AN0", "ANx", "AN-2"}) s.updateStats(p);
  EXPECT_EQ(s.LevelRevision, 0u);
  s.updateStats("AN12");
  EXPECT_EQ(s.Level, 12);
  EXPECT_EQ(s.LevelRevision, 1u);
  s.updateStats("Ow10|x");
  EXPECT_EQ(s.Weight, 0) << "the weight is kept unless both numbers read";
  s.updateStats("Ow10|800");
  EXPECT_EQ(s.Weight, 10);
  EXPECT_EQ(s.MaxWeight, 800);
}

TEST(Accessories, ReachTheActorAndTheFighter) {
  State st;
  st.Actors[5].ID = 5;
  st.Fighters[5].ID = 5;
  // Three values instead of five, a missing bar and a bad id are refused. In the valid packet the
  // values are hexadecimal, so a reads as 10.
  st.updateStats("Oa5|1,2,3");
  st.updateStats("Oa5a,0,0,0,1");
  st.updateStats("Oax|a,0,0,0,1");
  EXPECT_EQ(st.Actors[5].Accessories, (std::array<int64_t, 5>{}));
  st.updateStats("Oa5|a,0,0,0,1");
  EXPECT_EQ(st.Actors[5].Accessories, (std::array<int64_t, 5>{10, 0, 0, 0, 1}));
  EXPECT_EQ(st.Fighters[5].Accessories, (std::array<int64_t, 5>{10, 0, 0, 0, 1}));
  // An unknown actor is not created by its accessories.
  st.updateStats("Oa6|a,0,0,0,1");
  EXPECT_FALSE(st.Actors.contains(6));
}

TEST(Health, Regeneration) {
  base::FakeClock clock;
  const base::Time start = clock.Now();
  State st;
  st.HP = 50;
  st.MaxHP = 100;
  st.regenStart = start;
  st.regenInterval = std::chrono::seconds(1);
  struct {
    base::Duration after;
    int64_t hp;
  } cases[] = {{std::chrono::milliseconds(10'500), 60},
               {std::chrono::seconds(80), 100},
               {base::Duration::zero(), 50},
               {-std::chrono::seconds(5), 50}};
  // One point for each whole interval: 10.5 seconds give 10, 80 seconds would give 130 but stop at
  // MaxHP, and a moment before the start gives none.
  for (const auto& c : cases) EXPECT_EQ(st.healthAt(start.Add(c.after)), c.hp) << c.after.count();

  State still = st;
  // A zero interval or a zero start time means no regeneration, whatever time has passed.
  still.regenInterval = base::Duration::zero();
  EXPECT_EQ(still.healthAt(start.Add(std::chrono::seconds(30))), 50);
  State never = st;
  never.regenStart = {};
  EXPECT_EQ(never.healthAt(start.Add(std::chrono::seconds(30))), 50);

  // Life points from the server may sit at the ends of the 64-bit range.
  State extreme = st;
  // The distance from HP to MaxHP does not fit in 64 signed bits here, so the limit cannot be
  // found by plain subtraction.
  extreme.HP = INT64_MIN;
  extreme.MaxHP = INT64_MAX;
  EXPECT_EQ(extreme.healthAt(start.Add(std::chrono::seconds(30))), INT64_MIN + 30);
  extreme.regenInterval = std::chrono::nanoseconds(1);
  // A hundred years of 365 days are 3,153,600,000 seconds, and with an interval of one nanosecond
  // that count times 10^9 is the gain.
  EXPECT_EQ(extreme.healthAt(start.Add(std::chrono::hours(24 * 365 * 100))), INT64_MIN + 3'153'600'000'000'000'000);
}

// The number of parts is checked before anything is written, but a bad part leaves the earlier
// targets changed. Callers that need all or nothing must read into temporaries.
TEST(ParseNumbers, WritesAsItGoes) {
  int64_t a = -1, b = -1;
  EXPECT_FALSE(parseNumbers("4|x", '|', {&a, &b}));
  EXPECT_EQ(a, 4);
  EXPECT_EQ(b, -1);
  a = -1;
  EXPECT_FALSE(parseNumbers("1|2|3", '|', {&a, &b}));
  EXPECT_EQ(a, -1);
  EXPECT_TRUE(parseNumbers("-3|+4", '|', {&a, &b}));
  EXPECT_EQ(a, -3);
  EXPECT_EQ(b, 4);
  EXPECT_FALSE(parseNumbers("", '|', {&a}));
  EXPECT_FALSE(parseNumbers(" 1", '|', {&a}));
}

}  // namespace
}  // namespace online
