#include "internal/base/files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>

namespace base {
namespace {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "files_test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }
  static void write(const fs::path& p, const std::string& data) { std::ofstream(p, std::ios::binary) << data; }
  static unsigned mode(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    return st.st_mode & 0777;
  }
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
      {dir_ / "five", 4, (dir_ / "five").string() + ": file too large", ErrorKind::Other},
      {dir_ / "none", 100, "open " + (dir_ / "none").string() + ": no such file or directory", ErrorKind::NotFound},
      {dir_, 100, "read " + dir_.string() + ": is a directory", ErrorKind::Other},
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
  EXPECT_EQ(mode(target), 0600u);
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
  EXPECT_EQ(blocked.error().Message().rfind("rename " + (dir_ / "taken").string() + ": ", 0), 0u)
      << blocked.error().Message();
  EXPECT_EQ(ListDir(dir_).value(), std::vector<std::string>{"taken"});
  EXPECT_EQ(ReadFile(dir_ / "taken" / "inside").value(), "keep");
}

// A save killed in the middle of its write leaves its temporary file; the
// next save of the same target removes it. The child is stopped by the file
// size limit, which kills it inside write().
TEST_F(FilesTest, WriteFileAtomicRemovesTheTemporaryOfAKilledSave) {
  for (const std::string_view tempName : {std::string_view(), std::string_view("prefs-*.tmp")}) {
    const fs::path target = dir_ / "prefs.json";
    write(target, "whole");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const rlimit small{4096, 4096};
      ::setrlimit(RLIMIT_FSIZE, &small);
      const rlimit noCore{0, 0};
      ::setrlimit(RLIMIT_CORE, &noCore);
      (void)WriteFileAtomic(target, std::string(1 << 20, 'x'), tempName);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << tempName << ": status " << status;
    ASSERT_EQ(ListDir(dir_).value().size(), 2u) << tempName << ": the killed save left its temporary file";
    EXPECT_EQ(ReadFile(target).value(), "whole");

    ASSERT_TRUE(WriteFileAtomic(target, "next", tempName));
    EXPECT_EQ(ListDir(dir_).value(), std::vector<std::string>{"prefs.json"}) << tempName;
    EXPECT_EQ(ReadFile(target).value(), "next");
    fs::remove(target);
  }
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
      ".prefs.json.tmp-a1B2c3",
      "prefs.json.bak",
  };
  for (const std::string& name : stale) write(dir_ / name, "torn");
  for (const std::string& name : kept) write(dir_ / name, "keep");
  fs::create_directory(dir_ / "prefs-dir000.tmp");
  fs::create_symlink(dir_ / "prefs.json.bak", dir_ / "prefs-link00.tmp");

  ASSERT_TRUE(WriteFileAtomic(dir_ / "prefs.json", "new", "prefs-*.tmp"));
  std::vector<std::string> want = kept;
  want.insert(want.end(), {"prefs-dir000.tmp", "prefs-link00.tmp", "prefs.json"});
  std::sort(want.begin(), want.end());
  EXPECT_EQ(ListDir(dir_).value(), want);
  for (const std::string& name : kept) EXPECT_EQ(ReadFile(dir_ / name).value(), "keep") << name;
}

TEST_F(FilesTest, MakePrivateDir) {
  const fs::path deep = dir_ / "a" / "b" / "c";
  ASSERT_TRUE(MakePrivateDir(deep));
  for (const auto& p : {dir_ / "a", dir_ / "a" / "b", deep}) EXPECT_EQ(mode(p), 0700u) << p;
  EXPECT_TRUE(MakePrivateDir(deep)) << "an existing folder is fine";
  EXPECT_TRUE(MakePrivateDir(dir_ / "a" / "b" / "c" / "")) << "trailing slash";

  write(dir_ / "file", "x");
  auto blocked = MakePrivateDir(dir_ / "file" / "sub");
  ASSERT_FALSE(blocked);
  EXPECT_EQ(blocked.error().Message(), "mkdir " + (dir_ / "file").string() + ": not a directory");
}

TEST_F(FilesTest, ListDirSortsBytewise) {
  for (const char* name : {"b", "B", "a", "\xc3\xa9", "_", "10", "9"}) write(dir_ / name, "");
  fs::create_directory(dir_ / "sub");
  EXPECT_EQ(ListDir(dir_).value(),
            (std::vector<std::string>{"10", "9", "B", "_", "a", "b", "sub", "\xc3\xa9"}));
  EXPECT_EQ(ListDir(dir_ / "sub").value(), std::vector<std::string>{});

  auto missing = ListDir(dir_ / "none");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().Message(), "open " + (dir_ / "none").string() + ": no such file or directory");
  EXPECT_TRUE(missing.error().Is(ErrorKind::NotFound));
}

// Sets or clears environment variables for one test and puts them back.
class envGuard {
 public:
  void set(const char* name, const char* value) {
    if (!saved_.contains(name)) {
      const char* old = ::getenv(name);
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~envGuard() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST(UserDirs, XDGThenHome) {
  struct Case {
    const char* home;
    const char* xdgConfig;
    const char* xdgCache;
    const char* config;  // nullptr: cannot be determined
    const char* cache;
  };
  const Case cases[] = {
      {"/home/u", "/x/conf", "/x/cache", "/x/conf", "/x/cache"},
      {"/home/u", nullptr, nullptr, "/home/u/.config", "/home/u/.cache"},
      {"/home/u", "", "", "/home/u/.config", "/home/u/.cache"},
      {"/home/u", "relative/conf", "/x/cache", "/home/u/.config", "/x/cache"},
      {nullptr, "/x/conf", nullptr, "/x/conf", nullptr},
      {nullptr, nullptr, nullptr, nullptr, nullptr},
      {"", "", "", nullptr, nullptr},
      {"relative/home", nullptr, nullptr, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    envGuard env;
    env.set("HOME", c.home);
    env.set("XDG_CONFIG_HOME", c.xdgConfig);
    env.set("XDG_CACHE_HOME", c.xdgCache);
    const std::string label = std::string("HOME=") + (c.home ? c.home : "(unset)");
    auto config = UserConfigDir();
    auto cache = UserCacheDir();
    if (c.config) {
      EXPECT_EQ(config.value(), fs::path(c.config)) << label;
    } else {
      ASSERT_FALSE(config) << label;
      EXPECT_EQ(config.error().Message(), "user config dir cannot be determined");
    }
    if (c.cache) {
      EXPECT_EQ(cache.value(), fs::path(c.cache)) << label;
    } else {
      ASSERT_FALSE(cache) << label;
      EXPECT_EQ(cache.error().Message(), "user cache dir cannot be determined");
    }
  }
}

}  // namespace
}  // namespace base
