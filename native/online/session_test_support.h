// Tests only: a session on a real connection to the scripted server, with
// a fake clock, and the bytes it wrote once it is closed.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "native/online/session.h"
#include "native/online/session_probe.h"
#include "testkit/script_server.h"

namespace online {

// Each packet with its line feed and NUL.
inline std::string wire(std::initializer_list<std::string> packets) {
  std::string out;
  for (const auto& p : packets) out += p + std::string("\n\0", 2);
  return out;
}

class sessionFixture {
 public:
  static constexpr int64_t self = 7;

  explicit sessionFixture(testkit::Script script = {testkit::Silent()},
                          std::chrono::nanoseconds timeout = std::chrono::seconds(2))
      : server({std::move(script)}) {
    setIOTimeoutForTests(timeout);
    auto s = socket::open(server.Address());
    // A connection that could not be made (no loopback, say) ends the test
    // as a failure; going on would make a session of a socket that is not.
    if (!s) throw std::runtime_error("cannot reach the scripted server: " + s.error().Message());
    session = std::make_unique<Session>(std::move(*s), self);
    sessionProbe(*session).clock = &clock;
  }
  ~sessionFixture() {
    session.reset();
    setIOTimeoutForTests(std::chrono::seconds(12));
  }

  // Applies a packet as the reader task does.
  base::Result<> apply(std::string_view packet) {
    sessionProbe p(*session);
    std::lock_guard lock(p.mu);
    return p.apply(packet);
  }
  // Puts the live state on a map of its own with the player on cell.
  void onMap(int64_t map, int64_t cell) {
    sessionProbe p(*session);
    std::lock_guard lock(p.mu);
    p.state.Map = map;
    Actor& a = p.state.Actors[self];
    a.ID = self;
    a.Cell = cell;
  }
  State& live() { return sessionProbe(*session).state; }
  sessionProbe probe() { return sessionProbe(*session); }
  // Everything the session wrote; closes it.
  std::string written() {
    (void)session->Close();
    auto failures = server.Done();
    EXPECT_TRUE(failures.empty()) << failures.front();
    return server.Received(0);
  }

  base::FakeClock clock;
  testkit::ScriptServer server;
  std::unique_ptr<Session> session;
};

// The server's side of entering the world for character 7, who appears on
// cell 320 of map 7411.
inline testkit::Script entering() {
  using namespace testkit;
  return {
      ExpectPacket("AS7"), Send("ASK|7|Bob|12|3|1|30|a|b|c|1a~2b~1~~"),
      ExpectPacket("GC1"), Send("GDM|7411|0706131721|k3y"),
      ExpectPacket("GI"),  Send("GM|+320;1;0;7;Bob;3;30^100;1;12"),
      Send("GDK"),         ExpectPacket("cL"),
  };
}

inline testkit::Script then(testkit::Script s, std::initializer_list<testkit::Step> more) {
  s.insert(s.end(), more.begin(), more.end());
  return s;
}

// Polls until pred holds or two seconds have passed.
template <class Pred>
bool eventually(Pred pred) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (!pred()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// A session entered on a scripted server with its reader running, for
// transcripts that play a whole exchange: start, requests and snapshots
// through s(), then finish checks that the server heard every packet.
class transcriptTest : public testing::Test {
 protected:
  std::unique_ptr<sessionFixture> f;
  Session& s() { return *f->session; }
  void start(testkit::Script script) {
    f = std::make_unique<sessionFixture>(std::move(script));
    auto r = sessionProbe(s()).enter();
    ASSERT_TRUE(r) << r.error().Message();
    sessionProbe(s()).pingPeriod = std::chrono::hours(1);
    sessionProbe(s()).startTasks();
  }
  template <class Pred>
  bool seen(Pred pred) {
    return eventually([&] { return pred(s().Snapshot()); });
  }
  void finish() {
    (void)s().Close();
    EXPECT_THAT(f->server.Done(), testing::IsEmpty());
  }
};

}  // namespace online
