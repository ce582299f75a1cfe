/*
 * Drives the auction windows through simulated clicks and keys and compares the exact requests
 * written to the session with the expected wire text. A fixture fills the session's state directly
 * with one offer to buy or one listing to withdraw, then each frame copies that state into the
 * screen and lets the windows act on it. Server messages applied between frames show up at the
 * next snapshot. Every scenario builds its own fixture, so the written requests start afresh.
 */
#include <gtest/gtest.h>

#include "native/npcui/market_windows.h"
#include "native/online/session.h"
#include "native/online/session_test_support.h"
#include "testkit/screen_frame.h"

namespace {

constexpr int64_t enter = 13, escape = 27;

// The market's windows on a live session: each frame takes a snapshot, the
// requests go to the scripted server.
struct liveMarket {
  explicit liveMarket(bool selling) {
    screen.cat.Items = {{101, "Épée de bois"}, {102, "Épée courte"}};
    npc.trade.metadata[101].typeID = 5;
    npc.trade.metadata[102].typeID = 5;
    online::Item sword;
    sword.Template = 101;
    sword.Quantity = 1;
    npc.auction->art.index = {sword};
    live.onMap(7, 61);
    // The session's state is written directly here, so its mutex is held until the constructor
    // ends.
    std::lock_guard lock(online::sessionProbe(*live.session).mu);
    online::State& s = live.live();
    s.Ducats = 5000;
    s.Items = {{50, 101, 20, -1, ""}};
    online::Auction& a = s.npc().Auction;
    a.Open = true;
    a.Selling = selling;
    a.Actor = -9;
    a.MaxLevel = 50;
    a.MaxItems = 10;
    a.Tax = 2;
    a.Quantities = {1, 10, 100};
    a.Types = {5};
    if (selling) {
      a.Listings = {{{60, 102, 10, -1, ""}, 500, 3}};
    } else {
      a.Type = 5;
      a.Templates = {101};
      a.Template = 101;
      // The prices line up with Quantities: 50 for 1, 400 for 10 and 0 for 100. The purchase test
      // picks the second, hence "EHB7|2|400".
      a.Offers = {{7, "", {50, 400, 0}}};
    }
  }
  void frame() {
    screen.state = live.session->Snapshot();
    ui::Frame& f = screen.Frame();
    // A failed assertion leaves only this helper, not the test, and the input below is then not
    // cleared.
    ASSERT_TRUE(npc.Wants(f).Any());
    screen.owner.Take(&npc, npc.Wants(f));
    npc.Frame(f, server);
    // Clicks, keys and text last one frame, while the pointer stays where the last click put it.
    screen.in.Clicked = false;
    screen.in.Pressed.Clear();
    screen.in.Text.clear();
  }
  void click(int64_t x, int64_t y) {
    screen.in.X = x;
    screen.in.Y = y;
    screen.in.Clicked = true;
    frame();
  }
  void press(int64_t key) {
    screen.in.Pressed.Add(key);
    frame();
  }

  // Members are built in this order: s and server refer to the session that live owns, so live
  // must stay first.
  online::sessionFixture live;
  testkit::ScreenFrame screen{742, 557};
  online::Session& s = *live.session;
  npcui::Requests server{s, s, s, s, s, s, s, s, s, s};
  npcui::UI npc;
};

TEST(MarketLive, PurchaseAfterTheQuestion) {
  liveMarket m(false);
  m.frame();
  m.click(474, 266);
  m.click(650, 266);
  ASSERT_TRUE(m.npc.auction->state.buy.confirm);
  m.press(enter);
  EXPECT_EQ(m.npc.errorText, "");
  EXPECT_EQ(m.live.written(), online::wire({"EHP101", "EHB7|2|400"}));
}

TEST(MarketLive, RepricedByTheServerBeforeTheAnswer) {
  liveMarket m(false);
  m.frame();
  m.click(474, 266);
  m.click(650, 266);
  // The price of the second lot goes from 400 to 450 while the question is open, so Enter must not
  // buy at either price.
  ASSERT_TRUE(m.live.apply("EHm+7|101||50|450|"));
  m.frame();
  EXPECT_EQ(m.npc.auction->state.buy.dialog, "Cette offre n'est plus disponible à ce prix.");
  m.press(enter);
  EXPECT_EQ(m.live.written(), online::wire({"EHP101"})) << "no purchase";
}

TEST(MarketLive, SearchSaleWithdrawalAndSwitch) {
  {
    liveMarket m(false);
    m.frame();
    m.click(540, 410);
    m.frame();
    // Both catalogue names contain this word, but the request names 101, the one the fixture lists
    // in Templates.
    m.screen.in.Text = "Épée";
    m.frame();
    m.press(enter);
    EXPECT_TRUE(m.npc.auction->state.buy.waiting) << m.npc.errorText;
    EXPECT_EQ(m.live.written(), online::wire({"EHS5|101"}));
  }
  {
    liveMarket m(true);
    m.frame();
    m.click(600, 192);
    m.frame();
    m.screen.in.Text = "75";
    m.frame();
    m.press(enter);
    m.press(enter);
    EXPECT_EQ(m.npc.errorText, "");
    EXPECT_EQ(m.live.written(), online::wire({"EHP101", "EMO+50|1|75"}));
  }
  {
    liveMarket m(true);
    m.frame();
    m.click(60, 192);
    m.frame();
    m.press(enter);
    m.click(284, 412);
    m.press(escape);
    // The withdrawal carries the listing's item 60 and its quantity 10, both from the fixture.
    EXPECT_EQ(m.live.written(), online::wire({"EHP102", "EMO-60|10", "EV"}));
  }
  {
    liveMarket m(true);
    m.frame();
    m.click(100, 410);
    EXPECT_EQ(m.live.written(), online::wire({"ER11|-9"}));
  }
}

}  // namespace
