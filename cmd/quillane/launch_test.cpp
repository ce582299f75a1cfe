// The launcher program itself, run from a folder of its own with a stand-in
// client and a runtime archive beside it, in a temporary home. The builds
// differ only in their release settings: none, one key, two keys.
#include "cmd/quillane/launch.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "cmd/quillane/prepare.h"
#include "cmd/quillane/testing/files.h"
#include "cmd/quillane/testing/zip_writer.h"
#include "platform/dialog/dialog.h"
#include "platform/namedmutex/namedmutex.h"
#include "platform/process/process.h"
#include "testkit/tempdir.h"
#include "testkit/user_dirs.h"

namespace quillane {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Strings, so that the expected argument can be joined with +; the settings table further down
// pastes the macros themselves as literals.
const std::string keyA = QUILLANE_TEST_KEY_A;
const std::string keyB = QUILLANE_TEST_KEY_B;

// Moves on by one character after a match, so overlapping matches count: "aa" is found twice in
// "aaa". The tests use it to show that a log line was written exactly so many times.
size_t count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// A hard link or a copy gives the program a path inside the test's folder, which matters because
// launch looks for native.exe and runtime.zip beside its own path. The copy serves where a link
// can't be made, for instance across file systems.
void install(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::create_hard_link(from, to, ec);
  if (ec) fs::copy_file(from, to);
}

class Launcher : public ::testing::Test {
 protected:
  // The launcher folder: the chosen build, the stand-in client and,
  // when given, the archive.
  void installLauncher(const char* build, bool withClient = true) {
    install(build, program);
    if (withClient) install(QUILLANE_TEST_CLIENT, folder.path() / "native.exe");
  }
  void archive(const std::vector<zipEntry>& entries) { writeZip(folder.path() / "runtime.zip", entries); }

  // clientExit is read here, so a test has to set it before it calls run or start.
  process::Options options(std::vector<std::string> args) {
    process::Options o;
    o.program = program;
    o.args = std::move(args);
    o.setEnv = {{"QUILLANE_TEST_RECORD", record.string()},
                {"QUILLANE_TEST_EXIT", std::to_string(clientExit)},
                {"QUILLANE_TEST_MARK", "passed through"}};
    // Boxes would wait for a click: the launcher runs here without a display.
    o.unsetEnv = {"DISPLAY", "WAYLAND_DISPLAY"};
    o.in = process::Stream::Null();
    o.out = process::Stream::Null();
    // Piped because an error raised before the log file is open is written to standard error.
    o.err = process::Stream::Pipe();
    return o;
  }
  process::Process start(std::vector<std::string> args) {
    auto p = process::Process::Start(options(std::move(args)));
    if (!p) ADD_FAILURE() << p.error().Message();
    return std::move(*p);
  }
  struct outcome {
    // Stays -1 when the launcher was ended by a signal or couldn't be waited for, which matches
    // neither the 0 nor the 1 the tests expect.
    int status = -1;
    std::string err;
  };
  // Reads to the end of the pipe before waiting: a child blocked on a full pipe would never exit,
  // and Wait would never return.
  outcome finish(process::Process& p) {
    outcome o;
    char buf[512];
    ssize_t n;
    while ((n = ::read(p.Stderr(), buf, sizeof buf)) > 0) o.err.append(buf, size_t(n));
    auto e = p.Wait();
    if (!e) ADD_FAILURE() << e.error().Message();
    if (e && e->signal == 0) o.status = e->status;
    return o;
  }
  outcome run(std::vector<std::string> args) {
    auto p = start(std::move(args));
    return finish(p);
  }

