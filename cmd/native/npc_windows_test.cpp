#include <gtest/gtest.h>

#include "native/npcui/ui_windows.h"
#include "native/online/session.h"
#include "native/online/session_test_support.h"
#include "testkit/screen_frame.h"

namespace {

// The NPC dialog answered on a live session: the click on an answer row
// reaches the scripted server as the dialog's answer packet.
TEST(NpcWindows, AnAnswerReachesTheServer) {
  online::sessionFixture live;
  live.onMap(7, 61);
  {
    std::lock_guard lock(online::sessionProbe(*live.session).mu);
    online::State& s = live.live();
    online::Actor& npc = s.Actors[-5];
    npc.ID = -5;
    npc.Kind = online::KindNPC;
    s.npc().Actor = -5;
    s.npc().Question = 3;
    s.npc().Answers = {7};
  }
  testkit::ScreenFrame screen(742, 557);
  screen.state = live.session->Snapshot();
  // The one-line question "..." and the answer row 20 below it.
  screen.in.X = 100;
  screen.in.Y = 162 + 32 + 5;
  screen.in.Clicked = true;
  online::Session& s = *live.session;
  npcui::Requests server{s, s, s, s, s, s, s, s, s, s};
  npcui::UI npc;
  ui::Frame& f = screen.Frame();
  ASSERT_TRUE(npc.Wants(f).Any());
  screen.owner.Take(&npc, npc.Wants(f));
  npc.Frame(f, server);
  EXPECT_EQ(npc.errorText, "");
  EXPECT_EQ(live.written(), online::wire({"DR3|7"}));
}

}  // namespace
