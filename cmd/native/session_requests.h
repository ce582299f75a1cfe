// The live session as every screen's requests: one adapter that forwards
// each screen module's request set to online::Session, so that no screen
// knows the session class. Without a session (the offline demo world) every
// request fails with "hors ligne" and asks nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "native/fightui/fight_screen.h"
#include "native/hud/hud.h"
#include "native/menus/menus.h"
#include "native/npcui/ui_windows.h"
#include "native/online/session.h"
#include "native/panels/panels.h"
#include "native/social/contacts.h"
#include "native/worldmap/world_map.h"

class sessionRequests final : public panels::Requests,
                              public npcui::Requests,
                              public worldmap::Requests,
                              public social::Requests,
                              public hud::Requests,
                              public menus::Requests {
 public:
  explicit sessionRequests(online::Session* s) : s_(s) {}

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
  // Contacts.
  base::Result<> RefreshContacts() override;
  base::Result<> AddContact(std::string_view kind, std::string_view name) override;
  base::Result<> RemoveContact(std::string_view name) override;
  // The banner.
  base::Result<> Say(std::string_view text) override;
  base::Result<> Smiley(int64_t n) override;
  base::Result<> UseEmote(int64_t id) override;
  void SetFightGroupAutoLock(bool on) override;

 private:
  online::Session* s_;
};

// The fight requests where the game has none (offline, or before the fight
// features answer): every request fails with "hors ligne", no preview.
fightui::Requests& noFightRequests();
