/*
 * Tests the reading of the map table into an index, and the choice and caching of the index file
 * for a client folder. Each test writes its dumps under its own temporary folder. That separation
 * matters because the catalog's cache lives as long as the process and is keyed by absolute path,
 * so tests sharing a path could see each other's index. The catalog tests also change the working
 * folder, since the fallback path is relative to it.
 */
#include "native/maps/index.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "testkit/fixture_tree.h"
#include "testkit/map_writer.h"
#include "testkit/sql_writer.h"
#include "testkit/tempdir.h"

namespace {

namespace fs = std::filesystem;

// Runs a test with the working folder changed, restoring it afterwards.
class workingFolder {
 public:
  // The old folder is saved in the initializer, before the body changes it.
  explicit workingFolder(const fs::path& dir) : old_(fs::current_path()) { fs::current_path(dir); }
  // Runs as the test body ends, so the process has left the temporary folder before the fixture's
  // members are destroyed.
  ~workingFolder() { fs::current_path(old_); }

 private:
  fs::path old_;
};

class IndexTest : public ::testing::Test {
 protected:
  fs::path write(const std::string& text) { return tree.WriteSQL("02_cartes.sql", text); }
  // Declared before tree, which is built from its path.
  testkit::TempDir dir;
  testkit::FixtureTree tree{dir.path()};
};

TEST_F(IndexTest, ReadsIdDateAndKey) {
  testkit::SqlDump d;
  d.Line("-- map table");
  d.Line("CREATE TABLE `maps` (`id` int);");
  testkit::MapIndexRow(d, 10340, "0706131721", "6b6579");
  testkit::MapIndexRow(d, 7, "0101", "aa");
  testkit::MapIndexRow(d, 7, "0202", "bb");  // a later row replaces the earlier
  // The commas after the key stay in the sixth piece. The date has no quotes and the key has
  // doubled ones; trimming must cope with both.
  d.Line("INSERT INTO `maps` VALUES (8, 0303, 1, 1, ''cc'', more, and, more);");
  for (bool crlf : {false, true}) {
    auto idx = maps::readIndex(write(d.Text(crlf)));
    ASSERT_TRUE(idx) << idx.error().Message();
    ASSERT_EQ(idx->size(), 3u);
    EXPECT_EQ(idx->at(10340).date, "0706131721");
    EXPECT_EQ(idx->at(10340).key, "6b6579");
    EXPECT_EQ(idx->at(7).date, "0202");
    EXPECT_EQ(idx->at(7).key, "bb");
    EXPECT_EQ(idx->at(8).date, "0303");
    EXPECT_EQ(idx->at(8).key, "cc");
  }
}

TEST_F(IndexTest, Errors) {
  struct Case {
    std::string name, text, err;
  };
  // The run of x alone is as long as the limit, so the whole line exceeds it and the scanner fails
  // before the row is parsed.
  std::string longLine =
      "INSERT INTO `maps` VALUES (1, '1', 1, 1, 'k', '" + std::string(maps::MaxIndexLine, 'x') + "');";
  for (const Case& c : std::vector<Case>{
           {"five pieces", "INSERT INTO `maps` VALUES (1, '1', 2, 3, 'k');\n", "unexpected map INSERT in %s"},
           {"id", "INSERT INTO `maps` VALUES (x1, '1', 2, 3, 'k', 0);\n", "ParseInt: parsing \"x1\": invalid syntax"},
           {"no rows", "-- nothing\nCREATE TABLE x;\n", "empty map index in %s"},
           {"empty", "", "empty map index in %s"},
           {"long line", longLine, "%s: token too long"},
       }) {
    fs::path p = write(c.text);
    auto idx = maps::readIndex(p);
    ASSERT_FALSE(idx) << c.name;
    std::string want = c.err;
    // The id error carries no path, so only cases with a placeholder get one.
    if (auto at = want.find("%s"); at != std::string::npos) want.replace(at, 2, p.string());
    EXPECT_EQ(idx.error().Message(), want) << c.name;
  }
  auto missing = maps::readIndex(dir.path() / "none.sql");
  ASSERT_FALSE(missing);
  EXPECT_TRUE(missing.error().Is(base::ErrorKind::NotFound));
}

std::string oneRow(int64_t id, const std::string& date) {
  testkit::SqlDump d;
  testkit::MapIndexRow(d, id, date, "6b");
  return d.Text();
}

TEST_F(IndexTest, CatalogPrefersTheFolderAboveTheClient) {
  tree.WriteSQL("02_cartes.sql", oneRow(1, "111"));             // working folder
  tree.Write("a/sql/donnees/02_cartes.sql", oneRow(2, "222"));  // above a/b/client
  tree.Mkdir("a/b/client");
  tree.Mkdir("c/d/client");
  workingFolder wd(dir.path());
  // Two folders above a/b/client is a, so the dump there wins over the one in the working folder.
  auto above = maps::catalog("a/b/client");
  ASSERT_TRUE(above) << above.error().Message();
  EXPECT_TRUE((*above)->contains(2));
  auto fallback = maps::catalog(dir.path() / "c/d/client");
  ASSERT_TRUE(fallback) << fallback.error().Message();
  EXPECT_TRUE((*fallback)->contains(1));
}

TEST_F(IndexTest, CatalogCachesSuccessOnly) {
  tree.Mkdir("x/y/client");
  fs::path client = dir.path() / "x/y/client";
  workingFolder wd(dir.path());
  auto none = maps::catalog(client);  // neither file exists yet
  ASSERT_FALSE(none);
  EXPECT_TRUE(none.error().Is(base::ErrorKind::NotFound));

  tree.Write("x/sql/donnees/02_cartes.sql", oneRow(3, "333"));
  auto first = maps::catalog(client);
  ASSERT_TRUE(first) << first.error().Message();
  // This rewrite must go unseen: the spelling with .. below normalises to the same key and yields
  // the same shared object, still holding id 3.
  tree.Write("x/sql/donnees/02_cartes.sql", oneRow(4, "444"));
  auto second = maps::catalog(dir.path() / "x/y/../y/client");
  ASSERT_TRUE(second);
  EXPECT_EQ(second->get(), first->get());
  EXPECT_TRUE((*second)->contains(3));
}

}  // namespace
