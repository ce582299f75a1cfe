// The party column, the actor menu and the quick bar on a live session: each
// frame takes a snapshot, the requests go to the scripted game server, and
// the bytes it received are checked packet by packet.
#include <gtest/gtest.h>

#include <chrono>

#include "native/hud/actor_menu.h"
#include "native/hud/party.h"
#include "native/hud/quick_bar.h"
#include "native/hud/quick_items.h"
#include "native/online/session_test_support.h"
#include "native/panels/panels.h"
#include "testkit/item_dump.h"

namespace hud {
namespace {

constexpr int64_t self = online::sessionFixture::self;
constexpr int64_t potion = testkit::itemdump::potion;  // a consumable

window::Input input(bool clicked = false, bool left = false) {
  window::Input in;
  in.Width = 742;
  in.Height = 557;
  in.Clicked = clicked;
  in.Left = left;
  return in;
}

class HudLive : public testing::Test {
 protected:
  HudLive() {
    live.onMap(7, 61);
    std::lock_guard lock(online::sessionProbe(*live.session).mu);
    online::State& s = live.live();
    s.Name = "Bob";
    s.Self = self;
    s.Actors[self].Name = "Bob";
    s.Actors[self].Kind = 1;
  }
  online::State snapshot() { return live.session->Snapshot(); }
  base::Result<> apply(std::string_view packet) { return live.apply(packet); }

  online::sessionFixture live;
  // The session itself, as the game hands it to the HUD.
  online::Session& server = *live.session;
  ActorRequests actors{server, server, server, server, server, server};
};

TEST_F(HudLive, APartyFormedThroughTheDialogThenFollowedAndKicked) {
  Party party;
  auto frame = [&](double x, double y, window::Input in) {
    const online::State s = snapshot();
    const PartyContext c{.state = s, .available = true};
    return party.input(server, c, x, y, in);
  };
  // P opens the invite dialog; the name is typed, Enter sends it.
  window::Input p = input();
  p.Pressed.Add('P');
  frame(0, 0, p);
  ASSERT_TRUE(party.naming);
  window::Input typed = input();
  typed.Text = "Ann";
  frame(0, 0, typed);
  window::Input enter = input();
  enter.Pressed.Add(13);
  frame(0, 0, enter);
  EXPECT_FALSE(party.naming);
  EXPECT_EQ(party.notice, "");

  // Ann invites the player; Enter accepts.
  ASSERT_TRUE(apply("PIKAnn|Bob"));
  EXPECT_TRUE(frame(0, 0, input()).ring);
  frame(0, 0, enter);
  EXPECT_TRUE(party.answered);
  ASSERT_TRUE(apply("PR"));
  frame(0, 0, input());

  // The party as the server lists it, the player leading: Ann's row is the
  // second, at y 112; her actions menu opens to the column's left.
  ASSERT_TRUE(apply("PLK|7;Bob;12;7411;100|8;Ann;20;7411;120"));
  frame(0, 0, input());
  ASSERT_EQ(snapshot().Party.Members.size(), 2u);
  auto row = [&](int i) { return 112 + 17 * (i + 1) + 5.0; };
  frame(720, 115, input(true));
  ASSERT_EQ(party.selected, 8);
  frame(600, row(2), input(true));  // "Suivre le déplacement"
  frame(720, 115, input(true));
  frame(600, row(4), input(true));  // "Exclure du groupe"
  EXPECT_EQ(live.written(), online::wire({"PIAnn", "PA", "PF+8", "PV8"}));
}

TEST_F(HudLive, TheActorMenuInvitesTradesAndChallenges) {
  {
    std::lock_guard lock(online::sessionProbe(*live.session).mu);
    online::Actor& a = live.live().Actors[9];
    a.ID = 9;
    a.Name = "Aline";
    a.Kind = 1;
    a.Cell = 70;
  }
  const online::State s = snapshot();
  const online::Actor& a = s.Actors.at(9);
  const std::vector<ActorAction> rows = actorActions(s, a, nullptr);
  ASSERT_EQ(rows.size(), 5u);  // title, whisper, party, trade, duel
  const PopupBox box{100, 100, 150, 18};
  auto y = [](int i) { return 100 + 18 * i + 5; };
  for (int i : {2, 3, 4}) {
    ActorMenu m;
    m.open(9, 90, 90);
    window::Input press = input(true, true);
    press.X = 120;
    press.Y = y(i);
    m.input(&actors, &a, rows, box, press);
    window::Input release = press;
    release.Clicked = release.Left = false;
    const ActorMenu::Outcome out = m.input(&actors, &a, rows, box, release);
    EXPECT_EQ(out.message, "") << rows[size_t(i)].label;
  }
  EXPECT_EQ(live.written(), online::wire({"PIAline", "ER1|9", "GA9009"}));
}

// The banner of a 742 x 557 window: cell 1 at (518.35, 59.5), cell 2 at
// (546.35, 59.5).
class QuickLive : public HudLive {
 protected:
  QuickLive() {
    std::lock_guard lock(online::sessionProbe(*live.session).mu);
    online::State& s = live.live();
    s.Spells = {{.ID = 101, .Level = 1, .Slot = 1}, {.ID = 102, .Level = 1, .Slot = 2}};
    s.Items = {{.ID = 50, .Template = potion, .Quantity = 4, .Slot = 35}};
  }
  void gesture(double x, double y, bool clicked, bool left, int64_t ms = 16) {
    ++frames;
    now = now.Add(std::chrono::milliseconds(ms));
    const online::State s = snapshot();
    const QuickContext c{.state = s,
                         .layout = {.at = ui::StageFor(742, 557), .barSize = 10, .wide = &g.wide},
                         .frames = frames,
                         .itemTab = itemTab,
                         .selected = selected,
                         .mover = &server};
    window::Input in = input(clicked, left);
    const QuickOutcome out = g.gesture(c, now, x, y, in);
    EXPECT_EQ(out.message, "");
    // A click on an item cell of the banner reaches the press through the
    // cascade's keys-and-clicks step.
    if (!out.taken && itemTab && clicked) {
      QuickItems items{.state = s, .layout = c.layout, .panel = panel, .quick = quick, .session = &server};
      QuickItems::Outcome used;
      items.press(used, c.layout.slotAt(true, x, y), now, x, y, in);
      EXPECT_EQ(used.message, "");
    }
  }
  QuickGestures g;
  QuickBar quick;
  panels::Panel panel;
  int64_t frames = 0;
  int64_t selected = -1;
  bool itemTab = false;
  base::Time now{1, 1};
};

TEST_F(QuickLive, ASpellDraggedToAnotherCellAndAnItemDoubleClicked) {
  // A press on cell 1, dragged 4 units and more, released on cell 2.
  gesture(520, 60, true, true);
  gesture(530, 60, false, true);
  gesture(550, 62, false, true);
  gesture(550, 62, false, false);
  // The item tab: two clicks on cell 1 within 400 ms use the potion.
  itemTab = true;
  gesture(520, 60, true, false, 500);
  gesture(520, 60, true, false, 100);
  EXPECT_EQ(live.written(), online::wire({"SM101|2", "OU50"}));
}

}  // namespace
}  // namespace hud
