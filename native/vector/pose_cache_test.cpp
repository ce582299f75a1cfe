#include "native/vector/pose_cache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <set>

#include "internal/base/bytes.h"
#include "internal/base/files.h"
#include "internal/base/hex.h"
#include "internal/imaging/zlib.h"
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

void spit(const fs::path& p, const std::string& data) { std::ofstream(p, std::ios::binary) << data; }

std::string inflate(const std::string& gz) {
  auto raw = imaging::Gunzip(gz, size_t(1) << 30);
  EXPECT_TRUE(raw) << raw.error().Message();
  return raw ? *raw : std::string();
}

std::vector<std::string> names(const fs::path& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

TEST(PoseCache, FileNameIsTheDigestOfTheKey) {
  Digest movie{};
  for (size_t i = 0; i < movie.size(); ++i) movie[i] = uint8_t(i * 7);
  const std::string key = "v1 " + base::HexEncode(std::string_view(reinterpret_cast<const char*>(movie.data()), 32)) +
                          " 10 2 [-1 -1 -1] true";
  const Digest want = sha256(key.data(), key.size());
  const fs::path p = compiledPath("/cache/poses", 10, 2, true, movie, raster::NoColors);
  EXPECT_EQ(p, fs::path("/cache/poses") /
                   (base::HexEncode(std::string_view(reinterpret_cast<const char*>(want.data()), 32)) + ".poses"));
  EXPECT_EQ(compiledPath("/cache/poses", 10, 2, true, movie, raster::NoColors), p);

  Digest other = movie;
  other[31] ^= 1;
  const fs::path variants[] = {
      compiledPath("/cache/poses", 11, 2, true, movie, raster::NoColors),
      compiledPath("/cache/poses", 10, 4, true, movie, raster::NoColors),
      compiledPath("/cache/poses", 10, 2, false, movie, raster::NoColors),
      compiledPath("/cache/poses", 10, 2, true, other, raster::NoColors),
      compiledPath("/cache/poses", 10, 2, true, movie, {16711680, -1, -1}),
      compiledPath("/cache/poses", 10, 2, true, movie, {-1, 16711680, -1}),
  };
  std::set<fs::path> seen{p};
  for (const fs::path& v : variants) EXPECT_TRUE(seen.insert(v).second) << v;
}

TEST(PoseCache, RoundTripStoresEachFrameOnce) {
  testkit::TempDir dir;
  const actors::Set s = sampleSet();
  const fs::path path = dir.path() / "poses" / "a.poses";
  writeCompiled(path, s);
  EXPECT_EQ(names(dir.path() / "poses"), std::vector<std::string>{"a.poses"});
  EXPECT_TRUE(testkit::OwnerOnly(dir.path() / "poses"));
  EXPECT_TRUE(testkit::OwnerOnly(path));

  // The two walk frames, their mirrors and the run frame (F): five images
  // of 96 x 128.
  const std::string raw = inflate(slurp(path));
  size_t counts = 0;
  for (size_t d = 0; d < 8; ++d) counts += 1 + s.Walk[d].size() + s.Run[d].size() + s.Sit[d].size();
  EXPECT_EQ(raw.size(), 32 * 2 + counts * 2 + 5 * (6 + 96 * 128 * 4));

  const std::optional<actors::Set> r = readCompiled(path);
  ASSERT_TRUE(r);
  for (size_t d = 0; d < 8; ++d) {
    EXPECT_EQ(r->Idle[d].Image.Base().Pixels(), s.Idle[d].Image.Base().Pixels()) << d;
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
  EXPECT_FALSE(r->Idle[1].Image.Base().SharesBuffer(r->Idle[3].Image.Base()));
  EXPECT_FALSE(r->Walk[1][0].Image.Base().SharesBuffer(r->Walk[1][1].Image.Base()));
}

TEST(PoseCache, DamagedFilesReadAsMissing) {
  testkit::TempDir dir;
  const fs::path good = dir.path() / "good.poses";
  writeCompiled(good, sampleSet());
  const std::string gz = slurp(good);
  const std::string raw = inflate(gz);
  const size_t firstImage = 10 + 96 * 128 * 4;  // count, index, width, height, zoom, pixels
  auto edited = [&](size_t at, unsigned v) {
    std::string r = raw;
    base::StoreLE16(r, at, uint16_t(v));
    return imaging::Gzip(r, 1);
  };
  std::string flipped = gz;
  flipped[gz.size() - 6] ^= 0x01;  // the trailer's checksum
  std::string lastFlipped = gz;
  lastFlipped.back() ^= 0x40;  // the trailer's length
  struct Case {
    const char* name;
    std::string file;
  };
  const Case cases[] = {
      {"good", gz},
      {"checksum", flipped},
      {"length", lastFlipped},
      {"byte appended", gz + "x"},
      {"member appended", gz + imaging::Gzip("x", 1)},
      {"byte after the last group", imaging::Gzip(raw + "x", 1)},
      {"truncated", gz.substr(0, gz.size() / 2)},
      {"last group cut", imaging::Gzip(raw.substr(0, raw.size() - 1), 1)},
      {"idle of two frames", edited(0, 2)},
      {"first index 1", edited(2, 1)},
      {"width 1025", edited(4, 1025)},
      {"width 0", edited(4, 0)},
      {"height 1025", edited(6, 1025)},
      {"zoom 9", edited(8, 9)},
      {"zoom 0", edited(8, 0)},
      {"no walk", edited(firstImage, 0)},
      {"walk of 49", edited(firstImage, 49)},
      {"not gzip", raw},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    const fs::path p = dir.path() / "case.poses";
    spit(p, c.file);
    EXPECT_EQ(readCompiled(p).has_value(), c.name == std::string("good")) << c.name;
  }
  EXPECT_FALSE(readCompiled(dir.path() / "missing.poses"));
}

TEST(PoseCache, WritesThatCannotCompleteLeaveNothing) {
  testkit::TempDir dir;
  actors::Set s = sampleSet();
  s.Walk[3].resize(49, s.Walk[3].front());
  writeCompiled(dir.path() / "poses" / "a.poses", s);
  EXPECT_TRUE(names(dir.path() / "poses").empty());

  // A file where the folder should be.
  spit(dir.path() / "blocked", "");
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
  const file files[] = {{"a.poses", 300, 3}, {"b.poses", 300, 2}, {"c.poses", 300, 1},
                        {"old.txt", 5000, 9}, {"d.poses.tmp", 5000, 9}, {"e.POSES", 5000, 9}};
  for (const file& f : files) {
    spit(dir.path() / f.name, std::string(f.size, 'x'));
    fs::last_write_time(dir.path() / f.name, now - std::chrono::hours(f.hoursOld));
  }
  fs::create_directory(dir.path() / "sub.poses");
  pruneCompiled(dir.path(), 900);
  EXPECT_EQ(names(dir.path()).size(), 7u);
  pruneCompiled(dir.path(), 650);
  EXPECT_EQ(names(dir.path()),
            (std::vector<std::string>{"b.poses", "c.poses", "d.poses.tmp", "e.POSES", "old.txt", "sub.poses"}));
  pruneCompiled(dir.path(), 0);
  EXPECT_EQ(names(dir.path()), (std::vector<std::string>{"d.poses.tmp", "e.POSES", "old.txt", "sub.poses"}));
  pruneCompiled(dir.path() / "missing", 0);
}

}  // namespace
}  // namespace vector
