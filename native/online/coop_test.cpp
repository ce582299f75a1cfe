/*
 * Follows a co-operative craft from the invitation to its result. The first tests feed server
 * packets to a bare State and watch the Coop record. The CoopRequests tests go through a session
 * instead: they alternate requests with the server's answers, then compare the written packets.
 * Since refused requests must write nothing, that last comparison also covers the refusals before
 * it. Ack and revision are used throughout to tell an ignored packet from an applied one.
 */
#include <gtest/gtest.h>

#include "internal/base/format.h"
#include "native/online/craft.h"
#include "native/online/session_probe.h"
#include "native/online/session_test_support.h"

namespace online {
namespace {

constexpr int64_t self = sessionFixture::self;
constexpr int64_t peer = 8;

// Slot -1 marks an item that coopTransfer may offer.
Item bag(int64_t id, int64_t tmpl, int64_t quantity) { return Item{id, tmpl, quantity, -1, ""}; }

// Prints "id:template:quantity," for each item, so a whole list can be compared as one text.
std::string listed(const std::vector<Item>& items) {
  std::string out;
  for (const Item& i : items) out += base::Sprintf("%d:%d:%d,", i.ID, i.Template, i.Quantity);
  return out;
}

TEST(CoopInvitations, WhoInvitesWhom) {
  // The same packet is read by both sides: kind 13 makes the invited player the artisan, kind 12
  // the inviter. The refused rows have a player who is not involved, an unknown kind, a player
  // inviting himself, an id of 0, and too few or too many fields.
  struct testCase {
    const char* packet;
    int64_t self;
    bool invited;
    bool incoming, artisan;
    int64_t peer;
  } cases[] = {
      {"ERK5|9|13", 9, true, true, true, 5},    {"ERK5|9|13", 5, true, false, false, 9},
      {"ERK5|9|12", 9, true, true, false, 5},   {"ERK5|9|12", 5, true, false, true, 9},
      {"ERK5|9|13", 7, false, false, false, 0}, {"ERK5|9|1", 9, false, false, false, 0},
      {"ERK5|5|13", 5, false, false, false, 0}, {"ERK0|9|13", 9, false, false, false, 0},
      {"ERK5|9", 9, false, false, false, 0},    {"ERK5|9|13|1", 9, false, false, false, 0},
  };
  for (const testCase& c : cases) {
    State s;
    s.Self = c.self;
    // Shows that the reset made by an invitation does not restart the dialog's own counter.
    s.npc().Ack = 3;
    s.updateCoop(c.packet, {});
    const Coop& k = s.npc().Coop;
    EXPECT_EQ(k.Invite, c.invited) << c.packet << " to " << c.self;
    EXPECT_EQ(k.Incoming, c.incoming) << c.packet << " to " << c.self;
    EXPECT_EQ(k.Artisan, c.artisan) << c.packet << " to " << c.self;
    EXPECT_EQ(k.Peer, c.peer) << c.packet << " to " << c.self;
    EXPECT_EQ(s.npc().Actor, c.peer) << c.packet << " to " << c.self;
    EXPECT_EQ(s.npc().Ack, 3u);
  }
  State busy;
  busy.Self = 9;
  // Another actor makes the dialog active, and "ERK" is then not read.
  busy.npc().Actor = -3;
  busy.updateCoop("ERK5|9|13", {});
  EXPECT_FALSE(busy.npc().Coop.Invite) << "no invitation over an open dialog";
}

// Player 7 invited by player 8 to craft as the artisan.
State invitedArtisan() {
  State s;
  s.Self = self;
  s.updateCoop("ERK8|7|13", {});
  return s;
}

TEST(CoopInvitations, TheOpeningMatchesTheRole) {
  State s = invitedArtisan();
  // The invited artisan ignores the customer's opening, slots outside 1 to 8, skills without a
  // workshop job, malformed openings, and exchange packets that come before the opening.
  for (const char* ignored : {"ECK13|4;11", "ECK12|9;11", "ECK12|0;11", "ECK12|4;1", "ECK12|4;999", "ECK12|4", "ECK12",
                              "ECK12x|4;11", "EK17", "EMKO+1|1"}) {
    s.updateCoop(ignored, {});
    EXPECT_TRUE(s.npc().Coop.Invite) << ignored;
    EXPECT_EQ(s.npc().Coop.Ack, 0u) << ignored;
  }
  s.updateCoop("ECK12|4;11", {});
  // A clone, because the record itself is replaced when the second exchange opens below.
  const Coop first = s.npc().Coop.clone();
  EXPECT_TRUE(first.Open);
  EXPECT_FALSE(first.Invite);
  EXPECT_FALSE(first.Incoming);
  EXPECT_TRUE(first.Artisan);
  EXPECT_EQ(first.Peer, peer);
  EXPECT_EQ(first.MaxItems, 4);
  EXPECT_EQ(first.Skill, 11);
  EXPECT_EQ(first.Ack, 0u);
  EXPECT_NE(first.exchange, 0u);
  EXPECT_FALSE(first.versioned);
  // Once the exchange is open this packet matches nothing, so neither versioned nor Ack changes.
  s.updateCoop("Xtrade|1", {});
  EXPECT_FALSE(s.npc().Coop.versioned) << "the announcement belongs to the invitation";
  EXPECT_EQ(s.npc().Coop.Ack, 0u);

  s.updateCoop("EV", {});
  EXPECT_FALSE(s.npc().Coop.Open);
  EXPECT_EQ(s.npc().Actor, 0);
  s.updateCoop("ERK8|7|13", {});
  // This time the announcement comes between invitation and opening, and has to survive the
  // replacement of the record.
  s.updateCoop("Xtrade|1", {});
  s.updateCoop("ECK12|2;11", {});
  EXPECT_TRUE(s.npc().Coop.versioned);
  EXPECT_NE(s.npc().Coop.exchange, first.exchange) << "every exchange is a new one";
  EXPECT_EQ(s.npc().Coop.Ack, 0u);

  // Player 7 invites as the customer, so the artisan's opening "ECK12" must not open his window.
  State customer;
  customer.Self = self;
  customer.updateCoop("ERK7|8|13", {});
  customer.updateCoop("ECK12|4;11", {});
  EXPECT_FALSE(customer.npc().Coop.Open);
  customer.updateCoop("ECK13|4;11", {});
  EXPECT_TRUE(customer.npc().Coop.Open);
  customer.updateCoop("EVa", {});
  EXPECT_FALSE(customer.npc().Coop.Open);
}

// An open exchange of four slots in which player 7 is the artisan.
State openExchange() {
  State s = invitedArtisan();
  s.updateCoop("ECK12|4;11", {});
  // The player's own "EMKO" moves are resolved against these five pieces of item 10.
  s.Items = {bag(10, 301, 5)};
  return s;
}

TEST(CoopExchange, ContentsAndValidations) {
  State s = openExchange();
  Coop& c = s.npc().Coop;
  const base::Time at = base::FakeClock().Now();
  // The packet says that player 9 is ready; neither player of this exchange has that id.
  s.updateCoop("EK19", at);
  EXPECT_EQ(c.Ack, 0u) << "a validation of a third player is ignored";
  s.updateCoop("EK18", at);
  s.updateCoop("EK17", at);
  EXPECT_TRUE(c.Ready);
  EXPECT_TRUE(c.PeerReady);
  // The quantity stands before the template: two pieces of template 300.
  s.updateCoop("EmKO+55|2|300|", at);
  EXPECT_EQ(listed(c.Distant), "55:300:2,");
  EXPECT_EQ(c.Distant[0].Slot, -1);
  EXPECT_FALSE(c.Ready) << "a change of the contents clears both validations";
  EXPECT_FALSE(c.PeerReady);
  EXPECT_EQ(c.revision, 1u);
  EXPECT_EQ(c.ChangedAt, at);
  // Among these are a zero quantity or template, a missing last bar, an item that is not there, a
  // negative amount, an unknown purse, and six pieces of an item carried five times. None may
  // raise the revision.
  for (const char* ignored : {"EmKO+56|0|300|", "EmKO+56|1|0|", "EmKO+56|1|300", "EmKO-57", "EmKO-x", "EmKO+",
                              "EmKO*56|1|300|", "Ep1K", "Ep1KG", "Ep1KG-1", "Ep1KX5", "Ep3KG5", "EMKO+10|6"}) {
    s.updateCoop(ignored, at);
    EXPECT_EQ(c.revision, 1u) << ignored;
  }
  // Two validations and one accepted move; the ignored packets added nothing.
  EXPECT_EQ(c.Ack, 3u);
  // Seven more items beside item 55 fill the list to its limit of eight.
  for (int64_t id = 56; id < 63; ++id) s.updateCoop(base::Sprintf("EmKO+%d|1|300|", id), at);
  EXPECT_EQ(c.Distant.size(), 8u);
  s.updateCoop("EmKO+63|1|300|", at);
  EXPECT_EQ(c.Distant.size(), 8u) << "a ninth item is refused";
  // The list is full here, so this also shows that a replacement needs no free place.
  s.updateCoop("EmKO+55|3|300|e", at);
  EXPECT_EQ(c.Distant[0].Quantity, 3) << "an item of the same id is replaced";
  EXPECT_EQ(c.Distant[0].Effects, "e");
  s.updateCoop("EmKO-56", at);
  EXPECT_EQ(c.Distant.size(), 7u);

  s.updateCoop("Ep1KG50", at);
  s.updateCoop("Ep2KG7", at);
  s.updateCoop("Ep1KO+70|1|400|", at);
  EXPECT_EQ(c.Ducats, 50);
  EXPECT_EQ(c.BonusDucats, 7);
  EXPECT_EQ(listed(c.Payment), "70:400:1,") << "the customer's payment as the server describes it";
  // Two amounts and one item: each payment packet counts once, the bonus included.
  EXPECT_EQ(c.PaymentRevision, 3u);
  s.updateCoop("EMKO+10|2", at);
  EXPECT_EQ(listed(c.Local), "10:301:2,");
  // A placed item of the player's own has slot -2, unlike the other player's items, which keep -1.
  EXPECT_EQ(c.Local[0].Slot, -2);
  EXPECT_EQ(c.templates(), (std::set<int64_t>{300, 301}));
}

TEST(CoopExchange, ResultsEndTheCycle) {
  // A result shown by "ErKO+" keeps its id and quantity when "EcK" names the same template. With
  // template 301 instead of 300 it gives way to a bare single item with id 0. Both failures leave
  // an empty result and a message.
  struct testCase {
    std::vector<std::string> packets;
    Item result;
    std::string message;
  } cases[] = {
      {{"ErKO+55|2|300|", "EcK;300"}, bag(55, 300, 2), ""},
      {{"ErKO+55|2|300|", "EcK;301"}, bag(0, 301, 1), ""},
      {{"EcK;301;9"}, bag(0, 301, 1), ""},
      {{"ErKO+55|2|300|", "EcEF"}, Item{0, 0, 0, -1, ""}, "La recette est bonne mais a échoué !"},
      {{"EcEI"}, Item{0, 0, 0, -1, ""}, "Cette recette ne donne rien !"},
  };
  for (const testCase& c : cases) {
    State s = openExchange();
    Coop& k = s.npc().Coop;
    s.updateCoop("EMKO+10|2", {});
    s.updateCoop("EmKO+55|2|300|", {});
    s.updateCoop("Ep1KG50", {});
    s.updateCoop("EK17", {});
    // Set by hand, since no request was sent; the result has to release a waiting validation as
    // well.
    k.Pending = k.readyPending = true;
    for (const std::string& p : c.packets) s.updateCoop(p, {});
    EXPECT_EQ(k.Result, c.result) << c.packets.back();
    EXPECT_EQ(k.Message, c.message) << c.packets.back();
    EXPECT_TRUE(k.Local.empty() && k.Distant.empty() && k.Payment.empty() && k.Bonus.empty());
    EXPECT_FALSE(k.Ready || k.Pending || k.readyPending);
    EXPECT_EQ(k.Ducats, 0);
    EXPECT_EQ(k.ResultRevision, 1u);
    // Three changes of the contents and the result itself; the validation "EK17" does not count.
    EXPECT_EQ(k.revision, 4u);
    EXPECT_TRUE(k.Open) << "the next cycle begins in the same exchange";
  }
  State s = openExchange();
  // A zero, missing or unreadable template and a badly formed preview must not end the cycle.
  for (const char* ignored : {"EcK;0", "EcK;", "EcK;x", "ErKO+55|2|300", "ErKO+0|1|300|"}) {
    s.updateCoop(ignored, {});
    EXPECT_EQ(s.npc().Coop.Ack, 0u) << ignored;
  }
}

TEST(CoopExchange, PendingEndsWithTheAnswer) {
  State s = openExchange();
  Coop& c = s.npc().Coop;
  c.Pending = true;
  // Stands for a batch of two moves, so the first confirmation must leave Pending set.
  c.edits = 2;
  s.updateCoop("EMKO+10|1", {});
  EXPECT_TRUE(c.Pending);
  s.updateCoop("EmKO+55|2|300|", {});
  EXPECT_EQ(c.edits, 1) << "the other player's moves confirm nothing";
  s.updateCoop("EMKO+10|2", {});
  EXPECT_FALSE(c.Pending);

  c.Pending = true;
  c.edits = 3;
  s.updateCoop("BN", {});
  EXPECT_FALSE(c.Pending);
  EXPECT_EQ(c.edits, 0);
  EXPECT_EQ(c.Message, "Action refusée.");
  // Ack is noted because the second "BN" finds nothing pending and must not count as an answer.
  const uint64_t ack = c.Ack;
  s.updateCoop("BN", {});
  EXPECT_EQ(c.Ack, ack) << "a refusal with nothing pending is ignored";

  c.Pending = c.readyPending = true;
  // Only a rejection of revision 2 concerns this validation; 3 and an unreadable number are passed
  // over.
  c.readyRevision = 2;
  s.updateCoop("XtradeRejected|3", {});
  s.updateCoop("XtradeRejected|x", {});
  EXPECT_TRUE(c.readyPending) << "a rejection of another state";
  s.updateCoop("XtradeRejected|2", {});
  EXPECT_FALSE(c.Pending || c.readyPending);
  EXPECT_EQ(c.Message, "Offre modifiée. Vérifiez la fabrication.");
  // With nothing waiting the packet is ignored, and the message from the first rejection stays.
  s.updateCoop("XtradeRejected|2", {});
  EXPECT_EQ(c.Message, "Offre modifiée. Vérifiez la fabrication.");

  c.Pending = c.readyPending = true;
  s.updateCoop("EK18", {});
  EXPECT_TRUE(c.readyPending) << "the other player's validation";
  // Player 7's own state ends the wait even though it says "not ready".
  s.updateCoop("EK07", {});
  EXPECT_FALSE(c.Pending || c.readyPending);
}

// The requests of a player in an open exchange of four slots with player
// 8, who lists skill 11; the player carries 10 of object 7 and 500 ducats.
class CoopRequests : public testing::Test {
 protected:
  // Prepares a player on a map with a partner and an NPC. The state is changed directly, so the
  // session's mutex is held meanwhile.
  CoopRequests() {
    f.onMap(10, 100);
    std::lock_guard lock(sessionProbe(*f.session).mu);
    State& s = f.live();
    s.Actors[peer] = Actor{};
    s.Actors[peer].ID = peer;
    s.Actors[peer].Kind = 3;
    s.Actors[peer].CraftSkills = {11};
    // An actor of negative kind and id, for the refusal of targets that are not players.
    s.Actors[-5].ID = -5;
    s.Actors[-5].Kind = KindNPC;
    s.Items = {bag(7, 300, 10), bag(8, 301, 4), bag(9, 302, 4), bag(12, 303, 4), bag(13, 304, 4)};
    s.Ducats = 500;
  }
  // The player invites as the customer or is invited as the artisan; either way the exchange has
  // four slots, skill 11 and the plain validation.
  void open(bool artisan) {
    std::lock_guard lock(sessionProbe(*f.session).mu);
    State& s = f.live();
    s.updateCoop(artisan ? "ERK8|7|13" : "ERK7|8|13", {});
    s.updateCoop(artisan ? "ECK12|4;11" : "ECK13|4;11", {});
  }
  // Applies the server's packets under the session's mutex and releases it on return, before a
  // request locks it again.
  void server(std::initializer_list<std::string> packets) {
    std::lock_guard lock(sessionProbe(*f.session).mu);
    for (const std::string& p : packets) f.live().updateCoop(p, {});
  }
  Coop& coop() { return f.live().npc().Coop; }
  static std::string refusal(const base::Result<>& r) { return r ? "" : r.error().Message(); }

