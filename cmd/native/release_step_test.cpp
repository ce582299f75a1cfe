#include "cmd/native/release_step.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "cmd/native/release_test_support.h"
#include "cmd/native/run_end.h"
#include "cmd/native/signin.h"
#include "internal/base/files.h"
#include "internal/base/system.h"
#include "native/online/session_test_support.h"
#include "testkit/pipe.h"
#include "testkit/tempdir.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Keeps what the release step asks of the session.
class recorder : public releaseLink {
 public:
  base::Result<> startRestored() override {
    ++restored;
    return {};
  }
  void notice(const std::string& text) override { notices.push_back(text); }
  base::Result<> switchGame(const std::string& dir, const options&) override {
    switched.push_back(dir);
    if (refuse) return base::Fail("replacement startup timed out");
    return {};
  }

  int restored = 0;
  bool refuse = false;
  std::vector<std::string> notices;
  std::vector<std::string> switched;
};

class releaseStep : public ::testing::Test {
 protected:
  releaseStep() {
    auto link = std::make_unique<recorder>();
    rec = link.get();
    g.link = std::move(link);
    g.clock = &clock;
    g.framesDrawn = 1;
    u.dir = dir.path();
  }
  fs::path release(const std::string& name) {
    fs::create_directories(dir.path() / name / "cache");
    return dir.path() / name;
  }

  testkit::TempDir dir;
  base::FakeClock clock;
  worldLoop g;
  updates u;
  recorder* rec = nullptr;
};

TEST_F(releaseStep, NothingWithoutUpdaterLinkOrFrame) {
  u.events.TryPush({"", "hello"});
  EXPECT_TRUE(afterFrame(nullptr, g.release));
  g.framesDrawn = 0;
  EXPECT_TRUE(afterFrame(&u, g.release));
  g.framesDrawn = 1;
  auto link = std::move(g.link);
  EXPECT_TRUE(afterFrame(&u, g.release));
  EXPECT_TRUE(rec->notices.empty());
}

TEST_F(releaseStep, PlainNoticeGoesToTheChat) {
  ASSERT_TRUE(u.events.TryPush({"", "Téléchargement 10%"}));
  ASSERT_TRUE(afterFrame(&u, g.release));
  EXPECT_EQ(rec->notices, (std::vector<std::string>{"Téléchargement 10%"}));
  EXPECT_TRUE(u.pending.empty());
}

TEST_F(releaseStep, IdleGameHandsOver) {
  const fs::path staged = release("release-2");
  ASSERT_TRUE(u.events.TryPush({staged.string(), "Version 2 prête"}));
  auto r = afterFrame(&u, g.release);
  ASSERT_FALSE(r);
  EXPECT_TRUE(r.error().Is(FinishedSmokeTest()));
  EXPECT_EQ(rec->notices,
            (std::vector<std::string>{"Version 2 prête", "Mise à jour prête. Installation dès que possible."}));
  EXPECT_EQ(rec->switched, (std::vector<std::string>{staged.string()}));
}

TEST_F(releaseStep, WaitsUntilTheGameIsIdle) {
  u.pending = release("release-2").string();
  struct testCase {
    const char* name;
    std::function<void(worldLoop&)> busy;
  } cases[] = {
      {"moving", [](worldLoop& g) { g.state.Moving = true; }},
      {"approved", [](worldLoop& g) { g.state.MoveApproved = true; }},
      {"map change", [](worldLoop& g) { g.state.LoadingMap = true; }},
      {"fight", [](worldLoop& g) { g.state.combat().Active = true; }},
      {"npc dialog", [](worldLoop& g) { g.state.npc().Actor = -3; }},
      {"bank", [](worldLoop& g) { g.state.npc().Bank = true; }},
      {"waypoint", [](worldLoop& g) { g.state.Portail.Open = true; }},
      {"route", [](worldLoop& g) { g.walk.route = {3}; }},
      {"station",
       [](worldLoop& g) {
         g.scene.station = world::pendingStation{4, 102};
       }},
  };
  for (const testCase& c : cases) {
    worldLoop busy;
    busy.link = std::make_unique<recorder>();
    busy.framesDrawn = 1;
    busy.clock = &clock;
    c.busy(busy);
    EXPECT_TRUE(afterFrame(&u, busy.release)) << c.name;
    EXPECT_TRUE(static_cast<recorder&>(*busy.link).switched.empty()) << c.name;
  }
  EXPECT_FALSE(afterFrame(&u, g.release));
}

TEST_F(releaseStep, FailedHandOverRetriesEveryThirtySeconds) {
  rec->refuse = true;
  u.pending = release("release-2").string();
  ASSERT_TRUE(afterFrame(&u, g.release));
  EXPECT_EQ(rec->switched.size(), 1u);
  EXPECT_EQ(rec->notices, (std::vector<std::string>{"Installation différée. Nouvelle tentative dans 30 secondes."}));
  clock.Advance(29s);
  ASSERT_TRUE(afterFrame(&u, g.release));
  EXPECT_EQ(rec->switched.size(), 1u);
  clock.Advance(1s);
  ASSERT_TRUE(afterFrame(&u, g.release));
  EXPECT_EQ(rec->switched.size(), 2u);
  EXPECT_EQ(rec->notices.size(), 1u);
  rec->refuse = false;
  clock.Advance(30s);
  EXPECT_FALSE(afterFrame(&u, g.release));
}

