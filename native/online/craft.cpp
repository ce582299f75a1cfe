// The workshop: the station's packets, the ingredient bookkeeping and the
// recipe planner that co-operative crafting shares, and the workshop
// requests. Every request holds the session lock from its first test to
// the end of its sends.
#include "native/online/craft.h"

#include <algorithm>
#include <cstdlib>

#include "internal/base/format.h"
#include "internal/base/parse.h"
#include "native/online/fields.h"
#include "native/online/jobs.h"
#include "native/online/session.h"

namespace online {

namespace {

// The slot of an item placed in a station or an exchange.
constexpr int64_t placedSlot = -2;
constexpr int64_t maxCrafts = 10000;

std::optional<int64_t> positive(std::string_view s) {
  auto v = base::ParseInt(s);
  if (!v || *v < 1) return std::nullopt;
  return *v;
}

// The station's text for the end code of a repeated craft; empty for an
// unknown code.
std::string loopEnd(char code, bool rune) {
  switch (code) {
    case '1': return "Tous les objets ont été fabriqués !";
    case '2': return "La fabrication d’objets a été interrompue.";
    case '3':
      return rune ? "La forgemagie s’arrête : il n’y a plus rien à améliorer."
                  : "Vous n’avez plus assez de ressources.";
    case '4': return "Votre recette ne donnait rien.";
    default: return {};
  }
}

}  // namespace

int64_t offeredQuantity(const std::vector<Item>& list, int64_t id) {
  const Item* it = findItem(list, id);
  return it ? it->Quantity : 0;
}

bool placeItem(std::vector<Item>& placed, std::string_view move, const std::vector<Item>& carried, size_t limit) {
  if (move.size() < 2) return false;
  const char sign = move[0];
  const std::string_view rest = move.substr(1);
  const size_t bar = rest.find('|');
  // Without a bar, substr takes the whole rest, so "-8" and "+8|5" both yield 8 here.
  auto id = positive(rest.substr(0, bar));
  if (!id) return false;
  Item* held = findItem(placed, *id);
  if (sign == '-' && bar == std::string_view::npos) {
    if (!held) return false;
    placed.erase(placed.begin() + (held - placed.data()));
    return true;
  }
  // The limit binds new items alone: with two of two places filled, a new total for an item
  // already placed still goes through, while a third item is refused.
  if (sign != '+' || bar == std::string_view::npos || (!held && placed.size() >= limit)) return false;
  auto quantity = base::ParseInt(rest.substr(bar + 1));
  if (!quantity || *quantity < 1 || *quantity > MaxCraftQuantity) return false;
  const Item* stack = findItem(carried, *id);
  if (!stack || stack->Slot != -1 || stack->Quantity < *quantity) return false;
  // The list is first touched after every test has passed, which keeps it unchanged on a refusal.
  // The quantity is the new total, not an addition: "+8|5" over 20 placed leaves 5.
  Item copy = *stack;
  copy.Quantity = *quantity;
  copy.Slot = placedSlot;
  if (held) {
    *held = std::move(copy);
  } else {
    placed.push_back(std::move(copy));
  }
  return true;
}

bool Craft::moveIngredient(std::string_view move, const std::vector<Item>& carried) {
  if (Looping) return false;
  // A negative MaxItems cast straight to size_t would become a huge limit; the clamp turns it into
  // no room at all.
  return placeItem(Ingredients, move, carried, size_t(std::max<int64_t>(MaxItems, 0)));
}

base::Result<craftBatch> recipeBatch(const std::vector<Item>& carried, const std::vector<Item>& placed,
                                     const Recipe& recipe, int64_t slots) {
  craftBatch out{.packet = "EMO"};
  // Removals go first and stay out of additions, so they use none of the slots: with one slot,
  // taking out one item and placing another still fits.
  for (const Item& i : placed) {
    out.packet += base::Sprintf("-%d|%d", i.ID, i.Quantity);
    ++out.moves;
  }
  int64_t additions = 0;
  std::vector<const Item*> stacks;
  for (const auto& [tmpl, quantity] : recipe) {
    if (tmpl < 1 || quantity < 1 || quantity > MaxCraftQuantity) return base::Fail("Ingrédient invalide.");
    stacks.clear();
    for (const Item& i : carried) {
      if (i.Template == tmpl && i.Slot == -1 && i.Quantity > 0) stacks.push_back(&i);
    }
    // Taking the largest stacks first spends the fewest slots: 30 from stacks of 5, 20 and 20
    // becomes 20 and 10, two additions.
    std::stable_sort(stacks.begin(), stacks.end(),
                     [](const Item* a, const Item* b) { return a->Quantity > b->Quantity; });
    int64_t needed = quantity;
    for (const Item* s : stacks) {
      if (needed == 0) break;
      if (additions >= slots) return base::Fail("Nombre d’emplacements insuffisant.");
      const int64_t take = std::min(s->Quantity, needed);
      out.packet += base::Sprintf("+%d|%d", s->ID, take);
      ++additions;
      needed -= take;
    }
    if (needed > 0) return base::Fail("Ressources insuffisantes.");
  }
  out.moves += additions;
  return out;
}

// Each accepted packet falls through to the end, where Pending is worked out again and Ack goes up
// by one. Ignored packets and the opening return earlier, without raising Ack.
void State::updateCraft(std::string_view packet) {
  online::Craft& c = npc().Craft;
  if (packet.starts_with("ECK3|")) {
    if (npc().Active()) return;
    int64_t slots, skill;
    if (!parseNumbers(packet.substr(5), ';', {&slots, &skill}) || slots < 1 || slots > 8 || StationJob(skill) == 0) {
      return;
    }
    // The reset starts the craft record over, so it has to come before the new values are written.
    npc().reset();
    c.Open = true;
    c.Skill = skill;
    c.MaxItems = slots;
    return;
  }
  if (!c.Open) return;
  const bool rune = MagicJob(c.Skill) != 0;
  if (packet.starts_with("EMKO")) {
    if (!c.moveIngredient(packet.substr(4), Items)) return;
    c.Result = 0;
    c.Message.clear();
    // Counts down the confirmations a batch or replay still waits for. A single move leaves edits
    // at 0, so its one confirmation ends the wait.
    if (c.edits > 0) --c.edits;
  } else if (packet == "BN" || packet == "EME") {
    if (!c.Pending || c.Looping) return;
    c.Message = "Action refusée.";
    c.edits = 0;
    c.Remaining = 0;
  } else if (packet.starts_with("EcK;") || packet == "EcEF" || packet == "EcEI") {
    if (packet == "EcEF") {
      c.Result = 0;
      c.Message = rune ? "La fusion a échoué : la rune est perdue." : "La recette est bonne mais a échoué !";
    } else if (packet == "EcEI") {
      c.Result = 0;
      c.Message = rune ? "Cette rune ne peut pas améliorer cet objet." : "Cette recette ne donne rien !";
    } else {
      auto made = positive(packet.substr(4));
      if (!made) return;
      c.Result = *made;
      c.Message.clear();
    }
    // A repeated craft uses the same ingredients again, so they stay until its end code arrives; a
    // single craft is over with its result.
    if (!c.Looping) {
      c.Ingredients.clear();
      c.Remaining = 0;
    }
  } else if (c.Looping && packet.starts_with("EA")) {
    auto left = base::ParseInt(packet.substr(2));
    // The number left has to be below Total and may not rise: with Total 3 and Remaining 1, 2 is
    // ignored and 0 is taken.
    if (!left || *left < 0 || *left >= c.Total || *left > c.Remaining) return;
    c.Remaining = *left;
    c.Message = base::Sprintf("Fabrication de l’objet %d sur %d…", c.Total - *left, c.Total);
  } else if (c.Looping && packet.size() == 3 && packet.starts_with("Ea")) {
    std::string text = loopEnd(packet[2], rune);
    if (text.empty()) return;
    c.Message = std::move(text);
    c.Ingredients.clear();
    c.Looping = false;
    c.stopping = false;
    c.Remaining = 0;
  } else {
    return;
  }
  c.Pending = c.edits > 0;
  ++c.Ack;
}

// The caller holds the session lock. Pending is set after the request went through, so a failed
// send leaves the craft record as it was.
base::Result<> Session::sendCraft(std::string_view packet) {
  Craft& c = state.npc().Craft;
  if (!c.Open || c.Pending || c.Looping) return base::Fail("Atelier indisponible ou occupé.");
  TRY(equipmentRequest(packet));
  c.Pending = true;
  c.Message.clear();
  return {};
}

base::Result<> Session::CraftItem(int64_t id, int64_t change) {
  std::lock_guard lock(mu);
  const Craft& c = state.npc().Craft;
  const Item* held = findItem(state.Items, id);
  // The bounds on change keep the sum with the placed quantity in range and std::abs at the end
  // well defined.
  if (!held || id < 1 || held->Slot != -1 || change == 0 || change < -MaxCraftQuantity || change > MaxCraftQuantity) {
    return base::Fail("Ingrédient indisponible.");
  }
  const int64_t placed = offeredQuantity(c.Ingredients, id);
  const int64_t after = placed + change;
  if ((placed == 0 && int64_t(c.Ingredients.size()) >= c.MaxItems) || after < 0 ||
      after > std::min(held->Quantity, MaxCraftQuantity)) {
    return base::Fail("Quantité indisponible.");
  }
  // The packet carries the change, whereas a confirmation carries the resulting total: going from
  // 3 to 5 sends "+8|2" and is applied from "+8|5".
  return sendCraft(base::Sprintf("EMO%s%d|%d", change > 0 ? "+" : "-", id, std::abs(change)));
}

base::Result<> Session::SetCraftRecipe(const Recipe& recipe) {
  std::lock_guard lock(mu);
  Craft& c = state.npc().Craft;
  if (!c.Open || c.Pending || c.Looping || int64_t(recipe.size()) > c.MaxItems) {
    return base::Fail("Recette indisponible.");
  }
  TRY_ASSIGN(craftBatch plan, recipeBatch(state.Items, c.Ingredients, recipe, c.MaxItems));
  // An empty recipe on an empty station plans no moves; sending that would set Pending with no
  // confirmation to clear it.
  if (plan.moves == 0) return {};
  TRY(sendCraft(plan.packet));
  c.edits = plan.moves;
  return {};
}

base::Result<> Session::StartCraft(int64_t count) {
  std::lock_guard lock(mu);
  Craft& c = state.npc().Craft;
  if (count < 1 || count > maxCrafts || c.Ingredients.empty()) return base::Fail("Quantité ou recette invalide.");
  for (const Item& i : c.Ingredients) {
    const Item* held = findItem(state.Items, i.ID);
    // Dividing avoids an overflow that multiplying could meet, and the test for a quantity below 1
    // must precede it. With 20 held and 2 placed, 10 crafts pass and 11 do not.
    if (!held || held->Slot != -1 || held->Template != i.Template || i.Quantity < 1 ||
        held->Quantity / i.Quantity < count) {
      return base::Fail("Ressources insuffisantes.");
    }
  }
  TRY(sendCraft("EK"));
  // Until the repeat is sent this is one plain craft, so if that send fails the record still
  // describes the craft already under way.
  c.Total = 1;
  c.Remaining = 1;
  c.Result = 0;
  c.lastSlots = int64_t(c.Ingredients.size());
  if (count == 1) return {};
  // Straight on the connection: the station is pending now, and the repeat
  // belongs to the craft just sent, with no packet applied in between.
  TRY(send("EMR" + std::to_string(count - 1)));
  c.Total = count;
  c.Remaining = count;
  c.Looping = true;
  return {};
}

base::Result<> Session::ReplayCraft() {
  std::lock_guard lock(mu);
  Craft& c = state.npc().Craft;
  // The wait lasts for one confirmed move per slot of the last craft, so that count has to be
  // known; 0 means no craft was started since the station opened.
  if (!c.Ingredients.empty() || c.lastSlots == 0) return base::Fail("Recette précédente indisponible.");
  TRY(sendCraft("EL"));
  c.edits = c.lastSlots;
  return {};
}

base::Result<> Session::StopCraft() {
  std::lock_guard lock(mu);
  Craft& c = state.npc().Craft;
  if (!c.Open || !c.Looping || c.stopping) return base::Fail("Aucune fabrication à interrompre.");
  // Goes round sendCraft, which refuses while Looping is set. Looping itself stays set until the
  // end code arrives, and stopping blocks a second request meanwhile.
  TRY(equipmentRequest("EMr"));
  c.stopping = true;
  return {};
}

base::Result<> Session::CloseCraft() {
  std::lock_guard lock(mu);
  // Open is left as it is here; closing a closed station, or closing during a map change, succeeds
  // without sending.
  if (!state.npc().Craft.Open || loading) return {};
  return send("EV");
}

}  // namespace online
