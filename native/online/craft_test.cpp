/*
 * Checks recipe planning, the list of placed ingredients, the station's packets and the workshop
 * requests, from the pure functions up to a live session. The packet tests open a station with
 * workshopAt, feed packet texts to updateCraft and read the craft record, where Ack tells an
 * accepted packet from an ignored one. The request tests run on a session fixture: they apply the
 * confirmations themselves through updateCraft, under the session lock, and compare everything
 * written at the end with the packets expected. A refused request therefore has to show both its
 * reason and no trace in that output.
 */
#include "native/online/craft.h"
#include "native/online/session_probe.h"

#include <gtest/gtest.h>

#include "internal/base/format.h"
#include "native/online/session_test_support.h"

namespace online {
namespace {

// The default slot -1 marks a stack in the bag, the one kind the planner and placeItem take from;
// the tests pass another slot for an equipped or placed one.
Item bag(int64_t id, int64_t tmpl, int64_t quantity, int64_t slot = -1) { return Item{id, tmpl, quantity, slot, ""}; }

// The placed items as "id:quantity," in order.
std::string placed(const std::vector<Item>& items) {
  // Keeps the list order, so a new quantity written in place can be told from an item taken out
  // and added again.
  std::string out;
  for (const Item& i : items) out += base::Sprintf("%d:%d,", i.ID, i.Quantity);
  return out;
}

// Folds the packet with its move count, or the refusal's text, into one string, so a single
// expected column covers both outcomes.
std::string plan(const base::Result<craftBatch>& b) {
  if (!b) return b.error().Message();
  return base::Sprintf("%s %d", b->packet, b->moves);
}

TEST(RecipeBatch, LargestStacksFirstTemplatesAscending) {
  // Bag stacks of template 300 listed as 5, 20, 20, an equipped stack of it
  // that never counts, and 2 of template 200.
  const std::vector<Item> carried{bag(7, 300, 5), bag(8, 300, 20), bag(9, 300, 20), bag(11, 300, 50, 3),
                                  bag(4, 200, 2)};
  const std::vector<Item> swapped{bag(9, 300, 20), bag(8, 300, 20)};
  const std::vector<Item> one{bag(4, 200, 2, -2)};
  struct testCase {
    const char* name;
    const std::vector<Item>& carried;
    std::vector<Item> placed;
    Recipe recipe;
    int64_t slots;
    std::string want;
  } cases[] = {
      {"everything placed comes out first", carried, one, {{300, 30}}, 4, "EMO-4|2+8|20+9|10 3"},
      {"equal stacks keep the carried order", swapped, {}, {{300, 30}}, 4, "EMO+9|20+8|10 2"},
      {"templates ascending", carried, {}, {{300, 5}, {200, 2}}, 4, "EMO+4|2+8|5 2"},
      {"every stack", carried, {}, {{300, 45}}, 3, "EMO+8|20+9|20+7|5 3"},
      {"one stack fills one slot", carried, {}, {{300, 20}}, 1, "EMO+8|20 1"},
      {"nothing to do", carried, {}, {}, 4, "EMO 0"},
      {"only taking out", carried, one, {}, 4, "EMO-4|2 1"},
      {"too few slots", carried, one, {{300, 30}}, 1, "Nombre d’emplacements insuffisant."},
      {"removals do not count against slots", carried, one, {{300, 20}}, 1, "EMO-4|2+8|20 2"},
      {"too few resources", carried, one, {{300, 50}}, 4, "Ressources insuffisantes."},
      {"an unknown template", carried, {}, {{301, 1}}, 4, "Ressources insuffisantes."},
      {"template 0", carried, {}, {{0, 1}}, 4, "Ingrédient invalide."},
      {"quantity 0", carried, {}, {{300, 0}}, 4, "Ingrédient invalide."},
      {"quantity above the limit", carried, {}, {{300, 32768}}, 4, "Ingrédient invalide."},
  };
  // In the first row the placed 2 come out, then 30 is met by 20 from object 8 and 10 from object
  // 9: one removal and two additions make the 3 at the end.
  for (const testCase& c : cases) {
    EXPECT_EQ(plan(recipeBatch(c.carried, c.placed, c.recipe, c.slots)), c.want) << c.name;
  }
}

TEST(CraftIngredients, ConfirmedMovesInTurn) {
  const std::vector<Item> carried{bag(8, 300, 20), bag(9, 300, 20), bag(5, 300, 30, 2), bag(10, 301, 3)};
  Craft c;
  c.Open = true;
  c.MaxItems = 2;
  struct step {
    std::string move;
    bool applied;
    std::string after;
  } steps[] = {
      {"+8|20", true, "8:20,"},    {"+8|21", false, "8:20,"},    {"+8|5", true, "8:5,"},     {"-8|5", false, "8:5,"},
      {"+9|1", true, "8:5,9:1,"},  {"+10|1", false, "8:5,9:1,"}, {"+9|2", true, "8:5,9:2,"}, {"-8", true, "9:2,"},
      {"-8", false, "9:2,"},       {"+5|1", false, "9:2,"},      {"+77|1", false, "9:2,"},   {"+8|0", false, "9:2,"},
      {"+8|32768", false, "9:2,"}, {"+8|x", false, "9:2,"},      {"+8", false, "9:2,"},      {"+0|1", false, "9:2,"},
      {"*8|1", false, "9:2,"},     {"+", false, "9:2,"},         {"", false, "9:2,"},
  };
  // The rows form one sequence: each starts from the list the row before left. Objects 8 and 9
  // fill both places, so object 10 is refused while a new quantity for object 9 is taken.
  for (const step& s : steps) {
    EXPECT_EQ(c.moveIngredient(s.move, carried), s.applied) << s.move;
    EXPECT_EQ(placed(c.Ingredients), s.after) << s.move;
  }
  EXPECT_EQ(c.Ingredients[0].Slot, -2);
  EXPECT_EQ(c.Ingredients[0].Template, 300);
  // Object 9 is still placed, so this removal would fit if Looping did not block it.
  c.Looping = true;
  EXPECT_FALSE(c.moveIngredient("-9", carried)) << "no move during a repeated craft";
}

// Opens through the real packet, so a skill without a station job or a slot count outside 1 to 8
// would leave the station closed.
State workshopAt(int64_t skill, int64_t slots = 4) {
  State s;
  s.Items = {bag(8, 300, 20), bag(9, 300, 20)};
  s.updateCraft(base::Sprintf("ECK3|%d;%d", slots, skill));
  return s;
}

TEST(CraftPackets, Opening) {
  struct testCase {
    const char* packet;
    bool busy;
    bool opens;
  } cases[] = {
      {"ECK3|4;11", false, true},  {"ECK3|1;1", false, true},   {"ECK3|8;18", false, true},
      {"ECK3|0;11", false, false}, {"ECK3|9;11", false, false}, {"ECK3|8;999", false, false},
      {"ECK3|4;11", true, false},  {"ECK3|4", false, false},    {"ECK3|4;11;2", false, false},
      {"ECK3|x;11", false, false},
  };
  for (const testCase& c : cases) {
    State s;
    // These marks are set before the packet to show what an opening keeps and what it clears: the
    // outer Ack stays 5, while lastSlots and ResultRevision go back to 0.
    s.npc().Ack = 5;
    if (c.busy) s.npc().Actor = -3;
    s.npc().Craft.lastSlots = 3;
    s.npc().Coop.ResultRevision = 4;
    s.updateCraft(c.packet);
    EXPECT_EQ(s.npc().Craft.Open, c.opens) << c.packet;
    if (!c.opens) continue;
    EXPECT_EQ(s.npc().Craft.lastSlots, 0) << "the NPC record starts over";
    EXPECT_EQ(s.npc().Coop.ResultRevision, 0u);
    EXPECT_EQ(s.npc().Ack, 5u);
    EXPECT_EQ(s.npc().Craft.Ack, 0u) << "the opening raises nothing";
  }
  State s = workshopAt(11);
  EXPECT_EQ(s.npc().Craft.MaxItems, 4);
  EXPECT_EQ(s.npc().Craft.Skill, 11);
}

TEST(CraftPackets, OnlyAnOpenStationTakesPackets) {
  State s;
  s.Items = {bag(8, 300, 20)};
  // The first packet would fit the carried stack, so the closed station alone is what stops it.
  for (const char* p : {"EMKO+8|20", "EcK;300", "BN", "EA1", "Ea1"}) s.updateCraft(p);
  EXPECT_EQ(s.npc().Craft.Ack, 0u);
  EXPECT_TRUE(s.npc().Craft.Ingredients.empty());
  EXPECT_EQ(s.npc().Craft.Result, 0);
}

TEST(CraftPackets, Refusals) {
  State s = workshopAt(11);
  Craft& c = s.npc().Craft;
  s.updateCraft("BN");
  EXPECT_EQ(c.Ack, 0u) << "a refusal while idle is ignored";
  EXPECT_EQ(c.Message, "");
  for (const char* refusal : {"BN", "EME"}) {
    // Set again in each turn, because a refusal clears all three fields and is ignored unless
    // Pending holds.
    c.Pending = true;
    c.edits = 2;
    c.Remaining = 3;
    s.updateCraft(refusal);
    EXPECT_EQ(c.Message, "Action refusée.") << refusal;
    EXPECT_FALSE(c.Pending) << refusal;
    EXPECT_EQ(c.edits, 0) << refusal;
    EXPECT_EQ(c.Remaining, 0) << refusal;
  }
  EXPECT_EQ(c.Ack, 2u);
  c.Pending = c.Looping = true;
  s.updateCraft("BN");
  EXPECT_TRUE(c.Pending) << "a refusal during a repeated craft is ignored";
  EXPECT_EQ(c.Ack, 2u);
}

TEST(CraftPackets, ResultsAtWorkshopsAndRuneStations) {
  struct testCase {
    int64_t skill;
    const char* packet;
    int64_t result;
    std::string message;  // "ignored": no change at all
  } cases[] = {
      {11, "EcK;123", 123, ""},
      {11, "EcK;+123", 123, ""},
      {11, "EcK;123;4", 0, "ignored"},
      {11, "EcK;0", 0, "ignored"},
      {11, "EcK;", 0, "ignored"},
      {11, "EcEF", 0, "La recette est bonne mais a échoué !"},
      {11, "EcEI", 0, "Cette recette ne donne rien !"},
      {11, "EcEFx", 0, "ignored"},
      {1, "EcEF", 0, "La fusion a échoué : la rune est perdue."},
      {1, "EcEI", 0, "Cette rune ne peut pas améliorer cet objet."},
      {1, "EcK;7", 7, ""},
  };
  for (const testCase& c : cases) {
    State s = workshopAt(c.skill);
    Craft& k = s.npc().Craft;
    k.moveIngredient("+8|2", s.Items);
    // Values no row expects, so an ignored packet shows them untouched and an accepted one must
    // replace them.
    k.Result = 99;
    k.Message = "before";
    k.Remaining = 1;
    s.updateCraft(c.packet);
    if (c.message == "ignored") {
      EXPECT_EQ(k.Ack, 0u) << c.packet;
      EXPECT_EQ(k.Result, 99) << c.packet;
      EXPECT_EQ(k.Ingredients.size(), 1u) << c.packet;
      continue;
    }
    EXPECT_EQ(k.Result, c.result) << c.skill << " " << c.packet;
    EXPECT_EQ(k.Message, c.message) << c.skill << " " << c.packet;
    EXPECT_TRUE(k.Ingredients.empty()) << "a single craft uses up its ingredients: " << c.packet;
    EXPECT_EQ(k.Remaining, 0) << c.packet;
    EXPECT_EQ(k.Ack, 1u) << c.packet;
  }
}

TEST(CraftPackets, RepeatedCraftProgressAndEnds) {
  State s = workshopAt(11);
  Craft& c = s.npc().Craft;
  c.moveIngredient("+8|2", s.Items);
  c.Looping = true;
  c.Total = c.Remaining = 3;
  s.updateCraft("EcK;500");
  EXPECT_EQ(c.Ingredients.size(), 1u) << "the ingredients stay for the next craft";
  EXPECT_EQ(c.Remaining, 3);
  // Total is 3, so 3 and 4 are out of range even before the first step; the rest are negative or
  // no number.
  for (const char* ignored : {"EA3", "EA-1", "EA4", "EA", "EAx"}) {
    s.updateCraft(ignored);
    EXPECT_EQ(c.Remaining, 3) << ignored;
  }
  s.updateCraft("EA1");
  EXPECT_EQ(c.Remaining, 1);
  EXPECT_EQ(c.Message, "Fabrication de l’objet 2 sur 3…");
  s.updateCraft("EA2");
  EXPECT_EQ(c.Remaining, 1) << "the count never goes back up";
  s.updateCraft("EA0");
  EXPECT_EQ(c.Message, "Fabrication de l’objet 3 sur 3…");
  // The result and the two accepted counts, 1 and 0; the ignored packets add nothing.
  EXPECT_EQ(c.Ack, 3u);

  struct end {
    int64_t skill;
    const char* packet;
    std::string message;  // empty: ignored
  } ends[] = {
      {11, "Ea1", "Tous les objets ont été fabriqués !"},
      {11, "Ea2", "La fabrication d’objets a été interrompue."},
      {11, "Ea3", "Vous n’avez plus assez de ressources."},
      {1, "Ea3", "La forgemagie s’arrête : il n’y a plus rien à améliorer."},
      {11, "Ea4", "Votre recette ne donnait rien."},
      {11, "Ea5", ""},
      {11, "Ea", ""},
      {11, "Ea12", ""},
  };
  for (const end& e : ends) {
    State t = workshopAt(e.skill);
    Craft& k = t.npc().Craft;
    k.moveIngredient("+8|2", t.Items);
    // Both flags are set so that the end code has to clear each; an ignored code leaves the craft
    // looping.
    k.Looping = k.stopping = true;
    k.Total = k.Remaining = 3;
    t.updateCraft(e.packet);
    if (e.message.empty()) {
      EXPECT_TRUE(k.Looping) << e.packet;
      EXPECT_EQ(k.Ack, 0u) << e.packet;
      continue;
    }
    EXPECT_EQ(k.Message, e.message) << e.skill << " " << e.packet;
    EXPECT_FALSE(k.Looping);
    EXPECT_FALSE(k.stopping);
    EXPECT_EQ(k.Remaining, 0);
    EXPECT_TRUE(k.Ingredients.empty());
  }
  State idle = workshopAt(11);
  idle.updateCraft("Ea1");
  idle.updateCraft("EA0");
  EXPECT_EQ(idle.npc().Craft.Ack, 0u) << "progress and ends belong to a repeated craft";
}

TEST(CraftPackets, PendingUntilEveryMoveIsConfirmed) {
  State s = workshopAt(11);
  Craft& c = s.npc().Craft;
  c.Pending = true;
  // Stands for a batch of two moves: the first confirmation brings edits to 1, the second to 0,
  // which frees the station.
  c.edits = 2;
  c.Result = 5;
  c.Message = "x";
  s.updateCraft("EMKO+8|2");
  EXPECT_TRUE(c.Pending);
  EXPECT_EQ(c.Result, 0);
  EXPECT_EQ(c.Message, "");
  s.updateCraft("EMKO+8|99");
  EXPECT_TRUE(c.Pending) << "a move that does not fit confirms nothing";
  s.updateCraft("EMKO+9|1");
  EXPECT_FALSE(c.Pending);
  EXPECT_EQ(c.Ack, 2u);
}

// A workshop of two slots with 3 of object 8 placed, and a rune job.
class WorkshopRequests : public testing::Test {
 protected:
  WorkshopRequests() {
    f.onMap(10, 100);
    // The packet and the move are applied straight to the state under the session's lock, so this
    // setup sends no request.
    std::lock_guard lock(sessionProbe(*f.session).mu);
    State& s = f.live();
    s.Items = {bag(8, 300, 20), bag(9, 301, 5), bag(10, 302, 5), bag(5, 300, 9, 2)};
    s.updateCraft("ECK3|2;11");
    s.npc().Craft.moveIngredient("+8|3", s.Items);
  }
  Craft& craft() { return f.live().npc().Craft; }
  // Success gives an empty text, so a request that wrongly passes fails the comparison with its
  // expected reason.
  std::string refusal(const base::Result<>& r) { return r ? "" : r.error().Message(); }

