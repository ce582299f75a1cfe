/*
 * Tests the feed against local servers: one that serves a published release directory and one that
 * plays a fixed script for each connection. The retry loop is tested with a fake clock and a
 * recorded sleep, so its long waits take no real time. Time limits are tested on real time, with
 * answers that fall silent or trickle in slowly. Releases come from a publisher with its own key,
 * and the feeds under test accept that key, which makes a second publisher's releases fail the
 * signature check.
 */
#include "internal/clientpatch/feed.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "internal/base/files.h"
#include "internal/base/log.h"
#include "internal/clientpatch/stage.h"
#include "internal/clientpatch/stage_steps.h"
#include "internal/clientpatch/unpack.h"
#include "testkit/fixture_tree.h"
#include "testkit/release_publisher.h"
#include "testkit/script_server.h"
#include "testkit/tempdir.h"

namespace clientpatch {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The process log sent to a file for the test's length; lines without
// their date and time.
class logCapture {
 public:
  logCapture() { base::LogToFile(dir_.file("log")); }
  // Runs before dir_ is destroyed, so the log has left the file by the time its directory is
  // removed.
  ~logCapture() { base::LogToFile(""); }
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    std::ifstream in(dir_.path() / "log");
    // The first 20 characters hold the date and time; a line no longer than that is kept whole.
    for (std::string line; std::getline(in, line);) out.push_back(line.size() > 20 ? line.substr(20) : line);
    return out;
  }

 private:
  testkit::TempDir dir_;
};

// Waits on fake time, recorded; the context is cancelled at the last one.
struct fakeWaits {
  // times points at this object's clock and its sleep captures this, so a fakeWaits must stay
  // where it was built for as long as times or a copy of it is in use.
  explicit fakeWaits(size_t count) : count(count) {
    times.clock = &clock;
    times.sleep = [this](const Context& c, std::chrono::nanoseconds d) {
      waits.push_back(d);
      // The wait passes on the fake clock too. It doesn't lengthen an attempt, because watch reads
      // the clock before it sleeps and again when the next attempt starts.
      this->clock.Advance(d);
      // After the last wait c.Err() returns the cancellation, which makes watch give up. Without
      // it a test whose attempts all fail would never end.
      if (waits.size() == this->count) c.Cancel();
      return c.Err();
    };
  }
  size_t count;
  base::FakeClock clock;
  std::vector<std::chrono::nanoseconds> waits;
  feedTimes times;
};

// Gives no Content-Length, so the body lasts until the connection closes, as an event stream does.
std::string eventHead() { return "HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\n\r\n"; }

// extra holds whole header lines, each with its own CRLF, because the blank line that ends the
// head follows it directly.
std::string response(int status, const std::string& body, const std::string& extra = "") {
  return base::Sprintf("HTTP/1.1 %d X\r\nContent-Length: %d\r\nConnection: close\r\n%s\r\n", status, body.size(),
                       extra) +
         body;
}

// A digest that is well formed; no release behind it.
std::string digestOf(char c) { return std::string(64, c); }

// An answer sent in ten pieces 250 ms apart: never silent for long, but
// 2.25 s from its first byte to its last.
constexpr int pieces = 10;
constexpr auto pieceGap = 250ms;

testkit::Script trickled(const std::string& answer) {
  testkit::Script script;
  // Rounded up so that ten pieces always cover the answer: 105 bytes give pieces of 11, nine full
  // ones and a last one of 6.
  const size_t piece = (answer.size() + pieces - 1) / pieces;
  for (size_t k = 0; k < size_t(pieces); ++k) {
    if (k > 0) script.push_back(testkit::Wait(pieceGap));
    // The start is clamped because substr throws past the end. A 12-byte answer has pieces of 2,
    // so piece 7 would start at 14; it is sent empty instead.
    script.push_back(testkit::SendRaw(answer.substr(std::min(answer.size(), k * piece), piece)));
  }
  script.push_back(testkit::Close());
  return script;
}

// Limits far shorter than a trickled answer takes, and long enough for its
// first piece on a loaded machine (wine in CI).
feedTimes shortLimits() {
  feedTimes times;
  // One second against the 2.25 s of a trickled answer. The idle limit keeps its default.
  times.release = times.chunk = times.step = 1s;
  return times;
}

