// The NPC dialog and every exchange-type window: shop, bank, barter, trade,
// market, workshop and co-operative crafting, crafter directory. One record
// holds them all, so at most one window's state is live at a time: every
// opening resets it, and a map change keeps only its Ack.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "native/online/auction.h"
#include "native/online/items.h"

namespace online {

struct Craft {
  bool Open = false;
  uint64_t Ack = 0;
};

struct CrafterList {
  bool Open = false;
};

struct Coop {
  bool Open = false;
  bool Invite = false;
  uint64_t Ack = 0;
  uint64_t PaymentRevision = 0;
  uint64_t ResultRevision = 0;
};

// What an NPC shop sells.
struct Offer {
  int64_t Template = 0;
  std::string Effects;
  friend bool operator==(const Offer&, const Offer&) = default;
};

struct NPC {
  struct Auction Auction;
  struct Coop Coop;
  struct Craft Craft;
  struct CrafterList CrafterList;
  // Raised by each shop result, bank answer to a transfer and exchange
  // result; survives map changes.
  uint64_t Ack = 0;
  // The NPC (negative) of the open dialog, shop or barter; the other player
  // (positive) from a trade invitation on; 0 otherwise.
  int64_t Actor = 0;
  // The dialog question shown, 1 or more; 0 before the first.
  int64_t Question = 0;
  // The question shown followed an earlier one of the same dialog.
  bool Followup = false;
  std::vector<std::string> Params;
  // In the order the server offered them.
  std::vector<int64_t> Answers;
  bool Shop = false;
  bool Bank = false;
  // An NPC barter or a player trade is open.
  bool Barter = false;
  // The player, and the other side, validated the exchange as it stands.
  bool Accepted = false;
  bool NPCReady = false;
  bool TradeInvite = false;
  // The pending invitation is addressed to the player.
  bool Incoming = false;
  bool PlayerTrade = false;
  // Module-private: the server announced the versioned trade.
  bool tradeVersioned = false;
  // Module-private: changes of either side's contents so far.
  uint64_t tradeRevision = 0;
  // Module-private: a validation awaits the server, made at that revision.
  bool tradeReadyPending = false;
  uint64_t tradeReadyRevision = 0;
  // The player's offer: inventory items with the quantity offered.
  std::vector<Item> Give;
  // The other side's offer; Slot -1.
  std::vector<Item> Receive;
  int64_t GiveDucats = 0;
  int64_t ReceiveDucats = 0;
  // Module-private: an exchange request awaits the server's answer.
  bool barterPending = false;
  std::vector<Offer> Offers;
  // Module-private: catalogue price to the price the shop pays, valid when
  // hasResaleMultiplier is set.
  double resaleMultiplier = 0;
  bool hasResaleMultiplier = false;
  // The bank.
  std::vector<Item> Stored;
  int64_t Balance = 0;
  // The last result or refusal for the windows; empty for none.
  std::string Message;

  // The lists are values, so the copy shares none of them.
  NPC Clone() const { return *this; }
  // Clears every field but Ack.
  void reset();

  // An exchange-type window is open.
  bool exchangeActive() const;
  // An NPC dialog or an exchange-type window is open.
  bool Active() const;
  // The price the open shop pays for an item of that catalogue price, and
  // whether it pays one.
  std::pair<int64_t, bool> ResalePrice(int64_t price) const;

  // Dialogs, shops and the opening and closing of every NPC window; the
  // bank's packets go on to updateBank.
  void updateNPC(std::string_view packet);
  void updateBank(std::string_view packet);
  // The market's opening, and its packets while it is open.
  void updateAuction(std::string_view packet);
};

}  // namespace online
