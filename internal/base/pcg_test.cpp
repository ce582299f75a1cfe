/*
 * Pins the generator's exact output, since a changed constant or step order would alter the
 * sequence a seed gives. Some tests compare with recorded numbers, others compare two generators
 * or one before and after reseeding, and one checks the spread of bounded draws. The seeds are
 * fixed, so results do not vary between runs.
 */
#include "internal/base/pcg.h"

#include <gtest/gtest.h>

#include <vector>

namespace base {
namespace {

TEST(PCGTest, FirstOutputsArePinnedForEachSeed) {
  struct Case {
    uint64_t seed1, seed2;
    std::vector<uint64_t> want;
  };
  const Case cases[] = {
      {0, 0, {0x38ffff682123e08a, 0xacfc572dc29cb1fd, 0x57ec35105c35c2db}},
      {1, 2, {0xc4f5a58656eef510, 0x9dcec3ad077dec6c, 0xc8d04605312f8088}},
      {10340, ~uint64_t(0), {0xc96e85b982c5e250, 0x52726aaf30fb7ac7, 0xbf0433a6429f29ed}},
      {~uint64_t(0), 0x123456789abcdef0, {0xe5c200c1f5b13a1e, 0x813ca2351f864965, 0x40aa0566d72a3e56}},
  };
  for (const auto& c : cases) {
    PCG g(c.seed1, c.seed2);
    std::vector<uint64_t> got;
    for (size_t i = 0; i < c.want.size(); ++i) got.push_back(g.Uint64());
    EXPECT_EQ(got, c.want) << c.seed1 << "/" << c.seed2;
  }
}

TEST(PCGTest, SeedWordsAreNotInterchangeable) {
  PCG a(1, 2), b(2, 1);
  EXPECT_NE(a.Uint64(), b.Uint64());
}

TEST(PCGTest, ReseedingRestartsTheSequence) {
  PCG g(5, 9);
  uint64_t first = g.Uint64();
  g.Uint64();
  g.Seed(5, 9);
  EXPECT_EQ(g.Uint64(), first);
}

// One generator serves the whole row of bounds, so each value depends on the draws before it, and
// reordering bounds changes the expected numbers. The bound 1 can only give 0 but still uses up a
// draw.
TEST(PCGTest, BoundedDrawsArePinned) {
  const int bounds[] = {4, 3, 1, 8, 10, 1000, 7, 2};
  struct Case {
    uint64_t seed1, seed2;
    std::vector<int> want;
  };
  const Case cases[] = {
      {1, 2, {3, 1, 0, 6, 2, 41, 3, 0}},
      {10340, 42, {1, 0, 0, 7, 6, 822, 6, 1}},
  };
  for (const auto& c : cases) {
    PCG g(c.seed1, c.seed2);
    std::vector<int> got;
    for (int n : bounds) got.push_back(g.IntN(n));
    EXPECT_EQ(got, c.want) << c.seed1 << "/" << c.seed2;
  }
}

// With n = 2^63 + 1 the rejection threshold (2^64 - n) % n is 2^63 - 1, and a product whose low
// word falls below it is redrawn.
TEST(PCGTest, HugeBoundRejectsAndRedraws) {
  // Just above 2^63 about half of the raw outputs must be rejected; this
  // seed rejects eight times in six draws.
  const uint64_t n = (uint64_t(1) << 63) + 1;
  PCG g(7, 7);
  std::vector<uint64_t> got;
  for (int i = 0; i < 6; ++i) got.push_back(g.Uint64N(n));
  std::vector<uint64_t> want = {8854893860272114399ULL, 1377863758651289583ULL, 2175056883286375848ULL,
                                4057593763650742743ULL, 1795951634435570105ULL, 4442247684112860220ULL};
  EXPECT_EQ(got, want);
}

TEST(PCGTest, DrawsStayBelowTheBoundAndCoverIt) {
  for (int n : {1, 2, 3, 5, 8, 100}) {
    PCG g(uint64_t(n), 77);
    std::vector<int> seen(size_t(n), 0);
    // 200 * n draws give each value 200 hits on average; more than 100 are required.
    for (int i = 0; i < 200 * n; ++i) {
      int v = g.IntN(n);
      ASSERT_GE(v, 0);
      ASSERT_LT(v, n);
      ++seen[size_t(v)];
    }
    for (int k = 0; k < n; ++k) EXPECT_GT(seen[size_t(k)], 100) << "bound " << n << " value " << k;
  }
}

TEST(PCGTest, EmptyBoundGivesZeroWithoutDrawing) {
  // ref skips the empty bounds, so a draw wasted on one of them would put g a step ahead of it.
  PCG g(3, 4), ref(3, 4);
  EXPECT_EQ(g.IntN(0), 0);
  EXPECT_EQ(g.IntN(-5), 0);
  EXPECT_EQ(g.Uint64N(0), 0u);
  EXPECT_EQ(g.Uint64(), ref.Uint64());
}

}  // namespace
}  // namespace base