// The exchange was cut by its limit before the trickled answer was complete.
void expectCut(const base::Error& err, std::chrono::steady_clock::time_point start) {
  EXPECT_TRUE(err.Is(base::ErrorKind::DeadlineExceeded)) << err.Message();
  // The bound is 10 × 250 ms = 2.5 s, while the limit strikes after 1 s, which leaves 1.5 s for a
  // slow machine. start must be taken before the request.
  EXPECT_LT(std::chrono::steady_clock::now() - start, pieces * pieceGap);
}

class FeedTest : public ::testing::Test {
 protected:
  // The public key of this test's own publisher, so what pub_ publishes passes the signature
  // check.
  PublicKeys keys() const { return PublicKeys{{pub_.Key().publicKey}}; }
  // For valid addresses only, as it takes the value without looking for an error.
  feed makeFeed(const std::string& url, feedTimes times = {}) { return newFeed(url, keys(), times).value(); }

  testkit::ReleasePublisher pub_;
};

TEST_F(FeedTest, AddressesAndKeysRefusedBeforeAnyRequest) {
  // Each address breaks one rule of the address check. The last two end in a bare "?" or "#",
  // which leaves no URL part behind and is found only by searching the text.
  const char* refused[] = {"http://127.0.0.1/?q=1",     "http://127.0.0.1/#top", "http://user@127.0.0.1/",
                           "http://user:pw@127.0.0.1/", "http:///path",          "http:/127.0.0.1/",
                           "ftp://127.0.0.1/",          "127.0.0.1/feed",        "",
                           "http://127.0.0.1/?",        "http://127.0.0.1/#"};
  int attempts = 0;
  for (const char* address : refused) {
    // The attempt reports success, so an address accepted by mistake ends the watch and fails the
    // test instead of retrying forever.
    auto got = watch(keys(), Context(), address, {}, [&](feed&) {
      ++attempts;
      return base::Result<>();
    });
    ASSERT_FALSE(got) << address;
    EXPECT_EQ(got.error().Message(), "invalid client update URL or public key") << address;
  }
  // The address is fine here, so the refusal can only come from the empty key list.
  auto noKeys = watch(PublicKeys{}, Context(), "http://127.0.0.1/", {}, [&](feed&) {
    ++attempts;
    return base::Result<>();
  });
  EXPECT_FALSE(noKeys);
  EXPECT_EQ(attempts, 0);

  // Only the slashes at the end go. The double slash inside the address and the upper-case scheme
  // stay as given, though the scheme check ignores case.
  EXPECT_EQ(makeFeed("HTTPS://example.org//feed///").base, "HTTPS://example.org//feed");
}

// A feed without an event stream: every attempt fails at once, and the
// waits grow to 30 seconds. The waits run on fake time.
TEST_F(FeedTest, MissingEventStreamIsRetriedWithGrowingWaits) {
  testkit::TempDir root;
  // The served directory is empty, so /events answers 404 and the release callback is never
  // reached.
  testkit::FeedServer server(root.path());
  logCapture log;
  fakeWaits fake(8);
  auto got = Watch(
      keys(), Context(), server.URL() + "/", 1, [](auto&&...) { return base::Result<>(); }, fake.times);
  ASSERT_FALSE(got);
  EXPECT_TRUE(got.error().Is(base::ErrorKind::Canceled));

  // Doubling 16 s would give 32 s, which the maximum cuts to 30 s, where the waits stay.
  const std::vector<std::chrono::nanoseconds> want = {1s, 2s, 4s, 8s, 16s, 30s, 30s, 30s};
  EXPECT_EQ(fake.waits, want);
  std::vector<std::string> lines = log.lines();
  // One line for each wait, the cancelled last one included, since watch logs before it sleeps.
  ASSERT_EQ(lines.size(), want.size());
  EXPECT_EQ(lines[0], "client update: /events returned HTTP 404 (retry in 1s)");
  EXPECT_EQ(lines[5], "client update: /events returned HTTP 404 (retry in 30s)");
}

TEST_F(FeedTest, LongAttemptStartsTheWaitsAgain) {
  logCapture log;
  fakeWaits fake(5);
  // The attempts' own lengths; the waits between them add nothing here.
  const std::chrono::nanoseconds lasted[] = {0s, 0s, 0s, 61s, 0s};
  size_t attempt = 0;
  auto got = watch(keys(), Context(), "http://127.0.0.1:1", fake.times, [&](feed&) -> base::Result<> {
    // Five lengths for five attempts: the fifth wait cancels the context, so the index never
    // passes the end. The attempt ignores its feed, so nothing connects to the address.
    fake.clock.Advance(lasted[attempt++]);
    return base::Fail("broken");
  });
  EXPECT_TRUE(got.error().Is(base::ErrorKind::Canceled));
  const std::vector<std::chrono::nanoseconds> want = {1s, 2s, 4s, 1s, 2s};
  EXPECT_EQ(fake.waits, want);
}

