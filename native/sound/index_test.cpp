/*
 * Checks how parseIndex reads well-formed, odd and overlong lines, and that readIndex names the
 * file it could not read. The first test feeds single lines from a table; the others use several
 * lines at once or a missing file.
 */
#include "native/sound/index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testkit/tempdir.h"

namespace sound {
namespace {

TEST(IndexTest, ReadsMapLines) {
  struct Case {
    std::string line;
    int64_t map;
    int64_t music;
    int64_t ambient0, ambient1;
    std::vector<int64_t> battle;
  };
  // The second field is the music whatever it holds, so in "10340 | 40" the bar gives music 0,
  // opens no battle list, and 40 becomes the first ambience track.
  const std::vector<Case> cases = {
      {"10340 12 7 8 | 40 41", 10340, 12, 7, 8, {40, 41}},
      {"10340 12 | 40", 10340, 12, 0, 0, {40}},
      {"10340 12 0 8", 10340, 12, 0, 8, {}},
      {"10340 12 7 8 9 | 40", 10340, 12, 7, 8, {40}},
      {"10340\t12   x 8\r", 10340, 12, 0, 8, {}},
      {"10340 12 x -3 8", 10340, 12, 0, 0, {}},
      {"10340 | 40", 10340, 0, 40, 0, {}},
      {"10340 music 7", 10340, 0, 7, 0, {}},
      {"10340 12 | 0 x 42 | 43", 10340, 12, 0, 0, {42, 43}},
      {"-7 3", -7, 3, 0, 0, {}},
  };
  for (const Case& c : cases) {
    auto index = parseIndex(c.line);
    ASSERT_TRUE(index.has_value()) << c.line;
    ASSERT_EQ(index->size(), 1u) << c.line;
    const tracks& t = index->at(c.map);
    EXPECT_EQ(t.music, c.music) << c.line;
    EXPECT_EQ(t.ambient[0], c.ambient0) << c.line;
    EXPECT_EQ(t.ambient[1], c.ambient1) << c.line;
    EXPECT_EQ(t.battle, c.battle) << c.line;
  }
}

TEST(IndexTest, SkipsLinesWithoutAMapAndKeepsTheLast) {
  // Neither "map" nor "12x" is a whole integer, and a lone 10340 has too few fields, so only 10341
  // remains.
  auto index = parseIndex("map 1 2\n10340\n\n  \n12x 4\n10341 5\n10341 6 7\n");
  ASSERT_TRUE(index.has_value());
  ASSERT_EQ(index->size(), 1u);
  EXPECT_EQ(index->at(10341).music, 6);
  EXPECT_EQ(index->at(10341).ambient[0], 7);
}

TEST(IndexTest, Errors) {
  EXPECT_TRUE(parseIndex("1 2\n" + std::string(65536, '3') + "\n").has_value());
  // One byte over the limit fails the whole parse, good first line included.
  EXPECT_FALSE(parseIndex("1 2\n" + std::string(65537, '3') + "\n").has_value());
  testkit::TempDir dir;
  auto missing = readIndex(dir.path() / "maps.txt");
  ASSERT_FALSE(missing.has_value());
  EXPECT_NE(missing.error().Message().find("maps.txt"), std::string::npos);
}

}  // namespace
}  // namespace sound
