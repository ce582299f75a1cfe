/*
 * Exercises the exchange handling from both ends. The plain tests feed server packets into a State
 * and compare the offers, readiness flags and counters it ends up with. The BarterRequests tests
 * call the Session methods instead and compare the exact text written to the server. Both turn on
 * barterPending: a request sets it, an answering packet clears it, and until then further requests
 * are refused. The session tests therefore apply a server packet between two requests that should
 * both go out.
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

// A barter with NPC -3 for player 7, who carries 7 of item 12.
State barter() {
  State s = applied({"ECK2|-3"});
  // Set after the opening packet. Own offers are copied from this list, so an "EMKO+" for an id
  // absent here is ignored.
  s.Items = {{12, 1734, 7, -1, "e"}, {13, 99, 1, 2, ""}};
  return s;
}

TEST(Barter, Readiness) {
  struct {
    std::vector<std::string_view> packets;
    // True builds a player trade with partner 8 by hand; false opens the NPC barter with -3
    // through its packet.
    bool trade;
    bool npcReady, accepted, pending;
    // Pending starts true in each case. A readiness packet about player 7 clears it in a trade
    // either way, but in an NPC barter only when readiness is withdrawn.
    uint64_t ack;
    std::string message;
  } cases[] = {
      {{"EK1-3"}, false, true, false, true, 0, ""},
      {{"EK1-3", "EK0-3"}, false, false, false, true, 0, ""},
      {{"EK17"}, false, false, true, true, 0, ""},  // an NPC barter waits on
      {{"EK07"}, false, false, false, false, 0, "Offre modifiée."},
      {{"EK19"}, false, false, false, true, 0, ""},
      {{"EK1x"}, false, false, false, true, 0, ""},
      {{"EK1"}, false, false, false, true, 0, ""},
      {{"EK18"}, true, true, false, true, 0, ""},
      {{"EK17"}, true, false, true, false, 1, ""},
      {{"EK07"}, true, false, false, false, 1, "Offre modifiée."},
  };
  // The id starts at the fourth character: "EK1-3" is ready for -3, "EK07" is not ready for 7. An
  // id that is neither the partner nor the player changes nothing, and neither does an unreadable
  // or missing one.
  for (const auto& c : cases) {
    State s;
    s.Self = 7;
    if (c.trade) {
      s.npc().Barter = s.npc().PlayerTrade = true;
      s.npc().Actor = 8;
      s.npc().tradeReadyPending = true;
    } else {
      exchangeLinks(s, "ECK2|-3");
    }
    s.npc().barterPending = true;
    for (auto p : c.packets) exchangeLinks(s, p);
    const std::string name = std::string(c.packets.back()) + (c.trade ? " trade" : "");
    EXPECT_EQ(s.NPCReady, c.npcReady) << name;
    EXPECT_EQ(s.Accepted, c.accepted) << name;
    EXPECT_EQ(s.npc().barterPending, c.pending) << name;
    EXPECT_EQ(s.npc().Ack, c.ack) << name;
    EXPECT_EQ(s.npc().Message, c.message) << name;
    // "EK18" concerns the partner and leaves the player's own pending readiness alone, so the flag
    // is checked only where an acknowledgement was counted.
    if (c.trade && c.ack) {
      EXPECT_FALSE(s.tradeReadyPending) << name;
    }
  }
}

TEST(Barter, RefusalEndsOnlyAPendingRequest) {
  State s = barter();
  exchangeLinks(s, "BN");
  EXPECT_EQ(s.npc().Message, "");
  EXPECT_EQ(s.npc().Ack, 0u);
  // Both flags are raised so that a single refusal has to clear the two of them.
  s.npc().barterPending = s.tradeReadyPending = true;
  exchangeLinks(s, "BN");
  EXPECT_EQ(s.npc().Message, "Proposition refusée.");
  EXPECT_EQ(s.npc().Ack, 1u);
  EXPECT_FALSE(s.npc().barterPending);
  EXPECT_FALSE(s.tradeReadyPending);
}

TEST(Barter, Ducats) {
  State s = barter();
  s.npc().barterPending = true;
  exchangeLinks(s, "EmKG30");
  EXPECT_EQ(s.ReceiveDucats, 30);
  EXPECT_EQ(s.tradeRevision, 1u);
  EXPECT_TRUE(s.npc().barterPending) << "the other side's change answers nothing";
  EXPECT_EQ(s.npc().Ack, 0u);
  exchangeLinks(s, "EMKG12");
  EXPECT_EQ(s.GiveDucats, 12);
  EXPECT_EQ(s.tradeRevision, 2u);
  EXPECT_FALSE(s.npc().barterPending);
  EXPECT_EQ(s.npc().Ack, 1u);
  // Each total is missing, negative or not a number, and is dropped before the revision is raised,
  // so the revision stays at 2.
  for (auto bad : {"EMKG-1", "EmKGx", "EMKG", "EmKG-5"}) exchangeLinks(s, bad);
  EXPECT_EQ(s.GiveDucats, 12);
  EXPECT_EQ(s.ReceiveDucats, 30);
  EXPECT_EQ(s.tradeRevision, 2u);
}

// An own offer carries only the quantity, and the rest is copied from the inventory. The other
// side's offer needs quantity, template and text, split at most three ways, so "a|b" survives
// whole as the text. The text may be empty, but its separator must be there.
TEST(Barter, Items) {
  struct {
    std::string_view packet;
    std::vector<Item> give, receive;
    uint64_t revision, ack;
  } cases[] = {
      {"EMKO+12|5", {{12, 1734, 5, -1, "e"}}, {}, 1, 1},
      {"EMKO+13|1", {{13, 99, 1, 2, ""}}, {}, 1, 1},  // a copy of the item, slot and all
      {"EMKO+14|5", {}, {}, 0, 0},                    // not in the inventory
      {"EMKO+12|0", {}, {}, 0, 0},
      {"EMKO+12", {}, {}, 0, 0},
      {"EMKO+0|1", {}, {}, 0, 0},
      {"EmKO+40|3|100|a|b", {}, {{40, 100, 3, -1, "a|b"}}, 1, 0},
      {"EmKO+40|3|100|", {}, {{40, 100, 3, -1, ""}}, 1, 0},
      {"EmKO+40|3|100", {}, {}, 0, 0},
      {"EmKO+40|0|100|", {}, {}, 0, 0},
      {"EmKO+40|3|0|", {}, {}, 0, 0},
      {"EmKO+x|3|100|", {}, {}, 0, 0},
      {"EmKO*40|3|100|", {}, {}, 0, 0},
      {"EmKO+", {}, {}, 0, 0},
  };
  for (const auto& c : cases) {
    State s = barter();
    exchangeLinks(s, c.packet);
    EXPECT_EQ(s.Give, c.give) << c.packet;
    EXPECT_EQ(s.Receive, c.receive) << c.packet;
    EXPECT_EQ(s.tradeRevision, c.revision) << c.packet;
    EXPECT_EQ(s.npc().Ack, c.ack) << c.packet;
  }

  State s = barter();
  // A repeated id replaces its entry where it stands: item 40 stays ahead of 41 with its new
  // quantity 4, and item 12 goes from 5 to 2 rather than adding up to 7.
  for (auto p : {"EMKO+12|5", "EMKO+12|2", "EmKO+40|3|100|", "EmKO+41|1|100|", "EmKO+40|4|100|x"}) exchangeLinks(s, p);
  EXPECT_THAT(s.Give, ElementsAre(Item{12, 1734, 2, -1, "e"}));
  EXPECT_THAT(s.Receive, ElementsAre(Item{40, 100, 4, -1, "x"}, Item{41, 100, 1, -1, ""}));
  // A removal must be the bare id: the trailing separator voids the first packet, and the id 0
  // voids the second.
  exchangeLinks(s, "EmKO-40|");
  exchangeLinks(s, "EmKO-0");
  EXPECT_EQ(s.Receive.size(), 2u);
  exchangeLinks(s, "EmKO-40");
  EXPECT_THAT(s.Receive, ElementsAre(Item{41, 100, 1, -1, ""}));
  exchangeLinks(s, "EMKO-12");
  EXPECT_THAT(s.Give, IsEmpty());
  // Five additions and two valid removals make 7; three of them were the player's own, hence 3
  // acknowledgements.
  EXPECT_EQ(s.tradeRevision, 7u);
  EXPECT_EQ(s.npc().Ack, 3u);
}

TEST(Barter, NothingWithoutAnOpenExchange) {
  State s;
  s.Self = 7;
  s.Items = {{12, 1734, 7, -1, ""}};
  // With a request pending and item 12 held, these packets would take effect in an open exchange;
  // only the missing exchange stops them.
  s.npc().barterPending = true;
  for (auto p : {"EK1-3", "EK17", "BN", "EMKG5", "EmKG5", "EMKO+12|1", "EmKO+40|3|100|"}) exchangeLinks(s, p);
  EXPECT_FALSE(s.Accepted);
  EXPECT_FALSE(s.NPCReady);
  EXPECT_EQ(s.GiveDucats + s.ReceiveDucats, 0);
  EXPECT_THAT(s.Give, IsEmpty());
  EXPECT_THAT(s.Receive, IsEmpty());
  EXPECT_EQ(s.npc().Message, "");
  EXPECT_EQ(s.tradeRevision, 0u);
}

class BarterRequests : public testing::Test, public sessionFixture {
 protected:
  void SetUp() override {
    onMap(10, 100);
    live().Ducats = 50;
    live().Items = {{12, 1734, 7, -1, ""}, {13, 99, 1, 2, ""}};
  }
  // Kept out of SetUp so that a test can also check refusals before an exchange is open.
  void open() { ASSERT_TRUE(apply("ECK2|-3")); }
};

TEST_F(BarterRequests, DucatsAndOneRequestAtATime) {
  EXPECT_EQ(refusal(session->BarterDucats(-1)), "montant invalide") << "the amount first";
  EXPECT_EQ(refusal(session->BarterDucats(10)), "échange indisponible ou en cours");
  open();
  EXPECT_EQ(refusal(session->BarterDucats(51)), "montant invalide");
  // A leftover notice, to show that a successful send clears it.
  live().npc().Message = "Offre modifiée.";
  EXPECT_TRUE(session->BarterDucats(10));
  EXPECT_EQ(live().npc().Message, "");
  EXPECT_TRUE(live().npc().barterPending);
  EXPECT_EQ(refusal(session->BarterDucats(20)), "échange indisponible ou en cours");
  EXPECT_EQ(refusal(session->BarterItem(12, 1)), "échange indisponible ou en cours");
  ASSERT_TRUE(apply("BN"));
  EXPECT_EQ(live().npc().Message, "Proposition refusée.");
  EXPECT_TRUE(session->BarterDucats(0));
  // Releases the pending request, so the next refusal can come only from the loading state.
  ASSERT_TRUE(apply("EMKG0"));
  sessionProbe(*session).loading = std::make_unique<State>();
  EXPECT_EQ(refusal(session->BarterDucats(1)), "échange indisponible ou en cours");
  EXPECT_EQ(written(), wire({"EMG10", "EMG0"}));
}

TEST_F(BarterRequests, Items) {
  open();
  ASSERT_TRUE(apply("EMKO+12|5"));
  struct {
    int64_t id, quantity;
    std::string want;
  } cases[] = {
      {12, 3, "quantité insuffisante"},  // 5 offered of 7
      {12, -6, "quantité non proposée"},
      {13, -1, "quantité non proposée"},
      {12, 0, "quantité invalide"},
      {0, 1, "quantité invalide"},
      {12, 2147483648, "quantité invalide"},
      {12, -2147483648, "quantité invalide"},
      {12, INT64_MIN, "quantité invalide"},
      {14, 1, "quantité insuffisante"},
      {12, 2, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(refusal(session->BarterItem(c.id, c.quantity)), c.want) << c.id << " " << c.quantity;
  }
  // The server states the new total, 7, not the 2 just added; it also frees the next request.
  ASSERT_TRUE(apply("EMKO+12|7"));
  EXPECT_TRUE(session->BarterItem(12, -7));
  ASSERT_TRUE(apply("EMKO-12"));
  EXPECT_TRUE(session->BarterItem(13, 1)) << "equipped items count";
  EXPECT_EQ(written(), wire({"EMO+12|2", "EMO-12|7", "EMO+13|1"}));
}

TEST_F(BarterRequests, AcceptanceFollowsTheNPCs) {
  open();
  EXPECT_EQ(refusal(session->AcceptBarter()), "offre non validée");
  ASSERT_TRUE(apply("EK1-3"));
  EXPECT_TRUE(session->AcceptBarter());
  ASSERT_TRUE(apply("EK17"));
  EXPECT_TRUE(live().Accepted);
  EXPECT_TRUE(live().npc().barterPending) << "an NPC barter waits for its end";
  // Cleared by hand to show that the player's own acceptance is enough to block further requests.
  live().npc().barterPending = false;
  EXPECT_EQ(refusal(session->AcceptBarter()), "échange indisponible ou en cours");
  EXPECT_EQ(refusal(session->BarterDucats(1)), "échange indisponible ou en cours");
  EXPECT_EQ(refusal(session->BarterItem(12, 1)), "échange indisponible ou en cours");
  EXPECT_EQ(written(), wire({"EK"}));
}

TEST_F(BarterRequests, AFailedWriteLeavesNothingPending) {
  open();
  live().npc().Message = "Offre modifiée.";
  // Closing makes the write fail, and sendBarter returns before it touches the message or the
  // pending flag.
  ASSERT_TRUE(session->Close());
  EXPECT_FALSE(session->BarterDucats(5));
  EXPECT_FALSE(live().npc().barterPending);
  EXPECT_EQ(live().npc().Message, "Offre modifiée.");
}

}  // namespace
}  // namespace online
