// The null set: a game without a session asks the server nothing. Also
// the choice between the session's sets and it.
#include "native/online/requests.h"

#include "native/online/session.h"

namespace online {

namespace {

// The one failure behind the requests below that return a Result. The text is in French like the
// session's own refusals, and the offline test compares it word for word, so a change here has to
// be made there too.
base::Result<> offline() { return base::Fail("hors ligne"); }

}  // namespace

// The parameters have no names because nothing looks at them: a wrong cell or an empty path gets
// the same answer as a good one.
base::Result<> Offline::MoveAnimated(int64_t, const std::vector<int64_t>&) { return offline(); }
base::Result<> Offline::RedirectMove(int64_t, const std::vector<int64_t>&) { return offline(); }
base::Result<> Offline::FinishMove(int64_t) { return offline(); }
base::Result<> Offline::FinishExit(int64_t) { return offline(); }
base::Result<> Offline::Challenge(int64_t) { return offline(); }
base::Result<> Offline::AnswerDuel(bool) { return offline(); }
// The fight requests fail like the rest. No fight state is consulted, so the answer does not
// depend on whether a fight is running in the caller's State.
base::Result<> Offline::Place(int64_t) { return offline(); }
base::Result<> Offline::Ready(bool) { return offline(); }
base::Result<> Offline::CombatMove(int64_t, const std::vector<int64_t>&) { return offline(); }
base::Result<> Offline::Cast(int64_t, int64_t) { return offline(); }
base::Result<> Offline::EndTurn() { return offline(); }
base::Result<> Offline::LeaveFight() { return offline(); }
base::Result<> Offline::RequestCastPreview(int64_t, int64_t) { return offline(); }
// The State passed in is ignored, even when it holds a finished preview for this very spell and
// cell. An empty optional is the plain "no answer" here, as the return type has no room for an
// error.
std::optional<PreviewHits> Offline::PreviewFor(const State&, int64_t, int64_t) { return std::nullopt; }
base::Result<> Offline::FightOption(std::string_view) { return offline(); }
base::Result<> Offline::ShowFightChallengeTarget(int64_t) { return offline(); }
base::Result<> Offline::RequestGroupXP(int64_t) { return offline(); }
base::Result<> Offline::ListFights() { return offline(); }
base::Result<> Offline::FightDetails(int64_t) { return offline(); }
base::Result<> Offline::WatchFight(int64_t) { return offline(); }
base::Result<> Offline::JoinFight(int64_t, int64_t) { return offline(); }
base::Result<> Offline::Talk(int64_t) { return offline(); }
base::Result<> Offline::Answer(int64_t, int64_t) { return offline(); }
// Closing fails too, so a window that waits for a successful close before it disappears would stay
// open without a session.
base::Result<> Offline::CloseNPC() { return offline(); }
base::Result<> Offline::ReleaseSoul() { return offline(); }
base::Result<> Offline::ShopNPC(int64_t) { return offline(); }
base::Result<> Offline::Buy(int64_t, int64_t) { return offline(); }
base::Result<> Offline::Sell(int64_t, int64_t) { return offline(); }
base::Result<> Offline::BankItem(int64_t, int64_t) { return offline(); }
base::Result<> Offline::BankDucats(int64_t) { return offline(); }
base::Result<> Offline::BarterNPC(int64_t) { return offline(); }
base::Result<> Offline::BarterItem(int64_t, int64_t) { return offline(); }
base::Result<> Offline::BarterDucats(int64_t) { return offline(); }
base::Result<> Offline::AcceptBarter() { return offline(); }
base::Result<> Offline::InviteTrade(int64_t) { return offline(); }
base::Result<> Offline::AcceptTrade() { return offline(); }
// The offer passed in is not compared with anything, so a stale one is not told apart from a
// current one as it is in a session.
base::Result<> Offline::SetTradeReady(const NPC&, bool) { return offline(); }
base::Result<> Offline::OpenAuction(int64_t, bool) { return offline(); }
base::Result<> Offline::SwitchAuction() { return offline(); }
base::Result<> Offline::AuctionType(int64_t) { return offline(); }
base::Result<> Offline::AuctionOffers(int64_t) { return offline(); }
base::Result<> Offline::AuctionSearch(int64_t, int64_t) { return offline(); }
base::Result<> Offline::AuctionAverage(int64_t) { return offline(); }
base::Result<> Offline::AuctionBuy(int64_t, int64_t, int64_t) { return offline(); }
base::Result<> Offline::AuctionSell(int64_t, int64_t, int64_t) { return offline(); }
base::Result<> Offline::AuctionWithdraw(int64_t) { return offline(); }
base::Result<> Offline::CraftItem(int64_t, int64_t) { return offline(); }
// The recipe is taken by reference and not kept; the caller's map can go as soon as the call
// returns.
base::Result<> Offline::SetCraftRecipe(const std::map<int64_t, int64_t>&) { return offline(); }
base::Result<> Offline::StartCraft(int64_t) { return offline(); }
base::Result<> Offline::ReplayCraft() { return offline(); }
base::Result<> Offline::StopCraft() { return offline(); }
base::Result<> Offline::CloseCraft() { return offline(); }
base::Result<> Offline::InviteCoop(int64_t, int64_t, bool) { return offline(); }
base::Result<> Offline::AcceptCoop() { return offline(); }
base::Result<> Offline::CoopItem(int64_t, int64_t) { return offline(); }
base::Result<> Offline::CoopPayItem(int64_t, int64_t, int64_t) { return offline(); }
base::Result<> Offline::CoopPayDucats(int64_t, int64_t) { return offline(); }
base::Result<> Offline::SetCoopRecipe(const std::map<int64_t, int64_t>&) { return offline(); }
base::Result<> Offline::SetCoopReady(const Coop&, bool) { return offline(); }
base::Result<> Offline::SetCraftPublic(bool) { return offline(); }
base::Result<> Offline::SetJobOptions(int64_t, int64_t, int64_t) { return offline(); }
base::Result<> Offline::RequestCrafters(int64_t) { return offline(); }
base::Result<> Offline::RequestQuests() { return offline(); }
base::Result<> Offline::RequestQuestStep(int64_t) { return offline(); }
// Returns nothing, so there is no failure to report: the setting is dropped and not remembered for
// a later session.
void Offline::SetFightGroupAutoLock(bool) {}
base::Result<> Offline::InviteParty(std::string_view) { return offline(); }
base::Result<> Offline::AcceptParty() { return offline(); }
base::Result<> Offline::DeclineParty() { return offline(); }
base::Result<> Offline::LeaveParty() { return offline(); }
base::Result<> Offline::RefreshParty() { return offline(); }
base::Result<> Offline::KickParty(int64_t) { return offline(); }
base::Result<> Offline::FollowParty(int64_t) { return offline(); }
base::Result<> Offline::FollowPartyAll(int64_t, bool) { return offline(); }
base::Result<> Offline::IgnoreParty(std::string_view) { return offline(); }
base::Result<> Offline::Say(std::string_view) { return offline(); }
// Neither the text nor the linked items are stored, so nothing is sent later when a session
// starts.
base::Result<> Offline::SayWithLinks(std::string_view, const std::vector<Item>&) { return offline(); }
base::Result<> Offline::Smiley(int64_t) { return offline(); }
base::Result<> Offline::UseEmote(int64_t) { return offline(); }
base::Result<> Offline::Face(int64_t) { return offline(); }
base::Result<> Offline::RefreshContacts() { return offline(); }
base::Result<> Offline::AddContact(std::string_view, std::string_view) { return offline(); }
base::Result<> Offline::RemoveContact(std::string_view) { return offline(); }
base::Result<> Offline::UsePortail(int64_t) { return offline(); }
base::Result<> Offline::ClosePortail() { return offline(); }
base::Result<> Offline::Autopilot(int64_t, int64_t) { return offline(); }
base::Result<> Offline::WorldInfos(bool) { return offline(); }
base::Result<> Offline::Gather(int64_t, int64_t) { return offline(); }
base::Result<> Offline::GatherWater(int64_t) { return offline(); }
base::Result<> Offline::OpenWorkshop(int64_t, int64_t) { return offline(); }
base::Result<> Offline::OpenCrafterList(int64_t) { return offline(); }
base::Result<> Offline::OpenPortail(int64_t, int64_t) { return offline(); }
base::Result<> Offline::MoveItem(int64_t, int64_t, int64_t) { return offline(); }
base::Result<> Offline::UseItem(int64_t) { return offline(); }
// The item is not touched; the caller must not take it off its own list unless the result is a
// success.
base::Result<> Offline::DropItem(const Item&, int64_t) { return offline(); }
base::Result<> Offline::DestroyItem(const Item&, int64_t) { return offline(); }
base::Result<> Offline::BoostStat(int64_t) { return offline(); }
base::Result<> Offline::ResetStats() { return offline(); }
base::Result<> Offline::UpgradeSpell(int64_t) { return offline(); }
base::Result<> Offline::DowngradeSpell(int64_t) { return offline(); }
base::Result<> Offline::MoveSpell(int64_t, int64_t) { return offline(); }
base::Result<> Offline::RequestNews() { return offline(); }
// The braces value-initialise the pair: an empty list of notes and false.
std::pair<std::vector<NewsNote>, bool> Offline::News() { return {}; }
base::Result<> Offline::ReportBug(std::string_view, std::string_view) { return offline(); }
// The qualified online::BugReply is the type; the method has the same name and would hide it
// inside the class. The result is an empty reply with false.
std::pair<online::BugReply, bool> Offline::BugReply() { return {}; }
// No reply is awaited without a session, so there is nothing to stop.
void Offline::StopAwaitingBugReply() {}
base::Result<> Offline::RequestReports() { return offline(); }
// A default-made Reports, returned by value, so the caller owns it. RequestReports fails as well,
// so it stays empty however often it is asked.
online::Reports Offline::Reports() { return {}; }
// Constant, so a caller that compares it with the last number it saw finds no new reports.
int64_t Offline::ReportsSeq() { return 0; }
base::Result<> Offline::SetReportHandled(int64_t, bool) { return offline(); }
base::Result<> Offline::CloseReport(int64_t) { return offline(); }
base::Result<> Offline::GotoReport(int64_t) { return offline(); }
// The line is dropped; the view is not kept past the call.
void Offline::UpdateNotice(std::string_view) {}

// Lets callers hold one reference and send requests without testing for a session each time. The
// choice is made once per call: a reference taken while s was null stays with the null set after a
// session starts, so it has to be asked for again when the session changes.
AllRequests& RequestSets(Session* s) {
  // The null set holds nothing, so one serves every caller.
  static Offline none;
  // The caller keeps ownership of the session, and the reference is good just as long as the
  // session lives.
  if (s) return *s;
  // The static object lives until the program ends, so this reference can be kept.
  return none;
}

}  // namespace online
