#include "internal/base/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "internal/base/path.h"

namespace base {
namespace {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto dir = MakeTempDir(fs::temp_directory_path(), "files_test-");
    ASSERT_TRUE(dir) << dir.error().Message();
    dir_ = *dir;
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }
  static void write(const fs::path& p, const std::string& data) { std::ofstream(p, std::ios::binary) << data; }
  fs::path dir_;
};

TEST_F(FilesTest, ReadFile) {
  write(dir_ / "five", "hello");
  write(dir_ / "empty", "");
  EXPECT_EQ(ReadFile(dir_ / "five").value(), "hello");
  EXPECT_EQ(ReadFile(dir_ / "five", 5).value(), "hello");
  EXPECT_EQ(ReadFile(dir_ / "empty").value(), "");

  struct Bad {
    fs::path path;
    uint64_t max;
    std::string err;
    ErrorKind kind;
  };
  const Bad bad[] = {
      {dir_ / "five", 4, PathToUTF8(dir_ / "five") + ": file too large", ErrorKind::Other},
      {dir_ / "none", 100, "open " + PathToUTF8(dir_ / "none") + ": no such file or directory", ErrorKind::NotFound},
      {dir_, 100, "read " + PathToUTF8(dir_) + ": is a directory", ErrorKind::Other},
  };
  for (const auto& b : bad) {
    auto got = ReadFile(b.path, b.max);
    ASSERT_FALSE(got) << b.path;
    EXPECT_EQ(got.error().Message(), b.err);
    EXPECT_EQ(got.error().Kind(), b.kind) << b.err;
  }
}

TEST_F(FilesTest, WriteFileAtomicReplacesAndLeavesNothingBehind) {
  const fs::path target = dir_ / "prefs.json";
  write(target, "old contents that are longer");
  ASSERT_TRUE(WriteFileAtomic(target, "new"));
  EXPECT_EQ(ReadFile(target).value(), "new");
  // Only the target is left: the temporary file was renamed, not copied.
  EXPECT_EQ(ListDir(dir_).value(), std::vector<std::string>{"prefs.json"});

  ASSERT_TRUE(WriteFileAtomic(dir_ / "fresh", std::string(200000, 'x')));
  EXPECT_EQ(ReadFile(dir_ / "fresh").value().size(), 200000u);
}

TEST_F(FilesTest, WriteFileAtomicFailures) {
  auto missing = WriteFileAtomic(dir_ / "no" / "file", "x");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().Kind(), ErrorKind::NotFound);

  // A folder in the way of the rename: the old entry stays and the
  // temporary file is removed.
  fs::create_directory(dir_ / "taken");
  write(dir_ / "taken" / "inside", "keep");
  auto blocked = WriteFileAtomic(dir_ / "taken", "x");
  ASSERT_FALSE(blocked);
  EXPECT_EQ(blocked.error().Message().rfind("rename " + PathToUTF8(dir_ / "taken") + ": ", 0), 0u)
      << blocked.error().Message();
  EXPECT_EQ(ListDir(dir_).value(), std::vector<std::string>{"taken"});
  EXPECT_EQ(ReadFile(dir_ / "taken" / "inside").value(), "keep");
}

// Only the target's own temporary names are removed: its prefix, the six
// letters or digits of the unique part, its suffix, and a plain file.
TEST_F(FilesTest, WriteFileAtomicRemovesOnlyItsOwnTemporaries) {
  const std::vector<std::string> stale = {"prefs-a1B2c3.tmp", "prefs-ZZZZZZ.tmp", "prefs-000000.tmp"};
  const std::vector<std::string> kept = {
      "prefs-a1B2c.tmp",    // five characters
      "prefs-a1B2c3d.tmp",  // seven
      "prefs-a1B-c3.tmp",   // not a letter or digit
      "prefs-a1B2c3.tmpx",  // another suffix
      "other-a1B2c3.tmp",   // another target's
      ".prefs.json.tmp-a1B2c3", "prefs.json.bak",
  };
  for (const std::string& name : stale) write(dir_ / name, "torn");
  for (const std::string& name : kept) write(dir_ / name, "keep");
  fs::create_directory(dir_ / "prefs-dir000.tmp");

  ASSERT_TRUE(WriteFileAtomic(dir_ / "prefs.json", "new", "prefs-*.tmp"));
  std::vector<std::string> want = kept;
  want.insert(want.end(), {"prefs-dir000.tmp", "prefs.json"});
  std::sort(want.begin(), want.end());
  EXPECT_EQ(ListDir(dir_).value(), want);
  for (const std::string& name : kept) EXPECT_EQ(ReadFile(dir_ / name).value(), "keep") << name;
}