TEST_F(FeedTest, CancelDuringAWaitEndsAtOnceWithoutALogLine) {
  logCapture log;
  Context ctx;
  std::thread canceler([&] {
    std::this_thread::sleep_for(100ms);
    ctx.Cancel();
  });
  auto start = std::chrono::steady_clock::now();
  // Uses the real clock and sleep. The attempt fails at once, so the cancel after 100 ms falls
  // inside the first wait of 1 s.
  auto got = watch(keys(), ctx, "http://127.0.0.1:1", {}, [](feed&) -> base::Result<> { return base::Fail("down"); });
  canceler.join();
  EXPECT_TRUE(got.error().Is(base::ErrorKind::Canceled));
  // Below the full second of the wait, which shows that the cancel cut it short.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 900ms);
  // This line was written before the wait began; the cancellation itself must add none.
  EXPECT_EQ(log.lines(), std::vector<std::string>{"client update: down (retry in 1s)"});
}

TEST_F(FeedTest, WatchHandsOverANewerReleaseWhoseChunksComeFromTheFeed) {
  testkit::TempDir dir;
  const std::string program = testkit::RandomContent(100000, 7);
  testkit::Release next = pub_.Publish(2, {{"native.exe", program}, {"cache/maps/x.png", "new map"}});
  testkit::PublishFeed(dir.path() / "feed", next);
  testkit::FeedServer server(dir.path() / "feed");
  testkit::WriteFile(dir.path() / "art" / "maps" / "y.png", "base map");
  fs::create_directories(dir.path() / "stage");

  int calls = 0;
  // The running sequence is 1 and the feed announces 2, so the first announcement already ends the
  // wait.
  auto got = Watch(keys(), Context(), server.URL(), 1,
                   [&](const Context& ctx, const Manifest& m, const std::string& bytes, const ChunkFetcher& fetch) {
                     ++calls;
                     EXPECT_EQ(m.Sequence, 2u);
                     // The callback must get the release file byte for byte, as the digest and the
                     // signature are checked over exactly these bytes.
                     EXPECT_EQ(bytes, next.latestJSON);
                     // Stages through the fetcher it was handed, so the files compared below are
                     // built from chunks requested from the feed.
                     return StageWithProgress(ctx, dir.path() / "stage", fs::path(), fs::path(), fetch,
                                              dir.path() / "art", m, nullptr);
                   });
  ASSERT_TRUE(got) << got.error().Message();
  // A successful callback ends the watch, so the release isn't offered a second time.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(base::ReadFile(dir.path() / "stage" / "native.exe").value(), program);
  EXPECT_EQ(base::ReadFile(dir.path() / "stage" / "cache" / "maps" / "x.png").value(), "new map");
}

TEST_F(FeedTest, ReleasesNotNewerThanTheRunningOneAreSkipped) {
  testkit::Release seven = pub_.Publish(7, {{"native.exe", "seven"}});
  testkit::Release eight = pub_.Publish(8, {{"native.exe", "eight"}});
  // One script for each connection, in order: the event stream, then a release file for each
  // announcement. The stream stays open after the second digest, so next must return on the
  // announcement and not on the stream's end.
  testkit::ScriptServer server({
      {testkit::SendRaw(eventHead() + "data: " + seven.digest + "\n"), testkit::Wait(300ms),
       testkit::SendRaw("data: " + eight.digest + "\n"), testkit::Silent()},
      {testkit::SendRaw(response(200, seven.latestJSON)), testkit::Close()},
      {testkit::SendRaw(response(200, eight.latestJSON)), testkit::Close()},
  });
  feed f = makeFeed("http://" + server.Address());
  // Equal isn't newer: 7 > 7 is false and reading goes on, 8 > 7 ends the wait. Release seven is
  // still fetched, because its sequence is known only from its manifest.
  f.current = 7;
  auto got = f.next(Context());
  ASSERT_TRUE(got) << got.error().Message();
  EXPECT_EQ(got->manifest.Sequence, 8u);
  EXPECT_EQ(got->bytes, eight.latestJSON);
  EXPECT_EQ(f.checked, seven.digest) << "the release that ended the wait is not marked as handled";
  EXPECT_TRUE(server.Done().empty());
  EXPECT_NE(server.Received(0).find("GET /events HTTP/1.1\r\n"), std::string::npos);
  EXPECT_NE(server.Received(0).find("Accept: text/event-stream\r\n"), std::string::npos);
}

