/*
 * Checks the attack rules from single texts up to whole tables. The first tests feed decode,
 * fields and fixedZeroDelay with literal input. The Load tests write small SQL dumps from gameData
 * into a temporary folder and read them back, with balance ranks laid over them. LookupTest skips
 * the files: it fills a rules table and a character state by hand and checks which rule lookup
 * picks and how server ranks and boosts alter it. The helper level builds the spell-level texts
 * for all of these.
 */
#include "native/board/attack.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "testkit/sql_writer.h"
#include "testkit/tempdir.h"

namespace board {
namespace {

// A spell-level text: 20 fields, a plain damage effect unless field 0 is
// given, the given fields set.
std::string level(std::map<size_t, std::string> set, size_t count = 20) {
  std::string out;
  // Fields that are not given stay empty but keep their separators. A count of 19 drops the last
  // field and 21 adds an empty one, which gives the wrong lengths some tests need.
  for (size_t k = 0; k < count; ++k) {
    if (k) out += '|';
    // A given field wins over the default even when empty, so {0, ""} produces a level without
    // effects.
    if (auto it = set.find(k); it != set.end()) {
      out += it->second;
    } else if (k == 0) {
      out += "100,1,2,0,0,0";
    }
  }
  return out;
}

TEST(Decode, ReadsTheFieldsOfALevel) {
  auto a = decode(level({{2, "3"},
                         {3, "1"},
                         {4, "5"},
                         {7, "true"},
                         {8, "true"},
                         {9, "TRUE"},
                         {10, "true"},
                         {12, "2"},
                         {13, "1"},
                         {14, "abc"},
                         {15, "CbX!Oc"},
                         {16, "0;5;-3;7"},
                         {17, "4"},
                         {18, "20"}}));
  ASSERT_TRUE(a);
  EXPECT_EQ(a->cost, 3);
  EXPECT_EQ(a->near, 1);
  EXPECT_EQ(a->far, 5);
  EXPECT_TRUE(a->line);
  EXPECT_TRUE(a->los);
  EXPECT_FALSE(a->free);  // only "true" sets a flag
  EXPECT_TRUE(a->boost);
  EXPECT_EQ(a->limit, 2);
  EXPECT_EQ(a->perTarget, 1);
  EXPECT_EQ(a->delay, 0);  // not a number
  // Zones are read in pairs: "Cb" gives C with size 1, "X!" gives none and is skipped, and "Oc"
  // gives O with size 2.
  EXPECT_EQ(a->areas, (std::vector<zone>{{'C', 1}, {'O', 2}}));
  // Of "0;5;-3;7" only the positive states 5 and 7 remain.
  EXPECT_EQ(a->required, (std::vector<int64_t>{5, 7}));
  EXPECT_EQ(a->forbidden, (std::vector<int64_t>{4}));
  EXPECT_EQ(a->level, 20);
  EXPECT_FALSE(a->summon || a->trap || a->effectFree);
}

TEST(Decode, RefusesOtherShapes) {
  // The count must be exactly 20: one field fewer or more refuses the level, even with a valid
  // effect.
  EXPECT_FALSE(decode(level({}, 19)));
  EXPECT_FALSE(decode(level({}, 21)));
  EXPECT_FALSE(decode(level({{0, ""}})));
  EXPECT_FALSE(decode(""));
}

TEST(Decode, EffectFlags) {
  // A summon shows only with a sixth value of 0: the same effect 180 with a 1 there, or with five
  // values, sets nothing. Several effects add up their flags, and "0400" does not count as 400.
  struct {
    std::string effects;
    bool summon, trap, effectFree;
  } cases[] = {
      {"180,1,2,3,4,0", true, false, true},
      {"181,1,2,3,4,0,7,8", true, false, true},
      {"780,1,2,3,4,0", true, false, true},
      {"180,1,2,3,4,1", false, false, false},
      {"180,1,2,3,4", false, false, false},
      {"51,1,2,3,4,0", false, false, true},
      {"185,1,2,3,4,0", false, false, true},
      {"400,1,2,3,4,0", false, true, false},
      {"100,1,2,3,4,0;400,1,2,3,4,0;185,0,0,0,0,0", false, true, true},
      {"0400,1,2,3,4,0", false, false, false},
  };
  for (auto& c : cases) {
    auto a = decode(level({{0, c.effects}}));
    ASSERT_TRUE(a) << c.effects;
    EXPECT_EQ(a->summon, c.summon) << c.effects;
    EXPECT_EQ(a->trap, c.trap) << c.effects;
    EXPECT_EQ(a->effectFree, c.effectFree) << c.effects;
    // The texts leave the free field empty, so a set flag can only come from the effect.
    EXPECT_EQ(a->free, c.effectFree) << c.effects;
  }
}

TEST(Fields, SplitsRowValues) {
  // A value counts only once a separator ends it, so "1, 2" yields just "1" and an unclosed quote
  // yields nothing. In "1, 2), (3, 4);" the bracket ends the 2 and the next comma ends an empty
  // value, which is why "" comes before "(3". Doubled quotes stay as they are, and spaces inside
  // quotes survive because white space is trimmed first.
  struct {
    std::string_view text;
    std::vector<std::string> want;
  } cases[] = {
      {"1, 'abc', 2);", {"1", "abc", "2"}},
      {"'a,b', 'c)d');", {"a,b", "c)d"}},
      {"'l''arc', 3);", {"l''arc", "3"}},
      {"  ' x ' ,2)", {" x ", "2"}},
      {"1, 2), (3, 4);", {"1", "2", "", "(3", "4"}},
      {"1, 2", {"1"}},
      {"'open, 2);", {}},
      {"", {}},
  };
  for (auto& c : cases) EXPECT_EQ(fields(c.text), c.want) << c.text;
}

TEST(FixedZeroDelay, EquippedItemsWithEffect124) {
  // The slots tried lie on both sides of the accepted ranges: 0, 1 and 14 count, while -1, 8 and
  // 15 do not. Effect numbers after the first are hexadecimal, so "1a" is spell 26. "1240" guards
  // against matching 124 as a mere prefix, and the last case shows that a value above 31 bits is
  // refused even when the spell asked for equals it.
  struct {
    const char* name;
    int64_t slot;
    std::string effects;
    int64_t spell;
    bool want;
  } cases[] = {
      {"weapon slot", 1, "124#7#0#0#", 7, true},
      {"first worn slot", 0, "124#7#0#0", 7, true},
      {"last worn slot", 14, "124#7#0#0", 7, true},
      {"slot 8", 8, "124#7#0#0", 7, false},
      {"slot 15", 15, "124#7#0#0", 7, false},
      {"in the bag", -1, "124#7#0#0", 7, false},
      {"hexadecimal spell", 1, "124#1a#0#0", 26, true},
      {"another spell", 1, "124#7#0#0", 8, false},
      {"delay not zero", 1, "124#7#0#1", 7, false},
      {"among other effects", 1, "64#1#2#3#,124#7#0#0#text", 7, true},
      {"three parts", 1, "124#7#0", 7, false},
      {"other effect", 1, "1240#7#0#0,125#7#0#0", 7, false},
      {"bad number", 1, "124#zz#0#0", 7, false},
      {"over 31 bits", 1, "124#80000000#0#0", int64_t(0x80000000), false},
  };
  for (auto& c : cases) {
    online::Item item;
    item.Slot = c.slot;
    item.Effects = c.effects;
    EXPECT_EQ(fixedZeroDelay({item}, c.spell), c.want) << c.name;
  }
}

// The three dumps as the game data has them, and a balance overlay; each
// test changes what it needs before writing them under a root.
struct gameData {
  gameData() {
    races.Columns("PLAYER_RACE", {"ID", "NAME"});
    races.Row("PLAYER_RACE", {1, "Classe", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, level({{2, "4"}, {4, "1"}})});
    spells.Columns("SPELL", {"ID", "NAME", "SPRITE", "SPRITE_INFOS", "SPELL_LVL_1", "SPELL_LVL_2", "SPELL_LVL_3",
                             "SPELL_LVL_4", "SPELL_LVL_5", "SPELL_LVL_6"});
    // Each rank costs its own number, so a test can tell from the cost which rank it got. Rank 3
    // has 19 fields and must be left out without harming its neighbours.
    spells.Row("SPELL", {17, "Sort", 0, "", level({{2, "1"}}), level({{2, "2"}}), level({{2, "3"}}, 19),
                         level({{2, "4"}}), level({{2, "5"}}), level({{2, "6"}})});
    // Only five ranks, so the row has nine values instead of ten and none of its ranks may be
    // loaded.
    spells.Row("SPELL", {18, "Court", 0, "", level({}), level({}), level({}), level({}), level({})});
    items.Row("ITEM_TYPE", {1, "Épée", 0, "Cb"});
    // The second value links the item to its type, and the last text starts with cost, nearest and
    // farthest distance: "4;1;1;0;0;0" costs 4 and reaches exactly 1.
    items.Row("ITEM_TEMPLATE", {40, 1, "Épée", 1, 0, 0, 0, 0, 0, "4;1;1;0;0;0"});
    items.Row("ITEM_TEMPLATE", {41, 2, "Arc", 1, 0, 0, 0, 0, 0, "3;2;6;0;0;0"});
    items.Row("ITEM_TEMPLATE", {42, 9, "Bâton", 1, 0, 0, 0, 0, 0, "3;1;1;0;0;0"});
    items.Row("ITEM_TEMPLATE", {43, 1, "Cassé", 1, 0, 0, 0, 0, 0, "3;1;1;0;0"});
    items.Row("ITEM_TEMPLATE", {44, 3, "Dague", 1, 0, 0, 0, 0, 0, "2;1;1;0;0;0"});
    // The bow's type comes after the bow.
    items.Row("ITEM_TYPE", {2, "Arc", 0, "Lc"});
    items.Row("ITEM_TYPE", {3, "Dague", 0, "C_"});
  }

