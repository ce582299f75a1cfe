/*
 * Runs unpack and prepare against archives in a temporary folder and judges them by what is left
 * on disk, by the error and by the log. The fixture places the archive beside the cache folder,
 * not in it, so a listing of the cache shows just the results and leftovers of unpacking. The
 * preparation window stays closed, since prepare is called with interactive off.
 */
#include "cmd/quillane/unpack.h"

#include <gtest/gtest.h>

#include <fstream>

#include "cmd/quillane/prepare.h"
#include "cmd/quillane/testing/files.h"
#include "cmd/quillane/testing/zip_writer.h"
#include "internal/base/format.h"
#include "internal/base/log.h"
#include "internal/base/regex.h"
#include "platform/namedmutex/namedmutex.h"
#include "testkit/tempdir.h"

namespace quillane {
namespace {

namespace fs = std::filesystem;
using Kind = zipEntry::Kind;

// A cache folder with the archive beside it, the log sent to a file.
class Unpack : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(cache, ec);
    base::LogToFile(logPath.string());
  }
  void TearDown() override { base::LogToFile(""); }

  std::string log() const { return readBack(logPath); }
  // What the cache folder holds besides lock files.
  std::vector<std::string> cacheContent() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(cache)) {
      if (e.path().extension() != ".lock") names.push_back(e.path().filename().string());
    }
    // Directory iteration has no fixed order; sorting lets tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
  }

  // Declared first because the paths below are built from it, and members are initialised in
  // order.
  testkit::TempDir root;
  fs::path cache = root.path() / "Vantrell";
  fs::path archive = root.path() / "runtime.zip";
  fs::path runtime = cache / "runtime-1.0.7";
  fs::path logPath = root.path() / "log";
  std::error_code ec;
};

TEST_F(Unpack, WritesEveryFileWithOwnerOnlyPermissions) {
  std::string big;
  // Gives about 195,000 bytes, well over the 64 KiB buffer of copyEntry, so the entry takes
  // several reads. For k = 2 the number is 15838 % 10007 = 5831.
  for (int k = 0; k < 40000; ++k) big += std::to_string(k * 7919 % 10007) + ",";
  writeZip(archive, {
                        {"top.txt", "haut"},
                        {"sql/donnees/01_zones.sql", "INSERT INTO zones VALUES (1);\n", Kind::File, true},
                        {"outils/native-cache/big.bin", big, Kind::File, true},
                        {"outils/native-cache/empty", ""},
                    });
  auto r = unpack(archive, runtime);
  ASSERT_TRUE(r) << r.error().Message();

  EXPECT_EQ(readBack(runtime / "top.txt"), "haut");
  EXPECT_EQ(readBack(runtime / "sql/donnees/01_zones.sql"), "INSERT INTO zones VALUES (1);\n");
  EXPECT_EQ(readBack(runtime / "outils/native-cache/big.bin"), big);
  EXPECT_TRUE(fs::is_regular_file(runtime / "outils/native-cache/empty"));
  // The empty name stands for the runtime folder itself, whose mode was set on the temporary
  // folder and kept by the rename.
  for (const char* dir : {"", "sql", "sql/donnees", "outils", "outils/native-cache"}) {
    EXPECT_EQ(permissionBits(runtime / dir), 0700u) << dir;
  }
  for (const char* file : {"top.txt", "sql/donnees/01_zones.sql", "outils/native-cache/big.bin"}) {
    EXPECT_EQ(permissionBits(runtime / file), 0600u) << file;
  }
  EXPECT_EQ(cacheContent(), std::vector<std::string>{"runtime-1.0.7"});

  std::string text = log();
  EXPECT_NE(text.find(" Preparing 4 files\n"), std::string::npos) << text;
  EXPECT_TRUE(base::Regex::Must(R"((?m)^\d{4}/\d\d/\d\d \d\d:\d\d:\d\d Runtime ready at )"
                                R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(Z|[+-]\d\d:\d\d)$)")
                  .Match(text))
      << text;
  // Four files stay far below progressEvery, so no progress line is due.
  EXPECT_EQ(text.find("Prepared"), std::string::npos);
}

TEST_F(Unpack, EmptyArchiveGivesAnEmptyRuntimeFolder) {
  writeZip(archive, {});
  // With no entries the loop body never runs, yet the temporary folder is made and renamed as
  // usual.
  ASSERT_TRUE(unpack(archive, runtime));
  EXPECT_TRUE(fs::is_directory(runtime));
  EXPECT_TRUE(fs::is_empty(runtime));
  EXPECT_NE(log().find("Preparing 0 files"), std::string::npos);
  EXPECT_NE(log().find("Runtime ready at "), std::string::npos);
}

