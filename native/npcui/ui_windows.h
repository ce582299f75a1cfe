// The host of the NPC and exchange windows: the UI record the game holds
// as its npc field, the requests the windows send (Requests), the art they
// load into the atlas, the rule that asks for a new atlas, the reaction to a
// click on an NPC, the stage mapping and the per-frame choice of the one
// window drawn, with the soul-release prompt before all of them.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "internal/base/error.h"
#include "native/catalog/catalog.h"
#include "native/catalog/recipes.h"
#include "native/npcui/widget_kit.h"
#include "native/online/state.h"
#include "native/ui/frame.h"
#include "native/view/batch.h"
#include "native/window/input.h"

namespace npcui {

// What the NPC windows ask of the session; each request returns its error
// and none waits: the windows show the outcome from later snapshots.
class Requests {
 public:
  virtual ~Requests() = default;
  virtual base::Result<> AcceptBarter() = 0;
  virtual base::Result<> AcceptCoop() = 0;
  virtual base::Result<> AcceptTrade() = 0;
  virtual base::Result<> Answer(int64_t question, int64_t answer) = 0;
  virtual base::Result<> AuctionAverage(int64_t tmpl) = 0;
  virtual base::Result<> AuctionBuy(int64_t offer, int64_t batch, int64_t price) = 0;
  virtual base::Result<> AuctionOffers(int64_t tmpl) = 0;
  virtual base::Result<> AuctionSearch(int64_t type, int64_t tmpl) = 0;
  virtual base::Result<> AuctionSell(int64_t id, int64_t batch, int64_t price) = 0;
  virtual base::Result<> AuctionType(int64_t type) = 0;
  virtual base::Result<> AuctionWithdraw(int64_t id) = 0;
  virtual base::Result<> BankItem(int64_t id, int64_t quantity) = 0;
  virtual base::Result<> BankDucats(int64_t amount) = 0;
  virtual base::Result<> BarterItem(int64_t id, int64_t quantity) = 0;
  virtual base::Result<> BarterDucats(int64_t amount) = 0;
  virtual base::Result<> BarterNPC(int64_t id) = 0;
  virtual base::Result<> Buy(int64_t tmpl, int64_t quantity) = 0;
  virtual base::Result<> CloseCraft() = 0;
  virtual base::Result<> CloseNPC() = 0;
  virtual base::Result<> CoopItem(int64_t id, int64_t change) = 0;
  virtual base::Result<> CoopPayItem(int64_t kind, int64_t id, int64_t change) = 0;
  virtual base::Result<> CoopPayDucats(int64_t kind, int64_t amount) = 0;
  virtual base::Result<> CraftItem(int64_t id, int64_t change) = 0;
  virtual base::Result<> ReleaseSoul() = 0;
  virtual base::Result<> ReplayCraft() = 0;
  virtual base::Result<> RequestCrafters(int64_t job) = 0;
  virtual base::Result<> Say(std::string_view text) = 0;
  virtual base::Result<> Sell(int64_t id, int64_t quantity) = 0;
  virtual base::Result<> SetCoopReady(const online::Coop& seen, bool ready) = 0;
  virtual base::Result<> SetCoopRecipe(const std::map<int64_t, int64_t>& recipe) = 0;
  virtual base::Result<> SetCraftRecipe(const std::map<int64_t, int64_t>& recipe) = 0;
  virtual base::Result<> SetTradeReady(const online::NPC& shown, bool ready) = 0;
  virtual base::Result<> ShopNPC(int64_t id) = 0;
  virtual base::Result<> StartCraft(int64_t count) = 0;
  virtual base::Result<> StopCraft() = 0;
  virtual base::Result<> SwitchAuction() = 0;
  virtual base::Result<> Talk(int64_t id) = 0;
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

// The selected item or ducats amount of the exchange windows.
struct selection {
  int side = 0;
  int64_t id = 0;
  int64_t tmpl = 0;
  bool money = false;
};

// One item list's filter; category 0 shows everything.
struct filter {
  int64_t category = 0;
};

// The transient state the exchange windows share.
struct tradeState {
  // The quantity popup of the exchange windows.
  popup ask;
  // The offer list's and the bag's filters.
  std::array<filter, 2> filters{};
  // The hover tooltip of the windows.
  std::string tipText;
  double tipX = 0;
  double tipY = 0;
};

struct trading {
  tradeState state;
};

// The workshop window's own state.
struct workshopState {
  int64_t skill = 0;
  int64_t quantity = 1;
};

// The co-operative craft window's own state.
struct coopState {
  int64_t peer = 0;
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

// What the windows' delayed callbacks (the quantity popup's) send
// through: bound to the frame's requests only while a frame runs, so that a
// callback never reaches a session that has gone.
struct serverLink {
  Requests* r = nullptr;
};

class UI {
 public:
  // The player's option, read by the workshop.
  bool SkipCraftConfirmation = false;
  // The chat's SoulRevision the soul-release prompt last answered.
  uint64_t soulAnswered = 0;
  trading trade;
  // The working folder the SQL dumps are read under; empty for the
  // process's own.
  std::filesystem::path Work;
  catalog::RecipeTable recipes;
  workshopState workshop;
  coopState coop;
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

  // Builds the NPC data tables from the artwork folder and the dumps.
  base::Result<> index(const std::filesystem::path& art);
  bool indexed() const { return indexed_; }
  // Reports a request: errorText is cleared, then holds the failure.
  void send(const base::Result<>& r);
  // The portrait of the actor fitted into (-20, 2, 200, 200).
  void artwork(const canvas& c, const online::Actor& a) const;
  // The action menu of the NPC actor a, titled name.
  void choices(std::string_view name, Requests& server, const canvas& c, const online::Actor& a);
  // The NPC dialog of the state with the NPC actor a, titled name.
  void dialog(Requests& server, std::string_view name, const canvas& c, const online::State& s,
              const online::Actor& a);
  // The dialog text laid out, and its total height.
  std::pair<std::vector<talkRow>, double> rows(const canvas& c, const online::State& s) const;
  // The question of the state with its parameters and server texts.
  std::string prompt(const online::State& s) const;
  // The server-text markers of a text replaced by their texts.
  std::string localized(std::string_view source, int64_t serverID) const;
  // The binding the windows' callbacks keep.
  const std::shared_ptr<serverLink>& link() const { return link_; }

 private:
  // Runs draw(canvas) on the stage of the input's window; the frame of the
  // windows takes the action menu's opening click.
  template <class F>
  void stage(view::Batch& b, F&& draw, const window::Input& in, bool menuFrame);
  void frame(const canvas& c, const online::State& s, const catalog::Catalog& cat, Requests& server);
  void resetExchange();
  void loadIcon(view::Batch& b, const std::filesystem::path& art, int64_t tmpl);

  bool indexed_ = false;
  std::shared_ptr<serverLink> link_ = std::make_shared<serverLink>();
};

}  // namespace npcui
