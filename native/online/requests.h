// The request sets of the game features: small interfaces, one a feature,
// that the screens take up, each the set or a few sets it needs.
// online::Session implements every set itself, and online::Offline is the
// null set of a game without a session. A feature that comes adds its set
// here instead of more operations a screen declares on its own.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "internal/base/error.h"
#include "native/online/combat.h"
#include "native/online/feedback.h"
#include "native/online/items.h"
#include "native/online/npc.h"
#include "native/online/state.h"

namespace online {

// Fighter id to what the server expects a cast to do to it: damage and
// heal ranges, action and movement points lost.
using PreviewHits = std::map<int64_t, CastHit>;

// The walk on the map.
class WalkRequests {
 public:
  virtual ~WalkRequests() = default;
  // Asks for a walk along path (cells from the player's), or changes the
  // destination of the approved one.
  virtual base::Result<> MoveAnimated(int64_t width, const std::vector<int64_t>& path) = 0;
  virtual base::Result<> RedirectMove(int64_t width, const std::vector<int64_t>& path) = 0;
  // Acknowledges the walk at its end, on a cell or on a map exit.
  virtual base::Result<> FinishMove(int64_t cell) = 0;
  virtual base::Result<> FinishExit(int64_t cell) = 0;
};

// Fights: challenges, the placement, the turn's moves and casts, the cast
// preview, the fight's options and leaving it, and what a monster group
// would give.
class FightRequests {
 public:
  virtual ~FightRequests() = default;
  // Challenges a player to a duel; accepts, refuses or cancels the pending
  // one.
  virtual base::Result<> Challenge(int64_t id) = 0;
  virtual base::Result<> AnswerDuel(bool accept) = 0;
  // Chooses the starting cell.
  virtual base::Result<> Place(int64_t cell) = 0;
  // "GR1" to become ready, "GR0" to withdraw.
  virtual base::Result<> Ready(bool ready) = 0;
  // Moves the own fighter along path, its own cell first, on a map of the
  // given width.
  virtual base::Result<> CombatMove(int64_t width, const std::vector<int64_t>& path) = 0;
  // Casts the spell, or attacks without one for spell 0, on the cell.
  virtual base::Result<> Cast(int64_t spell, int64_t cell) = 0;
  // Ends the own turn ("Gt").
  virtual base::Result<> EndTurn() = 0;
  // "GQ".
  virtual base::Result<> LeaveFight() = 0;
  // Asks what a spell would do on a cell, once per spell, cell and revision.
  virtual base::Result<> RequestCastPreview(int64_t spell, int64_t cell) = 0;
  // The answer to the last preview request when it is ready, for this
  // spell and cell, at the fight's current revision.
  virtual std::optional<PreviewHits> PreviewFor(const State& s, int64_t spell, int64_t cell) = 0;
  // "party", "lock", "help" or "spectators".
  virtual base::Result<> FightOption(std::string_view option) = 0;
  // Asks the server to show a challenge's target.
  virtual base::Result<> ShowFightChallengeTarget(int64_t challenge) = 0;
  // What fighting a monster group on the map would give.
  virtual base::Result<> RequestGroupXP(int64_t group) = 0;
};

// The fights of the map: the list ("fL"), the teams of one, watching one
// and joining the side led by leader.
class FightListRequests {
 public:
  virtual ~FightListRequests() = default;
  virtual base::Result<> ListFights() = 0;
  virtual base::Result<> FightDetails(int64_t fight) = 0;
  virtual base::Result<> WatchFight(int64_t fight) = 0;
  virtual base::Result<> JoinFight(int64_t fight, int64_t leader) = 0;
};

// NPC dialogs and the dead character's soul.
class NpcRequests {
 public:
  virtual ~NpcRequests() = default;
  virtual base::Result<> Talk(int64_t id) = 0;
  virtual base::Result<> Answer(int64_t question, int64_t answer) = 0;
  // Closes the open NPC window, whichever it is.
  virtual base::Result<> CloseNPC() = 0;
  virtual base::Result<> ReleaseSoul() = 0;
};

// An NPC's shop.
class ShopRequests {
 public:
  virtual ~ShopRequests() = default;
  virtual base::Result<> ShopNPC(int64_t id) = 0;
  virtual base::Result<> Buy(int64_t tmpl, int64_t quantity) = 0;
  virtual base::Result<> Sell(int64_t id, int64_t quantity) = 0;
};

// The bank: items and ducats put in (above 0) or taken out.
class BankRequests {
 public:
  virtual ~BankRequests() = default;
  virtual base::Result<> BankItem(int64_t id, int64_t quantity) = 0;
  virtual base::Result<> BankDucats(int64_t amount) = 0;
};

// Barter with an NPC.
class BarterRequests {
 public:
  virtual ~BarterRequests() = default;
  virtual base::Result<> BarterNPC(int64_t id) = 0;
  virtual base::Result<> BarterItem(int64_t id, int64_t quantity) = 0;
  virtual base::Result<> BarterDucats(int64_t amount) = 0;
  virtual base::Result<> AcceptBarter() = 0;
};

// Trade with another player.
class TradeRequests {
 public:
  virtual ~TradeRequests() = default;
  virtual base::Result<> InviteTrade(int64_t actor) = 0;
  virtual base::Result<> AcceptTrade() = 0;
  // Ready (or no longer) for the exchange as shown.
  virtual base::Result<> SetTradeReady(const NPC& shown, bool ready) = 0;
};

// The market: its two sides, the search and the offers.
class MarketRequests {
 public:
  virtual ~MarketRequests() = default;
  virtual base::Result<> OpenAuction(int64_t id, bool selling) = 0;
  virtual base::Result<> SwitchAuction() = 0;
  virtual base::Result<> AuctionType(int64_t type) = 0;
  virtual base::Result<> AuctionOffers(int64_t tmpl) = 0;
  virtual base::Result<> AuctionSearch(int64_t type, int64_t tmpl) = 0;
  virtual base::Result<> AuctionAverage(int64_t tmpl) = 0;
  virtual base::Result<> AuctionBuy(int64_t offer, int64_t batch, int64_t price) = 0;
  virtual base::Result<> AuctionSell(int64_t id, int64_t batch, int64_t price) = 0;
  virtual base::Result<> AuctionWithdraw(int64_t id) = 0;
};

// Crafting at a workshop alone.
class CraftRequests {
 public:
  virtual ~CraftRequests() = default;
  virtual base::Result<> CraftItem(int64_t id, int64_t change) = 0;
  virtual base::Result<> SetCraftRecipe(const std::map<int64_t, int64_t>& recipe) = 0;
  virtual base::Result<> StartCraft(int64_t count) = 0;
  virtual base::Result<> ReplayCraft() = 0;
  virtual base::Result<> StopCraft() = 0;
  virtual base::Result<> CloseCraft() = 0;
};

// Crafting for another player: the invitation, the items, the payment and
// the readiness.
class CoopRequests {
 public:
  virtual ~CoopRequests() = default;
  virtual base::Result<> InviteCoop(int64_t id, int64_t skill, bool artisan) = 0;
  virtual base::Result<> AcceptCoop() = 0;
  virtual base::Result<> CoopItem(int64_t id, int64_t change) = 0;
  virtual base::Result<> CoopPayItem(int64_t kind, int64_t id, int64_t change) = 0;
  virtual base::Result<> CoopPayDucats(int64_t kind, int64_t amount) = 0;
  virtual base::Result<> SetCoopRecipe(const std::map<int64_t, int64_t>& recipe) = 0;
  virtual base::Result<> SetCoopReady(const Coop& seen, bool ready) = 0;
};

// The jobs' crafting options and the public crafter directory.
class JobRequests {
 public:
  virtual ~JobRequests() = default;
  virtual base::Result<> SetCraftPublic(bool listed) = 0;
  virtual base::Result<> SetJobOptions(int64_t job, int64_t flags, int64_t minSlots) = 0;
  virtual base::Result<> RequestCrafters(int64_t job) = 0;
};

// The quest list and the current step of one quest.
class QuestRequests {
 public:
  virtual ~QuestRequests() = default;
  virtual base::Result<> RequestQuests() = 0;
  virtual base::Result<> RequestQuestStep(int64_t quest) = 0;
};

// The party, and locking the fight group when a fight starts.
class PartyRequests {
 public:
  virtual ~PartyRequests() = default;
  virtual void SetFightGroupAutoLock(bool on) = 0;
  virtual base::Result<> InviteParty(std::string_view name) = 0;
  virtual base::Result<> AcceptParty() = 0;
  virtual base::Result<> DeclineParty() = 0;
  virtual base::Result<> LeaveParty() = 0;
  // Asks where the party members stand ("PW").
  virtual base::Result<> RefreshParty() = 0;
  virtual base::Result<> KickParty(int64_t member) = 0;
  // Starts following a party member; 0 stops following.
  virtual base::Result<> FollowParty(int64_t member) = 0;
  // Makes the whole party follow the member, or stop.
  virtual base::Result<> FollowPartyAll(int64_t member, bool stop) = 0;
  virtual base::Result<> IgnoreParty(std::string_view name) = 0;
};

// The chat, the smileys and the emotes.
class ChatRequests {
 public:
  virtual ~ChatRequests() = default;
  virtual base::Result<> Say(std::string_view text) = 0;
  // The text with its item markers and the items they name.
  virtual base::Result<> SayWithLinks(std::string_view text, const std::vector<Item>& items) = 0;
  virtual base::Result<> Smiley(int64_t n) = 0;
  virtual base::Result<> UseEmote(int64_t id) = 0;
  virtual base::Result<> Face(int64_t direction) = 0;
};

// The contacts list.
class ContactRequests {
 public:
  virtual ~ContactRequests() = default;
  virtual base::Result<> RefreshContacts() = 0;
  virtual base::Result<> AddContact(std::string_view kind, std::string_view name) = 0;
  virtual base::Result<> RemoveContact(std::string_view name) = 0;
};

// Waypoints, the autopilot and the world map's prisms.
class TravelRequests {
 public:
  virtual ~TravelRequests() = default;
  virtual base::Result<> UsePortail(int64_t map) = 0;
  virtual base::Result<> ClosePortail() = 0;
  virtual base::Result<> Autopilot(int64_t x, int64_t y) = 0;
  virtual base::Result<> WorldInfos(bool start) = 0;
};

// The skills of interactive objects: gathering, drawing water, workshops,
// the crafter directory and portails.
class SceneryRequests {
 public:
  virtual ~SceneryRequests() = default;
  virtual base::Result<> Gather(int64_t cell, int64_t skill) = 0;
  virtual base::Result<> GatherWater(int64_t cell) = 0;
  virtual base::Result<> OpenWorkshop(int64_t cell, int64_t skill) = 0;
  virtual base::Result<> OpenCrafterList(int64_t cell) = 0;
  virtual base::Result<> OpenPortail(int64_t cell, int64_t skill) = 0;
};

// The character's items, characteristics and spells.
class CharacterRequests {
 public:
  virtual ~CharacterRequests() = default;
  virtual base::Result<> MoveItem(int64_t id, int64_t slot, int64_t quantity) = 0;
  virtual base::Result<> UseItem(int64_t id) = 0;
  // Puts an item down on the ground of the map.
  virtual base::Result<> DropItem(const Item& item, int64_t quantity) = 0;
  // Removes an item from the game.
  virtual base::Result<> DestroyItem(const Item& item, int64_t quantity) = 0;
  virtual base::Result<> BoostStat(int64_t stat) = 0;
  virtual base::Result<> ResetStats() = 0;
  virtual base::Result<> UpgradeSpell(int64_t spell) = 0;
  virtual base::Result<> DowngradeSpell(int64_t spell) = 0;
  virtual base::Result<> MoveSpell(int64_t spell, int64_t position) = 0;
};

// The feedback channel: news notes, bug reports and their review. News,
// BugReply and Reports give copies of what the server answered.
class FeedbackRequests {
 public:
  virtual ~FeedbackRequests() = default;
  virtual base::Result<> RequestNews() = 0;
  // The notes and whether the list is complete.
  virtual std::pair<std::vector<NewsNote>, bool> News() = 0;
  // Title and text go escaped in one packet; one report awaits its answer
  // at a time.
  virtual base::Result<> ReportBug(std::string_view title, std::string_view text) = 0;
  // The last answer and whether one is still awaited.
  virtual std::pair<online::BugReply, bool> BugReply() = 0;
  virtual void StopAwaitingBugReply() = 0;
  virtual base::Result<> RequestReports() = 0;
  virtual online::Reports Reports() = 0;
  // Raised with every list and refusal: the list is copied only then.
  virtual int64_t ReportsSeq() = 0;
  virtual base::Result<> SetReportHandled(int64_t id, bool handled) = 0;
  virtual base::Result<> CloseReport(int64_t id) = 0;
  virtual base::Result<> GotoReport(int64_t id) = 0;
  // A system line in the chat log.
  virtual void UpdateNotice(std::string_view text) = 0;
};

// Every set: what the session and the null set implement, and what the
// program hands each screen its sets from.
class AllRequests : public WalkRequests,
                    public FightRequests,
                    public FightListRequests,
                    public NpcRequests,
                    public ShopRequests,
                    public BankRequests,
                    public BarterRequests,
                    public TradeRequests,
                    public MarketRequests,
                    public CraftRequests,
                    public CoopRequests,
                    public JobRequests,
                    public QuestRequests,
                    public PartyRequests,
                    public ChatRequests,
                    public ContactRequests,
                    public TravelRequests,
                    public SceneryRequests,
                    public CharacterRequests,
                    public FeedbackRequests {};

// The null set of a game without a session: every request fails with
// "hors ligne" and writes nothing; the answers are empty. Screen tests
// derive their recording sets from it and override what they record.
class Offline : public AllRequests {
 public:
  base::Result<> MoveAnimated(int64_t width, const std::vector<int64_t>& path) override;
  base::Result<> RedirectMove(int64_t width, const std::vector<int64_t>& path) override;
  base::Result<> FinishMove(int64_t cell) override;
  base::Result<> FinishExit(int64_t cell) override;

