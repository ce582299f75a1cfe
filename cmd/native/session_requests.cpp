#include "cmd/native/session_requests.h"

#include "cmd/native/game.h"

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

base::Result<> sessionRequests::Gather(int64_t cell, int64_t skill) { return s_ ? s_->Gather(cell, skill) : offline(); }
base::Result<> sessionRequests::GatherWater(int64_t cell) { return s_ ? s_->GatherWater(cell) : offline(); }
base::Result<> sessionRequests::OpenWorkshop(int64_t cell, int64_t skill) {
  return s_ ? s_->OpenWorkshop(cell, skill) : offline();
}
base::Result<> sessionRequests::OpenCrafterList(int64_t cell) { return s_ ? s_->OpenCrafterList(cell) : offline(); }
base::Result<> sessionRequests::OpenPortail(int64_t cell, int64_t skill) {
  return s_ ? s_->OpenPortail(cell, skill) : offline();
}

std::optional<online::PreviewHits> sessionFights::PreviewFor(const online::State& s, int64_t spell, int64_t cell) {
  const online::PreviewHits* hits = s.combat().PreviewFor(spell, cell);
  if (!hits) return std::nullopt;
  return *hits;
}

fightui::Requests& noFightRequests() {
  static noFights none;
  return none;
}

void game::attachSession(std::unique_ptr<online::Session> s) {
  session = std::move(s);
  if (!session) return;
  session->SetFightGroupAutoLock(party.autoLock);
  link = std::make_unique<sessionLink>(*session);
  fights = std::make_unique<sessionFights>(*session);
  fightServer = fights.get();
  combatServer = fights.get();
}