TEST_F(Unpack, ProgressIsLoggedEveryTenThousandFiles) {
  // Workers share one counter and log when it reaches a multiple of 10000: 9999 files never get
  // there, 10000 do once.
  struct Case {
    int files;
    const char* line;
  } cases[] = {{9999, nullptr}, {10000, "Prepared 10000/10000 files"}};
  for (const auto& c : cases) {
    // An older runtime folder would make the rename fail and be kept as the result, hiding the new
    // files.
    fs::remove_all(runtime);
    std::ofstream(logPath, std::ios::trunc).close();
    writeZip(archive, manyFiles(c.files));
    auto r = unpack(archive, runtime);
    ASSERT_TRUE(r) << r.error().Message();
    EXPECT_TRUE(fs::is_regular_file(runtime / base::Sprintf("d%d/f%d.txt", (c.files - 1) / 100, c.files - 1)));
    std::string text = log();
    if (c.line) {
      EXPECT_NE(text.find(c.line), std::string::npos) << text;
    } else {
      EXPECT_EQ(text.find("Prepared"), std::string::npos) << text;
    }
  }
}

TEST_F(Unpack, RefusedEntriesLeaveNothingBehind) {
  struct Case {
    zipEntry entry;
  } cases[] = {
      {{"dir/", "", Kind::Directory}},    {{"../x", "évadé"}},
      {{"a/../../x", "évadé"}},           {{"/etc/x", "absolu"}},
      {{"a\\..\\x", "windows"}},          {{"c:x", "lecteur"}},
      {{"data/nul.txt", "périphérique"}}, {{"link", "/etc/passwd", Kind::Symlink}},
  };
  for (const auto& c : cases) {
    // The refused entry sits between two good ones: first.txt is already handed to a worker when
    // the loop stops, so there is a started folder to clean up, and last.txt is never reached.
    writeZip(archive, {{"first.txt", "1"}, c.entry, {"last.txt", "2"}});
    auto r = unpack(archive, runtime);
    ASSERT_FALSE(r) << c.entry.name;
    std::string want = c.entry.kind == Kind::Directory ? "dir/" : c.entry.name;
    EXPECT_EQ(r.error().Message(), "invalid file " + base::Quote(want));
    // An entry ../x would land in the cache folder itself, beside the temporary one, and show up
    // here.
    EXPECT_TRUE(cacheContent().empty()) << c.entry.name;
    EXPECT_FALSE(fs::exists(root.path() / "x")) << c.entry.name;
  }
}

TEST_F(Unpack, BrokenEntryDataLeavesNothingBehind) {
  const std::string data(5000, 'q');
  // Sizes are patched in both headers alike, so that opening passes its consistency check and
  // copyEntry meets the mismatch. With 10 announced it asks for 11 bytes and refuses the eleventh;
  // with 6000 announced the 5000-byte stream ends early. The duplicate name is patched in because
  // libzip refuses to add a name twice. With a and a/b, a worker creates the file while the loop
  // creates the folder, and whichever comes second fails.
  struct Case {
    const char* name;
    std::vector<zipEntry> entries;
    std::function<void()> patch;
    const char* why;
  } cases[] = {
      {"stored entry longer than announced",
       {{"a.txt", "ok"}, {"big.bin", data}},
       [&] { patchAnnouncedSize(archive, "big.bin", 10); },
       "more data than the 10 bytes announced"},
      {"deflated entry longer than announced",
       {{"a.txt", "ok"}, {"big.bin", data, Kind::File, true}},
       [&] { patchAnnouncedSize(archive, "big.bin", 10); },
       "more data than the 10 bytes announced"},
      {"deflated entry shorter than announced",
       {{"a.txt", "ok"}, {"big.bin", data, Kind::File, true}},
       [&] { patchAnnouncedSize(archive, "big.bin", 6000); },
       "5000 bytes where 6000 were announced"},
      {"checksum mismatch",
       {{"a.txt", "ok"}, {"c.bin", "abcdefghij"}},
       [&] { patchBytes(archive, "abcdefghij", "abcdefghiX"); },
       "c.bin"},
      {"two entries of one name", {{"dup1", "one"}, {"dup2", "two"}}, [&] { patchBytes(archive, "dup2", "dup1"); }, ""},
      {"file and folder of one name", {{"a", "file"}, {"a/b", "inside"}}, [] {}, ""},
  };
  for (const auto& c : cases) {
    writeZip(archive, c.entries);
    c.patch();
    auto r = unpack(archive, runtime);
    EXPECT_FALSE(r) << c.name;
    if (!r) {
      EXPECT_NE(r.error().Message().find(c.why), std::string::npos) << c.name << ": " << r.error().Message();
    }
    EXPECT_TRUE(cacheContent().empty()) << c.name;
  }
}