  base::Result<> Challenge(int64_t id) override;
  base::Result<> AnswerDuel(bool accept) override;
  base::Result<> Place(int64_t cell) override;
  base::Result<> Ready(bool ready) override;
  base::Result<> CombatMove(int64_t width, const std::vector<int64_t>& path) override;
  base::Result<> Cast(int64_t spell, int64_t cell) override;
  base::Result<> EndTurn() override;
  base::Result<> LeaveFight() override;
  base::Result<> RequestCastPreview(int64_t spell, int64_t cell) override;
  std::optional<PreviewHits> PreviewFor(const State& s, int64_t spell, int64_t cell) override;
  base::Result<> FightOption(std::string_view option) override;
  base::Result<> ShowFightChallengeTarget(int64_t challenge) override;
  base::Result<> RequestGroupXP(int64_t group) override;

  base::Result<> ListFights() override;
  base::Result<> FightDetails(int64_t fight) override;
  base::Result<> WatchFight(int64_t fight) override;
  base::Result<> JoinFight(int64_t fight, int64_t leader) override;

  base::Result<> Talk(int64_t id) override;
  base::Result<> Answer(int64_t question, int64_t answer) override;
  base::Result<> CloseNPC() override;
  base::Result<> ReleaseSoul() override;

  base::Result<> ShopNPC(int64_t id) override;
  base::Result<> Buy(int64_t tmpl, int64_t quantity) override;
  base::Result<> Sell(int64_t id, int64_t quantity) override;

