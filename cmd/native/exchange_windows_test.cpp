/*
 * Plays shop, bank, barter and player trades through the exchange windows against a live session.
 * Packets fed with apply stand for the server's side, clicks and typed answers for the player's,
 * and the texts drawn and the bytes written are what gets checked. An action leaves the window
 * waiting until the server's acknowledgement is applied, so the order of clicks and packets
 * matters.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "cmd/native/npc_live_test_support.h"

namespace {

constexpr int64_t ctrl = 17;

// A map with an NPC (-3) and Bob (8); Alice carries two stacks and 50
// ducats.
struct liveExchange : nativetest::liveNPC {
  // The session's mutex is held while its state is filled in. Item 12 is the stack of 5 of kind
  // 1734, item 13 a single 99.
  liveExchange() {
    std::lock_guard lock(online::sessionProbe(*live.session).mu);
    online::State& s = live.live();
    online::Actor& npc = s.Actors[-3];
    npc.ID = -3;
    npc.Kind = online::KindNPC;
    online::Actor& bob = s.Actors[8];
    bob.ID = 8;
    bob.Name = "Bob";
    s.Name = "Alice";
    s.Ducats = 50;
    s.Items = {{12, 1734, 5, -1, ""}, {13, 99, 1, -1, ""}};
  }
};

TEST(ExchangeWindows, AShopVisit) {
  liveExchange x;
  // Kind 100 costs 20 and kind 1734 sells for 8; kind 200, offered below, is left without a price
  // on purpose.
  x.npc.prices = {{100, 20}, {1734, 8}};
  x.apply("ECK0|-3");
  x.apply("Xresale|0.5");
  x.apply("EL100;|200;");
  x.frame();

  x.click(8 + 60, 207 + 10);    // the first offer
  x.click(229 + 60, 342 + 10);  // "Acheter"
  ASSERT_TRUE(x.npc.Asking());
  // 3 at 20 make 60, more than the 50 ducats, so nothing is sent; 2 make 40 and pass.
  x.answer("3");
  x.frame();
  EXPECT_TRUE(x.drew("Tu n'as pas assez de ducats pour réaliser cette action.")) << "50 ducats at 20";
  // The offer is still selected after the refusal, so the button alone asks again.
  x.click(229 + 60, 342 + 10);
  x.answer("2");
  x.frame();
  EXPECT_TRUE(x.drew("En attente du serveur..."));
  x.apply("EBK");
  x.frame();
  EXPECT_TRUE(x.drew("Achat effectué.")) << "the server's message after its acknowledgement";

  x.click(539 + 60, 207 + 10);  // the carried stack of 5
  x.click(392 + 60, 342 + 10);  // "Vendre"
  ASSERT_TRUE(x.npc.Asking());
  x.answer("3");
  x.apply("ESK");
  x.frame();

  x.click(8 + 60, 207 + 30);  // an offer without a price
  x.click(229 + 60, 342 + 10);
  EXPECT_FALSE(x.npc.Asking());
  EXPECT_EQ(x.live.written(), online::wire({"EB100|2", "ES12|3"}));
}

TEST(ExchangeWindows, ABankVisit) {
  liveExchange x;
  x.apply("ECK5");
  // The numbers of the stored item are hexadecimal: 1e is item 30, as in EMO-30 below, and 64 is
  // kind 100.
  x.apply("ELO1e~64~4~~;G20");
  x.frame();
  // The centre of cell k in a row of 32-pixel cells; side 0 is the bank, side 1 the carried items.
  // Cell (1, 0) gives (566, 176.5).
  auto cell = [&](int side, int k) { return std::pair{(side == 0 ? 20 : 550) + 32.0 * k + 16, 160.5 + 16}; };
  auto doubleClick = [&](int side, int k) {
    const auto [cx, cy] = cell(side, k);
    x.click(cx, cy);
    x.click(cx, cy);
  };
  x.screen.in.Keys.Add(ctrl);
  doubleClick(1, 0);  // the whole carried stack of 5
  x.screen.in.Keys.Clear();
  x.apply("EsKO+12|5|1734|");
  x.frame();
  EXPECT_TRUE(x.drew("Transfert effectué."));
  // Forgets the last pick, so that the press below starts afresh.
  x.npc.trade.state.lastPick = {};

  // The stored item (64, 4 of them) dragged onto the carried side: 2 of 4.
  const auto [sx, sy] = cell(0, 0);
  // The button stays down over the press and the move; letting it go over the other side is what
  // raises the question.
  x.screen.in.Left = true;
  x.click(sx, sy);
  x.screen.in.X = 600;
  x.screen.in.Y = 300;
  x.frame();
  x.screen.in.Left = false;
  x.frame();
  ASSERT_TRUE(x.npc.Asking());
  x.answer("2");
  x.apply("EsKG20");

  x.click(20 + 100, 400);  // the bank's 20 ducats
  x.answer("15");
  x.apply("EsKG5");
  // The carried ducats still count 50 here, as no packet has changed them since the withdrawal.
  x.click(550 + 100, 400);  // the carried 50
  x.answer("50");
  EXPECT_EQ(x.live.written(), online::wire({"EMO+12|5", "EMO-30|2", "EMG-15", "EMG+50"}));
}

TEST(ExchangeWindows, AnNPCBarterAcceptedAfterTheReview) {
  liveExchange x;
  x.apply("ECK2|-3");
  x.frame();
  // The carried stack of 5, Ctrl and double click, into the own offer.
  x.screen.in.Keys.Add(ctrl);
  x.click(417 + 16, 143 + 16);
  x.click(417 + 16, 143 + 16);
  x.screen.in.Keys.Clear();
  x.apply("EMKO+12|5");
  x.click(500, 287);  // own ducats
  x.answer("10");
  x.apply("EMKG10");
  x.apply("EmKO+40|1|100|");
  x.apply("EK1-3");
  x.frame();
  // The two clicks come 2.5 s and 3 s after the last change of the offers, yet a single EK is
  // expected.
  x.screen.clock.Advance(std::chrono::milliseconds(2500));
  x.click(670, 399);
  x.screen.clock.Advance(std::chrono::milliseconds(500));
  x.click(670, 399);
  EXPECT_EQ(x.npc.errorText, "");
  EXPECT_EQ(x.live.written(), online::wire({"EMO+12|5", "EMG10", "EK"}));
}

TEST(ExchangeWindows, APlayerTradeFromTheInvitation) {
  liveExchange x;
  x.apply("ERK8|7|1");
  x.frame();
  EXPECT_TRUE(x.drew("Oui"));
  x.click(231 + 44, 230 + 10);
  x.apply("ECK1");
  x.frame();
  // Without Ctrl a double click offers one piece of the stack, not all 5.
  x.click(417 + 16, 143 + 16);
  x.click(417 + 16, 143 + 16);
  x.apply("EMKO+12|1");
  x.screen.clock.Advance(std::chrono::seconds(3));
  x.frame();
  x.click(670, 399);
  x.apply("EK17");
  x.frame();
  EXPECT_TRUE(x.drew("Offre validée. En attente de Bob."));
  // The first 14 bytes are these two packets with their endings; what the later click sent is not
  // compared.
  EXPECT_EQ(x.live.written().substr(0, 14), online::wire({"EA", "EMO+12|1"}));
}

TEST(ExchangeWindows, ARefusalShowsAsTheErrorTooltip) {
  liveExchange x;
  x.apply("ECK2|-3");
  x.frame();
  x.click(500, 287);
  x.answer("10");
  x.frame();
  // The answer above still awaits the server, so this click must raise no question.
  x.click(500, 287);
  EXPECT_FALSE(x.npc.Asking()) << "waiting";
  x.npc.trade.state.pending = false;  // the window's wait ended, the session's has not
  x.click(500, 287);
  x.answer("20");
  EXPECT_EQ(x.npc.errorText, "échange indisponible ou en cours");
  x.frame();
  EXPECT_TRUE(x.drew("échange indisponible ou en cours"));
  EXPECT_FALSE(x.npc.trade.state.pending) << "a refusal starts no wait";
}

}  // namespace
