/*
 * Checks the flock-based mutex against a forked child that is killed while holding it, and the
 * error text for an absent folder.
 */
#include "platform/namedmutex/namedmutex.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "testkit/tempdir.h"

namespace namedmutex {
namespace {

TEST(NamedMutex, ReleasedWhenTheHoldingProcessDies) {
  testkit::TempDir dir;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  // The child leaves only by SIGKILL or _exit, so no destructor runs there to release the mutex or
  // remove the folder.
  if (pid == 0) {
    auto m = Mutex::Create(dir.path(), "m");
    char c = m ? '1' : '0';
    [[maybe_unused]] auto n = ::write(ready[1], &c, 1);
    ::pause();
    ::_exit(0);
  }
  char c = 0;
  // Blocks until the child has tried to take the mutex, so the attempt below cannot come first.
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, '1');
  auto busy = Mutex::Create(dir.path(), "m");
  ASSERT_FALSE(busy);
  EXPECT_TRUE(busy.error().Is(AlreadyExists()));

  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  // The child has been reaped by now, so its descriptor is closed and the lock gone.
  EXPECT_TRUE(Mutex::Create(dir.path(), "m"));
}

TEST(NamedMutex, MissingFolderReadsAsTheSystemSaysIt) {
  testkit::TempDir dir;
  auto missing = Mutex::Create(dir.path() / "absent", "m");
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error().Message().find("no such file or directory"), std::string::npos)
      << missing.error().Message();
}

}  // namespace
}  // namespace namedmutex
