// The client's Windows program run under wine as a player runs it, against
// the scripted servers and the signed feed of the Linux runs: a client in
// the world hands its live connection to the release it staged (the staged
// native.exe, started by the first), and a login kept by one run signs the
// next one in. They run when BRENLO_WINDOWS_BUILD names the Windows build
// folder and WINEPREFIX a wine prefix these runs may stop the server of
// (scripts/windows-e2e sets both), under a display.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "cmd/native/display_settings.h"
#include "cmd/native/login_test_support.h"
#include "cmd/native/program_test_support.h"
#include "cmd/native/release_driver.h"
#include "cmd/native/startup.h"
#include "cmd/native/world_test_support.h"
#include "internal/base/files.h"
#include "testkit/fixture_tree.h"
#include "testkit/port_relay.h"
#include "testkit/release_publisher.h"
#include "testkit/script_server.h"
#include "testkit/tempdir.h"
#include "tools/demoworld/demo_world.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace testkit;
using nativetest::waitFor;

// A Linux path as the Windows program names it: on wine's drive Z:.
std::string winPath(const fs::path& p) {
  std::string s = "Z:" + fs::absolute(p).string();
  for (char& c : s) {
    if (c == '/') c = '\\';
  }
  return s;
}

class WindowsRun : public testing::Test {
 protected:
  void SetUp() override {
    const char* build = std::getenv("BRENLO_WINDOWS_BUILD");
    if (!build || !*build) GTEST_SKIP() << "BRENLO_WINDOWS_BUILD names no Windows build";
    if (!std::getenv("DISPLAY") || !std::getenv("WINEPREFIX")) GTEST_SKIP() << "no display or no WINEPREFIX";
    exe = fs::path(build) / "cmd" / "native" / "native.exe";
    ASSERT_TRUE(fs::exists(exe)) << exe;
    for (const char* tool : {"wine", "wineserver", "xdotool"}) {
      auto found = FindProgram(tool);
      ASSERT_TRUE(found) << found.error().Message();
      if (std::string(tool) == "wine") wine = *found;
      if (std::string(tool) == "wineserver") wineserver = *found;
    }
    auto written = demoworld::Write(root());
    ASSERT_TRUE(written) << written.error().Message();
    // The prefix's server is this run's alone: wine's desktop keeps the
    // display of the program that started it.
    stopWine();
    client.command = {wine.string(), winPath(exe)};
    client.title = std::string(windowTitle);
  }
  void TearDown() override {
    client.stop();
    // The hand-over's child, and whatever else still runs in the prefix.
    if (!wineserver.empty()) stopWine();
  }
  void stopWine() { (void)RunProgram(wineserver.string(), {"-k"}); }
  fs::path root() const { return dir.path() / "demo"; }
  // Starts native.exe in the demo world with the arguments and waits for
  // its window.
  void start(const std::vector<std::string>& args, std::vector<std::pair<std::string, std::string>> env = {}) {
    env.emplace_back("WINEDEBUG", "-all");
    // No debugger: a crash is a failing exit status.
    env.emplace_back("WINEDLLOVERRIDES", "mscoree,mshtml=;winedbg.exe=d");
    // The CPU device draws with a thread per core by default: two clients
    // at once, on a loaded machine, then leave the window threads too
    // little time to reach their hand-over steps.
    env.emplace_back("LP_NUM_THREADS", "2");
    window = client.start(args, root(), dir.path() / "client.log", std::move(env));
    ASSERT_FALSE(window.empty()) << "no window of native.exe; its log:\n" << client.log();
  }
  // Waits until the window shows a picture of many colours: input that
  // comes before the start screens draw is lost.
  void waitForScreen() {
    std::string failed;
    const bool drawn = waitFor(60s, [&] {
      auto shot = nativetest::shoot(window, dir.path() / "shot.xwd");
      if (!shot) failed = shot.error().Message();
      return shot && shot->colours() > 16;
    });
    ASSERT_TRUE(drawn) << "no start screen (" << failed << "); the log:\n" << client.log();
  }
  bool received(ScriptServer& s, const std::string& text, std::chrono::seconds within = 30s, size_t conn = 0) {
    return waitFor(within, [&] { return s.Received(conn).find(text) != std::string::npos; });
  }

  TempDir dir;
  fs::path exe, wine, wineserver;
  nativetest::clientRun client;
  std::string window;
};

