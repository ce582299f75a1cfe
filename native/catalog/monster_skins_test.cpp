/*
 * Checks MonsterSkins from file to result: the tests add rows to dump_ through monster, group and
 * place, then load writes the dump to disk and reads it back. The order of these calls matters,
 * since the results list looks in the order first met. Colour parsing and row errors are tested
 * through the same path, because the functions behind them are not in the header.
 */
#include "native/catalog/monster_skins.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "internal/base/format.h"
#include "internal/base/parse.h"
#include "testkit/sql_writer.h"
#include "testkit/tempdir.h"

namespace {

using catalog::MonsterSkin;
using Skins = std::vector<MonsterSkin>;

class MonsterSkinsTest : public ::testing::Test {
 protected:
  void monster(int64_t id, int64_t gfx, std::string colors) {
    // The values stand where tables::row looks for them: gfx third and the colours fourth.
    dump_.Row("MONSTER_TEMPLATE", {id, "Monstre", gfx, colors, 1, "grades"});
  }
  void group(int64_t id, std::string members) { dump_.Row("MONSTER_GROUP", {id, 0, 1, "x", members, 0}); }
  void place(int64_t map, int64_t group) { dump_.Row("MONSTER_GROUP_POSITION", {map, 100, group}); }
  auto load() {
    dump_.Write(path());
    return catalog::MonsterSkins(path());
  }
  std::string path() const { return dir_.file("sql/donnees/08_monstres.sql"); }

  testkit::TempDir dir_;
  testkit::SqlDump dump_;
};

TEST_F(MonsterSkinsTest, Colours) {
  struct Case {
    std::string text;
    std::array<int64_t, 3> want;
  };
  std::vector<Case> cases = {
      {"-1,-1,-1", {-1, -1, -1}},
      {"ff0000,-1,00ff00", {16711680, -1, 65280}},
      {"FFFFFF,0,1", {16777215, 0, 1}},
      {"1000000,-1,-1", {-1, -1, -1}},
      {"0ff0000,1,1", {-1, -1, -1}},
      {"zz,1,1", {-1, -1, -1}},
      {"1,1,-2", {-1, -1, -1}},
      {"1,,1", {-1, -1, -1}},
      {"ff0000,00ff00", {-1, -1, -1}},
      {"1,2,3,4", {-1, -1, -1}},
      {"", {-1, -1, -1}},
  };
  // Every case gets its own monster, group and map, so one load covers them all: case 0 is monster
  // 1 with GFX 100, in group 1 on map 1000.
  for (size_t i = 0; i < cases.size(); ++i) {
    monster(int64_t(i + 1), int64_t(100 + i), cases[i].text);
    group(int64_t(i + 1), std::to_string(i + 1));
    place(int64_t(1000 + i), int64_t(i + 1));
  }
  auto skins = load();
  ASSERT_TRUE(skins) << skins.error().Message();
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(skins->at(int64_t(1000 + i)), (Skins{{int64_t(100 + i), cases[i].want}})) << cases[i].text;
  }
}

TEST_F(MonsterSkinsTest, JoinsGroupsOnMaps) {
  // Positions and groups before the templates: everything joins at the end.
  place(7411, 2);
  place(7411, 1);
  place(7411, 2);
  place(7411, 9);  // a group without row
  place(7412, 3);  // members without template
  place(7413, 4);  // only graphic 0
  // Reduces to 31 and 32: the second 31 is a duplicate, and "bad" and ",4" name no monster.
  group(1, "31,1,5|32x2,3|31,2,5|bad|,4");
  group(2, "33|32");
  group(3, "77|78");
  group(4, "34");
  monster(31, 1563, "-1,-1,-1");
  monster(32, 1564, "ff,-1,-1");
  monster(33, 1563, "-1,-1,-1");  // same look as 31
  monster(34, 0, "-1,-1,-1");
  auto skins = load();
  ASSERT_TRUE(skins) << skins.error().Message();
  // Group 2 is placed first and gives 1563 from monster 33, then 1564. Group 1 adds nothing, since
  // 31 looks like 33, and neither does the second placement of group 2.
  EXPECT_EQ(skins->at(7411), (Skins{{1563, {-1, -1, -1}}, {1564, {255, -1, -1}}}));
  EXPECT_FALSE(skins->contains(7412));
  EXPECT_FALSE(skins->contains(7413));
  EXPECT_EQ(skins->size(), 1u);
}

TEST_F(MonsterSkinsTest, OrderFollowsTheFile) {
  monster(1, 10, "-1,-1,-1");
  monster(2, 20, "-1,-1,-1");
  monster(3, 30, "-1,-1,-1");
  group(1, "2|1");
  group(2, "3|2");
  place(5, 2);
  place(5, 1);
  monster(2, 21, "-1,-1,-1");  // a later row replaces the template
  auto skins = load();
  ASSERT_TRUE(skins);
  // Group 2 gives 30 and 21; group 1 then meets 21 again and adds 10.
  EXPECT_EQ(skins->at(5), (Skins{{30, {-1, -1, -1}}, {21, {-1, -1, -1}}, {10, {-1, -1, -1}}}));
}

TEST_F(MonsterSkinsTest, FailuresReturnNoTable) {
  struct Case {
    std::string line;
    std::string want;  // empty: a conversion error
  };
  for (const Case& c : std::vector<Case>{
           {"INSERT INTO `MONSTER_GROUP_POSITION` VALUES (1, 2, 3, 4);", ""},
           {"INSERT INTO `MONSTER_GROUP_POSITION` VALUES (1, 2);", "invalid field"},
           {"INSERT INTO `MONSTER_TEMPLATE` VALUES (1, 'a', x, '-1,-1,-1', 0);", ""},
           {"INSERT INTO `MONSTER_TEMPLATE` VALUES (1, 'a', 3);", "invalid field"},
           {"INSERT INTO `MONSTER_GROUP` VALUES (g, 1, 2, 3, '1', 0);", ""},
           {"INSERT INTO `MONSTER_GROUP` VALUES (1, 1, 2, 3);", "invalid field"},
           {"INSERT INTO `MONSTER_GROUP`;", "malformed INSERT"},
       }) {
    testkit::SqlDump saved = dump_;
    // A good row before the bad one shows that a failure also drops what was already read.
    monster(1, 10, "-1,-1,-1");
    dump_.Line(c.line);
    auto skins = load();
    ASSERT_FALSE(skins) << c.line;
    // The bad line is the last one added, so the line count is its number.
    std::string prefix = base::Sprintf("%s:%d: ", path(), dump_.LineCount());
    EXPECT_EQ(skins.error().Message().rfind(prefix, 0), 0u) << skins.error().Message();
    if (c.want.empty()) {
      EXPECT_TRUE(skins.error().Is(base::ErrSyntax())) << skins.error().Message();
    } else {
      EXPECT_EQ(skins.error().Message(), prefix + c.want);
    }
    // Takes the bad line out again, so that the next case fails on its own line.
    dump_ = saved;
  }
  auto missing = catalog::MonsterSkins(dir_.file("none.sql"));
  ASSERT_FALSE(missing);
  EXPECT_TRUE(missing.error().Is(base::ErrorKind::NotFound));
}

}  // namespace
