#include "native/worldmap/world_map.h"

#include <gtest/gtest.h>

#include "testkit/screen_frame.h"

namespace worldmap {
namespace {

// Keeps what the map and the travel window ask of the session.
class recorder : public Requests {
 public:
  base::Result<> UsePortail(int64_t map) override { return note("UsePortail " + std::to_string(map)); }
  base::Result<> ClosePortail() override { return note("ClosePortail"); }
  base::Result<> Autopilot(int64_t x, int64_t y) override {
    return note("Autopilot " + std::to_string(x) + "," + std::to_string(y));
  }
  base::Result<> WorldInfos(bool start) override { return note(start ? "WorldInfos on" : "WorldInfos off"); }
  base::Result<> note(std::string s) {
    sent.push_back(std::move(s));
    return {};
  }
  std::vector<std::string> sent;
};

TEST(WorldMap, ClosedWaypointWindowClosesALocatedMap) {
  online::State s;
  s.Map = 10340;
  Screen m;
  m.Open = true;
  m.travel = {true, 10340, false, 7};
  EXPECT_FALSE(m.TravelOpen(s));
  EXPECT_FALSE(m.Open);
  EXPECT_EQ(m.travel.origin, 0);
  m.Open = true;
  EXPECT_FALSE(m.TravelOpen(s));
  EXPECT_TRUE(m.Open) << "a map opened by the player stays";
}

TEST(WorldMap, WaypointWindowOfAnotherKindOrMapStartsANewView) {
  struct testCase {
    int64_t origin;
    bool relais;
    bool reset;
  } cases[] = {{10340, false, false}, {10341, false, true}, {10340, true, true}};
  for (const testCase& c : cases) {
    online::State s;
    s.Map = 10340;
    s.Portail.Open = true;
    Screen m;
    m.Open = true;
    m.travel = {true, c.origin, c.relais, 7};
    EXPECT_TRUE(m.TravelOpen(s));
    EXPECT_EQ(m.Open, !c.reset) << c.origin << c.relais;
    EXPECT_EQ(m.travel.located, !c.reset);
    EXPECT_EQ(m.travel.origin, 10340);
    EXPECT_FALSE(m.travel.relais);
  }
}

TEST(WorldMap, UpWhileOpenOrAtAWaypoint) {
  struct testCase {
    bool open, portail, wants;
  } cases[] = {{false, false, false}, {true, false, true}, {false, true, true}};
  for (const testCase& c : cases) {
    testkit::ScreenFrame s;
    s.state.Portail.Open = c.portail;
    Screen m;
    m.Open = c.open;
    ui::Frame& f = s.Frame();
    EXPECT_EQ(m.Wants(f).Any(), c.wants) << c.open << c.portail;
    recorder r;
    m.SyncConquest(r);
    EXPECT_TRUE(m.Frame(f, r).Status.empty());
    EXPECT_TRUE(r.sent.empty()) << "nothing is asked before the player acts";
    EXPECT_TRUE(testkit::DrawnTexts(s.batch).empty());
  }
}

}  // namespace
}  // namespace worldmap
