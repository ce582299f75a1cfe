// The game session: the live connection to the game server and the game
// state it keeps. Its reader task applies every incoming packet to the
// state; every request to the server is one of its operations, run under
// the session's one lock, which also guards every write to the connection.
// The frame loop never reads the live state, only the per-frame Snapshot.
//
// The fields in lower case are the module's: the other files of the online
// module (requests, updaters, the hand-off) use them with mu held.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "internal/base/clock.h"
#include "internal/base/error.h"
#include "native/online/feedback.h"
#include "native/online/requests.h"
#include "native/online/session_lock.h"
#include "native/online/signal.h"
#include "native/online/socket.h"
#include "native/online/state.h"

namespace online {

// A pending hand-off pause of the reader task.
struct readPause {
  // Closed by the reader task once it has stopped reading.
  closeSignal ready;
  // One value: true goes on reading, false ends the reader task.
  boolSlot resume;
  // Read but not yet taken as a packet when the reader stopped.
  std::string partial;
  // Closes the duplicate of the game socket made for the hand-off, when
  // there is one.
  std::function<void()> closeFile;
  // That duplicate, -1 while there is none.
  int file = -1;
};

// Whether an updater consumed a packet, and the error of a write it made.
struct consumed {
  bool handled = false;
  base::Result<> result;
};

// The name tables of the fight log, published once at start-up.
struct combatNames {
  std::map<int64_t, std::string> monsters, spells;
};
void SetCombatNames(std::map<int64_t, std::string> monsters, std::map<int64_t, std::string> spells);
// The published tables; empty ones before SetCombatNames.
std::shared_ptr<const combatNames> combatNameTables();

// The move request for a path of cells on a map of width W: "GA001" and one
// step code per step. Module-level, no state.
base::Result<std::string> moveRequest(int64_t width, const std::vector<int64_t>& path);

class Selection;

class Session final : public AllRequests {
 public:
  // A session on a connection to the game server for the character self,
  // with a zero state but for Self and ServerID.
  Session(std::unique_ptr<socket> conn, int64_t self);
  // Closes the connection and joins the tasks.
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Closes the connection, ending a pending hand-off pause; may be called
  // by anyone at any time and more than once (a second call gets the
  // connection's error for closing a closed connection).
  base::Result<> Close();
  // A copy of the live state that shares nothing the session changes
  // later, with LoadingMap, expired emotes and regenerated life points as
  // the screens must see them. Take one per frame and share it.
  State Snapshot();

  // The walk: MoveAnimated asks for a walk along path (cells from the
  // character's cell to the destination) that the frame loop animates;
  // FinishMove acknowledges it at its end; FinishExit acknowledges it with
  // the map-exit exchange as its last step, onto an exit, begins;
  // RedirectMove changes the destination during an approved walk.
  base::Result<> MoveAnimated(int64_t width, const std::vector<int64_t>& path) override;
  base::Result<> FinishMove(int64_t cell) override;
  base::Result<> FinishExit(int64_t cell) override;
  base::Result<> RedirectMove(int64_t width, const std::vector<int64_t>& path) override;

  // Plays an emote (1 to 21, known ones only); at most one request every
  // 800 ms goes out, the others succeed without writing.
  base::Result<> UseEmote(int64_t id) override;
  // Sits down or stands up.
  base::Result<> ToggleSit() { return UseEmote(1); }
  // Turns the character to a direction 0 to 7.
  base::Result<> Face(int64_t direction) override;

  void SetFightGroupAutoLock(bool on) override;

  // Chat: Say sends what the player typed (a message, a command, an emote
  // or the soul release); SayWithLinks a message on a channel that accepts
  // them with the linked items named by its markers; ReleaseSoul frees a
  // dead character's soul; Smiley shows smiley 1 to 15; UpdateNotice logs a
  // system line, a download's progress on one line.
  base::Result<> Say(std::string_view text) override;
  base::Result<> SayWithLinks(std::string_view text, const std::vector<Item>& items) override;
  base::Result<> ReleaseSoul() override;
  base::Result<> Smiley(int64_t n) override;
  void UpdateNotice(std::string_view text) override;

