#include "cmd/native/session_requests.h"

namespace {

base::Result<> offline() { return base::Fail("hors ligne"); }

}  // namespace

base::Result<> sessionRequests::MoveAnimated(int64_t width, const std::vector<int64_t>& path) {
  return s_ ? s_->MoveAnimated(width, path) : offline();
}
base::Result<> sessionRequests::RedirectMove(int64_t width, const std::vector<int64_t>& path) {
  return s_ ? s_->RedirectMove(width, path) : offline();
}
base::Result<> sessionRequests::FinishMove(int64_t cell) { return s_ ? s_->FinishMove(cell) : offline(); }
base::Result<> sessionRequests::FinishExit(int64_t cell) { return s_ ? s_->FinishExit(cell) : offline(); }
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
base::Result<> sessionRequests::SetCraftPublic(bool listed) { return s_ ? s_->SetCraftPublic(listed) : offline(); }
base::Result<> sessionRequests::SetJobOptions(int64_t job, int64_t flags, int64_t minSlots) {
  return s_ ? s_->SetJobOptions(job, flags, minSlots) : offline();
}
base::Result<> sessionRequests::RequestQuestStep(int64_t quest) { return s_ ? s_->RequestQuestStep(quest) : offline(); }
base::Result<> sessionRequests::RequestQuests() { return s_ ? s_->RequestQuests() : offline(); }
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
base::Result<> sessionRequests::FollowParty(int64_t member) { return s_ ? s_->FollowParty(member) : offline(); }
base::Result<> sessionRequests::RefreshParty() { return s_ ? s_->RefreshParty() : offline(); }

base::Result<> sessionRequests::RefreshContacts() { return s_ ? s_->RefreshContacts() : offline(); }
base::Result<> sessionRequests::AddContact(std::string_view kind, std::string_view name) {
  return s_ ? s_->AddContact(kind, name) : offline();
}
base::Result<> sessionRequests::RemoveContact(std::string_view name) {
  return s_ ? s_->RemoveContact(name) : offline();
}
base::Result<> sessionRequests::InviteTrade(int64_t actor) { return s_ ? s_->InviteTrade(actor) : offline(); }

base::Result<> sessionRequests::Say(std::string_view text) { return s_ ? s_->Say(text) : offline(); }
base::Result<> sessionRequests::Smiley(int64_t n) { return s_ ? s_->Smiley(n) : offline(); }
base::Result<> sessionRequests::RequestGroupXP(int64_t group) { return s_ ? s_->RequestGroupXP(group) : offline(); }
base::Result<> sessionRequests::UseEmote(int64_t id) { return s_ ? s_->UseEmote(id) : offline(); }
base::Result<> sessionRequests::SayWithLinks(std::string_view text, const std::vector<online::Item>& items) {
  return s_ ? s_->SayWithLinks(text, items) : offline();
}
base::Result<> sessionRequests::Face(int64_t direction) { return s_ ? s_->Face(direction) : offline(); }
void sessionRequests::SetFightGroupAutoLock(bool on) {
  if (s_) s_->SetFightGroupAutoLock(on);
}
base::Result<> sessionRequests::AcceptParty() { return s_ ? s_->AcceptParty() : offline(); }
base::Result<> sessionRequests::DeclineParty() { return s_ ? s_->DeclineParty() : offline(); }
base::Result<> sessionRequests::FollowPartyAll(int64_t m, bool stop) {
  return s_ ? s_->FollowPartyAll(m, stop) : offline();
}
base::Result<> sessionRequests::IgnoreParty(std::string_view n) { return s_ ? s_->IgnoreParty(n) : offline(); }
base::Result<> sessionRequests::InviteParty(std::string_view n) { return s_ ? s_->InviteParty(n) : offline(); }
base::Result<> sessionRequests::KickParty(int64_t m) { return s_ ? s_->KickParty(m) : offline(); }
base::Result<> sessionRequests::LeaveParty() { return s_ ? s_->LeaveParty() : offline(); }
base::Result<> sessionRequests::Challenge(int64_t id) { return s_ ? s_->Challenge(id) : offline(); }
base::Result<> sessionRequests::InviteCoop(int64_t id, int64_t skill, bool artisan) {
  return s_ ? s_->InviteCoop(id, skill, artisan) : offline();
}
base::Result<> sessionRequests::OpenAuction(int64_t id, bool selling) {
  return s_ ? s_->OpenAuction(id, selling) : offline();
}