  base::Result<> BankItem(int64_t id, int64_t quantity) override;
  base::Result<> BankDucats(int64_t amount) override;

  base::Result<> BarterNPC(int64_t id) override;
  base::Result<> BarterItem(int64_t id, int64_t quantity) override;
  base::Result<> BarterDucats(int64_t amount) override;
  base::Result<> AcceptBarter() override;

  base::Result<> InviteTrade(int64_t actor) override;
  base::Result<> AcceptTrade() override;
  base::Result<> SetTradeReady(const NPC& shown, bool ready) override;

  base::Result<> OpenAuction(int64_t id, bool selling) override;
  base::Result<> SwitchAuction() override;
  base::Result<> AuctionType(int64_t type) override;
  base::Result<> AuctionOffers(int64_t tmpl) override;
  base::Result<> AuctionSearch(int64_t type, int64_t tmpl) override;
  base::Result<> AuctionAverage(int64_t tmpl) override;
  base::Result<> AuctionBuy(int64_t offer, int64_t batch, int64_t price) override;
  base::Result<> AuctionSell(int64_t id, int64_t batch, int64_t price) override;
  base::Result<> AuctionWithdraw(int64_t id) override;

  base::Result<> CraftItem(int64_t id, int64_t change) override;
  base::Result<> SetCraftRecipe(const std::map<int64_t, int64_t>& recipe) override;
  base::Result<> StartCraft(int64_t count) override;
  base::Result<> ReplayCraft() override;
  base::Result<> StopCraft() override;
  base::Result<> CloseCraft() override;

