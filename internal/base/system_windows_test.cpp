// The Windows form of the system layer: the user's profile folders, which
// stand where the XDG folders and owner-only modes stand on Linux (the
// profile's access list keeps them the user's own), and the environment.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <io.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "internal/base/env_test_support.h"
#include "internal/base/files.h"
#include "internal/base/path.h"
#include "internal/base/system.h"

namespace base {
namespace {

namespace fs = std::filesystem;

// Standard input as a pipe in the C runtime's text mode, as a child's is:
// what reaches it must come out byte for byte once the streams are binary.
TEST(SystemWindows, BinaryStandardInputKeepsEveryByte) {
  int fds[2];
  ASSERT_EQ(_pipe(fds, 4096, _O_TEXT), 0);
  const int saved = _dup(0);
  ASSERT_GE(saved, 0);
  ASSERT_EQ(_dup2(fds[0], 0), 0);
  _close(fds[0]);
  // A length of 26 in front, as the hand-over record has: 0x1a ends text.
  const std::string sent = std::string("\x1a\0\0\0", 4) + "a\r\nb\n\x1a";
  _setmode(fds[1], _O_BINARY);
  ASSERT_EQ(_write(fds[1], sent.data(), unsigned(sent.size())), int(sent.size()));
  _close(fds[1]);
  sys::BinaryStdStreams();
  std::string got;
  char buf[16];
  for (int n; (n = _read(0, buf, sizeof buf)) > 0;) got.append(buf, size_t(n));
  _dup2(saved, 0);
  _close(saved);
  EXPECT_EQ(got, sent);
}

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
