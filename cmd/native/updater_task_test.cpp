// The updater task over real signed releases: the download line, the
// staging of a full release and of a signed step served by nginx, the
// failure notice given once per release, and the staged folder's event
// that waits for room or for the cancellation.
#include "cmd/native/updater_task.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

#include "cmd/native/signin.h"
#include "internal/base/files.h"
#include "testkit/fixture_tree.h"
#include "testkit/release_publisher.h"
#include "testkit/tempdir.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The cases sit on both sides of each unit change: 999 and 1000, 999999 and 1000000. 1.25 is exact
// in binary and rounds to the even 1.2, while 1.35 is stored slightly high and gives 1.4.
TEST(DownloadProgress, TheUnitFollowsTheTotal) {
  struct testCase {
    int64_t done, total;
    std::string want;
  } cases[] = {
      {0, 0, "Fichiers vérifiés. Aucun téléchargement nécessaire."},
      {0, 1, "Téléchargement 0/1 octets"},
      {998, 999, "Téléchargement 998/999 octets"},
      {0, 1000, "Téléchargement 0.0/1.0 kB"},
      // One decimal as printf rounds it, never by hand.
      {1250, 999999, "Téléchargement 1.2/1000.0 kB"},
      {1350, 999999, "Téléchargement 1.4/1000.0 kB"},
      {999999, 1000000, "Téléchargement 1.0/1.0 MB"},
      {1500000, 25000000, "Téléchargement 1.5/25.0 MB"},
      {INT64_MAX, INT64_MAX, "Téléchargement 9223372036854.8/9223372036854.8 MB"},
  };
  for (const testCase& c : cases) EXPECT_EQ(downloadProgress(c.done, c.total), c.want) << c.done << "/" << c.total;
}

// The order of directory_iterator is unspecified, so callers rely on there being at most one
// match. The folder must exist, or the iterator throws.
std::vector<std::string> releaseFolders(const fs::path& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name.starts_with("release-")) out.push_back(name);
  }
  return out;
}

// Emptying the queue also makes room, which a staging waiting in deliver needs in order to finish.
std::vector<updateEvent> drain(eventQueue& q) {
  std::vector<updateEvent> out;
  while (auto e = q.TryPop()) out.push_back(std::move(*e));
  return out;
}

// The condition is tested before the clock, so it runs at least once. It runs on the caller's
// thread and may have effects, as in untilStaged, where it collects events.
template <class Pred>
bool within(std::chrono::seconds limit, Pred pred) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!pred()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