  base::Result<> InviteCoop(int64_t id, int64_t skill, bool artisan) override;
  base::Result<> AcceptCoop() override;
  base::Result<> CoopItem(int64_t id, int64_t change) override;
  base::Result<> CoopPayItem(int64_t kind, int64_t id, int64_t change) override;
  base::Result<> CoopPayDucats(int64_t kind, int64_t amount) override;
  base::Result<> SetCoopRecipe(const std::map<int64_t, int64_t>& recipe) override;
  base::Result<> SetCoopReady(const Coop& seen, bool ready) override;

  base::Result<> SetCraftPublic(bool listed) override;
  base::Result<> SetJobOptions(int64_t job, int64_t flags, int64_t minSlots) override;
  base::Result<> RequestCrafters(int64_t job) override;

  base::Result<> RequestQuests() override;
  base::Result<> RequestQuestStep(int64_t quest) override;

  void SetFightGroupAutoLock(bool on) override;
  base::Result<> InviteParty(std::string_view name) override;
  base::Result<> AcceptParty() override;
  base::Result<> DeclineParty() override;
  base::Result<> LeaveParty() override;
  base::Result<> RefreshParty() override;
  base::Result<> KickParty(int64_t member) override;
  base::Result<> FollowParty(int64_t member) override;
  base::Result<> FollowPartyAll(int64_t member, bool stop) override;
  base::Result<> IgnoreParty(std::string_view name) override;

