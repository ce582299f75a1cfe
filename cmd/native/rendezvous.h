// The hand-over of one value from a background task to the window thread
// without a buffer: the task offers its value and waits until the window
// thread has taken it, or until the reader closed the rendezvous and will
// take nothing more, in which case the task gets its value back and
// releases what it holds. The window thread only ever polls.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <utility>

template <class T>
class rendezvous {
 public:
  // Offers v and waits. None when the reader took it; v itself when the
  // rendezvous was closed before the reader took it.
  std::optional<T> Offer(T v) {
    std::unique_lock lock(mu_);
    // One value at a time: a second task waits for the first to be taken.
    cv_.wait(lock, [&] { return closed_ || !slot_; });
    if (closed_) return std::optional<T>(std::move(v));
    slot_.emplace(std::move(v));
    const uint64_t mine = ++offered_;
    cv_.wait(lock, [&] { return closed_ || taken_ >= mine; });
    if (taken_ >= mine) return std::nullopt;
    std::optional<T> back = std::move(slot_);
    slot_.reset();
    cv_.notify_all();
    return back;
  }

  // The value a task offers now, without waiting; none when no task offers
  // one or the rendezvous is closed.
  std::optional<T> TryTake() {
    std::lock_guard lock(mu_);
    if (closed_ || !slot_) return std::nullopt;
    std::optional<T> v = std::move(slot_);
    slot_.reset();
    ++taken_;
    cv_.notify_all();
    return v;
  }

  // Nobody takes anything from now on; waiting tasks get their values back.
  void Close() {
    std::lock_guard lock(mu_);
    closed_ = true;
    cv_.notify_all();
  }

 private:
  std::mutex mu_;
  std::condition_variable cv_;
  std::optional<T> slot_;
  uint64_t offered_ = 0;
  uint64_t taken_ = 0;
  bool closed_ = false;
};
