/*
 * Stages releases from a small updates folder on disk and checks the result by content, by file
 * identity and by counting chunk fetches. The fixture publishes release 1 as the running one, and
 * each test publishes a release 2 whose chunks go into an in-process store. Tests then spoil one
 * thing at a time, such as the stage, the base, a local source or a chunk, or cancel or kill the
 * staging, and several confirm that the running release is still intact.
 */
#include "internal/clientpatch/stage.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/base/path.h"
#include "internal/clientpatch/digest.h"
#include "internal/clientpatch/keys.h"
#include "internal/imaging/zlib.h"
#include "platform/fslink/fslink.h"
#include "testkit/fixture_tree.h"
#include "testkit/release_publisher.h"
#include "testkit/system_files.h"
#include "testkit/tempdir.h"

namespace clientpatch {
namespace {

namespace fs = std::filesystem;

// The system's own words for a missing file, as a failed lstat gives them
// ("no such file or directory" on Linux, "File not found." on Windows).
std::string notFound() {
  testkit::TempDir d;
  const fs::path absent = d.path() / "absent";
  const std::string m = fslink::Lstat(absent).error().Message();
  // The message has the form "lstat <path>: <reason>", so cutting a prefix of that length leaves
  // the reason alone.
  return m.substr(("lstat " + base::PathToUTF8(absent) + ": ").size());
}

// Two names with equal identity are the same file on disk, which is how the tests tell a hard link
// from a copy.
fslink::Identity identity(const fs::path& p) { return fslink::Lstat(p).value().id; }

// Every name below root, relative, in walk order.
std::vector<std::string> tree(const fs::path& root) {
  std::vector<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(root)) out.push_back(fs::relative(e.path(), root).string());
  std::sort(out.begin(), out.end());
  return out;
}

// The layout of an updates folder: the base artwork, a running release 1
// with its own artwork folder, and an empty stage for release 2.
class StageTest : public ::testing::Test {
 protected:
  StageTest()
      : program_(testkit::RandomContent(400000, 1)),
        big_(testkit::RandomContent(700000, 2)),
        icon_("a small icon"),
        release1_(
            pub_.Publish(1, {{"native.exe", program_}, {"cache/data/big.bin", big_}, {"cache/icons/a.png", icon_}})) {
    // Differs from the release's icons/a.png only in letter case, so mirroring has to leave it
    // out. The other two base files have no counterpart in the release and are to be linked.
    testkit::WriteFile(base() / "icons" / "A.png", "base icon");
    testkit::WriteFile(base() / "sprites" / "1.swf", testkit::RandomContent(300000, 3));
    testkit::WriteFile(base() / "readme.txt", "base");
    testkit::WriteRelease(running(), release1_);
    fs::create_directories(stage());
  }

  fs::path base() const { return dir_.path() / "art"; }
  fs::path running() const { return dir_.path() / "updates" / "release-1"; }
  fs::path stage() const { return dir_.path() / "updates" / "release-2"; }

  // The store also receives the chunks that release 2 shares with release 1, so a needless fetch
  // would succeed and has to be caught by counting.
  testkit::Release publish(std::vector<testkit::ReleaseFile> files) {
    testkit::Release r = pub_.Publish(2, std::move(files));
    store_.Add(r);
    return r;
  }

  base::Result<> stageRelease(const Manifest& m, const Context& ctx = Context()) {
    return StageWithProgress(ctx, stage(), running() / "native.exe", running() / "cache", store_.Fetcher(), base(), m,
                             [&](uint64_t done, uint64_t total) {
                               progress_.push_back({done, total});
                             });
  }

  // The installed release still verifies and every file matches it.
  void expectIntact(const fs::path& root) {
    PublicKeys keys{{pub_.Key().publicKey}};
    auto m = keys.Verify(base::ReadFile(root / "latest.json").value());
    ASSERT_TRUE(m) << m.error().Message();
    for (const File& f : m->Files) {
      auto content = base::ReadFile(root / f.Path);
      ASSERT_TRUE(content) << f.Path;
      EXPECT_EQ(sha256Hex(*content), f.SHA256) << f.Path;
    }
  }