  std::string log() const { return readBack(cache / "Vantrell.log"); }
  // The lines of the client's record that begin with key and a blank.
  std::vector<std::string> recorded(const std::string& key) const {
    std::vector<std::string> out;
    std::istringstream in(readBack(record));
    for (std::string line; std::getline(in, line);) {
      // rfind from position 0 matches only at the start of the line. For the key "arg", the line
      // "arg -smoke" gives "-smoke".
      if (line.rfind(key + " ", 0) == 0) out.push_back(line.substr(key.size() + 1));
    }
    return out;
  }
  std::vector<std::string> cacheContent() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(cache)) {
      // Lock files and the log may stay behind after a run. Anything else left beside the runtime
      // folder, such as a half-made one, shows up in the tests' comparisons.
      if (e.path().extension() != ".lock" && e.path().filename() != "Vantrell.log") {
        names.push_back(e.path().filename().string());
      }
    }
    // A directory iterator gives its entries in no fixed order.
    std::sort(names.begin(), names.end());
    return names;
  }

  testkit::UserDirsOverride home;
  testkit::TempDir folder;
  testkit::TempDir scratch;
  // The paths from here on are built from the three objects above, which must stay declared first,
  // since members are initialised in the order of declaration.
  fs::path program = folder.path() / "quillane";
  fs::path record = scratch.path() / "client-record";
  fs::path cache = home.CacheDir() / "Vantrell";
  // launch names this folder after the version in its settings, so the test builds have to be
  // configured with 1.0.7; the lock name used further down depends on the same version.
  fs::path runtime = cache / "runtime-1.0.7";
  int clientExit = 0;
};

// Two files in nested folders and no entries for the folders themselves, so unpacking has to
// create these. The "Preparing 2 files" line counts them.
const std::vector<zipEntry> smallRuntime = {
    {"sql/donnees/01_zones.sql", "INSERT INTO zones VALUES (1);\n", zipEntry::Kind::File, true},
    {"outils/native-cache/news.rss", "<rss/>"},
};

TEST_F(Launcher, PrepareMakesTheRuntimeFolderAndStartsNothing) {
  installLauncher(QUILLANE_TWOKEYS);
  archive(smallRuntime);
  outcome o = run({"-prepare"});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(readBack(runtime / "sql/donnees/01_zones.sql"), "INSERT INTO zones VALUES (1);\n");
  EXPECT_EQ(permissionBits(cache), 0700u);
  EXPECT_EQ(permissionBits(runtime), 0700u);
  EXPECT_EQ(permissionBits(runtime / "sql/donnees"), 0700u);
  EXPECT_EQ(permissionBits(runtime / "outils/native-cache/news.rss"), 0600u);
  EXPECT_EQ(permissionBits(cache / "Vantrell.log"), 0600u);
  EXPECT_FALSE(fs::exists(record));
  // The exact list also shows that the preparation left no working folder behind.
  EXPECT_EQ(cacheContent(), std::vector<std::string>{"runtime-1.0.7"});
  // The leading blank and the line end pin the message as the whole rest of its log line.
  EXPECT_EQ(count(log(), " Preparing 2 files\n"), 1u) << log();
  EXPECT_EQ(count(log(), " Runtime ready at "), 1u) << log();

  // With the folder present nothing is prepared again; the log only grows.
  o = run({"-prepare"});
  ASSERT_EQ(o.status, 0) << o.err;
  // Still one after two runs: the second found the folder and skipped the preparation, and it
  // appended to the log without emptying it.
  EXPECT_EQ(count(log(), "Preparing"), 1u) << log();
}

