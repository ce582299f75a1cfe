/*
 * Runs the index on small hand-written files in a temporary folder and checks the resulting tables
 * and the indexed flag. The fixture starts from empty data files and uses one folder as both the
 * art folder and Work, so each test replaces or removes only what it is about. The cases cover
 * which rows count, a file that is absent, a line that is too long and a folder standing where a
 * file belongs. Failed runs must leave the index marked as not built, and a later run must start
 * again from cleared tables.
 */
#include <gtest/gtest.h>

#include "native/npcui/npc_test_support.h"

namespace npcui {
namespace {

TEST(NpcData, ReadsDialogTextsShopsBarterersAndPrices) {
  hostFixture f;
  f.write("outils/native-cache/npc/dialog.tsv", "");  // another folder: not read
  // Only the first two tabs split a line: the first two fields are joined without a separator into
  // the key ("q" and "12" give "q12"), and later tabs stay in the text. The two q13 lines show
  // that the last one wins and that the carriage return is not kept.
  f.write("npc/dialog.tsv",
          "q\t12\tBonjour #1\\nAu revoir\n"
          "a\t5\tOui\tavec\ttabulations\n"
          "une ligne sans tabulation\n"
          "une\tseule tabulation\n"
          "q\t13\tremplacée\r\n"
          "q\t13\tremplaçante\r\n"
          "s\t1NAME\tServeur un\n"
          "t\tCONTINUE_TO_SPEAK\t\n");
  // Template 101 ends in ", NULL);" and is no shop, while 102 has its NULL earlier in the row and
  // is one. For exchanges the second value counts and must be above zero. The row with 201 is
  // dropped because no comma follows the number, so "201);" is what gets parsed.
  f.write("sql/donnees/07_pnj.sql",
          "-- le vendeur et l'échangeur\n"
          "INSERT INTO `NPC_TEMPLATE` VALUES (100, 'Marchand', 5, '1,2');\n"
          "INSERT INTO `NPC_TEMPLATE` VALUES (101, 'Passant', NULL);\n"
          "INSERT INTO `NPC_TEMPLATE` VALUES (102, 'Autre', NULL, 7);\r\n"
          "INSERT INTO `NPC_TEMPLATE` VALUES (abc, 1, 2);\n"
          "INSERT INTO `NPC_TEMPLATES` VALUES (103, 1, 2);\n"
          "INSERT INTO `NPC_EXCHANGE` VALUES (1, 200, '1,2');\n"
          "INSERT INTO `NPC_EXCHANGE` VALUES (2, 0, 'x');\n"
          "INSERT INTO `NPC_EXCHANGE` VALUES (3, -4, 'x');\n"
          "INSERT INTO `NPC_EXCHANGE` VALUES (4, x5, 'x');\n"
          "INSERT INTO `NPC_EXCHANGE` VALUES (5, 201);\n");
  // A row counts only if its first eight values have the expected shape and a ", " follows the
  // price. So 43 fails as its price is the last value, and 45 fails because the unclosed quote
  // swallows "a, 2, " and leaves a bare b. Row 42 passes with its doubled quotes, and the second
  // row for 39 replaces 150 with 160.
  f.write("sql/donnees/06_objets.sql",
          "INSERT INTO `item_template` VALUES (39, 1, 'Petite Amulette', 2, 'Une amulette', 5, 10, 150, 'reste');\n"
          "INSERT INTO `item_template` VALUES (40, 1, 'a', 2, 'b', 5, NULL, 75, x);\n"
          "INSERT INTO `item_template` VALUES (41, 1, 'a', 2, 'b', 5, -3, -20, 'r');\n"
          "INSERT INTO `item_template` VALUES (42, 1, 'L''eau', 2, 'd''or', 5, 1, 30, 0);\n"
          "INSERT INTO `item_template` VALUES (43, 1, 'a', 2, 'b', 5, 1, 30);\n"
          "INSERT INTO `item_template` VALUES (x44, 1, 'a', 2, 'b', 5, 1, 30, 0);\n"
          "INSERT INTO `item_template` VALUES (45, 1, 'a, 2, 'b', 5, 1, 30, 0);\n"
          "INSERT INTO `item_template` VALUES (46, 1, 'a', 2, 'b', 5, 1, 99, 0);\r\n"
          "INSERT INTO `item_template` VALUES (39, 1, 'Petite Amulette', 2, 'x', 5, 10, 160, 'reste');\n"
          "sans valeurs (47, 1, 'a', 2, 'b', 5, 1, 99, 0);\n");
  ASSERT_TRUE(f.host.index(f.art()));
  EXPECT_TRUE(f.host.indexed());
  const std::map<std::string, std::string, std::less<>> texts = {
      {"q12", "Bonjour #1\nAu revoir"}, {"a5", "Oui\tavec\ttabulations"}, {"q13", "remplaçante"},
      {"s1NAME", "Serveur un"},         {"tCONTINUE_TO_SPEAK", ""},
  };
  EXPECT_EQ(f.host.text, texts) << "lines of fewer than three fields are skipped";
  EXPECT_EQ(f.host.shops, (std::map<int64_t, bool>{{100, true}, {102, true}}));
  EXPECT_EQ(f.host.barterers, (std::map<int64_t, bool>{{200, true}}));
  EXPECT_EQ(f.host.prices, (std::map<int64_t, int64_t>{{39, 160}, {40, 75}, {41, -20}, {42, 30}, {46, 99}}));
}

TEST(NpcData, AMissingFileEndsTheIndexAndTheLaterFilesAreNotRead) {
  for (const char* rel : {"npc/dialog.tsv", "sql/donnees/07_pnj.sql", "sql/donnees/06_objets.sql"}) {
    SCOPED_TRACE(rel);
    hostFixture f;
    // A valid price row, so that empty prices below show the scan stopped before the object dump,
    // which is read last.
    f.write("sql/donnees/06_objets.sql", "INSERT INTO `t` VALUES (39, 1, 'a', 2, 'b', 5, 10, 150, 'r');\n");
    std::filesystem::remove(f.tmp.path() / rel);
    auto r = f.host.index(f.art());
    ASSERT_FALSE(r);
    EXPECT_NE(r.error().Message().find(std::filesystem::path(rel).filename().string()), std::string::npos)
        << r.error().Message();
    EXPECT_FALSE(f.host.indexed());
    EXPECT_TRUE(f.host.prices.empty());
    view::Batch b;
    EXPECT_FALSE(f.host.PrepareStatic(b, f.art())) << "the atlas build ends with it";
  }
}

TEST(NpcData, LineLimits) {
  hostFixture f;
  // The quoted text alone is 204,800 bytes; the scanner has to walk all of it to reach the price.
  const std::string longRow =
      "INSERT INTO `t` VALUES (39, 1, 'a', 2, '" + std::string(200 << 10, 'x') + "', 5, 10, 150, 'r');\n";
  f.write("sql/donnees/06_objets.sql", longRow);
  ASSERT_TRUE(f.host.index(f.art())) << "dump lines as long as the catalogue takes";
  EXPECT_EQ(f.host.prices[39], 150);

  // The second line carries 71,680 bytes of text, over the limit for the dialog table though far
  // below what the dump just accepted.
  f.write("npc/dialog.tsv", "q\t1\tcourt\nq\t2\t" + std::string(70 << 10, 'y') + "\n");
  auto r = f.host.index(f.art());
  ASSERT_FALSE(r);
  EXPECT_NE(r.error().Message().find("dialog.tsv"), std::string::npos) << r.error().Message();
  EXPECT_FALSE(f.host.indexed()) << "a failed index is not built";

  // The first atlas retries; the tables come back whole.
  f.write("npc/dialog.tsv", "q\t3\tbien\n");
  view::Batch b;
  ASSERT_TRUE(f.host.PrepareStatic(b, f.art()));
  EXPECT_TRUE(f.host.indexed());
  // Neither q1 nor q2 from the failed run remains, because the texts are cleared before the file
  // is read again.
  EXPECT_EQ(f.host.text, (std::map<std::string, std::string, std::less<>>{{"q3", "bien"}}));
  EXPECT_EQ(f.host.prices[39], 150);
}

// The dialog file is present and empty, so the failure comes from the second scan: a directory
// must not pass for an empty dump.
TEST(NpcData, AFolderInPlaceOfAFileIsAnError) {
  hostFixture f;
  std::filesystem::remove(f.tmp.path() / "sql/donnees/07_pnj.sql");
  std::filesystem::create_directories(f.tmp.path() / "sql/donnees/07_pnj.sql");
  EXPECT_FALSE(f.host.index(f.art()));
  EXPECT_FALSE(f.host.indexed());
}

}  // namespace
}  // namespace npcui
