// The queue between a realm's reader task and the realm: the packets the
// reader has read and the realm has not taken yet. The reader waits while
// it is full, so nothing is lost; stopping wakes it for good.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>

#include "internal/base/error.h"

namespace online {

inline constexpr size_t realmQueueRoom = 8;

// One packet of the login server, or the read error that ended the reader.
struct realmPacket {
  std::string data;
  base::Error err;
};

// The packets the reader task has read and the realm has not taken yet.
// The reader waits while it is full; stopping wakes it for good.
class realmQueue {
 public:
  // False when the queue was stopped before the packet found room.
  bool put(realmPacket p) {
    std::unique_lock lock(mu_);
    cv_.wait(lock, [&] { return stopped_ || items_.size() < realmQueueRoom; });
    if (stopped_) return false;
    items_.push_back(std::move(p));
    cv_.notify_all();
    return true;
  }
  size_t size() {
    std::lock_guard lock(mu_);
    return items_.size();
  }
  std::optional<realmPacket> tryTake() {
    std::lock_guard lock(mu_);
    return takeLocked();
  }
  // Waits for a packet; once the reader has ended there will be none.
  realmPacket take() {
    std::unique_lock lock(mu_);
    cv_.wait(lock, [&] { return !items_.empty() || ended_ || stopped_; });
    if (auto p = takeLocked()) return std::move(*p);
    return {"", base::Error::New("realm closed")};
  }
  void stop() {
    std::lock_guard lock(mu_);
    stopped_ = true;
    cv_.notify_all();
  }
  void end() {
    std::lock_guard lock(mu_);
    ended_ = true;
    cv_.notify_all();
  }

 private:
  std::optional<realmPacket> takeLocked() {
    if (items_.empty()) return std::nullopt;
    realmPacket p = std::move(items_.front());
    items_.pop_front();
    cv_.notify_all();
    return p;
  }

  std::mutex mu_;
  std::condition_variable cv_;
  std::deque<realmPacket> items_;
  bool stopped_ = false;
  bool ended_ = false;
};

}  // namespace online