TEST_F(Launcher, WithoutArgumentsStartsTheClientForTheSignInService) {
  installLauncher(QUILLANE_TWOKEYS);
  archive(smallRuntime);
  outcome o = run({});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_TRUE(fs::is_regular_file(runtime / "outils/native-cache/news.rss"));
  // The order is part of the check. Two keys add "/v2" to the feed address, and the update
  // folder's name ends in the SHA-256 of the whole key text, comma included, so other test keys
  // need another digest here.
  const std::vector<std::string> want = {
      "-login",
      "-quillane",
      "-updates",
      "https://feed.test/updates/v2",
      "-update-key",
      keyA + "," + keyB,
      "-bundled-sequence",
      "31",
      "-update-dir",
      (cache / "updates-4aa6ddf346198d2116a474546905b729d181d463a3411333696e0bdb59da62f4").string()};
  EXPECT_EQ(recorded("arg"), want);
  EXPECT_EQ(recorded("cwd"), std::vector<std::string>{runtime.string()});
  EXPECT_EQ(recorded("stdin"), std::vector<std::string>{"/dev/null"});
  EXPECT_EQ(recorded("stdout"), std::vector<std::string>{"/dev/null"});
  auto env = recorded("env");
  EXPECT_NE(std::find(env.begin(), env.end(), "QUILLANE_TEST_MARK=passed through"), env.end());
  // The client's standard error is the launcher's log.
  EXPECT_NE(log().find("test client: standard error line\n"), std::string::npos) << log();
  // The launcher names the update folder; the client makes it.
  EXPECT_FALSE(fs::exists(want.back()));
}

TEST_F(Launcher, OneKeyFeedsFromTheBaseAddress) {
  installLauncher(QUILLANE_ONEKEY);
  archive(smallRuntime);
  outcome o = run({});
  ASSERT_EQ(o.status, 0) << o.err;
  auto args = recorded("arg");
  // Two plain options and four with a value make ten; the check has to stop the test here, because
  // the lines below index up to 9.
  ASSERT_EQ(args.size(), 10u);
  EXPECT_EQ(args[3], "https://feed.test/updates");
  EXPECT_EQ(args[5], keyA);
  // The digest is taken over the one key alone, so this build gets a different update folder from
  // the build with two keys.
  EXPECT_EQ(args[9], (cache / "updates-905f28def18eaac05ae6f12b2c3452744afaf626da1343d57b395b544e0519b6").string());
}

TEST_F(Launcher, SmokeStartsTheClientWithSmokeAloneInTheExistingFolder) {
  installLauncher(QUILLANE_TWOKEYS);
  // No archive: an existing runtime folder is used as it is.
  fs::create_directories(runtime);
  std::ofstream(runtime / "kept") << "as it was";
  // Only the first argument is looked at: "-prepare" and "further" are neither obeyed nor passed
  // on. A preparation would fail here for want of an archive, so success shows that none was
  // tried.
  outcome o = run({"-smoke", "-prepare", "further"});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(recorded("arg"), std::vector<std::string>{"-smoke"});
  EXPECT_EQ(recorded("cwd"), std::vector<std::string>{runtime.string()});
  EXPECT_EQ(readBack(runtime / "kept"), "as it was");
  EXPECT_EQ(cacheContent(), std::vector<std::string>{"runtime-1.0.7"});
}

TEST_F(Launcher, UnknownOptionFailsAfterThePreparation) {
  installLauncher(QUILLANE_TWOKEYS);
  archive(smallRuntime);
  // Options match exactly, case included. The empty string is still an argument, so that launcher
  // counts as quiet and fails like the others.
  for (const char* arg : {"-SMOKE", "--smoke", "-Prepare", "", "start"}) {
    outcome o = run({arg});
    EXPECT_EQ(o.status, 1) << arg;
    EXPECT_TRUE(fs::is_directory(runtime)) << arg;
    EXPECT_FALSE(fs::exists(record)) << arg;
  }
  // One line for each of the five runs, but a single preparation: the option is examined after
  // ensureRuntime, so the first failed run has already made the folder that the later ones find.
  EXPECT_EQ(count(log(), " unknown launcher option\n"), 5u) << log();
  EXPECT_EQ(count(log(), "Preparing"), 1u) << log();
}

