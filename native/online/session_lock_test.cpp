/*
 * Checks that a held sessionMutex keeps other threads out, that a release frees it for everyone,
 * and that a second take on one thread aborts unless NDEBUG is defined.
 */
#include "native/online/session_lock.h"

#include <gtest/gtest.h>

#include <thread>

namespace online {
namespace {

TEST(SessionLock, HeldForOthersAndFreeAgainAfterRelease) {
  sessionMutex m;
  {
    std::lock_guard held(m);
    // Tried on another thread, because try_lock on the holder's own thread would abort.
    std::thread([&] { EXPECT_FALSE(m.try_lock()); }).join();
  }
  ASSERT_TRUE(m.try_lock()) << "the same thread takes it again once released";
  m.unlock();
  std::thread([&] { std::lock_guard other(m); }).join();
}

#ifndef NDEBUG
TEST(SessionLockDeathTest, ASecondTakeOnOneThreadStops) {
  EXPECT_DEATH(
      {
        sessionMutex m;
        std::lock_guard first(m);
        std::lock_guard second(m);
      },
      "session lock taken twice on one thread");
}
#endif

}  // namespace
}  // namespace online
