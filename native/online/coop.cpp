// Co-operative crafting: the invitation, the shared exchange with its
// ingredients, payment and bonus, the validations in the plain and the
// versioned form, the craft results, and the requests of both players.
#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "internal/base/format.h"
#include "internal/base/parse.h"
#include "native/online/craft.h"
#include "native/online/fields.h"
#include "native/online/jobs.h"
#include "native/online/lobby.h"
#include "native/online/session.h"

namespace online {

namespace {

// Invitation kinds: the inviter is the artisan (12) or the customer (13).
constexpr int64_t artisanInvites = 12;
constexpr int64_t customerInvites = 13;

// Used both when SetCoopReady refuses an outdated view and when the server rejects a validation.
constexpr const char* stale = "Offre modifiée. Vérifiez la fabrication.";

// A new identity for each opened exchange; 0 is none.
uint64_t newExchange() {
  // The counter is shared by the whole process and starts handing out at 1, so two exchanges
  // differ even when their revisions are equal.
  static std::atomic<uint64_t> last{0};
  return ++last;
}

std::optional<int64_t> positive(std::string_view s) {
  auto v = base::ParseInt(s);
  if (!v || *v < 1) return std::nullopt;
  return *v;
}

}  // namespace

// The quantity comes before the template: "55|2|300|" is item 55, two pieces of template 300. The
// effects may be empty, but the bar before them is required.
std::optional<Item> coopDistantItem(std::string_view text) {
  const auto f = splitAtMost(text, '|', 4);
  if (f.size() != 4) return std::nullopt;
  auto id = positive(f[0]), quantity = positive(f[1]), tmpl = positive(f[2]);
  if (!id || !quantity || *quantity > MaxCraftQuantity || !tmpl) return std::nullopt;
  return Item{.ID = *id, .Template = *tmpl, .Quantity = *quantity, .Slot = -1, .Effects = std::string(f[3])};
}

// The player's own moves are resolved against the carried items by placeItem. The other side's
// items are not in the bag, so their packets describe them in full. False means the list was left
// as it was.
bool coopMove(std::vector<Item>& list, std::string_view move, const std::vector<Item>& carried, bool own) {
  if (own) return placeItem(list, move, carried, MaxCoopItems);
  if (move.size() <= 1) return false;
  if (move[0] == '+') {
    auto item = coopDistantItem(move.substr(1));
    if (!item) return false;
    // The packet gives the new total, not a difference: quantity 2 followed by 3 for the same id
    // leaves 3. Replacing also works when the list is full.
    if (Item* held = findItem(list, item->ID)) {
      *held = std::move(*item);
    } else if (list.size() < MaxCoopItems) {
      list.push_back(std::move(*item));
    } else {
      return false;
    }
    return true;
  }
  if (move[0] != '-') return false;
  auto id = positive(move.substr(1));
  const Item* held = id ? findItem(list, *id) : nullptr;
  if (!held) return false;
  // findItem points into the list itself, so the distance from data() is the index to erase.
  list.erase(list.begin() + (held - list.data()));
  return true;
}

// Pending, readyPending and edits describe one outstanding request and are reset together.
// readyRevision may keep its old value because it is read only while readyPending is set.
void Coop::clearPending() {
  Pending = false;
  readyPending = false;
  edits = 0;
}

// The distinct ingredient templates of both players, which is what the MaxItems slots limit.
// Payment and bonus take no slots and are left out.
std::set<int64_t> Coop::templates() const {
  std::set<int64_t> out;
  for (const auto* list : {&Local, &Distant}) {
    for (const Item& i : *list) out.insert(i.Template);
  }
  return out;
}

// A branch either finishes its packet itself or fills in list, move and payment for the shared end
// of the method. Every early return means the packet was ignored, and then Ack does not move.
void Coop::updateExchange(std::string_view packet, const std::vector<Item>& carried, int64_t self, base::Time now) {
  // The list a move packet changes, and whether the move is the player's.
  std::vector<Item>* list = nullptr;
  bool own = false, payment = false;
  std::string_view move;
  if (readyPending && packet.starts_with("XtradeRejected|")) {
    auto r = base::ParseUint(packet.substr(15));
    // A rejection that names another revision answers an older validation and must not release the
    // current one.
    if (!r || *r != readyRevision) return;
    clearPending();
    Message = stale;
  } else if (packet.starts_with("EK0") || packet.starts_with("EK1")) {
    const bool ready = packet[2] == '1';
    // The digit after "EK" is the state and the rest is the player: "EK17" means player 7 is
    // ready, "EK07" that he no longer is.
    auto actor = base::ParseInt(packet.substr(3));
    if (!actor) return;
    if (*actor == self) {
      Ready = ready;
      // The player's own state coming back is the answer to SetCoopReady, whether it validates or
      // withdraws.
      if (readyPending) clearPending();
    } else if (*actor == Peer) {
      PeerReady = ready;
    } else {
      return;
    }
  } else if (packet.starts_with("ErKO+")) {
    auto item = coopDistantItem(packet.substr(5));
    if (!item) return;
    // The result is shown in advance; the contents stay until one of the "Ec" packets ends the
    // craft.
    Result = std::move(*item);
  } else if (packet.starts_with("EcK;") || packet == "EcEI" || packet == "EcEF") {
    // All three outcomes end the cycle, including the failures, so they share the clearing below.
    if (packet == "EcEF") {
      Result = {};
      Message = "La recette est bonne mais a échoué !";
    } else if (packet == "EcEI") {
      Result = {};
      Message = "Cette recette ne donne rien !";
    } else {
      const std::string_view rest = packet.substr(4);
      auto made = positive(rest.substr(0, rest.find(';')));
      if (!made) return;
      Message.clear();
      // A result that "ErKO+" already showed for this template stays.
      if (*made != Result.Template) Result = Item{.Template = *made, .Quantity = 1, .Slot = -1, .Effects = {}};
    }
    // Peer, role, skill and slots survive, so the next craft can begin in the same exchange.
    // Raising the revision makes a view copied before the result too old to validate.
    Local.clear();
    Distant.clear();
    Payment.clear();
    Bonus.clear();
    Ready = PeerReady = false;
    Ducats = BonusDucats = 0;
    clearPending();
    ++revision;
    ++ResultRevision;
  } else if (packet.starts_with("EMKO")) {
    list = &Local;
    own = true;
    move = packet.substr(4);
  } else if (packet.starts_with("EmKO")) {
    list = &Distant;
    move = packet.substr(4);
  } else if ((packet.starts_with("Ep1K") || packet.starts_with("Ep2K")) && packet.size() >= 6) {
    const bool bonus = packet[2] == '2';
    payment = true;
    // Payments belong to the customer. For him these packets echo his own moves and name carried
    // items; for the artisan they are full descriptions of another player's items.
    own = !Artisan;
    if (packet[4] == 'G') {
      auto amount = base::ParseInt(packet.substr(5));
      if (!amount || *amount < 0) return;
      (bonus ? BonusDucats : Ducats) = *amount;
    } else if (packet[4] == 'O') {
      list = bonus ? &Bonus : &Payment;
      move = packet.substr(5);
    } else {
      return;
    }
  } else {
    return;
  }
  // A move that cannot be applied must leave the revision and both validations untouched.
  if (list && !coopMove(*list, move, carried, own)) return;
  if (list || payment) {
    // Every change of the contents asks both players to validate again.
    if (payment) ++PaymentRevision;
    ++revision;
    ChangedAt = now;
    Ready = PeerReady = false;
    Message.clear();
    // Each own change confirms one move of the request: after a batch of three, Pending ends with
    // the third. A pending validation waits for "EK" or a rejection instead.
    if (own && !readyPending && edits > 0) {
      --edits;
      Pending = edits > 0;
    }
  }
  ++Ack;
}

// Moves the record from nothing to an invitation ("ERK"), then to an open exchange ("ECK"), and
// back to nothing ("EV"). Once open, the remaining packets go to updateExchange.
void State::updateCoop(std::string_view packet, base::Time now) {
  online::Coop& c = npc().Coop;
  if (packet.starts_with("ERK") && !npc().Active()) {
    int64_t inviter, invited, kind;
    if (!parseNumbers(packet.substr(3), '|', {&inviter, &invited, &kind}) || inviter < 1 || invited < 1 ||
        inviter == invited || (Self != inviter && Self != invited) ||
        (kind != artisanInvites && kind != customerInvites)) {
      return;
    }
    const bool incoming = Self == invited;
    const int64_t peer = incoming ? inviter : invited;
    // c lies inside the record being reset, so its fields can only be filled in afterwards.
    npc().reset();
    npc().Actor = peer;
    c.Invite = true;
    c.Incoming = incoming;
    c.Peer = peer;
    // The roles follow from who invited and the kind. In "ERK5|9|13" the customer invites, so
    // player 9 is the artisan and player 5 is not.
    c.Artisan = incoming ? kind == customerInvites : kind == artisanInvites;
    return;
  }
  if (!c.Open && !c.Invite) return;
  if (packet == "EV" || packet == "EVa") {
    npc().reset();
    return;
  }
  // This also covers a refused "EA": the invitation stays and can be accepted again.
  if (packet == "BN" && c.Pending) {
    c.clearPending();
    c.Message = "Action refusée.";
    ++c.Ack;
    return;
  }
  if (!c.Invite) {
    c.updateExchange(packet, Items, Self, now);
    return;
  }
  // Announced before the exchange opens and carried over into it below; it decides the form of
  // SetCoopReady's packet.
  if (packet == "Xtrade|1") {
    c.versioned = true;
    return;
  }
  const size_t bar = packet.find('|');
  const std::string_view head = packet.substr(0, bar);
  // The opening names the player's role, whoever invited: "ECK12" for the artisan, "ECK13" for the
  // customer.
  if (bar == std::string_view::npos || head != (c.Artisan ? "ECK12" : "ECK13")) return;
  int64_t slots, skill;
  if (!parseNumbers(packet.substr(bar + 1), ';', {&slots, &skill}) || slots < 1 || slots > 8 ||
      WorkshopJob(skill) == 0) {
    return;
  }
  // Starting from an empty record drops the invitation and its Pending, and sets the counters
  // back. Only what is copied here outlives the opening.
  online::Coop fresh;
  fresh.Open = true;
  fresh.Artisan = c.Artisan;
  fresh.Peer = c.Peer;
  fresh.versioned = c.versioned;
  fresh.Skill = skill;
  fresh.MaxItems = slots;
  fresh.exchange = newExchange();
  c = std::move(fresh);
}

// Only sends the request. The invitation appears in the state when the server's "ERK" arrives.
base::Result<> Session::InviteCoop(int64_t target, int64_t skill, bool artisan) {
  std::lock_guard lock(mu);
  auto other = state.Actors.find(target);
  if (!travelReady() || !lobbyAvailable(state) || target < 1 || target == state.Self || other == state.Actors.end() ||
      other->second.Kind < 0 || WorkshopJob(skill) == 0) {
    return base::Fail("Invitation indisponible.");
  }
  // The skill has to be listed by whoever will be the artisan: the player himself if he offers his
  // craft, otherwise the target.
  auto lister = state.Actors.find(artisan ? state.Self : target);
  const std::vector<int64_t> none;
  const std::vector<int64_t>& listed = lister == state.Actors.end() ? none : lister->second.CraftSkills;
  if (std::find(listed.begin(), listed.end(), skill) == listed.end()) {
    return base::Fail("Cet artisan ne propose plus ce service.");
  }
  return equipmentRequest(base::Sprintf("ER%d|%d|%d", artisan ? artisanInvites : customerInvites, target, skill));
}

base::Result<> Session::AcceptCoop() {
  std::lock_guard lock(mu);
  Coop& c = state.npc().Coop;
  if (!c.Invite || !c.Incoming || c.Pending) return base::Fail("Invitation indisponible.");
  // TRY leaves on a failed send, so Pending is set only for a request that went out. It then
  // blocks a second acceptance.
  TRY(equipmentRequest("EA"));
  c.Pending = true;
  return {};
}

// The callers already hold mu. moves is the number of own changes the server has to confirm before
// Pending ends. A validated player must withdraw first, as Ready refuses any change.
base::Result<> Session::sendCoop(std::string_view packet, int64_t moves) {
  Coop& c = state.npc().Coop;
  if (!c.Open || c.Pending || c.Ready) return base::Fail("Fabrication en attente de validation.");
  TRY(equipmentRequest(packet));
  c.Pending = true;
  c.edits = moves;
  c.Message.clear();
  return {};
}

// kind is 0 for ingredients, 1 for the payment and 2 for the bonus. change is a difference,
// negative to take back.
base::Result<> Session::coopTransfer(int64_t kind, int64_t id, int64_t change) {
  std::lock_guard lock(mu);
  const Coop& c = state.npc().Coop;
  const Item* held = findItem(state.Items, id);
  if (!held || held->Slot != -1 || id < 1 || change == 0 || change < -MaxCraftQuantity || change > MaxCraftQuantity ||
      (kind != 0 && c.Artisan)) {
    return base::Fail("Objet indisponible.");
  }
  const std::vector<Item>& target = kind == 0 ? c.Local : kind == 1 ? c.Payment : c.Bonus;
  const char* name = kind == 0 ? "EMO" : kind == 1 ? "EP1O" : "EP2O";
  const int64_t offered = offeredQuantity(target, id);
  // One stack can be split over all three lists. With 10 carried, 4 as ingredients and 3 as
  // payment, 3 are left, so a change of 4 is refused. For the artisan, payment and bonus hold the
  // customer's items and do not count against his bag.
  int64_t used = offeredQuantity(c.Local, id);
  if (!c.Artisan) used += offeredQuantity(c.Payment, id) + offeredQuantity(c.Bonus, id);
  if (offered + change < 0 || offered + change > MaxCraftQuantity || change > held->Quantity - used ||
      (!findItem(target, id) && target.size() >= MaxCoopItems)) {
    return base::Fail("Quantité indisponible.");
  }
  if (kind == 0 && change > 0) {
    const auto templates = c.templates();
    // More of a template already present, from either player, needs no new slot.
    if (!templates.contains(held->Template) && int64_t(templates.size()) >= c.MaxItems) {
      return base::Fail("Nombre d’emplacements insuffisant.");
    }
  }
  // The sign is written apart from the amount, so a change of -4 on item 7 gives "EMO-7|4".
  return sendCoop(base::Sprintf("%s%s%d|%d", name, change > 0 ? "+" : "-", id, std::abs(change)), 1);
}

base::Result<> Session::CoopItem(int64_t id, int64_t change) { return coopTransfer(0, id, change); }

base::Result<> Session::CoopPayItem(int64_t kind, int64_t id, int64_t change) {
  if (kind != 1 && kind != 2) return base::Fail("Paiement invalide.");
  return coopTransfer(kind, id, change);
}

base::Result<> Session::CoopPayDucats(int64_t kind, int64_t amount) {
  std::lock_guard lock(mu);
  const Coop& c = state.npc().Coop;
  // amount is the new total of one purse, so only the other purse reduces what is available: with
  // 500 ducats and a bonus of 100, the payment may reach 400.
  if (c.Artisan || (kind != 1 && kind != 2) || amount < 0 ||
      amount > state.Ducats - (kind == 1 ? c.BonusDucats : c.Ducats)) {
    return base::Fail("Paiement invalide.");
  }
  return sendCoop(base::Sprintf("EP%dG%d", kind, amount), 1);
}

base::Result<> Session::SetCoopRecipe(const Recipe& recipe) {
  std::lock_guard lock(mu);
  const Coop& c = state.npc().Coop;
  if (!c.Open || c.Pending || c.Ready || int64_t(recipe.size()) > c.MaxItems) {
    return base::Fail("Recette indisponible.");
  }
  // The other player's ingredients already cover part of the recipe.
  Recipe rest = recipe;
  // An empty recipe asks for nothing, so the other player's ingredients are no reason to refuse
  // it.
  if (!recipe.empty()) {
    for (const Item& i : c.Distant) {
      auto it = rest.find(i.Template);
      // The player cannot take back what the other one placed, so a foreign template or a surplus
      // makes the recipe impossible. Otherwise it is subtracted: 6 wanted with 2 there leaves 4.
      if (it == rest.end() || it->second < i.Quantity) {
        return base::Fail("Ingrédients de l’autre joueur incompatibles.");
      }
      it->second -= i.Quantity;
      if (it->second == 0) rest.erase(it);
    }
  }
  // A customer's payment and bonus are not his to craft with.
  std::vector<Item> own;
  const std::vector<Item>* items = &state.Items;
  if (!c.Artisan && (!c.Payment.empty() || !c.Bonus.empty())) {
    // The deduction is made on a copy, because the session's items must keep their real
    // quantities.
    own = state.Items;
    for (Item& i : own) i.Quantity -= offeredQuantity(c.Payment, i.ID) + offeredQuantity(c.Bonus, i.ID);
    items = &own;
  }
  TRY_ASSIGN(craftBatch plan, recipeBatch(*items, c.Local, rest, int64_t(MaxCoopItems)));
  // Nothing to move means nothing to confirm; a request here would set Pending with no answer to
  // end it.
  if (plan.moves == 0) return {};
  return sendCoop(plan.packet, plan.moves);
}

// seen is the copy the player was looking at. Revision and exchange must both still match, so that
// he does not validate contents changed since, or those of another exchange with the same
// revision.
base::Result<> Session::SetCoopReady(const Coop& seen, bool ready) {
  std::lock_guard lock(mu);
  Coop& c = state.npc().Coop;
  if (!seen.Open || !c.Open || seen.Pending || c.Pending || seen.Skill != c.Skill || seen.Peer != c.Peer ||
      seen.Artisan != c.Artisan || seen.revision != c.revision || seen.exchange != c.exchange ||
      seen.Ready != c.Ready || ready == c.Ready) {
    return base::Fail(stale);
  }
  if (ready) {
    // Checked only for validating; withdrawing stays possible whatever the contents.
    const size_t templates = c.templates().size();
    if (templates == 0 || int64_t(templates) > c.MaxItems) return base::Fail("Recette indisponible.");
  }
  // The plain "EK" is the same for validating and withdrawing. The versioned form names the
  // revision and the wanted state.
  const std::string packet = c.versioned ? base::Sprintf("EK|%d|%s", c.revision, ready ? "1" : "0") : "EK";
  TRY(equipmentRequest(packet));
  // Set here rather than through sendCoop, which refuses while Ready is set and would make
  // withdrawing impossible.
  c.Pending = true;
  c.readyPending = true;
  c.readyRevision = c.revision;
  return {};
}

}  // namespace online
