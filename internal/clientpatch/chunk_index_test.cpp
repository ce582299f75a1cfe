/*
 * Exercises chunkIndex against a real local file and a chunk store that counts its fetches. The
 * tests index the local file or leave the index empty, rebuild a target from a manifest entry,
 * then compare its content, the recorded locations and the bytes reported as downloaded. Failure
 * cases also check that the folder holds nothing but the local file afterwards. The fixture's
 * index, store and byte count last for one test, so steps within a test build on each other.
 */
#include "internal/clientpatch/chunk_index.h"

#include <gtest/gtest.h>

#include <string>

#include "internal/base/files.h"
#include "internal/clientpatch/digest.h"
#include "internal/imaging/zlib.h"
#include "testkit/fixture_tree.h"
#include "testkit/release_publisher.h"
#include "testkit/tempdir.h"

namespace clientpatch {
namespace {

namespace fs = std::filesystem;

// Size, digest and chunk list all come from the same content, so an entry is consistent unless a
// test alters it.
File entryOf(const std::string& path, const std::string& content) {
  return File{path, int64_t(content.size()), sha256Hex(content), testkit::ChunksOf(content)};
}

// A folder with a local file, a chunk store and the index under test.
class ChunkIndexTest : public ::testing::Test {
 protected:
  // A chunk holds at most 262144 bytes, so 900000 bytes make at least 4 chunks. The second
  // argument fixes the content: equal arguments give equal bytes, which later tests rely on.
  ChunkIndexTest() : local_(testkit::RandomContent(900000, 1)) {
    testkit::WriteFile(dir_.path() / "local.bin", local_);
  }

  // Serves the chunks of content from the store.
  void publish(const std::string& content) { store_.Add(pub_.Publish(1, {{"native.exe", content}})); }

  // Adds to downloaded_ over all rebuilds of a test; it is not reset between them.
  base::Result<> rebuild(const fs::path& target, const File& entry) {
    return index_.rebuild(
        ctx_, target, store_.Fetcher(), [&](int64_t n) { downloaded_ += n; }, entry);
  }

  // Names left in the folder, apart from the local file.
  std::vector<std::string> leftovers() {
    std::vector<std::string> out;
    // Held in a variable so that the list outlives the temporary result during the loop.
    const std::vector<std::string> names = base::ListDir(dir_.path()).value();
    for (const std::string& n : names) {
      if (n != "local.bin") out.push_back(n);
    }
    return out;
  }

