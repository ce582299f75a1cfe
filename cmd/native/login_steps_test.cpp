// The sign-in steps against scripted login and game servers on loopback:
// the retries of reopen on the fake clock, the return to a character list,
// and the hand-over of replies that nobody takes.
#include "cmd/native/login_steps.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "cmd/native/login_test_support.h"
#include "cmd/native/saved_logins.h"
#include "cmd/native/signin.h"
#include "native/online/selection_test_support.h"
#include "native/online/socket.h"
#include "testkit/user_dirs.h"

namespace {

using namespace std::chrono_literals;
using namespace testkit;
using online::greeting;
using online::join;
using logintest::refused;
using logintest::signedIn;
using testing::IsEmpty;

// Owns the scripted servers, the fake clock and the log of server-list attempts. A test gets its
// servers from serve, points the steps at them with at, and must close or hand back each
// connection before TearDown, which checks that the scripts ran to their end.
class LoginSteps : public testing::Test {
 protected:
  // A stalled exchange gives up after 2 s; TearDown sets 12 s so that later tests do not inherit
  // the short limit.
  void SetUp() override { online::setIOTimeoutForTests(2s); }
  void TearDown() override {
    for (auto& s : servers) EXPECT_THAT(s->Done(), IsEmpty());
    online::setIOTimeoutForTests(12s);
  }
  ScriptServer& serve(std::vector<Script> scripts) {
    // Held by pointer, so a reference returned earlier stays valid when the vector grows: tests
    // keep game while they add login.
    servers.push_back(std::make_unique<ScriptServer>(std::move(scripts)));
    return *servers.back();
  }
  // The servers at these addresses; every server-list attempt notes the
  // fake time it starts at.
  signinServices at(const std::string& login, const std::string& game = "127.0.0.1:1") {
    // The addresses are copied but the fixture is captured by pointer, so tasks using these
    // services must finish before the test does. Only listServers notes an attempt; the direct
    // sign-in leaves the log alone.
    return {[=, this](std::string_view u, std::string_view p, bool) {
              {
                // Two step tasks may arrive here together. The inner block frees the lock before
                // the network call, so a slow server does not hold up the other task.
                std::lock_guard lock(mu);
                attempts.push_back(clock.Now());
              }
              return online::listServers(login, game, u, p);
            },
            [=](std::string_view u, std::string_view p) { return online::signIn(login, game, u, p); }};
  }
  // The password is sealed as a real kept account has it, because reopen refuses one it cannot
  // open.
  returnAccount account(bool remote = false) {
    base::Secret pw("pw");
    auto kept = protectSecret(pw, true);
    EXPECT_TRUE(kept) << kept.error().Message();
    return {"user", kept ? std::move(*kept) : base::Secret(), remote};
  }