  // Contacts: the server answers with the whole list.
  base::Result<> RefreshContacts() override;
  base::Result<> AddContact(std::string_view kind, std::string_view name) override;
  base::Result<> RemoveContact(std::string_view name) override;

  // The hand-off to the process pid, whose socket channel the caller has
  // attached (platform/sockshare): pauses the idle session and gives the
  // record the new process restores; the session stays paused.
  base::Result<std::string> Handoff(int pid);
  // Resumes a paused session; nothing without a pause.
  base::Result<> CancelHandoff();
  // In the new process, once: asks for the spell ranks and starts the
  // tasks of a restored session. A failed request ends the session with
  // its error, which it also returns.
  base::Result<> StartRestored();

  // Character requests: the server answers with the sheet packets. Each
  // gives its French refusal text, or the gate's error, or the write's.
  base::Result<> MoveItem(int64_t id, int64_t slot, int64_t quantity) override;
  base::Result<> UseItem(int64_t id) override;
  base::Result<> UseItemAt(int64_t id, int64_t target, int64_t cell);
  base::Result<> BoostStat(int64_t stat) override;
  base::Result<> BoostStatPoints(int64_t stat, int64_t points);
  base::Result<> ResetStats() override;
  base::Result<> UpgradeSpell(int64_t spell) override;
  base::Result<> DowngradeSpell(int64_t spell) override;
  // Also moves the shortcut on the sheet once the request is written.
  base::Result<> MoveSpell(int64_t spell, int64_t position) override;
  // The item record is the copy a window shows; a stale copy is refused.
  base::Result<> DestroyItem(const Item& item, int64_t quantity) override;
  base::Result<> DropItem(const Item& item, int64_t quantity) override;
  // Asks once per monster group (a negative id) what it would give.
  base::Result<> RequestGroupXP(int64_t group) override;

  // --- NPC windows and exchanges: each request refuses with its French
  // text and sends nothing, or gives the write's error; the record changes
  // only on the server's answers, but for the pending flags and Message. ---

  // NPC dialogs and shops. openNPC (mu held) opens any NPC window with its
  // prefix; CloseNPC closes whatever window is open.
  base::Result<> openNPC(int64_t id, std::string_view prefix);
  base::Result<> Talk(int64_t id) override;
  base::Result<> ShopNPC(int64_t id) override;
  base::Result<> Answer(int64_t question, int64_t answer) override;
  base::Result<> CloseNPC() override;
  base::Result<> Buy(int64_t tmpl, int64_t quantity) override;
  base::Result<> Sell(int64_t id, int64_t quantity) override;
  // The bank: positive amounts and quantities deposit, negative withdraw.
  base::Result<> BankDucats(int64_t amount) override;
  base::Result<> BankItem(int64_t id, int64_t quantity) override;
  // NPC barter and the contents of every exchange. sendBarter (mu held) is
  // the guarded sender of one exchange request at a time.
  base::Result<> sendBarter(std::string_view packet);
  base::Result<> BarterNPC(int64_t id) override;
  // The new total offered, not a change.
  base::Result<> BarterDucats(int64_t amount) override;
  // Positive adds to the offer, negative takes back.
  base::Result<> BarterItem(int64_t id, int64_t quantity) override;
  base::Result<> AcceptBarter() override;
  // Player trade. SetTradeReady validates (or withdraws) only while the
  // window's copy of the record is still the live exchange; sendTradeReady
  // (mu held) writes the readiness.
  base::Result<> InviteTrade(int64_t id) override;
  base::Result<> AcceptTrade() override;
  base::Result<> SetTradeReady(const NPC& shown, bool ready) override;
  base::Result<> sendTradeReady(bool ready);
  // The market. auctionTransaction (mu held) sends a purchase, sale or
  // withdrawal, one at a time.
  base::Result<> OpenAuction(int64_t id, bool selling) override;
  base::Result<> SwitchAuction() override;
  base::Result<> AuctionType(int64_t type) override;
  base::Result<> AuctionOffers(int64_t tmpl) override;
  base::Result<> AuctionSearch(int64_t type, int64_t tmpl) override;
  base::Result<> AuctionAverage(int64_t tmpl) override;
  base::Result<> AuctionBuy(int64_t offer, int64_t bundle, int64_t price) override;
  base::Result<> AuctionSell(int64_t id, int64_t bundle, int64_t price) override;
  base::Result<> AuctionWithdraw(int64_t id) override;
  base::Result<> auctionTransaction(std::string_view packet);