  sessionFixture f;
};

TEST_F(CoopRequests, Invitations) {
  EXPECT_EQ(refusal(f.session->InviteCoop(peer, 12, false)), "Cet artisan ne propose plus ce service.");
  EXPECT_EQ(refusal(f.session->InviteCoop(peer, 11, true)), "Cet artisan ne propose plus ce service.")
      << "the artisan lists the skill himself";
  // No target, the player himself, someone not on the map, and the NPC.
  for (int64_t target : {int64_t(0), self, int64_t(99), int64_t(-5)}) {
    EXPECT_EQ(refusal(f.session->InviteCoop(target, 11, false)), "Invitation indisponible.") << target;
  }
  EXPECT_EQ(refusal(f.session->InviteCoop(peer, 1, false)), "Invitation indisponible.") << "a rune skill";
  EXPECT_TRUE(f.session->InviteCoop(peer, 11, false));
  {
    // The block ends the lock before InviteCoop takes the mutex itself.
    std::lock_guard lock(sessionProbe(*f.session).mu);
    f.live().Actors[self].CraftSkills = {11};
  }
  EXPECT_TRUE(f.session->InviteCoop(peer, 11, true));
  EXPECT_EQ(refusal(f.session->AcceptCoop()), "Invitation indisponible.") << "nothing to accept";
  server({"ERK7|8|12"});
  EXPECT_EQ(refusal(f.session->AcceptCoop()), "Invitation indisponible.") << "the player's own invitation";
  EXPECT_EQ(refusal(f.session->InviteCoop(peer, 11, true)), "Invitation indisponible.") << "a window is open";
  // "EV" closes the player's own invitation first, as "ERK" is not read while a dialog is active.
  server({"EV", "ERK8|7|12"});
  EXPECT_TRUE(f.session->AcceptCoop());
  EXPECT_EQ(refusal(f.session->AcceptCoop()), "Invitation indisponible.") << "already accepted";
  // The kind follows the player's role: 13 when he asks for the craft, 12 when he offers it.
  EXPECT_EQ(f.written(), wire({"ER13|8|11", "ER12|8|11", "EA"}));
}

TEST_F(CoopRequests, WhatACustomerMayOffer) {
  open(false);
  // Of the 10 pieces of item 7, 4 are ingredients and 3 the payment, which leaves 3 for any list.
  server({"EMKO+7|4", "Ep1KO+7|3"});
  ASSERT_EQ(listed(coop().Payment), "7:300:3,");
  EXPECT_EQ(refusal(f.session->CoopItem(7, 4)), "Quantité indisponible.");
  EXPECT_EQ(refusal(f.session->CoopPayItem(2, 7, 4)), "Quantité indisponible.");
  // Only 3 are in the payment, so taking back 4 would go below zero.
  EXPECT_EQ(refusal(f.session->CoopPayItem(1, 7, -4)), "Quantité indisponible.");
  EXPECT_EQ(refusal(f.session->CoopPayItem(3, 7, 1)), "Paiement invalide.");
  EXPECT_EQ(refusal(f.session->CoopItem(77, 1)), "Objet indisponible.");
  EXPECT_EQ(refusal(f.session->CoopItem(7, 0)), "Objet indisponible.");
  EXPECT_EQ(refusal(f.session->CoopItem(7, 32768)), "Objet indisponible.");
  // Templates 300, 301, 302 and 303 fill the four slots.
  server({"EmKO+55|1|301|", "EmKO+56|1|302|", "EmKO+57|1|303|"});
  // Item 13 has template 304, which would be a fifth in four slots.
  EXPECT_EQ(refusal(f.session->CoopItem(13, 1)), "Nombre d’emplacements insuffisant.");
  EXPECT_EQ(refusal(f.session->CoopPayDucats(1, 501)), "Paiement invalide.");
  EXPECT_EQ(refusal(f.session->CoopPayDucats(3, 1)), "Paiement invalide.");
  EXPECT_EQ(refusal(f.session->CoopPayDucats(1, -1)), "Paiement invalide.");
  EXPECT_TRUE(f.session->CoopPayItem(2, 7, 3));
  EXPECT_EQ(refusal(f.session->CoopItem(12, 1)), "Fabrication en attente de validation.");
  // The server's echo of the bonus is the one confirmation the request was waiting for.
  server({"Ep2KO+7|3"});
  EXPECT_FALSE(coop().Pending);
  server({"Ep2KG100"});
  EXPECT_EQ(refusal(f.session->CoopPayDucats(1, 401)), "Paiement invalide.") << "100 are the bonus";
  EXPECT_TRUE(f.session->CoopPayDucats(1, 400));
  server({"Ep1KG400"});
  // The four slots are full, but template 303 is already there through the other player's item 57.
  EXPECT_TRUE(f.session->CoopItem(12, 1)) << "a template already in the exchange";
  EXPECT_EQ(f.written(), wire({"EP2O+7|3", "EP1G400", "EMO+12|1"}));
}

TEST_F(CoopRequests, TheArtisanNeitherPaysNorIsPaidFromHisBag) {
  open(true);
  EXPECT_EQ(refusal(f.session->CoopPayItem(1, 7, 1)), "Objet indisponible.");
  EXPECT_EQ(refusal(f.session->CoopPayDucats(1, 1)), "Paiement invalide.");
  // All 10 pieces can go in, as nothing is set aside for a payment.
  EXPECT_TRUE(f.session->CoopItem(7, 10));
  EXPECT_EQ(f.written(), wire({"EMO+7|10"}));
}

TEST_F(CoopRequests, RecipesCountTheOtherPlayersIngredients) {
  open(false);
  // The payment takes 6 of the 10 pieces of item 7, so 4 remain for crafting. The player has also
  // placed one piece of template 301.
  server({"EmKO+55|2|300|", "Ep1KO+7|6", "EMKO+8|1"});
  // The first recipe has no place for the other player's template 300; the second wants one piece
  // where he has already placed two.
  EXPECT_EQ(refusal(f.session->SetCoopRecipe({{301, 1}})), "Ingrédients de l’autre joueur incompatibles.");
  EXPECT_EQ(refusal(f.session->SetCoopRecipe({{300, 1}})), "Ingrédients de l’autre joueur incompatibles.");
  // Two of the 7 are there already, so 5 are needed from the 4 that remain.
  EXPECT_EQ(refusal(f.session->SetCoopRecipe({{300, 7}})), "Ressources insuffisantes.")
      << "6 of the 10 carried are the payment";
  EXPECT_EQ(refusal(f.session->SetCoopRecipe({{300, 1}, {301, 1}, {302, 1}, {303, 1}, {304, 1}})),
            "Recette indisponible.");
  // After the other player's two pieces, 4 of template 300 are needed, exactly what remains. Item
  // 8 is not in the recipe and goes back, so the batch has three moves.
  EXPECT_TRUE(f.session->SetCoopRecipe({{300, 6}, {302, 2}}));
  EXPECT_EQ(coop().edits, 3);
  // Two of the three moves are confirmed, so the request is still waiting.
  server({"EMKO-8", "EMKO+7|4"});
  EXPECT_TRUE(coop().Pending);
  server({"EMKO+9|2"});
  EXPECT_FALSE(coop().Pending);
  EXPECT_EQ(f.written(), wire({"EMO-8|1+7|4+9|2"}));
}

TEST_F(CoopRequests, AValidationNeedsTheCurrentView) {
  open(true);
  // The view is current, but an exchange without ingredients cannot be validated.
  EXPECT_EQ(refusal(f.session->SetCoopReady(coop().clone(), true)), "Recette indisponible.");
  server({"EmKO+55|2|300|"});
  const Coop seen = coop().clone();
  EXPECT_EQ(refusal(f.session->SetCoopReady(seen, false)), "Offre modifiée. Vérifiez la fabrication.")
      << "already withdrawn";
  server({"EmKO+56|1|300|"});
  EXPECT_EQ(refusal(f.session->SetCoopReady(seen, true)), "Offre modifiée. Vérifiez la fabrication.")
      << "the other player changed the contents since";
  // This copy has the current revision and differs in the exchange alone, so nothing else can
  // cause the refusal.
  Coop other = coop().clone();
  other.exchange = seen.exchange + 100;
  EXPECT_EQ(refusal(f.session->SetCoopReady(other, true)), "Offre modifiée. Vérifiez la fabrication.")
      << "a copy of another exchange";
  EXPECT_TRUE(f.session->SetCoopReady(coop().clone(), true));
  EXPECT_EQ(refusal(f.session->SetCoopReady(coop().clone(), true)), "Offre modifiée. Vérifiez la fabrication.")
      << "pending";
  EXPECT_EQ(refusal(f.session->CoopItem(7, 1)), "Fabrication en attente de validation.");
  // The answer ends Pending and sets Ready, which refuses changes with the same text.
  server({"EK17"});
  EXPECT_EQ(refusal(f.session->CoopItem(7, 1)), "Fabrication en attente de validation.") << "validated";
  // Withdrawing has to work while Ready is set, which is the state that blocks the other requests.
  EXPECT_TRUE(f.session->SetCoopReady(coop().clone(), false));
  // No "Xtrade|1" came before this opening, so validating and withdrawing are written alike.
  EXPECT_EQ(f.written(), wire({"EK", "EK"}));
}

}  // namespace
}  // namespace online
