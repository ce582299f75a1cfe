// The session's lock: a plain mutex that, in Debug builds, stops the
// program when a thread takes it a second time. An operation that runs with
// the lock held must use the senders for a held lock; taking the lock again
// would hang the session, and this turns the hang into a clear failure.
#pragma once

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace online {

class sessionMutex {
 public:
  void lock() {
    checkNotHeld();
    m_.lock();
    held();
  }
  bool try_lock() {
    checkNotHeld();
    if (!m_.try_lock()) return false;
    held();
    return true;
  }
  void unlock() {
#ifndef NDEBUG
    owner_.store(std::thread::id(), std::memory_order_relaxed);
#endif
    m_.unlock();
  }

 private:
  void checkNotHeld() const {
#ifndef NDEBUG
    if (owner_.load(std::memory_order_relaxed) == std::this_thread::get_id()) {
      std::fputs("session lock taken twice on one thread\n", stderr);
      std::abort();
    }
#endif
  }
  void held() {
#ifndef NDEBUG
    owner_.store(std::this_thread::get_id(), std::memory_order_relaxed);
#endif
  }

  std::mutex m_;
#ifndef NDEBUG
  // The thread that holds the lock; only that thread can see its own id
  // here, so relaxed order is enough for the check.
  std::atomic<std::thread::id> owner_{};
#endif
};

}  // namespace online
