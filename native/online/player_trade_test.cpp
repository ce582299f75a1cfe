/*
 * Follows a trade between players from the invitation through opening and validation to its end.
 * The PlayerTrade tests pass packets through exchangeLinks to a bare state and read the fields
 * back; the TradeRequests tests also call the session, whose requests check the live state before
 * they send. A trade there is opened in packet order, ERK before Xtrade and ECK1. Refused requests
 * must write nothing, which the comparison of all written packets at the end of a test shows.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "native/online/npc_test_support.h"
#include "native/online/session_probe.h"
#include "native/online/session_test_support.h"

namespace online {
namespace {

using testing::IsEmpty;

// Player 7 on a map with Ann (8), a nameless player (9) and an NPC (-3).
State onMap() {
  State s;
  s.Self = 7;
  placeActor(s, 7, 3, "Bob");
  placeActor(s, 8, 3, "Ann");
  placeActor(s, 9, 3);
  placeActor(s, -3, KindNPC);
  return s;
}

// Sets the challenger of a pending duel, when the fight record keeps one.
template <class C>
bool setDuel(C& c, int64_t inviter) {
  // The requires test is resolved when the template is instantiated, so this builds with or
  // without an Inviter field; false tells the caller to skip the case.
  if constexpr (requires { c.Inviter; }) {
    c.Inviter = inviter;
    return true;
  } else {
    return false;
  }
}

std::vector<std::string> lines(const State& s) {
  std::vector<std::string> out;
  for (const auto& m : s.Messages) {
    EXPECT_EQ(m.Channel, "i");
    EXPECT_EQ(m.Name, "");
    out.push_back(m.Text);
  }
  return out;
}

// Packets that are refused must leave the actor as it was: -3 for the open shop, 9 for the pending
// invitation, 0 with nothing open.
TEST(PlayerTrade, Invitations) {
  struct {
    const char* name;
    std::vector<std::string_view> packets;
    bool invite, incoming;
    int64_t actor;
    std::vector<std::string> lines;
  } cases[] = {
      {"invited", {"ERK8|7|1"}, true, true, 8, {"Ann te propose de faire un échange."}},
      {"inviting", {"ERK7|8|1"}, true, false, 8, {}},
      {"inviter without a name", {"ERK9|7|1"}, true, true, 9, {}},
      {"inviter off the map", {"ERK20|7|1"}, true, true, 20, {}},
      {"flag 0", {"ERK8|7|0"}, false, false, 0, {}},
      {"no flag", {"ERK8|7"}, false, false, 0, {}},
      {"flag 11", {"ERK8|7|11"}, false, false, 0, {}},
      {"same id twice", {"ERK7|7|1"}, false, false, 0, {}},
      {"other players", {"ERK8|9|1"}, false, false, 0, {}},
      {"id 0", {"ERK0|7|1"}, false, false, 0, {}},
      {"not a number", {"ERKx|7|1"}, false, false, 0, {}},
      {"a shop open", {"ECK0|-3", "ERK8|7|1"}, false, false, -3, {}},
      {"an invitation pending", {"ERK7|9|1", "ERK8|7|1"}, true, false, 9, {}},
  };
  for (const auto& c : cases) {
    State s = onMap();
    for (auto p : c.packets) exchangeLinks(s, p);
    EXPECT_EQ(s.TradeInvite, c.invite) << c.name;
    EXPECT_EQ(s.Incoming, c.incoming) << c.name;
    EXPECT_EQ(s.npc().Actor, c.actor) << c.name;
    EXPECT_EQ(lines(s), c.lines) << c.name;
  }
}

TEST(PlayerTrade, OpeningKeepsTheVersionedFlag) {
  State s = onMap();
  // Without an invitation neither packet has an effect, and the flag is not kept for a later
  // trade.
  for (auto p : {"Xtrade|1", "ECK1"}) exchangeLinks(s, p);
  EXPECT_FALSE(s.tradeVersioned) << "no invitation";
  EXPECT_FALSE(s.Barter);

  // A count other than 0 shows that Ack is carried through both the invitation and the opening.
  s.npc().Ack = 5;
  for (auto p : {"ERK8|7|1", "Xtrade|1", "ECK1"}) exchangeLinks(s, p);
  EXPECT_TRUE(s.Barter);
  EXPECT_TRUE(s.PlayerTrade);
  EXPECT_TRUE(s.tradeVersioned);
  EXPECT_FALSE(s.TradeInvite);
  EXPECT_FALSE(s.Incoming);
  EXPECT_EQ(s.npc().Actor, 8);
  EXPECT_EQ(s.npc().Ack, 5u);
}

TEST(PlayerTrade, StaleValidationIsRejectedOnlyForItsRevision) {
  State s = onMap();
  for (auto p : {"ERK8|7|1", "ECK1"}) exchangeLinks(s, p);
  exchangeLinks(s, "XtradeRejected|0");
  EXPECT_EQ(s.npc().Message, "") << "no validation pending";
  // Set by hand in place of a sent validation, with 4 as the revision it was for.
  s.tradeReadyPending = s.npc().barterPending = true;
  s.tradeReadyRevision = 4;
  // An earlier revision, a signed number, text and nothing: none equals 4, so the validation stays
  // pending.
  for (auto p : {"XtradeRejected|3", "XtradeRejected|-4", "XtradeRejected|x", "XtradeRejected|"}) {
    exchangeLinks(s, p);
    EXPECT_TRUE(s.tradeReadyPending) << p;
  }
  exchangeLinks(s, "XtradeRejected|4");
  EXPECT_FALSE(s.tradeReadyPending);
  EXPECT_FALSE(s.npc().barterPending);
  EXPECT_EQ(s.npc().Message, "Offre modifiée. Vérifiez le nouvel échange.");
  EXPECT_EQ(s.npc().Ack, 1u);
}

// EVa means done only once the exchange is open; before that it reads as cancelled and adds no
// line.
TEST(PlayerTrade, Ends) {
  struct {
    const char* name;
    std::vector<std::string_view> packets;
    std::string message;
    std::vector<std::string> lines;
  } cases[] = {
      {"invitation cancelled", {"ERK7|8|1", "EV"}, "Échange annulé.", {}},
      {"invitation, EVa", {"ERK7|8|1", "EVa"}, "Échange annulé.", {}},
      {"trade done", {"ERK7|8|1", "ECK1", "EVa"}, "Échange effectué.", {"Echange effectué"}},
      {"trade cancelled", {"ERK7|8|1", "ECK1", "EV"}, "Échange annulé.", {"Echange annulé"}},
      {"barter done", {"ECK2|-3", "EVa"}, "Échange effectué.", {"Echange effectué"}},
      {"nothing open", {"EV"}, "", {}},
      {"busy", {"EREO"}, "Ce joueur est déjà occupé.", {}},
      {"too heavy", {"EREo"}, "Vous êtes trop chargé pour échanger.", {}},
      {"busy, window open", {"ECK5", "EREO"}, "", {}},
  };
  for (const auto& c : cases) {
    State s = onMap();
    // Ending an exchange must keep Ack, so it starts from a value a cleared record would not have.
    s.npc().Ack = 2;
    for (auto p : c.packets) exchangeLinks(s, p);
    EXPECT_EQ(s.npc().Message, c.message) << c.name;
    EXPECT_EQ(lines(s), c.lines) << c.name;
    EXPECT_EQ(s.npc().Ack, 2u) << c.name;
  }
  State s = onMap();
  for (auto p : {"ERK7|8|1", "ECK1", "EmKG5", "EVa"}) exchangeLinks(s, p);
  EXPECT_FALSE(s.npc().Active());
  EXPECT_EQ(s.ReceiveDucats, 0);
  EXPECT_EQ(s.npc().Actor, 0);
}

class TradeRequests : public testing::Test, public sessionFixture {
 protected:
  void SetUp() override {
    onMap(10, 100);
    placeActor(live(), 8, 3, "Ann");
    placeActor(live(), -3, KindNPC);
    placeActor(live(), -5, KindMonsterGroup);
    live().Items = {{12, 1734, 7, -1, ""}};
  }
  // Xtrade|1 comes between the two others because it counts only while the invitation is pending,
  // which ECK1 ends.
  void openTrade(bool versioned) {
    ASSERT_TRUE(apply("ERK8|7|1"));
    if (versioned) {
      ASSERT_TRUE(apply("Xtrade|1"));
    }
    ASSERT_TRUE(apply("ECK1"));
  }
};

// Each case breaks one condition for inviting player 8, or names an actor that cannot be invited.
// A refusal must also leave the earlier message.
TEST_F(TradeRequests, Invite) {
  struct {
    const char* name;
    std::function<bool(Session&)> setup;
    int64_t id;
  } refused[] = {
      {"own id", nullptr, self},
      {"NPC", nullptr, -3},
      {"monster group", nullptr, -5},
      {"absent", nullptr, 9},
      {"zero", nullptr, 0},
      {"fight", [](Session& s) { return sessionProbe(s).state.combat().Active = true; }, 8},
      {"duel invitation", [](Session& s) { return setDuel(sessionProbe(s).state.combat(), 8); }, 8},
      {"moving", [](Session& s) { return sessionProbe(s).state.Moving = true; }, 8},
      {"map change", [](Session& s) { return bool(sessionProbe(s).loading = std::make_unique<State>()); }, 8},
      {"waypoints", [](Session& s) { return sessionProbe(s).state.Portail.Open = true; }, 8},
      {"shop", [](Session& s) { return sessionProbe(s).state.npc().Shop = true; }, 8},
  };
  for (const auto& c : refused) {
    live().npc().Message = "kept";
    // The setups return whether they could set their condition; the duel case is skipped when
    // setDuel returns false.
    if (c.setup && !c.setup(*session)) continue;
    EXPECT_EQ(refusal(session->InviteTrade(c.id)), "joueur indisponible") << c.name;
    EXPECT_EQ(live().npc().Message, "kept") << c.name;
    // Undone after each case, so that the next one is refused for its own condition.
    sessionProbe(*session).loading.reset();
    live().npc() = NPC{};
    live().combat() = Combat{};
    live().Moving = live().Portail.Open = false;
  }
  live().npc().Message = "Ce joueur est déjà occupé.";
  EXPECT_TRUE(session->InviteTrade(8));
  EXPECT_EQ(live().npc().Message, "");
  EXPECT_EQ(written(), wire({"ER1|8"}));
}

// The inviting player cannot accept, and a second acceptance is refused while the first is
// pending, so one "EA" is written.
TEST_F(TradeRequests, AcceptOnce) {
  EXPECT_EQ(refusal(session->AcceptTrade()), "invitation indisponible");
  ASSERT_TRUE(apply("ERK7|8|1"));
  EXPECT_EQ(refusal(session->AcceptTrade()), "invitation indisponible") << "the player invited";
  ASSERT_TRUE(apply("EV"));
  ASSERT_TRUE(apply("ERK8|7|1"));
  EXPECT_TRUE(session->AcceptTrade());
  EXPECT_EQ(refusal(session->AcceptTrade()), "invitation indisponible");
  EXPECT_EQ(written(), wire({"EA"}));
}

TEST_F(TradeRequests, VersionedValidationNamesTheRevision) {
  openTrade(true);
  // Each of the four packets raises the revision by one.
  for (auto p : {"EmKG1", "EmKG2", "EmKG3", "EmKG4"}) ASSERT_TRUE(apply(p));
  ASSERT_EQ(live().tradeRevision, 4u);
  const NPC stale = session->Snapshot().npc();
  EXPECT_EQ(refusal(session->SetTradeReady(stale, false)), "offre modifiée, vérifiez l’échange")
      << "already not validated";
  EXPECT_TRUE(session->SetTradeReady(stale, true));
  EXPECT_TRUE(live().tradeReadyPending);
  EXPECT_EQ(live().tradeReadyRevision, 4u);
  // The copy still matches the live trade here; the refusal comes from the pending validation,
  // hence the other text.
  EXPECT_EQ(refusal(session->SetTradeReady(stale, true)), "échange indisponible ou en cours");
  // Confirms the player's validation: Accepted changes while the revision stays 4, so the old copy
  // no longer matches.
  ASSERT_TRUE(apply("EK17"));
  EXPECT_EQ(refusal(session->SetTradeReady(stale, false)), "offre modifiée, vérifiez l’échange")
      << "the copy predates the validation";
  EXPECT_TRUE(session->SetTradeReady(session->Snapshot().npc(), false)) << "a validation can be withdrawn";
  ASSERT_TRUE(apply("EK07"));

  const NPC before = session->Snapshot().npc();
  // A change of the contents raises the revision to 5, which makes the copy taken just before
  // unusable.
  ASSERT_TRUE(apply("EmKO+40|1|100|"));
  EXPECT_EQ(refusal(session->SetTradeReady(before, true)), "offre modifiée, vérifiez l’échange");
  NPC otherTrade = session->Snapshot().npc();
  // Only the partner differs, so this comparison is tested by itself.
  otherTrade.Actor = 9;
  EXPECT_EQ(refusal(session->SetTradeReady(otherTrade, true)), "offre modifiée, vérifiez l’échange");
  EXPECT_EQ(refusal(session->AcceptBarter()), "offre modifiée, vérifiez l’échange")
      << "a trade is never validated without the contents shown";
  EXPECT_TRUE(session->SetTradeReady(session->Snapshot().npc(), true));
  EXPECT_EQ(written(), wire({"EK|4|1", "EK|4|0", "EK|5|1"}));
}

// Without Xtrade|1 the packet names neither revision nor readiness.
TEST_F(TradeRequests, UnversionedValidationIsPlain) {
  openTrade(false);
  EXPECT_TRUE(session->SetTradeReady(session->Snapshot().npc(), true));
  EXPECT_EQ(written(), wire({"EK"}));
}

TEST_F(TradeRequests, NoValidationOutsideATrade) {
  ASSERT_TRUE(apply("ECK2|-3"));
  NPC shown = session->Snapshot().npc();
  EXPECT_EQ(refusal(session->SetTradeReady(shown, true)), "offre modifiée, vérifiez l’échange");
  // Even a copy that claims to be a player trade fails, because the live exchange is checked as
  // well.
  shown.PlayerTrade = true;
  EXPECT_EQ(refusal(session->SetTradeReady(shown, true)), "offre modifiée, vérifiez l’échange");
  EXPECT_EQ(written(), "");
}

}  // namespace
}  // namespace online
