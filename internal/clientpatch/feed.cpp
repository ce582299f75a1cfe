/*
 * Follows a release feed over HTTP and hands releases or their digests to a caller's callback. The
 * watch loop builds one feed and runs an attempt on it until one succeeds. An attempt reads the
 * event stream, and each new digest found there either leads to a fetch and check of the signed
 * release file or goes straight to the callback. The feed outlives an attempt, so the digest it
 * last marked as handled still counts after a reconnect. Every request runs under a time limit
 * derived from the caller's context, and that limit is cancelled once its response is finished
 * with.
 */
#include "internal/clientpatch/feed.h"

#include <curl/curl.h>

#include <limits>
#include <optional>

#include "internal/base/format.h"
#include "internal/base/line_reader.h"
#include "internal/base/log.h"
#include "internal/base/unicode.h"
#include "internal/clientpatch/digest.h"
#include "internal/clientpatch/http_get.h"

namespace clientpatch {

namespace {

// Longest line accepted from the event stream: 64 << 10 = 65536 bytes. An announcement needs far
// less, "data:" and 64 hex digits.
constexpr size_t maxEventLine = 64 << 10;

base::Error invalidAddress() { return base::Error::New("invalid client update URL or public key"); }

// A plain http or https address with a host and nothing that would be
// dropped or misread when paths are appended to it.
bool plainAddress(std::string_view address) {
  CURLU* u = curl_url();
  if (!u) return false;
  struct freer {
    CURLU* u;
    ~freer() { curl_url_cleanup(u); }
  } guard{u};
  if (curl_url_set(u, CURLUPART_URL, std::string(address).c_str(), 0) != CURLUE_OK) return false;
  // Copies one part out, since curl allocates the string and it must go back through curl_free. An
  // absent part gives nullopt, which the check below tells apart from an empty one.
  auto part = [&](CURLUPart which) -> std::optional<std::string> {
    char* v = nullptr;
    if (curl_url_get(u, which, &v, 0) != CURLUE_OK || !v) return std::nullopt;
    std::string s(v);
    curl_free(v);
    return s;
  };
  std::string scheme = base::ToLower(part(CURLUPART_SCHEME).value_or(""));
  if (scheme != "http" && scheme != "https") return false;
  if (part(CURLUPART_HOST).value_or("").empty()) return false;
  for (CURLUPart absent :
       {CURLUPART_USER, CURLUPART_PASSWORD, CURLUPART_OPTIONS, CURLUPART_QUERY, CURLUPART_FRAGMENT}) {
    if (part(absent)) return false;
  }
  // A bare "?" or "#" leaves no part behind but still changes the address;
  // and the parser would read "http:///x" as the host "x".
  size_t hostAt = address.find("://");
  return address.find_first_of("?#") == std::string_view::npos && hostAt != std::string_view::npos &&
         address.substr(hostAt + 3).find_first_of("/\\") != 0;
}

// The body of a chunk request and the time limit it ends when closed.
class chunkBody final : public ReadCloser {
 public:
  chunkBody(std::unique_ptr<ReadCloser> body, Context limit) : body_(std::move(body)), limit_(std::move(limit)) {}
  // Covers a body that is dropped without Close, so its time limit doesn't stay armed.
  ~chunkBody() override { limit_.Cancel(); }
  base::Result<size_t> Read(std::span<uint8_t> buf) override { return body_->Read(buf); }
  base::Result<> Close() override {
    base::Result<> closed = body_->Close();
    limit_.Cancel();
    return closed;
  }

