/*
 * Writes small SQL dumps into a temporary directory, runs Load on them and compares the whole
 * table or the exact error text. The fixture's helpers return the path of the dump, which the
 * failure tests keep because messages begin with it. Case tables print the name of the failing
 * case. The last test needs no file and checks LastStepLeaves against a table built by hand.
 */
#include "native/travel/exits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testkit/sql_writer.h"
#include "testkit/tempdir.h"

namespace travel {
namespace {

using testkit::SqlDump;
using testkit::SqlValue;

// The table name Load looks for; rows under another name are there to be skipped.
constexpr const char* table = "MAP_TRIGGER";

class LoadTest : public ::testing::Test {
 protected:
  std::string write(const SqlDump& dump, bool crlf = false) {
    std::string path = dir_.file("sql/donnees/09_declencheurs.sql");
    dump.Write(path, crlf);
    return path;
  }
  // Takes the text as it is, for broken lines and raw bytes that Row is not used for.
  std::string writeText(const std::string& text) {
    SqlDump dump;
    dump.Line(text);
    return write(dump);
  }

  // GoogleTest builds a new fixture for each test, so no dump is carried over from one test to
  // another.
  testkit::TempDir dir_;
};

// NULL, an empty condition and -1 count as unconditional. Conditions 1 and PO>10 drop their rows,
// which leaves map 7412 with one exit out of three.
TEST_F(LoadTest, ReadsUnconditionalExitsOnly) {
  SqlDump dump;
  dump.Line("-- trigger dump")
      .Line("CREATE TABLE `MAP_TRIGGER` (`MapID` int);")
      .Row("OTHER_TABLE", {1, 2, 3})
      .Row(table, {7411, 365, 0, "7412,300", SqlValue::Null()})
      .Row(table, {7411, 20, 0, "7390,45", ""})
      .Row(table, {7412, 300, 0, "7411,365", "-1"})
      .Row(table, {7412, 301, 0, "7411,366", "1"})
      .Row(table, {7412, 302, 0, "7411,367", "PO>10"});
  // Written with CRLF line ends: the row pattern ends at the semicolon, so the carriage return has
  // to be gone before matching.
  auto got = Load(write(dump, true));
  ASSERT_TRUE(got) << got.error().Message();
  Table want = {
      {7411, {{365, Exit{7412, 300}}, {20, Exit{7390, 45}}}},
      {7412, {{300, Exit{7411, 365}}}},
  };
  EXPECT_EQ(*got, want);
}

// The values are found by searching for their mark, so a column list before it does no harm. Both
// rows name cell 4 of map 10, and the second target, 12,6, is the one kept.
TEST_F(LoadTest, ColumnListAndLaterRowsReplaceEarlierOnes) {
  SqlDump dump;
  dump.Columns(table, {"MapID", "CellID", "ActionID", "ActionsArgs", "Conditions"})
      .Row(table, {10, 4, 0, "11,5", SqlValue::Null()})
      .Row(table, {10, 4, 0, "12,6", SqlValue::Null()});
  auto got = Load(write(dump));
  ASSERT_TRUE(got) << got.error().Message();
  EXPECT_EQ(*got, (Table{{10, {{4, Exit{12, 6}}}}}));
}

TEST_F(LoadTest, RowFailuresNamePathAndLine) {
  struct Case {
    const char* name;
    std::vector<SqlValue> row;
    std::string want;  // after "<path>:2: "
  };
  // The first six rows fail at the pattern, the other five at the number checks. 4096 is the first
  // cell past the limit, and the message quotes the text as written, hence 00 and not 0.
  const Case cases[] = {
      {"action not a teleport", {10, 4, 1, "11,5", SqlValue::Null()}, "invalid teleport"},
      {"target without cell", {10, 4, 0, "11", SqlValue::Null()}, "invalid teleport"},
      {"unquoted target", {10, 4, 0, SqlValue::Raw("11,5"), SqlValue::Null()}, "invalid teleport"},
      {"negative cell", {10, -4, 0, "11,5", SqlValue::Null()}, "invalid teleport"},
      {"extra column", {10, 4, 0, "11,5", SqlValue::Null(), 1}, "invalid teleport"},
      {"unquoted condition", {10, 4, 0, "11,5", SqlValue::Raw("-1")}, "invalid teleport"},
      {"source map 0", {0, 4, 0, "11,5", SqlValue::Null()}, "invalid map or cell 0"},
      {"target map 00", {10, 4, 0, "00,5", SqlValue::Null()}, "invalid map or cell 00"},
      {"source cell 4096", {10, 4096, 0, "11,5", SqlValue::Null()}, "invalid map or cell 4096"},
      {"target cell 5000", {10, 4, 0, "11,5000", ""}, "invalid map or cell 5000"},
      {"map beyond 64 bits",
       {SqlValue::Raw("99999999999999999999"), 4, 0, "11,5", "-1"},
       "invalid map or cell 99999999999999999999"},
  };
  for (const auto& c : cases) {
    SqlDump dump;
    dump.Row(table, {1, 1, 0, "2,2", SqlValue::Null()}).Row(table, c.row);
    std::string path = write(dump);
    auto got = Load(path);
    ASSERT_FALSE(got) << c.name;
    EXPECT_EQ(got.error().Message(), path + ":2: " + c.want) << c.name;
  }
}

TEST_F(LoadTest, ConditionalRowsAreSkippedBeforeTheirNumbersAreChecked) {
  SqlDump dump;
  // With a NULL condition the first row would fail on map 0 and on cell 9999. Its condition of 1
  // drops it before that.
  dump.Row(table, {0, 9999, 0, "0,9999", "1"}).Row(table, {10, 4, 0, "11,5", SqlValue::Null()});
  auto got = Load(write(dump));
  ASSERT_TRUE(got) << got.error().Message();
  EXPECT_EQ(got->size(), 1u);
}

TEST_F(LoadTest, WholeLineFailures) {
  struct Case {
    const char* name;
    std::string line;
    std::string want;
  };
  // The first two lines never reach the pattern, since the mark needs a blank on both sides of
  // VALUES. The other three have the mark and fail on the exact layout after it.
  const Case cases[] = {
      {"no values", "INSERT INTO `MAP_TRIGGER` (`MapID`) SELECT 1;", ":1: missing trigger values"},
      {"values without blank after", "INSERT INTO `MAP_TRIGGER` VALUES(1, 2, 0, '3,4', NULL);",
       ":1: missing trigger values"},
      {"no closing semicolon", "INSERT INTO `MAP_TRIGGER` VALUES (1, 2, 0, '3,4', NULL)", ":1: invalid teleport"},
      {"trailing text", "INSERT INTO `MAP_TRIGGER` VALUES (1, 2, 0, '3,4', NULL); -- x", ":1: invalid teleport"},
      {"two blanks", "INSERT INTO `MAP_TRIGGER` VALUES (1,  2, 0, '3,4', NULL);", ":1: invalid teleport"},
  };
  for (const auto& c : cases) {
    std::string path = writeText(c.line);
    auto got = Load(path);
    ASSERT_FALSE(got) << c.name;
    EXPECT_EQ(got.error().Message(), path + c.want) << c.name;
  }
}

TEST_F(LoadTest, OtherTablesAndNearMissesAreSkipped) {
  SqlDump dump;
  // The word broken would fail the pattern, so the load succeeds only if these three lines are
  // skipped at the prefix. They differ from it by a letter, by case and by a missing blank.
  dump.Line("INSERT INTO `MAP_TRIGGERS` VALUES broken")
      .Line("insert into `MAP_TRIGGER` VALUES broken")
      .Line("INSERT INTO `MAP_TRIGGER`(`a`) VALUES broken")
      .Row(table, {3, 4, 0, "5,6", SqlValue::Null()});
  auto got = Load(write(dump));
  ASSERT_TRUE(got) << got.error().Message();
  EXPECT_EQ(*got, (Table{{3, {{4, Exit{5, 6}}}}}));
}

TEST_F(LoadTest, NoUnconditionalExits) {
  SqlDump dump;
  // The row is well formed but conditional, so the table stays empty and the error carries no line
  // number.
  dump.Line("-- nothing").Row(table, {10, 4, 0, "11,5", "1"});
  std::string path = write(dump);
  auto got = Load(path);
  ASSERT_FALSE(got);
  EXPECT_EQ(got.error().Message(), path + ": no unconditional exits");

  // A dump without a single row ends in the same error.
  std::string empty = writeText("");
  got = Load(empty);
  ASSERT_FALSE(got);
  EXPECT_EQ(got.error().Message(), empty + ": no unconditional exits");
}

TEST_F(LoadTest, FileErrorsNameTheFile) {
  auto missing = Load(dir_.file("none.sql"));
  ASSERT_FALSE(missing);
  // Checks the kind of the open error and leaves its wording free.
  EXPECT_TRUE(missing.error().Is(base::ErrorKind::NotFound)) << missing.error().Message();

  SqlDump dump;
  // 70 KiB is over the 64 KiB line limit. The valid row before it does not help: a failed load
  // returns no partial table.
  dump.Row(table, {3, 4, 0, "5,6", SqlValue::Null()}).Line(std::string(70 * 1024, 'x'));
  const std::string path = write(dump);
  auto tooLong = Load(path);
  ASSERT_FALSE(tooLong);
  EXPECT_EQ(tooLong.error().Message(), path + ": token too long");

  // Read as it goes: a file without end is refused after one line's room.
  auto endless = Load("/dev/zero");
  ASSERT_FALSE(endless);
  EXPECT_EQ(endless.error().Message(), "/dev/zero: token too long");
}

TEST_F(LoadTest, ByteOrderMarkBeforeTheFirstRow) {
  SqlDump dump;
  dump.Row(table, {3, 4, 0, "5,6", SqlValue::Null()});
  // The three bytes are the UTF-8 byte order mark. Left on the line, they would hide the row's
  // prefix, the row would be skipped and the load would end without exits.
  auto got = Load(writeText("\xEF\xBB\xBF" + dump.Text()));
  ASSERT_TRUE(got) << got.error().Message();
  EXPECT_EQ(*got, (Table{{3, {{4, Exit{5, 6}}}}}));
}

TEST(LastStepLeavesTest, OnlyALastStepOntoAnExitToAnotherMap) {
  // Cell 4 leads to map 11, while cell 6 leads back to map 10 itself and so must not count as
  // leaving.
  const Table exits = {{10, {{4, Exit{11, 5}}, {6, Exit{10, 100}}}}};
  struct Case {
    const char* name;
    int64_t map;
    std::vector<int> route;
    bool want;
  };
  const Case cases[] = {
      {"last step onto exit", 10, {4}, true},   {"empty route", 10, {}, false},
      {"two cells left", 10, {3, 4}, false},    {"not an exit", 10, {5}, false},
      {"exit to the same map", 10, {6}, false}, {"map without exits", 11, {4}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(LastStepLeaves(exits, c.map, c.route), c.want) << c.name;
}

}  // namespace
}  // namespace travel
