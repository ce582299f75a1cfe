// The hand-over on both sides. The child's: the length-prefixed session
// record read from its standard input, refused when its length is out of
// range or the stream ends early. The parent's: a live session handed to a
// signed release whose program is the system shell, so that each child's
// script plays one way a child can answer; every failure stops the child,
// resumes the session and leaves "current" as it was, except when only
// the go-ahead failed.
#include "cmd/native/handover.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "cmd/native/release_driver.h"
#include "cmd/native/release_step.h"
#include "cmd/native/release_test_support.h"
#include "cmd/native/signin.h"
#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/base/system.h"
#include "native/online/session_test_support.h"
#include "testkit/fixture_tree.h"
#include "testkit/release_publisher.h"
#include "testkit/tempdir.h"

namespace {

std::string length(uint32_t n) {
  return std::string{char(n & 0xff), char(n >> 8 & 0xff), char(n >> 16 & 0xff), char(n >> 24 & 0xff)};
}

TEST(RestoreGame, TheRecordIsReadWholeBeforeItIsRestored) {
  struct testCase {
    const char* name;
    std::string input;
    std::string err;
  } cases[] = {
      {"nothing", "", "unexpected end of input"},
      {"a short length", "\x01\x00", "unexpected end of input"},
      {"length 0", length(0), "invalid session length"},
      {"length past 64 MiB", length(67'108'865), "invalid session length"},
      {"a record of exactly 64 MiB", length(67'108'864) + std::string(67'108'864, 'x'), "decode session record"},
      {"a short record", length(10) + "abc", "unexpected end of input"},
      {"a record that is none", length(4) + "junk", "decode session record"},
  };
  for (const testCase& c : cases) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    std::thread writer([&] {
      (void)!::write(fds[1], c.input.data(), c.input.size());
      ::close(fds[1]);
    });
    auto s = restoreGame(fds[0]);
    writer.join();
    ::close(fds[0]);
    ASSERT_FALSE(s) << c.name;
    EXPECT_NE(s.error().Message().find(c.err), std::string::npos) << c.name << ": " << s.error().Message();
  }
}

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// After a key transition the child is given the update options the
// transition chose, since its command line still names the old ones.
TEST(HandoverArgs, TheTransitionsOptionsFollowTheOwnArguments) {
  options opt;
  opt.args = {"-user", "ana"};
  opt.updates = "http://feed/v2";
  opt.updateKey = "old,new";
  opt.updateDir = "updates/v2";
  const std::vector<std::string> own = {"-user", "ana"};
  const std::vector<std::string> moved = {"-user",       "ana",     "-updates",    "http://feed/v2",
                                          "-update-key", "old,new", "-update-dir", "updates/v2"};
  EXPECT_EQ(handoverArgs(opt, ""), own);
  EXPECT_EQ(handoverArgs(opt, "old,other"), own);
  EXPECT_EQ(handoverArgs(opt, "old,new"), moved);
}

// Reads the length and the whole record as a real child does.
const std::string readRecord = "n=$(head -c 4 | od -An -tu4); head -c $((n)) > /dev/null; ";

class switchGameTest : public ::testing::Test, public online::sessionFixture {
 public:
  switchGameTest()
      : online::sessionFixture({testkit::Send("cMK*|3|Al|one|"), testkit::ExpectPacket("BM*|ok|"),
                                testkit::Send("cMK*|3|Al|two|"), testkit::Silent()}) {
    onMap(7411, 100);
    opt.updateKey = publisher.Key().PublicBase64();
    opt.updates = "http://127.0.0.1:1";
    opt.updateDir = updates().string();
    auto sh = base::ReadFile("/bin/sh");
    if (!sh) throw std::runtime_error(sh.error().Message());
    testkit::WriteRelease(release(), publisher.Publish(8, {{"native.exe", *sh}}));
    fs::permissions(release() / "native.exe", fs::perms::owner_all);
    testkit::WriteFile(updates() / "current", "release-old");
    setHandoverTimeoutForTests(1500ms);
    online::sessionProbe(*session).startTasks();
    EXPECT_TRUE(online::eventually([&] { return lines() == 1; }));
  }
  ~switchGameTest() override { setHandoverTimeoutForTests(45s); }

  fs::path updates() const { return dir.path() / "updates"; }
  fs::path release() const { return updates() / "release-new"; }
  fs::path pidFile() const { return dir.path() / "child.pid"; }
  size_t lines() {
    std::lock_guard lock(online::sessionProbe(*session).mu);
    return live().Messages.size();
  }
  // Runs the hand-over with a child that first notes its process id.
  base::Result<> handOver(const std::string& script) {
    opt.args = {"-c", "echo $$ > " + pidFile().string() + "; " + script};
    return switchGame(release().string(), *session, opt);
  }
  // The child noted its id and is gone, reaped.
  bool childGone() {
    auto pid = base::ReadFile(pidFile());
    if (!pid) return true;
    return ::kill(std::stoi(*pid), 0) != 0 && errno == ESRCH;
  }
  // The session reads and writes again.
  void playable() {
    ASSERT_TRUE(session->Say("ok"));
    EXPECT_TRUE(online::eventually([&] { return lines() == 2; })) << "the resumed session reads on";
    EXPECT_FALSE(session->Snapshot().Err);
  }