  testkit::TempDir dir_;
  std::string local_;
  Context ctx_;
  chunkIndex index_;
  testkit::ReleasePublisher pub_;
  testkit::ChunkStore store_;
  int64_t downloaded_ = 0;
};

TEST_F(ChunkIndexTest, IndexFileMatches) {
  const File same = entryOf("cache/a", local_);
  // Both lists begin alike and part where the end of local.bin cut its last chunk short.
  const File longer = entryOf("cache/a", local_ + testkit::RandomContent(300000, 2));
  // Each chunk still matches, so only the digest of the whole file can tell this entry apart.
  File otherDigest = same;
  otherDigest.SHA256 = std::string(64, '0');
  const File other = entryOf("cache/a", testkit::RandomContent(900000, 3));

  const struct {
    const char* name;
    fs::path path;
    const File& entry;
    bool match;
  } cases[] = {
      {"equal file", dir_.path() / "local.bin", same, true},
      {"entry has one more chunk", dir_.path() / "local.bin", longer, false},
      {"file digest differs", dir_.path() / "local.bin", otherDigest, false},
      {"other content", dir_.path() / "local.bin", other, false},
      {"missing file", dir_.path() / "absent", same, false},
      {"no path", fs::path(), same, false},
  };
  for (const auto& c : cases) {
    auto got = index_.indexFile(ctx_, c.path, c.entry);
    // Checks that the call succeeded; a file that is missing or differs is an answer of false and
    // not an error.
    ASSERT_TRUE(got) << c.name << ": " << got.error().Message();
    EXPECT_EQ(*got, c.match) << c.name;
  }
  // The file longer than the entry is a match for the shorter entry only.
  testkit::WriteFile(dir_.path() / "longer.bin", local_ + testkit::RandomContent(300000, 2));
  // Here the file runs on past the entry's last chunk, the reverse of the longer case above.
  EXPECT_FALSE(index_.indexFile(ctx_, dir_.path() / "longer.bin", same).value());

  // A later index of the same chunk wins: longer.bin holds every chunk of
  // local.bin but its last, which the end of the file cut short.
  int64_t offset = 0;
  // Cuts depend only on the bytes since the last cut, so the common start is split alike in both
  // files and one running offset fits either.
  for (size_t k = 0; k < same.Chunks.size(); ++k) {
    const chunkLocation* at = index_.find(same.Chunks[k]);
    ASSERT_NE(at, nullptr);
    EXPECT_FALSE(at->staged);
    EXPECT_EQ(at->path, dir_.path() / (k + 1 < same.Chunks.size() ? "longer.bin" : "local.bin")) << k;
    EXPECT_EQ(at->offset, offset);
    offset += same.Chunks[k].Size;
  }
}

TEST_F(ChunkIndexTest, IndexFileErrors) {
  Context canceled;
  canceled.Cancel();
  const File same = entryOf("cache/a", local_);
  // An empty path reads nothing and would otherwise just answer false, so it shows that
  // cancellation is looked at there too.
  for (const fs::path& p : {fs::path(), dir_.path() / "local.bin"}) {
    auto got = index_.indexFile(canceled, p, same);
    ASSERT_FALSE(got) << p;
    EXPECT_TRUE(got.error().Is(base::ErrorKind::Canceled));
  }
  // A folder exists but cannot be read as a file, so it must not pass for a missing one.
  auto folder = index_.indexFile(ctx_, dir_.path(), same);
  ASSERT_FALSE(folder);
}

TEST_F(ChunkIndexTest, RebuildCopiesKnownChunksAndFetchesTheRest) {
  const std::string fresh = testkit::RandomContent(400000, 9);
  // The first 500000 bytes are shared with local.bin. The chunk that runs across that point is
  // new, as are those after it.
  const std::string content = local_.substr(0, 500000) + fresh;
  publish(content);
  ASSERT_TRUE(index_.indexFile(ctx_, dir_.path() / "local.bin", entryOf("cache/a", local_)));

  const File entry = entryOf("cache/b", content);
  const fs::path target = dir_.path() / "b";
  auto ok = rebuild(target, entry);
  ASSERT_TRUE(ok) << ok.error().Message();
  EXPECT_EQ(base::ReadFile(target).value(), content);

  int64_t want = 0;
  int fetched = 0;
  for (const Chunk& c : entry.Chunks) {
    const chunkLocation* at = index_.find(c);
    ASSERT_NE(at, nullptr);
    // Chunks copied from local.bin are staged as well, since a rebuild records every chunk it
    // writes at its new place.
    EXPECT_TRUE(at->staged);
    EXPECT_EQ(at->path, target);
    EXPECT_LE(store_.Fetches(c.SHA256), 1);
    if (store_.Fetches(c.SHA256)) {
      want += c.Size;
      ++fetched;
    }
  }
  // Progress counts unpacked sizes and skips chunks that were copied.
  EXPECT_EQ(downloaded_, want);
  EXPECT_EQ(store_.TotalFetches(), fetched);
  // The chunks wholly inside the shared half came from the local file.
  EXPECT_LT(fetched, int(entry.Chunks.size()) - 2);
}

TEST_F(ChunkIndexTest, ChunkListedTwiceIsFetchedOnce) {
  const std::string block = testkit::RandomContent(20000, 4);
  publish(block);
  // The store must hold the block as one chunk. No cut can fall in the first 16384 bytes, and this
  // content has none in the 3616 after them.
  const Chunk c{sha256Hex(block), 20000};
  // The list is written by hand, as splitting the doubled block need not give the same chunk
  // twice.
  const File twice{"cache/twice", 40000, sha256Hex(block + block), {c, c}};
  auto ok = rebuild(dir_.path() / "twice", twice);
  ASSERT_TRUE(ok) << ok.error().Message();
  EXPECT_EQ(base::ReadFile(dir_.path() / "twice").value(), block + block);
  EXPECT_EQ(store_.Fetches(c.SHA256), 1);
  // The second copy, at offset 20000, was read back from offset 0 of the output, so it does not
  // count.
  EXPECT_EQ(downloaded_, 20000);

  // A later file reads it back from the first one.
  const File again{"cache/again", 20000, c.SHA256, {c}};
  // The chunk is staged under another path than this target, so the finished first file is opened
  // for it.
  ASSERT_TRUE(rebuild(dir_.path() / "again", again));
  EXPECT_EQ(store_.Fetches(c.SHA256), 1);
}

TEST_F(ChunkIndexTest, FailedRebuildLeavesNoFile) {
  // This is the smallest size at which a cut may fall, so the content cannot be split.
  const std::string content = testkit::RandomContent(16384, 5);  // one chunk
  const File entry = entryOf("cache/x", content);
  ASSERT_EQ(entry.Chunks.size(), 1u);
  const std::string d = entry.Chunks[0].SHA256;
  // The chunk itself is right, so this error can only come after it was written, when the whole
  // file is checked.
  File wrongWhole = entry;
  wrongWhole.SHA256 = sha256Hex("something else");
  std::string badCRC = imaging::Gzip(content);
  // A gzip member ends with a 4-byte checksum and a 4-byte length, so this flips a bit in the
  // checksum and leaves the data intact.
  badCRC[badCRC.size() - 8] ^= 1;

  const struct {
    const char* name;
    std::function<void(testkit::ChunkStore&)> serve;
    File entry;
    std::string want;
  } cases[] = {
      {"missing chunk", [](testkit::ChunkStore&) {}, entry, "/chunks/" + d + " returned HTTP 404"},
      {"oversized chunk", [&](testkit::ChunkStore& s) { s.Member(d) = imaging::Gzip(content + "x"); }, entry,
       "chunk " + d + ": oversized chunk or invalid gzip checksum"},
      {"corrupt chunk", [&](testkit::ChunkStore& s) { s.Member(d) = badCRC; }, entry,
       "chunk " + d + ": oversized chunk or invalid gzip checksum"},
      {"short chunk", [&](testkit::ChunkStore& s) { s.Member(d) = imaging::Gzip(content.substr(1)); }, entry,
       "chunk " + d + ": unexpected EOF"},
      {"wrong content", [&](testkit::ChunkStore& s) { s.Member(d) = imaging::Gzip(testkit::RandomContent(16384, 6)); },
       entry, "chunk digest mismatch"},
      {"wrong file digest", [&](testkit::ChunkStore& s) { s.Member(d) = imaging::Gzip(content); }, wrongWhole,
       "file digest mismatch"},
  };
  // A store and an index of its own keep each case from finding what an earlier one served or
  // recorded.
  for (const auto& c : cases) {
    testkit::ChunkStore store;
    c.serve(store);
    chunkIndex index;
    // Progress may be null.
    auto got = index.rebuild(ctx_, dir_.path() / "x", store.Fetcher(), nullptr, c.entry);
    ASSERT_FALSE(got) << c.name;
    EXPECT_EQ(got.error().Message(), c.want) << c.name;
    // Neither the target nor a partly written file may stay behind.
    EXPECT_TRUE(leftovers().empty()) << c.name;
  }
}

TEST_F(ChunkIndexTest, RebuildSeesCancellation) {
  publish(local_);
  const File entry = entryOf("cache/a", local_);
  // A third chunk must be left over, or stopping after the second fetch would prove nothing.
  ASSERT_GT(entry.Chunks.size(), 2u);
  int fetches = 0;
  ChunkFetcher fetch = [&](const Context& ctx, const std::string& d) {
    // Cancels while the rebuild is under way. The index is empty, so each new chunk needs a fetch,
    // and a count that stays at 2 shows that the third was not asked for.
    if (++fetches == 2) ctx.Cancel();
    return store_.Fetcher()(ctx, d);
  };
  auto got = index_.rebuild(ctx_, dir_.path() / "a", fetch, nullptr, entry);
  ASSERT_FALSE(got);
  EXPECT_TRUE(got.error().Is(base::ErrorKind::Canceled));
  EXPECT_EQ(fetches, 2);
  EXPECT_TRUE(leftovers().empty());
}

}  // namespace
}  // namespace clientpatch
