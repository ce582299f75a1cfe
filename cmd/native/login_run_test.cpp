// The client program signed in like a player does it, on the demo world:
// started with -login under the test's display, typed into with injected
// keys, against scripted login and game servers that the fixed sign-in
// ports are relayed to, and watched through screenshots of its window.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "cmd/native/login_test_support.h"
#include "cmd/native/program_test_support.h"
#include "cmd/native/saved_logins.h"
#include "cmd/native/startup.h"
#include "testkit/port_relay.h"
#include "testkit/script_server.h"
#include "testkit/tempdir.h"
#include "testkit/user_dirs.h"
#include "tools/demoworld/demo_world.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace testkit;
using nativetest::screenshot;
using nativetest::waitFor;

// The login server: the account "user" signed in, its one character on
// server 2, which the client chooses.
Script loginServer() { return logintest::signedIn({ExpectPacket("AX2"), Send("AYK127.0.0.1:5555;tick"), Silent()}); }

// The game server, in the world on the demo square.
Script gameServer(const Script& after = {Silent()}) { return logintest::inTheWorld(after); }

class LoginRun : public testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    for (const char* tool : {"xdotool", "xwd", "xwdtopnm"}) {
      auto found = FindProgram(tool);
      ASSERT_TRUE(found) << found.error().Message();
    }
    auto written = demoworld::Write(root());
    ASSERT_TRUE(written) << written.error().Message();
  }
  void TearDown() override { client.stop(); }
  fs::path root() const { return dir.path() / "demo"; }

  // Starts the client (with -login unless told) and waits until it shows
  // a picture of many colours rather than a plain background.
  void start(const std::vector<std::string>& args = {"-login"},
             std::vector<std::pair<std::string, std::string>> env = {}) {
    window = client.start(args, root(), dir.path() / "client.log", std::move(env));
    ASSERT_FALSE(window.empty()) << "no window of the client; its log:\n" << client.log();
    ASSERT_TRUE(waitFor(60s, [&] { return take() && colours() > 16; }))
        << "no start screen (" << failed << "); the client's log:\n"
        << client.log();
  }
  size_t colours() const { return shot.colours(); }
  bool take() {
    auto s = nativetest::shoot(window, dir.path() / "shot.xwd");
    if (!s) {
      failed = s.error().Message();
      return false;
    }
    shot = std::move(*s);
    return true;
  }
  void xdotool(const std::vector<std::string>& args) { nativetest::xdotoolOn(window, args); }
  // Waits until a server's connection (the first unless told) received
  // the text.
  bool received(ScriptServer& s, const std::string& text, std::chrono::seconds within = 30s, size_t conn = 0) {
    return waitFor(within, [&] { return s.Received(conn).find(text) != std::string::npos; });
  }
  // Presses Enter until the server receives the text: a key that comes
  // before the screen that takes it is lost.
  void enterUntil(ScriptServer& s, const std::string& text, size_t conn = 0) {
    for (int k = 0; k < 20 && !received(s, text, 3s, conn); ++k) xdotool({"key", "Return"});
    ASSERT_TRUE(received(s, text, 1s, conn)) << text << " never came; the client's log:\n" << client.log();
  }
  void clickAt(double x, double y) { click(nativetest::startStagePoint(x, y)); }
  // A point of the 742 x 557 stage of the world's windows and menus,
  // centred and anchored to the bottom of the window.
  std::vector<std::string> onStage(double x, double y) const {
    const double s = std::min(double(windowWidth) / 742, double(windowHeight) / 557);
    const double ox = (double(windowWidth) - 742 * s) / 2, oy = double(windowHeight) - 557 * s;
    return {std::to_string(int(ox + x * s)), std::to_string(int(oy + y * s))};
  }
  void click(const std::vector<std::string>& p) {
    xdotool({"mousemove", "--window", window, p[0], p[1], "click", "1"});
  }
  // Signs in through the form (see formSignIn).
  void signIn(ScriptServer& login, bool stay) {
    ASSERT_NO_FATAL_FAILURE(nativetest::formSignIn(
        window, [&](std::chrono::seconds within) { return received(login, "user\n#1OHPP", within); }, stay))
        << "the client's log:\n"
        << client.log();
  }
  // From the server list into the world, on the demo square.
  void intoTheWorld(ScriptServer& login, ScriptServer& game) {
    enterUntil(login, "AX2\n");
    enterUntil(game, "AS7\n");
    EXPECT_TRUE(waitFor(60s, [&] { return take() && shot.cobbles() > 0.1; }))
        << "the square never showed (paving " << shot.cobbles() << ", " << failed << "); the client's log:\n"
        << client.log();
  }

  // Back to the character list through the exit menu of the world: the
  // client signs in again (the second connection to each server), chooses
  // the server it left and lists that server's characters, from which
  // Enter plays the character again.
  void backToTheCharacterList(ScriptServer& login, ScriptServer& game);

  UserDirsOverride home;
  TempDir dir;
  nativetest::clientRun client;
  std::string window;
  screenshot shot;
  std::string failed;
};

