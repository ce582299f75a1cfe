/*
 * Checks the pose cache file from both sides: sets written by writeCompiled are read back and
 * compared, and files assembled byte by byte here are given to readCompiled to pin down the
 * format. smallSet() makes a minimal valid body, and sealed() puts a header with a matching hash
 * before it, so that a test can break one field and leave the rest consistent. The remaining tests
 * cover the file name, large sets, writes that fail, the refreshed modification time and the
 * pruning that depends on it. Each test works in its own temporary folder.
 */
#include "native/vector/pose_cache.h"

#include <gtest/gtest.h>
#include <xxhash.h>

#include <chrono>
#include <fstream>
#include <set>

#include "internal/base/bytes.h"
#include "internal/base/files.h"
#include "internal/base/hex.h"
#include "native/vector/movies_fixture_test.h"
#include "native/vector/render_set.h"
#include "testkit/system_files.h"
#include "testkit/tempdir.h"

namespace vector {
namespace {

namespace fs = std::filesystem;
using namespace fixture;

// A set as the renderer makes them: clip images shared by directions,
// mirrored images, and (with no standing clip) walk frames as idle ones.
actors::Set sampleSet() {
  // The walk clip has two different frames and the run clip one; leaving out a standing clip makes
  // idle frames share images with walk frames, which the round trip test relies on.
  const swf::Movie m = parse(rect(1, 2, -10, 6, 0) + rect(2, -6, -10, -2, 0) + sprite(11, {1, 2}) + sprite(12, {2}) +
                             ExportAssets({{11, "walkR"}, {12, "runF"}}));
  auto s = RenderSet(m, 12, 2, true, raster::NoColors);
  EXPECT_TRUE(s) << s.error().Message();
  return s ? *s : actors::Set{};
}

std::string slurp(const fs::path& p) {
  auto d = base::ReadFile(p);
  return d ? *d : std::string();
}

// Creates no folders: the parent must exist, or nothing is written and nothing reported.
void spit(const fs::path& p, const std::string& data) { std::ofstream(p, std::ios::binary) << data; }

// A file of the given body: the magic, the body's hash, the pixel bytes of
// its images (those of the small set below by default) and the body.
std::string sealed(const std::string& body, uint64_t pixels = 12) {
  // The header is 20 bytes: magic at 0, hash at 4, pixel bytes at 12, both numbers low byte first.
  // The default 12 is 3 * 1 pixels of 4 bytes, so byte 12 holds 0x0C and the next seven are zero.
  std::string file = "POS3" + std::string(16, '\0');
  const uint64_t hash = XXH3_64bits(body.data(), body.size());
  for (size_t k = 0; k < 8; ++k) {
    file[4 + k] = char(uint8_t(hash >> (8 * k)));
    file[12 + k] = char(uint8_t(pixels >> (8 * k)));
  }
  return file + body;
}

// The body of a small set: every direction stands and walks in one image
// of 3 x 1 pixels (a transparent one and two copied), defined in direction
// 0 and named by its index after that.
struct smallBody {
  // Written out by hand and not through the writer, so that a change of the format shows up as a
  // failing test.
  std::string bytes;
  void u16(unsigned v) { bytes += {char(v & 0xFF), char(v >> 8)}; }
  void u32(uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  }
};

std::string smallSet() {
  smallBody b;
  for (int d = 0; d < 8; ++d) {
    b.u16(1);
    // In direction 0 no image exists yet, so index 0 defines one in place; in later directions the
    // same index refers back to it. Direction 0 thus takes 34 bytes and the others 12 each.
    b.u16(0);
    if (d == 0) {
      b.u16(3);  // width, height, zoom
      b.u16(1);
      b.u16(1);
      b.u32(1);  // one transparent pixel, two copied
      b.u32(2);
      b.bytes += std::string("\x10\x20\x30\xFF\x40\x50\x60\xFF", 8);
    }
    b.u16(1);  // walk
    b.u16(0);
    b.u16(0);  // run
    b.u16(0);  // sit
  }
  return b.bytes;
}

std::vector<std::string> names(const fs::path& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
  // Directory iteration has no fixed order; sorting lets callers compare whole lists.
  std::sort(out.begin(), out.end());
  return out;
}

TEST(PoseCache, FileNameIsTheDigestOfTheKey) {
  Digest movie{};
  for (size_t i = 0; i < movie.size(); ++i) movie[i] = uint8_t(i * 7);
  // The key text is spelled out because files already on disk are found by it: a change in its
  // formatting would orphan them all.
  const std::string key = "v3 " + base::HexEncode(std::string_view(reinterpret_cast<const char*>(movie.data()), 32)) +
                          " 10 2 [-1 -1 -1] true";
  const Digest want = sha256(key.data(), key.size());
  const fs::path p = compiledPath("/cache/poses", 10, 2, true, movie, raster::NoColors);
  EXPECT_EQ(p, fs::path("/cache/poses") /
                   (base::HexEncode(std::string_view(reinterpret_cast<const char*>(want.data()), 32)) + ".poses"));
  EXPECT_EQ(compiledPath("/cache/poses", 10, 2, true, movie, raster::NoColors), p);

  Digest other = movie;
  // A single bit of the movie digest must be enough to change the name.
  other[31] ^= 1;
  const fs::path variants[] = {
      compiledPath("/cache/poses", 11, 2, true, movie, raster::NoColors),
      compiledPath("/cache/poses", 10, 4, true, movie, raster::NoColors),
      compiledPath("/cache/poses", 10, 2, false, movie, raster::NoColors),
      compiledPath("/cache/poses", 10, 2, true, other, raster::NoColors),
      compiledPath("/cache/poses", 10, 2, true, movie, {16711680, -1, -1}),
      compiledPath("/cache/poses", 10, 2, true, movie, {-1, 16711680, -1}),
  };
  // Starting with p makes an insert fail when a variant equals the original as well as when two
  // variants collide. The two colour variants hold the same colour in different places, so
  // position must count as well.
  std::set<fs::path> seen{p};
  for (const fs::path& v : variants) EXPECT_TRUE(seen.insert(v).second) << v;
}

TEST(PoseCache, RoundTripStoresEachFrameOnce) {
  testkit::TempDir dir;
  const actors::Set s = sampleSet();
  const fs::path path = dir.path() / "poses" / "a.poses";
  writeCompiled(path, s);
  // The temporary file must be gone, having been renamed to the final name.
  EXPECT_EQ(names(dir.path() / "poses"), std::vector<std::string>{"a.poses"});
  EXPECT_TRUE(testkit::OwnerOnly(dir.path() / "poses"));
  EXPECT_TRUE(testkit::OwnerOnly(path));

  // The two walk frames, their mirrors and the run frame (F): five images
  // of 96 x 128, their transparent pixels not stored.
  EXPECT_LT(fs::file_size(path), 5 * 96 * 128 * 4 / 2);

  const std::optional<actors::Set> r = readCompiled(path);
  ASSERT_TRUE(r);
  for (size_t d = 0; d < 8; ++d) {
    EXPECT_EQ(r->Idle[d].Image.Base().Pixels(), s.Idle[d].Image.Base().Pixels()) << d;
    // X and Y are not stored: the reader derives them from size and zoom. Here X is -96 * 0.5 / 2
    // = -24 and Y is -128 * 0.75 / 2 = -48, and the renderer must place its frames the same way.
    EXPECT_EQ(r->Idle[d].X, s.Idle[d].X);
    EXPECT_EQ(r->Idle[d].Y, s.Idle[d].Y);
    EXPECT_EQ(r->Idle[d].Zoom, 2);
    ASSERT_EQ(r->Walk[d].size(), s.Walk[d].size());
    ASSERT_EQ(r->Run[d].size(), s.Run[d].size());
    EXPECT_EQ(r->Sit[d].size(), 0u);
    for (size_t i = 0; i < s.Walk[d].size(); ++i) {
      EXPECT_EQ(r->Walk[d][i].Image.Base().Pixels(), s.Walk[d][i].Image.Base().Pixels());
    }
  }
  // Frames shared in the set are shared again; mirrored ones are not.
  EXPECT_TRUE(r->Idle[1].Image.Base().SharesBuffer(r->Walk[1][0].Image.Base()));
  EXPECT_TRUE(r->Idle[0].Image.Base().SharesBuffer(r->Walk[5][0].Image.Base()));
  EXPECT_TRUE(r->Idle[3].Image.Base().SharesBuffer(r->Idle[4].Image.Base()));
  // The images of a set this small lie side by side in one block, so sharing has to mean the same
  // pixels, not merely the same allocation.
  EXPECT_FALSE(r->Idle[1].Image.Base().SharesBuffer(r->Idle[3].Image.Base()));
  EXPECT_FALSE(r->Walk[1][0].Image.Base().SharesBuffer(r->Walk[1][1].Image.Base()));
}

TEST(PoseCache, SmallSetReads) {
  testkit::TempDir dir;
  const fs::path p = dir.path() / "small.poses";
  spit(p, sealed(smallSet()));
  const std::optional<actors::Set> s = readCompiled(p);
  ASSERT_TRUE(s);
  // Direction 7 only names index 0. Its first pixel is not in the file as bytes; it stays zero
  // from the cleared block.
  EXPECT_EQ(s->Idle[7].Image.Base().Pixels(),
            (std::vector<uint8_t>{0, 0, 0, 0, 0x10, 0x20, 0x30, 0xFF, 0x40, 0x50, 0x60, 0xFF}));
  EXPECT_TRUE(s->Walk[3][0].Image.Base().SharesBuffer(s->Idle[0].Image.Base()));
}

TEST(PoseCache, DamagedFilesReadAsMissing) {
  testkit::TempDir dir;
  const fs::path good = dir.path() / "good.poses";
  writeCompiled(good, sampleSet());
  const std::string written = slurp(good);
  const std::string body = smallSet();
  // Offsets in the small body: count, index, width, height, zoom, the runs
  // (transparent, copied, 8 bytes of pixels), then the walk count.
  auto edited16 = [&](size_t at, unsigned v) {
    // Sealing after the edit gives the changed body a correct hash, so the file can be refused
    // only for the field itself.
    std::string r = body;
    base::StoreLE16(r, at, uint16_t(v));
    return sealed(r);
  };
  auto runs = [&](uint32_t clear, uint32_t copied) {
    std::string r = body;
    // The two run counts follow five 16-bit fields, hence offsets 10 and 14; the pixels begin at
    // 18.
    base::StoreLE32(r, 10, clear);
    base::StoreLE32(r, 14, copied);
    return sealed(r);
  };
  std::string hashFlipped = sealed(body);
  hashFlipped[5] ^= 0x01;
  std::string pixelFlipped = sealed(body);
  // Byte 18 of the body is the first pixel byte. The structure stays valid, so only the hash can
  // reveal this change.
  pixelFlipped[20 + 18] ^= 0x01;
  struct Case {
    const char* name;
    std::string file;
    bool reads = false;
  };
  // Neighbouring cases reach different checks. A byte after sealed() is not covered by the hash,
  // while one inside it is, so there only the end of the body tells. With runs(1, 1) two of three
  // pixels are covered, and the reader takes the next pixel's bytes for a count far too large. A
  // pixel total of 8 is too small for the 12-byte image when that is defined; 16 fails only after
  // the last group, when 12 bytes are used.
  const Case cases[] = {
      {"written", written, true},
      {"small", sealed(body), true},
      {"hash", hashFlipped},
      {"pixel changed", pixelFlipped},
      {"byte appended", sealed(body) + "x"},
      {"byte after the last group", sealed(body + "x")},
      {"truncated", written.substr(0, written.size() / 2)},
      {"last group cut", sealed(body.substr(0, body.size() - 1))},
      {"other magic", "POS1" + sealed(body).substr(4)},
      {"idle of two frames", edited16(0, 2)},
      {"first index 1", edited16(2, 1)},
      {"width 1025", edited16(4, 1025)},
      {"width 0", edited16(4, 0)},
      {"height 1025", edited16(6, 1025)},
      {"zoom 9", edited16(8, 9)},
      {"zoom 0", edited16(8, 0)},
      {"transparent past the pixels", runs(2, 2)},
      {"copied past the pixels", runs(1, 3)},
      {"runs short of the pixels", runs(1, 1)},
      {"empty run", runs(0, 0)},
      {"no walk", edited16(26, 0)},
      {"walk of 49", edited16(26, 49)},
      {"header only", sealed("")},
      {"pixel bytes short of the images", sealed(body, 8)},
      {"pixel bytes past the images", sealed(body, 16)},
      {"no pixel bytes", sealed(body, 0)},
      {"pixel bytes past the limit", sealed(body, uint64_t(maxCacheBytes) + 4)},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    const fs::path p = dir.path() / "case.poses";
    spit(p, c.file);
    EXPECT_EQ(readCompiled(p).has_value(), c.reads) << c.name;
  }
  EXPECT_FALSE(readCompiled(dir.path() / "missing.poses"));
}

// A set at density 5 holds more than 256 MiB of pixels; one of 72 canvases
// of the largest size (288 MiB) is kept and read back. Each image has one
// visible pixel, so that little memory is ever touched.
TEST(PoseCache, LargeSetsAreKept) {
  testkit::TempDir dir;
  actors::Set s;
  int made = 0;
  auto frame = [&] {
    auto img = imaging::MutableImage::New(base::Rectangle::Rect(0, 0, 1024, 1024));
    // Not an ASSERT, which cannot be used in a function that returns a value.
    EXPECT_TRUE(img);
    // The column is the image's number, which tells the images apart after reading.
    img->Set(made % 1024, 700, {1, 2, 3, 255});
    ++made;
    // The position is the one the reader will derive: half the width and three quarters of the
    // height, at zoom 1.
    return actors::Frame{img->Freeze(), -512, -768, 1};
  };
  // Nine images a direction, 72 in all. At 4 MiB each they exceed the 64 MiB limit for one block,
  // so the reader allocates them one by one.
  for (size_t d = 0; d < 8; ++d) {
    s.Idle[d] = frame();
    for (int k = 0; k < 8; ++k) s.Walk[d].push_back(frame());
  }
  const fs::path p = dir.path() / "large.poses";
  writeCompiled(p, s);
  const std::optional<actors::Set> r = readCompiled(p);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->Idle[0].Image.Base().At(0, 700), (imaging::RGBA{1, 2, 3, 255}));
  // Walk[7][7] is the last image made, number 7 * 9 + 8 = 71. An empty column 70 shows that it is
  // not the image before it.
  EXPECT_EQ(r->Walk[7][7].Image.Base().At(71, 700), (imaging::RGBA{1, 2, 3, 255}));
  EXPECT_EQ(r->Walk[7][7].Image.Base().At(70, 700), imaging::RGBA{});
}

TEST(PoseCache, WritesThatCannotCompleteLeaveNothing) {
  testkit::TempDir dir;
  actors::Set s = sampleSet();
  // One frame more than the 48 a group may hold. The writer gives up before it opens a temporary
  // file, but has made the folder by then, so it can be listed as empty.
  s.Walk[3].resize(49, s.Walk[3].front());
  writeCompiled(dir.path() / "poses" / "a.poses", s);
  EXPECT_TRUE(names(dir.path() / "poses").empty());

  // A file where the folder should be.
  spit(dir.path() / "blocked", "");
  // The folder cannot be made where a file stands, and the write returns without an error.
  writeCompiled(dir.path() / "blocked" / "a.poses", sampleSet());
  EXPECT_EQ(names(dir.path()), (std::vector<std::string>{"blocked", "poses"}));

  // An existing file is replaced whole.
  const fs::path p = dir.path() / "poses" / "b.poses";
  spit(p, "old");
  writeCompiled(p, sampleSet());
  EXPECT_TRUE(readCompiled(p));
  EXPECT_EQ(names(dir.path() / "poses"), std::vector<std::string>{"b.poses"});
}

TEST(PoseCache, ReadingRefreshesTheModificationTime) {
  testkit::TempDir dir;
  const fs::path p = dir.path() / "a.poses";
  writeCompiled(p, sampleSet());
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
  fs::last_write_time(p, old);
  ASSERT_TRUE(readCompiled(p));
  // The hour of slack absorbs coarse file times. The refresh matters because pruning goes by this
  // time: a set that is still read outlives one that is not.
  EXPECT_GT(fs::last_write_time(p), old + std::chrono::hours(23));
}

TEST(PoseCache, PruningRemovesTheOldestPoseFiles) {
  testkit::TempDir dir;
  const auto now = fs::file_time_type::clock::now();
  struct file {
    const char* name;
    size_t size;
    int hoursOld;
  };
  // Only the first three count, 900 bytes together. The others are the oldest and largest, so they
  // would be the first to go if the extension test let them in; it is exact, case included.
  const file files[] = {{"a.poses", 300, 3},  {"b.poses", 300, 2},      {"c.poses", 300, 1},
                        {"old.txt", 5000, 9}, {"d.poses.tmp", 5000, 9}, {"e.POSES", 5000, 9}};
  for (const file& f : files) {
    spit(dir.path() / f.name, std::string(f.size, 'x'));
    // Set after writing, since writing itself would make the file new.
    fs::last_write_time(dir.path() / f.name, now - std::chrono::hours(f.hoursOld));
  }
  // A folder with the right extension must be passed over too.
  fs::create_directory(dir.path() / "sub.poses");
  // Exactly at the limit nothing is removed: six files and the folder remain.
  pruneCompiled(dir.path(), 900);
  EXPECT_EQ(names(dir.path()).size(), 7u);
  // Removing a.poses, the oldest, brings 900 down to 600, and pruning stops there.
  pruneCompiled(dir.path(), 650);
  EXPECT_EQ(names(dir.path()),
            (std::vector<std::string>{"b.poses", "c.poses", "d.poses.tmp", "e.POSES", "old.txt", "sub.poses"}));
  pruneCompiled(dir.path(), 0);
  EXPECT_EQ(names(dir.path()), (std::vector<std::string>{"d.poses.tmp", "e.POSES", "old.txt", "sub.poses"}));
  // A folder that does not exist is no error: there is nothing to list, and the call must not
  // throw.
  pruneCompiled(dir.path() / "missing", 0);
}

}  // namespace
}  // namespace vector
