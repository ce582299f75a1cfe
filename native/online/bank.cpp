// The bank: its contents and balance, the server's answers to transfers,
// and the deposit and withdrawal requests for ducats and items.
#include <map>

#include "internal/base/parse.h"
#include "internal/base/strings.h"
#include "native/online/exchange_lists.h"
#include "native/online/fields.h"
#include "native/online/session.h"

namespace online {

namespace {

// A transfer's quantity is an unsigned 31-bit count on the wire.
constexpr int64_t maxTransfer = 2147483647;

// "EL" of the bank: "O" and an inventory item, or "G" and the balance.
// An item replaces an earlier one of the same id in place.
void contents(NPC& n, std::string_view body) {
  std::vector<Item> stored;
  std::map<int64_t, size_t> position;
  for (std::string_view entry : base::Split(body, ';')) {
    if (entry.starts_with('O')) {
      auto item = decodeInventoryItem(entry.substr(1));
      if (!item) continue;
      auto [at, fresh] = position.try_emplace(item->ID, stored.size());
      if (fresh) {
        stored.push_back(std::move(*item));
      } else {
        stored[at->second] = std::move(*item);
      }
    } else if (entry.starts_with('G')) {
      if (auto balance = atLeast(entry.substr(1), 0)) n.Balance = *balance;
    }
  }
  n.Stored = std::move(stored);
  n.storedIndex.cut(n.Stored);
}

// "EsKO+": object id, quantity, template and the effects, which keep any
// further "|".
std::optional<Item> storedItem(std::string_view body) {
  auto f = splitAtMost(body, '|', 4);
  if (f.size() != 4) return std::nullopt;
  auto id = atLeast(f[0], 1), quantity = atLeast(f[1], 1), tmpl = atLeast(f[2], 1);
  if (!id || !quantity || !tmpl) return std::nullopt;
  return Item{*id, *tmpl, *quantity, -1, std::string(f[3])};
}

}  // namespace

void NPC::updateBank(std::string_view packet) {
  if (packet.starts_with("EL")) {
    contents(*this, packet.substr(2));
    return;
  }
  if (packet.starts_with("EsKG")) {
    auto balance = atLeast(packet.substr(4), 0);
    if (!balance) return;
    Balance = *balance;
  } else if (packet.starts_with("EsKO-")) {
    auto id = atLeast(packet.substr(5), 1);
    if (!id) return;
    storedIndex.erase(Stored, *id, itemID);
  } else if (packet.starts_with("EsKO+")) {
    auto item = storedItem(packet.substr(5));
    if (!item) return;
    storedIndex.put(Stored, std::move(*item), itemID);
  } else if (packet == "EsE") {
    ++Ack;
    Message = "Transfert refusé.";
    return;
  } else {
    return;
  }
  ++Ack;
  Message.clear();
}

base::Result<> Session::BankDucats(int64_t amount) {
  std::lock_guard lock(mu);
  const NPC& n = state.npc();
  if (loading || !n.Bank || amount == 0 || amount > state.Ducats || amount < -n.Balance) {
    return base::Fail("montant invalide");
  }
  return send((amount > 0 ? "EMG+" : "EMG") + std::to_string(amount));
}

base::Result<> Session::BankItem(int64_t id, int64_t quantity) {
  std::lock_guard lock(mu);
  const NPC& n = state.npc();
  // Checked before it is negated, so the most negative value never is.
  const bool deposit = quantity > 0;
  const int64_t count = quantity < -maxTransfer ? 0 : deposit ? quantity : -quantity;
  const Item* held = withID(deposit ? state.Items : n.Stored, id, itemID);
  if (loading || !n.Bank || count > maxTransfer || id < 1 || count < 1 || !held || held->Quantity < count) {
    return base::Fail("quantité invalide");
  }
  return send(join(deposit ? "EMO+" : "EMO-", {id, count}, '|'));
}

}  // namespace online