TEST_F(Unpack, UnreadableArchiveCreatesNothing) {
  // The archive has not been written yet, so opening it fails before a temporary folder is made.
  auto missing = unpack(archive, runtime);
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error().Message().find(archive.string()), std::string::npos) << missing.error().Message();
  std::ofstream(archive) << "not a zip file at all";
  EXPECT_FALSE(unpack(archive, runtime));
  EXPECT_TRUE(cacheContent().empty());
  EXPECT_EQ(log().find("Preparing"), std::string::npos);
}

TEST_F(Unpack, FolderRenamedByAnotherLauncherFirstIsKept) {
  // Plays the winner's folder: unpack still writes its own in full, fails to rename it over this
  // one, and counts that as success.
  fs::create_directories(runtime / "sql");
  std::ofstream(runtime / "sql/theirs") << "premier arrivé";
  writeZip(archive, {{"sql/mine", "second"}});
  auto r = unpack(archive, runtime);
  ASSERT_TRUE(r) << r.error().Message();
  EXPECT_EQ(readBack(runtime / "sql/theirs"), "premier arrivé");
  EXPECT_FALSE(fs::exists(runtime / "sql/mine"));
  EXPECT_EQ(cacheContent(), std::vector<std::string>{"runtime-1.0.7"});
}

TEST_F(Unpack, PrepareHoldsTheLockForTheWholeUnpacking) {
  writeZip(archive, {{"a.txt", "a"}});
  {
    auto other = namedmutex::Mutex::Create(cache, prepareLockName("1.0.7"));
    ASSERT_TRUE(other);
    // Returns at the lock with the error passed on, before unpack is called.
    auto busy = prepare(archive, runtime, "1.0.7", false);
    ASSERT_FALSE(busy);
    EXPECT_TRUE(busy.error().Is(namedmutex::AlreadyExists()));
    EXPECT_FALSE(fs::exists(runtime));
    // Another version is another lock.
    EXPECT_TRUE(prepare(archive, cache / "runtime-2.0", "2.0", false));
  }
  auto r = prepare(archive, runtime, "1.0.7", false);
  ASSERT_TRUE(r) << r.error().Message();
  EXPECT_EQ(readBack(runtime / "a.txt"), "a");
  // Released once done.
  EXPECT_TRUE(namedmutex::Mutex::Create(cache, prepareLockName("1.0.7")));
}

TEST_F(Unpack, PrepareRemovesWhatKilledPreparationsLeft) {
  writeZip(archive, {{"a.txt", "a"}});
  const fs::path left = cache / "prepare-123", other = cache / "prepare-456";
  fs::create_directories(left / "sql");
  std::ofstream(left / "sql/half") << "cut short";
  fs::create_directories(other);
  // Only directories are removed, so a plain file with the prefix stays.
  std::ofstream(cache / "prepare-789") << "not a folder";
  fs::create_directory(cache / "keep");
  {
    // Another version is being prepared: its folder may be one of these.
    auto busy = namedmutex::Mutex::Create(cache, prepareLockName("2.0"));
    ASSERT_TRUE(busy);
    // The held 2.0 lock makes removeStaleTemporaries return without deleting anything, but the
    // unpacking of 0.9 goes ahead.
    auto r = prepare(archive, cache / "runtime-0.9", "0.9", false);
    ASSERT_TRUE(r) << r.error().Message();
    EXPECT_TRUE(fs::exists(left / "sql/half"));
    EXPECT_TRUE(fs::exists(other));
  }
  // With no other version's lock held, both prepare- folders go before the unpacking.
  auto r = prepare(archive, runtime, "1.0.7", false);
  ASSERT_TRUE(r) << r.error().Message();
  EXPECT_EQ(readBack(runtime / "a.txt"), "a");
  EXPECT_EQ(cacheContent(), (std::vector<std::string>{"keep", "prepare-789", "runtime-0.9", "runtime-1.0.7"}));
}

}  // namespace
}  // namespace quillane