TEST_F(LoginRun, TheFormSignsInAndTheSavedLoginSignsInByItself) {
  {
    ScriptServer login({loginServer()}), game({gameServer()});
    PortRelay toLogin("127.0.0.1:4444", login.Address()), toGame("127.0.0.1:5555", game.Address());
    ASSERT_EQ(toLogin.Error() + toGame.Error(), "");
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(signIn(login, true));
    ASSERT_NO_FATAL_FAILURE(intoTheWorld(login, game));
    EXPECT_EQ(shot.width, windowWidth);
    client.stop();
    EXPECT_TRUE(fs::exists(loginPath(false))) << "the ticked box keeps the login";
    EXPECT_EQ(login.Done(), std::vector<std::string>{});
    EXPECT_EQ(game.Done(), std::vector<std::string>{});
  }
  {
    // The next start signs in without a key typed.
    ScriptServer login({loginServer()}), game({gameServer()});
    PortRelay toLogin("127.0.0.1:4444", login.Address()), toGame("127.0.0.1:5555", game.Address());
    ASSERT_EQ(toLogin.Error() + toGame.Error(), "");
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_TRUE(received(login, "user\n#1OHPP")) << "no automatic sign-in; the client's log:\n" << client.log();
    ASSERT_NO_FATAL_FAILURE(intoTheWorld(login, game));
    client.stop();
    EXPECT_EQ(login.Done(), std::vector<std::string>{});
    EXPECT_EQ(game.Done(), std::vector<std::string>{});
  }
  {
    // A refused account forgets the saved login.
    ScriptServer login({logintest::refused("AlEf")});
    PortRelay toLogin("127.0.0.1:4444", login.Address());
    ASSERT_EQ(toLogin.Error(), "");
    ASSERT_NO_FATAL_FAILURE(start());
    EXPECT_TRUE(waitFor(30s, [] { return !fs::exists(loginPath(false)); }))
        << "the refused login is kept; the client's log:\n"
        << client.log();
    client.stop();
    EXPECT_EQ(login.Done(), std::vector<std::string>{});
  }
}

// A game server that drops the connection in the world leaves the client
// running on the start screens, not ended.
TEST_F(LoginRun, ADroppedConnectionEndsOnTheStartScreens) {
  ScriptServer login({loginServer()}), game({gameServer({Wait(3s), Close()})});
  PortRelay toLogin("127.0.0.1:4444", login.Address()), toGame("127.0.0.1:5555", game.Address());
  ASSERT_EQ(toLogin.Error() + toGame.Error(), "");
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(signIn(login, false));
  ASSERT_NO_FATAL_FAILURE(intoTheWorld(login, game));
  EXPECT_TRUE(waitFor(30s, [&] { return take() && shot.cobbles() < 0.005; }))
      << "the world stayed after the connection dropped; the client's log:\n"
      << client.log();
  // Still running: its window is there.
  EXPECT_TRUE(take()) << failed << "; the client's log:\n" << client.log();
  client.stop();
  EXPECT_EQ(login.Done(), std::vector<std::string>{});
  EXPECT_EQ(game.Done(), std::vector<std::string>{});
}

void LoginRun::backToTheCharacterList(ScriptServer& login, ScriptServer& game) {
  // The top bar's exit button, "Changer de perso", and Enter for "Oui";
  // again while the clicks come before the world takes them.
  // A slow sign-in is waited for: a repeated click would land on the start
  // screens' own top bar.
  for (int k = 0; k < 4 && !received(login, "user\n#1OHPP", 10s, 1); ++k) {
    click(onStage(732, 9));
    std::this_thread::sleep_for(500ms);
    click(onStage(371, 227));
    std::this_thread::sleep_for(500ms);
    xdotool({"key", "Return"});
  }
  ASSERT_TRUE(received(login, "user\n#1OHPP", 1s, 1)) << "no sign-in after the exit menu; the client's log:\n"
                                                      << client.log();
  // The same server chosen again, its character list asked for.
  EXPECT_TRUE(received(login, std::string("Ax\n\0AX2\n", 8), 30s, 1)) << login.Received(1);
  EXPECT_TRUE(received(game, std::string("ATtick\n\0AL\n", 11), 30s, 1)) << game.Received(1);
  EXPECT_EQ(game.Received(1).find("AS7"), std::string::npos) << "played before the list showed";
  EXPECT_TRUE(waitFor(30s, [&] { return take() && shot.cobbles() < 0.005 && colours() > 16; }))
      << "the world stayed after the return; the client's log:\n"
      << client.log();
  ASSERT_NO_FATAL_FAILURE(enterUntil(game, "AS7\n", 1));
  EXPECT_TRUE(waitFor(60s, [&] { return take() && shot.cobbles() > 0.1; }))
      << "the square never showed again; the client's log:\n"
      << client.log();
}

