// The Linux key file: private, made once, flushed, shared by clients that
// start at once, refused when unsafe.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "internal/base/files.h"
#include "platform/dataprotection/dataprotection.h"
#include "testkit/user_dirs.h"

namespace {

// The folders this program flushed, each with whether it held the key at
// that moment: the test program's own fsync stands in for the C library's
// and passes every call on to the system.
std::mutex syncedMu;
std::vector<std::pair<std::filesystem::path, bool>> synced;

}  // namespace

extern "C" int fsync(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    std::error_code ec;
    const std::filesystem::path dir = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), ec);
    const bool key = std::filesystem::exists(dir / "dataprotection.key", ec);
    std::lock_guard lock(syncedMu);
    synced.emplace_back(dir, key);
  }
  return int(::syscall(SYS_fsync, fd));
}

namespace dataprotection {
namespace {

namespace fs = std::filesystem;

fs::path keyFile(const testkit::UserDirsOverride& home) {
  return home.ConfigDir() / "brenlo-native" / "dataprotection.key";
}

TEST(DataProtectionLinux, TheKeyIsPrivateAndMadeOnce) {
  testkit::UserDirsOverride home;
  ASSERT_TRUE(Protect("x"));
  struct stat st {};
  ASSERT_EQ(::stat(keyFile(home).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(st.st_size, 32);
  ASSERT_EQ(::stat(keyFile(home).parent_path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  auto key = base::ReadFile(keyFile(home));
  ASSERT_TRUE(Protect("y"));
  EXPECT_EQ(base::ReadFile(keyFile(home)), key);
  // No temporary key file is left beside it.
  auto names = base::ListDir(keyFile(home).parent_path());
  ASSERT_TRUE(names);
  EXPECT_EQ(*names, std::vector<std::string>{"dataprotection.key"});
}

// A power loss after the first seal must not lose the key while keeping
// what it sealed: its folder is flushed once the key is in place.
TEST(DataProtectionLinux, TheNewKeyReachesTheDiskWithItsFolder) {
  testkit::UserDirsOverride home;
  {
    std::lock_guard lock(syncedMu);
    synced.clear();
  }
  ASSERT_TRUE(Protect("x"));
  const fs::path folder = fs::canonical(keyFile(home).parent_path());
  std::lock_guard lock(syncedMu);
  EXPECT_NE(std::find(synced.begin(), synced.end(), std::pair(folder, true)), synced.end())
      << "the key's folder was never flushed with the key in it";
}

TEST(DataProtectionLinux, ClientsStartingAtOnceShareOneKey) {
  testkit::UserDirsOverride home;
  std::vector<std::string> sealed(8);
  std::vector<std::thread> ts;
  for (auto& s : sealed) ts.emplace_back([&s] { s = Protect("same").value_or(""); });
  for (auto& t : ts) t.join();
  for (auto& s : sealed) {
    auto clear = Unprotect(s);
    ASSERT_TRUE(clear) << clear.error().Message();
    EXPECT_EQ(clear->View(), "same");
  }
}

// Sealed under another user's key.
TEST(DataProtectionLinux, RefusesAnotherUsersValue) {
  testkit::UserDirsOverride home;
  auto good = Protect("secret");
  ASSERT_TRUE(good);
  testkit::UserDirsOverride other;
  EXPECT_FALSE(Unprotect(*good));
}

TEST(DataProtectionLinux, RefusesAnUnsafeKeyFileAndKeepsIt) {
  struct {
    const char* name;
    std::string bytes;
    mode_t mode;
    const char* err;
  } cases[] = {
      {"short", std::string(31, 'k'), 0600, "31 bytes, want 32"},
      {"long", std::string(33, 'k'), 0600, "33 bytes, want 32"},
      {"group readable", std::string(32, 'k'), 0640, "open to group or others"},
      {"world readable", std::string(32, 'k'), 0604, "open to group or others"},
  };
  for (auto& c : cases) {
    testkit::UserDirsOverride home;
    ASSERT_TRUE(base::MakePrivateDir(keyFile(home).parent_path()));
    { std::ofstream(keyFile(home), std::ios::binary) << c.bytes; }
    ::chmod(keyFile(home).c_str(), c.mode);
    auto r = Protect("x");
    ASSERT_FALSE(r) << c.name;
    EXPECT_NE(r.error().Message().find(c.err), std::string::npos) << c.name << ": " << r.error().Message();
    EXPECT_EQ(base::ReadFile(keyFile(home)).value_or(""), c.bytes) << c.name;
  }
  // A key that is a link to another file is not followed.
  testkit::UserDirsOverride home;
  ASSERT_TRUE(base::MakePrivateDir(keyFile(home).parent_path()));
  { std::ofstream(home.Home() / "elsewhere", std::ios::binary) << std::string(32, 'k'); }
  fs::create_symlink(home.Home() / "elsewhere", keyFile(home));
  EXPECT_FALSE(Protect("x"));
}

}  // namespace
}  // namespace dataprotection