  testkit::TempDir dir;
  testkit::ReleasePublisher publisher;
  options opt;
};

TEST_F(switchGameTest, EveryFailureLeavesThePlayerInThisClient) {
  struct testCase {
    const char* name;
    std::string script;
    std::string err;
    std::string current;  // what "current" names afterwards
    std::function<void(switchGameTest&)> set = nullptr;
  } cases[] = {
      {"never answers", readRecord + "exec sleep 30", "replacement startup timed out", "release-old"},
      {"wrong byte", readRecord + "printf X; exec sleep 30", "unexpected release handshake", "release-old"},
      {"exits at once", "exit 0", "", "release-old"},
      {"current cannot be written", readRecord + "printf R; exec sleep 30", "rename", "",
       [](switchGameTest& t) {
         fs::remove(t.updates() / "current");
         fs::create_directories(t.updates() / "current" / "in-the-way");
       }},
      {"go-ahead cannot be written", readRecord + "exec 0<&-; printf R; exec sleep 30", "write to release",
       "release-new"},
      {"not idle", "exec sleep 30", "session unavailable for handoff", "release-old",
       [](switchGameTest& t) {
         std::lock_guard lock(online::sessionProbe(*t.session).mu);
         t.live().Moving = true;
       }},
  };
  for (const testCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.set) c.set(*this);
    auto r = handOver(c.script);
    ASSERT_FALSE(r);
    if (!c.err.empty()) {
      EXPECT_NE(r.error().Message().find(c.err), std::string::npos) << r.error().Message();
    }
    EXPECT_TRUE(childGone());
    if (!c.current.empty()) {
      EXPECT_EQ(base::ReadFile(updates() / "current").value_or(""), c.current);
    }
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(updates())) left.push_back(e.path().filename().string());
    for (const std::string& name : left) EXPECT_FALSE(name.starts_with("current-")) << name;
    {
      std::lock_guard lock(online::sessionProbe(*session).mu);
      live().Moving = false;
    }
    fs::remove_all(updates() / "current");
    testkit::WriteFile(updates() / "current", "release-old");
    std::error_code ec;
    fs::remove(pidFile(), ec);
    EXPECT_EQ(online::sessionProbe(*session).pause, nullptr);
  }
  playable();
  (void)written();
}

// A session whose record outgrows what a child reads is kept here.
TEST_F(switchGameTest, ARecordOverTheLimitIsRefused) {
  {
    std::lock_guard lock(online::sessionProbe(*session).mu);
    online::Message huge;
    huge.Text = std::string(maxSessionRecord, 'x');
    huge.Channel = "*";
    live().Messages.push_back(huge);
    live().ReceivedAt.push_back({});
  }
  auto r = handOver(readRecord + "printf R; exec sleep 30");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Message(), "session too large");
  EXPECT_TRUE(childGone());
  EXPECT_EQ(base::ReadFile(updates() / "current").value_or(""), "release-old");
  EXPECT_EQ(online::sessionProbe(*session).pause, nullptr);
  ASSERT_TRUE(session->Say("ok"));
  (void)written();
}

// Through the release step: a staged release whose child never answers
// leaves the player in this client with the deferral notice.
TEST_F(switchGameTest, ANeverAnsweringChildDefersTheInstallation) {
  worldLoop g;
  opt.args = {"-c", readRecord + "exec sleep 30"};
  g.opt = opt;
  g.link = std::make_unique<sessionLink>(*session);
  g.framesDrawn = 1;
  ::updates u;
  u.dir = updates();
  ASSERT_TRUE(u.events.TryPush({release().string(), "Fichiers vérifiés. Aucun téléchargement nécessaire."}));
  auto r = afterFrame(&u, g.release);
  ASSERT_TRUE(r) << r.error().Message();
  EXPECT_FALSE(u.retry.IsZero());
  EXPECT_EQ(u.pending, release().string());
  std::vector<std::string> chat;
  for (const online::Message& m : session->Snapshot().Messages) chat.push_back(m.Text);
  EXPECT_EQ(chat, (std::vector<std::string>{"one", "[System] Fichiers vérifiés. Aucun téléchargement nécessaire.",
                                            "[System] Mise à jour prête. Installation dès que possible.",
                                            "[System] Installation différée. Nouvelle tentative dans 30 secondes."}));
  EXPECT_EQ(base::ReadFile(updates() / "current").value_or(""), "release-old");
  g.link.reset();
  ASSERT_TRUE(session->Say("ok"));
  EXPECT_TRUE(online::eventually([&] { return lines() == 5; })) << "the resumed session reads on";
  (void)written();
}

