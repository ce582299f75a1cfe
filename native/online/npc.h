// The NPC dialog and every exchange-type window: shop, bank, barter, trade,
// market, workshop and co-operative crafting, crafter directory.
#pragma once

#include <cstdint>
#include <string_view>

namespace online {

struct Auction {
  bool Open = false;
  uint64_t Ack = 0;
  uint64_t SearchRevision = 0;
};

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

struct NPC {
  // Raised by any change of these windows; survives map changes.
  uint64_t Ack = 0;
  // The NPC talked to (negative) while a dialog is open; 0 or more otherwise.
  int64_t Actor = 0;
  bool Barter = false;
  bool TradeInvite = false;
  bool Shop = false;
  bool Bank = false;
  bool PlayerTrade = false;
  struct Auction Auction;
  struct Craft Craft;
  struct CrafterList CrafterList;
  struct Coop Coop;

  NPC Clone() const { return *this; }

  // An exchange-type window is open.
  bool exchangeActive() const;
  // An NPC dialog or an exchange-type window is open.
  bool Active() const;

  void updateNPC(std::string_view packet);
  void updateAuction(std::string_view packet);
};

}  // namespace online
