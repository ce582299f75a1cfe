// The Windows form of the system layer: the user's profile folders, which
// stand where the XDG folders and owner-only modes stand on Linux (the
// profile's access list keeps them the user's own), and the environment.
#include <gtest/gtest.h>

#include <filesystem>

#include "internal/base/env_test_support.h"
#include "internal/base/files.h"
#include "internal/base/path.h"
#include "internal/base/system.h"

namespace base {
namespace {

namespace fs = std::filesystem;

TEST(SystemWindows, UserDirsAreTheProfileFolders) {
  struct Case {
    const char* appData;
    const char* localAppData;
    const char* config;  // nullptr: cannot be determined
    const char* cache;
  };
  const Case cases[] = {
      {"C:\\Users\\u\\AppData\\Roaming", "C:\\Users\\u\\AppData\\Local", "C:\\Users\\u\\AppData\\Roaming",
       "C:\\Users\\u\\AppData\\Local"},
      {"C:\\Users\\\xc3\xa9l\xc3\xa8ve\\AppData\\Roaming", nullptr, "C:\\Users\\\xc3\xa9l\xc3\xa8ve\\AppData\\Roaming",
       nullptr},
      {"", "relative\\Local", nullptr, nullptr},
      {nullptr, nullptr, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    EnvGuard env;
    env.set("APPDATA", c.appData);
    env.set("LOCALAPPDATA", c.localAppData);
    const std::string label = std::string("APPDATA=") + (c.appData ? c.appData : "(unset)");
    auto config = UserConfigDir();
    auto cache = UserCacheDir();
    if (c.config) {
      EXPECT_EQ(PathToUTF8(config.value()), c.config) << label;
    } else {
      ASSERT_FALSE(config) << label;
      EXPECT_EQ(config.error().Message(), "user config dir cannot be determined");
    }
    if (c.cache) {
      EXPECT_EQ(PathToUTF8(cache.value()), c.cache) << label;
    } else {
      ASSERT_FALSE(cache) << label;
      EXPECT_EQ(cache.error().Message(), "user cache dir cannot be determined");
    }
  }
}

TEST(SystemWindows, EnvironmentKeepsUTF8AndEmptyValues) {
  EnvGuard env;
  env.set("BRENLO_SYSTEM_TEST", "\xc3\xa9t\xc3\xa9");
  EXPECT_EQ(sys::GetEnv("BRENLO_SYSTEM_TEST"), "\xc3\xa9t\xc3\xa9");
  env.set("BRENLO_SYSTEM_TEST", "");
  EXPECT_EQ(sys::GetEnv("BRENLO_SYSTEM_TEST"), "");
  env.set("BRENLO_SYSTEM_TEST", nullptr);
  EXPECT_EQ(sys::GetEnv("BRENLO_SYSTEM_TEST"), std::nullopt);
}

}  // namespace
}  // namespace base