TEST_F(releaseStep, NewerStagedReleaseReplacesThePendingOne) {
  const fs::path first = release("release-2"), second = release("release-3");
  g.walk.route = {5};
  ASSERT_TRUE(u.events.TryPush({first.string(), "2"}));
  ASSERT_TRUE(afterFrame(&u, g.release));
  ASSERT_TRUE(u.events.TryPush({second.string(), "3"}));
  ASSERT_TRUE(afterFrame(&u, g.release));
  EXPECT_EQ(u.pending, second.string());
  for (int k = 0; k < 200 && fs::exists(first); ++k) std::this_thread::sleep_for(10ms);
  EXPECT_FALSE(fs::exists(first));
  EXPECT_TRUE(fs::exists(second));
  g.walk.route.clear();
  EXPECT_FALSE(afterFrame(&u, g.release));
  EXPECT_EQ(rec->switched, (std::vector<std::string>{second.string()}));
}

TEST_F(releaseStep, OnlySupersededStagedReleasesAreRemovable) {
  release("release-1");
  release("release-5");
  release("release-6");
  release("other");
  release("release-5/release-9");
  // mingw's std::filesystem makes no symbolic links (and wine's
  // CreateSymbolicLinkW none either): the link case stands where one is made.
  std::error_code linked;
  fs::create_directory_symlink(dir.path() / "release-6", dir.path() / "release-7", linked);
  testkit::TempDir outside;
  fs::create_directories(outside.path() / "release-8");
  ASSERT_TRUE(base::WriteFileAtomic(dir.path() / "current", "release-1\n"));
  struct testCase {
    fs::path folder;
    bool want;
  };
  std::vector<testCase> cases = {
      {dir.path() / "release-6", true},
      {dir.path() / "release-1", false},
      {dir.path() / "release-5", false},
      {dir.path() / "other", false},
      {dir.path() / "release-5/release-9", false},
      {dir.path() / "release-6/../release-6", true},
      {outside.path() / "release-8", false},
      {dir.path() / "release-missing", false},
  };
  if (!linked) cases.push_back({dir.path() / "release-7", false});
  for (const testCase& c : cases) {
    EXPECT_EQ(removableRelease(dir.path(), c.folder, "release-5"), c.want) << c.folder;
  }
}

class handOverChild : public releaseStep {
 protected:
  handOverChild() {
    u.restoring = true;
    u.in = toChild[0];
    u.out = fromChild[1];
  }
  ~handOverChild() override {
    for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) {
      if (fd >= 0) base::sys::Close(fd);
    }
  }
  char readSignal() {
    char c = 0;
    EXPECT_EQ(base::sys::Read(fromChild[0], &c, 1), 1);
    return c;
  }

  std::array<int, 2> toChild = testkit::MakePipe();
  std::array<int, 2> fromChild = testkit::MakePipe();
};

TEST_F(handOverChild, SignalsAndTakesOver) {
  ASSERT_EQ(base::sys::Write(toChild[1], "G", 1), 1);
  ASSERT_TRUE(afterFrame(&u, g.release));
  EXPECT_EQ(readSignal(), 'R');
  EXPECT_FALSE(u.restoring);
  EXPECT_EQ(rec->restored, 1);
  EXPECT_EQ(rec->notices, (std::vector<std::string>{"Mise à jour installée."}));
}

TEST_F(handOverChild, HandshakeErrorsEndTheLoop) {
  ASSERT_EQ(base::sys::Write(toChild[1], "X", 1), 1);
  auto r = afterFrame(&u, g.release);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Message(), "unexpected release handshake");
  EXPECT_EQ(rec->restored, 0);

  base::sys::Close(toChild[1]);
  toChild[1] = -1;
  auto ended = afterFrame(&u, g.release);
  ASSERT_FALSE(ended);
  EXPECT_TRUE(ended.error().Is(base::ErrorKind::EndOfFile));
}

TEST(EventQueue, HoldsTwo) {
  eventQueue q;
  EXPECT_TRUE(q.TryPush({"a", ""}));
  EXPECT_TRUE(q.TryPush({"b", ""}));
  EXPECT_FALSE(q.TryPush({"c", ""}));
  EXPECT_EQ(q.TryPop()->dir, "a");
  EXPECT_EQ(q.TryPop()->dir, "b");
  EXPECT_FALSE(q.TryPop());
}

// The link over a live session.
TEST(SessionLink, NoticeDuringAMapLoadIsKept) {
  online::sessionFixture live;
  ASSERT_TRUE(live.apply("GDM|7412|0706131721|"));
  sessionLink link(*live.session);
  link.notice("Téléchargement 10 %");
  link.notice("Téléchargement 90 %");
  // The own character enters the new map, which completes the load.
  ASSERT_TRUE(live.apply("GM|+200;1;0;7;P7;1;10^100;0;5"));
  auto loaded = live.apply("GDK");
  ASSERT_TRUE(loaded) << loaded.error().Message();
  const online::State s = live.session->Snapshot();
  ASSERT_FALSE(s.Messages.empty()) << "the load must not drop the line";
  EXPECT_EQ(s.Messages.back().Text, "[System] Téléchargement 90 %");
  EXPECT_EQ(s.Messages.size(), 1u) << "the progress stays on one line";
}

TEST(SessionLink, FailedRestartEndsTheSession) {
  online::sessionFixture live;
  sessionLink link(*live.session);
  ASSERT_TRUE(live.session->Close());
  EXPECT_FALSE(link.startRestored());
  EXPECT_TRUE(live.session->Snapshot().Err) << "the frame must see the session ended";
}

TEST(SessionLink, RestartAsksForTheSpellRanks) {
  online::sessionFixture live;
  sessionLink link(*live.session);
  ASSERT_TRUE(link.startRestored());
  EXPECT_EQ(live.written(), online::wire({"SX"}));
}

}  // namespace
