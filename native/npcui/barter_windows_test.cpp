/*
 * Checks the exchange and invitation windows by running frames of the NPC host and looking at the
 * text drawn, the requests a recording server received and the state the host keeps. The fixture
 * fills the game state and aims the pointer in window coordinates; input is set first and takes
 * effect in the next frame. The server gives no replies, so a test that sends several requests
 * raises Ack or sets Accepted by hand to end the wait. The offer review and the bag calculation
 * are also tested directly, without a window.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "native/npcui/npc_test_support.h"

namespace npcui {
namespace {

using std::chrono::milliseconds;
constexpr int64_t escape = 27, enter = 13, ctrl = 17;

// Slot -1 marks an item lying in the bag; one with a slot, such as the 4 used below, is not
// available for an offer.
online::Item item(int64_t id, int64_t tmpl, int64_t quantity = 1) { return {id, tmpl, quantity, -1, ""}; }

TEST(OfferReview, AnyChangeRestartsTheThreeSeconds) {
  online::NPC base;
  base.Actor = -5;
  base.Give = {item(1, 1, 2)};
  base.Receive = {item(2, 3)};
  base.GiveDucats = 5;
  base.ReceiveDucats = 7;
  struct testCase {
    const char* name;
    void (*change)(online::NPC&);
    bool blinks;
  } cases[] = {
      {"nothing", [](online::NPC&) {}, false},
      {"an offered quantity", [](online::NPC& n) { n.Give[0].Quantity = 3; }, false},
      {"offered effects", [](online::NPC& n) { n.Give[0].Effects = "64#1"; }, false},
      {"an offered slot", [](online::NPC& n) { n.Give[0].Slot = 2; }, false},
      {"a received template", [](online::NPC& n) { n.Receive[0].Template = 4; }, false},
      {"a received id", [](online::NPC& n) { n.Receive[0].ID = 9; }, false},
      {"one more received item", [](online::NPC& n) { n.Receive.push_back(item(3, 3)); }, false},
      {"own ducats", [](online::NPC& n) { n.GiveDucats = 6; }, false},
      {"the other side's ducats", [](online::NPC& n) { n.ReceiveDucats = 8; }, true},
      {"the counterpart", [](online::NPC& n) { n.Actor = 8; }, false},
  };
  const base::Time t0(0, 1'000'000'000);
  for (const testCase& c : cases) {
    offerReview r;
    EXPECT_FALSE(r.update(t0, base)) << "the first review starts the period";
    EXPECT_FALSE(r.update(t0.Add(milliseconds(2999)), base)) << c.name;
    const base::Time t1 = t0.Add(milliseconds(3000));
    EXPECT_TRUE(r.update(t1, base)) << c.name;
    // Kept from before the change, to tell a new blink from one the first review may have set.
    const base::Time firstBlink = r.blink;
    online::NPC changed = base;
    c.change(changed);
    const bool same = std::string_view(c.name) == "nothing";
    // The change comes at the very moment the offers became stable, so it must take the stability
    // back in the same call.
    EXPECT_EQ(r.update(t1, changed), same) << c.name;
    EXPECT_EQ(r.update(t1.Add(milliseconds(2999)), changed), same) << c.name;
    EXPECT_TRUE(r.update(t1.Add(milliseconds(3000)), changed)) << c.name;
    EXPECT_EQ(r.blink, c.blinks ? t1 : firstBlink) << c.name;
  }
}

TEST(Available, TheBagLessWhatIsOffered) {
  // Item 12 sits in slot 4 and is therefore missing from all the results, even with nothing
  // offered.
  const std::vector<online::Item> bag = {item(10, 1, 10), item(11, 2, 1), {12, 3, 1, 4, ""}, item(13, 4, 2)};
  struct testCase {
    const char* name;
    std::vector<online::Item> offered;
    std::vector<online::Item> want;
  } cases[] = {
      {"nothing offered", {}, {item(10, 1, 10), item(11, 2, 1), item(13, 4, 2)}},
      {"part of a stack", {item(10, 1, 4)}, {item(10, 1, 6), item(11, 2, 1), item(13, 4, 2)}},
      {"a whole stack", {item(10, 1, 10), item(13, 4, 1)}, {item(11, 2, 1), item(13, 4, 1)}},
      {"an id the bag lacks", {item(99, 1, 4)}, {item(10, 1, 10), item(11, 2, 1), item(13, 4, 2)}},
  };
  // An offer is subtracted by id: 10 less 4 leaves a stack of 6, and 10 less 10 leaves no entry at
  // all. An unknown id changes nothing.
  for (const testCase& c : cases) EXPECT_EQ(available(bag, c.offered), c.want) << c.name;
}

// A barter with the NPC -5 "Marchand", or a trade with the player 8 "Bob",
// for "Alice" with 100 ducats.
struct barterFixture : hostFixture {
  explicit barterFixture(bool player = false) {
    cat.NPCs[100] = "Marchand";
    cat.Items = {{1, "Pain"}, {2, "Bois"}, {3, "Épée"}};
    npc(-5, 100);
    state.Actors[8].ID = 8;
    state.Actors[8].Name = "Bob";
    online::NPC& n = state.npc();
    n.Barter = true;
    n.PlayerTrade = player;
    n.Actor = player ? 8 : -5;
    state.Name = "Alice";
    state.Ducats = 100;
  }
  // Cell k of the bag (1), the own offer (2) or the other side's (0).
  void cellAt(int side, int k) {
    if (side == 1) {
      // The centre of a 32 pixel cell in rows of nine: k = 1 gives (465, 159), and k = 9 starts
      // the second row.
      point(417 + 32 * (k % 9) + 16, 143 + 32 * (k / 9) + 16);
    } else {
      // Offers have seven cells across, about 38.3 pixels apart, and the tests use the first row
      // alone.
      point((side == 0 ? 39 : 431) + 268.0 / 7 * k + 16, 303 + 19);
    }
  }
  // Aims and clicks again for the second frame, so that both clicks hit the same cell.
  void doubleClick(int side, int k) {
    for (int i = 0; i < 2; ++i) {
      cellAt(side, k);
      in.Clicked = true;
      frame();
    }
  }
  void answer(std::string_view text) {
    in.Text = std::string(text);
    press(enter);
    frame();
  }
  void later(int64_t ms) { clock.Advance(milliseconds(ms)); }
  // The middle of the accept button, which spans 610 to 730 and 389 to 409. Modifier takes the
  // same place in a player trade.
  void accept() { click(670, 399); }
};

TEST(Barter, TheOtherSidesDucatsBlinkAfterAChange) {
  barterFixture f;
  ASSERT_TRUE(f.prepare());
  f.frame();
  // Lets a blink set by the first review run out, so that the change below is the one measured.
  f.later(5000);
  // Finds the amount by its grouped text. If it is not drawn, the default colour is compared
  // instead.
  auto tint = [&] {
    const std::optional<testkit::SeenText> t = testkit::FindText(f.b, "1 234");
    return t ? t->Tint : view::Colour{};
  };
  f.state.npc().ReceiveDucats = 1234;
  struct phase {
    int64_t after;
    // The times are added up, so the frames fall at 0, 100, 250, 450, 650, 850 and 1050 ms: lit in
    // the first, third and fifth 200 ms, and dark after the second is over.
    bool lit;
  } phases[] = {{0, true}, {100, true}, {150, false}, {200, true}, {200, false}, {200, true}, {200, false}};
  for (const phase& p : phases) {
    f.later(p.after);
    f.frame();
    EXPECT_EQ(tint(), p.lit ? white : olive) << p.after;
  }
  f.later(5000);
  f.state.npc().Receive = {item(2, 3)};
  f.frame();
  EXPECT_EQ(tint(), olive) << "a change of items alone does not blink";
}

TEST(Barter, AcceptingWaitsForStableOffers) {
  barterFixture f;
  f.state.npc().NPCReady = true;
  ASSERT_TRUE(f.prepare());
  f.frame();
  // The period began with the frame above, so this click comes at 2.9 s and the one below at
  // exactly 3 s.
  f.later(2900);
  f.accept();
  f.frame();
  EXPECT_TRUE(f.server.calls.empty()) << "just before 3 s";
  f.later(100);
  f.accept();
  f.frame();
  EXPECT_EQ(f.server.calls, std::vector<std::string>{"AcceptBarter"});
  EXPECT_TRUE(f.host.trade.state.pending);
  // Ack stays as it was, so acceptance alone has to end the wait here.
  f.state.npc().Accepted = true;
  f.frame();
  EXPECT_FALSE(f.host.trade.state.pending) << "an NPC barter ends the wait once accepted";
  EXPECT_TRUE(f.saw("Échange accepté."));
  f.save("npc_barter_accepted");
}

// A layer above that holds the pointer leaves the windows nothing to hover:
// the weight gauge's tooltip shows only to the holder of the pointer.
TEST(NpcBarter, HoversOnlyWithThePointer) {
  barterFixture f;
  f.state.Weight = 30;
  f.state.MaxWeight = 200;
  ASSERT_TRUE(f.prepare());
  // A point on the weight gauge, which starts at (485, 122).
  f.point(500, 126);
  const int above = 0;
  for (const bool held : {true, false}) {
    f.b.Vertices.clear();
    ui::Capture owner(f.in);
    // The other owner has to take the pointer before the host asks for it, as a layer drawn above
    // would.
    if (!held) owner.Take(&above, {.Pointer = true});
    ui::Frame fr{f.in, f.state, f.b, f.cat, nullptr, ui::StageFor(742, 557), f.clock.Now(), owner};
    owner.Take(&f.host, f.host.Wants(fr));
    f.host.Frame(fr, f.server);
    EXPECT_EQ(f.saw("30 / 200 livres"), held) << (held ? "held" : "taken above");
  }
}

// Keeps the record a readiness request carried.
struct readiness : recorder {
  std::vector<online::NPC> shown;
  base::Result<> SetTradeReady(const online::NPC& n, bool r) override {
    // Copies the record, because the test goes on to change the same state in place.
    shown.push_back(n.Clone());
    return recorder::SetTradeReady(n, r);
  }
};

TEST(PlayerTrade, ReadinessCarriesTheOffersShown) {
  barterFixture f(true);
  readiness server;
  f.state.npc().Give = {item(10, 1, 2)};
  f.state.Items = {item(10, 1, 5)};
  ASSERT_TRUE(f.prepare());
  // The fixture's own frame would send to its plain recorder, so this one passes the server that
  // keeps the records.
  auto frame = [&] {
    f.b.Vertices.clear();
    ui::Capture owner(f.in);
    ui::Frame fr{f.in, f.state, f.b, f.cat, nullptr, ui::StageFor(742, 557), f.clock.Now(), owner};
    owner.Take(&f.host, f.host.Wants(fr));
    const ui::Outcome out = f.host.Frame(fr, server);
    // A click or key press lasts one frame; left set, it would act again in the next.
    f.in.Clicked = false;
    f.in.Pressed.Clear();
    return out;
  };
  frame();
  f.later(3000);
  f.accept();
  frame();
  ASSERT_EQ(server.calls, std::vector<std::string>{"SetTradeReady 1"});
  EXPECT_EQ(server.shown[0].Give, f.state.npc().Give);
  // In a player trade Accepted does not end the wait, so a new Ack is needed before Modifier can
  // be used.
  f.state.npc().Ack++;
  f.state.npc().Accepted = true;
  f.state.npc().Give[0].Quantity = 3;  // the other side sees a change; we stay accepted
  frame();
  EXPECT_TRUE(f.saw("Offre validée. En attente de Bob."));
  EXPECT_TRUE(f.saw("Modifier"));
  // No time has passed since the quantity changed, so the offers are not stable and accepting anew
  // would be refused.
  f.accept();
  frame();
  EXPECT_EQ(server.calls.back(), "SetTradeReady 0") << "Modifier works while the offers move";
  f.click(540, 399);
  EXPECT_EQ(frame().Whisper, "Bob");
}

TEST(Barter, TheBagTheOwnOfferAndTheOtherSide) {
  barterFixture f;
  f.state.Items = {item(10, 1, 10), item(11, 2, 3)};
  f.state.npc().Give = {item(10, 1, 4)};
  f.state.npc().Receive = {item(30, 3)};
  ASSERT_TRUE(f.prepare());
  f.frame();
  // 10 in the bag less the 4 offered.
  EXPECT_TRUE(f.saw("6")) << "the bag less the offered";

  f.doubleClick(1, 0);
  EXPECT_EQ(f.server.calls, std::vector<std::string>{"BarterItem 10 1"});
  // Ends the wait for the first request; without it the exchange stays locked and the next double
  // click sends nothing.
  f.state.npc().Ack++;
  f.in.Keys.Add(ctrl);
  f.doubleClick(2, 0);
  f.in.Keys.Clear();
  EXPECT_EQ(f.server.calls.back(), "BarterItem 10 -4") << "Ctrl takes the whole offered stack back";
  f.state.npc().Ack++;

  f.server.calls.clear();
  f.doubleClick(0, 0);
  EXPECT_TRUE(f.server.calls.empty()) << "the other side's offer is never moved";
  EXPECT_EQ(f.host.chosen, (selection{0, 30, 3, false})) << "but is selected";
  f.frame();
  EXPECT_TRUE(f.saw("Épée")) << "in the viewer";

  // A drag from the other side's offer is dropped at once.
  f.cellAt(0, 0);
  // A press with the button held is what arms a drag, unlike the plain clicks above.
  f.in.Left = f.in.Clicked = true;
  f.frame();
  EXPECT_FALSE(f.host.trade.state.held.armed);
  f.in.Left = false;

  // A stack dragged into the own offer asks how many, from 1.
  f.host.trade.state.lastPick = {};
  f.cellAt(1, 1);
  f.in.Left = f.in.Clicked = true;
  f.frame();
  // A point inside the own offer's window; the drop follows when the button is let go in the next
  // frame.
  f.point(500, 340);
  f.frame();
  f.in.Left = false;
  f.frame();
  ASSERT_TRUE(f.host.Asking());
  // Item 11 is a stack of 3, so the popup opens, and it starts from 1 and not from the whole
  // stack.
  EXPECT_EQ(f.host.trade.state.ask.text, "1");
  f.press(escape);
  f.frame();
  // Escape went to the popup alone: no item moved, and no CloseNPC was sent either.
  EXPECT_TRUE(f.server.calls.empty()) << "a cancelled popup";

  f.state.npc().Give = {item(10, 1, 10)};
  f.frame();
  EXPECT_FALSE(f.saw("Pain")) << "a stack wholly offered leaves the bag";
}

TEST(Barter, NothingMovesWhileAcceptedOrWaiting) {
  for (bool accepted : {true, false}) {
    barterFixture f;
    f.state.Items = {item(10, 1, 10)};
    f.state.npc().Accepted = accepted;
    f.host.trade.state.pending = !accepted;
    ASSERT_TRUE(f.prepare());
    f.doubleClick(1, 0);
    // The own ducats box, which would open the amount popup if the exchange were not locked.
    f.click(500, 287);
    f.frame();
    EXPECT_TRUE(f.server.calls.empty()) << accepted;
    EXPECT_FALSE(f.host.Asking()) << accepted;
  }
}

TEST(Barter, TheDucatsPopupClampsToTheDucatsHeld) {
  barterFixture f;
  f.state.npc().GiveDucats = 10;
  ASSERT_TRUE(f.prepare());
  f.click(500, 287);
  f.frame();
  ASSERT_TRUE(f.host.Asking());
  EXPECT_EQ(f.host.trade.state.ask.text, "10");
  f.answer("500");
  // The fixture holds 100 ducats, so the answer of 500 is cut to 100.
  EXPECT_EQ(f.server.calls, std::vector<std::string>{"BarterDucats 100"});
  f.state.npc().Ack++;
  // The state still offers 10, since the recorder does not apply requests, so the answer 10 below
  // changes nothing and is not sent.
  f.click(500, 287);
  f.frame();
  f.answer("10");
  EXPECT_EQ(f.server.calls.size(), 1u) << "the amount already offered";
}

TEST(Barter, StatusPrecedence) {
  struct testCase {
    const char* name;
    bool player, accepted, pending, ready, offered;
    const char* message;
    const char* want;
  } cases[] = {
      {"trade accepted", true, true, false, true, true, "x", "Offre validée. En attente de Bob."},
      {"trade accepted, waiting", true, true, true, false, false, "", "Échange accepté."},
      {"barter accepted", false, true, false, false, false, "", "Échange accepté."},
      {"waiting", false, false, true, true, true, "x", "En attente du serveur..."},
      {"message", false, false, false, true, true, "Objet refusé", "Objet refusé"},
      {"ready", false, false, false, true, true, "", "Offre acceptée par Marchand."},
      {"empty", false, false, false, false, false, "", "Glissez vos objets vers votre offre."},
  };
  // Several rows set conditions for more than one status, so they check which one wins: a message
  // goes before readiness, and waiting before both.
  for (const testCase& c : cases) {
    barterFixture f(c.player);
    online::NPC& n = f.state.npc();
    n.Accepted = c.accepted;
    n.NPCReady = c.ready;
    n.Message = c.message;
    // Five ducats count as an offer, which is enough to keep the hint for an empty one away.
    if (c.offered) n.GiveDucats = 5;
    ASSERT_TRUE(f.prepare());
    f.frame();  // a new trade partner resets the exchange state
    f.host.trade.state.pending = c.pending;
    f.frame();
    EXPECT_TRUE(f.saw(c.want)) << c.name << ": " << testing::PrintToString(f.seen());
  }
  barterFixture f;
  f.state.npc().GiveDucats = 5;
  ASSERT_TRUE(f.prepare());
  f.frame();
  EXPECT_FALSE(f.saw("Glissez vos objets vers votre offre.")) << "an offer has no status";
}

TEST(TradeInvite, BothSidesOfTheInvitation) {
  struct testCase {
    bool incoming;
    double x;
    const char* want;
  } cases[] = {
      {true, 275, "AcceptTrade"},
      {true, 371, "CloseNPC"},
      {false, 275, "CloseNPC"},
  };
  for (const testCase& c : cases) {
    barterFixture f(true);
    online::NPC& n = f.state.npc();
    // The fixture starts with an open trade, which has to be off for the invitation to be the
    // window shown.
    n.Barter = n.PlayerTrade = false;
    n.TradeInvite = true;
    n.Incoming = c.incoming;
    ASSERT_TRUE(f.prepare());
    f.frame();
    EXPECT_TRUE(f.saw(c.incoming ? "Oui" : "Annuler")) << c.want;
    EXPECT_EQ(f.saw("Non"), c.incoming);
    // At x 275 lies the left button, Oui or Annuler, and at 371 lies Non, which exists for an
    // incoming invitation alone.
    f.click(c.x, 240);
    f.frame();
    EXPECT_EQ(f.server.calls, std::vector<std::string>{c.want}) << c.incoming << " " << c.x;
    // The message button answers through the frame's outcome and sends the server nothing.
    f.click(467, 240);
    EXPECT_EQ(f.frame().Whisper, "Bob");
    // Each direction has one row with x at 275, so one picture is saved for each.
    if (c.x == 275) f.save(c.incoming ? "npc_trade_invite_incoming" : "npc_trade_invite_outgoing");
  }
}

TEST(ExchangeWindows, EscapeClosesEveryVariant) {
  struct testCase {
    const char* name;
    void (*set)(online::NPC&);
  } cases[] = {
      {"shop", [](online::NPC& n) { n.Shop = true; }},
      {"bank", [](online::NPC& n) { n.Bank = true; }},
      {"barter", [](online::NPC& n) { n.Barter = true; }},
      {"trade", [](online::NPC& n) { n.Barter = n.PlayerTrade = true; }},
      {"incoming invitation", [](online::NPC& n) { n.TradeInvite = n.Incoming = true; }},
      {"outgoing invitation", [](online::NPC& n) { n.TradeInvite = true; }},
  };
  for (const testCase& c : cases) {
    barterFixture f;
    // The fixture opens a barter, so it is closed first and each row sets just its own window.
    f.state.npc().Barter = false;
    c.set(f.state.npc());
    f.state.Items = {item(10, 1)};
    ASSERT_TRUE(f.prepare());
    // With an item selected, Escape must still close the window at once and not merely clear the
    // selection.
    f.host.chosen = {1, 10, 1, false};
    f.press(escape);
    f.frame();
    // The whole list is compared, so a second CloseNPC or any other request in that frame would
    // fail too.
    EXPECT_EQ(f.server.calls, std::vector<std::string>{"CloseNPC"}) << c.name;
  }
}

}  // namespace
}  // namespace npcui
