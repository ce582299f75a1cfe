/*
 * Checks the field splitters on literal value strings and Scan on dumps written to a temporary
 * file. The Scan tests share a fixture whose handler records each row it is given and can be made
 * to fail by a row's content, so they can check both the error and how far the scan got. Most
 * dumps are built with testkit::SqlDump, with odd lines added by hand.
 */
#include "native/catalog/sql_rows.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "internal/base/format.h"
#include "testkit/sql_writer.h"
#include "testkit/tempdir.h"

namespace {

TEST(FieldTest, SplitsOneField) {
  struct Case {
    std::string values;
    std::string text;
    std::string rest;
  };
  // The cases cover doubled quotes, a backslash as plain text, a quoted field at the end of the
  // values, and unquoted text that keeps its spaces. In 'a\', the backslash does not escape the
  // quote, so the field ends there.
  for (const Case& c : std::vector<Case>{
           {"'Broutard', 12);", "Broutard", "12);"},
           {"'l''Arbre', 1", "l'Arbre", "1"},
           {"'''', x", "'", "x"},
           {"'', 5, 6", "", "5, 6"},
           {"'a\\', 'b', 1", "a\\", "'b', 1"},
           {"'a\\''b', 1", "a\\'b", "1"},
           {"'end');", "end", ");"},
           {"'end'", "end", ""},
           {"'a',b", "a", ",b"},
           {"12, 'x'", "12", "'x'"},
           {"NULL, 3", "NULL", "3"},
           {" 7 , 8", " 7 ", "8"},
           {", x", "", "x"},
       }) {
    auto f = catalog::Field(c.values);
    ASSERT_TRUE(f) << c.values;
    EXPECT_EQ(f->Text, c.text) << c.values;
    EXPECT_EQ(f->Rest, c.rest) << c.values;
  }
}

TEST(FieldTest, MalformedFields) {
  // In 'a'', 1 the two quotes count as one inside the text, which leaves the field open. The
  // unquoted 12); and NULL fail because no separator follows them.
  for (std::string values : {"", "'open", "'a'', 1", "12);", "NULL"}) {
    auto f = catalog::Field(values);
    ASSERT_FALSE(f) << values;
    EXPECT_EQ(f.error().Message(), "invalid field") << values;
  }
}

TEST(FieldTest, FieldsCollectsInARow) {
  auto f = catalog::Fields("'a', 2, 'c''d', 4);", 3);
  ASSERT_TRUE(f);
  EXPECT_EQ(*f, (std::vector<std::string>{"a", "2", "c'd"}));
  // The last field of a row has no separator after it.
  auto last = catalog::Fields("'a', 2, 'c''d', 4);", 4);
  ASSERT_FALSE(last);
  EXPECT_EQ(last.error().Message(), "invalid field");
  // With a count of 0 no field is read, so text that Field would refuse is accepted.
  EXPECT_EQ(catalog::Fields("anything", 0)->size(), 0u);
}

// Holds copies of what the handler receives as views, so rows can be compared after the scan has
// ended.
struct row {
  std::string table;
  std::string values;
  bool operator==(const row&) const = default;
};

class ScanTest : public ::testing::Test {
 protected:
  std::string write(const std::string& text) {
    std::string path = dir_.file("dump.sql");
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  base::Result<> scan(const std::string& path) {
    rows_.clear();
    return catalog::Scan(path, [this](std::string_view t, std::string_view v) -> base::Result<> {
      // The row is recorded before the failure check, so the row that fails is counted in rows_ as
      // well.
      rows_.push_back({std::string(t), std::string(v)});
      if (v.starts_with("'fail'")) return base::Fail("bad row");
      return {};
    });
  }
  testkit::TempDir dir_;
  std::vector<row> rows_;
};

TEST_F(ScanTest, FindsRowLines) {
  testkit::SqlDump dump;
  dump.Line("-- areas")
      .Line("CREATE TABLE `AREA` (`id` int);")
      .Row("AREA", {1, "Vaudrelle"})
      .Line(" INSERT INTO `AREA` VALUES (2, 'indented');")
      .Line("insert into `AREA` VALUES (3, 'lower case');")
      .Line("")
      .Columns("SUBAREA", {"id", "area", "name"})
      .Row("SUBAREA", {4, 1, "Champs"})
      .Line("INSERT INTO `no_quote VALUES (5);")
      .Row("AREA", {6, "one"});
  std::string path = write(dump.Text() + "INSERT INTO `AREA` VALUES (7, 'a'), (8, 'b');");
  ASSERT_TRUE(scan(path));
  // Scan does not split or check what it finds: a missing closing backquote makes the rest of the
  // line the table name, and a line with two value groups arrives as one row.
  EXPECT_EQ(rows_, (std::vector<row>{{"AREA", "1, 'Vaudrelle');"},
                                     {"SUBAREA", "4, 1, 'Champs');"},
                                     {"no_quote VALUES (5);", "5);"},
                                     {"AREA", "6, 'one');"},
                                     {"AREA", "7, 'a'), (8, 'b');"}}));
}

// A byte-order mark left in place would keep the first line from starting with the row prefix, and
// that row would be lost.
TEST_F(ScanTest, CarriageReturnsAndAByteOrderMarkBelongToNoRow) {
  testkit::SqlDump dump;
  dump.Row("AREA", {1, "a"}).Row("AREA", {2, "b"});
  for (const std::string& text : {dump.Text(true), "\xEF\xBB\xBF" + dump.Text()}) {
    ASSERT_TRUE(scan(write(text)));
    EXPECT_EQ(rows_, (std::vector<row>{{"AREA", "1, 'a');"}, {"AREA", "2, 'b');"}})) << text;
  }
}

TEST_F(ScanTest, ErrorsNamePathAndLine) {
  testkit::SqlDump dump;
  dump.Line("-- one").Row("OTHER", {1}).Line("INSERT INTO `AREA` (1, 'no values');");
  std::string path = write(dump.Text());
  auto r = scan(path);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Message(), base::Sprintf("%s:3: malformed INSERT", path));

  testkit::SqlDump failing;
  failing.Row("AREA", {1, "a"}).Line("").Row("AREA", {"fail"}).Row("AREA", {3, "never"});
  path = write(failing.Text());
  r = scan(path);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Message(), base::Sprintf("%s:3: bad row", path));
  // The first row and the failing one were handed over; the row after them was not, since a
  // handler error ends the scan.
  EXPECT_EQ(rows_.size(), 2u);
  EXPECT_EQ(r.error().Cause().Message(), "bad row");
}

TEST_F(ScanTest, OpeningAndLineLengthFailures) {
  auto missing = scan(dir_.file("missing.sql"));
  ASSERT_FALSE(missing);
  EXPECT_TRUE(missing.error().Is(base::ErrorKind::NotFound));
  EXPECT_NE(missing.error().Message().find(dir_.file("missing.sql")), std::string::npos);

  // The name alone is as long as a whole line may be, so the line around it is over the limit. The
  // message names the path without a line number, and the row before it has already been handled.
  std::string longName(catalog::MaxDumpLine, 'x');
  testkit::SqlDump dump;
  dump.Row("AREA", {1, "a"}).Row("AREA", {2, longName});
  auto tooLong = scan(write(dump.Text()));
  ASSERT_FALSE(tooLong);
  EXPECT_EQ(tooLong.error().Message(), dir_.file("dump.sql") + ": token too long");
  EXPECT_EQ(rows_.size(), 1u);
}

}  // namespace