  UserDirsOverride home;
  base::FakeClock clock;
  std::mutex mu;
  std::vector<base::Time> attempts;
  std::vector<std::unique_ptr<ScriptServer>> servers;
};

TEST_F(LoginSteps, ReopenRetriesOnlyTheRefusalsOfAClosingConnection) {
  struct {
    const char* name;
    std::vector<Script> scripts;
    size_t attempts;
    std::string err;
  } cases[] = {
      {"connected twice, then listed", {refused("AlEc"), refused("AlEc"), signedIn({Silent()})}, 3, ""},
      {"in progress three times", {refused("AlEa"), refused("AlEa"), refused("AlEa")}, 3, "(AlEa)"},
      {"wrong password", {refused("AlEf")}, 1, "(AlEf)"},
      {"banned", {refused("AlEb")}, 1, "(AlEb)"},
  };
  for (auto& c : cases) {
    // The log starts afresh for each case but the fake clock runs on, so the checks below compare
    // differences and not absolute times.
    attempts.clear();
    auto& login = serve(c.scripts);
    loginReply r = reopen(account(), returnTarget::serverSelection, 0, true, at(login.Address()), clock);
    // Must stop the test on a mismatch, as attempts[1] and attempts[2] are read below.
    ASSERT_EQ(attempts.size(), c.attempts) << c.name;
    if (c.err.empty()) {
      EXPECT_FALSE(r.err) << c.name << ": " << r.err.Message();
      ASSERT_TRUE(r.realm) << c.name;
      EXPECT_EQ(r.realm->Hosts.size(), 2u);
    } else {
      EXPECT_THAT(r.err.Message(), testing::HasSubstr(c.err)) << c.name;
      EXPECT_FALSE(r.realm) << c.name;
    }
    if (c.attempts == 3) {
      EXPECT_GE(attempts[1].Sub(attempts[0]), 200ms) << c.name;
      // 200 ms before the second attempt and 600 ms more before the third make 800 ms from the
      // first.
      EXPECT_GE(attempts[2].Sub(attempts[0]), 800ms) << c.name;
    }
    r.close();
  }
}

TEST_F(LoginSteps, ReopenNeedsAPasswordItCanOpen) {
  returnAccount none{"user", base::Secret(), false};
  // Not empty, but not something protectSecret sealed: this covers the failed opening, while the
  // account above covers the missing password.
  returnAccount damaged{"user", base::Secret("not sealed"), false};
  for (returnAccount* a : {&none, &damaged}) {
    loginReply r = reopen(std::move(*a), returnTarget::characterSelection, 1, true, at("127.0.0.1:1"), clock);
    EXPECT_EQ(r.err.Message(), "login required");
    EXPECT_FALSE(r.realm || r.roster || r.game);
  }
  // With a picker, any network use would go through listServers and be noted, so an empty log
  // shows that reopen gave up before connecting.
  EXPECT_TRUE(attempts.empty());
}

TEST_F(LoginSteps, ACharacterListReturnChoosesTheServerLeft) {
  auto& game = serve({join(greeting("0|1|7;Tarn;12"), {Silent()})});
  // The address announced here is not where the scripted game server listens; the test reaches
  // that one through the game address given to at.
  auto& login = serve({signedIn({ExpectPacket("AX2"), Send("AYK10.9.8.7:5555;tick"), Silent()})});
  loginReply r =
      reopen(account(), returnTarget::characterSelection, 2, true, at(login.Address(), game.Address()), clock);
  ASSERT_FALSE(r.err) << r.err.Message();
  EXPECT_EQ(r.serverID, 2);
  // The choice used up the realm: the reply carries the roster in its place.
  EXPECT_FALSE(r.realm);
  ASSERT_TRUE(r.roster);
  EXPECT_EQ(r.roster->Characters.at(0).Name, "Tarn");
  r.close();
}

TEST_F(LoginSteps, AServiceAccountWithoutPickerSignsInToTheFirstServer) {
  auto& game = serve({join(greeting("0|1|7;Tarn;12"), {Silent()})});
  // The script expects server 2 although reopen is given 9, which shows that this path ignores the
  // ID of the server left.
  auto& login = serve({{Send("HCab"), ExpectPacket("1.29.1"), ExpectPacket("user\n#1OHPP"), Send("AH1;0;0;1|2;1;0;1"),
                        ExpectPacket("AX2"), Send("AYK1.2.3.4:5555;tick")}});
  loginReply r =
      reopen(account(true), returnTarget::characterSelection, 9, false, at(login.Address(), game.Address()), clock);
  ASSERT_FALSE(r.err) << r.err.Message();
  ASSERT_TRUE(r.roster);
  EXPECT_TRUE(attempts.empty());  // no server list
  r.close();
}

TEST_F(LoginSteps, RepliesNobodyTakesCloseTheirConnections) {
  // The realm of a finished step, and one that arrives after the clean-up
  // while its task is still waiting for the server.
  auto& quick = serve({signedIn({Silent()})});
  // The 100 ms delay lets close come first, so this reply is made when nobody can take it any
  // more.
  auto& slow = serve({join({Wait(100ms)}, signedIn({Silent()}))});
  stepTasks tasks;
  auto svc = at(quick.Address());
  // The closure holds its own copy of the services, which serverListStep takes by reference on the
  // task's thread.
  tasks.start([svc] { return serverListStep(svc, "user", base::Secret("pw"), false); });
  auto slowSvc = at(slow.Address());
  tasks.start([slowSvc] { return serverListStep(slowSvc, "user", base::Secret("pw"), false); });
  // Nobody polls in this test, so closing comes before waiting: it makes Offer give the replies
  // back to their tasks, which close the connections and then count themselves out.
  tasks.close();
  tasks.waitIdle();
  EXPECT_FALSE(tasks.poll());
  // Done in TearDown: both scripts end only when the client closed.
}

TEST_F(LoginSteps, ASilentServerHoldsNoPollBack) {
  // Bounds the wait for a server that never answers. Polling about every millisecond could give
  // some 300 frames in that time, so asking for more than 10 leaves room for a slow machine.
  online::setIOTimeoutForTests(300ms);
  auto& silent = serve({{Silent()}});
  stepTasks tasks;
  auto svc = at(silent.Address());
  tasks.start([svc] { return serverListStep(svc, "user", base::Secret("pw"), false); });
  int frames = 0;
  std::optional<loginReply> r;
  // Ends on the timeout's reply: a failed step still hands one over, with err set and no realm.
  while (!(r = tasks.poll())) {
    ++frames;
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_GT(frames, 10);  // frames went on while the step waited
  EXPECT_TRUE(r->err);
  EXPECT_FALSE(r->realm);
  // A reply can be taken before its task has lowered the running count, so the task may still be
  // finishing here.
  tasks.waitIdle();
}

}  // namespace