  // No temporary file and nothing under the names of the failed files.
  void expectOnlyCompleteFiles(const testkit::Release& r, const std::string& failedPath) {
    for (const std::string& name : tree(stage())) {
      EXPECT_EQ(fs::path(name).filename().string().find(".patch-"), std::string::npos) << name;
    }
    EXPECT_FALSE(fs::exists(stage() / failedPath));
    for (size_t k = 0; k < r.files.size(); ++k) {
      fs::path p = stage() / r.files[k].path;
      if (fs::is_regular_file(p)) {
        EXPECT_EQ(base::ReadFile(p).value(), r.files[k].content) << r.files[k].path;
      }
    }
  }

  testkit::TempDir dir_;
  // Members are initialised in the order declared here, so the publisher and the three contents
  // must stay above release1_, which is published from them.
  testkit::ReleasePublisher pub_;
  std::string program_, big_, icon_;
  testkit::Release release1_;
  testkit::ChunkStore store_;
  std::vector<std::pair<uint64_t, uint64_t>> progress_;
};

TEST_F(StageTest, StagesAFullRelease) {
  // Fourteen bytes in the middle shift all that follows, so the file no longer matches and must be
  // rebuilt, yet its 700000 old bytes are all in the running copy. The limits on bigFetches below
  // hold the chunking to that: only one to three chunks may be downloaded.
  std::string bigger = big_.substr(0, 350000) + "inserted bytes" + big_.substr(350000);
  const std::string fresh = testkit::RandomContent(200000, 4);
  testkit::Release r = publish({{"native.exe", program_},
                                {"cache/data/big.bin", bigger},
                                {"cache/icons/a.png", icon_},
                                {"cache/new/n.bin", fresh},
                                {"cache/new/copy.bin", fresh}});
  auto ok = stageRelease(r.manifest);
  ASSERT_TRUE(ok) << ok.error().Message();

  for (const auto& f : r.files) EXPECT_EQ(base::ReadFile(stage() / f.path).value(), f.content) << f.path;
  // Unchanged files and base files are the same objects; the program is a copy of its own.
  EXPECT_EQ(identity(stage() / "cache/icons/a.png"), identity(running() / "cache/icons/a.png"));
  EXPECT_EQ(identity(stage() / "cache/sprites/1.swf"), identity(base() / "sprites/1.swf"));
  EXPECT_EQ(identity(stage() / "cache/readme.txt"), identity(base() / "readme.txt"));
  EXPECT_FALSE(identity(stage() / "native.exe") == identity(running() / "native.exe"));
  // The release's icons/a.png takes the place of the base's icons/A.png (on
  // a file system that tells them apart, and on one that does not), and the
  // base keeps its own.
  std::set<std::string> icons;
  // Reads the names from the folder itself, since asking for A.png would find a.png on a file
  // system that ignores case.
  for (const auto& e : fs::directory_iterator(stage() / "cache" / "icons")) icons.insert(e.path().filename().string());
  EXPECT_TRUE(icons.contains("a.png"));
  EXPECT_FALSE(icons.contains("A.png"));
  EXPECT_EQ(base::ReadFile(base() / "icons" / "A.png").value(), "base icon");
  EXPECT_TRUE(testkit::OwnerOnly(stage() / "cache" / "new"));
  EXPECT_TRUE(testkit::OwnerOnly(stage() / "cache" / "sprites"));

  // Only the chunks no local file holds were fetched, each once; the ones
  // shared by the two new files count once.
  uint64_t fetchedBytes = 0;
  // No digest may be fetched twice, and the program's not at all: the running program holds them,
  // even though the file is written anew.
  for (const File& f : r.manifest.Files) {
    for (const Chunk& c : f.Chunks) {
      EXPECT_LE(store_.Fetches(c.SHA256), 1) << f.Path;
      if (f.Path == "native.exe") {
        EXPECT_EQ(store_.Fetches(c.SHA256), 0);
      }
    }
  }
  // Files[3] is new/n.bin, which no local file resembles. copy.bin has the same chunks and is left
  // out of the sum, which must equal the total reported.
  for (const Chunk& c : r.manifest.Files[3].Chunks) fetchedBytes += uint64_t(c.Size);
  int bigFetches = 0;
  for (const Chunk& c : r.manifest.Files[1].Chunks) {
    if (store_.Fetches(c.SHA256)) {
      fetchedBytes += uint64_t(c.Size);
      ++bigFetches;
    }
  }
  EXPECT_GE(bigFetches, 1);
  EXPECT_LE(bigFetches, 3);

  ASSERT_GE(progress_.size(), 2u);
  // The first call carries the total with nothing downloaded, the last has both numbers equal, and
  // each call between adds a chunk, so the first number strictly rises.
  EXPECT_EQ(progress_.front(), std::make_pair(uint64_t(0), fetchedBytes));
  EXPECT_EQ(progress_.back(), std::make_pair(fetchedBytes, fetchedBytes));
  for (size_t k = 1; k < progress_.size(); ++k) EXPECT_GT(progress_[k].first, progress_[k - 1].first);
  expectIntact(running());
}

TEST_F(StageTest, ProgramAloneEqualToTheRunningOne) {
  testkit::Release r = publish({{"native.exe", program_}});
  // The base folder named here does not exist. That is accepted, since a release without artwork
  // files never has its base mirrored.
  auto ok = StageWithProgress(Context(), stage(), running() / "native.exe", running() / "cache", store_.Fetcher(),
                              dir_.path() / "no-base", r.manifest, [&](uint64_t done, uint64_t total) {
                                progress_.push_back({done, total});
                              });
  ASSERT_TRUE(ok) << ok.error().Message();
  EXPECT_EQ(tree(stage()), std::vector<std::string>{"native.exe"});
  EXPECT_EQ(base::ReadFile(stage() / "native.exe").value(), program_);
  EXPECT_FALSE(identity(stage() / "native.exe") == identity(running() / "native.exe"));
  EXPECT_EQ(store_.TotalFetches(), 0);
  // The file is rebuilt wholly from the running program, so the only progress call is the opening
  // one, with nothing to download.
  EXPECT_EQ(progress_, (std::vector<std::pair<uint64_t, uint64_t>>{{0, 0}}));
}

TEST_F(StageTest, WithoutLocalSourcesEverythingIsFetched) {
  testkit::Release r = publish({{"native.exe", program_}, {"cache/data/big.bin", big_}});
  // Empty paths mean no local source, and a null progress function is allowed. The base is still
  // mirrored, but its files are not indexed for chunks.
  auto ok =
      StageWithProgress(Context(), stage(), fs::path(), fs::path(), store_.Fetcher(), base(), r.manifest, nullptr);
  ASSERT_TRUE(ok) << ok.error().Message();
  EXPECT_EQ(base::ReadFile(stage() / "cache/data/big.bin").value(), big_);
  size_t chunks = r.manifest.Files[0].Chunks.size() + r.manifest.Files[1].Chunks.size();
  EXPECT_EQ(size_t(store_.TotalFetches()), chunks);
}

TEST_F(StageTest, RefusesStagesAndBaseFolders) {
  // The artwork file matters: without one, mirroring would be skipped and the cases about the base
  // folder would not fail.
  testkit::Release r = publish({{"native.exe", program_}, {"cache/x.bin", "x"}});
  const fs::path root = dir_.path();
  const struct {
    const char* name;
    // False where this system cannot make what the case needs (a link).
    std::function<bool()> prepare;
    fs::path stage;
    std::string want;
  } cases[] = {
      {"stage holds a file",
       [&] {
         testkit::WriteFile(stage() / "old", "x");
         return true;
       },
       stage(), "stage must be empty"},
      {"stage is a file",
       [&] {
         testkit::WriteFile(root / "plain", "x");
         return true;
       },
       root / "plain", "stage must be a directory"},
      {"stage is a link", [&] { return testkit::LinkFolder(stage(), root / "link"); }, root / "link",
       "stage must be a directory"},
      {"stage is missing", [] { return true; }, root / "absent",
       "lstat " + (root / "absent").string() + ": " + notFound()},
      {"stage inside the base", [&] { return fs::create_directory(base() / "zz-stage"); }, base() / "zz-stage",
       "mirror cache: stage is inside base cache"},
      {"link in the base", [&] { return testkit::LinkFile(base() / "readme.txt", base() / "icons" / "l"); }, stage(),
       "mirror cache: unsupported cache entry " + base::Quote((base() / "icons" / "l").string())},
      {"folder link in the base", [&] { return testkit::LinkFolder(root, base() / "d"); }, stage(),
       "mirror cache: unsupported cache entry " + base::Quote((base() / "d").string())},
      {"base missing", [&] { return fs::remove_all(base()) > 0; }, stage(),
       "mirror cache: lstat " + base().string() + ": " + notFound()},
  };
  for (const auto& c : cases) {
    // Each case starts from an empty stage and a plain base folder.
    for (const fs::path& p : {stage(), root / "plain", root / "link", base()}) fs::remove_all(p);
    fs::create_directory(stage());
    testkit::WriteFile(base() / "icons" / "A.png", "base icon");
    testkit::WriteFile(base() / "readme.txt", "base");
    if (!c.prepare()) continue;
    auto got = StageWithProgress(Context(), c.stage, running() / "native.exe", running() / "cache", store_.Fetcher(),
                                 base(), r.manifest, nullptr);
    ASSERT_FALSE(got) << c.name;
    EXPECT_EQ(got.error().Message(), c.want) << c.name;
  }
  // The manifest is validated before the stage is looked at, so what the last case left behind
  // does not matter.
  auto invalid = stageRelease(Manifest{2, {}});
  ASSERT_FALSE(invalid);
  EXPECT_EQ(invalid.error().Message(), "release missing native.exe");
}

TEST_F(StageTest, LocalSourcesMustBePlainFiles) {
  testkit::Release r = publish({{"native.exe", program_}, {"cache/icons/a.png", icon_}, {"cache/data/big.bin", big_}});
  {
    // The running artwork folder reaches its icons through a link.
    fs::rename(running() / "cache" / "icons", dir_.path() / "elsewhere");
    if (testkit::LinkFolder(dir_.path() / "elsewhere", running() / "cache" / "icons")) {
      // a.png itself is a regular file, but the folder above it is a link, and the error names
      // that folder, the first entry to fail.
      auto got = stageRelease(r.manifest);
      ASSERT_FALSE(got);
      EXPECT_EQ(got.error().Message(),
                "invalid update source " + base::Quote((running() / "cache" / "icons").string()));
    }
  }
  {
    fs::remove_all(running() / "cache" / "icons");
    fs::create_directories(running() / "cache" / "icons" / "a.png");
    fs::remove_all(stage());
    fs::create_directory(stage());
    auto got = stageRelease(r.manifest);
    ASSERT_FALSE(got);
    EXPECT_EQ(got.error().Message(),
              "invalid update source " + base::Quote((running() / "cache" / "icons" / "a.png").string()));
  }
  {
    // A missing current file is rebuilt from chunks.
    fs::remove_all(running() / "cache/icons");
    fs::remove_all(stage());
    fs::create_directory(stage());
    auto got = stageRelease(r.manifest);
    ASSERT_TRUE(got) << got.error().Message();
    EXPECT_EQ(base::ReadFile(stage() / "cache/icons/a.png").value(), icon_);
    // Counts the whole test: a staging refused above stopped while checking sources, before any
    // fetch. In this one the program and big.bin are covered by the running release, leaving the
    // icon's single chunk.
    EXPECT_EQ(store_.TotalFetches(), 1);
  }
}

TEST(CheckSourceTest, Cases) {
  testkit::TempDir dir;
  const fs::path root = dir.path() / "root";
  testkit::WriteFile(root / "a" / "f.png", "x");
  struct Case {
    fs::path root;
    std::string rel;
    std::string badAt;  // empty: accepted
  };
  // The three absent paths are accepted. "a" ends at a folder and "a/f.png/x" passes through a
  // file, so both fail, and badAt names the entry at fault, for the latter a/f.png and not x.
  std::vector<Case> cases = {
      {root, "a/f.png", ""},
      {root, "a/absent.png", ""},
      {root, "absent/f.png", ""},
      {dir.path() / "no-root", "a/f.png", ""},
      {root, "a", (root / "a").string()},
      {root, "a/f.png/x", (root / "a" / "f.png").string()},
  };
  // The links, where this system lets a test make them.
  if (testkit::LinkFile(root / "a" / "f.png", root / "a" / "sym.png")) {
    cases.push_back({root, "a/sym.png", (root / "a" / "sym.png").string()});
  }
  if (testkit::LinkFolder(root / "a", root / "linked")) {
    cases.push_back({root, "linked/f.png", (root / "linked").string()});
    // The root is held to the same rule as the folders below it, so a linked root is itself
    // refused.
    cases.push_back({root / "linked", "f.png", (root / "linked").string()});
  }
  for (const auto& c : cases) {
    auto got = checkSource(c.root, c.rel);
    if (c.badAt.empty()) {
      EXPECT_TRUE(got) << c.rel << ": " << got.error().Message();
    } else {
      ASSERT_FALSE(got) << c.rel;
      EXPECT_EQ(got.error().Message(), "invalid update source " + base::Quote(c.badAt));
    }
  }
}

TEST_F(StageTest, FailedChunksLeaveOnlyCompleteFiles) {
  const std::string fresh = testkit::RandomContent(16384, 7);  // one chunk
  testkit::Release r = publish({{"native.exe", program_}, {"cache/icons/a.png", icon_}, {"cache/new/n.bin", fresh}});
  ASSERT_EQ(r.manifest.Files[2].Chunks.size(), 1u);
  const std::string d = r.manifest.Files[2].Chunks[0].SHA256;
  const std::string good = store_.Member(d);
  std::string badCRC = good;
  // A gzip member ends in a 4-byte CRC-32 and a 4-byte length, so the eighth byte from the end is
  // the first of the checksum. Flipping one bit there leaves the compressed data intact.
  badCRC[badCRC.size() - 8] ^= 1;

  // The last two cases differ in what is wrong: "oversized" unpacks to 16385 bytes instead of
  // 16384, while "wrong digest" has the right size and a valid checksum, so only the digest can
  // give it away.
  const struct {
    const char* name;
    std::function<void(testkit::ChunkStore&)> spoil;
    std::string want;
  } cases[] = {
      {"missing", [&](testkit::ChunkStore& s) { s.Remove(d); }, "/chunks/" + d + " returned HTTP 404"},
      {"corrupt", [&](testkit::ChunkStore& s) { s.Member(d) = badCRC; },
       "chunk " + d + ": oversized chunk or invalid gzip checksum"},
      {"oversized", [&](testkit::ChunkStore& s) { s.Member(d) = imaging::Gzip(fresh + "!"); },
       "chunk " + d + ": oversized chunk or invalid gzip checksum"},
      {"wrong digest", [&](testkit::ChunkStore& s) { s.Member(d) = imaging::Gzip(testkit::RandomContent(16384, 8)); },
       "chunk digest mismatch"},
  };
  for (const auto& c : cases) {
    fs::remove_all(stage());
    fs::create_directory(stage());
    store_.Member(d) = good;
    c.spoil(store_);
    auto got = stageRelease(r.manifest);
    ASSERT_FALSE(got) << c.name;
    EXPECT_EQ(got.error().Message(), "stage cache/new/n.bin: " + c.want) << c.name;
    // The failing file is last in the release, so the program and the icon are already in the
    // stage and are compared in full.
    expectOnlyCompleteFiles(r, "cache/new/n.bin");
    expectIntact(running());
  }
}

TEST_F(StageTest, CancelledStagingStops) {
  testkit::Release r = publish({{"native.exe", program_}, {"cache/new/n.bin", testkit::RandomContent(600000, 9)}});
  Context ctx;
  // Cancelled before the start, so the first check inside mirroring stops it. The kind must
  // survive the "mirror cache" wrapping for a caller to recognise it.
  ctx.Cancel();
  auto got = stageRelease(r.manifest, ctx);
  ASSERT_FALSE(got);
  EXPECT_TRUE(got.error().Is(base::ErrorKind::Canceled));
  EXPECT_EQ(store_.TotalFetches(), 0);
}

TEST_F(StageTest, KilledStagingLeavesTheRunningReleaseUsable) {
  // The child must be a fork of this process, staging in this fixture's folders.
  if (!testkit::DeathTestsFork()) GTEST_SKIP() << "a death test's child here is a new process, not a fork";
  // In the fast style the child runs the statement straight after the fork, with the parent's
  // paths; the threadsafe style would run the test anew, with a temporary folder of its own.
  GTEST_FLAG_SET(death_test_style, "fast");
  testkit::Release r = publish({{"native.exe", testkit::RandomContent(500000, 10)},
                                {"cache/data/big.bin", big_ + "more"},
                                {"cache/icons/a.png", icon_},
                                {"cache/new/n.bin", testkit::RandomContent(600000, 11)}});
  // The process dies in the middle of downloading, as a kill would end it:
  // the program and the changed artwork file are staged by then.
  const std::string lastFile = r.manifest.Files[3].Chunks[0].SHA256;
  // Files are rebuilt in manifest order, so the first chunk of the fourth file is asked for after
  // the three before it are done. Other digests go to the real store.
  ChunkFetcher dying = [&](const Context& ctx, const std::string& d) {
    if (d == lastFile) testkit::KillSelf();
    return store_.Fetcher()(ctx, d);
  };
  // A killed child runs no destructors, so no cleanup guard tidies the stage, and the fixture's
  // folder stays for the parent to inspect. Were staging to return, the child would exit with 0
  // and not match KilledSelf.
  EXPECT_EXIT(
      {
        (void)StageWithProgress(Context(), stage(), running() / "native.exe", running() / "cache", dying, base(),
                                r.manifest, nullptr);
        std::exit(0);
      },
      testkit::KilledSelf(), "");

  // It died with finished files in the stage and the last one unwritten.
  EXPECT_EQ(base::ReadFile(stage() / "native.exe").value(), r.files[0].content);
  // A partly written file may remain, but only under its temporary name, since the rename never
  // happened.
  EXPECT_FALSE(fs::exists(stage() / "cache/new/n.bin"));
  expectIntact(running());
  EXPECT_EQ(base::ReadFile(base() / "readme.txt").value(), "base");
  // The killed stage is abandoned; a new one from the same sources works.
  const fs::path again = dir_.path() / "updates" / "release-2b";
  // A new folder is needed, since the killed stage is not empty and would be refused.
  fs::create_directory(again);
  auto ok = StageWithProgress(Context(), again, running() / "native.exe", running() / "cache", store_.Fetcher(), base(),
                              r.manifest, nullptr);
  ASSERT_TRUE(ok) << ok.error().Message();
  for (const auto& f : r.files) EXPECT_EQ(base::ReadFile(again / f.path).value(), f.content) << f.path;
  EXPECT_EQ(identity(again / "cache/icons/a.png"), identity(running() / "cache/icons/a.png"));
}

}  // namespace
}  // namespace clientpatch