base::Result<> sessionRequests::Gather(int64_t cell, int64_t skill) { return s_ ? s_->Gather(cell, skill) : offline(); }
base::Result<> sessionRequests::GatherWater(int64_t cell) { return s_ ? s_->GatherWater(cell) : offline(); }
base::Result<> sessionRequests::OpenWorkshop(int64_t cell, int64_t skill) {
  return s_ ? s_->OpenWorkshop(cell, skill) : offline();
}
base::Result<> sessionRequests::OpenCrafterList(int64_t cell) { return s_ ? s_->OpenCrafterList(cell) : offline(); }
base::Result<> sessionRequests::OpenPortail(int64_t cell, int64_t skill) {
  return s_ ? s_->OpenPortail(cell, skill) : offline();
}

base::Result<> sessionRequests::EndTurn() { return s_ ? s_->EndTurn() : offline(); }
base::Result<> sessionRequests::Ready(bool ready) { return s_ ? s_->Ready(ready) : offline(); }
base::Result<> sessionRequests::LeaveFight() { return s_ ? s_->LeaveFight() : offline(); }
base::Result<> sessionRequests::AnswerDuel(bool accept) { return s_ ? s_->AnswerDuel(accept) : offline(); }
base::Result<> sessionRequests::ShowFightChallengeTarget(int64_t challenge) {
  return s_ ? s_->ShowFightChallengeTarget(challenge) : offline();
}
base::Result<> sessionRequests::ListFights() { return s_ ? s_->ListFights() : offline(); }
base::Result<> sessionRequests::FightDetails(int64_t fight) { return s_ ? s_->FightDetails(fight) : offline(); }
base::Result<> sessionRequests::WatchFight(int64_t fight) { return s_ ? s_->WatchFight(fight) : offline(); }
base::Result<> sessionRequests::JoinFight(int64_t fight, int64_t leader) {
  return s_ ? s_->JoinFight(fight, leader) : offline();
}
base::Result<> sessionRequests::FightOption(std::string_view option) {
  return s_ ? s_->FightOption(option) : offline();
}

std::optional<online::PreviewHits> sessionFights::PreviewFor(const online::State& s, int64_t spell, int64_t cell) {
  const online::PreviewHits* hits = s.combat().PreviewFor(spell, cell);
  if (!hits) return std::nullopt;
  return *hits;
}

base::Result<> sessionRequests::RequestNews() { return s_ ? s_->RequestNews() : offline(); }
std::pair<std::vector<online::NewsNote>, bool> sessionRequests::News() {
  return s_ ? s_->News() : std::pair<std::vector<online::NewsNote>, bool>{};
}
base::Result<> sessionRequests::ReportBug(std::string_view title, std::string_view text) {
  return s_ ? s_->ReportBug(title, text) : offline();
}
std::pair<online::BugReply, bool> sessionRequests::BugReply() {
  return s_ ? s_->BugReply() : std::pair<online::BugReply, bool>{};
}
void sessionRequests::StopAwaitingBugReply() {
  if (s_) s_->StopAwaitingBugReply();
}
base::Result<> sessionRequests::RequestReports() { return s_ ? s_->RequestReports() : offline(); }
online::Reports sessionRequests::Reports() { return s_ ? s_->Reports() : online::Reports{}; }
int64_t sessionRequests::ReportsSeq() { return s_ ? s_->ReportsSeq() : 0; }
base::Result<> sessionRequests::SetReportHandled(int64_t id, bool handled) {
  return s_ ? s_->SetReportHandled(id, handled) : offline();
}
base::Result<> sessionRequests::CloseReport(int64_t id) { return s_ ? s_->CloseReport(id) : offline(); }
base::Result<> sessionRequests::GotoReport(int64_t id) { return s_ ? s_->GotoReport(id) : offline(); }
void sessionRequests::UpdateNotice(std::string_view text) {
  if (s_) s_->UpdateNotice(text);
}