// The child that takes over: it reads the whole record, answers, and gets
// the go-ahead once "current" names its release; it sees its release and
// the hand-over flag, and no password.
TEST_F(switchGameTest, AChildThatAnswersTakesOver) {
  const fs::path seen = dir.path() / "seen.txt";
  base::sys::SetEnv("BRENLO_PASSWORD", "hunter2");
  base::sys::SetEnv("brenlo_password", "hunter3");
  auto r = handOver(
      readRecord + "printf R; head -c 1 > " + seen.string() +
      "; echo \" $BRENLO_GENERATION $BRENLO_HANDOFF [${BRENLO_PASSWORD-unset}] [${brenlo_password-unset}]\" >> " +
      seen.string());
  base::sys::UnsetEnv("BRENLO_PASSWORD");
  base::sys::UnsetEnv("brenlo_password");
  ASSERT_TRUE(r) << r.error().Message();
  EXPECT_EQ(base::ReadFile(updates() / "current").value_or(""), "release-new");
  EXPECT_TRUE(online::eventually([&] { return base::ReadFile(seen).value_or("").ends_with("\n"); }));
  EXPECT_EQ(base::ReadFile(seen).value_or(""), "G release-new 1 [] []\n");
  EXPECT_NE(online::sessionProbe(*session).pause, nullptr) << "the session stays paused for the child";
}

}  // namespace

namespace {

constexpr const char* killAtVariable = "BRENLO_TEST_HANDOVER_KILL_AT";
constexpr const char* killDirVariable = "BRENLO_TEST_HANDOVER_DIR";
constexpr const char* killKeyVariable = "BRENLO_TEST_HANDOVER_KEY";

// Played by a copy of this program: a parent that dies at one step of its
// hand-over to the release in the given folder.
TEST_F(switchGameTest, ParentKilledAtAStep) {
  const char* at = std::getenv(killAtVariable);
  if (!at) GTEST_SKIP() << "run by AParentKilledMidwayLeavesAWholeCurrent";
  const std::string step = at;
  setHandoverStepHookForTests([step](std::string_view reached) {
    if (reached == step) ::raise(SIGKILL);
  });
  opt.updateDir = std::getenv(killDirVariable);
  opt.updateKey = std::getenv(killKeyVariable);
  opt.args = {"-c", readRecord + "printf R; head -c 1 > /dev/null"};
  auto r = switchGame((fs::path(opt.updateDir) / "release-new").string(), *session, opt);
  ADD_FAILURE() << "the parent outlived its hand-over: " << (r ? "taken over" : r.error().Message());
}

TEST(KilledParent, AParentKilledMidwayLeavesAWholeCurrent) {
  testkit::TempDir dir;
  testkit::ReleasePublisher publisher;
  const fs::path updates = dir.path() / "updates";
  auto sh = base::ReadFile("/bin/sh");
  ASSERT_TRUE(sh);
  for (const auto& [name, seq] : {std::pair{"release-old", 7}, std::pair{"release-new", 8}}) {
    testkit::WriteRelease(updates / name, publisher.Publish(uint64_t(seq), {{"native.exe", *sh}}));
    fs::permissions(updates / name / "native.exe", fs::perms::owner_all);
  }
  auto self = process::SelfPath();
  ASSERT_TRUE(self);
  const auto keys = clientpatch::ParsePublicKeys(publisher.Key().PublicBase64());
  ASSERT_TRUE(keys);
  struct testCase {
    const char* step;
    uint64_t next;  // the release the next start runs
  } cases[] = {{"started", 7}, {"record", 7}, {"ready", 7}, {"current", 8}};
  for (const testCase& c : cases) {
    SCOPED_TRACE(c.step);
    testkit::WriteFile(updates / "current", "release-old");
    process::Options o;
    o.program = *self;
    o.args = {"--gtest_filter=switchGameTest.ParentKilledAtAStep"};
    o.setEnv = {{killAtVariable, c.step},
                {killDirVariable, updates.string()},
                {killKeyVariable, publisher.Key().PublicBase64()}};
    o.out = process::Stream::Null();
    auto parent = process::Process::Start(o);
    ASSERT_TRUE(parent) << parent.error().Message();
    auto end = parent->Wait();
    ASSERT_TRUE(end);
    EXPECT_EQ(end->signal, SIGKILL) << "status " << end->status;
    const std::string current = base::ReadFile(updates / "current").value_or("");
    EXPECT_TRUE(current == "release-old" || current == "release-new") << current;
    auto next = selectedRelease(updates, "", *keys);
    ASSERT_TRUE(next) << next.error().Message();
    ASSERT_TRUE(*next);
    EXPECT_EQ((*next)->sequence, c.next);
    for (const auto& e : fs::directory_iterator(updates)) {
      EXPECT_FALSE(e.path().filename().string().starts_with("current-")) << e.path();
    }
  }
}

}  // namespace
