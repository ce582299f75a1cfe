// The market windows: the records both modes share (the house's art, the
// per-mode window state, the sell filter preference), the house's types
// by name, the information panel, the guide arrow and the drop-down list,
// buy mode with its offers grid and purchase question, and sell mode with
// its sale terms.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "native/npcui/ui_windows.h"

namespace npcui {

// The buy window's selection and popups. The selection is checked against
// the market state at the start of every frame (sync), so a purchase is
// only ever asked for the offer and price the player saw.
struct auctionBuy {
  bool categories = false;
  int64_t categoryOffset = 0;
  // Type and Template seen at the last sync.
  int64_t kind = 0;
  int64_t tmpl = 0;
  int64_t first = 0;
  int64_t offset = 0;
  int64_t column = 0;
  bool desc = false;
  int64_t offer = 0;
  // 1 to 3; 0 for an offer selected without a batch.
  int64_t lot = 0;
  int64_t price = 0;
  int64_t reveal = 0;
  std::string effects;
  base::Time anim;
  itemSearch search;
  bool selectAll = false;
  bool waiting = false;
  uint64_t searchRevision = 0;
  uint64_t ack = 0;
  std::string dialog;
  bool confirm = false;

  // Drops the selection; an open purchase question becomes the notice that
  // the offer is gone.
  void clearPrice();
  void sync(const online::Auction& a);
};

// The sell window's terms.
struct auctionSell {
  std::array<std::array<std::string, 4>, 2> kinds{};
  bool combo = false;
  bool focus = false;
  bool selectAll = false;
  int64_t lot = 0;
  std::string price;
  std::string dialog;
  bool confirm = false;
  selection selected;
};

struct auctionState {
  auctionSell sell;
  auctionBuy buy;
};

// What the market prepared into the atlas, and for which house.
struct auctionArt {
  bool ready = false;
  bool selling = false;
  int64_t maxLevel = 0;
  std::vector<int64_t> types;
  std::map<int64_t, std::string> kinds;
  // Buy mode: one item per template the house can trade, by template.
  std::vector<online::Item> index;
  // Each frame as drawn, turned a quarter counter-clockwise, mirrored.
  std::vector<std::array<view::TileRef, 3>> arrows;
};

struct market {
  auctionState state;
  auctionArt art;
  bool filter = false;
  // Upper-cased names for the item search, kept across frames.
  nameCache names;
  // What buy mode sorts and writes each frame, kept until its inputs
  // change: the templates by level, the offers by a column, the title and
  // the average price line.
  struct keptBuy {
    bool templatesMade = false;
    std::vector<int64_t> templatesFrom, templates;
    bool offersMade = false;
    int64_t column = 0;
    bool desc = false;
    std::vector<online::AuctionOffer> offersFrom, offers;
    int64_t titleLevel = -1;
    std::string title;
    int64_t averagePrice = -1;
    std::string average;
    int64_t counted = -1;
    std::string count;
  };
  keptBuy kept;
  // Sell mode's title and columns, kept between frames.
  struct keptSell {
    int64_t listings = -1;
    int64_t most = -1;
    std::string title;
    std::array<std::vector<online::Item>, 2> shown;
    // The frame's listings by item id, refilled in place.
    std::vector<std::pair<int64_t, const online::AuctionListing*>> byID;
  };
  keptSell keptSelling;
  // The house the windows were last reset for: open, seller, mode.
  bool seenOpen = false;
  int64_t seenActor = 0;
  bool seenSelling = false;
};

// The window beneath a popup or prompt: no input, the pointer far away.
canvas neutral(const canvas& c);

// The listing tax as the information panel prints it: the shortest decimal
// that reads back as the same value, exponent form only below 0.0001.
std::string taxText(double tax);
// The tax of a batch price: value x tax / 100 rounded half away from zero,
// at least 1 when the tax is above 0.
int64_t auctionTax(int64_t value, double tax);
// The offers stably sorted by the price of one batch column; offers without
// that batch come last in both directions.
std::vector<online::AuctionOffer> sortedOffers(const std::vector<online::AuctionOffer>& offers, int64_t column,
                                               bool desc);
// The templates stably sorted by market level.
std::vector<int64_t> sortedTemplates(const UI& ui, const std::vector<int64_t>& templates);

// An open drop-down list of names at (x, y): the picked row or -1, and
// whether the list closed. offset is the caller's scroll offset.
std::pair<int64_t, bool> auctionCategories(const std::vector<std::string>& names, int64_t selected, int64_t& offset,
                                           double x, double y, double width, const canvas& c);

// Fills the market's art for the state's house; the first error ends it.
base::Result<> prepareAuction(UI& ui, view::Batch& b, const std::filesystem::path& art, const catalog::Catalog& cat,
                              const online::State& s);
// Whether the market's art is stale for the state.
bool auctionNeedsPack(const UI& ui, const online::State& s);
// The house's types sorted by display name, equal names in server order.
std::vector<int64_t> auctionTypes(const UI& ui, const online::Auction& a);
// The information icon at (x, y) and, while hovered, the house's panel.
void auctionInfo(const UI& ui, double x, double y, const canvas& c, const online::Auction& a);
// One frame of the guide arrow: 0 as drawn, 1 turned, 2 mirrored.
void auctionArrow(const UI& ui, int index, double x, double y, const canvas& c);

// Twelve rows of templates at (x, y); the clicked template or 0.
int64_t auctionList(UI& ui, const std::vector<int64_t>& templates, int64_t selected, int64_t& first,
                    const catalog::Catalog& cat, double x, double y, double w, const canvas& c);
void drawAuctionCategories(UI& ui, Requests& server, const canvas& c, const online::Auction& a);
void auctionPrices(UI& ui, const catalog::Catalog& cat, Requests& server, const canvas& c, const online::State& s);
// The templates of the search index whose names best match the query (at
// least four code points once trimmed), in template order.
std::vector<int64_t> auctionResults(UI& ui, std::string_view query, const catalog::Catalog& cat);
void auctionSearch(UI& ui, const catalog::Catalog& cat, Requests& server, const canvas& c, const online::Auction& a);
void drawAuctionBuy(UI& ui, const catalog::Catalog& cat, Requests& server, const canvas& c, const online::State& s);

// The open type combo of a sell-mode column: the market's drop-down list
// with its scroll bar; a pick filters the column and is remembered for its
// category.
void sellerTypes(UI& ui, const canvas& c);
// The sale terms: the price field (nine digits at most), the batch combo
// with the usable sizes, the refusal text with its underlined part, and the
// terms panel of a carried item or a listing.
void auctionSellEditPrice(auctionSell& t, const canvas& c);
void auctionSellQuantityMenu(auctionSell& t, const std::array<int64_t, 3>& sizes, int64_t usable, const canvas& c);
void auctionBadItem(std::string_view text, const canvas& c);
void auctionTerms(UI& ui, const online::Item& item, const catalog::Catalog& cat, const canvas& c,
                  const online::Auction& a, const online::AuctionListing& listing, Requests& server);
void drawAuctionSell(UI& ui, const catalog::Catalog& cat, Requests& server, const canvas& c, const online::State& s);

// The market window of the frame: resets on a new house or mode, then the
// mode's window.
void drawAuction(UI& ui, const catalog::Catalog& cat, Requests& server, const canvas& c, const online::State& s);

}  // namespace npcui
