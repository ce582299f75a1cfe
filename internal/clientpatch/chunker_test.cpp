#include "internal/clientpatch/chunker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "internal/base/pcg.h"
#include "internal/clientpatch/digest.h"
#include "testkit/release_publisher.h"

namespace clientpatch {
namespace {

struct cut {
  std::string digest;
  int64_t size;
  friend bool operator==(const cut&, const cut&) = default;
};

std::vector<cut> split(const std::string& content, size_t step = SIZE_MAX) {
  testkit::BytesReader in(content, step);
  std::vector<cut> cuts;
  std::string joined;
  auto ok = splitChunks(in, [&](std::string_view digest, int64_t size, std::span<const uint8_t> bytes) {
    EXPECT_EQ(size_t(size), bytes.size());
    EXPECT_EQ(sha256Hex(bytes), digest);
    joined.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    cuts.push_back({std::string(digest), size});
    return base::Result<>();
  });
  EXPECT_TRUE(ok) << ok.error().Message();
  EXPECT_EQ(joined, content);
  return cuts;
}

std::vector<int64_t> sizes(const std::vector<cut>& cuts) {
  std::vector<int64_t> out;
  for (const cut& c : cuts) out.push_back(c.size);
  return out;
}

TEST(GearTableTest, EntriesAreLittleEndianDigestPrefixes) {
  // SHA-256 of the byte 0x00 begins 6e 34 0b 9c ff b3 7a 98.
  EXPECT_EQ(gearTable()[0], 0x987ab3ff9c0b346eull);
  // SHA-256 of "a" begins ca 97 81 12 ca 1b bd ca.
  EXPECT_EQ(gearTable()['a'], 0xcabd1bca128197caull);
}

// The cut search a byte a step, as the chunk format defines it.
size_t plainCutAfter(const uint8_t* p, size_t from, size_t last) {
  uint64_t h = 0;
  for (size_t i = from; i < last; ++i) {
    h = (h << 1) + gearTable()[p[i]];
    if (h < (uint64_t(1) << 48)) return i + 1;
  }
  return last;
}

TEST(CutAfterTest, FindsTheCutsOfThePlainSearch) {
  const std::string content = testkit::RandomContent(4 << 20, 8);
  const auto* p = reinterpret_cast<const uint8_t*>(content.data());
  // Every cut of the plain search from the front, and windows that end at
  // each cut and a few bytes either side of it, so the search's tail sees
  // them too.
  size_t checked = 0;
  for (size_t at = 0; at < content.size();) {
    const size_t cut = plainCutAfter(p, at, content.size());
    ASSERT_EQ(cutAfter(p, at, content.size()), cut) << at;
    for (size_t last = std::max(cut, at + 9) - 9; last < std::min(cut + 9, content.size()); ++last) {
      ASSERT_EQ(cutAfter(p, at, last), plainCutAfter(p, at, last)) << at << " " << last;
    }
    at = cut;
    ++checked;
  }
  EXPECT_GT(checked, 40u);
  base::PCG draw(8, 9);
  for (int k = 0; k < 2000; ++k) {
    const size_t begin = size_t(draw.IntN(int(content.size())));
    const size_t last = size_t(draw.IntN(int(std::min(content.size() - begin, size_t(300000)) + 1)));
    const size_t from = last == 0 ? 0 : size_t(draw.IntN(int(last) + 1));
    ASSERT_EQ(cutAfter(p + begin, from, last), plainCutAfter(p + begin, from, last))
        << begin << " " << from << " " << last;
  }
}

// The cuts are part of the release format: chunks published before must
// keep their sizes and digests.
TEST(SplitChunksTest, CutsOfAKnownSource) {
  const std::vector<cut> cuts = split(testkit::RandomContent(1 << 20, 11));
  EXPECT_EQ(sizes(cuts), (std::vector<int64_t>{34841, 23153, 66757, 62775, 52010, 38188, 101641, 42092, 141739, 68542,
                                               42131, 37382, 66003, 44082, 161533, 35326, 30381}));
  ASSERT_FALSE(cuts.empty());
  EXPECT_EQ(cuts[0].digest, "bb527ed40e294185ff037ce38dd27913cd26129c45b2dfbf63e2bd8db7a54ddb");
}

// Sources longer than the bytes the split reads ahead: the cuts are those
// of the plain search over the whole source, however its bytes arrive and
// however slowly the chunks are taken.
TEST(SplitChunksTest, LongSourcesCutAsThePlainSearch) {
  const std::string content = testkit::RandomContent(11 << 20, 10);
  const auto* p = reinterpret_cast<const uint8_t*>(content.data());
  std::vector<int64_t> want;
  for (size_t at = 0; at < content.size();) {
    const size_t last = std::min(content.size() - at, size_t(maxChunkSize));
    const size_t size = plainCutAfter(p + at, std::min(last, size_t(minChunkSize)), last);
    want.push_back(int64_t(size));
    at += size;
  }
  EXPECT_EQ(sizes(split(content)), want);
  EXPECT_EQ(sizes(split(content, 7777)), want);
  EXPECT_EQ(sizes(split(content, 300000)), want);
}

TEST(SplitChunksTest, SmallAndBoundarySources) {
  const struct {
    const char* name;
    std::string content;
    std::vector<int64_t> want;
  } cases[] = {
      {"empty", "", {}},
      {"ten bytes", "0123456789", {10}},
      {"first 16 KiB never hashed", testkit::RandomContent(16384, 1), {16384}},
      // A run of zero bytes never brings the hash's top bits to zero, so
      // the full buffer is cut at its end.
      {"no cut found", std::string(262145, '\0'), {262144, 1}},
  };
  for (const auto& c : cases) EXPECT_EQ(sizes(split(c.content)), c.want) << c.name;
}

TEST(SplitChunksTest, ChunkSizesStayWithinLimits) {
  const std::string content = testkit::RandomContent(3 << 20, 2);
  std::vector<cut> cuts = split(content);
  ASSERT_GT(cuts.size(), 10u);
  for (size_t k = 0; k + 1 < cuts.size(); ++k) {
    EXPECT_GE(cuts[k].size, 16384);
    EXPECT_LE(cuts[k].size, 262144);
  }
}

TEST(SplitChunksTest, CutsDoNotDependOnHowBytesArrive) {
  const std::string content = testkit::RandomContent(1 << 20, 3);
  const std::vector<cut> whole = split(content);
  EXPECT_EQ(split(content, 1), whole);
  EXPECT_EQ(split(content, 7777), whole);
}

TEST(SplitChunksTest, InsertionOnlyChangesTheChunksAroundIt) {
  const std::string before = testkit::RandomContent(2 << 20, 4);
  const size_t at = 1 << 20;
  const std::string after = before.substr(0, at) + testkit::RandomContent(100, 5) + before.substr(at);
  const std::vector<cut> old = split(before);
  const std::vector<cut> now = split(after);

  size_t prefix = 0;
  int64_t prefixBytes = 0;
  while (prefix < old.size() && prefix < now.size() && old[prefix] == now[prefix]) prefixBytes += old[prefix++].size;
  size_t suffix = 0;
  while (suffix < old.size() - prefix && suffix < now.size() - prefix &&
         old[old.size() - 1 - suffix] == now[now.size() - 1 - suffix]) {
    ++suffix;
  }
  // The chunks before the one holding the insertion are kept, and the cuts
  // fall into step again within a chunk or two after it.
  EXPECT_LE(prefixBytes, int64_t(at));
  EXPECT_GT(prefixBytes, int64_t(at) - 262144);
  EXPECT_LE(now.size() - prefix - suffix, 3u);
  EXPECT_LE(old.size() - prefix - suffix, 3u);
  EXPECT_GT(suffix, 5u);
}

TEST(SplitChunksTest, Errors) {
  class failingReader : public Reader {
   public:
    explicit failingReader(size_t good) : good_(good) {}
    base::Result<size_t> Read(std::span<uint8_t> buf) override {
      if (served_ >= good_) return base::Fail("disk on fire");
      size_t n = std::min<size_t>(buf.size(), 1000);
      served_ += n;
      return n;
    }

   private:
    size_t good_;
    size_t served_ = 0;
  };
  failingReader early(100000);
  auto readErr = splitChunks(early, [](std::string_view, int64_t, std::span<const uint8_t>) {
    ADD_FAILURE() << "no chunk before the buffer is full";
    return base::Result<>();
  });
  ASSERT_FALSE(readErr);
  EXPECT_EQ(readErr.error().Message(), "disk on fire");
  // Failing while the chunks read before are being hashed.
  failingReader late(3 << 20);
  readErr = splitChunks(late, [](std::string_view, int64_t, std::span<const uint8_t>) { return base::Result<>(); });
  ASSERT_FALSE(readErr);
  EXPECT_EQ(readErr.error().Message(), "disk on fire");

  testkit::BytesReader in(testkit::RandomContent(1 << 20, 6));
  int calls = 0;
  auto stopped = splitChunks(in, [&](std::string_view, int64_t, std::span<const uint8_t>) -> base::Result<> {
    ++calls;
    return base::Fail("enough");
  });
  ASSERT_FALSE(stopped);
  EXPECT_EQ(stopped.error().Message(), "enough");
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace clientpatch