// The launcher doesn't pass the client's status on: a client ending with 3 gives a launcher ending
// with 1, and the 3 appears only in the log.
TEST_F(Launcher, ClientStatusIsTheLaunchersOutcome) {
  installLauncher(QUILLANE_TWOKEYS);
  archive(smallRuntime);
  struct Case {
    std::vector<std::string> args;
    int client;
    int status;
    const char* line;
  } cases[] = {
      {{"-smoke"}, 0, 0, nullptr},
      {{"-smoke"}, 3, 1, " exit status 3\n"},
      {{}, 1, 1, " exit status 1\n"},
      {{}, 0, 0, nullptr},
  };
  for (const auto& c : cases) {
    clientExit = c.client;
    // The log grows over all the rows, so a clean run is checked against the count before it: the
    // last row starts with two such lines, from statuses 3 and 1, and must end with two.
    size_t before = count(log(), "exit status");
    outcome o = run(c.args);
    EXPECT_EQ(o.status, c.status) << c.client;
    EXPECT_TRUE(fs::exists(record));
    if (c.line) {
      EXPECT_NE(log().find(c.line), std::string::npos) << log();
    } else {
      EXPECT_EQ(count(log(), "exit status"), before) << log();
    }
    // Removed so that the next row's record can only come from its own client.
    fs::remove(record);
  }
}

TEST_F(Launcher, MissingClientOrArchiveFails) {
  installLauncher(QUILLANE_TWOKEYS, false);
  outcome o = run({"-prepare"});
  EXPECT_EQ(o.status, 1);
  // Without the archive the preparation itself fails, before any client is looked for; the error
  // names the missing file.
  EXPECT_NE(log().find((folder.path() / "runtime.zip").string()), std::string::npos) << log();
  EXPECT_TRUE(cacheContent().empty());

  archive(smallRuntime);
  // Now the preparation succeeds and the run gets as far as starting the client, which is the part
  // that fails.
  o = run({"-smoke"});
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(log().find("start " + (folder.path() / "native.exe").string() + ": no such file or directory\n"),
            std::string::npos)
      << log();
}

TEST_F(Launcher, EmptyBuildConfigurationStops) {
  installLauncher(QUILLANE_UNCONFIGURED);
  archive(smallRuntime);
  // Once quiet and once interactive: the settings are checked before the two kinds of run part
  // ways.
  for (std::vector<std::string> args : {std::vector<std::string>{"-smoke"}, std::vector<std::string>{}}) {
    outcome o = run(args);
    EXPECT_EQ(o.status, 1);
    // No log file yet: the line goes to the standard error output.
    EXPECT_NE(o.err.find(" missing release configuration\n"), std::string::npos) << o.err;
  }
  // The check comes before the cache folder is made, which is also why no log file exists to take
  // the message.
  EXPECT_FALSE(fs::exists(cache));
  EXPECT_FALSE(fs::exists(record));
}

// Calls launch inside the test process, so the settings can vary without a build for each. A
// leading blank makes a key invalid, and the same key given twice is refused just as three keys
// are.
TEST(LaunchSettings, AreCheckedBeforeAnythingIsMade) {
  testkit::UserDirsOverride home;
  struct Case {
    Settings s;
    const char* error;
  } cases[] = {
      {{"", "31", "1.0.7", "https://f/updates"}, "missing release configuration"},
      {{QUILLANE_TEST_KEY_A, "", "1.0.7", "https://f/updates"}, "missing release configuration"},
      {{QUILLANE_TEST_KEY_A, "31", "", "https://f/updates"}, "missing release configuration"},
      {{"not base64", "31", "1.0.7", "https://f/updates"}, "invalid Ed25519 public key"},
      {{" " QUILLANE_TEST_KEY_A, "31", "1.0.7", "https://f/updates"}, "invalid Ed25519 public key"},
      {{QUILLANE_TEST_KEY_A "," QUILLANE_TEST_KEY_A, "31", "1.0.7", "https://f/updates"},
       "expected one or two distinct public keys"},
      {{QUILLANE_TEST_KEY_A "," QUILLANE_TEST_KEY_B "," QUILLANE_TEST_KEY_A, "31", "1.0.7", "https://f/updates"},
       "expected one or two distinct public keys"},
  };
  for (const auto& c : cases) {
    auto r = launch(c.s, {"-prepare"});
    // Has to stop the test on success, since the next line reads the error.
    ASSERT_FALSE(r) << c.error;
    EXPECT_EQ(r.error().Message(), c.error);
  }
  EXPECT_FALSE(fs::exists(home.CacheDir() / "Vantrell"));
}