  base::Result<> Say(std::string_view text) override;
  base::Result<> SayWithLinks(std::string_view text, const std::vector<Item>& items) override;
  base::Result<> Smiley(int64_t n) override;
  base::Result<> UseEmote(int64_t id) override;
  base::Result<> Face(int64_t direction) override;

  base::Result<> RefreshContacts() override;
  base::Result<> AddContact(std::string_view kind, std::string_view name) override;
  base::Result<> RemoveContact(std::string_view name) override;

  base::Result<> UsePortail(int64_t map) override;
  base::Result<> ClosePortail() override;
  base::Result<> Autopilot(int64_t x, int64_t y) override;
  base::Result<> WorldInfos(bool start) override;

  base::Result<> Gather(int64_t cell, int64_t skill) override;
  base::Result<> GatherWater(int64_t cell) override;
  base::Result<> OpenWorkshop(int64_t cell, int64_t skill) override;
  base::Result<> OpenCrafterList(int64_t cell) override;
  base::Result<> OpenPortail(int64_t cell, int64_t skill) override;

  base::Result<> MoveItem(int64_t id, int64_t slot, int64_t quantity) override;
  base::Result<> UseItem(int64_t id) override;
  base::Result<> DropItem(const Item& item, int64_t quantity) override;
  base::Result<> DestroyItem(const Item& item, int64_t quantity) override;
  base::Result<> BoostStat(int64_t stat) override;
  base::Result<> ResetStats() override;
  base::Result<> UpgradeSpell(int64_t spell) override;
  base::Result<> DowngradeSpell(int64_t spell) override;
  base::Result<> MoveSpell(int64_t spell, int64_t position) override;

  base::Result<> RequestNews() override;
  std::pair<std::vector<NewsNote>, bool> News() override;
  base::Result<> ReportBug(std::string_view title, std::string_view text) override;
  std::pair<online::BugReply, bool> BugReply() override;
  void StopAwaitingBugReply() override;
  base::Result<> RequestReports() override;
  online::Reports Reports() override;
  int64_t ReportsSeq() override;
  base::Result<> SetReportHandled(int64_t id, bool handled) override;
  base::Result<> CloseReport(int64_t id) override;
  base::Result<> GotoReport(int64_t id) override;
  void UpdateNotice(std::string_view text) override;
};

class Session;

// The request sets a screen is handed: the live session's own, or without
// a session (the offline demo world) the null set's.
AllRequests& RequestSets(Session* s);

}  // namespace online
