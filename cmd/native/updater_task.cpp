/*
 * A thread started by startUpdater runs one updater, whose watch loop on the release feed calls
 * back into a staging method for each release to take. Both staging methods follow the same path:
 * make a fresh folder, have clientpatch fill it, make the program runnable, then queue the folder
 * as an event, or remove it when a step before that fails. A single cancellable context is handed
 * to the watch, the staging and the wait for room, so cancelling it ends the whole chain. Events
 * without a folder are mere notices and are dropped when the queue is full.
 */
#include "cmd/native/updater_task.h"

#include <fmt/printf.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <system_error>

#include "cmd/native/signin.h"
#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/base/log.h"
#include "internal/base/path.h"
#include "internal/clientpatch/manifest.h"
#include "internal/clientpatch/stage.h"
#include "internal/clientpatch/stage_steps.h"

namespace {

namespace fs = std::filesystem;

// Sent by both modes. The tests spell the sentence out, so a change here has to be made there too.
constexpr std::string_view failureNotice = "Échec de la mise à jour. Nouvelle tentative automatique.";
constexpr auto lineInterval = std::chrono::milliseconds(500);
// How often a staged folder's event looks again for room.
constexpr auto roomPoll = std::chrono::milliseconds(20);

// Errors are dropped on purpose: the callers are already returning the failure that led here, and
// that is the one to report.
void removeFolder(const fs::path& dir) {
  std::error_code ec;
  fs::remove_all(dir, ec);
}

// A staged program rebuilt from chunks comes without the right to run it,
// which starting it from its open file needs; one linked to the running
// program already has it.
base::Result<> runnable(const fs::path& dir) {
  const fs::path program = dir / std::string(clientpatch::programPath);
  std::error_code ec;
  const fs::perms p = fs::status(program, ec).permissions();
  // One ec serves both calls: a failed status skips the change and is reported by the check below.
  // The add option leaves the other permission bits as they are.
  if (!ec && (p & fs::perms::owner_exec) == fs::perms::none) {
    fs::permissions(program, fs::perms::owner_exec, fs::perm_options::add, ec);
  }
  if (ec) return base::Failf("%s: %s", base::PathToUTF8(program), ec.message());
  return {};
}

}  // namespace

// The unit is chosen from total alone, so both figures share it: 1250 of 999999 bytes reads
// "1.2/1000.0 kB", and one more byte of total switches to MB.
std::string downloadProgress(int64_t done, int64_t total) {
  if (total == 0) return "Fichiers vérifiés. Aucun téléchargement nécessaire.";
  if (total < 1000) return fmt::sprintf("Téléchargement %d/%d octets", done, total);
  if (total < 1000000) return fmt::sprintf("Téléchargement %.1f/%.1f kB", double(done) / 1000, double(total) / 1000);
  return fmt::sprintf("Téléchargement %.1f/%.1f MB", double(done) / 1000000, double(total) / 1000000);
}

base::Result<fs::path> freshReleaseFolder(const fs::path& releases) { return base::MakeTempDir(releases, "release-"); }

void updater::progress(uint64_t done, uint64_t total) {
  // Recorded before either return, because stage builds the text of its final event from the last
  // total reported.
  total_ = total;
  const base::Time now = c_.clock->Now();
  // A zero lastLine_ lets the first line of a staging out at once. After a line at 0 ms, a call at
  // 300 ms is dropped and one at 500 ms passes.
  if (!lastLine_.IsZero() && now.Sub(lastLine_) < lineInterval) return;
  // The finished line is left to stage, which sends it along with the folder. The opening line is
  // held back for a release that already had its failure notice, so retries stay quiet.
  if (done == total || (done == 0 && staging_ == noticed_)) return;
  (void)events_.TryPush({"", downloadProgress(int64_t(done), int64_t(total))});
  lastLine_ = now;
}

void updater::failedSequence(uint64_t seq) {
  if (ctx_.Err() || seq == noticed_) return;
  // The release counts as noticed only if the event found room, so a full queue leaves the notice
  // to the next failure.
  if (events_.TryPush({"", std::string(failureNotice)})) noticed_ = seq;
}

// Until the push succeeds the folder belongs to the task, which must remove it on cancellation.
// Afterwards the receiver of the event has it.
base::Result<> updater::deliver(const fs::path& dir, const std::string& text) {
  while (!events_.TryPush({base::PathToUTF8(dir), text})) {
    if (base::Error e = ctx_.Sleep(roomPoll)) {
      removeFolder(dir);
      return base::Fail(e);
    }
  }
  return {};
}