// The parent signs in with -user, enters the world, follows the feed to
// release 2 (this build's native.exe), stages it and, idle in the world,
// starts it and hands it the session and the socket; then it ends. The
// release carries on over the same connection: the game server sees its
// spell request on the first connection, and nobody signs in again.
TEST_F(WindowsRun, AClientInTheWorldHandsItsConnectionToTheNewRelease) {
  const fs::path art = root() / "outils" / "native-cache";
  const fs::path updatesDir = dir.path() / "updates";
  // Release 2: the program under test itself, whose bytes the parent
  // takes from its own file.
  ReleasePublisher publisher;
  const fs::path feed = dir.path() / "feed";
  PublishProgramRelease(publisher, feed, exe);
  FeedServer server(feed);

  ScriptServer login({logintest::direct()}), game({logintest::inTheWorld()});
  PortRelay toLogin("127.0.0.1:4444", login.Address()), toGame("127.0.0.1:5555", game.Address());
  ASSERT_EQ(toLogin.Error() + toGame.Error(), "");

  const auto began = std::chrono::steady_clock::now();
  ASSERT_NO_FATAL_FAILURE(start(
      {"-user", "user", "-character", "Tarn", "-updates", server.URL(), "-update-key", publisher.Key().PublicBase64(),
       "-update-dir", winPath(updatesDir), "-cache", winPath(art), "-bundled-sequence", "1"},
      {{"BRENLO_PASSWORD", "pw"}}));
  // The parent ends once the release has taken over.
  const process::Exit parent = client.waitExit(240s);
  EXPECT_TRUE(parent.Success()) << "the parent did not end after a hand-over (status " << parent.status << ", signal "
                                << parent.signal << "); its log:\n"
                                << client.log();
  EXPECT_TRUE(received(game, "SX\n", 60s)) << "the release did not carry on; the game server got:\n"
                                           << game.Received(0) << "\nthe log:\n"
                                           << client.log();
  EXPECT_NE(game.Received(0).find("cL\n"), std::string::npos) << "the parent never entered the world";
  // Both processes write to the parent's standard error: the map shown by
  // the parent, then by the release.
  EXPECT_EQ(nativetest::countOf(client.log(), "map 10340, cell 320, "), 2u) << client.log();
  EXPECT_EQ(game.Received(1), "") << "the release connected again";
  EXPECT_EQ(login.Received(1), "") << "the release signed in again";
  std::printf("hand-over run: %.1f s\n",
              std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());

  // The staged release is current, and the next start verifies it.
  auto next = selectedRelease(updatesDir, "", clientpatch::PublicKeys{{publisher.Key().publicKey}});
  ASSERT_TRUE(next) << next.error().Message();
  ASSERT_TRUE(*next);
  EXPECT_EQ((*next)->sequence, 2u);
}

// The first run signs in through the form with "Rester connecté" ticked
// and is ended once the server list came; the second finds the login in
// the prefix's per-user folder and signs in with it by itself. The file
// holds the blob that CryptProtectData made, nothing in clear.
TEST_F(WindowsRun, ALoginKeptByOneRunSignsTheNextIn) {
  // The prefix's per-user cache folder: the user's own beside "Public".
  fs::path saved;
  for (const auto& e : fs::directory_iterator(fs::path(std::getenv("WINEPREFIX")) / "drive_c" / "users")) {
    if (e.path().filename() != "Public") saved = e.path() / "AppData" / "Local" / "brenlo-native";
  }
  ASSERT_FALSE(saved.empty()) << "no user folder in the wine prefix";
  fs::remove_all(saved);
  const fs::path file = saved / "login-local.dat";
  const auto began = std::chrono::steady_clock::now();
  {
    // Keys typed into wine's windows are now and then lost ("use" came for
    // "user"), and the form is sent again: each attempt is a connection of
    // its own, with a script of its own.
    constexpr size_t attempts = 6;
    ScriptServer login(std::vector<Script>(attempts, logintest::signedIn({Silent()})));
    PortRelay toLogin("127.0.0.1:4444", login.Address());
    ASSERT_EQ(toLogin.Error(), "");
    ASSERT_NO_FATAL_FAILURE(start({"-login"}));
    ASSERT_NO_FATAL_FAILURE(waitForScreen());
    // The attempt that signed in, or attempts.
    auto signedInOn = [&] {
      size_t k = 0;
      while (k < attempts && login.Received(k).find("user\n#1OHPP") == std::string::npos) ++k;
      return k;
    };
    ASSERT_NO_FATAL_FAILURE(nativetest::formSignIn(
        window, [&](std::chrono::seconds within) { return waitFor(within, [&] { return signedInOn() < attempts; }); },
        true))
        << "the login server got " << testing::PrintToString(login.Received(0)) << "; the log:\n"
        << client.log();
    EXPECT_TRUE(received(login, "Ax\n", 30s, signedInOn())) << "no server list asked for; the log:\n" << client.log();
    EXPECT_TRUE(waitFor(30s, [&] { return fs::exists(file); })) << "the ticked box kept no login; the log:\n"
                                                                << client.log();
    client.stop();
    stopWine();
  }
  auto blob = base::ReadFile(file);
  ASSERT_TRUE(blob) << blob.error().Message();
  // A protected blob (its format's version 1 first: wine writes a
  // provider identifier of its own after it), and neither the record's
  // fields nor the password in it.
  EXPECT_TRUE(blob->starts_with(std::string("\x01\x00\x00\x00", 4))) << "not a CryptProtectData blob";
  for (const char* clear : {"\"User\"", "\"Secret\"", "user", "cHc="})
    EXPECT_EQ(blob->find(clear), std::string::npos) << clear;
  {
    ScriptServer login({logintest::signedIn({Silent()})});
    PortRelay toLogin("127.0.0.1:4444", login.Address());
    ASSERT_EQ(toLogin.Error(), "");
    ASSERT_NO_FATAL_FAILURE(start({"-login"}));
    EXPECT_TRUE(received(login, "user\n#1OHPP", 60s)) << "no sign-in by itself; the log:\n" << client.log();
    EXPECT_TRUE(received(login, "Ax\n")) << "no server list asked for; the log:\n" << client.log();
    client.stop();
    EXPECT_EQ(login.Done(), std::vector<std::string>{});
  }
  std::printf("saved login runs: %.1f s\n",
              std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
}

}  // namespace