TEST_F(FeedTest, EventLines) {
  const std::string good = digestOf('a');
  // The accepted streams differ in line ends, other fields and the white space around the digest.
  // The overlong line has over 70000 characters against a limit of 65536. The last case sends a
  // complete digest without its line feed and must still be refused, since a cut line can't be
  // told from a whole one.
  const struct {
    const char* name;
    std::string stream;
    const char* err;  // nullptr: good is announced
  } cases[] = {
      {"plain", "data: " + good + "\n", nullptr},
      {"blanks and CRLF", ": hello\r\nid: 3\r\nevent: release\r\n\r\ndata:\t" + good + "  \r\n", nullptr},
      {"no space", "data:" + good + "\n", nullptr},
      {"short", "data: " + good.substr(1) + "\n", "invalid release digest"},
      {"upper case", "data: " + std::string(64, 'A') + "\n", "invalid release digest"},
      {"overlong line", ": " + std::string(70000, 'x') + "\n", "event stream line too long"},
      {"ended", ": nothing\n", "event stream ended"},
      {"cut inside the data line", "data: " + good, "event stream ended"},
  };
  for (const auto& c : cases) {
    testkit::ScriptServer server({{testkit::SendRaw(eventHead() + c.stream), testkit::Close()}});
    feed f = makeFeed("http://" + server.Address());
    std::vector<std::string> announced;
    // Returning true ends the wait at the first announcement, so a good stream is never read to
    // its end.
    auto got = f.events(Context(), [&](const std::string& d) -> base::Result<bool> {
      announced.push_back(d);
      return true;
    });
    if (c.err) {
      ASSERT_FALSE(got) << c.name;
      EXPECT_EQ(got.error().Message(), c.err) << c.name;
      // A refused line must not reach the callback before the error is returned.
      EXPECT_TRUE(announced.empty()) << c.name;
    } else {
      EXPECT_TRUE(got) << c.name << ": " << got.error().Message();
      EXPECT_EQ(announced, std::vector<std::string>{good}) << c.name;
    }
  }
}

TEST_F(FeedTest, IdleStreamIsCutAndCommentsKeepItOpen) {
  feedTimes times;
  times.idle = 300ms;
  {
    // Silent for 1 s after the head, against an idle limit of 300 ms. Without the limit the call
    // would last until the server closes, past the 900 ms allowed below.
    testkit::ScriptServer server({{testkit::SendRaw(eventHead()), testkit::Wait(1s), testkit::Close()}});
    feed f = makeFeed("http://" + server.Address(), times);
    auto start = std::chrono::steady_clock::now();
    auto got = f.events(Context(), [](const std::string&) -> base::Result<bool> { return true; });
    ASSERT_FALSE(got);
    EXPECT_TRUE(got.error().Is(base::ErrorKind::DeadlineExceeded)) << got.error().Message();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 900ms);
  }
  {
    // A comment every tenth of the limit, for one and a half times the
    // limit: a loaded machine (wine in CI) stretches no gap, nor the start
    // of the transfer, past it.
    times.idle = 1s;
    testkit::Script script{testkit::SendRaw(eventHead())};
    // 15 × 100 ms = 1.5 s of comments alone, longer than the limit of 1 s.
    for (int k = 0; k < 15; ++k) {
      script.push_back(testkit::Wait(100ms));
      script.push_back(testkit::SendRaw(": keep-alive\n"));
    }
    // Arrives only after the limit has passed once over, so it is seen only if the comments
    // restarted the limit.
    script.push_back(testkit::SendRaw("data: " + digestOf('b') + "\n"));
    script.push_back(testkit::Silent());
    testkit::ScriptServer server({script});
    feed f = makeFeed("http://" + server.Address(), times);
    std::string announced;
    auto got = f.events(Context(), [&](const std::string& d) -> base::Result<bool> {
      announced = d;
      return true;
    });
    EXPECT_TRUE(got) << got.error().Message();
    EXPECT_EQ(announced, digestOf('b'));
  }
}