  sessionFixture f;
};

TEST_F(WorkshopRequests, IngredientRefusalsSendNothing) {
  struct testCase {
    int64_t id, change;
    std::string want;
  } cases[] = {
      {77, 1, "Ingrédient indisponible."},     {5, 1, "Ingrédient indisponible."},
      {8, 0, "Ingrédient indisponible."},      {8, 32768, "Ingrédient indisponible."},
      {8, -32768, "Ingrédient indisponible."}, {8, 18, "Quantité indisponible."},
      {8, -4, "Quantité indisponible."},       {9, 6, "Quantité indisponible."},
  };
  // With 3 of 20 placed, +18 would make 21 and -4 would make -1; object 5 sits in slot 2, not in
  // the bag.
  for (const testCase& c : cases) EXPECT_EQ(refusal(f.session->CraftItem(c.id, c.change)), c.want) << c.id;
  {
    std::lock_guard lock(sessionProbe(*f.session).mu);
    craft().moveIngredient("+9|1", f.live().Items);
  }
  EXPECT_EQ(refusal(f.session->CraftItem(10, 1)), "Quantité indisponible.") << "both slots are taken";
  EXPECT_EQ(f.written(), "");
}

TEST_F(WorkshopRequests, PendingAndClosedStationsRefuse) {
  // Asks for all 3 placed to come out; the request alone leaves the list as it was, since a
  // confirmation is what changes it.
  EXPECT_TRUE(f.session->CraftItem(8, -3));
  EXPECT_TRUE(craft().Pending);
  EXPECT_EQ(refusal(f.session->CraftItem(8, 1)), "Atelier indisponible ou occupé.");
  EXPECT_EQ(refusal(f.session->SetCraftRecipe({{300, 1}})), "Recette indisponible.");
  EXPECT_EQ(refusal(f.session->StartCraft(1)), "Atelier indisponible ou occupé.");
  {
    std::lock_guard lock(sessionProbe(*f.session).mu);
    // One confirmation ends the wait for a single move; the second packet places 2, the quantity
    // the later craft counts rest on.
    f.live().updateCraft("EMKO-8");
    f.live().updateCraft("EMKO+8|2");
  }
  EXPECT_FALSE(craft().Pending);
  EXPECT_EQ(refusal(f.session->SetCraftRecipe({{300, 1}, {301, 1}, {302, 1}})), "Recette indisponible.")
      << "more templates than slots";
  // Object 8 alone counts for template 300, as the 9 of object 5 are equipped, so 50 is out of
  // reach.
  EXPECT_EQ(refusal(f.session->SetCraftRecipe({{300, 50}})), "Ressources insuffisantes.");
  // Template 300 is planned before 301 falls short by one, yet the partial plan is dropped and
  // nothing is sent.
  EXPECT_EQ(refusal(f.session->SetCraftRecipe({{300, 1}, {301, 6}})), "Ressources insuffisantes.");
  EXPECT_EQ(refusal(f.session->StartCraft(0)), "Quantité ou recette invalide.");
  EXPECT_EQ(refusal(f.session->StartCraft(10001)), "Quantité ou recette invalide.");
  EXPECT_EQ(refusal(f.session->StartCraft(11)), "Ressources insuffisantes.") << "20 / 2 makes 10";
  EXPECT_EQ(refusal(f.session->ReplayCraft()), "Recette précédente indisponible.") << "before any craft";
  EXPECT_EQ(refusal(f.session->StopCraft()), "Aucune fabrication à interrompre.");
  EXPECT_FALSE(craft().Pending) << "a refused request changes nothing";
  // Ten crafts go out as EK for the first and EMR9 for the other nine.
  EXPECT_TRUE(f.session->StartCraft(10));
  EXPECT_TRUE(craft().Looping);
  EXPECT_EQ(craft().Total, 10);
  EXPECT_EQ(refusal(f.session->ReplayCraft()), "Recette précédente indisponible.") << "an ingredient is placed";
  EXPECT_TRUE(f.session->StopCraft());
  EXPECT_EQ(refusal(f.session->StopCraft()), "Aucune fabrication à interrompre.") << "the stop was sent";
  {
    std::lock_guard lock(sessionProbe(*f.session).mu);
    // Drops the whole NPC record, which closes the station: MaxItems is 0 again and the ingredient
    // list is empty.
    f.live().npc().reset();
  }
  EXPECT_EQ(refusal(f.session->CraftItem(8, 1)), "Quantité indisponible.") << "a closed station has no slot";
  EXPECT_EQ(refusal(f.session->StartCraft(1)), "Quantité ou recette invalide.");
  EXPECT_TRUE(f.session->CloseCraft()) << "closing a closed station is no error";
  // Three accepted requests make four packets, since the repeated craft writes two; the refusals
  // and the close left no trace.
  EXPECT_EQ(f.written(), wire({"EMO-8|3", "EK", "EMR9", "EMr"}));
}

TEST_F(WorkshopRequests, NoCloseDuringAMapChange) {
  {
    std::lock_guard lock(sessionProbe(*f.session).mu);
    sessionProbe(*f.session).loading = std::make_unique<State>();
  }
  EXPECT_TRUE(f.session->CloseCraft());
  // The move itself is valid, 4 of 20 in a place already used, so this refusal comes from the map
  // change.
  EXPECT_EQ(refusal(f.session->CraftItem(8, 1)), "Déplacement en cours");
  {
    std::lock_guard lock(sessionProbe(*f.session).mu);
    sessionProbe(*f.session).loading.reset();
  }
  // Sends this time; the earlier call was not kept for later, so one EV is written.
  EXPECT_TRUE(f.session->CloseCraft());
  EXPECT_EQ(f.written(), wire({"EV"}));
}

}  // namespace
}  // namespace online
