// NPC dialogs and shops: the packets that open and close every NPC window
// and carry a dialog's questions and a shop's offers and results, the
// shop's resale price, and the dialog and shop requests.
#include <cmath>

#include "internal/base/parse.h"
#include "internal/base/strings.h"
#include "native/online/exchange_lists.h"
#include "native/online/fields.h"
#include "native/online/session.h"

namespace online {

namespace {

// The most pieces one Buy or Sell may name: 32767 is sent, 32768 is refused locally.
constexpr int64_t maxShopQuantity = 32767;

// 2^63: the first product that no longer fits a signed 64-bit price.
constexpr double priceLimit = 9223372036854775808.0;

// "DQ": the question id and its parameters before the first "|", the
// answers after it; nothing for a question id below 1.
std::optional<NPC> question(const NPC& before, std::string_view body) {
  auto [head, answers] = cutAt(body, '|');
  // Splitting an empty text gives one empty piece, so the ";" itself has to be noted: "DQ14;" has
  // one empty parameter, "DQ13|1" has none.
  const bool hasParams = head.find(';') != std::string_view::npos;
  auto [idText, params] = cutAt(head, ';');
  auto id = atLeast(idText, 1);
  if (!id) return std::nullopt;
  // Starting from a new record drops the previous parameters, answers and Message; what must
  // outlive the question is copied by hand.
  NPC n;
  n.Ack = before.Ack;
  n.Actor = before.Actor;
  n.Question = *id;
  n.Followup = before.Question > 0;
  if (hasParams) {
    for (std::string_view p : base::Split(params, ',')) n.Params.emplace_back(p);
  }
  // Bad answers are dropped one by one: "3;x;0;5" leaves 3 and 5.
  for (std::string_view a : base::Split(answers, ';')) {
    if (auto id = atLeast(a, 1)) n.Answers.push_back(*id);
  }
  return n;
}

// "EL" of a shop: the entries "<template>;<effects>" with a template of 1
// or more.
std::vector<Offer> shopOffers(std::string_view body) {
  std::vector<Offer> out;
  for (std::string_view entry : base::Split(body, '|')) {
    // A bare "200" is no offer. The cut below is at the first ";", so "300;z;w" keeps "z;w" as its
    // effects.
    if (entry.find(';') == std::string_view::npos) continue;
    auto [tmpl, effects] = cutAt(entry, ';');
    if (auto t = atLeast(tmpl, 1)) out.push_back({*t, std::string(effects)});
  }
  return out;
}

// Compares the whole packet, so "EBKx" is no result. Null tells updateNPC to leave Message and Ack
// alone.
const char* shopResult(std::string_view packet) {
  if (packet == "EBK") return "Achat effectué.";
  if (packet == "EBE") return "Achat refusé.";
  if (packet == "ESK") return "Vente effectuée.";
  if (packet == "ESE") return "Vente refusée.";
  return nullptr;
}

}  // namespace

// Replaces the whole record, so the nested windows are cleared too, including the Acks of Craft
// and Coop.
void NPC::reset() {
  NPC fresh;
  fresh.Ack = Ack;
  *this = std::move(fresh);
}

std::pair<int64_t, bool> NPC::ResalePrice(int64_t price) const {
  if (!Shop || !hasResaleMultiplier || price < 0) return {0, false};
  const double product = double(price) * resaleMultiplier;
  // Must come before the cast, since converting a double beyond the int64_t range is undefined.
  // The largest int64_t rounds up to 2^63 as a double, so even a factor of 1 is refused there. The
  // cast itself truncates: 7 at 0.5 gives 3.
  if (product >= priceLimit) return {0, false};
  return {int64_t(product), true};
}

void NPC::updateNPC(std::string_view packet) {
  for (std::string_view prefix : {"DCK", "ECK0|", "ECK2|"}) {
    if (!packet.starts_with(prefix)) continue;
    auto id = base::ParseInt(packet.substr(prefix.size()));
    // Checked before the reset, so "DCK5" or a missing id leaves the open window as it was.
    if (!id || *id >= 0) return;
    reset();
    Actor = *id;
    Shop = prefix == "ECK0|";
    Barter = prefix == "ECK2|";
    return;
  }
  if (packet == "DCE") {
    reset();
    Message = "Ce personnage ne souhaite pas parler.";
    return;
  }
  // A negative Actor with neither shop nor barter means a plain dialog, the one window that takes
  // questions.
  if (packet.starts_with("DQ") && Actor < 0 && !Shop && !Barter) {
    if (auto n = question(*this, packet.substr(2))) *this = std::move(*n);
    return;
  }
  if (packet == "DV") {
    // "DV" ends only a dialog and "EV" only an exchange-type window, so a close for one kind
    // cannot wipe the other.
    if (!exchangeActive()) reset();
    return;
  }
  if (packet == "EV" || packet == "EVa") {
    if (exchangeActive()) reset();
    return;
  }
  if (packet == "EREI") {
    if (!Active()) Message = "Échange indisponible.";
    return;
  }
  if (packet == "ECK5") {
    reset();
    Bank = true;
    return;
  }
  if (packet.starts_with("M110|")) {
    Message = "Ducats insuffisants pour ouvrir la banque.";
    return;
  }
  if (Shop) {
    if (packet.starts_with("Xresale|")) {
      auto v = base::ParseFloat(packet.substr(8), true);
      // A value such as -1 is still stored, so the number counts only while the flag below is
      // true. A later bad packet also withdraws an earlier valid factor.
      resaleMultiplier = v ? *v : 0;
      hasResaleMultiplier = v && *v >= 0 && std::isfinite(*v);
    } else if (packet.starts_with("EL")) {
      Offers = shopOffers(packet.substr(2));
    } else if (const char* text = shopResult(packet)) {
      Message = text;
      ++Ack;
    }
    return;
  }
  if (Bank) updateBank(packet);
}

// The caller must hold mu. A refusal returns before Message is cleared, so the last text stays
// visible. The window itself opens only when the server's packet reaches updateNPC.
base::Result<> Session::openNPC(int64_t id, std::string_view prefix) {
  auto actor = state.Actors.find(id);
  if (loading || state.Moving || state.npc().Active() || id >= 0 || actor == state.Actors.end() ||
      actor->second.Kind != KindNPC) {
    return base::Fail("personnage indisponible");
  }
  state.npc().Message.clear();
  return send(std::string(prefix) + std::to_string(id));
}

base::Result<> Session::Talk(int64_t id) {
  std::lock_guard lock(mu);
  return openNPC(id, "DC");
}

base::Result<> Session::ShopNPC(int64_t id) {
  std::lock_guard lock(mu);
  return openNPC(id, "ER0|");
}

base::Result<> Session::Answer(int64_t questionID, int64_t answer) {
  std::lock_guard lock(mu);
  const NPC& n = state.npc();
  // Matching the question id stops an answer picked for an earlier question from being sent for
  // the current one when both offer the same number.
  if (loading || questionID != n.Question || std::ranges::find(n.Answers, answer) == n.Answers.end()) {
    return base::Fail("réponse indisponible");
  }
  return send(join("DR", {questionID, answer}, '|'));
}

base::Result<> Session::CloseNPC() {
  std::lock_guard lock(mu);
  // Having nothing to close counts as success, and nothing is sent.
  if (loading || !state.npc().Active()) return {};
  return send(state.npc().exchangeActive() ? "EV" : "DV");
}

base::Result<> Session::Buy(int64_t tmpl, int64_t quantity) {
  std::lock_guard lock(mu);
  const NPC& n = state.npc();
  if (loading || !n.Shop || quantity < 1 || quantity > maxShopQuantity ||
      !withID(n.Offers, tmpl, [](const Offer& o) { return o.Template; })) {
    return base::Fail("offre indisponible");
  }
  return send(join("EB", {tmpl, quantity}, '|'));
}

base::Result<> Session::Sell(int64_t id, int64_t quantity) {
  std::lock_guard lock(mu);
  const Item* held = withID(state.Items, id, itemID);
  // held has to be tested before its Quantity is read, as withID gives null for an item the player
  // does not carry.
  if (loading || !state.npc().Shop || quantity > maxShopQuantity || id < 1 || quantity < 1 || !held ||
      held->Quantity < quantity) {
    return base::Fail("vente impossible");
  }
  return send(join("ES", {id, quantity}, '|'));
}

}  // namespace online