TEST_F(FeedTest, CutConnectionIsATransportError) {
  // The head promises 5000 bytes and the connection closes after a few. That is a failed transfer,
  // unlike the plain end of a stream sent without a length.
  testkit::ScriptServer server(
      {{testkit::SendRaw("HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\n: partial\n"), testkit::Close()}});
  feed f = makeFeed("http://" + server.Address());
  auto got = f.events(Context(), [](const std::string&) -> base::Result<bool> { return true; });
  ASSERT_FALSE(got);
  // EndOfFile is the kind events gives a stream that simply ended; a broken transfer must keep its
  // own error.
  EXPECT_FALSE(got.error().Is(base::ErrorKind::EndOfFile)) << got.error().Message();
  EXPECT_TRUE(got.error().Message().starts_with("GET http://" + server.Address() + "/events: "))
      << got.error().Message();
}

TEST_F(FeedTest, ReleaseFileChecks) {
  testkit::Release one = pub_.Publish(1, {{"native.exe", "one"}});
  testkit::Release two = pub_.Publish(2, {{"native.exe", "two"}});
  testkit::ReleasePublisher stranger;
  // Its digest matches its own bytes, so this release passes the comparison with the announcement
  // and fails only at the signature.
  testkit::Release foreign = stranger.Publish(2, {{"native.exe", "two"}});
  const struct {
    const char* name;
    std::string answer;
    std::string digest;
    const char* err;
  } cases[] = {
      {"good", response(200, two.latestJSON), two.digest, nullptr},
      {"other release", response(200, one.latestJSON), two.digest, "release does not match announcement"},
      {"foreign key", response(200, foreign.latestJSON), foreign.digest, "invalid release signature"},
      {"redirect", response(302, "", "Location: /moved.json\r\n"), two.digest, "/latest.json returned HTTP 302"},
      {"missing", response(404, "gone"), two.digest, "/latest.json returned HTTP 404"},
  };
  for (const auto& c : cases) {
    // One script: a followed redirect would be a second connection.
    testkit::ScriptServer server({{testkit::SendRaw(c.answer), testkit::Close()}});
    feed f = makeFeed("http://" + server.Address());
    // Calls manifest directly with the digest an announcement would have carried, so no event
    // stream is needed.
    auto got = f.manifest(Context(), c.digest);
    if (c.err) {
      ASSERT_FALSE(got) << c.name;
      EXPECT_EQ(got.error().Message(), c.err) << c.name;
    } else {
      ASSERT_TRUE(got) << c.name << ": " << got.error().Message();
      EXPECT_EQ(got->manifest.Sequence, 2u);
    }
    EXPECT_TRUE(server.Done().empty()) << c.name;
  }
}

// Each limit holds the whole exchange, however steadily its bytes come.
TEST_F(FeedTest, ReleaseFileIsCutAtItsLimit) {
  testkit::Release two = pub_.Publish(2, {{"native.exe", "two"}});
  // The gaps of 250 ms are too short to look like silence; only a limit on the whole exchange can
  // end this one.
  testkit::ScriptServer server({trickled(response(200, two.latestJSON))});
  feed f = makeFeed("http://" + server.Address(), shortLimits());
  const auto start = std::chrono::steady_clock::now();
  auto got = f.manifest(Context(), two.digest);
  ASSERT_FALSE(got);
  expectCut(got.error(), start);
}

TEST_F(FeedTest, ChunkBodyIsCutAtItsLimit) {
  testkit::ScriptServer server({trickled(response(200, testkit::RandomContent(4000, 3)))});
  feed f = makeFeed("http://" + server.Address(), shortLimits());
  const auto start = std::chrono::steady_clock::now();
  auto body = f.chunk(Context(), digestOf('e'));
  // The first piece holds the whole head: 59 bytes of head and 4000 of body make pieces of 406
  // bytes. So the request succeeds, and the limit strikes later, while the body is read.
  ASSERT_TRUE(body) << body.error().Message();
  // Twice the size of the body, so the read can't end early by reaching its own bound.
  auto read = readUpTo(**body, 8000);
  ASSERT_FALSE(read) << "the whole body arrived";
  expectCut(read.error(), start);
}

