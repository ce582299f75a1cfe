/*
 * Packets go through exchangeLinks into a State, and the tests then compare the market record with
 * what each packet should have left. The packet tables build a new State for each case, so no case
 * sees what another left behind. The AuctionRequests tests instead drive one session, where order
 * matters: an accepted purchase or sale blocks the next until an answer is applied. Their final
 * check of written() proves both the order of the accepted requests and that the refused ones sent
 * nothing.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "native/online/npc_test_support.h"
#include "native/online/session_test_support.h"

namespace online {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Bundles of 1, 10 and 100; types 2 and 3; 2 % tax; level 60; 5 items on
// sale at most; NPC -3; 336 hours.
const std::string settings = "1,10,100;2,3;2.5;60;5;-3;336";

// Opens the market with ECK10 for seller mode or ECK11 for buyer mode, then applies the packets in
// order, so they meet a market that is already open.
State market(bool selling, std::initializer_list<std::string_view> packets = {}) {
  State s;
  exchangeLinks(s, (selling ? "ECK10|" : "ECK11|") + settings);
  for (auto p : packets) exchangeLinks(s, p);
  return s;
}

TEST(Auction, IDLists) {
  // A failed text must give an empty list, not the ids read before the fault: "1,2,1" yields
  // nothing rather than 1 and 2. With ',' as separator, "1;2" is a single piece that is no
  // integer, and "1," ends in an empty piece.
  struct {
    std::string_view text;
    std::vector<int64_t> ids;
    bool ok;
  } cases[] = {
      {"3,1,2", {3, 1, 2}, true}, {"7", {7}, true},     {"", {}, false},    {"1,,2", {}, false}, {"1,0", {}, false},
      {"1,-2", {}, false},        {"1,2,1", {}, false}, {"1;2", {}, false}, {"x", {}, false},    {"1,", {}, false},
  };
  for (const auto& c : cases) {
    auto [ids, ok] = auctionIDs(c.text, ',');
    EXPECT_EQ(ok, c.ok) << c.text;
    EXPECT_EQ(ids, c.ids) << c.text;
  }
}

TEST(Auction, Openings) {
  State s = market(true);
  const struct Auction& a = s.npc().Auction;
  EXPECT_TRUE(a.Open);
  EXPECT_TRUE(a.Selling);
  EXPECT_EQ(a.Quantities, (std::array<int64_t, 3>{1, 10, 100}));
  EXPECT_THAT(a.Types, ElementsAre(2, 3));
  EXPECT_EQ(a.Tax, 2.5);
  EXPECT_EQ(a.MaxLevel, 60);
  EXPECT_EQ(a.MaxItems, 5);
  EXPECT_EQ(a.Actor, -3);
  EXPECT_EQ(a.MaxHours, 336);
  // The market keeps its NPC in its own record. The outer Actor stays 0 while Active() is true, so
  // an outer Actor of 0 doesn't mean that no window is open.
  EXPECT_EQ(s.npc().Actor, 0);
  EXPECT_TRUE(s.npc().Active());

  // Each line spoils one setting of an otherwise good opening: a bundle size, the type list, the
  // tax, a limit, the sign of the NPC or the number of fields. One bad setting is enough to keep
  // the market closed.
  for (std::string_view bad : {
           "0,10,100;2,3;2.5;60;5;-3;336",
           "1,10;2,3;2.5;60;5;-3;336",
           "1,10,x;2,3;2.5;60;5;-3;336",
           "1,10,100;;2.5;60;5;-3;336",
           "1,10,100;2,2;2.5;60;5;-3;336",
           "1,10,100;2,3;101;60;5;-3;336",
           "1,10,100;2,3;-1;60;5;-3;336",
           "1,10,100;2,3;inf;60;5;-3;336",
           "1,10,100;2,3;2.5;0;5;-3;336",
           "1,10,100;2,3;2.5;60;0;-3;336",
           "1,10,100;2,3;2.5;60;5;3;336",
           "1,10,100;2,3;2.5;60;5;-3;0",
           "1,10,100;2,3;2.5;60;5;-3",
           "1,10,100;2,3;2.5;60;5;-3;336;1",
       }) {
    State b;
    exchangeLinks(b, "ECK11|" + std::string(bad));
    EXPECT_FALSE(b.npc().Auction.Open) << bad;
  }
  State edges;
  // Bundle sizes may repeat, as 1,1,1 does here, while a repeated type is refused above. A tax of
  // 100 and limits of 1 are still accepted.
  exchangeLinks(edges, "ECK11|1,1,1;9;100;1;1;-1;1");
  EXPECT_TRUE(edges.npc().Auction.Open) << "the limits themselves";
}

TEST(Auction, ReopeningInTheOtherModeButNotOverAnotherWindow) {
  // The shop holds the window, so the market's opening is ignored and the shop stays as it was.
  State shop;
  exchangeLinks(shop, "ECK0|-3");
  exchangeLinks(shop, "ECK10|" + settings);
  EXPECT_FALSE(shop.npc().Auction.Open);
  EXPECT_TRUE(shop.Shop);

  // The second opening starts the market's record afresh: the templates 40 and 41 are gone. The
  // outer Ack isn't part of that record, so the 6 set by hand has to survive.
  State s = market(false, {"EHL2|40;41"});
  s.npc().Ack = 6;
  exchangeLinks(s, "ECK10|" + settings);
  EXPECT_TRUE(s.npc().Auction.Selling);
  EXPECT_THAT(s.npc().Auction.Templates, IsEmpty());
  EXPECT_EQ(s.npc().Ack, 6u);
  exchangeLinks(s, "EV");
  EXPECT_FALSE(s.npc().Auction.Open);
}

TEST(Auction, AveragePriceInEitherMode) {
  for (bool selling : {true, false}) {
    // The one valid packet comes first because each later one names another template or price. Had
    // the price -1, the template 0, the absent price or the extra field been accepted, 40 and 1500
    // would have been overwritten or cleared.
    State s = market(selling, {"EHP40|1500", "EHP41|-1", "EHP0|5", "EHP41", "EHP41|5|6"});
    EXPECT_EQ(s.npc().Auction.AverageTemplate, 40) << selling;
    EXPECT_EQ(s.npc().Auction.AveragePrice, 1500) << selling;
  }
  State closed;
  exchangeLinks(closed, "EHP40|1500");
  EXPECT_EQ(closed.npc().Auction.AverageTemplate, 0);
}

// Item takes id, template, quantity, slot and effects, whereas the packets give the quantity
// before the template: "12;10;40" becomes {12, 40, 10}.
const AuctionListing listing12{{12, 40, 10, -1, "e"}, 900, 336};

TEST(Auction, SellerListings) {
  // A bare "EL" empties the list, but a list with a bad entry leaves the earlier one standing:
  // listing 13 is valid, yet it is lost along with 14, whose price is 0. Hours may be 0, a price
  // may not. "EmK+" separates its fields with '|' and replaces a listing that has the same id;
  // "EmK-" removes one by id.
  struct {
    std::vector<std::string_view> packets;
    std::vector<AuctionListing> want;
  } cases[] = {
      {{"EL12;10;40;e;900;336"}, {listing12}},
      {{"EL12;10;40;e;900;336|13;1;41;;5;0"}, {listing12, {{13, 41, 1, -1, ""}, 5, 0}}},
      {{"EL12;10;40;e;900;336", "EL"}, {}},
      {{"EL12;10;40;e;900;336", "EL13;1;41;;5;0|14;1;41;;0;0"}, {listing12}},  // price 0
      {{"EL12;10;40;e;900;336", "EL13;1;41;;5"}, {listing12}},
      {{"EL12;10;40;e;900;336", "EL13;1;41;;5;-1"}, {listing12}},
      {{"EmK+12|10|40|e|900|336"}, {listing12}},
      {{"EL12;1;40;;1;1", "EmK+12|10|40|e|900|336"}, {listing12}},
      {{"EmK+12|10|40|e|900"}, {}},
      {{"EmK+12|0|40|e|900|336"}, {}},
      {{"EL12;10;40;e;900;336|13;1;41;;5;0", "EmK-13"}, {listing12}},
      {{"EL12;10;40;e;900;336", "EmK-0"}, {listing12}},
  };
  for (const auto& c : cases) {
    State s = market(true);
    for (auto p : c.packets) exchangeLinks(s, p);
    EXPECT_EQ(s.npc().Auction.Listings, c.want) << c.packets.back();
  }
}

TEST(Auction, SellerAnswers) {
  // The withdrawing flag picks the text of a success, since ESK answers both a sale and a
  // withdrawal. A refusal reads the same either way.
  struct {
    bool withdrawing;
    std::string_view packet;
    std::string message;
  } cases[] = {
      {false, "ESK", "Objet mis en vente."},
      {true, "ESK", "Objet retiré de la vente."},
      {false, "ESE", "Opération refusée."},
      {true, "EmE", "Opération refusée."},
  };
  for (const auto& c : cases) {
    State s = market(true);
    // No session sends a request here, so the pending transaction is set by hand.
    s.npc().Auction.Pending = true;
    s.npc().Auction.withdrawing = c.withdrawing;
    exchangeLinks(s, c.packet);
    EXPECT_EQ(s.npc().Auction.Message, c.message) << c.packet;
    EXPECT_FALSE(s.npc().Auction.Pending) << c.packet;
    EXPECT_EQ(s.npc().Auction.Ack, 1u) << c.packet;
    EXPECT_EQ(s.npc().Ack, 0u) << "the shop's counter is not the market's";
  }
}

TEST(Auction, BuyerTemplates) {
  State s = market(false, {"EHL9|40", "EHL2|40;0", "EHL2|40;40", "EHM+50"});
  EXPECT_EQ(s.npc().Auction.Type, 0) << "an unknown type, bad lists, no type open";
  EXPECT_THAT(s.npc().Auction.Templates, IsEmpty());

  // The list 40, 41 gains 42, isn't given 40 a second time and loses 41, leaving 40, 42. The
  // offers of 40 survive because the template removed is not the one shown.
  for (auto p : {"EHL2|40;41", "EHl40|7;e;;0;15", "EHM+42", "EHM+40", "EHM-41"}) exchangeLinks(s, p);
  const struct Auction& a = s.npc().Auction;
  EXPECT_EQ(a.Type, 2);
  EXPECT_THAT(a.Templates, ElementsAre(40, 42));
  EXPECT_EQ(a.Template, 40);
  EXPECT_EQ(a.Offers.size(), 1u);
  // Removing the template on show must also clear its offers, or they would stand under no
  // template.
  exchangeLinks(s, "EHM-40");
  EXPECT_EQ(s.npc().Auction.Template, 0);
  EXPECT_THAT(s.npc().Auction.Offers, IsEmpty());
  // A type without templates is a valid answer, although auctionIDs turns an empty text down.
  exchangeLinks(s, "EHL3");
  EXPECT_EQ(s.npc().Auction.Type, 3);
  EXPECT_THAT(s.npc().Auction.Templates, IsEmpty());
}

TEST(Auction, BuyerOffers) {
  // An empty price and a 0 both end up as 0, so ";0;15" after the effects gives {0, 0, 15}.
  const AuctionOffer seven{7, "e", {0, 0, 15}};
  const AuctionOffer eight{8, "", {5, 40, 0}};
  // Type 2 is open with templates 40 and 41 and none shown, so an expected template of 0 means
  // that the list was refused. "EHl40" shows a template without offers, while "EHl40|" holds one
  // empty entry and is refused. "EHm+" names the template after the offer id: one for 41 is
  // ignored while 40 is shown, and one for an offer already listed replaces it.
  struct {
    std::vector<std::string_view> packets;
    int64_t tmpl;
    std::vector<AuctionOffer> want;
  } cases[] = {
      {{"EHl40|7;e;;0;15|8;;5;40;"}, 40, {seven, eight}},
      {{"EHl40"}, 40, {}},
      {{"EHl40|7;e;;0;15|9;;;;"}, 0, {}},  // three empty prices spoil the list
      {{"EHl40|7;e;;0;15|9;;0;0;0"}, 0, {}},
      {{"EHl40|7;e;;-1;15"}, 0, {}},
      {{"EHl40|0;e;;0;15"}, 0, {}},
      {{"EHl40|7;e;;0"}, 0, {}},
      {{"EHl40|"}, 0, {}},
      {{"EHl43|7;e;;0;15"}, 0, {}},  // not a template of the type
      {{"EHl40|7;e;;0;15", "EHm+8|40||5|40|"}, 40, {seven, eight}},
      {{"EHl40|7;e;;0;15", "EHm+7|40|f|1|2|3"}, 40, {{7, "f", {1, 2, 3}}}},
      {{"EHl40|7;e;;0;15", "EHm+8|41||5|40|"}, 40, {seven}},
      {{"EHl40|7;e;;0;15", "EHm+8|40||5|40"}, 40, {seven}},
      {{"EHl40|7;e;;0;15", "EHm+8|40||||"}, 40, {seven}},
      {{"EHm+8|40||5|40|"}, 0, {}},  // no template shown
      {{"EHl40|7;e;;0;15|8;;5;40;", "EHm-7"}, 40, {eight}},
      {{"EHl40|7;e;;0;15", "EHm-x"}, 40, {seven}},
  };
  for (const auto& c : cases) {
    State s = market(false, {"EHL2|40;41"});
    for (auto p : c.packets) exchangeLinks(s, p);
    EXPECT_EQ(s.npc().Auction.Template, c.tmpl) << c.packets.back();
    EXPECT_EQ(s.npc().Auction.Offers, c.want) << c.packets.back();
  }
}

TEST(Auction, BuyerAnswers) {
  State s = market(false, {"EHSK"});
  EXPECT_TRUE(s.npc().Auction.SearchFound);
  exchangeLinks(s, "EHSE");
  EXPECT_FALSE(s.npc().Auction.SearchFound);
  // Found or not, each search answer raises the revision, so two answers make 2. A reader can thus
  // tell a repeated result from no answer.
  EXPECT_EQ(s.npc().Auction.SearchRevision, 2u);
  s.npc().Auction.Pending = true;
  exchangeLinks(s, "EBE");
  EXPECT_EQ(s.npc().Auction.Message, "Achat refusé.");
  EXPECT_FALSE(s.npc().Auction.Pending);
  // EBE has already cleared Pending, yet EBK still raises Ack from 1 to 2: an answer counts even
  // when nothing is pending.
  exchangeLinks(s, "EBK");
  EXPECT_EQ(s.npc().Auction.Message, "Achat effectué.");
  EXPECT_EQ(s.npc().Auction.Ack, 2u);
  exchangeLinks(s, "ESK");
  EXPECT_EQ(s.npc().Auction.Ack, 2u) << "a seller's answer in buyer mode";
}

// Gives the requests something to check against: 12 holds ten pieces and 13 five, both unequipped,
// while 14 is worn in slot 2. NPC -3 is the one that the settings name.
class AuctionRequests : public testing::Test, public sessionFixture {
 protected:
  void SetUp() override {
    onMap(10, 100);
    placeActor(live(), -3, KindNPC);
    live().Items = {{12, 40, 10, -1, ""}, {13, 41, 5, -1, ""}, {14, 42, 100, 2, ""}};
  }
  // A failed ASSERT here returns from open() alone; the calling test goes on.
  void open(bool selling) { ASSERT_TRUE(apply((selling ? "ECK10|" : "ECK11|") + settings)); }
  static constexpr std::string_view no = "Opération indisponible à l’hôtel de vente";
};

TEST_F(AuctionRequests, Browsing) {
  EXPECT_EQ(refusal(session->AuctionAverage(40)), no) << "closed";
  EXPECT_EQ(refusal(session->SwitchAuction()), no);
  open(false);
  ASSERT_TRUE(apply("EHL2|40;41"));
  // Type 4 wasn't announced and 43 isn't among the templates received. A search needs an announced
  // type but only a template above 0, which is why 99 passes further down.
  EXPECT_EQ(refusal(session->AuctionType(4)), no);
  EXPECT_EQ(refusal(session->AuctionOffers(43)), no);
  EXPECT_EQ(refusal(session->AuctionSearch(4, 40)), no);
  EXPECT_EQ(refusal(session->AuctionSearch(2, 0)), no);
  EXPECT_EQ(refusal(session->AuctionAverage(0)), no);
  // This only asks for type 3. The templates of type 2 stay until an answer comes, so the offers
  // of 41 can still be requested next.
  EXPECT_TRUE(session->AuctionType(3));
  EXPECT_TRUE(session->AuctionOffers(41));
  EXPECT_TRUE(session->AuctionSearch(2, 99));
  EXPECT_TRUE(session->AuctionAverage(99));
  // The switch asks for the other mode, ER10 for selling or ER11 for buying, and the record
  // changes only when the opening packet is applied.
  EXPECT_TRUE(session->SwitchAuction());
  open(true);
  EXPECT_EQ(refusal(session->AuctionType(3)), no) << "seller mode";
  EXPECT_EQ(refusal(session->AuctionOffers(41)), no);
  EXPECT_EQ(refusal(session->AuctionSearch(2, 99)), no);
  EXPECT_TRUE(session->AuctionAverage(99));
  EXPECT_TRUE(session->SwitchAuction());
  EXPECT_EQ(written(), wire({"EHT3", "EHl41", "EHS2|99", "EHP99", "ER10|-3", "EHP99", "ER11|-3"}));
}

TEST_F(AuctionRequests, BuyingOneAtATime) {
  open(false);
  for (auto p : {"EHL2|40;41", "EHl40|7;e;;0;15|8;;5;40;"}) ASSERT_TRUE(apply(p));
  // The price has to match the one on record, so 16 fails against 15. A bundle that isn't offered
  // can't be bought for its stored 0, and the bundle number has to lie between 1 and 3.
  struct {
    int64_t offer, bundle, price;
  } refused[] = {{7, 3, 16}, {7, 1, 0}, {7, 2, 0}, {8, 0, 5}, {8, 4, 5}, {9, 1, 5}, {8, 1, -5}};
  for (const auto& c : refused) {
    EXPECT_EQ(refusal(session->AuctionBuy(c.offer, c.bundle, c.price)), no) << c.offer << " " << c.bundle;
  }
  // A leftover refusal must vanish once a new purchase is sent, or it would read as the answer to
  // that purchase.
  live().npc().Auction.Message = "Achat refusé.";
  EXPECT_TRUE(session->AuctionBuy(7, 3, 15));
  EXPECT_TRUE(live().npc().Auction.Pending);
  EXPECT_EQ(live().npc().Auction.Message, "");
  EXPECT_EQ(refusal(session->AuctionBuy(8, 2, 40)), no);
  EXPECT_EQ(refusal(session->SwitchAuction()), no);
  ASSERT_TRUE(apply("EBK"));
  EXPECT_TRUE(session->AuctionBuy(8, 2, 40));
  EXPECT_EQ(written(), wire({"EHB7|3|15", "EHB8|2|40"}));
}

TEST_F(AuctionRequests, SellingAndWithdrawing) {
  open(true);
  ASSERT_TRUE(apply("EL30;10;40;;900;336"));
  // Bundle 2 is ten pieces, more than the five of item 13. The price limit is tested from both
  // sides: 2147483648 is refused here and 2147483647 sold below.
  struct {
    const char* name;
    int64_t id, bundle, price;
  } refused[] = {
      {"equipped", 14, 1, 5},
      {"below the bundle size", 13, 2, 5},
      {"absent", 15, 1, 5},
      {"bundle 0", 12, 0, 5},
      {"bundle 4", 12, 4, 5},
      {"price 0", 12, 1, 0},
      {"price too high", 12, 1, 2147483648},
  };
  for (const auto& c : refused) EXPECT_EQ(refusal(session->AuctionSell(c.id, c.bundle, c.price)), no) << c.name;
  EXPECT_EQ(refusal(session->AuctionWithdraw(12)), no) << "not on sale";

  // Ten pieces are just enough for bundle 2.
  EXPECT_TRUE(session->AuctionSell(12, 2, 2147483647));
  EXPECT_FALSE(live().npc().Auction.withdrawing);
  EXPECT_EQ(refusal(session->AuctionWithdraw(30)), no) << "one transaction at a time";
  ASSERT_TRUE(apply("ESK"));
  EXPECT_EQ(live().npc().Auction.Message, "Objet mis en vente.");
  EXPECT_TRUE(session->AuctionWithdraw(30));
  EXPECT_TRUE(live().npc().Auction.withdrawing);
  ASSERT_TRUE(apply("ESK"));
  EXPECT_EQ(live().npc().Auction.Message, "Objet retiré de la vente.");

  // Five listings reach the limit of 5 in the settings. Item 13 could otherwise fill bundle 1, so
  // the count alone causes the refusal.
  ASSERT_TRUE(apply("EL30;10;40;;900;336|31;1;40;;1;1|32;1;40;;1;1|33;1;40;;1;1|34;1;40;;1;1"));
  EXPECT_EQ(refusal(session->AuctionSell(13, 1, 5)), no) << "as many on sale as the market allows";
  // A sale sends the bundle's number, 2, and the price; a withdrawal sends the quantity listed,
  // 10.
  EXPECT_EQ(written(), wire({"EMO+12|2|2147483647", "EMO-30|10"}));
}

// Pending and Message may change only once the request has gone out. Otherwise a refused sale
// would block the market while waiting for an answer that can't come.
TEST_F(AuctionRequests, AGateRefusalLeavesNothingPending) {
  open(true);
  live().npc().Auction.Message = "Opération refusée.";
  live().Moving = true;
  EXPECT_EQ(refusal(session->AuctionSell(12, 1, 5)), "Déplacement en cours");
  EXPECT_EQ(refusal(session->SwitchAuction()), "Déplacement en cours");
  EXPECT_FALSE(live().npc().Auction.Pending);
  EXPECT_EQ(live().npc().Auction.Message, "Opération refusée.");
  live().Moving = false;
  // The average price request passes on the session's error, while OpenAuction refuses with a text
  // of its own.
  live().Err = base::Error::New("lost");
  EXPECT_EQ(refusal(session->AuctionAverage(40)), "lost");
  EXPECT_EQ(refusal(session->OpenAuction(-3, true)), "personnage indisponible");
  EXPECT_EQ(written(), "");
}

}  // namespace
}  // namespace online