 private:
  std::unique_ptr<ReadCloser> body_;
  Context limit_;
};

}  // namespace

base::Result<feed> newFeed(std::string_view address, const PublicKeys& keys, const feedTimes& times) {
  if (!plainAddress(address) || !keys.valid()) return base::Fail(invalidAddress());
  feed f;
  f.base = std::string(address);
  while (!f.base.empty() && f.base.back() == '/') f.base.pop_back();
  f.keys = keys;
  f.times = times;
  // feedTimes leaves sleep empty by default; filling it here lets the watch loop call it
  // unchecked.
  if (!f.times.sleep) f.times.sleep = [](const Context& ctx, std::chrono::nanoseconds d) { return ctx.Sleep(d); };
  if (!f.times.clock) f.times.clock = &base::SystemClock();
  return f;
}

base::Result<std::unique_ptr<ReadCloser>> feed::get(const Context& ctx, std::string_view path) const {
  std::vector<std::string> headers;
  if (path == "/events") headers.push_back("Accept: text/event-stream");
  // The chunks are gzip data themselves and must arrive as stored, without a further content
  // encoding on top.
  if (path.starts_with("/chunks/")) headers.push_back("Accept-Encoding: identity");
  TRY_ASSIGN(httpResponse r, httpGet(ctx, base + std::string(path), headers));
  if (r.status != 200) {
    (void)r.body->Close();
    return base::Failf("%s returned HTTP %d", path, r.status);
  }
  return std::move(r.body);
}

base::Result<> feed::events(const Context& ctx,
                            const std::function<base::Result<bool>(const std::string& digest)>& announce) {
  // Armed before the request, so connecting and waiting for the response head count as idle time
  // too.
  Context stream = ctx.WithTimeout(times.idle);
  struct ender {
    const Context& c;
    ~ender() { c.Cancel(); }
  } endStream{stream};
  TRY_ASSIGN(std::unique_ptr<ReadCloser> body, get(stream, "/events"));
  struct closer {
    ReadCloser& b;
    ~closer() { (void)b.Close(); }
  } closeBody{*body};

  base::LineReader lines(
      [&](std::span<char> buf) { return body->Read(std::span(reinterpret_cast<uint8_t*>(buf.data()), buf.size())); },
      maxEventLine, std::numeric_limits<uint64_t>::max());
  while (true) {
    auto next = lines.Next();
    if (!next && next.error().Is(base::ErrTokenTooLong())) return base::Fail("event stream line too long");
    if (!next) return base::Fail(next.error());
    // A last line without its line feed was cut off with the stream.
    if (!*next || !lines.Ended()) {
      return base::Fail(base::Error::New("event stream ended", base::ErrorKind::EndOfFile));
    }
    const std::string_view line = **next;
    // Any complete line counts as a sign of life, comments and blank lines included.
    stream.ResetTimeout(times.idle);
    // Each data line is an announcement by itself; other fields and the blank lines between events
    // are skipped.
    if (!line.starts_with("data:")) continue;
    std::string digest(base::TrimSpace(line.substr(5)));
    if (!ValidHash(digest)) return base::Fail("invalid release digest");
    // Only the latest handled digest is remembered: after A, B, a second A is announced again.
    if (digest == checked) continue;
    TRY_ASSIGN(bool done, announce(digest));
    if (done) return {};
    // Reached only when announce returned false. After an error or a finished wait the digest
    // stays unmarked, so a retry offers it again.
    checked = digest;
  }
}

base::Result<signedRelease> feed::manifest(const Context& ctx, const std::string& digest) const {
  Context limit = ctx.WithTimeout(times.release);
  struct ender {
    const Context& c;
    ~ender() { c.Cancel(); }
  } endLimit{limit};
  TRY_ASSIGN(std::unique_ptr<ReadCloser> body, get(limit, "/latest.json"));
  // One byte more than allowed, so that an oversized file shows as such instead of looking like
  // one that just fits.
  auto bytes = readUpTo(*body, size_t(maxEnvelopeSize) + 1);
  (void)body->Close();
  if (!bytes) return base::Fail(bytes.error());
  // The digest covers the raw bytes and is compared before the signature is checked, so a file
  // replaced since the announcement gets this error.
  if (bytes->size() > size_t(maxEnvelopeSize) || sha256Hex(*bytes) != digest) {
    return base::Fail("release does not match announcement");
  }
  TRY_ASSIGN(Manifest m, keys.Verify(*bytes));
  return signedRelease{std::move(m), std::move(*bytes)};
}

base::Result<signedRelease> feed::next(const Context& ctx) {
  signedRelease last;
  TRY(events(ctx, [&](const std::string& digest) -> base::Result<bool> {
    // Overwritten by each announced release. events succeeds only after this callback returned
    // true, so on success last holds the newer release.
    TRY_ASSIGN(last, manifest(ctx, digest));
    return last.manifest.Sequence > current;
  }));
  return last;
}

base::Result<std::unique_ptr<ReadCloser>> feed::chunk(const Context& ctx, const std::string& digest) const {
  // Checked before the digest becomes part of the request path.
  if (!ValidHash(digest)) return base::Fail("invalid chunk digest");
  Context limit = ctx.WithTimeout(times.chunk);
  auto body = get(limit, "/chunks/" + digest);
  if (!body) {
    limit.Cancel();
    return base::Fail(body.error());
  }
  // The limit must outlast this function, as the caller still has to read; the returned body takes
  // over cancelling it.
  return std::make_unique<chunkBody>(std::move(*body), limit);
}

base::Result<> watch(const PublicKeys& keys, const Context& ctx, std::string_view address, const feedTimes& times,
                     const std::function<base::Result<>(feed& f)>& attempt) {
  TRY_ASSIGN(feed f, newFeed(address, keys, times));
  std::chrono::nanoseconds wait = f.times.firstWait;
  while (true) {
    base::Time started = f.times.clock->Now();
    base::Result<> tried = attempt(f);
    if (tried) return {};
    if (base::Error err = ctx.Err()) return base::Fail(err);
    // Quick failures wait 1, 2, 4, 8, 16, then 30 s. After an attempt longer than longAttempt the
    // delay is firstWait again, whatever wait had grown to.
    std::chrono::nanoseconds delay = f.times.clock->Now().Sub(started) > f.times.longAttempt ? f.times.firstWait : wait;
    base::Logf("client update: %v (retry in %v)", tried.error(), delay);
    if (base::Error err = f.times.sleep(ctx, delay)) return base::Fail(err);
    // Doubles the delay just used, not the old wait, so the wait after a restart at 1 s is 2 s.
    wait = std::min(2 * delay, f.times.maxWait);
  }
}

base::Result<> Watch(const PublicKeys& keys, const Context& ctx, std::string_view address, uint64_t sequence,
                     const WatchFunc& fn, const feedTimes& times) {
  return watch(keys, ctx, address, times, [&](feed& f) -> base::Result<> {
    f.current = sequence;
    // An error here or from fn fails the attempt, and watch then retries with a new event stream.
    TRY_ASSIGN(signedRelease r, f.next(ctx));
    // A copy, so the fetcher stays usable whatever the callback keeps it for.
    ChunkFetcher fetch = [f](const Context& c, const std::string& digest) { return f.chunk(c, digest); };
    return fn(ctx, r.manifest, r.bytes, fetch);
  });
}

base::Result<> WatchSteps(const PublicKeys& keys, const Context& ctx, std::string_view address,
                          const std::string& digest, const WatchStepsFunc& fn, const feedTimes& times) {
  return watch(keys, ctx, address, times, [&](feed& f) -> base::Result<> {
    // Marks the running release as handled, so that events passes over its announcement.
    f.checked = digest;
    return f.events(ctx, [&](const std::string& announced) -> base::Result<bool> {
      // An error from fn leaves events through TRY and fails the attempt; success ends the wait at
      // the first digest offered.
      TRY(fn(announced));
      return true;
    });
  });
}

}  // namespace clientpatch