// Checks both sides of the switch to hexadecimal: 65535 is still decimal, 65536 is 0x10000.
TEST(LaunchSettings, ExitStatusText) {
  EXPECT_EQ(exitStatusText(1), "exit status 1");
  EXPECT_EQ(exitStatusText(65535), "exit status 65535");
  EXPECT_EQ(exitStatusText(65536), "exit status 0x10000");
  EXPECT_EQ(exitStatusText(0xC0000005), "exit status 0xc0000005");
}

TEST_F(Launcher, ASecondLauncherDuringAPreparationLeavesItToTheFirst) {
  installLauncher(QUILLANE_TWOKEYS);
  archive(smallRuntime);
  // The lock is created in this folder, and no launcher has run yet to make it.
  fs::create_directories(cache);
  // This test plays the launcher that prepares, and never lets go.
  auto held = namedmutex::Mutex::Create(cache, prepareLockName("1.0.7"));
  ASSERT_TRUE(held) << held.error().Message();

  // Both end at once: the quiet one fails with the lock's text, the
  // interactive one (no display, so no box) ends well and starts nothing.
  const auto started = std::chrono::steady_clock::now();
  outcome q = run({"-prepare"});
  outcome i = run({});
  // The lock is held until the test ends, so a launcher that waited for it would never finish; the
  // limit only needs to be generous.
  EXPECT_LT(std::chrono::steady_clock::now() - started, 20s);
  EXPECT_EQ(q.status, 1) << q.err;
  EXPECT_EQ(i.status, 0) << i.err;
  // One line from two launchers: the quiet one reports the lock's text as its error, while the
  // interactive one returns without an error and logs none.
  EXPECT_EQ(count(log(), " Cannot create a file when that file already exists.\n"), 1u) << log();
  EXPECT_EQ(count(log(), "Preparing"), 0u) << log();
  EXPECT_FALSE(fs::exists(runtime));
  EXPECT_FALSE(fs::exists(record)) << "a second client was started";
}

// Closes the box whose caption matches, within 30 seconds; fails when none
// shows.
process::Options closeBox(const std::string& caption) {
  process::Options o;
  o.program = "/usr/bin/timeout";
  // The caption is a search pattern, so callers anchor it with ^ and $ to match the whole title.
  // --sync makes xdotool wait for the window to appear, and timeout ends that wait after 30
  // seconds.
  o.args = {"30", "xdotool", "search", "--sync", "--name", caption, "key", "--window", "%1", "Return"};
  o.in = process::Stream::Null();
  o.out = process::Stream::Null();
  o.err = process::Stream::Null();
  return o;
}

