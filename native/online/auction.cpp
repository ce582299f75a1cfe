// The market: its opening in either mode, the seller's listings and the
// buyer's types, templates and offers, the answers to searches, average
// prices and transactions, and the market requests.
#include <algorithm>
#include <array>

#include "internal/base/parse.h"
#include "internal/base/strings.h"
#include "native/online/exchange_lists.h"
#include "native/online/fields.h"
#include "native/online/session.h"

namespace online {

namespace {

constexpr std::string_view refusal = "Opération indisponible à l’hôtel de vente";
// The highest price AuctionSell accepts, the top of a signed 32-bit number.
constexpr int64_t maxSalePrice = 2147483647;

// These three tell the lookups which number identifies an element, so listings, offers and bare
// template ids can share the same index code.
int64_t listingID(const AuctionListing& l) { return l.Item.ID; }
int64_t offerID(const AuctionOffer& o) { return o.ID; }
int64_t templateID(int64_t t) { return t; }

bool among(const std::vector<int64_t>& list, int64_t v) { return std::ranges::find(list, v) != list.end(); }

// The request prefix for opening the market; the id of the market's actor is appended to it.
const char* auctionMode(bool selling) { return selling ? "ER10|" : "ER11|"; }

// The settings of an opening: "<q1>,<q2>,<q3>;<types>;<tax>;<level>;
// <items>;<npc>;<hours>".
std::optional<Auction> opening(std::string_view body, bool selling) {
  auto f = base::Split(body, ';');
  if (f.size() != 7) return std::nullopt;
  Auction a;
  auto q = base::Split(f[0], ',');
  if (q.size() != 3) return std::nullopt;
  for (size_t k = 0; k < 3; ++k) {
    auto v = base::ParseInt(q[k]);
    if (!v) return std::nullopt;
    a.Quantities[k] = *v;
  }
  // Every bundle size must be positive, as AuctionSell compares the item's quantity with it.
  if (std::ranges::min(a.Quantities) < 1) return std::nullopt;
  auto [types, ok] = auctionIDs(f[1], ',');
  auto tax = base::ParseFloat(f[2]);
  auto level = atLeast(f[3], 1), items = atLeast(f[4], 1), hours = atLeast(f[6], 1);
  auto actor = base::ParseInt(f[5]);
  // There must be at least one type, because auctionIDs refuses an empty text. The tax lies
  // between 0 and 100, and the actor id must be negative.
  if (!ok || !tax || *tax < 0 || *tax > 100 || !level || !items || !actor || *actor >= 0 || !hours) {
    return std::nullopt;
  }
  a.Open = true;
  a.Selling = selling;
  a.Types = std::move(types);
  a.Tax = *tax;
  a.MaxLevel = *level;
  a.MaxItems = *items;
  a.Actor = *actor;
  a.MaxHours = *hours;
  return a;
}

// Splits at sep, then every piece at ';', and reads each with parse; the
// whole list or nothing.
template <class T, class Parse>
std::optional<std::vector<T>> entries(std::string_view text, char sep, Parse parse) {
  std::vector<T> out;
  for (std::string_view entry : base::Split(text, sep)) {
    auto fields = base::Split(entry, ';');
    auto [value, ok] = parse(fields);
    // One bad entry drops the whole list, so callers keep the list they had.
    if (!ok) return std::nullopt;
    out.push_back(std::move(value));
  }
  return out;
}

}  // namespace

// The flag is false for an empty text, an id below 1 or a repeated id: "3;5" is read, "3;3" is
// not. Callers for which an empty list is valid must test for it themselves.
std::pair<std::vector<int64_t>, bool> auctionIDs(std::string_view text, char sep) {
  if (text.empty()) return {{}, false};
  std::vector<int64_t> ids;
  for (std::string_view piece : base::Split(text, sep)) {
    auto id = atLeast(piece, 1);
    if (!id) return {{}, false};
    ids.push_back(*id);
  }
  // Duplicates are found in a sorted copy, so the result keeps the order of the packet.
  std::vector<int64_t> sorted = ids;
  std::ranges::sort(sorted);
  if (std::ranges::adjacent_find(sorted) != sorted.end()) return {{}, false};
  return {std::move(ids), true};
}

// Reads id, quantity, template, a text kept as it is, price and hours. Quantity and template
// change places when the Item is built. Hours may be 0, the other numbers must be at least 1.
std::pair<AuctionListing, bool> parseAuctionListing(std::span<const std::string_view> f) {
  if (f.size() != 6) return {{}, false};
  auto id = atLeast(f[0], 1), quantity = atLeast(f[1], 1), tmpl = atLeast(f[2], 1), price = atLeast(f[4], 1),
       hours = atLeast(f[5], 0);
  if (!id || !quantity || !tmpl || !price || !hours) return {{}, false};
  return {{Item{*id, *tmpl, *quantity, -1, std::string(f[3])}, *price, *hours}, true};
}

std::pair<AuctionOffer, bool> parseAuctionOffer(std::span<const std::string_view> f) {
  if (f.size() != 5) return {{}, false};
  auto id = atLeast(f[0], 1);
  if (!id) return {{}, false};
  AuctionOffer o{*id, std::string(f[1]), {}};
  for (size_t k = 0; k < 3; ++k) {
    // An empty price leaves 0, meaning the bundle is not on offer.
    if (f[2 + k].empty()) continue;
    auto price = atLeast(f[2 + k], 0);
    if (!price) return {{}, false};
    o.Prices[k] = *price;
  }
  // At least one bundle needs a price: "9;x;;120;" is kept with the prices 0, 120 and 0, while
  // "9;x;;;" is refused.
  if (std::ranges::max(o.Prices) < 1) return {{}, false};
  return {std::move(o), true};
}

void NPC::updateAuction(std::string_view packet) {
  const bool seller = packet.starts_with("ECK10|");
  if (seller || packet.starts_with("ECK11|")) {
    // An opening is ignored while something other than the market is active; an open market may be
    // replaced, which is how the mode switches.
    if (Active() && !Auction.Open) return;
    // Both prefixes are six characters long. The settings are read before reset, so a bad opening
    // leaves the current market alone.
    auto a = opening(packet.substr(6), seller);
    if (!a) return;
    reset();
    Auction = std::move(*a);
    return;
  }
  if (!Auction.Open) return;
  // Average prices are handled ahead of the split by mode, as they can be asked for in both.
  if (packet.starts_with("EHP")) {
    int64_t tmpl = 0, price = 0;
    if (parseNumbers(packet.substr(3), '|', {&tmpl, &price}) && tmpl >= 1 && price >= 0) {
      Auction.AverageTemplate = tmpl;
      Auction.AveragePrice = price;
    }
    return;
  }
  if (Auction.Selling) {
    Auction.sellerUpdate(packet);
  } else {
    Auction.buyerUpdate(packet);
  }
}

void Auction::sellerUpdate(std::string_view packet) {
  if (packet.starts_with("EL")) {
    std::string_view body = packet.substr(2);
    if (body.empty()) {
      Listings.clear();
    } else if (auto list = entries<AuctionListing>(body, '|', parseAuctionListing)) {
      // The index gets the new list straight away, since later additions and removals go through
      // it.
      Listings = std::move(*list);
      listingIndex.cut(Listings);
    }
  } else if (packet.starts_with("EmK+")) {
    // A single listing has the same six fields as in the full list, but separated by "|" instead
    // of ";".
    auto fields = base::Split(packet.substr(4), '|');
    auto [listing, ok] = parseAuctionListing(fields);
    if (ok) listingIndex.put(Listings, std::move(listing), listingID);
  } else if (packet.starts_with("EmK-")) {
    if (auto id = atLeast(packet.substr(4), 1)) listingIndex.erase(Listings, *id, listingID);
  } else if (packet == "ESK" || packet == "ESE" || packet == "EmE") {
    // The success packet is the same for both actions, so the withdrawing flag set with the
    // request decides the text.
    Message = packet != "ESK" ? "Opération refusée."
              : withdrawing   ? "Objet retiré de la vente."
                              : "Objet mis en vente.";
    // Success and refusal both release Pending, which lets the next transaction through.
    Pending = false;
    ++Ack;
  }
}

void Auction::buyerUpdate(std::string_view packet) {
  if (packet.starts_with("EHL")) {
    auto [typeText, list] = cutAt(packet.substr(3), '|');
    auto type = base::ParseInt(typeText);
    if (!type || !among(Types, *type)) return;
    std::vector<int64_t> templates;
    // A type with no templates is valid, but auctionIDs would refuse the empty text, so it is not
    // called.
    if (!list.empty()) {
      auto [ids, ok] = auctionIDs(list, ';');
      if (!ok) return;
      templates = std::move(ids);
    }
    // Nothing is stored until the list has been read whole. Choosing a type also drops the
    // selected template and its offers, which belonged to the previous list.
    Type = *type;
    Templates = std::move(templates);
    templateIndex.cut(Templates);
    Template = 0;
    Offers.clear();
  } else if (packet.starts_with("EHM+") || packet.starts_with("EHM-")) {
    auto tmpl = atLeast(packet.substr(4), 1);
    if (!tmpl || Type == 0) return;
    if (packet[3] == '+') {
      templateIndex.put(Templates, *tmpl, templateID);
      return;
    }
    templateIndex.erase(Templates, *tmpl, templateID);
    // When the selected template leaves the market, its offers go with it.
    if (*tmpl == Template) {
      Template = 0;
      Offers.clear();
    }
  } else if (packet.starts_with("EHl")) {
    auto [tmplText, rest] = cutAt(packet.substr(3), '|');
    auto tmpl = base::ParseInt(tmplText);
    // Offers are accepted only for a template in the current list, so an answer for a type already
    // left is ignored.
    if (!tmpl || templateIndex.find(Templates, *tmpl, templateID) == IDIndex::npos) return;
    std::vector<AuctionOffer> offers;
    // Without a bar the template is selected with no offers; with one, the offer list must be
    // readable as a whole.
    if (packet.find('|') != std::string_view::npos) {
      auto list = entries<AuctionOffer>(rest, '|', parseAuctionOffer);
      if (!list) return;
      offers = std::move(*list);
    }
    Template = *tmpl;
    Offers = std::move(offers);
    offerIndex.cut(Offers);
  } else if (packet.starts_with("EHm+")) {
    if (Template == 0) return;
    auto f = base::Split(packet.substr(4), '|');
    // This form carries the template as its second field. It must match the selected one and is
    // then left out, because parseAuctionOffer expects five fields.
    if (f.size() != 6) return;
    auto tmpl = base::ParseInt(f[1]);
    if (!tmpl || *tmpl != Template) return;
    const std::array<std::string_view, 5> fields{f[0], f[2], f[3], f[4], f[5]};
    auto [offer, ok] = parseAuctionOffer(fields);
    if (ok) offerIndex.put(Offers, std::move(offer), offerID);
  } else if (packet.starts_with("EHm-")) {
    if (auto id = base::ParseInt(packet.substr(4))) offerIndex.erase(Offers, *id, offerID);
  } else if (packet == "EHSK" || packet == "EHSE") {
    SearchFound = packet == "EHSK";
    // The revision rises with each answer, so two searches with the same result can still be told
    // apart.
    ++SearchRevision;
  } else if (packet == "EBK" || packet == "EBE") {
    Message = packet == "EBK" ? "Achat effectué." : "Achat refusé.";
    Pending = false;
    ++Ack;
  }
}

// Only sends the request; the market opens when the server's answer reaches updateAuction.
base::Result<> Session::OpenAuction(int64_t id, bool selling) {
  std::lock_guard lock(mu);
  return openNPC(id, auctionMode(selling));
}

base::Result<> Session::SwitchAuction() {
  std::lock_guard lock(mu);
  const struct Auction& a = state.npc().Auction;
  // Switching waits for a running transaction, because its answer is read only in the mode it was
  // made in.
  if (!a.Open || a.Pending) return base::Fail(std::string(refusal));
  return equipmentRequest(auctionMode(!a.Selling) + std::to_string(a.Actor));
}

base::Result<> Session::AuctionType(int64_t type) {
  std::lock_guard lock(mu);
  const struct Auction& a = state.npc().Auction;
  // The type is only requested here; Type and Templates change when the answer arrives.
  if (!a.Open || a.Selling || !among(a.Types, type)) return base::Fail(std::string(refusal));
  return equipmentRequest("EHT" + std::to_string(type));
}

base::Result<> Session::AuctionOffers(int64_t tmpl) {
  std::lock_guard lock(mu);
  const struct Auction& a = state.npc().Auction;
  if (!a.Open || a.Selling || !among(a.Templates, tmpl)) return base::Fail(std::string(refusal));
  return equipmentRequest("EHl" + std::to_string(tmpl));
}

base::Result<> Session::AuctionSearch(int64_t type, int64_t tmpl) {
  std::lock_guard lock(mu);
  const struct Auction& a = state.npc().Auction;
  // The template need not be in the current list, unlike in AuctionOffers, but the type must be
  // one this market trades.
  if (!a.Open || a.Selling || tmpl < 1 || !among(a.Types, type)) return base::Fail(std::string(refusal));
  return equipmentRequest(join("EHS", {type, tmpl}, '|'));
}

base::Result<> Session::AuctionAverage(int64_t tmpl) {
  std::lock_guard lock(mu);
  if (!state.npc().Auction.Open || tmpl < 1) return base::Fail(std::string(refusal));
  return equipmentRequest("EHP" + std::to_string(tmpl));
}

base::Result<> Session::AuctionBuy(int64_t offer, int64_t bundle, int64_t price) {
  std::lock_guard lock(mu);
  const struct Auction& a = state.npc().Auction;
  const AuctionOffer* o = withID(a.Offers, offer, offerID);
  // The bundle range and the offer are tested before Prices is indexed, so the order matters. The
  // price must equal the one listed, which refuses a purchase at an outdated price, and a bundle
  // that is not offered has price 0 and fails too.
  if (!a.Open || a.Selling || bundle < 1 || bundle > 3 || price < 1 || !o || o->Prices[bundle - 1] != price) {
    return base::Fail(std::string(refusal));
  }
  return auctionTransaction(join("EHB", {offer, bundle, price}, '|'));
}

base::Result<> Session::AuctionSell(int64_t id, int64_t bundle, int64_t price) {
  std::lock_guard lock(mu);
  const struct Auction& a = state.npc().Auction;
  const Item* item = withID(state.Items, id, itemID);
  // The item must have Slot -1 and cover the whole bundle: with bundle sizes 1, 10 and 100, bundle
  // 2 needs at least 10. The bundle range is tested before it indexes Quantities, and a full set
  // of listings is refused before sending.
  if (!a.Open || !a.Selling || bundle < 1 || bundle > 3 || price < 1 || price > maxSalePrice ||
      int64_t(a.Listings.size()) >= a.MaxItems || !item || item->Slot != -1 ||
      item->Quantity < a.Quantities[bundle - 1]) {
    return base::Fail(std::string(refusal));
  }
  return auctionTransaction(join("EMO+", {id, bundle, price}, '|'));
}

base::Result<> Session::AuctionWithdraw(int64_t id) {
  std::lock_guard lock(mu);
  const struct Auction& a = state.npc().Auction;
  const AuctionListing* l = withID(a.Listings, id, listingID);
  if (!a.Open || !a.Selling || !l) return base::Fail(std::string(refusal));
  // The quantity comes from the listing, so a withdrawal takes all of it back.
  return auctionTransaction(join("EMO-", {id, l->Item.Quantity}, '|'));
}

// Runs with the session lock already held by the caller, and lets one transaction through at a
// time.
base::Result<> Session::auctionTransaction(std::string_view packet) {
  struct Auction& a = state.npc().Auction;
  if (a.Pending) return base::Fail(std::string(refusal));
  // A failed request returns here, before Pending is set, so it cannot block later transactions.
  TRY(equipmentRequest(packet));
  a.Pending = true;
  a.withdrawing = packet.starts_with("EMO-");
  a.Message.clear();
  return {};
}

}  // namespace online
