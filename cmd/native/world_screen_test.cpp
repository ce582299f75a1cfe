// The world screen's walk on its own, without the game record: the steps
// taken as they fall due, the walk's end acknowledged to the server or an
// exit reached offline, and a malformed approval dropped.
#include "cmd/native/world_screen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "internal/base/format.h"
#include "testkit/open_map.h"

namespace {

const base::Time start(1'700'000'000'000'000'000, 50'000'000'000);
// Sixty seconds is enough for every step of the short test walks to be due in one call.
const base::Time later = start.Add(std::chrono::seconds(60));

// Stands in for the server: each request is kept as a line of text and succeeds, so a test can
// compare kinds, order and cells at once. For paths only the length is kept, the starting cell
// included, so 61, 62, 63 reads "move 3".
struct recordingServer final : walkRequests {
  std::vector<std::string> sent;
  base::Result<> MoveAnimated(int64_t, const std::vector<int64_t>& path) override {
    sent.push_back(base::Sprintf("move %d", int64_t(path.size())));
    return {};
  }
  base::Result<> RedirectMove(int64_t, const std::vector<int64_t>& path) override {
    sent.push_back(base::Sprintf("redirect %d", int64_t(path.size())));
    return {};
  }
  base::Result<> FinishMove(int64_t cell) override {
    sent.push_back(base::Sprintf("finish %d", cell));
    return {};
  }
  base::Result<> FinishExit(int64_t cell) override {
    sent.push_back(base::Sprintf("exit %d", cell));
    return {};
  }
};

// Records what the walk reports back to its owner, with each call succeeding: steps and stations
// as counts, notices and exits with their contents.
struct recordingHooks final : walkHooks {
  int steps = 0;
  int stations = 0;
  std::vector<std::string> notices;
  std::vector<travel::Exit> exits;
  void stepped() override { ++steps; }
  void notice(const std::string& text) override { notices.push_back(text); }
  base::Result<> stationReached() override {
    ++stations;
    return {};
  }
  base::Result<> exitReached(const travel::Exit& to) override {
    exits.push_back(to);
    return {};
  }
};

// An open map 7 of width 15 with the player on cell 61.
worldScreen openScreen() {
  worldScreen s;
  // Entered offline, so cell 61 has to be walkable; otherwise enter would put the player on the
  // first walkable cell.
  s.enter(testkit::OpenMap(15, 17, 7), 61, false);
  return s;
}

TEST(WorldScreenWalk, StepsFallDueAndTheEndIsTold) {
  struct testCase {
    std::string name;
    bool online = false;
    // An exit on the walk's last cell, to map 9.
    bool exitAtEnd = false;
    bool station = false;
    std::vector<std::string> sent;
    int exitsReached = 0;
    int stations = 0;
  };
  const std::vector<testCase> cases = {
      {.name = "offline", .sent = {}},
      {.name = "offline onto an exit", .exitAtEnd = true, .sent = {}, .exitsReached = 1},
      {.name = "online", .online = true, .sent = {"move 3", "finish 63"}},
      {.name = "online onto an exit", .online = true, .exitAtEnd = true, .sent = {"move 3", "exit 63"}},
      {.name = "online with a use waiting",
       .online = true,
       .station = true,
       .sent = {"move 3", "finish 63"},
       .stations = 1},
  };
  for (const testCase& c : cases) {
    worldScreen s = openScreen();
    // Exits are looked up by map and then by cell; 63 is the last cell of the walk below.
    if (c.exitAtEnd) s.scene.exits[7][63] = {9, 5};
    recordingServer server;
    recordingHooks hooks;
    online::State state;
    // A null pointer is how the walk is told that it runs offline.
    walkRequests* to = c.online ? &server : nullptr;
    // The path starts with the player's own cell, which is not a step: 61, 62, 63 leaves the route
    // 62, 63.
    ASSERT_TRUE(s.walk.walk(s.scene, {61, 62, 63}, start, to, state)) << c.name;
    EXPECT_EQ(s.walk.route, (std::vector<int>{62, 63})) << c.name;
    EXPECT_EQ(state.Moving, c.online) << c.name;
    // Online the steps wait for the server's approval.
    state.MoveApproved = c.online;
    // The waiting use names this map and the walk's last cell, so it is carried out when the
    // player arrives there.
    if (c.station) s.scene.station = world::pendingStation{.mapID = 7, .cell = 63, .skill = 102};
    // Called with the walk's own starting time, so no step has had time to fall due.
    ASSERT_TRUE(s.walk.walkDue(s.scene, start, false, to, state, hooks)) << c.name;
    EXPECT_EQ(s.walk.pos, 61) << c.name << ": no step is due at once";
    // Both steps are overdue and taken in this one call, from 61 to 63, yet stepped() is reported
    // once.
    ASSERT_TRUE(s.walk.walkDue(s.scene, later, false, to, state, hooks)) << c.name;
    EXPECT_EQ(s.walk.pos, 63) << c.name;
    EXPECT_TRUE(s.walk.route.empty()) << c.name;
    EXPECT_EQ(hooks.steps, 1) << c.name << ": one step sound a frame";
    EXPECT_EQ(server.sent, c.sent) << c.name;
    // Only the offline walk reports an exit through the hook; online the server is sent "exit 63"
    // and the hook stays silent.
    EXPECT_EQ(int(hooks.exits.size()), c.exitsReached) << c.name;
    if (c.exitsReached > 0) EXPECT_EQ(hooks.exits[0], (travel::Exit{9, 5})) << c.name;
    EXPECT_EQ(hooks.stations, c.stations) << c.name;
    EXPECT_FALSE(state.MoveApproved) << c.name;
  }
}

TEST(WorldScreenWalk, AnEmptyPathIsRefusedAndASingleCellIsNoWalk) {
  worldScreen s = openScreen();
  online::State state;
  const base::Result<> none = s.walk.walk(s.scene, {}, start, nullptr, state);
  ASSERT_FALSE(none);
  EXPECT_EQ(none.error().Message(), "Chemin inaccessible");
  // A path holding just the player's own cell succeeds and leaves nothing to walk, unlike the
  // empty path, which is an error.
  EXPECT_TRUE(s.walk.walk(s.scene, {61}, start, nullptr, state));
  EXPECT_TRUE(s.walk.route.empty());
}

TEST(WorldScreenWalk, AMalformedApprovalIsDroppedAndAcknowledged) {
  worldScreen s = openScreen();
  // A leftover route and a pending redirect are set up first, so the checks below show that
  // dropping the approval clears them both.
  s.walk.route = {62};
  s.walk.redirect = true;
  online::Actor self;
  // The actor's MovePath is left empty, which makes the approval malformed; its cell, 61, is the
  // one acknowledged.
  self.Cell = 61;
  online::State state;
  state.MoveApproved = true;
  recordingServer server;
  recordingHooks hooks;
  s.walk.approvedWalk(s.scene, &self, server, state, start, hooks);
  EXPECT_TRUE(s.walk.route.empty());
  EXPECT_FALSE(s.walk.redirect);
  EXPECT_FALSE(state.MoveApproved);
  EXPECT_EQ(server.sent, (std::vector<std::string>{"finish 61"}));
  EXPECT_EQ(hooks.notices, (std::vector<std::string>{"invalid movement on map 7"}));
}

TEST(WorldScreenWalk, APositionOffTheMapGoesToTheFirstWalkableCell) {
  worldScreen s = openScreen();
  s.walk.pos = 100000;
  // The route belonged to the bad position, so it has to go together with it.
  s.walk.route = {62};
  // The return value is the cell that was dropped, here 100000, and -1 once the position is on the
  // map, as the second call shows.
  EXPECT_EQ(s.walk.dropBadCell(s.scene), 100000);
  EXPECT_EQ(s.walk.pos, firstWalkable(*s.scene.world));
  EXPECT_TRUE(s.walk.route.empty());
  EXPECT_EQ(s.walk.dropBadCell(s.scene), -1);
}

}  // namespace
