// Tests only: the client with a live session on the scripted game server,
// standing on the runtime's map 10340 in a Vulkan test window.
#pragma once

#include <gtest/gtest.h>

#include <mutex>
#include <string>

#include "cmd/native/game.h"
#include "cmd/native/startup.h"
#include "cmd/native/world_test_support.h"
#include "native/online/session_test_support.h"
#include "native/vulkan/test_window.h"
#include "platform/net/conn.h"
#include "testkit/map_writer.h"

namespace nativetest {

class onlineWorld : public ::testing::Test {
 protected:
  static constexpr int64_t self = online::sessionFixture::self;

  onlineWorld() : onlineWorld([](const nativetest::runtimeFolder&) {}) {}
  // before writes into the runtime folder ahead of the start-up; script is
  // what the server plays on the connection, whose packets reach the state
  // once listen has started the reader.
  template <class F>
  explicit onlineWorld(F before, testkit::Script script = {testkit::Silent()}) : live(std::move(script)) {
    before(rt);
    options opt = nativetest::parseOptions({});
    auto ok = startUp(opt, steps, st);
    EXPECT_TRUE(ok) << ok.error().Message();
    g().clock = &clock;
    live.onMap(10340, 320);
    live.live().Self = self;
    live.live().Date = "0706131721";
    live.live().Key = testkit::MapKeyText("synthetic runtime");
    g().attachSession(std::move(live.session));
  }
  game& g() { return *st.g; }
  // The live state, changed as the reader task would.
  template <class F>
  void server(F change) {
    std::lock_guard lock(online::sessionProbe(*g().session).mu);
    change(*g().session);
  }
  // The session's reader and keep-alive tasks started, with no deadline on
  // the reads and no ping, so that the server's packets reach the state.
  void listen() {
    online::sessionProbe p(*g().session);
    p.pingPeriod = std::chrono::hours(1);
    p.conn->conn().SetDeadline(net::NoDeadline);
    p.startTasks();
  }
  base::Result<> frame(window::Input in = {}) {
    in.Width = 1200;
    in.Height = 900;
    return g().frame(window::Handle{win.window()}, in);
  }
  // What the client wrote, once the session is closed.
  std::string written() {
    (void)g().session->Close();
    EXPECT_TRUE(live.server.Done().empty());
    return live.server.Received(0);
  }

  nativetest::runtimeFolder rt{nativetest::openRuntime()};
  vulkan::testWindow win{1200, 900};
  online::sessionFixture live;
  base::FakeClock clock;
  started st;
  shutdownSteps steps;
};

}  // namespace nativetest
