/*
 * Records each command under a mutex and works out from the command text which effects were
 * started. An "open" on channel 3 or above notes the effect number for that channel, and a later
 * "play" on the same channel turns it into a played entry and wakes waiting threads. Readers get
 * copies taken under the same mutex.
 */
#include "native/sound/recorder.h"

#include <charconv>
#include <string_view>

namespace sound {
namespace {

// The channel of an alias "brenlo<n>" at the end of a command; -1 if none.
int channelAt(std::string_view command) {
  const size_t at = command.rfind("brenlo");
  // The alias must end the command with a single character after its six letters: "close brenlo6"
  // has 13 characters and the alias at 6, and 6 + 7 = 13.
  if (at == std::string_view::npos || at + 7 != command.size()) return -1;
  const char c = command.back();
  return c >= '0' && c < '0' + channelCount ? c - '0' : -1;
}

// The number of "effects/<n>.mp3" in an open command; 0 if none.
int64_t effectOpened(std::string_view command) {
  const size_t at = command.rfind("/effects/");
  if (at == std::string_view::npos) return 0;
  const char* from = command.data() + at + 9;
  int64_t n = 0;
  const auto [end, ec] = std::from_chars(from, command.data() + command.size(), n);
  if (ec != std::errc() || std::string_view(end, 4) != ".mp3") return 0;
  return n;
}

}  // namespace

std::shared_ptr<Recorder> Recorder::New(const base::Clock& clock) {
  // The constructor is private, out of reach of std::make_shared.
  return std::shared_ptr<Recorder>(new Recorder(clock));
}

Command Recorder::Sink() {
  return [self = shared_from_this()](std::string_view command) -> base::Result<> {
    std::lock_guard lock(self->mu_);
    const base::Time now = self->clock_.Now();
    self->sent_.push_back({std::string(command), now});
    if (command.starts_with("open ")) {
      const int ch = channelAt(command);
      if (ch >= 3) self->opened_[ch] = effectOpened(command);
    } else if (command.starts_with("play ")) {
      const int ch = channelAt(command);
      if (ch >= 3 && self->opened_[ch] > 0) {
        self->played_.push_back({self->opened_[ch], now});
        self->changed_.notify_all();
      }
    }
    return {};
  };
}

std::vector<Recorder::Sent> Recorder::Commands() const {
  std::lock_guard lock(mu_);
  return sent_;
}

std::vector<Recorder::Played> Recorder::Effects() const {
  std::lock_guard lock(mu_);
  return played_;
}

bool Recorder::WaitEffects(size_t n, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mu_);
  // Returns at once if n is already reached, and false if the timeout passes first.
  return changed_.wait_for(lock, timeout, [&] { return played_.size() >= n; });
}

}  // namespace sound
