#include "cmd/native/session_requests.h"

namespace {

base::Result<> offline() { return base::Fail("hors ligne"); }

class noFights final : public fightui::Requests {
 public:
  base::Result<> EndTurn() override { return offline(); }
  base::Result<> RequestCastPreview(int64_t, int64_t) override { return offline(); }
  std::optional<online::PreviewHits> PreviewFor(const online::State&, int64_t, int64_t) override {
    return std::nullopt;
  }
};

}  // namespace

base::Result<> sessionRequests::MoveItem(int64_t id, int64_t slot, int64_t quantity) {
  return s_ ? s_->MoveItem(id, slot, quantity) : offline();
}
base::Result<> sessionRequests::UseItem(int64_t id) { return s_ ? s_->UseItem(id) : offline(); }
base::Result<> sessionRequests::DropItem(const online::Item& item, int64_t quantity) {
  return s_ ? s_->DropItem(item, quantity) : offline();
}
base::Result<> sessionRequests::BoostStat(int64_t stat) { return s_ ? s_->BoostStat(stat) : offline(); }
base::Result<> sessionRequests::UpgradeSpell(int64_t spell) { return s_ ? s_->UpgradeSpell(spell) : offline(); }
base::Result<> sessionRequests::MoveSpell(int64_t spell, int64_t position) {
  return s_ ? s_->MoveSpell(spell, position) : offline();
}
base::Result<> sessionRequests::ResetStats() { return s_ ? s_->ResetStats() : offline(); }
base::Result<> sessionRequests::DowngradeSpell(int64_t spell) { return s_ ? s_->DowngradeSpell(spell) : offline(); }
base::Result<> sessionRequests::DestroyItem(const online::Item& item, int64_t quantity) {
  return s_ ? s_->DestroyItem(item, quantity) : offline();
}

