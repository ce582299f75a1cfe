// A command sink that keeps what the audio worker sends instead of playing
// it, each command stamped with the reading of a clock when it arrived, and
// reads back which effects were started. Safe to share with the worker.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "internal/base/clock.h"
#include "native/sound/worker.h"

namespace sound {

class Recorder : public std::enable_shared_from_this<Recorder> {
 public:
  struct Sent {
    std::string command;
    base::Time at;
  };
  // One started effect: its number and when its play command arrived.
  struct Played {
    int64_t effect = 0;
    base::Time at;
    friend bool operator==(const Played&, const Played&) = default;
  };

  static std::shared_ptr<Recorder> New(const base::Clock& clock);
  // The sink to give the worker; it keeps the recorder alive.
  Command Sink();

  std::vector<Sent> Commands() const;
  // The effects started on the effect channels, in order.
  std::vector<Played> Effects() const;
  // Waits at most timeout until n effects were started.
  bool WaitEffects(size_t n, std::chrono::milliseconds timeout) const;

 private:
  explicit Recorder(const base::Clock& clock) : clock_(clock) {}

  const base::Clock& clock_;
  mutable std::mutex mu_;
  mutable std::condition_variable changed_;
  std::vector<Sent> sent_;
  std::vector<Played> played_;
  // Effect number opened on each channel, until it plays.
  int64_t opened_[channelCount] = {};
};

}  // namespace sound