  void write(const std::filesystem::path& root) const {
    races.Write(root / "sql/donnees/03_races.sql");
    spells.Write(root / "sql/donnees/05_sorts.sql");
    items.Write(root / "sql/donnees/06_objets.sql");
  }

  // Open to the tests, which must change these before calling write; later changes do not reach
  // the files.
  testkit::SqlDump races, spells, items;
  balance::Overlay overlay;
};

TEST(Load, SpellRanksClassAttacksAndWeapons) {
  testkit::TempDir dir;
  gameData data;
  data.write(dir.path());
  auto r = load(dir.path(), data.overlay);
  ASSERT_TRUE(r) << r.error().Message();

  EXPECT_EQ(r->classes.at(1).cost, 4);
  EXPECT_EQ(r->classes.at(1).far, 1);
  EXPECT_EQ(r->spells.at({17, 1}).cost, 1);
  EXPECT_EQ(r->spells.at({17, 6}).cost, 6);
  EXPECT_FALSE(r->spells.contains({17, 3}));  // 19 fields
  EXPECT_FALSE(r->spells.contains({18, 1}));  // a row of 9 values

  // Compared as a whole, so any field not set here must keep its default. The line of sight is
  // expected although the item row does not spell it out.
  attack sword;
  sword.cost = 4;
  sword.near = sword.far = 1;
  sword.los = true;
  sword.areas = {{'C', 1}};
  EXPECT_EQ(r->weapons.at(40), sword);
  // The bow's row stands before its type's row, so this holds only if zones are joined to weapons
  // without relying on row order.
  EXPECT_EQ(r->weapons.at(41).areas, (std::vector<zone>{{'L', 2}}));
  EXPECT_EQ(r->weapons.at(41).far, 6);
  EXPECT_TRUE(r->weapons.at(42).areas.empty());  // no such item type
  EXPECT_TRUE(r->weapons.at(44).areas.empty());  // its zone pair gives no zone
  EXPECT_FALSE(r->weapons.contains(43));         // five weapon parts
}

TEST(Load, BalanceRanksReplaceDumpRanks) {
  testkit::TempDir dir;
  gameData data;
  data.write(dir.path());
  // The dump gives rank 2 a cost of 2, so 9 proves the replacement, while rank 1 must keep its 1.
  data.overlay.Ranks[17][2] = level({{2, "9"}});
  // Spell 90 is in no dump: balance data may add spells as well as replace ranks.
  data.overlay.Ranks[90][1] = level({{2, "8"}});
  auto r = load(dir.path(), data.overlay);
  ASSERT_TRUE(r) << r.error().Message();
  EXPECT_EQ(r->spells.at({17, 2}).cost, 9);
  EXPECT_EQ(r->spells.at({17, 1}).cost, 1);
  EXPECT_EQ(r->spells.at({90, 1}).cost, 8);
}

TEST(Load, Failures) {
  struct {
    const char* name;
    std::function<void(gameData&)> change;
    std::string want;
  } cases[] = {
      {"no class attack", [](gameData& d) { d.races = {}; }, "incomplete combat data"},
      {"no weapon", [](gameData& d) { d.items = {}; }, "incomplete combat data"},
      {"balance ranks alone",
       [](gameData& d) {
         // The overlay still supplies a valid spell 17, yet loading fails: balance ranks do not
         // make up for a dump without spells.
         d.spells = {};
         d.overlay.Ranks[17][1] = level({});
       },
       "incomplete combat data"},
      {"balance rank that does not decode", [](gameData& d) { d.overlay.Ranks[17][2] = level({}, 19); },
       "invalid spell 17 rank 2"},
      {"line over 1 MiB", [](gameData& d) { d.spells.Line(std::string(1 << 20, 'x')); }, "token too long"},
  };
  for (auto& c : cases) {
    testkit::TempDir dir;
    gameData data;
    c.change(data);
    data.write(dir.path());
    auto r = load(dir.path(), data.overlay);
    ASSERT_FALSE(r) << c.name;
    EXPECT_NE(r.error().Message().find(c.want), std::string::npos) << c.name << ": " << r.error().Message();
  }
}

TEST(Load, AMissingDumpIsTheOpenError) {
  testkit::TempDir dir;
  gameData data;
  // Only the first dump exists, so the error must name the second one and keep its NotFound kind.
  data.races.Write(dir.path() / "sql/donnees/03_races.sql");
  auto r = load(dir.path(), data.overlay);
  ASSERT_FALSE(r);
  EXPECT_TRUE(r.error().Is(base::ErrorKind::NotFound)) << r.error().Message();
  EXPECT_NE(r.error().Message().find("05_sorts.sql"), std::string::npos) << r.error().Message();
}

TEST(Load, ReadsWithTheBuiltInBalanceData) {
  testkit::TempDir dir;
  gameData{}.write(dir.path());
  auto r = Load(dir.path());
  ASSERT_TRUE(r) << r.error().Message();
  EXPECT_TRUE(r->weapons.contains(40));
  EXPECT_TRUE(r->classes.contains(1));
  EXPECT_TRUE(r->spells.contains({17, 1}));

  // A second Load must fail once a dump is gone, so the earlier result may not be reused.
  std::filesystem::remove(dir.path() / "sql/donnees/06_objets.sql");
  EXPECT_FALSE(Load(dir.path()));
}

// The rule of a spell for a character that knows spell 17 at rank 2.
class LookupTest : public ::testing::Test {
 protected:
  LookupTest() {
    // Costs 4, reaches 1 to 3, waits 2 turns, needs state 5 and summons, so each later change to
    // one of these values is visible.
    attack a = *decode(level({{0, "180,1,2,3,4,0"}, {2, "4"}, {3, "1"}, {4, "3"}, {14, "2"}, {15, "Cb"}, {16, "5"}}));
    r.spells[{17, 2}] = a;
    // A different cost at rank 1 exposes a lookup that ignores the character's rank.
    r.spells[{17, 1}].cost = 1;
    r.classes[3].cost = 30;
    r.weapons[40].cost = 40;
    // The last resort for spell 0, used when there is neither a weapon nor a class attack.
    r.spells[{0, 1}].cost = 1;
    s.sheet().Spells.push_back({.ID = 17, .Level = 2});
    s.sheet().Class = 3;
  }

