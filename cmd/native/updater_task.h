// The updater task: the background half of the release driver. It follows
// the release feed for the whole run, stages each newer release into a
// fresh "release-*" folder of the update folder and tells the window thread
// through the handle's events: download lines at most every half second,
// one failure notice per failing release, and the staged folder, whose
// event waits for room so that it is never lost. A client started directly
// rebuilds whole releases (full mode); a process running as an installed
// release applies signed steps to it (step mode).
#pragma once

#include <cstdint>
#include <filesystem>
#include <stop_token>
#include <string>
#include <thread>

#include "internal/base/clock.h"
#include "internal/clientpatch/context.h"
#include "internal/clientpatch/feed.h"
#include "internal/clientpatch/keys.h"

class eventQueue;

// The French download line for done of total bytes: bytes below a
// thousand, else kilobytes below a million, else megabytes, with one
// decimal; a total of 0 says that nothing needed downloading.
std::string downloadProgress(int64_t done, int64_t total);

// What the task starts with.
struct updaterConfig {
  // The installed release's latest.json in step mode; empty: full mode.
  std::filesystem::path stepEnvelope;
  clientpatch::PublicKeys keys;
  std::string feed;
  // The update folder, where staged releases go.
  std::filesystem::path releases;
  // The running program's file, the artwork folder in use and the one of
  // the command line.
  std::filesystem::path program, art, baseArt;
  // The sequence running; raised after each staged release.
  uint64_t sequence = 0;
  // The feed's limits and waits (tests shorten them), and the clock of the
  // download lines' interval.
  clientpatch::feedTimes times;
  base::Clock* clock = &base::SystemClock();
};

// One task's state; its calls run on the task's thread.
class updater {
 public:
  updater(updaterConfig c, eventQueue& events, clientpatch::Context ctx)
      : c_(std::move(c)), events_(events), ctx_(std::move(ctx)) {}

  // Full or step mode until the context ends or the feed fails for good;
  // that failure is only logged.
  void run();
  // Step mode: follows the signed steps from the installed release.
  void followSteps();

  // Full mode's staging of one verified release newer than the running one.
  base::Result<> stage(const clientpatch::Context& ctx, const clientpatch::Manifest& m, const std::string& envelope,
                       const clientpatch::ChunkFetcher& fetch);
  // Step mode's staging of the release one announcement names, from the
  // installed release whose signed file is running.
  base::Result<> stageStep(const std::string& running, const std::string& digest);

  // Read on the task's thread, or by another once the call that staged has
  // returned: the task writes it without a lock.
  uint64_t sequence() const { return c_.sequence; }

 private:
  void progress(uint64_t done, uint64_t total);
  // Offers the failure notice once per release: the sequence in full mode.
  void failedSequence(uint64_t seq);
  // Waits for room for a staged folder's event; on the cancellation the
  // folder is removed and the context's error returned.
  base::Result<> deliver(const std::filesystem::path& dir, const std::string& text);

  updaterConfig c_;
  eventQueue& events_;
  clientpatch::Context ctx_;
  // Full mode: the last sequence that had a failure notice, and during one
  // staging the sequence, last reported total and last download line sent.
  uint64_t noticed_ = 0;
  uint64_t staging_ = 0;
  uint64_t total_ = 0;
  base::Time lastLine_;
  // Step mode: the digest of the last staged release and of the last that
  // failed.
  std::string staged_, failed_;
};

// Starts the task on a thread of its own. It ends when cancel is requested,
// or when the returned thread is stopped (its destruction), which also
// waits for it.
std::jthread startUpdater(updaterConfig c, eventQueue& events, std::stop_token cancel);

// A fresh folder "release-" and a unique suffix in releases, owner-only.
base::Result<std::filesystem::path> freshReleaseFolder(const std::filesystem::path& releases);
