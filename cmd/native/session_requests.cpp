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
base::Result<> sessionRequests::AcceptParty() { return s_ ? s_->AcceptParty() : offline(); }
base::Result<> sessionRequests::DeclineParty() { return s_ ? s_->DeclineParty() : offline(); }
base::Result<> sessionRequests::FollowParty(int64_t m) { return s_ ? s_->FollowParty(m) : offline(); }
base::Result<> sessionRequests::FollowPartyAll(int64_t m, bool stop) {
  return s_ ? s_->FollowPartyAll(m, stop) : offline();
}
base::Result<> sessionRequests::IgnoreParty(std::string_view n) { return s_ ? s_->IgnoreParty(n) : offline(); }
base::Result<> sessionRequests::InviteParty(std::string_view n) { return s_ ? s_->InviteParty(n) : offline(); }
base::Result<> sessionRequests::KickParty(int64_t m) { return s_ ? s_->KickParty(m) : offline(); }
base::Result<> sessionRequests::LeaveParty() { return s_ ? s_->LeaveParty() : offline(); }
base::Result<> sessionRequests::RefreshParty() { return s_ ? s_->RefreshParty() : offline(); }
base::Result<> sessionRequests::InviteTrade(int64_t id) { return s_ ? s_->InviteTrade(id) : offline(); }
base::Result<> sessionRequests::Challenge(int64_t id) { return s_ ? s_->Challenge(id) : offline(); }
base::Result<> sessionRequests::InviteCoop(int64_t id, int64_t skill, bool artisan) {
  return s_ ? s_->InviteCoop(id, skill, artisan) : offline();
}
base::Result<> sessionRequests::OpenAuction(int64_t id, bool selling) {
  return s_ ? s_->OpenAuction(id, selling) : offline();
}

fightui::Requests& noFightRequests() {
  static noFights none;
  return none;
}
