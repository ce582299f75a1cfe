/*
 * Tests the catalogue load against small SQL dumps written to a temporary folder. The fixture
 * holds the dumps in memory, each test changes them as it needs, and load() writes them out before
 * calling loadClient. Covered are the normal tables, rows that replace earlier ones, the overlay,
 * the NPC movie and the error texts with file and line. One test calls setSpellInfo directly,
 * without any files.
 */
#include "native/catalog/catalog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "internal/base/format.h"
#include "internal/base/parse.h"
#include "native/balance/balance.h"
#include "testkit/sql_writer.h"
#include "testkit/swf_writer.h"
#include "testkit/tempdir.h"

namespace {

using testkit::SqlDump;
using testkit::SqlValue;

// A level text of 20 "|"-separated fields with the given cost, ranges and
// critical rate.
std::string levelText(std::string cost, std::string low, std::string high, std::string critical) {
  // Cost is the third part, the two ranges the fourth and fifth, the critical rate the sixth: the
  // positions setSpellInfo reads.
  return "98,1,5,0,0,0,1d5+0|98,2,6|" + cost + "|" + low + "|" + high + "|" + critical +
         "|30|false|true|false|true|0|2|0|0|Pa|||1|false";
}

// A SPELL row with the same level text for all six ranks.
std::vector<SqlValue> spellRow(int64_t id, std::string name, const std::string& level) {
  // The two values after the name stand for the columns the loader skips before the first level
  // text.
  return {id, name, 10, "0,1,1", level, level, level, level, level, level, "0", 1};
}

// Holds one valid dump per required file, so a test only has to add the row it is about.
class CatalogTest : public ::testing::Test {
 protected:
  CatalogTest() {
    // Subarea 12 names area 99, which has no row, to give a map whose subarea is known but whose
    // area is not.
    dumps_["01_zones.sql"]
        .Line("-- zones")
        .Row("AREA", {1, "Vaudrelle", 0})
        .Row("AREA", {2, "Ombrecombe", 0})
        .Row("SUBAREA", {10, 1, "Cité de Vaudrelle", 0})
        .Row("SUBAREA", {11, 2, "Champs", 0})
        .Row("SUBAREA", {12, 99, "Perdue", 0});
    // The quoted columns before the coordinates include empty texts, so the loader has to find the
    // last one. Map 7413 has a NULL x, and map 7414 points to subarea 999, which does not exist.
    dumps_["02_cartes.sql"]
        .Columns("maps", {"id", "date", "width", "heigth", "places", "key", "mapData", "x", "y", "subarea", "flag"})
        .Row("maps", {7411, "0706131721", 15, 17, "ab|cd", "", "HhaeaaaaaA", 4, -18, 10, 0})
        .Row("maps", {7412, "0706131721", 15, 17, "", "", "Hh", 5, -18, 11, 0})
        .Row("maps", {7413, "x", 15, 17, "", "", "Hh", SqlValue::Null(), 3, 12, 0})
        .Row("maps", {7414, "x", 15, 17, "", "", "Hh", 1, 2, 999, 0});
    dumps_["03_races.sql"].Row("PLAYER_RACE", {1, "Égidor", 10}).Row("PLAYER_RACE", {2, "Fauvelin", 20});
    // One spell has the critical rate "0", which is left out of the info, and one has "50", which
    // is shown.
    dumps_["05_sorts.sql"]
        .Row("SPELL", spellRow(3, "Attaque Naturelle", levelText("3", "1", "4", "0")))
        .Row("SPELL", spellRow(4, "Flèche", levelText("4", "2", "8", "50")));
    // The weight "2,5" is a quoted text with a comma in it, which must neither split the field nor
    // be read as a number.
    dumps_["06_objets.sql"]
        .Row("ITEM_TEMPLATE", {39, 1, "Petite Amulette", 1, "", 5, "", 0})
        .Row("ITEM_TEMPLATE", {40, 6, "Bâton", 12, "", "2,5", "", 0});
    // The MONSTER_GROUP row shares the file with the monsters and must be passed over without an
    // error.
    dumps_["08_monstres.sql"]
        .Row("MONSTER_TEMPLATE", {31, "Grignon Bleu", 1563, "-1,-1,-1", 0})
        .Row("MONSTER_GROUP", {1, 0, 0, 0, "31,1,2"});
  }