  // Travel: waypoint objects and their window, the autopilot, the prisms
  // of the world map.
  base::Result<> OpenPortail(int64_t cell, int64_t skill) override;
  base::Result<> UsePortail(int64_t map) override;
  base::Result<> ClosePortail() override;
  base::Result<> Autopilot(int64_t x, int64_t y) override;
  base::Result<> StopAutopilot();
  base::Result<> WorldInfos(bool start) override;
  // Draws water from the well at cell.
  base::Result<> GatherWater(int64_t cell) override;

  // --- jobs: workshop, co-operative crafting, job options and directory ---
  // Each refuses with its French text before anything is written and
  // changes nothing on a refusal; the server's answers update the records.
  // Workshop: placing an ingredient (a signed change of its quantity), a
  // whole recipe (template to quantity), crafting count times, the previous
  // recipe again, interrupting a repeated craft, closing the station.
  base::Result<> CraftItem(int64_t id, int64_t change) override;
  base::Result<> SetCraftRecipe(const std::map<int64_t, int64_t>& recipe) override;
  base::Result<> StartCraft(int64_t count) override;
  base::Result<> ReplayCraft() override;
  base::Result<> StopCraft() override;
  base::Result<> CloseCraft() override;
  // Co-operative crafting: inviting a player of the map to craft with one
  // of the artisan's listed skills, accepting, ingredients, payment and
  // bonus (kind 1 and 2) in items and ducats, a whole recipe, and the
  // validation of the exchange as the window's copy of the record shows it.
  base::Result<> InviteCoop(int64_t target, int64_t skill, bool artisan) override;
  base::Result<> AcceptCoop() override;
  base::Result<> CoopItem(int64_t id, int64_t change) override;
  base::Result<> CoopPayItem(int64_t kind, int64_t id, int64_t change) override;
  base::Result<> CoopPayDucats(int64_t kind, int64_t amount) override;
  base::Result<> SetCoopRecipe(const std::map<int64_t, int64_t>& recipe) override;
  base::Result<> SetCoopReady(const Coop& seen, bool ready) override;
  // Job options (flags and the least slot count of a job), the public
  // listing, and the crafters of one job of the open directory.
  base::Result<> SetJobOptions(int64_t job, int64_t flags, int64_t slots) override;
  base::Result<> SetCraftPublic(bool listed) override;
  base::Result<> RequestCrafters(int64_t job) override;
  // Module, mu held: the senders of the workshop and of the exchange, which
  // make the record pending (sendCoop with the number of own moves the
  // server is to confirm).
  base::Result<> sendCraft(std::string_view packet);
  base::Result<> sendCoop(std::string_view packet, int64_t moves);
  // An ingredient (kind 0), payment (1) or bonus (2) item move; takes mu.
  base::Result<> coopTransfer(int64_t kind, int64_t id, int64_t change);
  // --- end of jobs ---

  // The map's objects used with a job skill: harvesting a resource, opening
  // a crafting station, opening the crafter directory of a board. Each
  // refuses with its French text before anything is written.
  base::Result<> Gather(int64_t cell, int64_t skill) override;
  base::Result<> OpenWorkshop(int64_t cell, int64_t skill) override;
  base::Result<> OpenCrafterList(int64_t cell) override;

