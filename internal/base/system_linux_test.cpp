// The Linux form of the system layer: owner-only modes, the XDG folders, and
// what only this system lets a test do (kill a save mid-write, make links).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "internal/base/env_test_support.h"
#include "internal/base/files.h"
#include "internal/base/log.h"
#include "internal/base/system.h"

namespace base {
namespace {

namespace fs = std::filesystem;

unsigned mode(const fs::path& p) {
  struct stat st {};
  EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
  return st.st_mode & 0777;
}

// Private files and folders are the owner's alone.
// Blocks come cleared and writable to their last byte; from 2 MiB on they
// start on a 2 MiB boundary, where large pages can back them.
TEST(SystemLinux, ClearedBlocks) {
  for (const size_t n : {size_t(1), size_t(4097), size_t(2) << 20, (size_t(5) << 20) + 3}) {
    const std::shared_ptr<uint8_t[]> b = sys::ClearedBlock(n);
    ASSERT_TRUE(b) << n;
    EXPECT_EQ(b[0], 0) << n;
    EXPECT_EQ(b[n - 1], 0) << n;
    b[0] = 1;
    b[n - 1] = 2;
    if (n >= size_t(2) << 20) EXPECT_EQ(reinterpret_cast<uintptr_t>(b.get()) % (size_t(2) << 20), 0u) << n;
  }
}

TEST(SystemLinux, PrivateFilesAreOwnerOnly) {
  auto dir = MakeTempDir(fs::temp_directory_path(), "system_test-");
  ASSERT_TRUE(dir) << dir.error().Message();
  EXPECT_EQ(mode(*dir), 0700u);
  ASSERT_TRUE(WriteFileAtomic(*dir / "prefs.json", "new"));
  EXPECT_EQ(mode(*dir / "prefs.json"), 0600u);
  ASSERT_TRUE(WriteFileAtomic(*dir / "login", "x", "login-*.tmp"));
  EXPECT_EQ(mode(*dir / "login"), 0600u);
  ASSERT_TRUE(MakePrivateDir(*dir / "a" / "b"));
  for (const auto& p : {*dir / "a", *dir / "a" / "b"}) EXPECT_EQ(mode(p), 0700u) << p;
  LogToFile((*dir / "log").string());
  LogLine("created");
  LogToFile("");
  EXPECT_EQ(mode(*dir / "log"), 0600u);
  fs::remove_all(*dir);
}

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
    EnvGuard env;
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

// A save killed in the middle of its write leaves its temporary file; the
// next save of the same target removes it. The child is stopped by the file
// size limit, which kills it inside write() (fork and the size limit are
// what make the kill exact, hence a test of this system only).
TEST(SystemLinux, WriteFileAtomicRemovesTheTemporaryOfAKilledSave) {
  auto made = MakeTempDir(fs::temp_directory_path(), "system_test-");
  ASSERT_TRUE(made) << made.error().Message();
  const fs::path dir = *made;
  const auto write = [](const fs::path& p, const std::string& data) { std::ofstream(p, std::ios::binary) << data; };
  for (const std::string_view tempName : {std::string_view(), std::string_view("prefs-*.tmp")}) {
    const fs::path target = dir / "prefs.json";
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
    ASSERT_EQ(ListDir(dir).value().size(), 2u) << tempName << ": the killed save left its temporary file";
    EXPECT_EQ(ReadFile(target).value(), "whole");

    ASSERT_TRUE(WriteFileAtomic(target, "next", tempName));
    EXPECT_EQ(ListDir(dir).value(), std::vector<std::string>{"prefs.json"}) << tempName;
    EXPECT_EQ(ReadFile(target).value(), "next");
    fs::remove(target);
  }
  fs::remove_all(dir);
}

// A symbolic link that happens to carry a temporary's name is not a
// temporary: the save leaves it (links are made only here; the other
// system's build has none to make).
TEST(SystemLinux, WriteFileAtomicKeepsALinkNamedLikeATemporary) {
  auto dir = MakeTempDir(fs::temp_directory_path(), "system_test-");
  ASSERT_TRUE(dir) << dir.error().Message();
  std::ofstream(*dir / "kept", std::ios::binary) << "keep";
  fs::create_symlink(*dir / "kept", *dir / "prefs-link00.tmp");
  ASSERT_TRUE(WriteFileAtomic(*dir / "prefs.json", "new", "prefs-*.tmp"));
  EXPECT_EQ(ListDir(*dir).value(), (std::vector<std::string>{"kept", "prefs-link00.tmp", "prefs.json"}));
  EXPECT_EQ(ReadFile(*dir / "kept").value(), "keep");
  fs::remove_all(*dir);
}

}  // namespace
}  // namespace base