  rules r;
  online::State s;
};

TEST_F(LookupTest, TheRankOfTheKnownSpell) {
  auto [a, known] = r.lookup(17, s);
  EXPECT_TRUE(known);
  EXPECT_EQ(a.cost, 4);
  EXPECT_EQ(a.far, 3);
  EXPECT_TRUE(a.summon);

  auto [none, unknown] = r.lookup(99, s);
  EXPECT_FALSE(unknown);
  // An unknown spell comes with an untouched default rule, not with leftovers of another.
  EXPECT_EQ(none, attack{});
}

TEST_F(LookupTest, ServerRanksOverrideTheTable) {
  // Every value here differs from the table's where it can, such as cost 1 against 4 and delay 0
  // against 2. States, zones and the summon flag are not in the text and must survive from the
  // table.
  s.sheet().UpdateSpellRanks(
      R"(17|[{"Rank":2,"Cost":1,"MinRange":2,"MaxRange":4,"Level":3,"Limit":5,"PerTarget":6,"Delay":0,)"
      R"("Line":true,"LOS":true,"Free":false,"Boost":false}])");
  auto [a, known] = r.lookup(17, s);
  EXPECT_TRUE(known);
  EXPECT_EQ(a.cost, 1);
  EXPECT_EQ(a.near, 2);
  EXPECT_EQ(a.far, 4);
  EXPECT_EQ(a.level, 3);
  EXPECT_EQ(a.limit, 5);
  EXPECT_EQ(a.perTarget, 6);
  EXPECT_EQ(a.delay, 0);
  EXPECT_TRUE(a.line);
  EXPECT_TRUE(a.los);
  EXPECT_TRUE(a.free);  // an effect needs a free cell
  EXPECT_TRUE(a.summon);
  EXPECT_EQ(a.required, (std::vector<int64_t>{5}));
  EXPECT_EQ(a.areas, (std::vector<zone>{{'C', 1}}));
}

TEST_F(LookupTest, NoServerOverrideBeyondRank6) {
  s.sheet().Spells[0].Level = 7;
  r.spells[{17, 7}].cost = 7;
  // Were the rank cut down to 6 when searching the server's ranks, the cost would come out as 1
  // instead of 7.
  s.sheet().UpdateSpellRanks(R"(17|[{"Rank":6,"Cost":1,"MinRange":0,"MaxRange":1}])");
  auto [a, known] = r.lookup(17, s);
  EXPECT_TRUE(known);
  EXPECT_EQ(a.cost, 7);
}

TEST_F(LookupTest, EffectiveValuesApplyToSpellsOnly) {
  // Boosts are indexed by effect number minus 281. The cost falls from 4 to 1 and the far range
  // grows from 3 to 5, although the rule's own boost flag is unset; the near range stays.
  s.sheet().SpellBoosts[17][285 - 281] = 3;  // cost
  s.sheet().SpellBoosts[17][281 - 281] = 2;  // range
  s.sheet().SpellBoosts[0][285 - 281] = 1;
  auto [a, known] = r.lookup(17, s);
  EXPECT_EQ(a.cost, 1);
  EXPECT_EQ(a.far, 5);
  EXPECT_EQ(a.near, 1);
  // Spell 0 has a cost boost of 1, yet the class attack keeps its full 30.
  EXPECT_EQ(r.lookup(0, s).first.cost, 30);
}

TEST_F(LookupTest, TheAttackWithoutASpell) {
  auto item = [](int64_t id, int64_t tmpl, int64_t slot) {
    online::Item i;
    i.ID = id;
    i.Template = tmpl;
    i.Slot = slot;
    return i;
  };
  // The first item in slot 1 settles the matter: template 41 has no weapon rule, so the answer is
  // unknown, with no fallback to the next item or to the class. Only an empty slot 1 leads on to
  // the class attack.
  struct {
    const char* name;
    std::vector<online::Item> items;
    bool noClass;
    int64_t cost;
    bool known;
  } cases[] = {
      {"weapon in slot 1", {item(1, 50, 3), item(2, 40, 1)}, false, 40, true},
      {"the first item in slot 1 decides", {item(1, 41, 1), item(2, 40, 1)}, false, 0, false},
      {"no weapon: the class attack", {item(1, 40, 3)}, false, 30, true},
      {"no class attack either", {}, true, 1, true},
  };
  for (auto& c : cases) {
    s.sheet().Items = c.items;
    // Class 8 has no rule, which leaves the stored rank 1 of spell 0 with cost 1.
    s.sheet().Class = c.noClass ? 8 : 3;
    auto [a, known] = r.lookup(0, s);
    EXPECT_EQ(a.cost, c.cost) << c.name;
    EXPECT_EQ(known, c.known) << c.name;
  }
  // With that last entry gone too, spell 0 itself becomes unknown.
  r.spells.erase({0, 1});
  s.sheet().Class = 8;
  EXPECT_FALSE(r.lookup(0, s).second);
}

}  // namespace
}  // namespace board
