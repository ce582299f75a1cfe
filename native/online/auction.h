// The market window's record: the settings the market announces when it
// opens, the player's own listings in seller mode, the types, templates and
// offers browsed in buyer mode, and the one purchase, sale or withdrawal
// that may await the server at a time. Its readers check whole entries, so
// a list with one bad entry is left out whole.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "internal/base/limits.h"
#include "native/online/id_index.h"
#include "native/online/items.h"

namespace online {

// One offer of the template shown in buyer mode.
struct AuctionOffer {
  int64_t ID = 0;
  std::string Effects;
  // Bundles 1, 2 and 3; 0 where that bundle is not offered.
  std::array<int64_t, 3> Prices{};
  friend bool operator==(const AuctionOffer&, const AuctionOffer&) = default;
};

// One of the player's own items on sale; the item's Slot is -1.
struct AuctionListing {
  online::Item Item;
  int64_t Price = 0;
  int64_t Hours = 0;
  friend bool operator==(const AuctionListing&, const AuctionListing&) = default;
};

struct Auction {
  bool Open = false;
  // Seller mode; buyer mode when false.
  bool Selling = false;
  // A purchase, sale or withdrawal awaits the server's answer.
  bool Pending = false;
  // The market's NPC (negative).
  int64_t Actor = 0;
  int64_t MaxLevel = 0;
  // Most items one account may have on sale.
  int64_t MaxItems = 0;
  int64_t MaxHours = 0;
  // Percent, 0 to 100.
  double Tax = 0;
  // The sizes of bundles 1, 2 and 3.
  std::array<int64_t, 3> Quantities{};
  std::vector<int64_t> Types;
  // The type opened in buyer mode; 0 for none.
  int64_t Type = 0;
  std::vector<int64_t> Templates;
  // The template whose offers are shown; 0 for none.
  int64_t Template = 0;
  std::vector<AuctionOffer> Offers;
  std::vector<AuctionListing> Listings;
  int64_t AverageTemplate = 0;
  int64_t AveragePrice = 0;
  bool SearchFound = false;
  uint64_t SearchRevision = 0;
  // Raised at each answer to a purchase, sale or withdrawal.
  uint64_t Ack = 0;
  std::string Message;
  // Module-private: the pending transaction is a withdrawal.
  bool withdrawing = false;
  // Module-private: the caps of Templates, Offers and Listings, and where
  // each id stands in them.
  IDIndex templateIndex{base::MaxMarketTemplates, "market templates"};
  IDIndex offerIndex{base::MaxMarketOffers, "market offers"};
  IDIndex listingIndex{base::MaxMarketListings, "market listings"};

  // The packets of the open market's two modes.
  void sellerUpdate(std::string_view packet);
  void buyerUpdate(std::string_view packet);
};

// The pieces of text split at sep when each is an integer of 1 or more and
// none comes twice; false for an empty text.
std::pair<std::vector<int64_t>, bool> auctionIDs(std::string_view text, char sep);
// Object id, quantity, template, effects, price, hours.
std::pair<AuctionListing, bool> parseAuctionListing(std::span<const std::string_view> fields);
// Offer id, effects and the three bundle prices (empty for 0, at least one
// above 0).
std::pair<AuctionOffer, bool> parseAuctionOffer(std::span<const std::string_view> fields);

}  // namespace online
