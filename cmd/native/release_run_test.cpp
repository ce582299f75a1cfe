// A client in the world follows a signed feed served by nginx, stages the
// newer release it announces and, idle, hands its live connection over to
// that release: the real client program, which restores the session under
// the test's display and carries on over the same connection.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "cmd/native/game.h"
#include "cmd/native/handover.h"
#include "cmd/native/login_test_support.h"
#include "cmd/native/release_driver.h"
#include "cmd/native/release_step.h"
#include "cmd/native/run_end.h"
#include "cmd/native/signin.h"
#include "cmd/native/updater_task.h"
#include "cmd/native/world_test_support.h"
#include "internal/base/files.h"
#include "internal/base/system.h"
#include "native/online/selection_test_support.h"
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

// Ends the processes this one started that are still running: the release
// that took over.
void endChildren() {
  for (const auto& e : fs::directory_iterator("/proc")) {
    const std::string name = e.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    auto stat = base::ReadFile(e.path() / "stat", 4096);
    if (!stat) continue;
    const size_t close = stat->rfind(')');
    if (close == std::string::npos) continue;
    int ppid = 0;
    char state = 0;
    if (std::sscanf(stat->c_str() + close + 1, " %c %d", &state, &ppid) != 2 || ppid != ::getpid()) continue;
    const int pid = std::stoi(name);
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
  }
}

// Runs in another folder until it goes.
struct workingFolder {
  fs::path before = fs::current_path();
  explicit workingFolder(const fs::path& p) { fs::current_path(p); }
  ~workingFolder() { fs::current_path(before); }
};

TEST(ReleaseRun, AClientInTheWorldHandsItsConnectionToTheNewRelease) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  TempDir dir;
  const fs::path root = dir.path() / "demo";
  ASSERT_TRUE(demoworld::Write(root));
  const fs::path art = root / "outils" / "native-cache";
  const fs::path updatesDir = dir.path() / "updates";

  // Release 2: this build's client program and one artwork file of its
  // own, the only thing to download.
  ReleasePublisher publisher;
  const fs::path feed = dir.path() / "feed";
  PublishProgramRelease(publisher, feed, NATIVE_PROGRAM);
  FeedServer server(feed);

  // The sign-in servers on the fixed ports, and the world entered on the
  // demo square.
  ScriptServer login({logintest::direct()});
  ScriptServer gameServer({logintest::inTheWorld()});
  PortRelay loginRelay("127.0.0.1:4444", login.Address());
  PortRelay gameRelay("127.0.0.1:5555", gameServer.Address());
  ASSERT_EQ(loginRelay.Error(), "");
  ASSERT_EQ(gameRelay.Error(), "");

  workingFolder inDemo(root);
  const std::vector<std::string> args = {"-updates",
                                         server.URL(),
                                         "-update-key",
                                         publisher.Key().PublicBase64(),
                                         "-update-dir",
                                         updatesDir.string(),
                                         "-cache",
                                         art.string(),
                                         "-bundled-sequence",
                                         "1"};
  options opt = nativetest::parseOptions(args);
  opt.args = args;
  auto session = connectLocal("user", "pw", "", false);
  ASSERT_TRUE(session) << session.error().Message();

  // The parent: its updater in full mode from the client program, and the
  // release step after each frame.
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string asanBefore = asan ? asan : "";
  base::sys::SetEnv("ASAN_OPTIONS", "detect_leaks=0");
  setHandoverTimeoutForTests(120s);
  ASSERT_TRUE(base::MakePrivateDir(updatesDir));
  updates u;
  u.dir = updatesDir;
  updaterConfig c;
  c.keys = clientpatch::PublicKeys{{publisher.Key().publicKey}};
  c.feed = server.URL();
  c.releases = updatesDir;
  c.program = NATIVE_PROGRAM;
  c.art = c.baseArt = art;
  c.sequence = 1;
  u.task = startUpdater(c, u.events, {});
  game g;
  g.opt = opt;
  g.attachSession(std::move(*session));
  g.framesDrawn = 1;

  base::Result<> step;
  const auto until = std::chrono::steady_clock::now() + 240s;
  while ((step = afterFrame(&u, g.release)) && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(50ms);
  setHandoverTimeoutForTests(45s);
  ASSERT_FALSE(step) << "no hand-over in time";
  ASSERT_TRUE(step.error().Is(FinishedSmokeTest())) << step.error().Message();

  std::vector<std::string> chat;
  for (const online::Message& m : g.session->Snapshot().Messages) chat.push_back(m.Text);
  ASSERT_GE(chat.size(), 2u);
  EXPECT_TRUE(chat[chat.size() - 2].starts_with("[System] Téléchargement ")) << chat[chat.size() - 2];
  EXPECT_EQ(chat.back(), "[System] Mise à jour prête. Installation dès que possible.");
  EXPECT_EQ(base::ReadFile(updatesDir / "current").value_or(""), fs::path(u.pending).filename().string());

  // The release asks for the spell ranks on the same connection; nobody
  // signed in again.
  const auto sx = std::chrono::steady_clock::now() + 60s;
  while (gameServer.Received(0).find("SX\n") == std::string::npos && std::chrono::steady_clock::now() < sx) {
    std::this_thread::sleep_for(50ms);
  }
  EXPECT_NE(gameServer.Received(0).find("SX\n"), std::string::npos) << gameServer.Received(0);
  EXPECT_EQ(gameServer.Received(1), "");
  EXPECT_EQ(login.Received(1), "");

  // The next start verifies the release that current names.
  auto next = selectedRelease(updatesDir, "", c.keys);
  ASSERT_TRUE(next) << next.error().Message();
  ASSERT_TRUE(*next);
  EXPECT_EQ((*next)->sequence, 2u);

  (void)g.session->Close();
  endChildren();
  if (asan) {
    base::sys::SetEnv("ASAN_OPTIONS", asanBefore.c_str());
  } else {
    base::sys::UnsetEnv("ASAN_OPTIONS");
  }
}

}  // namespace
