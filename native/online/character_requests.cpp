// The character requests: moving, using, destroying and dropping items,
// characteristic points and spells, all through one gate that also serves
// the travel, resource and feature requests.
#include <algorithm>

#include "native/online/cells.h"
#include "native/online/fields.h"
#include "native/online/session.h"

namespace online {

namespace {

constexpr int64_t maxQuantity = 32767;
// Lies outside the shortcuts 1 to 24 and marks a spell without one; any number of spells may have
// it.
constexpr int64_t noShortcut = 63;

// Slots that take one item at a time. Slot 8 is in neither this set nor the next, so a move to it
// is refused.
bool equipmentSlot(int64_t slot) { return (slot >= 0 && slot <= 7) || (slot >= 9 && slot <= 14); }
bool anyQuantitySlot(int64_t slot) { return slot == -1 || (slot >= 35 && slot <= 57); }
bool statID(int64_t id) { return id >= 10 && id <= 15; }

const Item* carried(const State& s, int64_t id) { return findItem(s.Items, id); }

// Returns a pointer into the state's own list so that MoveSpell can change the spell in place. It
// must be used while the lock is held.
Spell* known(State& s, int64_t id) {
  auto it = std::find_if(s.Spells.begin(), s.Spells.end(), [&](const Spell& x) { return x.ID == id; });
  return it == s.Spells.end() ? nullptr : &*it;
}

// Whether the copy a window shows is still the carried item, in every
// field, and the quantity fits it.
bool current(const State& s, const Item& record, int64_t quantity) {
  // The quantity is limited by the shown copy, and the comparison below makes that the carried
  // quantity as well. With 40000 carried, 32767 is the most that passes.
  if (record.ID < 1 || record.Template < 1 || quantity < 1 || quantity > std::min(record.Quantity, maxQuantity)) {
    return false;
  }
  const Item* held = carried(s, record.ID);
  // Comparing the whole record and not just the id refuses a request made from a window whose item
  // has changed since.
  return held && *held == record;
}

}  // namespace

// The common gate: the session must not have ended, no map may be loading and the character must
// stand still. It takes no lock itself, so callers hold mu from their own checks until the packet
// is sent, and the state cannot change in between.
base::Result<> Session::equipmentRequest(std::string_view packet) {
  TRY(ended());
  if (loading || state.Moving) return base::Fail("Déplacement en cours");
  return send(packet);
}

base::Result<> Session::MoveItem(int64_t id, int64_t slot, int64_t quantity) {
  std::lock_guard lock(mu);
  const Item* item = carried(state, id);
  if (!item || quantity < 1 || quantity > item->Quantity || quantity > maxQuantity) {
    return base::Fail("Quantité indisponible");
  }
  if (equipmentSlot(slot)) {
    if (quantity != 1) return base::Fail("Équipez un seul objet à la fois");
  } else if (!anyQuantitySlot(slot)) {
    return base::Fail("Emplacement non disponible");
  }
  // Nothing to do counts as success and sends no packet. The check comes after the slot check, so
  // an unavailable slot is still an error.
  if (slot == item->Slot) return {};
  return equipmentRequest(join("OM", {id, slot, quantity}, '|'));
}

base::Result<> Session::UseItem(int64_t id) {
  std::lock_guard lock(mu);
  if (!carried(state, id)) return base::Fail("Objet indisponible");
  return equipmentRequest(join("OU", {id}, '|'));
}

base::Result<> Session::UseItemAt(int64_t id, int64_t target, int64_t cell) {
  std::lock_guard lock(mu);
  if (!carried(state, id)) return base::Fail("Objet indisponible");
  if (cell < -1 || cell > MaxCell) return base::Fail("Case invalide");
  // The target must be a present actor, or 0 together with a real cell. With cell -1, meaning no
  // cell, an actor is therefore needed.
  if (!state.Actors.contains(target) && !(target == 0 && cell >= 0)) return base::Fail("Cible indisponible");
  return equipmentRequest(join("OU", {id, target, cell}, '|'));
}

base::Result<> Session::BoostStat(int64_t stat) {
  std::lock_guard lock(mu);
  if (!statID(stat)) return base::Fail("Caractéristique invalide");
  // One point is enough here, as this form of the packet names no amount; BoostStatPoints compares
  // its amount with the points left.
  if (state.Boost <= 0) return base::Fail("Aucun point de caractéristique");
  return equipmentRequest(join("AB", {stat}, ';'));
}

base::Result<> Session::BoostStatPoints(int64_t stat, int64_t points) {
  std::lock_guard lock(mu);
  if (!statID(stat) || points < 1 || points > state.Boost) {
    return base::Fail("Capital ou caractéristique invalide");
  }
  return equipmentRequest(join("AB", {stat, points}, ';'));
}

base::Result<> Session::ResetStats() {
  std::lock_guard lock(mu);
  if (state.combat().Active) return base::Fail("Impossible en combat");
  return equipmentRequest("Az");
}

base::Result<> Session::UpgradeSpell(int64_t spell) {
  std::lock_guard lock(mu);
  const Spell* s = known(state, spell);
  if (!s) return base::Fail("Sort inconnu");
  if (s->Level >= 6) return base::Fail("Niveau maximum");
  // The price of the next level is the current level: going from 3 to 4 takes 3 points.
  if (state.SpellPoints < s->Level) return base::Fail("Points de sort insuffisants");
  return equipmentRequest(join("SB", {spell}, '|'));
}

base::Result<> Session::DowngradeSpell(int64_t spell) {
  std::lock_guard lock(mu);
  if (state.combat().Active) return base::Fail("Impossible en combat");
  const Spell* s = known(state, spell);
  // Covers an unknown spell and one at level 1, which cannot go lower, with the same message.
  if (!s || s->Level <= 1) return base::Fail("Impossible de baisser ce sort");
  return equipmentRequest(join("Sd", {spell}, '|'));
}

base::Result<> Session::MoveSpell(int64_t spell, int64_t position) {
  std::lock_guard lock(mu);
  if ((position < 1 || position > 24) && position != noShortcut) return base::Fail("Raccourci invalide");
  Spell* s = known(state, spell);
  if (!s) return base::Fail("Sort inconnu");
  if (position == s->Slot) return {};
  // Returns on a refused request, so the local shortcuts change only once the packet was sent.
  TRY(equipmentRequest(join("SM", {spell, position}, '|')));
  // The place the moved spell leaves, handed to the spell it displaces. Moving A from 3 onto B at
  // 5 puts B at 3; if A had no shortcut, B ends up without one.
  const int64_t old = s->Slot >= 1 && s->Slot <= 24 ? s->Slot : noShortcut;
  // Giving up a shortcut displaces no other spell, since 63 can be shared.
  if (position != noShortcut) {
    for (Spell& other : state.Spells) {
      if (other.ID != spell && other.Slot == position) other.Slot = old;
    }
  }
  // Set last, because the swap above needs the former slot.
  s->Slot = position;
  return {};
}

base::Result<> Session::DestroyItem(const Item& item, int64_t quantity) {
  std::lock_guard lock(mu);
  if (!current(state, item, quantity)) return base::Fail("Cet objet n’est plus disponible.");
  // Loading and movement are left to the gate, which answers them with its own message.
  if (state.combat().Active || state.npc().Active() || state.Portail.Open) return base::Fail("Action indisponible");
  return equipmentRequest(join("Od", {item.ID, quantity}, '|'));
}

base::Result<> Session::DropItem(const Item& item, int64_t quantity) {
  std::lock_guard lock(mu);
  if (!current(state, item, quantity)) return base::Fail("Cet objet n’est plus disponible.");
  // Stricter than destroying: an active compass also blocks a drop. Loading and movement are
  // tested here before the gate, so they give this message instead of the gate's.
  if (loading || state.Moving || state.combat().Active || state.npc().Active() || state.Portail.Open ||
      state.Compass.Active) {
    return base::Fail("Action indisponible");
  }
  return equipmentRequest(join("OD", {item.ID, quantity}, '|'));
}

}  // namespace online
