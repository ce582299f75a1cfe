// The host of the NPC and exchange windows: the UI record the game holds
// as its npc field, the requests the windows send (Requests), the art they
// load into the atlas, the rule that asks for a new atlas, the reaction to a
// click on an NPC, the stage mapping and the per-frame choice of the one
// window drawn, with the soul-release prompt before all of them.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <utility>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "internal/base/clock.h"
#include "internal/base/error.h"
#include "native/catalog/catalog.h"
#include "native/catalog/recipes.h"
#include "native/npcui/canvas.h"
#include "native/npcui/registry_windows.h"
#include "native/online/requests.h"
#include "native/online/state.h"
#include "native/panels/panels.h"
#include "native/ui/frame.h"
#include "native/view/batch.h"
#include "native/window/input.h"

namespace npcui {

// What the NPC windows ask of the session, one set a feature; each request
// returns its error and none waits: the windows show the outcome from later
// snapshots.
struct Requests {
  online::NpcRequests& npc;
  online::ShopRequests& shop;
  online::BankRequests& bank;
  online::BarterRequests& barter;
  online::TradeRequests& trade;
  online::MarketRequests& market;
  online::CraftRequests& craft;
  online::CoopRequests& coop;
  online::JobRequests& jobs;
  online::ChatRequests& chat;
};

// The portrait of an NPC: its artwork (or look) and, for player looks, its
// colours.
struct portraitKey {
  int64_t id = 0;
  std::array<int64_t, 3> colors{-1, -1, -1};
  friend auto operator<=>(const portraitKey&, const portraitKey&) = default;
};
portraitKey portraitFor(const online::Actor& a);

// A loaded portrait; no tile for one that could not be read.
struct art {
  view::TileRef t;
  double w = 0;
  double h = 0;
};

// The selected item or ducats amount of the exchange windows: the side of
// the list, the item instance (0 for ducats or an offer) and its template.
struct selection {
  int side = 0;
  int64_t id = 0;
  int64_t tmpl = 0;
  bool money = false;
  friend bool operator==(const selection&, const selection&) = default;
};

// One item list's filter: category 0 "Tout", 1 "Équipement", 2 "Divers",
// 3 "Ressources"; kind "" for every type.
struct filter {
  int64_t category = 0;
  std::string kind;
};

// What the NPC windows know of an item template beyond the catalogue.
struct itemInfo {
  panels::WeaponIndicators indicators;
  int64_t typeID = 0;
  // The market level and hidden flag.
  int64_t level = 0;
  bool hidden = false;
  int64_t category = 0;
  // The type name, the description (or a "#" reference) and the condition
  // expression.
  std::string kind;
  std::string description;
  std::string requirements;
  std::optional<panels::WeaponStats> weapon;
};

// A list's sort order: key 0 keeps the list's own order.
struct order {
  int64_t key = 0;
  bool down = false;
  // "A-Z" or "Z-A" for the text keys 1 and 3, "1-9" or "9-1" for the others.
  std::string_view mark() const;
  // The same non-zero key again flips the direction; another becomes the
  // key, ascending.
  void pick(int64_t k);
};

// An item pressed in a grid: armed until the button is released, moving
// once the pointer went more than 4 units from the press point.
struct drag {
  bool armed = false;
  bool moving = false;
  selection sel;
  online::Item item;
  double x = 0;
  double y = 0;
};

// The layout of one side's filter bar.
struct filterBar {
  view::Box title;
  font titleFont = headingFont;
  bool allToggle = false;
  bool searchToggle = false;
  std::array<view::Point, 4> toggles{};
  view::Point search;
  double comboX = 0;
  double comboY = 0;
  double comboW = 0;
};
// The bag bar of the windows with one list on the right (crafting,
// co-operation, barter): its caption at (417, titleY), the category
// toggles at toggleY.
filterBar bagBar(double titleY, double toggleY);
// The bar of one column of the two-column windows (shop, sale): the
// column's frame at x, its caption and toggles at y, the type combo below.
filterBar columnBar(double x, double y);

// The item search box and the sort menu over a side's list.
struct itemSearch {
  bool open = false;
  bool fresh = false;
  bool menu = false;
  bool barter = false;
  int side = 0;
  int64_t offset = 0;
  int64_t tmpl = 0;
  std::string query;
};

// The last offers of an exchange seen and when they last changed: accepting
// waits until both have stayed the same for 3 seconds.
struct offerReview {
  int64_t actor = 0;
  int64_t giveDucats = 0;
  int64_t receiveDucats = 0;
  std::vector<online::Item> give;
  std::vector<online::Item> receive;
  // Zero before the first review.
  base::Time until;
  // When the other side's ducats last changed.
  base::Time blink;
  // True once the offers have not changed for 3 seconds.
  bool update(base::Time now, const online::NPC& n);
};

// The carried items (not worn) less the quantities offered of each id,
// kept while some is left, in bag order.
std::vector<online::Item> available(const std::vector<online::Item>& items, const std::vector<online::Item>& offered);
// The same into out, reusing its room.
void availableInto(std::vector<online::Item>& out, const std::vector<online::Item>& items,
                   const std::vector<online::Item>& offered);

// The price a row of a list shows, and whether it shows one.
using rowPrice = std::function<std::pair<int64_t, bool>(const online::Item&)>;

// Copies items into a kept list by assigning over its elements, so that a
// list refilled every frame with the same items asks nothing of the heap.
class itemFill {
 public:
  explicit itemFill(std::vector<online::Item>& out) : out_(out) {}
  ~itemFill() { out_.resize(n_); }
  itemFill(const itemFill&) = delete;
  itemFill& operator=(const itemFill&) = delete;
  online::Item& add(const online::Item& it);

