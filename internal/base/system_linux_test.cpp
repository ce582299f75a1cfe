// The Linux form of the system layer: owner-only modes and the XDG folders.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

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

}  // namespace
}  // namespace base