// A client running release 4 from program.exe, with release 5 to stage:
// its program shares nothing with the running one.
class updaterTest : public ::testing::Test {
 protected:
  // Only release 5 goes into the chunk store, as release 4 is already on disk as the running
  // program. The 120'000 bytes of release 5 are the total that the full mode test expects to see
  // downloaded.
  updaterTest() {
    r4 = publisher.Publish(4, {{"native.exe", testkit::RandomContent(40'000, 4)}});
    r5 = publisher.Publish(5, {{"native.exe", testkit::RandomContent(120'000, 5)}});
    testkit::WriteFile(program(), r4.files[0].content);
    fs::create_directories(releases());
    chunks.Add(r5);
  }
  fs::path program() const { return dir.path() / "program.exe"; }
  fs::path releases() const { return dir.path() / "updates"; }
  updaterConfig config() const {
    updaterConfig c;
    c.keys = clientpatch::PublicKeys{{publisher.Key().publicKey}};
    c.releases = releases();
    c.program = program();
    c.sequence = 4;
    c.clock = &clock;
    c.times.firstWait = 10ms;
    c.times.maxWait = 20ms;
    return c;
  }

  // Runs the task until it stages a release, or 30 seconds; the events it
  // sent, the staged folder's last (none when nothing was staged).
  std::vector<updateEvent> untilStaged(const updaterConfig& c) {
    // The queue must be drained while waiting, since the staged folder's event is sent only when
    // there is room. An event with a non-empty dir ends the wait.
    std::stop_source run;
    std::jthread task = startUpdater(c, events, run.get_token());
    std::vector<updateEvent> seen;
    const bool staged = within(30s, [&] {
      for (auto& e : drain(events)) seen.push_back(std::move(e));
      return !seen.empty() && !seen.back().dir.empty();
    });
    run.request_stop();
    // Joined before returning, so the task no longer touches the folders or the queue when the
    // caller checks them.
    task.join();
    // Plain notices alone would look like success to callers, which only test whether the result
    // is empty.
    if (!staged) seen.clear();
    return seen;
  }

  testkit::TempDir dir;
  testkit::ReleasePublisher publisher;
  testkit::Release r4, r5;
  testkit::ChunkStore chunks;
  // Mutable because config() is const and yet hands out a non-const pointer to it.
  mutable base::FakeClock clock;
  eventQueue events;
};

// The step envelope is left empty, which selects full mode, and the configured sequence 4 makes
// release 5 the newer one.
TEST_F(updaterTest, FullModeStagesTheFeedsNewerRelease) {
  const fs::path feed = dir.path() / "feed";
  testkit::PublishFeed(feed, r5);
  testkit::FeedServer server(feed);
  updaterConfig c = config();
  c.feed = server.URL();
  const std::vector<updateEvent> seen = untilStaged(c);
  ASSERT_FALSE(seen.empty()) << "nothing staged";
  const updateEvent& staged = seen.back();
  // Nothing is shared with the running program, so the last total is the whole file and the text
  // reads "Téléchargement 120.0/120.0 kB".
  EXPECT_EQ(staged.text, downloadProgress(120'000, 120'000));
  const fs::path folder = staged.dir;
  EXPECT_EQ(folder.parent_path(), releases());
  EXPECT_TRUE(folder.filename().string().starts_with("release-"));
  EXPECT_EQ(base::ReadFile(folder / "native.exe").value_or(""), r5.files[0].content);
  EXPECT_NE(fs::status(folder / "native.exe").permissions() & fs::perms::owner_exec, fs::perms::none)
      << "a staged program can be started";
  EXPECT_EQ(base::ReadFile(folder / "latest.json").value_or(""), r5.latestJSON);
  EXPECT_EQ(fs::status(folder / "latest.json").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(releaseFolders(releases()).size(), 1u);
}

TEST_F(updaterTest, AReleaseThatKeepsFailingIsNoticedOnce) {
  updater u(config(), events, clientpatch::Context());
  // Without its chunks release 5 cannot be rebuilt, so each attempt below fails in the same way.
  for (const auto& c : r5.manifest.Files[0].Chunks) chunks.Remove(c.SHA256);
  std::vector<std::string> texts;
  for (int attempt = 0; attempt < 3; ++attempt) {
    EXPECT_FALSE(u.stage({}, r5.manifest, r5.latestJSON, chunks.Fetcher()));
    // One second is longer than the 500 ms between lines, so the silence of the retries cannot be
    // put down to that interval.
    clock.Advance(1s);
    for (const auto& e : drain(events)) texts.push_back(e.text);
    // The marker separates the first attempt's events from those of the retries. It must still be
    // last at the end.
    if (attempt == 0) texts.push_back("--");
  }
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back(), "--") << "a retry adds no line: " << texts.back();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Échec de la mise à jour. Nouvelle tentative automatique."), 1);
  EXPECT_TRUE(releaseFolders(releases()).empty()) << "a failed staging leaves no folder";
  // The sequence is raised only after a complete build, so a failed release can be offered again.
  EXPECT_EQ(u.sequence(), 4u);
}

TEST_F(updaterTest, AStagedFolderWaitsForRoomOrTheCancellation) {
  struct testCase {
    const char* name;
    bool cancel;
  } cases[] = {{"room", false}, {"cancellation", true}};
  for (const testCase& tc : cases) {
    for (auto& e : drain(events)) (void)e;
    // These two events fill the queue, on which the wait asserted below depends. Download lines
    // find no room and are dropped.
    ASSERT_TRUE(events.TryPush({"", "a"}));
    ASSERT_TRUE(events.TryPush({"", "b"}));
    clientpatch::Context ctx;
    // A new updater for each case starts again from sequence 4.
    updater u(config(), events, ctx);
    auto staged =
        std::async(std::launch::async, [&] { return u.stage(ctx, r5.manifest, r5.latestJSON, chunks.Fetcher()); });
    // The task's state is its own while it runs: the test watches the folder
    // and reads the sequence once the staging has returned.
    ASSERT_TRUE(within(20s, [&] {
      // latest.json is the last file stage writes, so once it exists only the event is left to
      // send.
      const std::vector<std::string> folders = releaseFolders(releases());
      return !folders.empty() && fs::exists(releases() / folders[0] / "latest.json");
    })) << tc.name;
    EXPECT_EQ(staged.wait_for(100ms), std::future_status::timeout) << tc.name << ": the event waits";
    if (tc.cancel) {
      ctx.Cancel();
      auto r = staged.get();
      // The sequence rises before the wait for room, so the cancelled staging leaves 5 here too,
      // though its folder is gone.
      EXPECT_EQ(u.sequence(), 5u) << tc.name;
      ASSERT_FALSE(r) << tc.name;
      EXPECT_EQ(r.error().Kind(), base::ErrorKind::Canceled) << r.error().Message();
      EXPECT_TRUE(releaseFolders(releases()).empty()) << tc.name;
      continue;
    }
    (void)events.TryPop();
    ASSERT_TRUE(staged.get()) << tc.name;
    EXPECT_EQ(u.sequence(), 5u) << tc.name;
    auto texts = drain(events);
    // Popping "a" made room for one event, so the queue holds "b" and then the staged folder.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(fs::path(texts[1].dir).parent_path(), releases());
    // The next case looks at the first release folder it finds and later expects none, so this one
    // must not stay behind.
    fs::remove_all(texts[1].dir);
  }
}

// Step mode: release 4 runs from its own folder and the feed announces 5.
TEST_F(updaterTest, StepModeStagesTheAnnouncedRelease) {
  // The running release lies among the staged ones, so after a failed step it must be the only
  // folder left.
  const fs::path running = releases() / "release-4";
  testkit::WriteRelease(running, r4);
  const fs::path feed = dir.path() / "feed";
  testkit::PublishFeed(feed, r5);
  testkit::FeedServer server(feed);
  updaterConfig c = config();
  c.feed = server.URL();
  c.stepEnvelope = running / "latest.json";
  c.program = running / "native.exe";

  // No step archive yet: one failure notice for the digest, however often
  // the announcement comes.
  {
    // The failed digest is remembered by this updater alone. The task started after the block
    // begins afresh and therefore sends the installation line.
    updater u(c, events, clientpatch::Context());
    EXPECT_FALSE(u.stageStep(r4.latestJSON, r5.digest));
    std::vector<std::string> texts;
    for (const auto& e : drain(events)) texts.push_back(e.text);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Échec de la mise à jour. Nouvelle tentative automatique."), 1);
    EXPECT_FALSE(u.stageStep(r4.latestJSON, r5.digest));
    EXPECT_FALSE(events.TryPop()) << "the same digest failing again is silent";
    EXPECT_EQ(releaseFolders(releases()), std::vector<std::string>{"release-4"});
  }

  testkit::PublishStep(feed, r4, testkit::ZipArchive(testkit::StepEntries(publisher.Key(), r4, r5)));
  const std::vector<updateEvent> seen = untilStaged(c);
  ASSERT_FALSE(seen.empty()) << "nothing staged";
  // Step mode sends no download lines: just the announced version and the staged folder.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].text, "Installation de la version 5…");
  EXPECT_EQ(seen[1].text, "Mise à jour vérifiée.");
  EXPECT_EQ(base::ReadFile(fs::path(seen[1].dir) / "latest.json").value_or(""), r5.latestJSON);
  EXPECT_EQ(base::ReadFile(fs::path(seen[1].dir) / "native.exe").value_or(""), r5.files[0].content);
  EXPECT_NE(fs::status(fs::path(seen[1].dir) / "native.exe").permissions() & fs::perms::owner_exec, fs::perms::none);
}

// The envelope cannot be read, so followSteps logs the error and returns before it turns to the
// feed.
TEST_F(updaterTest, StepModeWithoutItsReleaseFileGetsNoUpdates) {
  updaterConfig c = config();
  c.feed = "http://127.0.0.1:1";
  c.stepEnvelope = releases() / "release-gone" / "latest.json";
  // An empty stop token can never request a stop, and join does not request one either, so
  // returning from join shows that the task ended by itself.
  std::jthread task = startUpdater(c, events, {});
  task.join();  // ends by itself
  EXPECT_FALSE(events.TryPop());
}

}  // namespace