 private:
  std::vector<online::Item>& out_;
  size_t n_ = 0;
};

// A side's list as its window last filtered and sorted it, with what it was
// made from: made again only when the items, the filter, the order or the
// prices change, so that an idle frame lays out nothing.
struct keptList {
  std::vector<online::Item> from;
  bool made = false;
  int64_t category = 0;
  std::string kind;
  // "" (every type) first, then the types of the items passing the
  // category, in name order.
  std::vector<std::string> kinds;
  std::vector<online::Item> passed;
  uint64_t revision = 0;
  // The sorted list and what it was sorted from and by.
  std::vector<online::Item> sorted;
  uint64_t sortedRevision = 0;
  bool sortMade = false;
  order by;
  double priceKey = 0;
  const catalog::Catalog* cat = nullptr;
};

// What the item viewer lays out for one item: its level text, tab
// captions, the open tab's rows and the wrapped description, kept until
// the item, what the windows know of its template, the tab, the width, the
// catalogue or the glyph tables change.
struct viewerText {
  bool made = false;
  int64_t tmpl = 0;
  std::string effects;
  std::string requirements;
  std::string description;
  std::string kind;
  bool weapon = false;
  int64_t tab = 0;
  double width = 0;
  const catalog::Catalog* cat = nullptr;
  const panels::Effects* effectTexts = nullptr;
  std::pair<const view::GlyphMap*, const view::GlyphMap*> glyphs{};
  std::string level;
  std::array<std::string, 3> tabs;
  std::string twoHands;
  std::vector<std::pair<std::string, font>> rows;
  std::vector<std::string> lines;
};

// The texts of one visible row of an item list, kept until its item's
// name, quantity or price changes.
struct rowText {
  std::string title;
  int64_t quantity = -1;
  std::string text;
  int64_t price = 0;
  bool priced = false;
  std::string digits;
};

// The transient state the exchange windows share.
struct tradeState {
  offerReview review;
  // The first rows of the other side's and the own offer grids.
  std::array<int64_t, 2> offerOffsets{};
  itemSearch search;
  // The quantity popup of the exchange windows.
  popup ask;
  // The offer list's and the bag's filters and sort orders.
  std::array<filter, 2> filters{};
  std::array<order, 2> orders{};
  // The open type combo: 0 closed, else side + 1; its first row, its box
  // (x, y, width) and its rows.
  int combo = 0;
  int64_t comboOffset = 0;
  std::array<double, 3> comboBox{};
  std::vector<std::string> comboKinds;
  drag held;
  // The last click on a grid item, for double clicks.
  selection lastPick;
  base::Time lastTime;
  // The viewer's tab, first row and first description line.
  int64_t detailTab = 0;
  int64_t detailOffset = 0;
  int64_t textOffset = 0;
  std::string status;
  // A request awaits the acknowledgement counter past ack.
  bool pending = false;
  uint64_t ack = 0;
  // The hover tooltip of the frame.
  std::string tipText;
  double tipX = 0;
  double tipY = 0;
};

struct trading {
  // Item template to what the windows know of it.
  std::map<int64_t, itemInfo> metadata;
  // The interface texts of panels/texts.tsv.
  std::map<std::string, std::string, std::less<>> texts;
  // The effect texts of hud/effects.tsv; null when the file is missing.
  std::shared_ptr<const panels::Effects> effects;
  tradeState state;
};

// Lower case, then the accent folding: the form names sort by.
std::string fold(std::string_view text);
// Catalogue names in a search or sort form by template, kept across frames
// for one catalogue.
struct nameCache {
  const catalog::Catalog* cat = nullptr;
  std::map<int64_t, std::string> upper;
};
// The positions of the items whose names best match the query's words
// (at least 3 runes), the first item of each template only, in list order.
std::vector<size_t> searchResults(std::string_view query, const std::vector<online::Item>& items,
                                  const catalog::Catalog& cat, nameCache* cache = nullptr);

// An item passes a category filter: 0 passes everything; items without
// category count as "Divers" (2).
bool passes(int64_t itemCategory, int64_t filterCategory);
// The level and weight of a catalogue "Niveau 12   /   3 livres" text.
std::pair<std::string, std::string> split(std::string_view levelAndWeight);
// A detail tab 20 high; true when an unselected tab is clicked.
bool tab(const canvas& c, std::string_view caption, bool selected, double x, double y, double w);

// The workshop window's own state: the open skill, the crafts asked for,
// the recipe book and its first row, the unlisted-recipe question, the last
// acknowledgement seen, the last recipe applied (the throttle) and the
// out-of-range slot count already logged.
struct workshopState {
  int64_t skill = 0;
  int64_t quantity = 1;
  bool book = false;
  int64_t first = 0;
  bool confirm = false;
  uint64_t ack = 0;
  base::Time lastRecipe;
  int64_t reported = 0;
};

// What the crafting windows assemble each frame, kept between frames: the
// skill header's text for its skill and book, the quantity button's
// caption, the recipe book's skill list and input, and the placed items of
// both sides.
struct craftKept {
  int64_t headerSkill = -1;
  const void* headerBook = nullptr;
  std::string header;
  int64_t quantity = -1;
  std::string quantityText;
  std::vector<online::JobSkill> skills;
  window::Input in;
  std::vector<online::Item> both;
};

// What the crafting windows use of the character panels: a skill's label
// and the recipe list of job skills drawn at (x, y) with its first row,
// giving the output clicked this frame (0 for none) and the hovered
// recipe's tooltip.
class RecipeBook {
 public:
  virtual ~RecipeBook() = default;
  virtual std::string SkillLabel(int64_t skill) const = 0;
  virtual std::pair<int64_t, std::string> DrawRecipes(view::Batch& b, const std::vector<online::JobSkill>& skills,
                                                      int64_t& first, double x, double y, const window::Input& in) = 0;
};

// The co-op's payment view: the selected row (1 the payment, 2 the bonus,
// 0 before the first frame), the rows' grid offsets, and each row's last
// amount seen with the moment it changed (its flashes).
struct paymentState {
  int64_t bar = 0;
  std::array<int64_t, 2> offset{};
  std::array<int64_t, 2> ducats{};
  std::array<base::Time, 2> blink{};
};

// The co-operative craft window's own state: the other player, whether the
// payment rows are shown, and whether this character is the artisan; the
// recipe book, the unlisted-recipe question, the revisions last seen and
// the last recipe applied (the throttle).
struct coopState {
  int64_t peer = 0;
  bool pay = false;
  bool artisan = false;
  bool book = false;
  bool confirm = false;
  paymentState payment;
  int64_t cursor = 0;
  uint64_t paid = 0;
  uint64_t result = 0;
  uint64_t ack = 0;
  base::Time lastRecipe;
};

// One laid-out block of the NPC dialog's text: its top (from the text
// area's top), height and wrapped lines; answer 0 for the question, the
// answer id for an answer, -1 for the closing row.
struct talkRow {
  double y = 0;
  double h = 0;
  std::vector<std::string> lines;
  int64_t answer = 0;
};

// The NPC dialog as last laid out, with what it was laid out from: the
// question, its parameters, the answers, the follow-up, the server and the
// glyph tables.
struct talkLayout {
  bool made = false;
  int64_t question = 0;
  std::vector<std::string> params;
  std::vector<int64_t> answers;
  bool followup = false;
  int64_t server = 0;
  // The glyph tables the lines were measured with.
  std::pair<const view::GlyphMap*, const view::GlyphMap*> glyphs{};
  std::vector<talkRow> rows;
  double total = 0;
};

// What the windows' delayed callbacks (the quantity popup's) send
// through: bound to the frame's requests only while a frame runs, so that a
// callback never reaches a session that has gone.
struct serverLink {
  Requests* r = nullptr;
};

// The market windows' records (market_windows.h).
struct market;
std::shared_ptr<market> newMarket();

class UI {
 public:
  // Shows a map position on the world map; set by the game, may be empty.
  std::function<void(int64_t map, int64_t x, int64_t y)> Locate;
  // The player's option, read by the workshop.
  bool SkipCraftConfirmation = false;
  // The recipe hook of the character panels: hands items to the chat
  // prompt's links; empty when the game set none.
  std::function<void(const std::vector<online::Item>&)> InsertRecipe;
  // The character panels' recipe book; null when the game has none.
  RecipeBook* Recipes = nullptr;
  // The chat's SoulRevision the soul-release prompt last answered.
  uint64_t soulAnswered = 0;
  trading trade;
  // The working folder the SQL dumps are read under; empty for the
  // process's own.
  std::filesystem::path Work;
  catalog::RecipeTable recipes;
  workshopState workshop;
  coopState coop;
  craftKept crafting;
  registryState registry;
  directoryArt directory;
  // The NPC data: dialog texts by key, templates that sell and barter,
  // item prices.
  std::map<std::string, std::string, std::less<>> text;
  std::map<int64_t, bool> shops;
  std::map<int64_t, bool> barterers;
  std::map<int64_t, int64_t> prices;
  std::map<portraitKey, art> portraits;
  // Item icons of the open exchange lists; a null tile marks one that
  // failed to load.
  std::map<int64_t, view::TileRef> items;
  SkinMap staticSkins;
  // What the windows draw from: the static skins and this atlas's own.
  SkinMap skins;
  // The texts the windows laid out, kept between frames.
  ui::TextCache texts;
  // The NPC whose action menu is open, 0 for none, and where it shows.
  int64_t menu = 0;
  double menuX = 0;
  double menuY = 0;
  bool justOpened = false;
  int64_t question = 0;
  int64_t scroll = 0;
  // The last failed request's text, shown as a tooltip.
  std::string errorText;
  selection chosen;
  std::array<int64_t, 2> offsets{};
  int64_t peer = 0;
  // A player a window asks the game to whisper to; Frame hands it over.
  std::string Whisper;
  // The frame's time, for double clicks.
  base::Time now;
  // The market's window state, art and sell filter preference.
  std::shared_ptr<market> auction = newMarket();

