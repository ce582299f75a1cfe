// The NPC dialog and every exchange-type window: shop, bank, barter, trade,
// market, workshop and co-operative crafting, crafter directory. One record
// holds them all, so at most one window's state is live at a time: every
// opening resets it, and a map change keeps only its Ack.
#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "internal/base/clock.h"
#include "internal/base/limits.h"
#include "native/online/auction.h"
#include "native/online/id_index.h"
#include "native/online/items.h"
#include "native/online/party.h"

namespace online {

// The workshop: crafting alone at a crafting station.
struct Craft {
  bool Open = false;
  // A request awaits the server's answer; new requests are refused.
  bool Pending = false;
  // A repeated craft runs.
  bool Looping = false;
  // The station skill in use.
  int64_t Skill = 0;
  // Ingredient slots of the station, 1 to 8.
  int64_t MaxItems = 0;
  // In placement order: copies of the carried stacks with the placed
  // quantity and Slot -2.
  std::vector<Item> Ingredients;
  // Crafts ordered by the last start, and those not yet made.
  int64_t Total = 0;
  int64_t Remaining = 0;
  // The template the last craft made; 0 for none or a failure.
  int64_t Result = 0;
  // The last result or refusal text; empty for none.
  std::string Message;
  // Raised by every server packet applied to the open station.
  uint64_t Ack = 0;
  // Module-private: the stop of a repeated craft was sent; ingredient
  // moves the server has still to confirm; the ingredients placed when the
  // last craft started (0 before any craft).
  bool stopping = false;
  int64_t edits = 0;
  int64_t lastSlots = 0;

  // Applies the server's confirmation of an ingredient move (the text after
  // "EMKO") against the carried items; false when it does not fit.
  bool moveIngredient(std::string_view move, const std::vector<Item>& carried);
};

// One crafter listed in the crafter directory.
struct Crafter {
  int64_t ID = 0;
  int64_t Job = 0;
  // 1 to 100, in that job.
  int64_t Level = 0;
  int64_t Map = 0;
  // The class, 1 to 12.
  int64_t Breed = 0;
  int64_t Sex = 0;
  std::string Name;
  bool InWorkshop = false;
  std::array<int64_t, 3> Colors{-1, -1, -1};
  std::array<int64_t, 5> Accessories{};
  JobOptions Options;
};

// The crafter directory of a board of the map.
struct CrafterList {
  bool Open = false;
  // The jobs the directory offers, in packet order.
  std::vector<int64_t> Jobs;
  // The job last asked for; 0 before any request.
  int64_t Job = 0;
  // The crafters of Job so far, in arrival order.
  std::vector<Crafter> Crafters;
  // Module-private: the cap of Crafters and where each id stands in it.
  IDIndex crafterIndex{base::MaxListedCrafters, "listed crafters"};

  // An "EJ+" (a crafter listed or changed) or "EJ-" (a crafter gone)
  // packet for the job last asked for; any other is ignored.
  void update(std::string_view packet);
};

// Co-operative crafting: an artisan crafts with the ingredients that he and
// a customer put into a shared exchange; the customer may pay in items and
// ducats and add a bonus.
struct Coop {
  // An invitation is pending, sent or received (Incoming).
  bool Invite = false;
  bool Incoming = false;
  // The player is the artisan; false for the customer.
  bool Artisan = false;
  bool Open = false;
  // The player and the other player validated the exchange.
  bool Ready = false;
  bool PeerReady = false;
  // A request awaits the server's answer; new requests are refused.
  bool Pending = false;
  // The other player's actor.
  int64_t Peer = 0;
  int64_t Skill = 0;
  // Ingredient slots of the craft, 1 to 8.
  int64_t MaxItems = 0;
  // At most 8 items each. The player's own goods are copies of carried bag
  // stacks with the offered quantity and Slot -2; the other player's come
  // from the server with Slot -1.
  std::vector<Item> Local;
  std::vector<Item> Distant;
  std::vector<Item> Payment;
  std::vector<Item> Bonus;
  int64_t Ducats = 0;
  int64_t BonusDucats = 0;
  // The item of the last craft; an empty item (ID and Template 0) for
  // none or a failure.
  Item Result;
  // The last result or refusal text; empty for none.
  std::string Message;
  // Raised by every applied packet but the invitation, the opening, the
  // versioned announcement and the end.
  uint64_t Ack = 0;
  // Raised by every change of the payment or the bonus, and by every
  // craft result.
  uint64_t PaymentRevision = 0;
  uint64_t ResultRevision = 0;
  // When the contents last changed.
  base::Time ChangedAt;
  // Module-private. exchange: new for each opened exchange, so two copies
  // of the record with the same token belong to the same exchange.
  // versioned: the server announced that validations name a revision.
  // readyPending: a validation awaits the server. revision: content changes
  // and craft results since the opening; readyRevision: revision at the
  // last validation. edits: own moves the server has still to confirm.
  uint64_t exchange = 0;
  bool versioned = false;
  bool readyPending = false;
  uint64_t revision = 0;
  uint64_t readyRevision = 0;
  int64_t edits = 0;

  // The lists are values: the copy shares none of them, and keeps the
  // identity token.
  Coop clone() const { return *this; }
  void clearPending();
  // The distinct templates of Local and Distant.
  std::set<int64_t> templates() const;
  // Applies one packet of the open exchange.
  void updateExchange(std::string_view packet, const std::vector<Item>& carried, int64_t self, base::Time now);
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
  // Module-private: the caps of Give, Receive and Stored, and where each
  // id stands in them.
  IDIndex giveIndex{base::MaxExchangeItems, "exchange items"};
  IDIndex receiveIndex{base::MaxExchangeItems, "exchange items"};
  IDIndex storedIndex{base::MaxBankItems, "bank items"};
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