TEST_F(LoginRun, TheExitMenuGoesBackToTheCharacterList) {
  ScriptServer login({loginServer(), loginServer()}), game({gameServer(), gameServer()});
  PortRelay toLogin("127.0.0.1:4444", login.Address()), toGame("127.0.0.1:5555", game.Address());
  ASSERT_EQ(toLogin.Error() + toGame.Error(), "");
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(signIn(login, false));
  ASSERT_NO_FATAL_FAILURE(intoTheWorld(login, game));
  ASSERT_NO_FATAL_FAILURE(backToTheCharacterList(login, game));
  client.stop();
  EXPECT_EQ(login.Done(), std::vector<std::string>{});
  EXPECT_EQ(game.Done(), std::vector<std::string>{});
}

// Started with -user, the client enters the world with the BRENLO_PASSWORD
// value (the first available server chosen at once), and a return to the
// character list signs in again with the copy it kept protected.
TEST_F(LoginRun, AUserStartReturnsToTheCharacterListWithItsPassword) {
  ScriptServer login({logintest::direct(), loginServer()}), game({gameServer(), gameServer()});
  PortRelay toLogin("127.0.0.1:4444", login.Address()), toGame("127.0.0.1:5555", game.Address());
  ASSERT_EQ(toLogin.Error() + toGame.Error(), "");
  ASSERT_NO_FATAL_FAILURE(start({"-user", "user", "-character", "Tarn"}, {{"BRENLO_PASSWORD", "pw"}}));
  ASSERT_TRUE(waitFor(60s, [&] { return take() && shot.cobbles() > 0.1; }))
      << "the square never showed; the client's log:\n"
      << client.log();
  ASSERT_NO_FATAL_FAILURE(backToTheCharacterList(login, game));
  client.stop();
  EXPECT_EQ(login.Done(), std::vector<std::string>{});
  EXPECT_EQ(game.Done(), std::vector<std::string>{});
}

// A game server that says why and drops the connection: the last picture
// of the world stays, shaded, under the notice until Enter, which leads to
// the login form with the account name kept: the password alone signs in.
TEST_F(LoginRun, ADroppedConnectionKeepsTheWorldUnderItsNotice) {
  const fs::path chat = root() / "outils" / "native-cache" / "chat";
  fs::create_directories(chat);
  ASSERT_TRUE(base::WriteFileAtomic(
      chat / "messages.tsv",
      "INFOS_6\tsix\nERROR_89\tbienvenue\nSRV_MSG_0\tzéro\nSRV_MSG_1\tMaintenance du serveur.\n"));
  ScriptServer login({loginServer(), logintest::signedIn({Silent()})}),
      game({gameServer({Wait(4s), Send("M01|"), Close()})});
  PortRelay toLogin("127.0.0.1:4444", login.Address()), toGame("127.0.0.1:5555", game.Address());
  ASSERT_EQ(toLogin.Error() + toGame.Error(), "");
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(signIn(login, false));
  ASSERT_NO_FATAL_FAILURE(intoTheWorld(login, game));
  // The paving under the half-black shade, and the notice's pale box.
  auto shaded = [&] { return shot.share(90, 85, 76) > 0.05 && shot.share(213, 207, 170) > 0.02; };
  ASSERT_TRUE(waitFor(30s, [&] { return take() && shaded(); }))
      << "no notice over the world (shaded paving " << shot.share(90, 85, 76) << ", box " << shot.share(213, 207, 170)
      << "); the client's log:\n"
      << client.log();
  // Frames go on: the same picture, still there a moment later.
  const std::string frozen = shot.rgb;
  std::this_thread::sleep_for(2s);
  ASSERT_TRUE(take());
  EXPECT_TRUE(shot.rgb == frozen) << "the picture under the notice changed";
  xdotool({"key", "Return"});
  EXPECT_TRUE(waitFor(30s, [&] { return take() && shot.share(90, 85, 76) < 0.005 && colours() > 16; }))
      << "Enter did not lead to the start screens; the client's log:\n"
      << client.log();
  // A slow sign-in is waited for: a repeated click would land on the
  // server list.
  for (int k = 0; k < 3 && !received(login, "user\n#1OHPP", 10s, 1); ++k) {
    clickAt(189, 253);
    xdotool({"key", "--repeat", "8", "BackSpace"});
    xdotool({"type", "--delay", "30", "pw"});
    xdotool({"key", "Return"});
  }
  EXPECT_TRUE(received(login, "user\n#1OHPP", 1s, 1)) << "the account name was not kept; the client's log:\n"
                                                      << client.log();
  // The server list is asked for next; stopped before that, the script
  // would miss its last step on a slow machine.
  EXPECT_TRUE(received(login, "Ax", 30s, 1)) << "no server list asked for; the client's log:\n" << client.log();
  client.stop();
  EXPECT_EQ(login.Done(), std::vector<std::string>{});
  EXPECT_EQ(game.Done(), std::vector<std::string>{});
}

}  // namespace
