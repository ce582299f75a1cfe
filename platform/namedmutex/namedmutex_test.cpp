#include "platform/namedmutex/namedmutex.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "testkit/tempdir.h"

namespace namedmutex {
namespace {

TEST(NamedMutex, SecondHolderIsRefusedUntilTheFirstCloses) {
  testkit::TempDir dir;
  auto first = Mutex::Create(dir.path(), "prep-1.0");
  ASSERT_TRUE(first) << first.error().Message();

  auto second = Mutex::Create(dir.path(), "prep-1.0");
  ASSERT_FALSE(second);
  EXPECT_TRUE(second.error().Is(AlreadyExists())) << second.error().Message();

  // Another name is another mutex.
  EXPECT_TRUE(Mutex::Create(dir.path(), "prep-2.0"));

  first->Close();
  EXPECT_TRUE(Mutex::Create(dir.path(), "prep-1.0"));
}

TEST(NamedMutex, MovedMutexKeepsTheLock) {
  testkit::TempDir dir;
  Mutex held;
  {
    auto m = Mutex::Create(dir.path(), "m");
    ASSERT_TRUE(m);
    held = std::move(*m);
  }
  EXPECT_TRUE(held.Held());
  EXPECT_FALSE(Mutex::Create(dir.path(), "m"));
}

TEST(NamedMutex, ReleasedWhenTheHoldingProcessDies) {
  testkit::TempDir dir;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    auto m = Mutex::Create(dir.path(), "m");
    char c = m ? '1' : '0';
    [[maybe_unused]] auto n = ::write(ready[1], &c, 1);
    ::pause();
    ::_exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, '1');
  auto busy = Mutex::Create(dir.path(), "m");
  ASSERT_FALSE(busy);
  EXPECT_TRUE(busy.error().Is(AlreadyExists()));

  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  EXPECT_TRUE(Mutex::Create(dir.path(), "m"));
}

TEST(NamedMutex, WaitReleasedReturnsOnlyAfterTheHolderLetsGo) {
  testkit::TempDir dir;
  auto m = Mutex::Create(dir.path(), "m");
  ASSERT_TRUE(m);
  std::atomic<bool> released{false}, returned{false};
  bool sawRelease = false;
  std::thread waiter([&] {
    auto r = WaitReleased(dir.path(), "m");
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
  EXPECT_TRUE(Mutex::Create(dir.path(), "m"));
}

TEST(NamedMutex, Failures) {
  testkit::TempDir dir;
  for (const char* name : {"", ".", "..", "a/b"}) {
    auto m = Mutex::Create(dir.path(), name);
    ASSERT_FALSE(m) << name;
    EXPECT_FALSE(m.error().Is(AlreadyExists()));
  }
  auto missing = Mutex::Create(dir.path() / "absent", "m");
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error().Message().find("no such file or directory"), std::string::npos)
      << missing.error().Message();
  EXPECT_FALSE(WaitReleased(dir.path() / "absent", "m"));
}

}  // namespace
}  // namespace namedmutex