  // Party requests: each refuses a bad argument with its French text, then
  // goes through sendChatRequest. FollowParty(0) stops following;
  // FollowPartyAll makes every member follow id, or stop following it.
  // IgnoreParty refuses the pending invitation from name and ignores name
  // for the rest of the session.
  base::Result<> InviteParty(std::string_view name) override;
  base::Result<> AcceptParty() override;
  base::Result<> DeclineParty() override;
  base::Result<> LeaveParty() override;
  base::Result<> RefreshParty() override;
  base::Result<> KickParty(int64_t id) override;
  base::Result<> FollowParty(int64_t id) override;
  base::Result<> FollowPartyAll(int64_t id, bool stop) override;
  base::Result<> IgnoreParty(std::string_view name) override;

  // Quest requests: the quest list, and the details of a quest's current
  // step or, with one step value, of another step.
  base::Result<> RequestQuests() override;
  base::Result<> RequestQuestStep(int64_t quest, std::initializer_list<int64_t> step);
  base::Result<> RequestQuestStep(int64_t quest) override { return RequestQuestStep(quest, {}); }

  // Feedback requests: the news list (asked once per session), bug reports
  // and the review of reports. News, BugReply and Reports give copies of
  // what the server answered.
  base::Result<> RequestNews() override;
  std::pair<std::vector<NewsNote>, bool> News() override;
  base::Result<> ReportBug(std::string_view title, std::string_view text) override;
  std::pair<online::BugReply, bool> BugReply() override;
  // Gives up waiting for the answer to the report last sent, so that
  // another may be sent; an answer that still comes is recorded.
  void StopAwaitingBugReply() override;
  base::Result<> RequestReports() override;
  base::Result<> SetReportHandled(int64_t id, bool handled) override;
  base::Result<> CloseReport(int64_t id) override;
  base::Result<> GotoReport(int64_t id) override;
  online::Reports Reports() override;
  // The sequence of the report list alone, without copying it.
  int64_t ReportsSeq() override;
  // Never 0 and never the same for two sessions of the process, even one
  // made where an ended one lay: the news are checked once for each.
  uint64_t Serial() const { return serial; }

  // --- fight features ---
  // Fight requests: a duel offered to a player on the map and the answer
  // to a pending one, the placement cell, readiness, a move along a path of
  // diagonal steps, a cast (spell 0 the weapon), the end of the own turn and
  // leaving the fight. Bad arguments are refused before the lock.
  base::Result<> Challenge(int64_t id) override;
  base::Result<> AnswerDuel(bool accept) override;
  base::Result<> Place(int64_t cell) override;
  base::Result<> Ready(bool ready) override;
  base::Result<> CombatMove(int64_t width, const std::vector<int64_t>& path) override;
  base::Result<> Cast(int64_t spell, int64_t cell) override;
  base::Result<> EndTurn() override;
  base::Result<> LeaveFight() override;
  // Cast preview: asks once per spell, cell and board revision; every frame
  // may call it. Sends nothing outside the own turn.
  base::Result<> RequestCastPreview(int64_t spell, int64_t cell) override;
  // The snapshot's answer for this spell and cell at its own revision.
  std::optional<PreviewHits> PreviewFor(const State& s, int64_t spell, int64_t cell) override;
  // Fight lobby: the map's fight list and a listed fight's members; joining
  // a team (by its leader) of a fight not started, watching a started one;
  // an option ("lock", "help", "spectators", "party") of the own team.
  base::Result<> ListFights() override;
  base::Result<> FightDetails(int64_t fight) override;
  base::Result<> JoinFight(int64_t fight, int64_t leader) override;
  base::Result<> WatchFight(int64_t fight) override;
  base::Result<> FightOption(std::string_view option) override;
  // Fight challenges: asks the server to show a challenge's target.
  base::Result<> ShowFightChallengeTarget(int64_t challenge) override;

 private:
  // The module's own: the other files of the online module (requests,
  // updaters, the hand-off) are members or friends and use these with mu
  // held; tests reach them through sessionProbe.
  friend struct sessionProbe;
  friend class Selection;
  friend base::Result<std::unique_ptr<Session>> RestoreSession(std::string_view record);

  // Module: the guarded sender of the fight and lobby requests (the stored
  // error, "action indisponible" during a map change or when the guard
  // fails on the live state, then the write); the join or watch request
  // (leader 0 watches); a "GA" packet of a running fight, with mu held.
  base::Result<> combatSend(std::string_view packet, const std::function<bool(const State&)>& guard);
  base::Result<> enterFight(int64_t fight, int64_t leader);
  base::Result<> fightAction(State& t, std::string_view packet);

