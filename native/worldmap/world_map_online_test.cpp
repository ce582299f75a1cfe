// The world map against a real session on the scripted game server: what
// its clicks and its party refresh write on the connection.
#include <gtest/gtest.h>

#include "internal/base/strings.h"
#include "native/online/session_test_support.h"
#include "native/worldmap/map_test_support.h"

namespace worldmap {
namespace {

// The map's requests sent to a live session.
struct live : Requests {
  // The same session fills both parts of Requests, so the packets a test reads back come from one
  // connection.
  explicit live(online::Session& s) : Requests{s, s} {}
};

// How many of the packets written are exactly packet.
size_t sentCount(const std::string& written, std::string_view packet) {
  // Pieces are compared whole, so counting "PW" does not pick up a longer packet that merely
  // begins with it.
  size_t n = 0;
  for (std::string_view p : base::Split(written, '\n')) {
    // After a split at the newline, a piece can open with a zero byte left over from the
    // separator. Without dropping it, later packets would differ from the expected text by that
    // one byte.
    if (p.starts_with('\0')) p.remove_prefix(1);
    if (p == packet) ++n;
  }
  return n;
}

// The map's frame on the session's snapshot.
void frame(mapRig& g, online::sessionFixture& f, live& r) {
  // Texts and vertices are emptied first, so that g.drew answers for this frame alone.
  g.batch.Vertices.clear();
  g.batch.ClearTexts();
  // s is a copy: setting Map changes what the map draws, not the session.
  online::State s = f.session->Snapshot();
  s.Map = 10340;
  g.state = s;
  g.m.Draw(g.batch, g.cat, g.in, g.state, g.clock.Now(), r);
  // A click lasts one frame. Left set, the next frame would take it for a second click and could
  // start the autopilot.
  g.in.Clicked = false;
}

void click(mapRig& g, online::sessionFixture& f, live& r, double px, double py) {
  g.at(px, py);
  g.in.Clicked = true;
  frame(g, f, r);
}

TEST(WorldMapOnline, ADoubleClickSendsTheAutopilotAndClosesTheWindow) {
  online::sessionFixture f;
  f.onMap(10340, 320);
  live r(*f.session);
  mapRig g;
  g.prepare();
  // (391 - 361) / 20 = 1.5 and (250 - 224.25) / 11.5 = 2.2, both rounded down, give the map named
  // in the packet.
  click(g, f, r, 391, 250);  // map (1, 2)
  g.wait(200);
  click(g, f, r, 391, 250);
  EXPECT_FALSE(g.m.Open);
  EXPECT_EQ(sentCount(f.written(), "BaP1,2"), 1u);
}

TEST(WorldMapOnline, CtrlClicksFollowTheMembersInTurnAndPositionsAreAskedEveryFiveSeconds) {
  online::sessionFixture f;
  f.onMap(10340, 320);
  {
    online::sessionProbe p = f.probe();
    // The block ends the lock before the frames below call on the session again.
    std::lock_guard lock(p.mu);
    p.state.Self = online::sessionFixture::self;
    // Members 8 and 9 share map 10341, so one flag stands for both and repeated clicks on it have
    // someone to move on to.
    p.state.Party.Members = {{.ID = online::sessionFixture::self, .Map = 10340, .Name = "Moi"},
                             {.ID = 8, .Map = 10341, .Name = "Aya"},
                             {.ID = 9, .Map = 10341, .Name = "Bo"}};
  }
  // Plays the server's part between clicks. The next choice is worked out from Following: 0 leads
  // to 8, 8 to 9, and 9, the last, to the packet that stops following 9.
  auto following = [&](int64_t id) {
    online::sessionProbe p = f.probe();
    std::lock_guard lock(p.mu);
    p.state.Party.Following = id;
  };
  live r(*f.session);
  mapRig g;
  g.prepare();
  g.in.Keys.Add(17);
  click(g, f, r, 400, 200);  // the flag of map (1, 0)
  EXPECT_TRUE(g.drew("1,0 (Aya)"));
  following(8);
  g.wait(1000);
  click(g, f, r, 400, 200);
  following(9);
  g.wait(1000);
  click(g, f, r, 400, 200);
  // The waits add up to 1000 + 1000 + 2999 = 4999 ms since the first frame, still too early. The
  // last millisecond makes the second request due.
  g.wait(2999);
  frame(g, f, r);
  g.wait(1);
  frame(g, f, r);
  const std::string sent = f.written();
  EXPECT_EQ(sentCount(sent, "PF+8"), 1u);
  EXPECT_EQ(sentCount(sent, "PF+9"), 1u);
  EXPECT_EQ(sentCount(sent, "PF-9"), 1u) << "past the last member";
  EXPECT_EQ(sentCount(sent, "PW"), 2u) << "one at the first frame, one five seconds later";
}

TEST(WorldMapOnline, TheSubscriptionFollowsTheWindowAndPrismsBecomeMarkers) {
  online::sessionFixture f;
  f.onMap(10340, 320);
  live r(*f.session);
  mapRig g;
  g.prepare();
  g.m.SyncConquest(r);
  // A repeated call with the window still open must not subscribe again, hence the single CWJ
  // below.
  g.m.SyncConquest(r);
  // Three prisms arrive, on 10341, 10342 and 424242. The last has no known place, so two points
  // follow the static ones.
  ASSERT_TRUE(f.apply("CW0|0|0|1,1,0,10341,0;2,2,0,10342,0;3,1,0,424242,0"));
  g.click(677, 28);  // show category 5
  frame(g, f, r);
  ASSERT_EQ(g.m.hints.points.size(), g.m.hints.static_ + 2) << "the prism of an unknown map is left out";
  EXPECT_EQ(g.m.hints.points.back().name, "Prisme (alignement 2)");
  g.press(27);
  g.m.SyncConquest(r);
  // Open again but with a dungeon set, the map must not send a second CWJ, nor a second CWV as it
  // is already unsubscribed.
  g.m.Open = true;
  g.m.dungeonIndex.dungeon.emplace();
  g.m.SyncConquest(r);  // a dungeon floor: still off
  const std::string sent = f.written();
  EXPECT_EQ(sentCount(sent, "CWJ"), 1u);
  EXPECT_EQ(sentCount(sent, "CWV"), 1u);
}

// One frame of the travel window on the session's snapshot.
void travelFrame(mapRig& g, online::sessionFixture& f, live& r) {
  g.batch.Vertices.clear();
  g.batch.ClearTexts();
  g.state = f.session->Snapshot();
  g.m.DrawTravel(g.batch, g.cat, r, g.in, g.state, g.clock.Now());
  g.in.Clicked = false;
  // Keys are cleared as well as the click, or Enter and Escape would act again on the following
  // frame.
  g.in.Pressed.Clear();
}

TEST(WorldMapOnline, APortailMenuConfirmsThenTravelsAndEscapeClosesIt) {
  online::sessionFixture f;
  f.onMap(10340, 320);
  {
    online::sessionProbe p = f.probe();
    std::lock_guard lock(p.mu);
    p.state.Ducats = 50;
  }
  ASSERT_TRUE(f.apply("WC10342|10342;80|10341;20|10340;0"));
  live r(*f.session);
  mapRig g;
  // The travel window draws without the map being open.
  g.m.Open = false;
  g.cat.Maps = {{10341, "Champs [1,0]"}, {10342, "Maison [2,0]"}, {10340, "Village [0,0]"}};
  g.prepare();
  travelFrame(g, f, r);
  const std::vector<std::string> t = g.texts();
  auto at = [&](const char* s) { return std::ranges::find(t, s) - t.begin(); };
  // The packet lists 10342 before 10341. The window orders the rows by name, so Champs comes
  // first.
  EXPECT_LT(at("Champs"), at("Maison"));
  EXPECT_LT(at("Maison"), at("Village"));
  g.at(181 + 100, 67 + 60);
  g.in.Clicked = true;
  travelFrame(g, f, r);
  EXPECT_TRUE(g.drew("Attention"));
  // The click has only raised the warning. Enter is what sends WU10341.
  g.in.Pressed.Add(13);
  travelFrame(g, f, r);
  // Escape writes WV and leaves the state alone, so the list is still drawn on that frame.
  g.in.Pressed.Add(27);
  travelFrame(g, f, r);
  EXPECT_TRUE(g.drew("Liste des portails connus")) << "until the server closes the menu";
  ASSERT_TRUE(f.apply("Wc|10341;5"));
  travelFrame(g, f, r);
  g.at(177 + 100, 35 + 73 + 10);
  g.in.Clicked = true;
  travelFrame(g, f, r);
  const std::string sent = f.written();
  EXPECT_EQ(sentCount(sent, "WU10341"), 1u);
  EXPECT_EQ(sentCount(sent, "WV"), 1u);
  EXPECT_EQ(sentCount(sent, "Wu10341"), 1u) << "a relais travels at once";
}

}  // namespace
}  // namespace worldmap
