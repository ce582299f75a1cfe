/*
 * Tests the NPC dialog and shop in two layers. The NPCDialog tests feed packets straight into a
 * State through exchangeLinks or applied and read the resulting record. The NPCRequests tests use
 * a session fixture, call the player's requests and compare the refusal texts and the packets
 * written. The two meet in tests that apply a server packet first, because a request is checked
 * against the window that packet opened.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "native/online/npc_test_support.h"
#include "native/online/session_probe.h"
#include "native/online/session_test_support.h"

namespace online {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(NPCDialog, OpeningsReplaceWhateverWasOpenAndKeepAck) {
  struct {
    // Applied in order; the expected values describe the window after the last one.
    std::vector<std::string_view> packets;
    int64_t actor;
    bool shop, barter, bank;
  } cases[] = {
      {{"DCK-7"}, -7, false, false, false},
      {{"ECK0|-3"}, -3, true, false, false},
      {{"ECK2|-3"}, -3, false, true, false},
      {{"ECK5"}, 0, false, false, true},
      {{"ECK0|-3", "DCK-7"}, -7, false, false, false},
      {{"ECK5", "ECK0|-9"}, -9, true, false, false},
      {{"ECK0|-3", "ECK5"}, 0, false, false, true},
      // Not an NPC id: ignored, the open window stays.
      {{"ECK0|-3", "DCK5"}, -3, true, false, false},
      {{"ECK0|-3", "DCK"}, -3, true, false, false},
      {{"ECK0|-3", "DCKx"}, -3, true, false, false},
      {{"DCK-7", "ECK2|0"}, -7, false, false, false},
  };
  for (const auto& c : cases) {
    State s;
    // The leftovers are there to be cleared: the first valid opening must drop the offer and the
    // text but keep the Ack of 4.
    s.npc().Ack = 4;
    s.npc().Offers = {{100, ""}};
    s.npc().Message = "old";
    for (auto p : c.packets) exchangeLinks(s, p);
    const NPC& n = s.npc();
    const std::string name = std::string(c.packets.back());
    EXPECT_EQ(n.Actor, c.actor) << name;
    EXPECT_EQ(n.Shop, c.shop) << name;
    EXPECT_EQ(n.Barter, c.barter) << name;
    EXPECT_EQ(n.Bank, c.bank) << name;
    EXPECT_EQ(n.Ack, 4u) << name;
    EXPECT_THAT(n.Offers, IsEmpty()) << name;
    EXPECT_EQ(n.Message, "") << name;
  }
}

TEST(NPCDialog, QuestionsReplaceEachOther) {
  // The part before "|" gives question 12 with parameters a and b; of the answers, "x" is not a
  // number and 0 is below 1, so 3 and 5 remain.
  State s = applied({"DCK-7", "DQ12;a,b|3;x;0;5"});
  EXPECT_EQ(s.Question, 12);
  EXPECT_THAT(s.Params, ElementsAre("a", "b"));
  EXPECT_THAT(s.Answers, ElementsAre(3, 5));
  EXPECT_FALSE(s.Followup);
  EXPECT_EQ(s.npc().Actor, -7);

  // Set by hand so that the next question has something to clear.
  s.npc().Message = "kept?";
  exchangeLinks(s, "DQ13|1");
  EXPECT_EQ(s.Question, 13);
  EXPECT_TRUE(s.Followup);
  EXPECT_THAT(s.Params, IsEmpty());
  EXPECT_THAT(s.Answers, ElementsAre(1));
  EXPECT_EQ(s.npc().Message, "") << "a question clears the last result";

  // Each of these fails on the question id, before the record is replaced, so question 13 keeps
  // its answers too.
  for (auto bad : {"DQ0|1", "DQx;a|1", "DQ|1", "DQ-2;a|1"}) {
    exchangeLinks(s, bad);
    EXPECT_EQ(s.Question, 13) << bad;
    EXPECT_THAT(s.Answers, ElementsAre(1)) << bad;
  }

  // An empty parameter text is one empty parameter.
  exchangeLinks(s, "DQ14;");
  EXPECT_THAT(s.Params, ElementsAre(""));
  EXPECT_THAT(s.Answers, IsEmpty());
}

// Every line starts from a fresh state, so no expectation depends on the one before it.
TEST(NPCDialog, PacketsOfOtherWindowsAreIgnored) {
  EXPECT_EQ(applied({"DQ12|1"}).Question, 0) << "no dialog open";
  EXPECT_EQ(applied({"ECK0|-3", "DQ12|1"}).Question, 0) << "a shop";
  EXPECT_EQ(applied({"ECK2|-3", "DQ12|1"}).Question, 0) << "a barter";
  EXPECT_TRUE(applied({"ECK5", "DV"}).Bank) << "DV ends a dialog only";
  EXPECT_EQ(applied({"DCK-7", "EV"}).npc().Actor, -7) << "EV ends an exchange only";
  EXPECT_EQ(applied({"DCK-7", "EVa"}).npc().Actor, -7);
  EXPECT_EQ(applied({"DCK-7", "DV"}).npc().Actor, 0);
  EXPECT_FALSE(applied({"ECK0|-3", "EV"}).Shop);
  EXPECT_FALSE(applied({"ECK5", "EVa"}).Bank);
  EXPECT_THAT(applied({"EL100;x"}).Offers, IsEmpty()) << "offers without a shop";
}

TEST(NPCDialog, ServerTexts) {
  struct {
    std::vector<std::string_view> packets;
    std::string message;
    // Only shop results raise Ack, once each: a purchase followed by a refused sale gives 2, while
    // the dialog and bank texts leave it at 0.
    uint64_t ack;
  } cases[] = {
      {{"DCK-7", "DCE"}, "Ce personnage ne souhaite pas parler.", 0},
      {{"EREI"}, "Échange indisponible.", 0},
      {{"DCK-7", "EREI"}, "", 0},
      {{"M110|"}, "Ducats insuffisants pour ouvrir la banque.", 0},
      {{"M110|5"}, "Ducats insuffisants pour ouvrir la banque.", 0},
      {{"ECK0|-3", "EBK"}, "Achat effectué.", 1},
      {{"ECK0|-3", "EBE"}, "Achat refusé.", 1},
      {{"ECK0|-3", "ESK"}, "Vente effectuée.", 1},
      {{"ECK0|-3", "ESE"}, "Vente refusée.", 1},
      {{"ECK0|-3", "EBK", "ESE"}, "Vente refusée.", 2},
      {{"ECK0|-3", "EBKx"}, "", 0},
      {{"EBK"}, "", 0},
  };
  for (const auto& c : cases) {
    State s = applied({});
    for (auto p : c.packets) exchangeLinks(s, p);
    EXPECT_EQ(s.npc().Message, c.message) << c.packets.back();
    EXPECT_EQ(s.npc().Ack, c.ack) << c.packets.back();
  }
  EXPECT_EQ(applied({"DCK-7", "DCE"}).npc().Actor, 0) << "the refusal closes the dialog";
}

TEST(NPCDialog, ShopOffersSkipBadEntries) {
  // Two of the six entries survive: "abc" is no number, "200" lacks its ";", and 0 and -5 are
  // below 1.
  State s = applied({"ECK0|-3", "EL100;x|abc;y|200|300;z;w|0;q|-5;r"});
  EXPECT_THAT(s.Offers, ElementsAre(Offer{100, "x"}, Offer{300, "z;w"}));
  // An empty list replaces the earlier offers; nothing is appended.
  exchangeLinks(s, "EL");
  EXPECT_THAT(s.Offers, IsEmpty());
}

TEST(NPCDialog, ResalePrice) {
  struct {
    std::string_view factor;
    int64_t price;
    // The price and whether the shop pays one. A factor of 0 is valid and yields {0, true}, unlike
    // the refusals with {0, false}. Half of the largest price is exactly 2^62, because that price
    // is first rounded up to 2^63.
    std::pair<int64_t, bool> want;
  } cases[] = {
      {"0.5", 7, {3, true}},
      {"0.5", 0, {0, true}},
      {"1", 9223372036854775807, {0, false}},  // rounds to 2^63
      {"0.5", 9223372036854775807, {4611686018427387904, true}},
      {"2", 4611686018427387904, {0, false}},
      {"0", 55, {0, true}},
      {"-1", 7, {0, false}},
      {"abc", 7, {0, false}},
      {"inf", 7, {0, false}},
      {"nan", 7, {0, false}},
      {"1e999", 7, {0, false}},
      {" 0.5", 7, {0, false}},
      {"0,5", 7, {0, false}},
      {"0.5", -1, {0, false}},
  };
  for (const auto& c : cases) {
    State s = applied({"ECK0|-3"});
    exchangeLinks(s, "Xresale|" + std::string(c.factor));
    EXPECT_EQ(s.ResalePrice(c.price), c.want) << c.factor << " " << c.price;
  }
  // Closing the shop resets the record, so the factor goes with it.
  State closed = applied({"ECK0|-3", "Xresale|0.5", "EV"});
  EXPECT_EQ(closed.ResalePrice(7), (std::pair<int64_t, bool>{0, false}));
  // The factor is read only while a shop is open.
  State noShop = applied({"Xresale|0.5"});
  EXPECT_FALSE(noShop.hasResaleMultiplier);
}

class NPCRequests : public testing::Test, public sessionFixture {
 protected:
  // Of these actors only -3 can be opened: -5 has the wrong kind and 8 is not negative.
  void SetUp() override {
    onMap(10, 100);
    placeActor(live(), -3, KindNPC);
    placeActor(live(), -5, KindMonsterGroup);
    placeActor(live(), 8, 3, "Ann");
    // Stack 12 holds five pieces in the bag. Stack 13 is worn in slot 3 and holds exactly the most
    // that one sale may name.
    live().Items = {{12, 1734, 5, -1, ""}, {13, 99, 32767, 3, ""}};
  }
};

TEST_F(NPCRequests, OpeningAnNPCWindow) {
  struct {
    const char* name;
    // Puts the session into the state that must cause the refusal; null where the id alone is
    // enough.
    std::function<void(Session&)> setup;
    int64_t id;
  } refused[] = {
      {"positive id", nullptr, 8},
      {"zero", nullptr, 0},
      {"monster group", nullptr, -5},
      {"absent", nullptr, -4},
      {"moving", [](Session& s) { sessionProbe(s).state.Moving = true; }, -3},
      {"map change", [](Session& s) { sessionProbe(s).loading = std::make_unique<State>(); }, -3},
      {"dialog open", [](Session& s) { sessionProbe(s).state.npc().Actor = -3; }, -3},
      {"bank open", [](Session& s) { sessionProbe(s).state.npc().Bank = true; }, -3},
      {"trade invitation", [](Session& s) { sessionProbe(s).state.npc().TradeInvite = true; }, -3},
  };
  using opener = base::Result<> (Session::*)(int64_t);
  // All three requests share the same checks and refusal text, so one table serves them through a
  // member pointer.
  for (opener open : {&Session::Talk, &Session::ShopNPC, &Session::BarterNPC}) {
    for (const auto& c : refused) {
      if (c.setup) c.setup(*session);
      live().npc().Message = "kept";
      EXPECT_EQ(refusal((session.get()->*open)(c.id)), "personnage indisponible") << c.name;
      // The old text survives, since it is cleared only after the checks pass.
      EXPECT_EQ(live().npc().Message, "kept") << c.name;
      // The session is shared by all cases, so each setup is undone here; a leftover Moving would
      // refuse the following cases for the wrong reason.
      live().Moving = false;
      sessionProbe(*session).loading.reset();
      live().npc() = NPC{};
    }
  }
  // No server packet is applied from here on, so no window opens and all five requests pass one
  // after the other.
  live().npc().Message = "Achat refusé.";
  EXPECT_TRUE(session->Talk(-3));
  EXPECT_EQ(live().npc().Message, "");
  EXPECT_TRUE(session->ShopNPC(-3));
  EXPECT_TRUE(session->BarterNPC(-3));
  // The flag picks the packet: true sends "ER10", false "ER11".
  EXPECT_TRUE(session->OpenAuction(-3, true));
  EXPECT_TRUE(session->OpenAuction(-3, false));
  EXPECT_EQ(written(), wire({"DC-3", "ER0|-3", "ER2|-3", "ER10|-3", "ER11|-3"}));
}

TEST_F(NPCRequests, AnswerAndClose) {
  EXPECT_TRUE(session->CloseNPC()) << "nothing open: nothing sent";
  for (auto p : {"DCK-3", "DQ12;a|3;5"}) ASSERT_TRUE(apply(p));
  // Answer 3 is on offer, but for question 12, so the id alone causes this refusal; the next line
  // has the right question and an answer not offered.
  EXPECT_EQ(refusal(session->Answer(11, 3)), "réponse indisponible");
  EXPECT_EQ(refusal(session->Answer(12, 4)), "réponse indisponible");
  EXPECT_TRUE(session->Answer(12, 5));
  EXPECT_TRUE(session->CloseNPC());
  EXPECT_EQ(live().npc().Actor, -3) << "closed only when the server answers";
  // The bank replaces the dialog, so the same CloseNPC call now sends "EV" instead of "DV".
  ASSERT_TRUE(apply("ECK5"));
  EXPECT_TRUE(session->CloseNPC());
  sessionProbe(*session).loading = std::make_unique<State>();
  EXPECT_TRUE(session->CloseNPC()) << "during a map change: nothing sent";
  EXPECT_EQ(refusal(session->Answer(12, 5)), "réponse indisponible");
  // Only three packets: the closes with nothing open and during the map change succeeded without
  // writing.
  EXPECT_EQ(written(), wire({"DR12|5", "DV", "EV"}));
}

TEST_F(NPCRequests, BuyAndSell) {
  EXPECT_EQ(refusal(session->Buy(100, 1)), "offre indisponible") << "no shop";
  EXPECT_EQ(refusal(session->Sell(12, 1)), "vente impossible") << "no shop";
  // "100;" has empty effects and is still an offer; only the ";" is required.
  for (auto p : {"ECK0|-3", "EL100;|200;x"}) ASSERT_TRUE(apply(p));
  struct {
    int64_t tmpl, quantity;
    // Empty when the request is expected to be sent.
    std::string want;
  } buys[] = {
      {100, 32768, "offre indisponible"},
      {100, 0, "offre indisponible"},
      {300, 1, "offre indisponible"},
      {100, 32767, ""},
      {200, 1, ""},
  };
  for (const auto& c : buys)
    EXPECT_EQ(refusal(session->Buy(c.tmpl, c.quantity)), c.want) << c.tmpl << " " << c.quantity;
  struct {
    int64_t id, quantity;
    // The refusals cover more than the stack holds, a zero quantity, an item not carried, an
    // invalid id and a quantity above the limit.
    std::string want;
  } sales[] = {
      {12, 6, "vente impossible"},
      {12, 0, "vente impossible"},
      {14, 1, "vente impossible"},
      {0, 1, "vente impossible"},
      {13, 32768, "vente impossible"},
      {12, 5, ""},
      {13, 32767, ""},  // equipped items count
  };
  for (const auto& c : sales) EXPECT_EQ(refusal(session->Sell(c.id, c.quantity)), c.want) << c.id << " " << c.quantity;
  // The shop and its offers are still in the state, so the map change alone refuses the next two
  // requests.
  sessionProbe(*session).loading = std::make_unique<State>();
  EXPECT_EQ(refusal(session->Buy(100, 1)), "offre indisponible");
  EXPECT_EQ(refusal(session->Sell(12, 1)), "vente impossible");
  EXPECT_EQ(written(), wire({"EB100|32767", "EB200|1", "ES12|5", "ES13|32767"}));
}

TEST_F(NPCRequests, AFailedWriteIsReturnedAndChangesNothing) {
  ASSERT_TRUE(apply("ECK0|-3"));
  live().npc().Message = "Achat effectué.";
  // From here on writes fail, while packets can still be applied to the state.
  ASSERT_TRUE(session->Close());
  EXPECT_FALSE(session->Buy(100, 1)) << "refused: no offer yet";
  ASSERT_TRUE(apply("EL100;"));
  auto r = session->Buy(100, 1);
  ASSERT_FALSE(r);
  // A different text from the refusal shows that the request passed its checks and failed on the
  // write.
  EXPECT_NE(r.error().Message(), "offre indisponible");
  // Buy leaves Message and Ack alone; they change when a shop result arrives from the server.
  EXPECT_EQ(live().npc().Message, "Achat effectué.");
  EXPECT_EQ(live().npc().Ack, 0u);
}

}  // namespace
}  // namespace online
