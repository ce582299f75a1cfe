/*
 * Tests the path from a client folder to decoded maps, using movies and an index written to a
 * temporary tree. The fixture gives the index four ids that share one key; each test then adds the
 * movies it needs, matching or deliberately wrong. Load takes the date and key from the index,
 * LoadGDM takes them from the test, and List compares file names with the index. Errors are
 * checked by exact text where it is fixed, and by kind where the system supplies part of it.
 */
#include "native/maps/maps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "internal/base/format.h"
#include "testkit/fixture_tree.h"
#include "testkit/map_writer.h"
#include "testkit/sql_writer.h"
#include "testkit/tempdir.h"

namespace {

namespace fs = std::filesystem;

constexpr char date[] = "0706131721";
constexpr char key[] = "secret key!";

class MapsTest : public ::testing::Test {
 protected:
  // The index must be on disk before the test body, since the first successful lookup caches it
  // for its path.
  void SetUp() override {
    for (auto [id, d] : std::vector<std::pair<int64_t, std::string>>{{10340, date}, {5, "1"}, {200, "2"}, {31, "3"}}) {
      testkit::MapIndexRow(index, id, d, testkit::MapKeyText(key));
    }
    tree.WriteSQL("02_cartes.sql", index.Text());
  }

  // Writes the movie of a map under the client folder.
  void writeMovie(int64_t fileId, const std::string& fileDate, testkit::MapMovie m) {
    tree.WriteClient("data/maps/" + testkit::MapFileName(fileId, fileDate), testkit::MapMovieFile(m));
  }
  // Width and height are not tied to the number of cells, which lets a test build a movie whose
  // dimensions and text disagree. The text is scrambled with the key the index holds, so Load can
  // undo it.
  testkit::MapMovie movie(uint32_t id, const std::vector<maps::Cell>& cells, uint32_t w = 15, uint32_t h = 17) {
    testkit::MapMovie m;
    m.id = id;
    m.width = w;
    m.height = h;
    m.background = 3;
    m.mapData = testkit::ScrambleCells(testkit::CellText(cells), key);
    return m;
  }

  testkit::TempDir dir;
  testkit::FixtureTree tree{dir.path()};
  testkit::SqlDump index;
};

TEST_F(MapsTest, LoadDecodesAWriterMap) {
  std::vector<maps::Cell> cells = testkit::PatternCells(479);
  // The second round overwrites the same path and must be read afresh: the index is cached, the
  // movie is not.
  for (bool compressed : {false, true}) {
    testkit::MapMovie m = movie(10340, cells);
    m.compressed = compressed;
    writeMovie(10340, date, m);
    auto loaded = maps::Load(tree.ClientDir(), 10340);
    ASSERT_TRUE(loaded) << loaded.error().Message();
    EXPECT_EQ(loaded->ID, 10340);
    EXPECT_EQ(loaded->Width, 15);
    EXPECT_EQ(loaded->Height, 17);
    EXPECT_EQ(loaded->Background, 3);
    EXPECT_EQ(loaded->Cells, cells);
  }
}

TEST_F(MapsTest, LoadGDMUsesTheGivenDateAndKey) {
  std::vector<maps::Cell> cells = testkit::PatternCells(479);
  testkit::MapMovie m = movie(10340, cells);
  // Neither this key nor the date 999 is in the index, so equal cells can come only from the
  // arguments.
  m.mapData = testkit::ScrambleCells(testkit::CellText(cells), "other", true);
  writeMovie(10340, "999", m);
  auto loaded = maps::LoadGDM(tree.ClientDir(), 10340, "999", testkit::MapKeyText("other"));
  ASSERT_TRUE(loaded) << loaded.error().Message();
  EXPECT_EQ(loaded->Cells, cells);
}

TEST_F(MapsTest, LoadErrors) {
  std::vector<maps::Cell> cells = testkit::PatternCells(479);
  writeMovie(10340, date, movie(10340, cells));
  writeMovie(5, "1", movie(6, cells));                         // assigns another id
  writeMovie(200, "2", movie(200, cells, 1, 17));              // width 1
  // 478 cells make 4780 characters, while 15 by 17 needs 479 cells.
  writeMovie(31, "3", movie(31, testkit::PatternCells(478)));  // one cell short
  struct Case {
    int64_t id;
    std::string err;
  };
  for (const Case& c : std::vector<Case>{
           {77, "map 77 missing from server index"},
           {5, "expected map 5, got 6"},
           {200, "map 200: invalid dimensions"},
           {31, "map 31: expected 479 cells, got 4780 bytes"},
       }) {
    auto r = maps::Load(tree.ClientDir(), c.id);
    ASSERT_FALSE(r) << c.id;
    EXPECT_EQ(r.error().Message(), c.err);
  }
  auto badKey = maps::LoadGDM(tree.ClientDir(), 10340, date, "");
  ASSERT_FALSE(badKey);
  EXPECT_EQ(badKey.error().Message(), "map 10340: invalid map key");
  // This date passes the digit check but names no file; the not-found kind must survive the map
  // prefix put before the message.
  auto noFile = maps::LoadGDM(tree.ClientDir(), 10340, "12", testkit::MapKeyText(key));
  ASSERT_FALSE(noFile);
  EXPECT_TRUE(noFile.error().Is(base::ErrorKind::NotFound));
  EXPECT_EQ(noFile.error().Message().rfind("map 10340: open ", 0), 0u) << noFile.error().Message();
}

TEST_F(MapsTest, DateMustBeDigitsBeforeTheDiskIsTouched) {
  // Where a file name can hold it, a good movie named with the bad date
  // exists, so only the check can refuse it.
  for (std::string named : {"12a", "1 ", "-1", "+1", "\xD9\xA1"}) {
    writeMovie(10340, named, movie(10340, testkit::PatternCells(479)));
  }
  for (std::string bad : {"", "12a", "../1", "1 ", "-1", "+1", "\xD9\xA1"}) {
    auto r = maps::LoadGDM(tree.ClientDir(), 10340, bad, testkit::MapKeyText(key));
    ASSERT_FALSE(r) << bad;
    EXPECT_EQ(r.error().Message(), base::Sprintf("invalid map date %q", bad));
  }
}

TEST_F(MapsTest, ListKeepsMoviesUnderTheIndexDate) {
  // 31_4X.swf has the wrong date, 31_3X.swf.bak a longer ending, 77 is not in the index and x5 is
  // no number. The prefix 05 parses to 5, hence the second 5 in the expected list.
  for (std::string name : {"200_2X.swf", "10340_0706131721X.swf", "5_1X.swf", "31_4X.swf", "31_3X.swf.bak",
                           "nounderscore.swf", "77_1X.swf", "x5_1X.swf", "05_1X.swf"}) {
    tree.WriteClient("data/maps/" + name, "");
  }
  tree.Mkdir("outils/Brenlo-1.29.1/data/maps/31_3X.swf");  // a folder
  auto ids = maps::List(tree.ClientDir());
  ASSERT_TRUE(ids) << ids.error().Message();
  EXPECT_EQ(*ids, (std::vector<int64_t>{5, 5, 200, 10340}));
}

TEST_F(MapsTest, ListNeedsTheFolderAndMayBeEmpty) {
  // SetUp has already written the index, so the error comes from listing the folder.
  auto missing = maps::List(tree.ClientDir());
  ASSERT_FALSE(missing);
  EXPECT_TRUE(missing.error().Is(base::ErrorKind::NotFound));
  tree.Mkdir("outils/Brenlo-1.29.1/data/maps");
  auto empty = maps::List(tree.ClientDir());
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());
}

}  // namespace
