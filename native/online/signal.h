// The session's small channels between tasks: a signal closed once (closeSignal) and
// waited on by any number of tasks, and a slot that carries one boolean.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

namespace online {

class closeSignal {
 public:
  void close() {
    {
      std::lock_guard lock(mu_);
      closed_ = true;
    }
    cv_.notify_all();
  }
  bool closed() const {
    std::lock_guard lock(mu_);
    return closed_;
  }
  void wait() const {
    std::unique_lock lock(mu_);
    cv_.wait(lock, [&] { return closed_; });
  }
  // True when the signal was closed by the deadline.
  bool waitUntil(std::chrono::steady_clock::time_point deadline) const {
    std::unique_lock lock(mu_);
    return cv_.wait_until(lock, deadline, [&] { return closed_; });
  }

 private:
  mutable std::mutex mu_;
  mutable std::condition_variable cv_;
  bool closed_ = false;
};

// Room for one value: a put while a value waits is dropped, so putting
// never blocks.
class boolSlot {
 public:
  void put(bool v) {
    {
      std::lock_guard lock(mu_);
      if (value_) return;
      value_ = v;
    }
    cv_.notify_all();
  }
  bool take() {
    std::unique_lock lock(mu_);
    cv_.wait(lock, [&] { return value_.has_value(); });
    bool v = *value_;
    value_.reset();
    return v;
  }

 private:
  std::mutex mu_;
  std::condition_variable cv_;
  std::optional<bool> value_;
};

}  // namespace online