  // Builds the NPC data once, then loads the static skins into the batch.
  base::Result<> PrepareStatic(view::Batch& b, const std::filesystem::path& art);
  // Loads what the state's windows and NPCs need into a rebuilt atlas.
  base::Result<> PrepareDynamic(view::Batch& b, const std::filesystem::path& art, const catalog::Catalog& cat,
                                const online::State& s);
  // Whether the state needs art the last PrepareDynamic did not load.
  bool NeedsPack(const online::State& s) const;
  // The reaction to a click on an actor; server is null without a session.
  base::Result<> Open(Requests* server, const online::Actor& a);
  // Whether the layer owns the frame: the action menu, an NPC window or a
  // soul-release question not yet answered.
  bool Active(const online::State& s) const;
  // Everything while Active and the window has an area.
  ui::Want Wants(const ui::Frame& f) const;
  // Draws the one window of the frame and runs its input.
  ui::Outcome Frame(ui::Frame& f, Requests& server);
  // Draws the HUD's quantity popup on the stage while it is open.
  void DrawQuantity(view::Batch& b, Quantity& q, const window::Input& in);
  // The exchange quantity popup is open.
  bool Asking() const { return trade.state.ask.open; }
  // The session was replaced or closed: an open exchange popup, whose
  // answer was meant for the old one, closes.
  void SessionChanged() { trade.state.ask.open = false; }

