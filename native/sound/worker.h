// The audio worker: the one task that sends multimedia commands. It owns the
// seven channels (aliases brenlo0 to brenlo6) and takes requests from a
// bounded queue: effects that find it full are dropped, while a loop request
// that finds it full takes the place of the ones still waiting, since the
// engine sends each new selection only once and a worker stuck in a command
// must never hold up the window thread.
#pragma once

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "internal/base/error.h"
#include "native/sound/preferences.h"

namespace sound {

// Sends one command string.
using Command = std::function<base::Result<>(std::string_view)>;

inline constexpr int channelCount = 7;

struct request {
  // Wanted tracks of channels 0 (music), 1 and 2 (ambience); 0 is silence.
  std::array<int64_t, 3> loops{};
  // Above 0: an effect to play; the loops are then not looked at.
  int64_t effect = 0;
  // The preferences when the request was sent.
  Preferences prefs;
};

// The queue between the engine and its worker, shared by both so that a
// worker that outlives a bounded close still has it.
class requestQueue {
 public:
  explicit requestQueue(size_t capacity) : capacity_(capacity) {}
  // False when the queue is full or closed: the request is dropped.
  bool offer(request r);
  // Queues a loop request without waiting. In a full queue it takes the
  // place of the loop requests still waiting, after the effects: each
  // carries the whole selection and the preferences, so the latest is the
  // one that counts. The queue then holds one request beyond its capacity
  // at most. False when closed.
  bool putLatest(request r);
  // The next request; none once the queue is closed and empty.
  std::optional<request> take();
  void close();
  // Raised by the worker when it has finished.
  void finish();
  // Waits at most timeout for finish(); true when it came.
  bool waitFinished(std::chrono::milliseconds timeout);

 private:
  std::mutex mu_;
  std::condition_variable changed_;
  std::deque<request> items_;
  size_t capacity_;
  bool closed_ = false;
  bool finished_ = false;
};

// Runs the worker until the queue is closed, then closes every open channel
// and raises the queue's finish signal.
void runWorker(std::shared_ptr<requestQueue> queue, std::string soundDir, Command command);

}  // namespace sound
