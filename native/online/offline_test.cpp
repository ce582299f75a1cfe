/*
 * Checks the null request set from two sides. The first test runs a table of named calls, one for
 * each request that returns a Result, and wants the same "hors ligne" failure from them all. The
 * second covers the remaining methods, which have no error to return: they give empty values or
 * drop what they are told. The table is written by hand, so a request added to the set needs a row
 * of its own here, or an empty-answer check below if it returns something else.
 */
#include <functional>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "native/online/requests.h"

namespace online {
namespace {

// Every request of the null set fails with "hors ligne"; a game without a
// session that sent one by mistake would otherwise see it succeed.
TEST(OfflineRequests, EveryRequestFailsOffline) {
  // The arguments are plain, well-formed values, so a failure cannot be put down to bad input. The
  // lambdas hold these locals by reference, which is why they are declared before the table and in
  // the same scope.
  const std::vector<int64_t> path{10, 11};
  const Item item{};
  const std::map<int64_t, int64_t> recipe{{1, 2}};
  // Default-made NPC and Coop stand for an offer with nothing in it; SetTradeReady and
  // SetCoopReady need one to be callable at all.
  const NPC npc{};
  const Coop coop{};
  const std::vector<Item> items{item};
  // std::function gives lambdas of different types one common type, so they fit in one vector. The
  // name beside each call is there for the failure message, as the loop would otherwise not say
  // which request went wrong. The string_view names point at literals and so outlive the table.
  const std::vector<std::pair<std::string_view, std::function<base::Result<>(Offline&)>>> cases{
      {"MoveAnimated", [&](Offline& o) { return o.MoveAnimated(1, path); }},
      {"RedirectMove", [&](Offline& o) { return o.RedirectMove(1, path); }},
      {"FinishMove", [&](Offline& o) { return o.FinishMove(1); }},
      {"FinishExit", [&](Offline& o) { return o.FinishExit(1); }},
      {"Challenge", [&](Offline& o) { return o.Challenge(1); }},
      {"AnswerDuel", [&](Offline& o) { return o.AnswerDuel(true); }},
      {"Place", [&](Offline& o) { return o.Place(1); }},
      {"Ready", [&](Offline& o) { return o.Ready(true); }},
      {"CombatMove", [&](Offline& o) { return o.CombatMove(1, path); }},
      {"Cast", [&](Offline& o) { return o.Cast(1, 1); }},
      {"EndTurn", [&](Offline& o) { return o.EndTurn(); }},
      {"LeaveFight", [&](Offline& o) { return o.LeaveFight(); }},
      {"RequestCastPreview", [&](Offline& o) { return o.RequestCastPreview(1, 1); }},
      {"FightOption", [&](Offline& o) { return o.FightOption("x"); }},
      {"ShowFightChallengeTarget", [&](Offline& o) { return o.ShowFightChallengeTarget(1); }},
      {"RequestGroupXP", [&](Offline& o) { return o.RequestGroupXP(1); }},
      {"ListFights", [&](Offline& o) { return o.ListFights(); }},
      {"FightDetails", [&](Offline& o) { return o.FightDetails(1); }},
      {"WatchFight", [&](Offline& o) { return o.WatchFight(1); }},
      {"JoinFight", [&](Offline& o) { return o.JoinFight(1, 1); }},
      {"Talk", [&](Offline& o) { return o.Talk(1); }},
      {"Answer", [&](Offline& o) { return o.Answer(1, 1); }},
      {"CloseNPC", [&](Offline& o) { return o.CloseNPC(); }},
      {"ReleaseSoul", [&](Offline& o) { return o.ReleaseSoul(); }},
      {"ShopNPC", [&](Offline& o) { return o.ShopNPC(1); }},
      {"Buy", [&](Offline& o) { return o.Buy(1, 1); }},
      {"Sell", [&](Offline& o) { return o.Sell(1, 1); }},
      {"BankItem", [&](Offline& o) { return o.BankItem(1, 1); }},
      {"BankDucats", [&](Offline& o) { return o.BankDucats(1); }},
      {"BarterNPC", [&](Offline& o) { return o.BarterNPC(1); }},
      {"BarterItem", [&](Offline& o) { return o.BarterItem(1, 1); }},
      {"BarterDucats", [&](Offline& o) { return o.BarterDucats(1); }},
      {"AcceptBarter", [&](Offline& o) { return o.AcceptBarter(); }},
      {"InviteTrade", [&](Offline& o) { return o.InviteTrade(1); }},
      {"AcceptTrade", [&](Offline& o) { return o.AcceptTrade(); }},
      {"SetTradeReady", [&](Offline& o) { return o.SetTradeReady(npc, true); }},
      {"OpenAuction", [&](Offline& o) { return o.OpenAuction(1, true); }},
      {"SwitchAuction", [&](Offline& o) { return o.SwitchAuction(); }},
      {"AuctionType", [&](Offline& o) { return o.AuctionType(1); }},
      {"AuctionOffers", [&](Offline& o) { return o.AuctionOffers(1); }},
      {"AuctionSearch", [&](Offline& o) { return o.AuctionSearch(1, 1); }},
      {"AuctionAverage", [&](Offline& o) { return o.AuctionAverage(1); }},
      {"AuctionBuy", [&](Offline& o) { return o.AuctionBuy(1, 1, 1); }},
      {"AuctionSell", [&](Offline& o) { return o.AuctionSell(1, 1, 1); }},
      {"AuctionWithdraw", [&](Offline& o) { return o.AuctionWithdraw(1); }},
      {"CraftItem", [&](Offline& o) { return o.CraftItem(1, 1); }},
      {"SetCraftRecipe", [&](Offline& o) { return o.SetCraftRecipe(recipe); }},
      {"StartCraft", [&](Offline& o) { return o.StartCraft(1); }},
      {"ReplayCraft", [&](Offline& o) { return o.ReplayCraft(); }},
      {"StopCraft", [&](Offline& o) { return o.StopCraft(); }},
      {"CloseCraft", [&](Offline& o) { return o.CloseCraft(); }},
      {"InviteCoop", [&](Offline& o) { return o.InviteCoop(1, 1, true); }},
      {"AcceptCoop", [&](Offline& o) { return o.AcceptCoop(); }},
      {"CoopItem", [&](Offline& o) { return o.CoopItem(1, 1); }},
      {"CoopPayItem", [&](Offline& o) { return o.CoopPayItem(1, 1, 1); }},
      {"CoopPayDucats", [&](Offline& o) { return o.CoopPayDucats(1, 1); }},
      {"SetCoopRecipe", [&](Offline& o) { return o.SetCoopRecipe(recipe); }},
      {"SetCoopReady", [&](Offline& o) { return o.SetCoopReady(coop, true); }},
      {"SetCraftPublic", [&](Offline& o) { return o.SetCraftPublic(true); }},
      {"SetJobOptions", [&](Offline& o) { return o.SetJobOptions(1, 1, 1); }},
      {"RequestCrafters", [&](Offline& o) { return o.RequestCrafters(1); }},
      {"RequestQuests", [&](Offline& o) { return o.RequestQuests(); }},
      {"RequestQuestStep", [&](Offline& o) { return o.RequestQuestStep(1); }},
      {"InviteParty", [&](Offline& o) { return o.InviteParty("x"); }},
      {"AcceptParty", [&](Offline& o) { return o.AcceptParty(); }},
      {"DeclineParty", [&](Offline& o) { return o.DeclineParty(); }},
      {"LeaveParty", [&](Offline& o) { return o.LeaveParty(); }},
      {"RefreshParty", [&](Offline& o) { return o.RefreshParty(); }},
      {"KickParty", [&](Offline& o) { return o.KickParty(1); }},
      {"FollowParty", [&](Offline& o) { return o.FollowParty(1); }},
      {"FollowPartyAll", [&](Offline& o) { return o.FollowPartyAll(1, true); }},
      {"IgnoreParty", [&](Offline& o) { return o.IgnoreParty("x"); }},
      {"Say", [&](Offline& o) { return o.Say("x"); }},
      {"SayWithLinks", [&](Offline& o) { return o.SayWithLinks("x", items); }},
      {"Smiley", [&](Offline& o) { return o.Smiley(1); }},
      {"UseEmote", [&](Offline& o) { return o.UseEmote(1); }},
      {"Face", [&](Offline& o) { return o.Face(1); }},
      {"RefreshContacts", [&](Offline& o) { return o.RefreshContacts(); }},
      {"AddContact", [&](Offline& o) { return o.AddContact("x", "x"); }},
      {"RemoveContact", [&](Offline& o) { return o.RemoveContact("x"); }},
      {"UsePortail", [&](Offline& o) { return o.UsePortail(1); }},
      {"ClosePortail", [&](Offline& o) { return o.ClosePortail(); }},
      {"Autopilot", [&](Offline& o) { return o.Autopilot(1, 1); }},
      {"WorldInfos", [&](Offline& o) { return o.WorldInfos(true); }},
      {"Gather", [&](Offline& o) { return o.Gather(1, 1); }},
      {"GatherWater", [&](Offline& o) { return o.GatherWater(1); }},
      {"OpenWorkshop", [&](Offline& o) { return o.OpenWorkshop(1, 1); }},
      {"OpenCrafterList", [&](Offline& o) { return o.OpenCrafterList(1); }},
      {"OpenPortail", [&](Offline& o) { return o.OpenPortail(1, 1); }},
      {"MoveItem", [&](Offline& o) { return o.MoveItem(1, 1, 1); }},
      {"UseItem", [&](Offline& o) { return o.UseItem(1); }},
      {"DropItem", [&](Offline& o) { return o.DropItem(item, 1); }},
      {"DestroyItem", [&](Offline& o) { return o.DestroyItem(item, 1); }},
      {"BoostStat", [&](Offline& o) { return o.BoostStat(1); }},
      {"ResetStats", [&](Offline& o) { return o.ResetStats(); }},
      {"UpgradeSpell", [&](Offline& o) { return o.UpgradeSpell(1); }},
      {"DowngradeSpell", [&](Offline& o) { return o.DowngradeSpell(1); }},
      {"MoveSpell", [&](Offline& o) { return o.MoveSpell(1, 1); }},
      {"RequestNews", [&](Offline& o) { return o.RequestNews(); }},
      {"ReportBug", [&](Offline& o) { return o.ReportBug("x", "x"); }},
      {"RequestReports", [&](Offline& o) { return o.RequestReports(); }},
      {"SetReportHandled", [&](Offline& o) { return o.SetReportHandled(1, true); }},
      {"CloseReport", [&](Offline& o) { return o.CloseReport(1); }},
      {"GotoReport", [&](Offline& o) { return o.GotoReport(1); }},
  };
  // One object serves the whole table. The null set keeps no state, so the order of the rows does
  // not matter.
  Offline o;
  // Rows are independent, and a new one can go anywhere in the table.
  for (const auto& [name, call] : cases) {
    base::Result<> r = call(o);
    // This has to be an ASSERT: after a success there is no error to read on the next line. It
    // ends the test at the first request that succeeds, so later rows are not run.
    ASSERT_FALSE(r) << name;
    // A wrong text, in contrast, is noted and the loop goes on, so one run lists each request
    // whose message differs.
    EXPECT_EQ(r.error().Message(), "hors ligne") << name;
  }
}

// The answers of the null set are empty, and what it is told is dropped.
TEST(OfflineRequests, TheAnswersAreEmpty) {
  // The test leaves out the requests of the table above and calls the methods that cannot fail.
  Offline o;
  // These three calls return nothing. They come first so that the empty answers below are also
  // checked after the set has been told something.
  o.SetFightGroupAutoLock(true);
  o.StopAwaitingBugReply();
  o.UpdateNotice("une ligne");
  State s;
  // The preview is built to count as current: it takes its revision from the same combat state and
  // is marked ready, for spell 1 on cell 2.
  s.combat().Preview = CastPreview{.Spell = 1, .Cell = 2, .Revision = s.combat().Revision, .Ready = true};
  // Without this check the next line could pass for the wrong reason, because the snapshot itself
  // had no answer to give.
  ASSERT_TRUE(s.combat().PreviewFor(1, 2)) << "the snapshot holds an answer";
  // The same spell and cell that the snapshot just answered: the null set must not fall back on
  // the State it is handed.
  EXPECT_FALSE(o.PreviewFor(s, 1, 2));
  // The flag comes with the list, so an empty list with false differs from a complete list that
  // happens to have no notes.
  auto [notes, complete] = o.News();
  EXPECT_TRUE(notes.empty());
  EXPECT_FALSE(complete);
  auto [reply, awaited] = o.BugReply();
  // Sequence 0 is that of a reply never filled in, and the false beside it says that none is
  // awaited.
  EXPECT_EQ(reply.Seq, 0);
  EXPECT_FALSE(awaited);
  // Kept in a local so that both checks look at the same value; each call returns a new one.
  const Reports reports = o.Reports();
  EXPECT_TRUE(reports.List.empty());
  EXPECT_FALSE(reports.Done);
  // Still 0 after Reports() was called, so reading the reports does not count as news.
  EXPECT_EQ(o.ReportsSeq(), 0);
}

}  // namespace
}  // namespace online