  // Builds the NPC data tables from the artwork folder and the dumps; a
  // data file that cannot be read, a missing one too, is the error.
  base::Result<> index(const std::filesystem::path& art);
  bool indexed() const { return indexed_; }
  // Reports a request: errorText is cleared, then holds the failure.
  void send(const base::Result<>& r);
  // The portrait of the actor fitted into (-20, 2, 200, 200).
  void artwork(const canvas& c, const online::Actor& a) const;
  // The action menu of the NPC actor a, titled name.
  void choices(std::string_view name, Requests& server, const canvas& c, const online::Actor& a);
  // The NPC dialog of the state with the NPC actor a, titled name.
  void dialog(Requests& server, std::string_view name, const canvas& c, const online::State& s, const online::Actor& a);
  // The dialog text laid out, and its total height.
  std::pair<std::vector<talkRow>, double> rows(const canvas& c, const online::State& s) const;
  // The question of the state with its parameters and server texts.
  std::string prompt(const online::State& s) const;
  // The server-text markers of a text replaced by their texts.
  std::string localized(std::string_view source, int64_t serverID) const;
  // The item metadata of npc/items.tsv and npc/auction.tsv, then the
  // viewer's texts and weapon figures.
  base::Result<> itemData(const std::filesystem::path& art);
  // Draws a side's filter bar, runs its input and returns the side's items
  // that pass its filter, in list order; the list is the side's kept one,
  // valid until the side's next call.
  const std::vector<online::Item>& filterList(int side, const std::vector<online::Item>& items, const filterBar& bar,
                                              const canvas& c, const catalog::Catalog& cat);
  // The side's list of the last filterList sorted by o (as sorted does),
  // kept until that list, the order, the catalogue or priceKey (what the
  // price function depends on) changes.
  const std::vector<online::Item>& keptSorted(int side, const catalog::Catalog& cat, const order& o,
                                              const std::function<int64_t(int64_t)>& price = nullptr,
                                              double priceKey = 0);
  // The side's scratch list, which a window refills each frame (itemFill).
  std::vector<online::Item>& scratch(int side) { return scratch_[size_t(side) % 2]; }
  // Runs the open type combo list before the window's input: the canvas the
  // window gets, its click taken when the list used it.
  canvas comboInput(const canvas& c);
  void comboList(const canvas& c);
  // An item grid of cols x rows cells; the double-clicked item, if any.
  // offset, when given, is the window's first-row counter and adds a
  // scroll bar.
  std::pair<online::Item, bool> grid(int side, int cols, int rows, std::string_view cellStyle,
                                     const std::vector<online::Item>& items, double x, double y, double w, double h,
                                     const canvas& c, int64_t* offset, const catalog::Catalog& cat);
  // The drag of the frame, and whether it was dropped now.
  std::pair<drag, bool> carry(const canvas& c);
  // The open combo list, the dragged icon or the tooltip, drawn last.
  void overlays(const canvas& c);
  // Records a request: its error as errorText; a success waits for ack.
  bool await(const base::Result<>& r, uint64_t ack);
  // Makes an entry the chosen one.
  void choose(const selection& e);
  // With Shift held and a recipe panel to take it, hands the item to it.
  bool linkCraftItem(const online::Item& item, const canvas& c);
  // The interface text of a key: panels/texts.tsv's, else the built-in
  // French one, else empty.
  std::string t(std::string_view key) const;
  // panels/texts.tsv and the weapon figures of panels/weapons.tsv.
  base::Result<> details(const std::filesystem::path& art);
  // The condition rows of an expression; "Aucune condition" for none.
  std::vector<std::string> conditionRows(std::string_view requirements, const catalog::Catalog& cat) const;
  // The item viewer at (x, y), width wide; a price below 0 shows none.
  void viewerWidth(const online::Item& item, const catalog::Catalog& cat, int64_t price, double x, double y,
                   double width, const canvas& c);
  void viewer(const online::Item& item, const catalog::Catalog& cat, int64_t price, double x, double y,
              const canvas& c);
  // The yes/no question before an item is used or destroyed, on the stage
  // of the input's window.
  Answer DrawItemConfirmation(view::Batch& b, std::string_view question, const window::Input& in);
  // Opens the sort menu over a side's list, dropping any drag.
  void openSortMenu(int side);
  // Opens the item search on Ctrl+F; the canvas the window beneath uses.
  canvas searchInput(const canvas& c);
  // The sort menu or the search box over the two sides' lists, drawn last
  // with the window's real canvas.
  void drawSearch(const catalog::Catalog& cat, bool fiveColumns, const canvas& c,
                  const std::array<const std::vector<online::Item>*, 2>& lists);
  // The items in the order of a sort key; price, when given, replaces the
  // price table.
  std::vector<online::Item> sorted(const std::vector<online::Item>& items, const catalog::Catalog& cat, int64_t key,
                                   bool descending, const std::function<int64_t(int64_t)>& price = nullptr) const;
  // The shop and the bank of the frame's NPC state.
  void shop(const catalog::Catalog& cat, Requests& server, std::string_view name, const canvas& c,
            const online::State& s, const online::Actor& a);
  void bank(const catalog::Catalog& cat, Requests& server, const canvas& c, const online::State& s);
  // What the NPC pays for one unit of the template.
  std::pair<int64_t, bool> resale(int64_t tmpl, const online::NPC& n) const;
  // A 9-row list of 195 x 180 with the shop's prices.
  void shopList(int side, const std::vector<online::Item>& items, const catalog::Catalog& cat, double x, double y,
                const canvas& c, const online::NPC& n);
  // A 9-row list of 195 x 180; price, when set, gives each row's price.
  void inventoryRows(int side, const std::vector<online::Item>& items, const catalog::Catalog& cat,
                     const rowPrice& price, double x, double y, const canvas& c);
  // The barter or player-trade window, and the invitation before a trade.
  void barter(const catalog::Catalog& cat, Requests& server, std::string_view name, const canvas& c,
              const online::State& s);
  void invite(Requests& server, std::string_view name, const canvas& c, const online::NPC& n);
  // Forgets the market windows' state; the filter preference and the art
  // stay.
  void ResetAuction();
  bool AuctionFilter() const;
  void SetAuctionFilter(bool on);
  // Loads a template's icon into items once; a failure stores a null tile.
  void loadIcon(view::Batch& b, const std::filesystem::path& art, int64_t tmpl);
  // The workshop window of the frame (craft_windows.cpp).
  void drawWorkshop(const catalog::Catalog& cat, Requests& server, const canvas& c, const online::State& s);
  // Places the ingredients of the skill's recipe making output.
  void applyRecipe(int64_t skill, int64_t output, Requests& server);
  // The unlisted-recipe question; clears *confirm once answered and runs
  // action on yes.
  void confirmCraft(bool* confirm, const std::function<void()>& action, const canvas& c);
  // The co-operative craft (coop_windows.cpp): the invitation, the record
  // brought up to date with the snapshot, the window, its bag panel (the
  // filtered bag and whether it closed), the switch between its views; the
  // payment view (payment_windows.cpp).
  void coopInvite(Requests& server, const canvas& c, const online::State& s);
  void syncCoop(const online::Coop& co);
  void drawCoop(const catalog::Catalog& cat, Requests& server, const canvas& c, const online::State& s);
  std::pair<const std::vector<online::Item>*, bool> coopInventory(Requests& server, const canvas& c,
                                                                  const online::State& s, const catalog::Catalog& cat);
  void coopMode(bool pay);
  void drawPayment(const catalog::Catalog& cat, Requests& server, const canvas& c, const online::State& s);
  // A co-op newly shown: the co-op and workshop records cleared.
  void ResetCoop();
  // The crafter directory (registry_windows.cpp): its art for the atlas,
  // the table and the card.
  base::Result<> prepareDirectory(view::Batch& b, const std::filesystem::path& art);
  void drawRegistry(const online::CrafterList& list, const catalog::Catalog& cat, Requests& server, const canvas& c);
  void drawCrafterCard(const canvas& c, const crafterRow& row);
  // The directory newly opened: no card, first row, received order.
  void ResetRegistry();
  // A workshop newly opened: its state back to the defaults.
  void ResetWorkshop();
  // The binding the windows' callbacks keep.
  const std::shared_ptr<serverLink>& link() const { return link_; }

