/*
 * Exercises the numeral font, the timer sector, the countdown and the small art helpers against
 * artwork written to a temporary folder. The fixture generates a sheet and its metrics, and the
 * tests then prepare, pack and draw into a shared batch. Drawing is checked through the raw vertex
 * floats: each vertex takes 8 of them and each quad 48, with x and y first. Tests that draw twice
 * clear the vertices in between, because drawing appends.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "internal/base/format.h"
#include "native/hudart/chrono.h"
#include "native/hudart/hudart.h"
#include "native/hudart/numerals.h"
#include "testkit/fixture_tree.h"
#include "testkit/png.h"
#include "testkit/tempdir.h"

namespace hudart {
namespace {

class Hud : public ::testing::Test {
 protected:
  // Digits 0-9 (and the given extra lines) on a 100 x 20 sheet.
  void numerals(const std::map<char, double>& advances, const std::string& extra = "") {
    std::string metrics;
    for (char d = '0'; d <= '9'; ++d) {
      auto it = advances.find(d);
      // With '*' in the map a digit that is not listed is left out of the metrics; without it such
      // a digit gets the advance 30.
      if (it == advances.end() && advances.contains('*')) continue;  // '*': only the listed digits
      // The fields are the code, x, y, width, height, both offsets and the advance; each digit has
      // a cell 10 pixels wide.
      metrics +=
          base::Sprintf("%d %d 0 8 20 0 -20 %v\n", int(d), (d - '0') * 10, it == advances.end() ? 30.0 : it->second);
    }
    tree.WritePNG("hud/Impact.png", testkit::PatternImage(100, 20));
    tree.Write("hud/Impact.txt", metrics + extra);
  }
  testkit::TempDir tmp;
  testkit::FixtureTree tree{tmp.path()};
  view::Batch b;
};

TEST_F(Hud, NumeralsFailures) {
  Numerals n;
  // No file has been written yet, so opening the sheet fails first.
  EXPECT_TRUE(n.Prepare(b, tmp.path()).error().Is(base::ErrorKind::NotFound));
  numerals({{'4', 0}});
  EXPECT_EQ(n.Prepare(b, tmp.path()).error().Message(), "hudart: invalid Impact.txt line 5");
  // The cell from x 95 with width 8 ends at 103, outside the sheet of width 100.
  numerals({}, "65 95 0 8 20 0 0 30\n");
  EXPECT_EQ(n.Prepare(b, tmp.path()).error().Message(), "hudart: invalid Impact.txt line 11");
  // This line has seven numbers and lacks the advance.
  numerals({}, "65 0 0 8 20 0 0\n");
  EXPECT_EQ(n.Prepare(b, tmp.path()).error().Message(), "hudart: invalid Impact.txt line 11");
  std::map<char, double> no7;
  for (char d = '0'; d <= '9'; ++d)
    if (d != '7') no7[d] = 30;
  no7['*'] = 0;
  numerals(no7);
  EXPECT_EQ(n.Prepare(b, tmp.path()).error().Message(), "hudart: Impact lacks '7'");
  EXPECT_FALSE(n.Has("1"));
}

TEST_F(Hud, CenteredNumbers) {
  numerals({{'1', 40}, {'2', 44}}, "49 0 0 8 20 0 -20 40\n");  // a later line for '1' replaces it
  Numerals n;
  ASSERT_TRUE(n.Prepare(b, tmp.path()));
  ASSERT_TRUE(b.Pack());
  EXPECT_TRUE(n.Has("12"));
  EXPECT_FALSE(n.Has("1a"));
  // The advances 40 and 44 add up to 84 at size 64, so size 32 gives 42.
  EXPECT_EQ(n.Width("12", 32), 42);
  EXPECT_EQ(n.Width("1a2", 32), 42);
  ASSERT_TRUE(n.Centered(b, "12", 255, 255, 255, 255, 100, 10, 32));
  ASSERT_EQ(b.Vertices.size(), 96u);
  // Pen at x - 21, y + 32.288; the glyph's offset (0, -20) at scale 1/2.
  EXPECT_FLOAT_EQ(b.Vertices[0], 79);
  EXPECT_FLOAT_EQ(b.Vertices[1], 10 + 32.288 - 10);
  // The second glyph follows the first one's advance of 40 at scale 1/2, which is 20.
  EXPECT_FLOAT_EQ(b.Vertices[48], 79 + 20);
  b.Vertices.clear();
  EXPECT_FALSE(n.Centered(b, "1a", 255, 255, 255, 255, 100, 10, 32));
  EXPECT_FALSE(n.Centered(b, "", 255, 255, 255, 255, 100, 10, 32));
  n.Draw(b, "1a1", 255, 255, 255, 255, 0, 0, 64);
  ASSERT_EQ(b.Vertices.size(), 96u) << "a character without a glyph is skipped";
  // At size 64 the scale is 1, and the skipped letter does not move the pen, so the second '1'
  // starts at 40.
  EXPECT_FLOAT_EQ(b.Vertices[48], 40);
  EXPECT_FALSE(Numerals().Centered(b, "1", 255, 255, 255, 255, 0, 0, 10));
}

TEST_F(Hud, Sector) {
  ASSERT_TRUE(b.Pack());
  struct sectorCase {
    double fraction, radius;
    size_t triangles;
  };
  // The counts are ceil(48 * fraction): 0.01 gives one slice and 1.7 is capped at 48, while a zero
  // radius or fraction draws nothing.
  for (auto c : {sectorCase{0.5, 10, 24}, {0.01, 10, 1}, {1.7, 10, 48}, {1, 0, 0}, {0, 10, 0}}) {
    b.Vertices.clear();
    Sector(b, 1, 2, 3, 4, 50, 50, c.radius, c.fraction);
    EXPECT_EQ(b.Vertices.size(), c.triangles * 48) << c.fraction;
  }
  b.Vertices.clear();
  Sector(b, 1, 2, 3, 4, 50, 50, 10, 0.5);
  // The first slice starts at 12 o'clock, the last ends at 6 o'clock.
  EXPECT_FLOAT_EQ(b.Vertices[8], 50);
  EXPECT_FLOAT_EQ(b.Vertices[9], 40);
  // Start of the last slice; its third vertex, 16 floats further on, is the end of the arc.
  const size_t last = b.Vertices.size() - 48;
  EXPECT_NEAR(b.Vertices[last + 16], 50, 1e-4);
  EXPECT_FLOAT_EQ(b.Vertices[last + 17], 60);
  EXPECT_GT(b.Vertices[last - 48 + 8], 50) << "clockwise: the right half";
}

TEST(Chrono, Elapsed) {
  EXPECT_EQ(Elapsed(29.2, 30), 0);
  EXPECT_DOUBLE_EQ(Elapsed(0.5, 30), 1 - 1.0 / 30);
  EXPECT_EQ(Elapsed(-3, 30), 1);
  EXPECT_EQ(Elapsed(5, 0.4), 0);
  EXPECT_EQ(Elapsed(5, -2), 0);
}

TEST(Chrono, Update) {
  const base::Time now(1'000'000'000'000, 5'000'000'000);
  auto at = [&](double s) { return now.Add(base::Duration(int64_t(std::llround(s * 1e9)))); };
  Chrono c;
  EXPECT_EQ(c.Update(at(30), now), (ChronoState{30, true, 0}));
  ChronoState later = c.Update(at(30), at(30 - 12.3));
  EXPECT_EQ(later.seconds, 13);
  EXPECT_DOUBLE_EQ(later.fraction, 1 - 13.0 / 30);
  // Moved by 0.4 s: the same turn; by 0.6 s: a new one.
  EXPECT_DOUBLE_EQ(c.Update(at(30.4), at(30 - 12.3)).fraction, 1 - 13.0 / 30);
  // The stored deadline is still 30 after the small shift, so 31 differs by 1 s and starts a turn
  // with a total of 30.
  EXPECT_EQ(c.Update(at(31), at(1)).fraction, 0);
  // Nine seconds overdue: the seconds stop at 0 and the fraction, 1 + 9/30 before the clamp, at 1.
  EXPECT_EQ(c.Update(at(31), at(40)), (ChronoState{0, true, 1}));
  EXPECT_EQ(c.Update({}, now), ChronoState{});
  EXPECT_EQ(c.Update(at(20), now), (ChronoState{20, true, 0})) << "reset: the next deadline starts a turn";
}

TEST_F(Hud, BaselineAndPartyLock) {
  EXPECT_DOUBLE_EQ(Baseline(100, 10), 101.425);
  // With the Up picture absent the unlocked tile is null, and drawing it must add no vertices.
  tree.WritePNG("hud/UI_FightOptionBlockJoinerExceptPartyMemberDown.png", testkit::PatternImage(5, 5));
  PartyLock lock;
  lock.Prepare(b, tmp.path());
  EXPECT_FALSE(lock.Tile(false));
  ASSERT_TRUE(lock.Tile(true));
  EXPECT_EQ(lock.Tile(true)->Image.Width(), 5);
  ASSERT_TRUE(b.Pack());
  b.Picture(lock.Tile(false), 0, 0, 10, 10);
  EXPECT_TRUE(b.Vertices.empty());
}

}  // namespace
}  // namespace hudart