TEST_F(FeedTest, StepDownloadIsCutAtItsLimit) {
  testkit::TempDir dir;
  testkit::Release one = pub_.Publish(1, {{"native.exe", "one"}});
  testkit::Release two = pub_.Publish(2, {{"native.exe", "two"}, {"cache/maps/m.png", "map"}});
  const fs::path running = dir.path() / "running", stage = dir.path() / "stage";
  testkit::WriteRelease(running, one);
  fs::create_directories(stage);
  fs::create_directories(dir.path() / "art");
  // The archive is one that really leads from release one to release two, so its content gives no
  // other reason to fail than the time limit.
  const std::string archive = testkit::ZipArchive(testkit::StepEntries(pub_.Key(), one, two));
  testkit::ScriptServer server({trickled(response(200, archive))});
  const auto start = std::chrono::steady_clock::now();
  auto got = StageSteps(keys(), Context(), "http://" + server.Address(), stage, running / "native.exe",
                        running / "cache", dir.path() / "art", one.latestJSON, two.digest, {}, shortLimits());
  ASSERT_FALSE(got) << "the whole step arrived";
  expectCut(got.error(), start);
  // A download that was cut must leave nothing behind in the stage directory.
  EXPECT_TRUE(fs::is_empty(stage));
}

TEST_F(FeedTest, ChunksAreServedAsStoredGzipMembers) {
  testkit::TempDir dir;
  const std::string content = testkit::RandomContent(40000, 9);
  testkit::Release r = pub_.Publish(1, {{"native.exe", content}});
  testkit::PublishFeed(dir.path(), r);
  testkit::FeedServer server(dir.path());
  feed f = makeFeed(server.URL());

  const Chunk& c = r.manifest.Files[0].Chunks[0];
  auto body = f.chunk(Context(), c.SHA256);
  ASSERT_TRUE(body) << body.error().Message();
  std::vector<uint8_t> out(size_t(c.Size));
  // The body reaches unpackChunk as it came from the feed, so this works only if the chunk arrived
  // as one gzip member with no further encoding.
  ASSERT_TRUE(unpackChunk(std::move(*body), out));
  // The first chunk starts at the beginning of the file, so its c.Size bytes are compared with the
  // same stretch of the content.
  EXPECT_EQ(std::string(out.begin(), out.end()), content.substr(0, size_t(c.Size)));

  EXPECT_EQ(f.chunk(Context(), "ABC").error().Message(), "invalid chunk digest");
  // A well-formed digest with no chunk behind it gets as far as the server, while "ABC" above is
  // refused before any request.
  EXPECT_EQ(f.chunk(Context(), digestOf('c')).error().Message(), "/chunks/" + digestOf('c') + " returned HTTP 404");

  // A scripted server, because it keeps the request text in which the header is looked up.
  testkit::ScriptServer raw({{testkit::SendRaw(response(200, "x")), testkit::Close()}});
  // The feed is a temporary and gone after this statement; the body has to stay usable without it.
  auto one = makeFeed("http://" + raw.Address()).chunk(Context(), digestOf('d'));
  ASSERT_TRUE(one);
  (void)(*one)->Close();
  EXPECT_TRUE(raw.Done().empty());
  EXPECT_NE(raw.Received(0).find("Accept-Encoding: identity\r\n"), std::string::npos) << raw.Received(0);
}

TEST_F(FeedTest, WatchStepsSkipsTheRunningDigestAndRetriesAFailedStep) {
  const std::string running = digestOf('1'), next = digestOf('2');
  // Both attempts see the same stream, the running digest first and the new one after it. It stays
  // open, so the attempt has to end through the callback.
  auto script = [&] {
    return testkit::Script{testkit::SendRaw(eventHead() + "data: " + running + "\ndata: " + next + "\n"),
                           testkit::Silent()};
  };
  testkit::ScriptServer server({script(), script()});
  feedTimes times;
  // Returns without waiting, so the retry follows at once; the logged delay is still the 1 s that
  // watch worked out.
  times.sleep = [](const Context& c, std::chrono::nanoseconds) { return c.Err(); };
  logCapture log;
  std::vector<std::string> offered;
  auto got = WatchSteps(
      keys(), Context(), "http://" + server.Address(), running,
      [&](const std::string& d) -> base::Result<> {
        offered.push_back(d);
        // Fails the first offer only, so the second attempt ends the watch.
        if (offered.size() == 1) return base::Fail("download release 5: failed");
        return {};
      },
      times);
  EXPECT_TRUE(got) << got.error().Message();
  // The new digest comes twice, because a failed callback doesn't mark it as handled; the running
  // one is never offered.
  EXPECT_EQ(offered, (std::vector<std::string>{next, next}));
  EXPECT_EQ(log.lines(), std::vector<std::string>{"client update: download release 5: failed (retry in 1s)"});
  EXPECT_TRUE(server.Done().empty());
}

}  // namespace
}  // namespace clientpatch