base::Result<> updater::stage(const clientpatch::Context& ctx, const clientpatch::Manifest& m,
                              const std::string& envelope, const clientpatch::ChunkFetcher& fetch) {
  staging_ = m.Sequence;
  total_ = 0;
  lastLine_ = {};
  // Run on the spot as a lambda so that early returns, including the one hidden in TRY_ASSIGN,
  // still reach the failure check after it.
  auto staged = [&]() -> base::Result<> {
    TRY_ASSIGN(const fs::path dir, freshReleaseFolder(c_.releases));
    auto built = clientpatch::StageWithProgress(ctx, dir, c_.program, c_.art, fetch, c_.baseArt, m,
                                                [this](uint64_t done, uint64_t total) { progress(done, total); });
    if (built) built = runnable(dir);
    // Written last, so a folder that holds latest.json already has its program built and runnable.
    if (built) built = base::WriteFileAtomic(dir / "latest.json", envelope, "latest-*.json");
    if (!built) {
      removeFolder(dir);
      return base::Fail(built.error());
    }
    base::Logf("release %d verified, waiting for idle gameplay", m.Sequence);
    // Raised before the wait for room, so it stays raised even if that wait is cancelled and the
    // folder removed.
    c_.sequence = m.Sequence;
    return deliver(dir, downloadProgress(int64_t(total_), int64_t(total_)));
  }();
  if (!staged) failedSequence(m.Sequence);
  return staged;
}

base::Result<> updater::stageStep(const std::string& running, const std::string& digest) {
  // Taken before failed_ can change. A digest that failed before is tried again in full, but
  // without the installation line or a second notice.
  const bool failedBefore = digest == failed_;
  TRY_ASSIGN(const fs::path dir, freshReleaseFolder(c_.releases));
  const auto start = std::chrono::steady_clock::now();
  auto announce = [&](uint64_t seq) {
    base::Logf("preparing signed release %d", seq);
    if (!failedBefore) (void)events_.TryPush({"", fmt::sprintf("Installation de la version %d…", seq)});
  };
  auto built = clientpatch::StageSteps(c_.keys, ctx_, c_.feed, dir, c_.program, c_.art, c_.baseArt, running, digest,
                                       announce, c_.times);
  if (built) built = runnable(dir);
  if (!built) {
    removeFolder(dir);
    if (failedBefore) return built;
    failed_ = digest;
    (void)events_.TryPush({"", std::string(failureNotice)});
    return built;
  }
  base::Logf("update verified in %v, waiting for idle gameplay",
             std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start));
  TRY(deliver(dir, "Mise à jour vérifiée."));
  // Reached only once the event is queued. Clearing failed_ as well means a later failure is
  // announced again.
  staged_ = digest;
  failed_.clear();
  return {};
}

void updater::followSteps() {
  auto running = base::ReadFile(c_.stepEnvelope, clientpatch::maxEnvelopeSize);
  if (!running) {
    base::LogLine(running.error().Message());
    return;
  }
  // The hash of the installed envelope is the starting point. That envelope stays in running for
  // the whole loop, so each step is built from the installed release and not from the last staged
  // one.
  staged_ = clientpatch::ManifestHash(*running);
  while (!ctx_.Err()) {
    auto r = clientpatch::WatchSteps(
        c_.keys, ctx_, c_.feed, staged_, [&](const std::string& digest) { return stageStep(*running, digest); },
        c_.times);
    if (!r && !ctx_.Err()) {
      base::LogLine(r.error().Message());
      return;
    }
  }
}

void updater::run() {
  if (!c_.stepEnvelope.empty()) return followSteps();
  while (!ctx_.Err()) {
    auto r = clientpatch::Watch(
        c_.keys, ctx_, c_.feed, c_.sequence,
        [this](const clientpatch::Context& ctx, const clientpatch::Manifest& m, const std::string& bytes,
               const clientpatch::ChunkFetcher& fetch) { return stage(ctx, m, bytes, fetch); },
        c_.times);
    if (!r && !ctx_.Err()) {
      base::LogLine(r.error().Message());
      return;
    }
  }
}

// Both stop sources cancel copies of one context. A stop_callback runs at once if its stop was
// already requested, so an early cancel is not missed. The queue is held by reference and must
// outlive the thread.
std::jthread startUpdater(updaterConfig c, eventQueue& events, std::stop_token cancel) {
  return std::jthread([c = std::move(c), &events, cancel](std::stop_token own) mutable {
    clientpatch::Context ctx;
    std::stop_callback byOwner(own, [ctx] { ctx.Cancel(); });
    std::stop_callback byRun(cancel, [ctx] { ctx.Cancel(); });
    updater u(std::move(c), events, ctx);
    u.run();
  });
}
