// The live session as every screen's requests: one adapter that forwards
// each screen module's request set to online::Session, so that no screen
// knows the session class. Without a session (the offline demo world) every
// request fails with "hors ligne" and asks nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "cmd/native/world_screen.h"
#include "native/board/click.h"
#include "native/emote/emote.h"
#include "native/fightui/fight_screen.h"
#include "native/hud/actor_menu.h"
#include "native/hud/chat_draft.h"
#include "native/hud/hud.h"
#include "native/menus/menus.h"
#include "native/npcui/ui_windows.h"
#include "native/online/session.h"
#include "native/panels/panels.h"
#include "native/skillmenu/skill_menu.h"
#include "native/social/contacts.h"
#include "native/worldmap/world_map.h"

class sessionRequests final : public panels::Requests,
                              public npcui::Requests,
                              public worldmap::Requests,
                              public social::Requests,
                              public hud::Requests,
                              public hud::LabelRequests,
                              public hud::PartyServer,
                              public hud::ActorRequests,
                              public hud::ShortcutMover,
                              public menus::Requests,
                              public skillmenu::Requests,
                              public fightui::Requests,
                              public hud::DraftRequests,
                              public emote::Requests,
                              public walkRequests {
 public:
  explicit sessionRequests(online::Session* s) : s_(s) {}

  // The walk on the world screen.
  base::Result<> MoveAnimated(int64_t width, const std::vector<int64_t>& path) override;
  base::Result<> RedirectMove(int64_t width, const std::vector<int64_t>& path) override;
  base::Result<> FinishMove(int64_t cell) override;
  base::Result<> FinishExit(int64_t cell) override;

  // Characters.
  base::Result<> MoveItem(int64_t id, int64_t slot, int64_t quantity) override;
  base::Result<> UseItem(int64_t id) override;
  base::Result<> DropItem(const online::Item& item, int64_t quantity) override;
  base::Result<> BoostStat(int64_t stat) override;
  base::Result<> UpgradeSpell(int64_t spell) override;
  base::Result<> MoveSpell(int64_t spell, int64_t position) override;
  base::Result<> ResetStats() override;
  base::Result<> DowngradeSpell(int64_t spell) override;
  base::Result<> DestroyItem(const online::Item& item, int64_t quantity) override;
  // Jobs and quests of the panels.
  base::Result<> SetCraftPublic(bool listed) override;
  base::Result<> SetJobOptions(int64_t job, int64_t flags, int64_t minSlots) override;
  base::Result<> RequestQuestStep(int64_t quest) override;
  base::Result<> RequestQuests() override;
  // The NPC windows.
  base::Result<> AcceptBarter() override;
  base::Result<> AcceptCoop() override;
  base::Result<> AcceptTrade() override;
  base::Result<> Answer(int64_t question, int64_t answer) override;
  base::Result<> AuctionAverage(int64_t tmpl) override;
  base::Result<> AuctionBuy(int64_t offer, int64_t batch, int64_t price) override;
  base::Result<> AuctionOffers(int64_t tmpl) override;
  base::Result<> AuctionSearch(int64_t type, int64_t tmpl) override;
  base::Result<> AuctionSell(int64_t id, int64_t batch, int64_t price) override;
  base::Result<> AuctionType(int64_t type) override;
  base::Result<> AuctionWithdraw(int64_t id) override;
  base::Result<> BankItem(int64_t id, int64_t quantity) override;
  base::Result<> BankDucats(int64_t amount) override;
  base::Result<> BarterItem(int64_t id, int64_t quantity) override;
  base::Result<> BarterDucats(int64_t amount) override;
  base::Result<> BarterNPC(int64_t id) override;
  base::Result<> Buy(int64_t tmpl, int64_t quantity) override;
  base::Result<> CloseCraft() override;
  base::Result<> CloseNPC() override;
  base::Result<> CoopItem(int64_t id, int64_t change) override;
  base::Result<> CoopPayItem(int64_t kind, int64_t id, int64_t change) override;
  base::Result<> CoopPayDucats(int64_t kind, int64_t amount) override;
  base::Result<> CraftItem(int64_t id, int64_t change) override;
  base::Result<> ReleaseSoul() override;
  base::Result<> ReplayCraft() override;
  base::Result<> RequestCrafters(int64_t job) override;
  base::Result<> Sell(int64_t id, int64_t quantity) override;
  base::Result<> SetCoopReady(const online::Coop& seen, bool ready) override;
  base::Result<> SetCoopRecipe(const std::map<int64_t, int64_t>& recipe) override;
  base::Result<> SetCraftRecipe(const std::map<int64_t, int64_t>& recipe) override;
  base::Result<> SetTradeReady(const online::NPC& shown, bool ready) override;
  base::Result<> ShopNPC(int64_t id) override;
  base::Result<> StartCraft(int64_t count) override;
  base::Result<> StopCraft() override;
  base::Result<> SwitchAuction() override;
  base::Result<> Talk(int64_t id) override;
  // Travel.
  base::Result<> UsePortail(int64_t map) override;
  base::Result<> ClosePortail() override;
  base::Result<> Autopilot(int64_t x, int64_t y) override;
  base::Result<> WorldInfos(bool start) override;
  base::Result<> FollowParty(int64_t member) override;
  base::Result<> RefreshParty() override;
  bool Online() const override { return s_ != nullptr; }
  // Contacts.
  base::Result<> RefreshContacts() override;
  base::Result<> AddContact(std::string_view kind, std::string_view name) override;
  base::Result<> RemoveContact(std::string_view name) override;
  base::Result<> InviteTrade(int64_t actor) override;
  // The banner.
  base::Result<> Say(std::string_view text) override;
  base::Result<> Smiley(int64_t n) override;
  // The labels of monster groups.
  base::Result<> RequestGroupXP(int64_t group) override;
  base::Result<> UseEmote(int64_t id) override;
  base::Result<> SayWithLinks(std::string_view text, const std::vector<online::Item>& items) override;
  base::Result<> Face(int64_t direction) override;
  void SetFightGroupAutoLock(bool on) override;
  // Interactive objects.
  base::Result<> Gather(int64_t cell, int64_t skill) override;
  base::Result<> GatherWater(int64_t cell) override;
  base::Result<> OpenWorkshop(int64_t cell, int64_t skill) override;
  base::Result<> OpenCrafterList(int64_t cell) override;
  base::Result<> OpenPortail(int64_t cell, int64_t skill) override;
  // Fights.
  base::Result<> EndTurn() override;
  base::Result<> Ready(bool ready) override;
  base::Result<> LeaveFight() override;
  base::Result<> AnswerDuel(bool accept) override;
  base::Result<> ShowFightChallengeTarget(int64_t challenge) override;
  base::Result<> ListFights() override;
  base::Result<> FightDetails(int64_t fight) override;
  base::Result<> WatchFight(int64_t fight) override;
  base::Result<> JoinFight(int64_t fight, int64_t leader) override;
  base::Result<> FightOption(std::string_view option) override;
  // The party column.
  base::Result<> AcceptParty() override;
  base::Result<> DeclineParty() override;
  base::Result<> FollowPartyAll(int64_t member, bool stop) override;
  base::Result<> IgnoreParty(std::string_view name) override;
  base::Result<> InviteParty(std::string_view name) override;
  base::Result<> KickParty(int64_t member) override;
  base::Result<> LeaveParty() override;
  // The actor menu.
  base::Result<> Challenge(int64_t id) override;
  base::Result<> InviteCoop(int64_t id, int64_t skill, bool artisan) override;
  base::Result<> OpenAuction(int64_t id, bool selling) override;
  // The feedback pages of the menus.
  uint64_t SessionIdentity() const override { return s_ ? s_->Serial() : 0; }
  base::Result<> RequestNews() override;
  std::pair<std::vector<online::NewsNote>, bool> News() override;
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

 private:
  online::Session* s_;
};

// The live session's fight requests: the end of the turn and the cast
// preview of the fight screen, and the placement, moves and casts of a
// click on the board.
class sessionFights final : public online::FightRequests, public board::CombatSession {
 public:
  explicit sessionFights(online::Session& s) : s_(s) {}

  base::Result<> EndTurn() override { return s_.EndTurn(); }
  base::Result<> RequestCastPreview(int64_t spell, int64_t cell) override { return s_.RequestCastPreview(spell, cell); }
  // The snapshot's answer for this spell and cell at its own revision.
  std::optional<online::PreviewHits> PreviewFor(const online::State& s, int64_t spell, int64_t cell) override;
  base::Result<> Place(int64_t cell) override { return s_.Place(cell); }
  base::Result<> CombatMove(int64_t width, const std::vector<int64_t>& path) override {
    return s_.CombatMove(width, path);
  }
  base::Result<> Cast(int64_t spell, int64_t cell) override { return s_.Cast(spell, cell); }

 private:
  online::Session& s_;
};

