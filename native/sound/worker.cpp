/*
 * Passes sound requests from the engine to one worker and turns them into command strings for
 * seven channels. Senders add to a queue guarded by one mutex; runWorker takes the requests in
 * order, sets the volumes first, then starts an effect or brings the loops in line. The queue is
 * shared between threads, while the channel state stays with the worker. After close(),
 * waitFinished() comes true once the waiting requests are handled and the channels closed.
 */
#include "native/sound/worker.h"

#include <algorithm>

#include "internal/base/format.h"
#include "internal/base/log.h"

namespace sound {

bool requestQueue::offer(request r) {
  {
    std::lock_guard lock(mu_);
    if (closed_ || items_.size() >= capacity_) return false;
    items_.push_back(std::move(r));
  }
  // take() and waitFinished() sleep on the same condition variable, so all are woken: a single
  // wake-up could go to the one whose condition still fails.
  changed_.notify_all();
  return true;
}

bool requestQueue::putLatest(request r) {
  {
    std::lock_guard lock(mu_);
    if (closed_) return false;
    // Effects queued after a replaced one keep their place before the new
    // one, whose preferences are the later.
    if (items_.size() >= capacity_) std::erase_if(items_, [](const request& q) { return q.effect <= 0; });
    // With a capacity of 4 and four effects waiting, nothing is erased and this makes 5; the next
    // loop request then erases this one and the size stays 5.
    items_.push_back(std::move(r));
  }
  changed_.notify_all();
  return true;
}

std::optional<request> requestQueue::take() {
  std::optional<request> r;
  {
    std::unique_lock lock(mu_);
    changed_.wait(lock, [&] { return closed_ || !items_.empty(); });
    // Reached with an empty queue only after close(); requests still waiting at that time are
    // handed out first.
    if (items_.empty()) return std::nullopt;
    r = std::move(items_.front());
    items_.pop_front();
  }
  return r;
}

void requestQueue::close() {
  {
    std::lock_guard lock(mu_);
    closed_ = true;
  }
  changed_.notify_all();
}

void requestQueue::finish() {
  {
    std::lock_guard lock(mu_);
    finished_ = true;
  }
  changed_.notify_all();
}

bool requestQueue::waitFinished(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mu_);
  return changed_.wait_for(lock, timeout, [&] { return finished_; });
}

namespace {

class worker {
 public:
  worker(std::string soundDir, Command command) : dir_(std::move(soundDir)), command_(std::move(command)) {}

  void handle(const request& r) {
    applyLevels(r.prefs);
    if (r.effect > 0) {
      start(nextEffect_, r.effect);
      // Takes channels 3 to 6 in turn: 3 gives 4, 5 gives 6, and 6 gives 3 + 4 % 4 = 3, so a fifth
      // effect replaces the first.
      nextEffect_ = 3 + ((nextEffect_ - 2) % 4);
      return;
    }
    // A loop whose track is unchanged is started again if its channel is closed, as after a level
    // of 0 or a failed command.
    for (int ch = 0; ch < 3; ++ch)
      if (r.loops[ch] != lastLoops_[ch] || !open_[ch]) start(ch, r.loops[ch]);
    lastLoops_ = r.loops;
  }

  void closeAll() {
    for (int ch = 0; ch < channelCount; ++ch) close(ch);
  }

 private:
  static std::string alias(int ch) { return base::Sprintf("brenlo%d", ch); }

  base::Result<> setVolume(int ch) {
    return command_(base::Sprintf("setaudio brenlo%d volume to %d", ch, volumes_[ch] * 10));
  }

  void applyLevels(const Preferences& prefs) {
    for (int ch = 0; ch < channelCount; ++ch) {
      const int64_t level = prefs.level(ch);
      if (open_[ch] && level != volumes_[ch]) {
        volumes_[ch] = level;
        if (level == 0) {
          close(ch);
        } else if (auto r = setVolume(ch); !r) {
          base::Logf("%v", r.error());
          close(ch);
        }
      }
      volumes_[ch] = level;
    }
  }

  void start(int ch, int64_t track) {
    close(ch);
    if (track < 1 || volumes_[ch] == 0) return;
    const char* folder = ch == 0 ? "musics" : "effects";
    std::string path = base::Sprintf("%s/%s/%d.mp3", dir_, folder, track);
    std::replace(path.begin(), path.end(), '\\', '/');
    const std::string name = alias(ch);
    if (auto r = command_(base::Sprintf("open %q type mpegvideo alias %s", path, name)); !r) {
      base::Logf("audio %s %d: %v", folder, track, r.error());
      return;
    }
    open_[ch] = true;
    if (volumes_[ch] != 100) {
      if (auto r = setVolume(ch); !r) {
        base::Logf("%v", r.error());
        close(ch);
        return;
      }
    }
    if (auto r = command_("play " + name + (ch < 3 ? " repeat" : "")); !r) {
      base::Logf("%v", r.error());
      close(ch);
    }
  }

  void close(int ch) {
    if (!open_[ch]) return;
    (void)command_(base::Sprintf("close brenlo%d", ch));
    open_[ch] = false;
  }

  std::string dir_;
  Command command_;
  std::array<bool, channelCount> open_{};
  std::array<int64_t, channelCount> volumes_{};
  std::array<int64_t, 3> lastLoops_{};
  int nextEffect_ = 3;
};

}  // namespace

void runWorker(std::shared_ptr<requestQueue> queue, std::string soundDir, Command command) {
  worker w(std::move(soundDir), std::move(command));
  while (auto r = queue->take()) w.handle(*r);
  // Before finish(), so that a true waitFinished() means the close commands have been sent.
  w.closeAll();
  queue->finish();
}

}  // namespace sound
