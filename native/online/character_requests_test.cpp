/*
 * Drives the session's inventory, stat and spell requests against a live state filled in by hand.
 * Each test compares refusal texts, then ends by comparing all the output with the expected
 * packets in order, so a refused or silent call that wrote something fails there. State carries
 * over from one call to the next inside a test, so the order of the lines matters.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "native/online/session_test_support.h"

namespace online {
namespace {

class CharacterRequests : public testing::Test {
 protected:
  sessionFixture f;
  // Reads id, template, quantity, slot, effects. The five pieces set the limits used below: 5 is
  // accepted, 6 is refused.
  const Item stack{12, 1734, 5, -1, "7d#a"};
  void SetUp() override {
    f.onMap(10, 100);
    f.live().Items = {stack, Item{13, 99, 50000, 36, ""}};
  }
  // Success gives an empty string, so one comparison covers both outcomes.
  std::string refusal(const base::Result<>& r) { return r ? "" : r.error().Message(); }
};

TEST_F(CharacterRequests, MoveItem) {
  // Item 13 holds 50000 and already sits in slot 36, yet moving 40000 there is refused: the
  // quantity has a limit below the amount held, and it is checked before the own-slot shortcut.
  struct {
    int64_t id, slot, quantity;
    std::string want;
  } cases[] = {
      {12, 3, 2, "Équipez un seul objet à la fois"},
      {12, 8, 1, "Emplacement non disponible"},
      {12, 20, 1, "Emplacement non disponible"},
      {12, 36, 6, "Quantité indisponible"},
      {12, 36, 0, "Quantité indisponible"},
      {13, 36, 40000, "Quantité indisponible"},
      {99, 36, 1, "Quantité indisponible"},
      {12, -1, 5, ""},  // its own slot: nothing to write
      {12, 36, 5, ""},
      {12, 3, 1, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(refusal(f.session->MoveItem(c.id, c.slot, c.quantity)), c.want) << c.id << " " << c.slot;
  }
  EXPECT_EQ(f.written(), wire({"OM12|36|5", "OM12|3|1"}));
}

TEST_F(CharacterRequests, UseItemAndStats) {
  // Makes 30 a valid target; 31 stays unknown and is refused below.
  f.live().Actors[30].ID = 30;
  f.live().Boost = 4;
  EXPECT_EQ(refusal(f.session->UseItem(99)), "Objet indisponible");
  // Target 0 with cell -1 names neither an actor nor a cell. Either one alone is enough, as the
  // accepted calls with (30, -1) and (0, 44) show.
  EXPECT_EQ(refusal(f.session->UseItemAt(12, 0, -1)), "Cible indisponible");
  EXPECT_EQ(refusal(f.session->UseItemAt(12, 31, 5)), "Cible indisponible");
  EXPECT_EQ(refusal(f.session->UseItemAt(12, 30, 4096)), "Case invalide");
  EXPECT_EQ(refusal(f.session->BoostStat(9)), "Caractéristique invalide");
  // Five points against a capital of 4. The next line asks for a single point, so there it is the
  // characteristic 16 that is refused.
  EXPECT_EQ(refusal(f.session->BoostStatPoints(12, 5)), "Capital ou caractéristique invalide");
  EXPECT_EQ(refusal(f.session->BoostStatPoints(16, 1)), "Capital ou caractéristique invalide");
  EXPECT_TRUE(f.session->UseItem(12));
  EXPECT_TRUE(f.session->UseItemAt(12, 30, -1));
  EXPECT_TRUE(f.session->UseItemAt(12, 0, 44));
  EXPECT_TRUE(f.session->BoostStat(10));
  // Spends all 4 points although BoostStat(10) has just succeeded: sending a boost does not lower
  // the local Boost.
  EXPECT_TRUE(f.session->BoostStatPoints(12, 4));
  EXPECT_TRUE(f.session->ResetStats());
  f.live().Boost = 0;
  EXPECT_EQ(refusal(f.session->BoostStat(10)), "Aucun point de caractéristique");
  f.live().combat().Active = true;
  EXPECT_EQ(refusal(f.session->ResetStats()), "Impossible en combat");
  EXPECT_EQ(f.written(), wire({"OU12", "OU12|30|-1", "OU12|0|44", "AB10", "AB12;4", "Az"}));
}

TEST_F(CharacterRequests, Spells) {
  // Each entry reads id, level, slot, and slot 63 means no shortcut.
  f.live().Spells = {{1, 3, 3}, {2, 1, 5}, {3, 6, 63}};
  f.live().SpellPoints = 2;
  EXPECT_EQ(refusal(f.session->UpgradeSpell(1)), "Points de sort insuffisants");
  EXPECT_EQ(refusal(f.session->UpgradeSpell(3)), "Niveau maximum");
  EXPECT_EQ(refusal(f.session->UpgradeSpell(4)), "Sort inconnu");
  EXPECT_EQ(refusal(f.session->DowngradeSpell(2)), "Impossible de baisser ce sort");
  EXPECT_EQ(refusal(f.session->MoveSpell(1, 25)), "Raccourci invalide");
  EXPECT_EQ(refusal(f.session->MoveSpell(1, 0)), "Raccourci invalide");
  EXPECT_EQ(refusal(f.session->MoveSpell(4, 5)), "Sort inconnu");
  // Spell 1 is at level 3: with 2 points the upgrade was refused, with 3 it passes.
  f.live().SpellPoints = 3;
  EXPECT_TRUE(f.session->UpgradeSpell(1));
  EXPECT_TRUE(f.session->DowngradeSpell(1));
  EXPECT_TRUE(f.session->MoveSpell(1, 3));  // already there: nothing written

  // Spell 1 goes from 3 to 5, where spell 2 sits: spell 2 takes 3.
  EXPECT_TRUE(f.session->MoveSpell(1, 5));
  // Both slots change as soon as the request is made, with no server reply applied in between.
  EXPECT_EQ(f.live().Spells[0].Slot, 5);
  EXPECT_EQ(f.live().Spells[1].Slot, 3);
  // From no shortcut: the spell pushed out has none either.
  EXPECT_TRUE(f.session->MoveSpell(3, 5));
  EXPECT_EQ(f.live().Spells[0].Slot, 63);
  EXPECT_EQ(f.live().Spells[2].Slot, 5);
  // To no shortcut: the others stay.
  EXPECT_TRUE(f.session->MoveSpell(2, 63));
  // Spell 1 also has slot 63, but it must not take the slot 3 that spell 2 leaves: 63 can be
  // shared and never causes a swap.
  EXPECT_EQ(f.live().Spells[0].Slot, 63);
  EXPECT_EQ(f.live().Spells[2].Slot, 5);

  f.live().combat().Active = true;
  EXPECT_EQ(refusal(f.session->DowngradeSpell(1)), "Impossible en combat");
  EXPECT_EQ(f.written(), wire({"SB1", "Sd1", "SM1|5", "SM3|5", "SM2|63"}));
}

TEST_F(CharacterRequests, TheGateRefusesDuringAWalkAndKeepsTheSheet) {
  f.live().Spells = {{1, 3, 3}, {2, 1, 5}};
  f.live().Moving = true;
  EXPECT_EQ(refusal(f.session->MoveSpell(1, 5)), "Déplacement en cours");
  // MoveSpell changes the sheet itself, so it has to pass the gate first; otherwise a refused move
  // would leave the slots swapped.
  EXPECT_EQ(f.live().Spells[0].Slot, 3);
  EXPECT_EQ(f.live().Spells[1].Slot, 5);
  EXPECT_EQ(refusal(f.session->UseItem(12)), "Déplacement en cours");
  // Dropping refuses before the gate.
  EXPECT_EQ(refusal(f.session->DropItem(stack, 1)), "Action indisponible");
  f.live().Moving = false;
  const base::Error lost = base::Error::New("EOF");
  f.live().Err = lost;
  // The session's stored error comes back as it is, not replaced by a refusal text.
  EXPECT_EQ(f.session->UseItem(12).error(), lost);
  // Own checks come first.
  EXPECT_EQ(refusal(f.session->UseItem(99)), "Objet indisponible");
  EXPECT_EQ(f.written(), "");
}

TEST_F(CharacterRequests, RemovalNeedsTheCurrentRecord) {
  const std::string stale = "Cet objet n’est plus disponible.";
  // The caller hands over the whole record as it saw it. A change in the effects alone, or a
  // missing template, is enough to refuse the removal.
  Item changed = stack;
  changed.Effects = "7d#b";
  Item noTemplate = stack;
  noTemplate.Template = 0;
  EXPECT_EQ(refusal(f.session->DestroyItem(changed, 1)), stale);
  EXPECT_EQ(refusal(f.session->DestroyItem(noTemplate, 1)), stale);
  EXPECT_EQ(refusal(f.session->DestroyItem(stack, 6)), stale);
  EXPECT_EQ(refusal(f.session->DropItem(stack, 0)), stale);

  f.live().npc().Actor = -3;
  EXPECT_EQ(refusal(f.session->DestroyItem(stack, 1)), "Action indisponible");
  f.live().npc().Actor = 0;
  f.live().Compass.Active = true;
  EXPECT_EQ(refusal(f.session->DropItem(stack, 1)), "Action indisponible");
  // Accepted while the compass is still active: that state blocks dropping, not destroying.
  EXPECT_TRUE(f.session->DestroyItem(stack, 2));
  f.live().Compass.Active = false;
  // All 5 can still be dropped after the request to destroy 2, as the local quantity is not
  // lowered by a request.
  EXPECT_TRUE(f.session->DropItem(stack, 5));
  EXPECT_EQ(f.written(), wire({"Od12|2", "OD12|5"}));
}

}  // namespace
}  // namespace online
