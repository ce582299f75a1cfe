/*
 * Exercises the context tree with real clocks and sleeps: a cancel runs from parent to children, a
 * deadline is noticed when it is read, and an ended context keeps its first error. The outcomes
 * rest on the margins between limits and sleeps.
 */
#include "internal/clientpatch/context.h"

#include <gtest/gtest.h>

#include <thread>

namespace clientpatch {
namespace {

using namespace std::chrono_literals;

TEST(ContextTest, EndsPassDownNeverUp) {
  Context parent;
  Context child = parent.Child();
  Context grandchild = child.WithTimeout(1h);
  Context sibling = parent.Child();

  child.Cancel();
  EXPECT_TRUE(grandchild.Err().Is(base::ErrorKind::Canceled));
  EXPECT_FALSE(parent.Err());
  EXPECT_FALSE(sibling.Err());

  parent.Cancel();
  EXPECT_TRUE(sibling.Err().Is(base::ErrorKind::Canceled));
  EXPECT_TRUE(parent.Child().Err().Is(base::ErrorKind::Canceled)) << "a child of an ended context starts ended";
}

TEST(ContextTest, DeadlinesAndTheirReset) {
  Context root;
  Context limited = root.WithTimeout(30ms);
  // Has no timeout of its own: Child() copies the parent's deadline, so this context lapses by its
  // own clock check, with no cancel passed down.
  Context below = limited.Child();
  EXPECT_FALSE(limited.Err());
  std::this_thread::sleep_for(60ms);
  EXPECT_EQ(limited.Err().Message(), "context deadline exceeded");
  EXPECT_TRUE(below.Err().Is(base::ErrorKind::DeadlineExceeded)) << "a parent's lapse reaches its children";
  EXPECT_FALSE(root.Err());

  // Resets every quarter of the limit, for well past it: a loaded machine
  // (wine in CI) stretches no sleep past the limit.
  Context idle = root.WithTimeout(400ms);
  // Six waits of 100 ms make 600 ms, past the 400 ms limit, so without the resets idle would have
  // ended.
  for (int k = 0; k < 6; ++k) {
    std::this_thread::sleep_for(100ms);
    idle.ResetTimeout(400ms);
  }
  EXPECT_FALSE(idle.Err()) << "each reset restarts the limit";
  limited.ResetTimeout(1h);
  EXPECT_TRUE(limited.Err()) << "an ended context stays ended";
}

TEST(ContextTest, SleepEndsEarlyWhenTheContextEnds) {
  Context root;
  EXPECT_FALSE(root.Sleep(5ms));

  Context child = root.Child();
  auto start = std::chrono::steady_clock::now();
  std::thread canceler([&] {
    std::this_thread::sleep_for(30ms);
    root.Cancel();
  });
  // Cancelling root also ends child and notifies its waiter, so the wait returns long before the
  // hour.
  base::Error err = child.Sleep(1h);
  canceler.join();
  EXPECT_TRUE(err.Is(base::ErrorKind::Canceled));
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);

  EXPECT_TRUE(Context().WithTimeout(20ms).Sleep(1h).Is(base::ErrorKind::DeadlineExceeded));
}

}  // namespace
}  // namespace clientpatch