TEST_F(FilesTest, MakePrivateDir) {
  const fs::path deep = dir_ / "a" / "b" / "c";
  ASSERT_TRUE(MakePrivateDir(deep));
  for (const auto& p : {dir_ / "a", dir_ / "a" / "b", deep}) EXPECT_TRUE(fs::is_directory(p)) << p;
  EXPECT_TRUE(MakePrivateDir(deep)) << "an existing folder is fine";
  EXPECT_TRUE(MakePrivateDir(dir_ / "a" / "b" / "c" / "")) << "trailing slash";

  write(dir_ / "file", "x");
  auto blocked = MakePrivateDir(dir_ / "file" / "sub");
  ASSERT_FALSE(blocked);
  EXPECT_EQ(blocked.error().Message(), "mkdir " + PathToUTF8(dir_ / "file") + ": not a directory");
}

TEST_F(FilesTest, ListDirSortsBytewise) {
  // No two names that differ only in case: some file systems take them for one.
  for (const char* name : {"b", "C", "a", "\xc3\xa9", "_", "10", "9"}) write(dir_ / PathFromUTF8(name), "");
  fs::create_directory(dir_ / "sub");
  EXPECT_EQ(ListDir(dir_).value(), (std::vector<std::string>{"10", "9", "C", "_", "a", "b", "sub", "\xc3\xa9"}));
  EXPECT_EQ(ListDir(dir_ / "sub").value(), std::vector<std::string>{});

  auto missing = ListDir(dir_ / "none");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().Message(), "open " + PathToUTF8(dir_ / "none") + ": no such file or directory");
  EXPECT_TRUE(missing.error().Is(ErrorKind::NotFound));
}

// Names with accents and a non-Latin script pass through every way in and
// out of a path as the same UTF-8 text.
TEST_F(FilesTest, NonASCIINamesRoundTrip) {
  const std::string name = "\xc3\xa9t\xc3\xa9_\xe6\x97\xa5\xe6\x9c\xac.txt";  // été_日本.txt
  const fs::path path = dir_ / PathFromUTF8(name);
  EXPECT_EQ(PathToUTF8(path.filename()), name);
  EXPECT_EQ(PathToUTF8(path), PathToUTF8(dir_) + PathToUTF8(fs::path("/").make_preferred()) + name);

  ASSERT_TRUE(WriteFileAtomic(path, "contenu\n"));
  EXPECT_EQ(ReadFile(path).value(), "contenu\n") << "no line-end translation";
  EXPECT_EQ(ListDir(dir_).value(), std::vector<std::string>{name});
  EXPECT_EQ(fs::file_size(path), 8u);

  // The standard streams take the same path.
  std::ofstream(path, std::ios::binary | std::ios::app) << "encore\n";
  EXPECT_EQ(ReadFile(path).value(), "contenu\nencore\n");

  const fs::path sub = dir_ / PathFromUTF8("\xd0\xbf\xd0\xb0\xd0\xbf\xd0\xba\xd0\xb0");  // папка
  ASSERT_TRUE(MakePrivateDir(sub / PathFromUTF8(name)));
  EXPECT_TRUE(fs::is_directory(sub / PathFromUTF8(name)));
  auto temp = MakeTempDir(sub, name + "-");
  ASSERT_TRUE(temp) << temp.error().Message();
  EXPECT_EQ(PathToUTF8(temp->filename()).rfind(name + "-", 0), 0u) << PathToUTF8(*temp);
  EXPECT_TRUE(fs::is_directory(*temp));

  auto missing = ReadFile(sub / PathFromUTF8("\xc3\xa9"));
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().Message(),
            "open " + PathToUTF8(sub / PathFromUTF8("\xc3\xa9")) + ": no such file or directory");
}

}  // namespace
}  // namespace base
