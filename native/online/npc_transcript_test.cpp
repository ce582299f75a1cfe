// Whole exchanges at NPC windows and with another player against the
// scripted game server: a running session whose reader applies what the
// server sends while the test calls the requests as the windows would.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "native/online/npc_test_support.h"
#include "native/online/session_probe.h"
#include "native/online/session_test_support.h"

namespace online {
namespace {

using namespace std::chrono_literals;
using namespace testkit;
using testing::ElementsAre;

// NPC -3 on cell 100, Ann (player 8) on cell 321.
const std::string npcOnMap = "GM|+100;3;0;-3;812;-4;9048^90;1;ff;-1;x;,,,,;7;33";
// Ann's id 8 is what the trade test waits for in Actors and hands to InviteTrade, so it has to
// match the 8 in that script's ER1|8 and ERK7|8|1.
const std::string annOnMap = "GM|+321;1;0;8;Ann;3;30^100;1;12";
// The sheet with 1000 ducats and eight characteristics.
const std::string sheet =
    "As100,50,200|1000|3|2|x|40,90|5000,10000|120|100|0,1,0,0|0,1,0,0|0,1,0,0|0,1,0,0|0,1,0,0"
    "|0,1,0,0|0,1,0,0|0,1,0,0";

// Fixture of the scripts below. A test calls start() once with its own steps, then alternates
// requests with seen() waits, so that the reader has applied a packet before the test reads its
// effect, and ends with finish().
class NPCTranscript : public transcriptTest {
 protected:
  // Hides the base start() and puts the entering() steps ahead of the test's own, so a script
  // lists just what follows the entry into the game.
  void start(std::initializer_list<Step> steps) { transcriptTest::start(then(entering(), steps)); }
};

// One question is answered and the next one closed. The refused Answer and Talk calls have no
// ExpectPacket in the script, so the refusal has to come from the session without a packet.
TEST_F(NPCTranscript, ADialogThroughTwoQuestions) {
  start({
      Send(npcOnMap),
      ExpectPacket("DC-3"),
      Send("DCK-3"),
      Send("DQ101;Bob|1;2"),
      ExpectPacket("DR101|2"),
      Send("DQ102|3"),
      ExpectPacket("DV"),
      Send("DV"),
      Silent(),
  });
  ASSERT_TRUE(seen([](const State& st) { return st.Actors.contains(-3); }));
  ASSERT_TRUE(s().Talk(-3));
  // DQ101;Bob|1;2 reads as question 101, the parameter Bob and the answers 1 and 2.
  ASSERT_TRUE(seen([](const State& st) { return st.Question == 101; }));
  State first = s().Snapshot();
  EXPECT_THAT(first.Params, ElementsAre("Bob"));
  EXPECT_THAT(first.Answers, ElementsAre(1, 2));
  // 3 is not among the answers 1 and 2 of the open question.
  EXPECT_EQ(refusal(s().Answer(101, 3)), "réponse indisponible");
  EXPECT_EQ(refusal(s().Talk(-3)), "personnage indisponible") << "a dialog is open";
  ASSERT_TRUE(s().Answer(101, 2));
  ASSERT_TRUE(seen([](const State& st) { return st.Question == 102; }));
  // Question 102 arrived inside the dialog that 101 opened, and that is what Followup tells apart
  // from a first question.
  EXPECT_TRUE(s().Snapshot().Followup);
  ASSERT_TRUE(s().CloseNPC());
  ASSERT_TRUE(seen([](const State& st) { return !st.npc().Active(); }));
  finish();
}

// A purchase the server accepts and a sale it refuses, in one shop window.
TEST_F(NPCTranscript, AShopPurchaseAndSale) {
  start({
      Send(npcOnMap),
      ExpectPacket("ER0|-3"),
      Send("ECK0|-3"),
      Send("EL100;|200;7d#a"),
      Send("Xresale|0.5"),
      ExpectPacket("EB200|3"),
      Send("EBK"),
      ExpectPacket("ES26|1"),
      Send("ESE"),
      ExpectPacket("EV"),
      Send("EV"),
      Silent(),
  });
  ASSERT_TRUE(seen([](const State& st) { return st.Actors.contains(-3); }));
  ASSERT_TRUE(s().ShopNPC(-3));
  // Offers and resale multiplier come in two packets, EL and Xresale, so the wait needs both; a
  // snapshot taken between them would have no multiplier for the price below.
  ASSERT_TRUE(seen([](const State& st) { return st.npc().hasResaleMultiplier && st.Offers.size() == 2; }));
  State shop = s().Snapshot();
  // 7 times the multiplier 0.5 is 3.5, and the price drops the fraction: 3. The true says that a
  // price is known.
  EXPECT_EQ(shop.ResalePrice(7), (std::pair<int64_t, bool>{3, true}));
  EXPECT_EQ(shop.Offers[1], (Offer{200, "7d#a"}));
  // The shop lists 100 and 200, so 300 is refused without a packet.
  EXPECT_EQ(refusal(s().Buy(300, 1)), "offre indisponible");
  ASSERT_TRUE(s().Buy(200, 3));
  ASSERT_TRUE(seen([](const State& st) { return st.npc().Ack == 1; }));
  EXPECT_EQ(s().Snapshot().npc().Message, "Achat effectué.");
  EXPECT_EQ(refusal(s().Sell(26, 2)), "vente impossible") << "one carried";
  ASSERT_TRUE(s().Sell(26, 1));
  // Ack counts the server's answers, not the successes: the refusal ESE raises it from 1 to 2 just
  // as EBK raised it from 0 to 1.
  ASSERT_TRUE(seen([](const State& st) { return st.npc().Ack == 2; }));
  EXPECT_EQ(s().Snapshot().npc().Message, "Vente refusée.");
  ASSERT_TRUE(s().CloseNPC());
  ASSERT_TRUE(seen([](const State& st) { return !st.Shop; }));
  // Closing the window leaves the count of answers as it was.
  EXPECT_EQ(s().Snapshot().npc().Ack, 2u);
  finish();
}

// The sign of an amount gives the direction: positive goes into the bank, negative comes out. On
// the wire an item's sign stands before its id and the quantity follows unsigned, so BankItem(30,
// -4) becomes EMO-30|4.
TEST_F(NPCTranscript, TheBank) {
  start({
      Send(sheet),
      Send("ECK5"),
      Send("ELO1e~64~4~~;G20"),
      ExpectPacket("EMG+300"),
      Send("EsKG320"),
      ExpectPacket("EMO-30|4"),
      Send("EsKO-30"),
      ExpectPacket("EMO+26|1"),
      Send("EsE"),
      ExpectPacket("EV"),
      Send("EV"),
      Silent(),
  });
  // The stored item's numbers are hexadecimal: 1e is item 30, which the withdrawal below names.
  // G20 is the balance. The wait also covers the sheet, whose 1000 ducats the deposit draws on.
  ASSERT_TRUE(seen([](const State& st) { return st.Bank && st.Stored.size() == 1 && st.Ducats == 1000; }));
  EXPECT_EQ(s().Snapshot().Balance, 20);
  // Taking out 21 is one more than the balance of 20.
  EXPECT_EQ(refusal(s().BankDucats(-21)), "montant invalide");
  ASSERT_TRUE(s().BankDucats(300));
  ASSERT_TRUE(seen([](const State& st) { return st.npc().Ack == 1; }));
  // EsKG320 carries the new balance, 20 + 300, not the amount moved.
  EXPECT_EQ(s().Snapshot().Balance, 320);
  // Four of item 30 are stored, so five cannot come out.
  EXPECT_EQ(refusal(s().BankItem(30, -5)), "quantité invalide");
  ASSERT_TRUE(s().BankItem(30, -4));
  ASSERT_TRUE(seen([](const State& st) { return st.npc().Ack == 2; }));
  EXPECT_TRUE(s().Snapshot().Stored.empty());
  ASSERT_TRUE(s().BankItem(26, 1));
  ASSERT_TRUE(seen([](const State& st) { return st.npc().Ack == 3; }));
  EXPECT_EQ(s().Snapshot().npc().Message, "Transfert refusé.");
  ASSERT_TRUE(s().CloseNPC());
  ASSERT_TRUE(seen([](const State& st) { return !st.Bank; }));
  finish();
}

// Both sides of the barter are filled, the NPC validates with EK1-3, and the player's EK then
// completes it.
TEST_F(NPCTranscript, ABarterCarriedOut) {
  start({
      Send(sheet),
      Send(npcOnMap),
      ExpectPacket("ER2|-3"),
      Send("ECK2|-3"),
      ExpectPacket("EMO+26|1"),
      Send("EMKO+26|1"),
      ExpectPacket("EMG50"),
      Send("EMKG50"),
      Send("EmKO+900|2|311|"),
      Send("EmKG5"),
      Send("EK1-3"),
      ExpectPacket("EK"),
      Send("EK17"),
      Send("EVa"),
      Silent(),
  });
  ASSERT_TRUE(seen([](const State& st) { return st.Actors.contains(-3) && st.Ducats == 1000; }));
  ASSERT_TRUE(s().BarterNPC(-3));
  ASSERT_TRUE(seen([](const State& st) { return st.Barter; }));
  // The NPC has not validated yet, so accepting is refused and no EK leaves early.
  EXPECT_EQ(refusal(s().AcceptBarter()), "offre non validée");
  ASSERT_TRUE(s().BarterItem(26, 1));
  ASSERT_TRUE(seen([](const State& st) { return st.Give.size() == 1; }));
  ASSERT_TRUE(s().BarterDucats(50));
  // EK1-3 follows the ducats and the NPC's item in the script, so once NPCReady is set the whole
  // offer can be read from one snapshot.
  ASSERT_TRUE(seen([](const State& st) { return st.NPCReady; }));
  State offer = s().Snapshot();
  EXPECT_EQ(offer.GiveDucats, 50);
  EXPECT_EQ(offer.ReceiveDucats, 5);
  // The packet EmKO+900|2|311| gives the quantity before the template, while Item takes the
  // template 311 first and then the quantity 2.
  EXPECT_THAT(offer.Receive, ElementsAre(Item{900, 311, 2, -1, ""}));
  ASSERT_TRUE(s().AcceptBarter());
  ASSERT_TRUE(seen([](const State& st) { return !st.Barter; }));
  State done = s().Snapshot();
  EXPECT_EQ(done.npc().Message, "Échange effectué.");
  EXPECT_EQ(done.Messages.back().Text, "Echange effectué");
  finish();
}

// A validation names the revision of the offer it was given for. The offer moves from revision 2
// to 3 under the player's hand, so the first validation fails and a second one, for revision 3,
// completes the trade.
TEST_F(NPCTranscript, AVersionedTradeRevalidatedAfterTheOtherSideChangedIt) {
  start({
      Send(annOnMap),
      ExpectPacket("ER1|8"),
      Send("ERK7|8|1"),
      Send("Xtrade|1"),
      Send("ECK1"),
      ExpectPacket("EMO+26|1"),
      Send("EMKO+26|1"),
      Send("EmKG40"),
      // Validated at revision 2, but Ann adds an item at the same moment:
      // the server rejects the stale validation and withdraws it.
      ExpectPacket("EK|2|1"),
      Send("EmKO+900|1|311|"),
      Send("XtradeRejected|1"),
      Send("XtradeRejected|2"),
      ExpectPacket("EK|3|1"),
      Send("EK17"),
      Send("EK18"),
      Send("EVa"),
      Silent(),
  });
  ASSERT_TRUE(seen([](const State& st) { return st.Actors.contains(8); }));
  ASSERT_TRUE(s().InviteTrade(8));
  ASSERT_TRUE(seen([](const State& st) { return st.PlayerTrade; }));
  ASSERT_TRUE(s().BarterItem(26, 1));
  ASSERT_TRUE(seen([](const State& st) { return st.ReceiveDucats == 40 && st.Give.size() == 1; }));
  // A copy of the offer as the player saw it, at revision 2. It is kept on purpose to be used
  // again after the offer has changed.
  const NPC shown = s().Snapshot().npc();
  ASSERT_TRUE(s().SetTradeReady(shown, true));
  ASSERT_TRUE(seen([](const State& st) { return st.npc().Message == "Offre modifiée. Vérifiez le nouvel échange."; }));
  State changed = s().Snapshot();
  EXPECT_EQ(changed.Receive.size(), 1u);
  EXPECT_FALSE(changed.Accepted);
  // The old copy no longer matches the current offer, so the session refuses it itself; the script
  // expects no second EK|2|1.
  EXPECT_EQ(refusal(s().SetTradeReady(shown, true)), "offre modifiée, vérifiez l’échange");
  EXPECT_EQ(refusal(s().AcceptBarter()), "offre modifiée, vérifiez l’échange");
  // The fresh snapshot carries revision 3, which gives the expected EK|3|1.
  ASSERT_TRUE(s().SetTradeReady(changed.npc(), true));
  ASSERT_TRUE(seen([](const State& st) { return !st.Barter; }));
  State done = s().Snapshot();
  EXPECT_EQ(done.npc().Message, "Échange effectué.");
  EXPECT_EQ(done.Messages.back().Text, "Echange effectué");
  finish();
}

// Selling first, then buying through SwitchAuction, with one sale and one purchase at a time.
TEST_F(NPCTranscript, TheMarketInBothModes) {
  const std::string settings = "1,10,100;2,3;2.5;60;5;-3;336";
  start({
      Send(npcOnMap),
      ExpectPacket("ER10|-3"),
      Send("ECK10|" + settings),
      Send("EL"),
      // The server answers the sale once the client asked for an average
      // price, so the second sale is tried while the first is pending.
      ExpectPacket("EMO+26|1|900"),
      ExpectPacket("EHP43"),
      Send("EHP43|11"),
      Send("EmK+26|1|43||900|336"),
      Send("ESK"),
      ExpectPacket("EMO-26|1"),
      Send("EmK-26"),
      Send("ESK"),
      ExpectPacket("ER11|-3"),
      Send("ECK11|" + settings),
      ExpectPacket("EHT2"),
      Send("EHL2|43;44"),
      ExpectPacket("EHl43"),
      Send("EHl43|7;e;;0;15|8;;5;40;"),
      ExpectPacket("EHP43"),
      Send("EHP43|12"),
      ExpectPacket("EHB8|2|40"),
      ExpectPacket("EHS2|44"),
      Send("EHSK"),
      Send("EHm-8"),
      Send("EBK"),
      Silent(),
  });
  ASSERT_TRUE(seen([](const State& st) { return st.Actors.contains(-3); }));
  ASSERT_TRUE(s().OpenAuction(-3, true));
  ASSERT_TRUE(seen([](const State& st) { return st.npc().Auction.Selling; }));
  ASSERT_TRUE(s().AuctionSell(26, 1, 900));
  // The same sale again, while the server still holds back its answer to the first.
  EXPECT_EQ(refusal(s().AuctionSell(26, 1, 900)), "Opération indisponible à l’hôtel de vente");
  ASSERT_TRUE(s().AuctionAverage(43));
  ASSERT_TRUE(seen([](const State& st) { return st.npc().Auction.Ack == 1; }));
  State listed = s().Snapshot();
  EXPECT_EQ(listed.npc().Auction.Message, "Objet mis en vente.");
  ASSERT_EQ(listed.npc().Auction.Listings.size(), 1u);
  EXPECT_EQ(listed.npc().Auction.Listings[0].Price, 900);
  ASSERT_TRUE(s().AuctionWithdraw(26));
  ASSERT_TRUE(seen([](const State& st) { return st.npc().Auction.Ack == 2; }));
  EXPECT_EQ(s().Snapshot().npc().Auction.Message, "Objet retiré de la vente.");
  EXPECT_TRUE(s().Snapshot().npc().Auction.Listings.empty());

  ASSERT_TRUE(s().SwitchAuction());
  // Open is tested too, since Selling alone would also be false for a market that is not open.
  ASSERT_TRUE(seen([](const State& st) { return st.npc().Auction.Open && !st.npc().Auction.Selling; }));
  EXPECT_EQ(refusal(s().AuctionOffers(43)), "Opération indisponible à l’hôtel de vente") << "no type open";
  ASSERT_TRUE(s().AuctionType(2));
  ASSERT_TRUE(seen([](const State& st) { return st.npc().Auction.Templates.size() == 2; }));
  ASSERT_TRUE(s().AuctionOffers(43));
  ASSERT_TRUE(seen([](const State& st) { return st.npc().Auction.Offers.size() == 2; }));
  ASSERT_TRUE(s().AuctionAverage(43));
  // The script answers 11 while selling and 12 here, so a price left from the selling mode cannot
  // satisfy this wait.
  ASSERT_TRUE(seen([](const State& st) { return st.npc().Auction.AveragePrice == 12; }));
  // Offer 8 costs 40 for the second lot size; a price of 41 does not match what is shown and is
  // refused.
  EXPECT_EQ(refusal(s().AuctionBuy(8, 2, 41)), "Opération indisponible à l’hôtel de vente");
  ASSERT_TRUE(s().AuctionBuy(8, 2, 40));
  // 15 is the listed price of offer 7 for the third lot size, so the pending purchase is what
  // refuses this.
  EXPECT_EQ(refusal(s().AuctionBuy(7, 3, 15)), "Opération indisponible à l’hôtel de vente") << "one at a time";
  ASSERT_TRUE(s().AuctionSearch(2, 44));
  // The count was 2 at the end of the selling mode, so the switch started it again. EBK comes last
  // in the script, after the search result and the removal of offer 8.
  ASSERT_TRUE(seen([](const State& st) { return st.npc().Auction.Ack == 1; }));
  State bought = s().Snapshot();
  EXPECT_TRUE(bought.npc().Auction.SearchFound);
  EXPECT_EQ(bought.npc().Auction.SearchRevision, 1u);
  EXPECT_EQ(bought.npc().Auction.Message, "Achat effectué.");
  // EHm-8 took offer 8 away and left offer 7.
  EXPECT_EQ(bought.npc().Auction.Offers.size(), 1u);
  finish();
}

}  // namespace
}  // namespace online