 private:
  // Runs draw(canvas) on the stage of the input's window, with a neutral
  // pointer when the windows do not hold it; the frame of the windows takes
  // the action menu's opening click.
  template <class F>
  void stage(view::Batch& b, F&& draw, const window::Input& in, bool menuFrame, bool pointer = true);
  void frame(const canvas& c, const online::State& s, const catalog::Catalog& cat, Requests& server);
  void resetExchange();
  // The other side's list follows the category of a newly chosen item.
  void followChoice(const selection& before);

  bool indexed_ = false;
  std::array<keptList, 2> kept_;
  std::array<std::vector<online::Item>, 2> scratch_;
  std::array<std::array<rowText, 9>, 2> rowTexts_;
  // The co-operative invitation's prompt and ignore link.
  std::array<std::string, 2> coopTexts_;
  viewerText viewerText_;
  talkLayout talk_;
  nameCache names_;
  // Folded catalogue names by template for the lists sorted every frame.
  mutable nameCache folded_;
  std::shared_ptr<serverLink> link_ = std::make_shared<serverLink>();
};

template <class F>
inline void UI::stage(view::Batch& b, F&& draw, const window::Input& in, bool menuFrame, bool pointer) {
  const Placement p = StagePlacement(in.Width, in.Height);
  if (!(p.Scale > 0)) return;
  canvas c = CanvasAt(b, &skins, texts, in, p, pointer);
  if (menuFrame && justOpened) {
    // The click that opened the action menu is not a click inside it.
    c.in.clicked = false;
    justOpened = false;
    menuX = c.in.x;
    menuY = c.in.y;
  }
  const size_t from = b.Vertices.size();
  std::forward<F>(draw)(c);
  PlaceVertices(b.Vertices, from, p);
}

}  // namespace npcui