base::Result<> sessionRequests::ReleaseSoul() { return s_ ? s_->ReleaseSoul() : offline(); }
base::Result<> sessionRequests::AcceptBarter() { return s_ ? s_->AcceptBarter() : offline(); }
base::Result<> sessionRequests::AcceptCoop() { return s_ ? s_->AcceptCoop() : offline(); }
base::Result<> sessionRequests::AcceptTrade() { return s_ ? s_->AcceptTrade() : offline(); }
base::Result<> sessionRequests::Answer(int64_t question, int64_t answer) { return s_ ? s_->Answer(question, answer) : offline(); }
base::Result<> sessionRequests::AuctionAverage(int64_t tmpl) { return s_ ? s_->AuctionAverage(tmpl) : offline(); }
base::Result<> sessionRequests::AuctionBuy(int64_t offer, int64_t batch, int64_t price) { return s_ ? s_->AuctionBuy(offer, batch, price) : offline(); }
base::Result<> sessionRequests::AuctionOffers(int64_t tmpl) { return s_ ? s_->AuctionOffers(tmpl) : offline(); }
base::Result<> sessionRequests::AuctionSearch(int64_t type, int64_t tmpl) { return s_ ? s_->AuctionSearch(type, tmpl) : offline(); }
base::Result<> sessionRequests::AuctionSell(int64_t id, int64_t batch, int64_t price) { return s_ ? s_->AuctionSell(id, batch, price) : offline(); }
base::Result<> sessionRequests::AuctionType(int64_t type) { return s_ ? s_->AuctionType(type) : offline(); }
base::Result<> sessionRequests::AuctionWithdraw(int64_t id) { return s_ ? s_->AuctionWithdraw(id) : offline(); }
base::Result<> sessionRequests::BankItem(int64_t id, int64_t quantity) { return s_ ? s_->BankItem(id, quantity) : offline(); }
base::Result<> sessionRequests::BankDucats(int64_t amount) { return s_ ? s_->BankDucats(amount) : offline(); }
base::Result<> sessionRequests::BarterItem(int64_t id, int64_t quantity) { return s_ ? s_->BarterItem(id, quantity) : offline(); }
base::Result<> sessionRequests::BarterDucats(int64_t amount) { return s_ ? s_->BarterDucats(amount) : offline(); }
base::Result<> sessionRequests::BarterNPC(int64_t id) { return s_ ? s_->BarterNPC(id) : offline(); }
base::Result<> sessionRequests::Buy(int64_t tmpl, int64_t quantity) { return s_ ? s_->Buy(tmpl, quantity) : offline(); }
base::Result<> sessionRequests::CloseCraft() { return s_ ? s_->CloseCraft() : offline(); }
base::Result<> sessionRequests::CloseNPC() { return s_ ? s_->CloseNPC() : offline(); }
base::Result<> sessionRequests::CoopItem(int64_t id, int64_t change) { return s_ ? s_->CoopItem(id, change) : offline(); }
base::Result<> sessionRequests::CoopPayItem(int64_t kind, int64_t id, int64_t change) { return s_ ? s_->CoopPayItem(kind, id, change) : offline(); }
base::Result<> sessionRequests::CoopPayDucats(int64_t kind, int64_t amount) { return s_ ? s_->CoopPayDucats(kind, amount) : offline(); }
base::Result<> sessionRequests::CraftItem(int64_t id, int64_t change) { return s_ ? s_->CraftItem(id, change) : offline(); }
base::Result<> sessionRequests::ReplayCraft() { return s_ ? s_->ReplayCraft() : offline(); }
base::Result<> sessionRequests::RequestCrafters(int64_t job) { return s_ ? s_->RequestCrafters(job) : offline(); }
base::Result<> sessionRequests::Sell(int64_t id, int64_t quantity) { return s_ ? s_->Sell(id, quantity) : offline(); }
base::Result<> sessionRequests::SetCoopReady(const online::Coop& seen, bool ready) { return s_ ? s_->SetCoopReady(seen, ready) : offline(); }
base::Result<> sessionRequests::SetCoopRecipe(const std::map<int64_t, int64_t>& recipe) { return s_ ? s_->SetCoopRecipe(recipe) : offline(); }
base::Result<> sessionRequests::SetCraftRecipe(const std::map<int64_t, int64_t>& recipe) { return s_ ? s_->SetCraftRecipe(recipe) : offline(); }
base::Result<> sessionRequests::SetTradeReady(const online::NPC& shown, bool ready) { return s_ ? s_->SetTradeReady(shown, ready) : offline(); }
base::Result<> sessionRequests::ShopNPC(int64_t id) { return s_ ? s_->ShopNPC(id) : offline(); }
base::Result<> sessionRequests::StartCraft(int64_t count) { return s_ ? s_->StartCraft(count) : offline(); }
base::Result<> sessionRequests::StopCraft() { return s_ ? s_->StopCraft() : offline(); }
base::Result<> sessionRequests::SwitchAuction() { return s_ ? s_->SwitchAuction() : offline(); }
base::Result<> sessionRequests::Talk(int64_t id) { return s_ ? s_->Talk(id) : offline(); }

base::Result<> sessionRequests::UsePortail(int64_t map) { return s_ ? s_->UsePortail(map) : offline(); }
base::Result<> sessionRequests::ClosePortail() { return s_ ? s_->ClosePortail() : offline(); }
base::Result<> sessionRequests::Autopilot(int64_t x, int64_t y) { return s_ ? s_->Autopilot(x, y) : offline(); }
base::Result<> sessionRequests::WorldInfos(bool start) { return s_ ? s_->WorldInfos(start) : offline(); }

base::Result<> sessionRequests::RefreshContacts() { return s_ ? s_->RefreshContacts() : offline(); }
base::Result<> sessionRequests::AddContact(std::string_view kind, std::string_view name) {
  return s_ ? s_->AddContact(kind, name) : offline();
}
base::Result<> sessionRequests::RemoveContact(std::string_view name) {
  return s_ ? s_->RemoveContact(name) : offline();
}

base::Result<> sessionRequests::Say(std::string_view text) { return s_ ? s_->Say(text) : offline(); }
base::Result<> sessionRequests::Smiley(int64_t n) { return s_ ? s_->Smiley(n) : offline(); }
base::Result<> sessionRequests::UseEmote(int64_t id) { return s_ ? s_->UseEmote(id) : offline(); }
void sessionRequests::SetFightGroupAutoLock(bool on) {
  if (s_) s_->SetFightGroupAutoLock(on);
}

fightui::Requests& noFightRequests() {
  static noFights none;
  return none;
}
