// The emote popup on a live session against the scripted server: a smiley,
// an emote and a direction chosen with clicks reach the wire as their
// requests.
#include <gtest/gtest.h>

#include "native/emote/emote.h"
#include "native/online/session.h"
#include "native/online/session_test_support.h"
#include "testkit/screen_frame.h"

namespace {

TEST(EmoteLive, ASmileyAnEmoteAndADirection) {
  online::sessionFixture live;
  live.onMap(7411, 100);
  {
    std::lock_guard lock(online::sessionProbe(*live.session).mu);
    live.live().Emotes = 1;
  }
  emote::Requests server{*live.session};
  testkit::ScreenFrame screen{742, 557};
  emote::Popup popup;
  popup.Learned = 1;
  popup.Facing = 0;
  // The banner's top is at 427 on this client area, so a popup point
  // (x, y) is the window pixel (19 + x, 365 + y).
  auto click = [&](double x, double y) {
    popup.Open = true;
    screen.in.X = int64_t(19 + x);
    screen.in.Y = int64_t(365 + y);
    screen.in.Clicked = true;
    const ui::Outcome out = popup.Frame(screen.Frame(), server, {});
    EXPECT_EQ(out.Status, "");
  };
  click(30, 30);           // smiley 7
  click(109 + 5, 10);      // emote 1
  click(289 + 5, 24 + 5);  // facing left
  EXPECT_EQ(live.written(), online::wire({"BS7", "eU1", "eD4"}));
}

}  // namespace