TEST_F(Launcher, ASecondInteractiveLauncherShowsTheBusyBox) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no display";
  if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xdotool";
  // A display server without the fonts of the X11 box shows none: a box
  // of the test's own, closed the same way, tells.
  {
    // Started before the box, because ShowMessage returns only once the box is closed.
    auto closer = process::Process::Start(closeBox("^launch-test-box$"));
    ASSERT_TRUE(closer) << closer.error().Message();
    auto shown = dialog::ShowMessage("launch-test-box", "?", dialog::Icon::Information);
    // With no box to find, the closer would otherwise wait out its 30 seconds.
    if (!shown) (void)closer->Kill();
    (void)closer->Wait();
    if (!shown) GTEST_SKIP() << "this display shows no message box: " << shown.error().Message();
  }
  installLauncher(QUILLANE_TWOKEYS);
  archive(smallRuntime);
  fs::create_directories(cache);
  auto held = namedmutex::Mutex::Create(cache, prepareLockName("1.0.7"));
  ASSERT_TRUE(held) << held.error().Message();

  process::Options o = options({});
  // The fixture hides the display from launchers; this one needs it to show its box.
  o.unsetEnv.clear();
  auto launcher = process::Process::Start(o);
  ASSERT_TRUE(launcher) << launcher.error().Message();
  // The box waits for its OK: found by its caption and closed with Enter.
  auto closer = process::Process::Start(closeBox("^Vantrell$"));
  ASSERT_TRUE(closer) << closer.error().Message();
  // The closer is waited for first, since the launcher can't end while its box is open. The
  // launcher is then collected before the check, so a failure doesn't leave it unread.
  auto closed = closer->Wait();
  outcome i = finish(*launcher);
  ASSERT_TRUE(closed && closed->Success()) << "no busy box was shown";
  EXPECT_EQ(i.status, 0) << i.err;
  EXPECT_FALSE(fs::exists(runtime));
  EXPECT_FALSE(fs::exists(record)) << "a second client was started";
}

TEST_F(Launcher, ConcurrentPreparationsUnpackOnce) {
  installLauncher(QUILLANE_TWOKEYS);
  // Enough files that the two launchers are likely to overlap; the checks below hold even if they
  // don't.
  archive(manyFiles(3000));
  auto a = start({"-prepare"});
  auto b = start({"-prepare"});
  outcome ra = finish(a), rb = finish(b);
  // The one that came second either found the folder made or failed at
  // once on the other's lock.
  for (const outcome* o : {&ra, &rb}) {
    if (o->status != 0) {
      EXPECT_EQ(o->status, 1);
      EXPECT_EQ(count(log(), " Cannot create a file when that file already exists.\n"), 1u) << log();
    }
  }
  // At most one of the two may lose, whichever it is: the holder of the lock has to succeed.
  EXPECT_TRUE(ra.status == 0 || rb.status == 0) << ra.err << rb.err;
  EXPECT_EQ(count(log(), "Preparing 3000 files"), 1u) << log();
  // The last file, counted from 0 with a hundred to a folder: 2999 / 100 gives d29.
  EXPECT_TRUE(fs::is_regular_file(runtime / "d29/f2999.txt"));
  EXPECT_EQ(cacheContent(), std::vector<std::string>{"runtime-1.0.7"});
}

TEST_F(Launcher, KilledPreparationLeavesNoRuntimeFolder) {
  installLauncher(QUILLANE_TWOKEYS);
  archive(manyFiles(30000));
  auto p = start({"-prepare"});
  // Wait for the unpacking to be under way, then end the launcher.
  bool started = false;
  // Up to 20000 looks a millisecond apart, so the test gives up after some 20 seconds if no
  // "prepare-" entry appears.
  for (int i = 0; i < 20000 && !started; ++i) {
    // The launcher makes this folder itself, and iterating over a missing one would throw.
    if (fs::exists(cache)) {
      for (const auto& e : fs::directory_iterator(cache))
        started |= e.path().filename().string().rfind("prepare-", 0) == 0;
    }
    if (!started) std::this_thread::sleep_for(1ms);
  }
  ASSERT_TRUE(started);
  ASSERT_TRUE(p.Kill());
  // Collects the killed process, so that nothing is still writing when the folder is checked.
  finish(p);
  // ensureRuntime takes a folder that exists as ready, so a half-unpacked one under this name
  // would be used by later launches as if it were whole.
  ASSERT_FALSE(fs::exists(runtime)) << "the preparation finished before it could be killed";

  // The next launcher prepares afresh beside what was left.
  outcome o = run({"-prepare"});
  // Success also shows that a lock left by a killed launcher doesn't block the next one.
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_TRUE(fs::is_regular_file(runtime / "d299/f29999.txt"));
}

}  // namespace
}  // namespace quillane
