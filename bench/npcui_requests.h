// The NPC windows' requests for benchmarks: each succeeds and does
// nothing, so that a measured frame sends into the void.
#pragma once

#include <map>
#include <string_view>

#include "native/npcui/ui_windows.h"

namespace npcbench {

// Derives from the offline request class and overrides its calls with bodies that return a
// default-constructed result and leave their arguments unread. The windows are handed a bundle of
// request sets, so a member built from the object itself fills that bundle and a conversion
// operator lets the object be passed in its place. A request made while a frame is drawn therefore
// changes no game state, and the next frame starts from the same data.
class idleRequests final : public online::Offline {
 public:
  // Needed because the copy constructor declared below suppresses the implicit default one, and
  // the benchmark fixture creates this object without arguments.
  idleRequests() = default;
  // An implicit copy would take over sets as built from the source object and skip the initializer
  // that uses the new object's own *this.
  idleRequests(const idleRequests&) = delete;
  // The reference points into this object, so it is valid only as long as the object lives.
  operator npcui::Requests&() { return sets; }
  // The same object stands in all ten places, so a call through whichever set ends in the
  // overrides below.
  npcui::Requests sets{*this, *this, *this, *this, *this, *this, *this, *this, *this, *this};
  base::Result<> AcceptBarter() override { return {}; }
  base::Result<> AcceptCoop() override { return {}; }
  base::Result<> AcceptTrade() override { return {}; }
  base::Result<> Answer(int64_t, int64_t) override { return {}; }
  base::Result<> AuctionAverage(int64_t) override { return {}; }
  base::Result<> AuctionBuy(int64_t, int64_t, int64_t) override { return {}; }
  base::Result<> AuctionOffers(int64_t) override { return {}; }
  base::Result<> AuctionSearch(int64_t, int64_t) override { return {}; }
  base::Result<> AuctionSell(int64_t, int64_t, int64_t) override { return {}; }
  base::Result<> AuctionType(int64_t) override { return {}; }
  base::Result<> AuctionWithdraw(int64_t) override { return {}; }
  base::Result<> BankItem(int64_t, int64_t) override { return {}; }
  base::Result<> BankDucats(int64_t) override { return {}; }
  base::Result<> BarterItem(int64_t, int64_t) override { return {}; }
  base::Result<> BarterDucats(int64_t) override { return {}; }
  base::Result<> BarterNPC(int64_t) override { return {}; }
  base::Result<> Buy(int64_t, int64_t) override { return {}; }
  base::Result<> CloseCraft() override { return {}; }
  base::Result<> CloseNPC() override { return {}; }
  base::Result<> CoopItem(int64_t, int64_t) override { return {}; }
  base::Result<> CoopPayItem(int64_t, int64_t, int64_t) override { return {}; }
  base::Result<> CoopPayDucats(int64_t, int64_t) override { return {}; }
  base::Result<> CraftItem(int64_t, int64_t) override { return {}; }
  base::Result<> ReleaseSoul() override { return {}; }
  base::Result<> ReplayCraft() override { return {}; }
  base::Result<> RequestCrafters(int64_t) override { return {}; }
  base::Result<> Say(std::string_view) override { return {}; }
  base::Result<> Sell(int64_t, int64_t) override { return {}; }
  base::Result<> SetCoopReady(const online::Coop&, bool) override { return {}; }
  base::Result<> SetCoopRecipe(const std::map<int64_t, int64_t>&) override { return {}; }
  base::Result<> SetCraftRecipe(const std::map<int64_t, int64_t>&) override { return {}; }
  base::Result<> SetTradeReady(const online::NPC&, bool) override { return {}; }
  base::Result<> ShopNPC(int64_t) override { return {}; }
  base::Result<> StartCraft(int64_t) override { return {}; }
  base::Result<> StopCraft() override { return {}; }
  base::Result<> SwitchAuction() override { return {}; }
  base::Result<> Talk(int64_t) override { return {}; }
};

}  // namespace npcbench
