#include "platform/namedmutex/namedmutex.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "testkit/tempdir.h"

namespace namedmutex {
namespace {

// Windows names a mutex by its name alone, for the whole logon session:
// the folder's own name keeps the mutexes of concurrent runs apart.
std::string nameIn(const testkit::TempDir& dir, std::string_view stem) {
  return std::string(stem) + "-" + base::PathToUTF8(dir.path().filename());
}

TEST(NamedMutex, SecondHolderIsRefusedUntilTheFirstCloses) {
  testkit::TempDir dir;
  const std::string name = nameIn(dir, "prep-1.0");
  auto first = Mutex::Create(dir.path(), name);
  ASSERT_TRUE(first) << first.error().Message();

  auto second = Mutex::Create(dir.path(), name);
  ASSERT_FALSE(second);
  EXPECT_TRUE(second.error().Is(AlreadyExists())) << second.error().Message();

  // Another name is another mutex.
  EXPECT_TRUE(Mutex::Create(dir.path(), nameIn(dir, "prep-2.0")));

  first->Close();
  EXPECT_TRUE(Mutex::Create(dir.path(), name));
  // Each name leaves its file, so the names in use can be listed.
  EXPECT_TRUE(std::filesystem::exists(dir.path() / (name + ".lock")));
}

TEST(NamedMutex, MovedMutexKeepsTheLock) {
  testkit::TempDir dir;
  const std::string name = nameIn(dir, "m");
  Mutex held;
  {
    auto m = Mutex::Create(dir.path(), name);
    ASSERT_TRUE(m);
    held = std::move(*m);
  }
  EXPECT_TRUE(held.Held());
  EXPECT_FALSE(Mutex::Create(dir.path(), name));
}

TEST(NamedMutex, WaitReleasedReturnsOnlyAfterTheHolderLetsGo) {
  testkit::TempDir dir;
  const std::string name = nameIn(dir, "m");
  auto m = Mutex::Create(dir.path(), name);
  ASSERT_TRUE(m);
  std::atomic<bool> released{false}, returned{false};
  bool sawRelease = false;
  std::thread waiter([&] {
    auto r = WaitReleased(dir.path(), name);
    EXPECT_TRUE(r) << r.error().Message();
    sawRelease = released.load();
    returned = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(returned.load());
  released = true;
  m->Close();
  waiter.join();
  EXPECT_TRUE(sawRelease);
  // Waiting does not keep the mutex.
  EXPECT_TRUE(Mutex::Create(dir.path(), name));
}

TEST(NamedMutex, Failures) {
  testkit::TempDir dir;
  for (const char* name : {"", ".", "..", "a/b"}) {
    auto m = Mutex::Create(dir.path(), name);
    ASSERT_FALSE(m) << name;
    EXPECT_FALSE(m.error().Is(AlreadyExists()));
  }
  auto missing = Mutex::Create(dir.path() / "absent", nameIn(dir, "m"));
  ASSERT_FALSE(missing);
  EXPECT_FALSE(missing.error().Is(AlreadyExists()));
  EXPECT_FALSE(WaitReleased(dir.path() / "absent", nameIn(dir, "m")));
}

}  // namespace
}  // namespace namedmutex
