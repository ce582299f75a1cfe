// The client side of the release feed: the announcements of its event
// stream, the signed release file, the gzip chunks and the step archives,
// each with its time and size limit; and the watch loop that retries a
// failed attempt with a growing wait and a log line, until an attempt
// succeeds or the context ends.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "internal/base/clock.h"
#include "internal/base/error.h"
#include "internal/clientpatch/context.h"
#include "internal/clientpatch/keys.h"
#include "internal/clientpatch/manifest.h"
#include "internal/clientpatch/stream.h"

namespace clientpatch {

// The time limits and waits of the feed. Tests shorten the limits, and
// replace the waits and the clock that times an attempt.
struct feedTimes {
  std::chrono::nanoseconds idle = std::chrono::seconds(60);     // event stream: no line for this long ends it
  std::chrono::nanoseconds release = std::chrono::seconds(60);  // the whole release file exchange
  std::chrono::nanoseconds chunk = std::chrono::seconds(30);    // from the request until the body is closed
  std::chrono::nanoseconds step = std::chrono::minutes(15);     // the whole step archive download
  std::chrono::nanoseconds firstWait = std::chrono::seconds(1);
  std::chrono::nanoseconds maxWait = std::chrono::seconds(30);
  // An attempt that lasted longer starts the waits again at firstWait.
  std::chrono::nanoseconds longAttempt = std::chrono::seconds(60);
  base::Clock* clock = &base::SystemClock();
  // Waits d unless ctx ends first; returns ctx's error when it ended.
  std::function<base::Error(const Context& ctx, std::chrono::nanoseconds d)> sleep;
};

// A signed release file with what it signs.
struct signedRelease {
  Manifest manifest;
  std::string bytes;
};

// The largest step archive a feed may serve.
inline constexpr int64_t maxStepArchive = int64_t(2) << 30;

// One feed, used by one task: the base address without trailing slashes,
// the keys every release file must be signed with, the sequence of the
// running release and the last announcement handled.
struct feed {
  std::string base;
  PublicKeys keys;
  uint64_t current = 0;
  std::string checked;
  feedTimes times;

  // GET base+path: status 200 gives the body to close, any other status
  // (a redirect too, never followed) "<path> returned HTTP <code>".
  base::Result<std::unique_ptr<ReadCloser>> get(const Context& ctx, std::string_view path) const;

  // Reads the event stream and hands each new, well-formed announcement
  // to announce, which returns true when the wait is over. Ends with
  // announce's error, or the stream's: a malformed digest, an idle stream,
  // an overlong line or simply its end.
  base::Result<> events(const Context& ctx,
                        const std::function<base::Result<bool>(const std::string& digest)>& announce);

  // The release file announced by digest, verified.
  base::Result<signedRelease> manifest(const Context& ctx, const std::string& digest) const;
  // Waits for the announcement of a release newer than current.
  base::Result<signedRelease> next(const Context& ctx);
  // The gzip member of one chunk; closing the body ends its time limit.
  base::Result<std::unique_ptr<ReadCloser>> chunk(const Context& ctx, const std::string& digest) const;

  // Downloads the step archive that leads from the release named digest
  // (whose release file is prev) into path, a new file. The archive's
  // signed release file and signature are checked as soon as they arrive,
  // and the download stops once it outgrows what that release announces.
  base::Result<> downloadStep(const Context& ctx, const std::string& digest, const std::filesystem::path& path,
                              const signedRelease& prev) const;
};

// A feed for address, or "invalid client update URL or public key" when
// the address is not a plain http or https address or the keys are not valid.
base::Result<feed> newFeed(std::string_view address, const PublicKeys& keys, const feedTimes& times = {});

// Runs attempt with one feed until it succeeds, retrying after 1, 2, 4 …
// at most 30 seconds, and logging "client update: <error> (retry in <wait>)".
base::Result<> watch(const PublicKeys& keys, const Context& ctx, std::string_view address, const feedTimes& times,
                     const std::function<base::Result<>(feed& f)>& attempt);

// Handed each verified release newer than the running one, with the
// fetcher of its chunks.
using WatchFunc = std::function<base::Result<>(const Context& ctx, const Manifest& m, const std::string& bytes,
                                               const ChunkFetcher& fetch)>;
// Handed the digest of each announced release other than the running one.
using WatchStepsFunc = std::function<base::Result<>(const std::string& digest)>;

// Both return after one successful callback, on an invalid address or key
// list, or with the context's error once it is cancelled.
base::Result<> Watch(const PublicKeys& keys, const Context& ctx, std::string_view address, uint64_t sequence,
                     const WatchFunc& fn, const feedTimes& times = {});
base::Result<> WatchSteps(const PublicKeys& keys, const Context& ctx, std::string_view address,
                          const std::string& digest, const WatchStepsFunc& fn, const feedTimes& times = {});

}  // namespace clientpatch