  base::Result<catalog::Catalog> load(const balance::Overlay& overlay = {}) {
    // Writes every dump on each call, so a test may change dumps_ and load again.
    for (const auto& [name, dump] : dumps_) dump.Write(dumpPath(name));
    // The client folder is not created here, so NPCs stay empty unless a test adds a movie.
    return catalog::loadClient(root_.path(), root_.file("client"), overlay);
  }
  std::string dumpPath(const std::string& name) const { return (root_.path() / "sql" / "donnees" / name).string(); }

  testkit::TempDir root_;
  std::map<std::string, SqlDump> dumps_;
};

TEST_F(CatalogTest, LoadsEveryTable) {
  auto cat = load();
  ASSERT_TRUE(cat) << cat.error().Message();
  EXPECT_EQ(cat->Items.at(39), "Petite Amulette");
  EXPECT_EQ(cat->ItemInfo.at(39), "Niveau 1   /   5 livres");
  EXPECT_EQ(cat->ItemInfo.at(40), "Niveau 12   /   2,5 livres");
  EXPECT_EQ(cat->Spells.at(4), "Flèche");
  EXPECT_EQ(cat->Classes.at(1), "Égidor");
  EXPECT_EQ(cat->Classes.at(2), "Fauvelin");
  EXPECT_EQ(cat->Monsters.at(31), "Grignon Bleu");
  EXPECT_EQ(cat->Maps.at(7411), "Vaudrelle [4,-18]");
  EXPECT_EQ(cat->Subareas.at(7411), "Cité de Vaudrelle");
  EXPECT_EQ(cat->Maps.at(7412), "Ombrecombe [5,-18]");
  // All six columns hold the same text, so this checks that each rank from 1 to 6 gets an entry.
  for (int64_t rank = 1; rank <= 6; ++rank) {
    EXPECT_EQ(cat->SpellInfo.at({3, rank}), "3 PA   /   Portée 1 à 4");
    EXPECT_EQ(cat->SpellInfo.at({4, rank}), "4 PA   /   Portée 2 à 8   /   Critique 1/50");
  }
  // An absent movie is no failure.
  EXPECT_TRUE(cat->NPCs.empty());
}

TEST_F(CatalogTest, MapLabelsWithUnknownAreaOrSubarea) {
  auto cat = load();
  ASSERT_TRUE(cat);
  // Subarea 12 belongs to an area that is not listed; subarea 999 is unknown.
  EXPECT_EQ(cat->Subareas.at(7413), "Perdue");
  EXPECT_EQ(cat->Maps.at(7413), " [NULL,3]");
  EXPECT_EQ(cat->Subareas.at(7414), "");
  EXPECT_EQ(cat->Maps.at(7414), " [1,2]");
}

TEST_F(CatalogTest, LaterRowsReplaceEarlierOnes) {
  // The id is that of an existing item; both its name and its info text must change.
  dumps_["06_objets.sql"].Row("ITEM_TEMPLATE", {39, 1, "Grande Amulette", 20, "", 7, "", 0});
  // The empty critical rate drops the critical part, as "0" does.
  dumps_["05_sorts.sql"].Row("SPELL", spellRow(3, "Coup", levelText("2", "0", "1", "")));
  auto cat = load();
  ASSERT_TRUE(cat);
  EXPECT_EQ(cat->Items.at(39), "Grande Amulette");
  EXPECT_EQ(cat->ItemInfo.at(39), "Niveau 20   /   7 livres");
  EXPECT_EQ(cat->Spells.at(3), "Coup");
  EXPECT_EQ(cat->SpellInfo.at({3, 6}), "2 PA   /   Portée 0 à 1");
}

TEST_F(CatalogTest, OverlayReplacesAndAddsNames) {
  balance::Overlay overlay;
  // Spell 4 is renamed and 100001 is new, while spell 3 has no entry here and must keep its dump
  // name.
  overlay.Spells = {{4, "Flèche Magique"}, {100001, "Sort caché"}};
  overlay.Monsters = {{31, "Grignon Azur"}, {1138, "Broutard"}};
  // Rank 3 of spell 4 has five parts, one fewer than needed. Spell 77 has no name in any table but
  // still gets its rank info.
  overlay.Ranks = {{4, {{2, levelText("6", "1", "10", "00")}, {3, "1|2|3|4|5"}}},
                   {77, {{1, levelText("1", "1", "1", "0")}}}};
  auto cat = load(overlay);
  ASSERT_TRUE(cat);
  EXPECT_EQ(cat->Spells.at(4), "Flèche Magique");
  EXPECT_EQ(cat->Spells.at(100001), "Sort caché");
  EXPECT_EQ(cat->Spells.at(3), "Attaque Naturelle");
  EXPECT_EQ(cat->Monsters.at(31), "Grignon Azur");
  EXPECT_EQ(cat->Monsters.at(1138), "Broutard");
  // Rank 1 is not in the overlay, so it shows that ranks are replaced one at a time.
  EXPECT_EQ(cat->SpellInfo.at({4, 1}), "4 PA   /   Portée 2 à 8   /   Critique 1/50");
  EXPECT_EQ(cat->SpellInfo.at({4, 2}), "6 PA   /   Portée 1 à 10   /   Critique 1/00");
  // A rank text too short to read keeps the dump's info.
  EXPECT_EQ(cat->SpellInfo.at({4, 3}), "4 PA   /   Portée 2 à 8   /   Critique 1/50");
  EXPECT_EQ(cat->SpellInfo.at({77, 1}), "1 PA   /   Portée 1 à 1");
}

TEST(SpellInfoTest, FromLevelTexts) {
  struct Case {
    std::string level;
    std::string want;  // empty: nothing stored
  };
  // The critical rate is the sixth part whatever follows it: in "a|b|3|1|4|5|6|7|8" it is 5, and
  // "6|7|8" is left together as the seventh. Five parts or an empty text store nothing.
  for (const Case& c : std::vector<Case>{
           {"a|b|3|1|4|0", "3 PA   /   Portée 1 à 4"},
           {"a|b|3|1|4|50", "3 PA   /   Portée 1 à 4   /   Critique 1/50"},
           {"a|b|3|1|4|00|x", "3 PA   /   Portée 1 à 4   /   Critique 1/00"},
           {"a|b|3|1|4||x", "3 PA   /   Portée 1 à 4"},
           {"a|b|3|1|4|5|6|7|8", "3 PA   /   Portée 1 à 4   /   Critique 1/5"},
           {"a|b|3|1|4", ""},
           {"", ""},
       }) {
    // A new catalogue for each case, so a found entry can only come from this call.
    catalog::Catalog cat;
    cat.setSpellInfo(9, 2, c.level);
    auto it = cat.SpellInfo.find({9, 2});
    if (c.want.empty()) {
      EXPECT_EQ(it, cat.SpellInfo.end()) << c.level;
    } else {
      ASSERT_NE(it, cat.SpellInfo.end()) << c.level;
      EXPECT_EQ(it->second, c.want) << c.level;
    }
  }
}

TEST_F(CatalogTest, RowErrorsNameFileAndLine) {
  struct Case {
    std::string file;
    std::string line;
    std::string want;  // the cause after "<path>:<line>: "
  };
  // Each line breaks one step of the loader: the id, the name, the number of fields or the map
  // tail. A row holding just "1" fails as an id because no separator follows it. The map rows fail
  // with no quoted text, with three parts after it and with five, as exactly four are required.
  for (const Case& c : std::vector<Case>{
           {"01_zones.sql", "INSERT INTO `AREA` VALUES (x1, 'a', 0);", "invalid AREA id"},
           {"01_zones.sql", "INSERT INTO `AREA` VALUES (1);", "invalid AREA id"},
           {"01_zones.sql", "INSERT INTO `AREA` VALUES (1, 'open);", "invalid field"},
           {"01_zones.sql", "INSERT INTO `SUBAREA` VALUES (5, 1);", "missing name"},
           {"01_zones.sql", "INSERT INTO `AREA` (1, 'a');", "malformed INSERT"},
           {"02_cartes.sql", "INSERT INTO `maps` VALUES (7, 1, 2, 3, 4);", "invalid map fields"},
           {"02_cartes.sql", "INSERT INTO `maps` VALUES (7, 'd', 1, 2, 10);", "invalid map coordinates"},
           {"02_cartes.sql", "INSERT INTO `maps` VALUES (7, 'd', 1, 2, 10, 0, 0);", "invalid map coordinates"},
           {"02_cartes.sql", "INSERT INTO `maps` VALUES (7a, 'd', 1, 2, 10, 0);", "invalid maps id"},
           {"03_races.sql", "INSERT INTO `PLAYER_RACE` VALUES (1, 2);", "invalid field"},
           {"05_sorts.sql", "INSERT INTO `SPELL` VALUES (3, 'a', 1, '', 'l1', 'l2');", "invalid field"},
           {"06_objets.sql", "INSERT INTO `ITEM_TEMPLATE` VALUES (39, 1, 'a', 1, '', 5);", "invalid field"},
           {"08_monstres.sql", "INSERT INTO `MONSTER_TEMPLATE` VALUES (-, 'a', 1);", "invalid MONSTER_TEMPLATE id"},
       }) {
    // The dumps are restored after each case, otherwise an earlier bad line would stop the next
    // load first.
    std::map<std::string, SqlDump> saved = dumps_;
    // A skipped table in front still counts in the line number.
    dumps_[c.file].Row("UNKNOWN", {1}).Line(c.line);
    auto cat = load();
    ASSERT_FALSE(cat) << c.line;
    // The bad line was added last, so the line count of the dump is also its line number.
    EXPECT_EQ(cat.error().Message(), base::Sprintf("%s:%d: %s", dumpPath(c.file), dumps_[c.file].LineCount(), c.want))
        << c.line;
    dumps_ = saved;
  }
}

TEST_F(CatalogTest, ConversionErrorsAreKept) {
  // These numbers are the area id of a subarea and the subarea id of a map. Their parse errors are
  // passed on, whereas a bad row id is replaced by an "invalid ... id" text.
  for (auto [file, line] : std::vector<std::pair<std::string, std::string>>{
           {"01_zones.sql", "INSERT INTO `SUBAREA` VALUES (5, one, 'x', 0);"},
           {"02_cartes.sql", "INSERT INTO `maps` VALUES (7, 'd', 1, 2, x10, 0);"},
       }) {
    std::map<std::string, SqlDump> saved = dumps_;
    dumps_[file].Line(line);
    auto cat = load();
    ASSERT_FALSE(cat) << line;
    EXPECT_TRUE(cat.error().Is(base::ErrSyntax())) << cat.error().Message();
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(cat.error().Message().rfind(dumpPath(file) + ":", 0), 0u) << cat.error().Message();
    dumps_ = saved;
  }
}

TEST_F(CatalogTest, EveryDumpIsRequired) {
  for (const auto& [name, dump] : dumps_) dump.Write(dumpPath(name));
  std::filesystem::remove(dumpPath("05_sorts.sql"));
  // Calls loadClient directly because load() would write the removed file again.
  auto cat = catalog::loadClient(root_.path(), root_.file("client"), balance::Overlay{});
  ASSERT_FALSE(cat);
  EXPECT_TRUE(cat.error().Is(base::ErrorKind::NotFound));
  EXPECT_NE(cat.error().Message().find(dumpPath("05_sorts.sql")), std::string::npos);
}

TEST_F(CatalogTest, NamesFromTheNpcMovie) {
  std::filesystem::path movie = root_.path() / "client" / "data" / "lang" / "swf" / "npc_fr_475.swf";
  std::filesystem::create_directories(movie.parent_path());
  testkit::SwfActions a;
  // The pool holds "n" at 0 and the name at 1; the push puts the id 7, then "n", then the name on
  // the stack, and the loader must turn that into one NPC entry.
  a.ConstantPool({"n", "Ganymède"})
      .Push({testkit::SwfActions::Int(7), testkit::SwfActions::Pool(0), testkit::SwfActions::Pool(1)});
  std::ofstream(movie, std::ios::binary) << testkit::SwfMovie(testkit::DoAction(a) + testkit::End());
  auto cat = load();
  ASSERT_TRUE(cat) << cat.error().Message();
  EXPECT_EQ(cat->NPCs, (catalog::Texts{{7, "Ganymède"}}));

  // Now the movie exists but cannot be unpacked, which must fail the load, unlike an absent movie.
  // The message has to name the file.
  std::ofstream(movie, std::ios::binary | std::ios::trunc) << "CWS\x08\x10\x00\x00\x00garbage";
  cat = load();
  ASSERT_FALSE(cat);
  EXPECT_NE(cat.error().Message().find(movie.string()), std::string::npos) << cat.error().Message();
}

TEST_F(CatalogTest, OverLongLineStopsTheLoad) {
  // The name alone has 1,048,576 characters, which takes the line over the reader's limit. The
  // error gives the path without a line number.
  dumps_["08_monstres.sql"].Row("MONSTER_TEMPLATE", {32, std::string(1 << 20, 'a'), 1, "", 0});
  auto cat = load();
  ASSERT_FALSE(cat);
  EXPECT_EQ(cat.error().Message(), dumpPath("08_monstres.sql") + ": token too long");
}

}  // namespace