  // The report-review sender: "not connected" without a connection, else
  // the write; the stored error is not looked at. mu held.
  base::Result<> reportPacket(std::string_view packet);

  // The gate of the character, travel and feature requests: the stored
  // error, "Déplacement en cours" during a map change or a walk, then the
  // write. mu held.
  base::Result<> equipmentRequest(std::string_view packet);
  // No map change, walk, fight, NPC or exchange window, or waypoint window.
  // mu held.
  bool travelReady() const;

  // Enters the world on the creator's task before any task runs: asks for
  // the character, applies packets until the first map is known, asks for
  // the contacts and clears the connection's deadline.
  base::Result<> enter();
  // Starts the reader and keep-alive tasks.
  void startTasks();
  // The reader task: applies every packet until the session ends.
  void listen();
  // Writes "ping" every pingPeriod until the reader ends or a ping fails.
  void keepAlive();
  // The error that ends the session for a failed read. mu held.
  base::Error connectionError(const base::Error& readErr) const;
  // Applies one packet to the target state. mu held (or no task running).
  base::Result<> apply(std::string_view packet);
  base::Result<> send(std::string_view text) { return conn->send(text); }
  base::Time now() const { return clock->Now(); }
  // The state packets go to: the loading one during a map change.
  State& target() { return loading ? *loading : state; }
  // The request rule's first check: the stored error, as the same value.
  base::Result<> ended() const;

  // The common sender of one-packet requests, and the same with mu held:
  // the stored error, "changing maps", the session ignores, then the write.
  base::Result<> sendChatRequest(std::string_view packet);
  base::Result<> sendChatLocked(std::string_view packet);
  // Whether a line of the log links an item of that template and effects.
  bool receivedChatItem(const Item& item) const;
  // The carried item a link names, or the error that refuses the link.
  base::Result<Item> linkedItem(const Item& given) const;
  // No error, map change, walk, fight, window or lobby request under way.
  // mu held.
  bool idle() const;
  // The record of the paused session for pid. mu held.
  base::Result<std::string> exportSession(readPause& p, int pid);
  // Ends the pause: the reader goes on (on a rebuilt connection when the
  // socket had been taken out for the hand-off) or, when that fails, the
  // session ends with the error. mu held.
  base::Result<> resume(const std::shared_ptr<readPause>& p);

  base::Result<> requestMove(int64_t width, const std::vector<int64_t>& path, bool animate);
  base::Result<> finishMove(int64_t cell, bool exit);

  // Steps of the dispatch that other features of the module fill in.
  consumed interactivePacket(State& target, std::string_view packet);
  consumed combatPacket(State& target, std::string_view packet);
  base::Result<> partyInvitation(State& target, std::string_view text);

  std::unique_ptr<socket> conn;
  sessionMutex mu;
  State state;
  bool fightGroupAutoLock = false;
  std::unique_ptr<State> loading;
  bool exitGI = false;
  std::shared_ptr<closeSignal> done = std::make_shared<closeSignal>();
  bool animateMove = false;
  std::string moveAck;
  base::Time lastEmote;
  std::shared_ptr<readPause> pause;
  online::feedback feedback;
  const uint64_t serial = nextSerial();
  static uint64_t nextSerial();
  // What "now" is for the session's times; tests put a fake clock here
  // before the tasks start.
  base::Clock* clock = &base::SystemClock();
  std::chrono::nanoseconds pingPeriod = std::chrono::seconds(20);

  // The session's own cases of the dispatch.
  base::Result<> ownCase(State& t, std::string_view packet);
  base::Result<> mapChange(State& t, std::string_view rest);
  base::Result<> commit();
  void actorEntries(State& t, std::string_view rest);
  base::Result<> gameAction(State& t, std::string_view rest);
  // Stores the error that ends the session. mu held.
  void end(base::Error err);

  std::thread reader_, keeper_;
};

}  // namespace online
