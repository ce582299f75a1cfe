// The fight and lobby requests as the bytes the server receives, with
// every refusal, and the argument checks made before the session's lock.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "native/online/combat_test_support.h"
#include "native/online/session_probe.h"

namespace online {
namespace {

using Request = std::function<base::Result<>(Session&)>;
using Arrange = std::function<void(fightFixture&)>;

// One row of a table. A row sets either wantPacket or wantError and leaves the other empty, since
// run takes an empty wantError to mean that the request must succeed.
struct requestCase {
  std::string name;
  Arrange setup;
  Request request;
  // The packet sent, or empty when refused.
  std::string wantPacket;
  // The refusal's text, or empty when sent.
  std::string wantError;
  // What the setup itself wrote before the request.
  std::string setupWrote = "";
};

// Builds a fresh fixture for each row, so no row sees the state or the bytes left by another. The
// whole output is compared, which also proves that a refused request wrote nothing.
void run(const requestCase& k) {
  fightFixture t;
  k.setup(t);
  auto r = k.request(*t.session);
  if (k.wantError.empty()) {
    EXPECT_TRUE(r) << k.name << ": " << r.error().Message();
  } else {
    // Must be an assertion, because error() is read on the next line. It leaves only this call of
    // run, so the rows after it are still tried.
    ASSERT_FALSE(r) << k.name;
    EXPECT_EQ(r.error().Message(), k.wantError) << k.name;
  }
  // The fixture's output includes packets caused by the setup, so these come first in the expected
  // bytes. An empty string stands for no packet at all and is kept away from wire.
  std::string want = k.setupWrote.empty() ? "" : wire({k.setupWrote});
  if (!k.wantPacket.empty()) want += wire({k.wantPacket});
  EXPECT_EQ(t.written(), want) << k.name;
}

const Arrange onMap = [](fightFixture& t) { t.onMap(7411, 100); };
// The pairs decode to cells 76 and 77 for team 0 and 140 and 141 for team 1: "bn" is 1 * 64 + 13 =
// 77. The last field puts the player in team 0.
const Arrange placement = [](fightFixture& t) {
  t.joined();
  ASSERT_TRUE(t.apply("GPbmbn|cmcn|0"));
};
const Arrange ownTurn = [](fightFixture& t) { t.ownTurn(); };
// Goes through the own turn first, so that the fight has started and only the turn's holder, now
// fighter -1, differs from ownTurn.
const Arrange othersTurn = [](fightFixture& t) {
  t.ownTurn();
  ASSERT_TRUE(t.apply("GTS-1|1000"));
};
// The leading 3 joins a fight already started, and the 1 in the fourth field makes the player a
// spectator. Both placing and playing then fail, while Active still allows leaving.
const Arrange spectating = [](fightFixture& t) {
  t.onMap(7411, 100);
  ASSERT_TRUE(t.apply("GJK3|0|1|1|0|4"));
};
// After the end of a fight, while the next map loads.
const Arrange reloading = [](fightFixture& t) {
  // The packet that ends the fight makes the session write GC1 and start loading, so rows using
  // this setup name GC1 in setupWrote.
  t.ownTurn();
  ASSERT_TRUE(t.apply("GV"));
};
Arrange then(Arrange first, Arrange more) {
  // Captures both setups by value, because the returned function runs long after the parameters
  // are gone.
  return [=](fightFixture& t) {
    first(t);
    more(t);
  };
}

// Repeats the text of the constant in combat_requests.cpp, which is local to that file. A change
// to one needs the same change to the other.
constexpr const char* unavailable = "action indisponible";

// The player is 7 throughout. In "GA;900;8;7" the challenger comes first, so Inviter becomes 8 and
// can be accepted; in "GA;900;7;8" it becomes 7, which can only be withdrawn.
TEST(CombatRequests, DuelsPlacementAndReadiness) {
  // Challenge looks its target up among the map's actors, so 8 has to be there; 9 is left out for
  // the refusal.
  const Arrange withAnn = then(onMap, [](fightFixture& t) { t.live().Actors[8].ID = 8; });
  const requestCase cases[] = {
      {"a duel", withAnn, [](Session& s) { return s.Challenge(8); }, "GA9008", ""},
      {"a duel with oneself", withAnn, [](Session& s) { return s.Challenge(7); }, "", unavailable},
      {"a duel with 0", withAnn, [](Session& s) { return s.Challenge(0); }, "", unavailable},
      {"a duel with no one on the map", withAnn, [](Session& s) { return s.Challenge(9); }, "", unavailable},
      {"a duel during a fight", placement, [](Session& s) { return s.Challenge(-1); }, "", unavailable},
      {"accepting", then(onMap, [](fightFixture& t) { ASSERT_TRUE(t.apply("GA;900;8;7")); }),
       [](Session& s) { return s.AnswerDuel(true); }, "GA9018", ""},
      {"accepting the own challenge", then(onMap, [](fightFixture& t) { ASSERT_TRUE(t.apply("GA;900;7;8")); }),
       [](Session& s) { return s.AnswerDuel(true); }, "", "défi indisponible"},
      {"withdrawing the own challenge", then(onMap, [](fightFixture& t) { ASSERT_TRUE(t.apply("GA;900;7;8")); }),
       [](Session& s) { return s.AnswerDuel(false); }, "GA9027", ""},
      {"answering no duel", onMap, [](Session& s) { return s.AnswerDuel(false); }, "", "défi indisponible"},
      {"a placement cell", placement, [](Session& s) { return s.Place(64 + 13); }, "Gp77", ""},
      {"the other team's cell", placement, [](Session& s) { return s.Place(2 * 64 + 12); }, "", unavailable},
      {"placing once ready", then(placement, [](fightFixture& t) { ASSERT_TRUE(t.apply("GR17")); }),
       [](Session& s) { return s.Place(64 + 13); }, "", unavailable},
      {"placing again once no longer ready",
       then(placement, [](fightFixture& t) { ASSERT_TRUE(t.apply("GR17") && t.apply("GR07")); }),
       [](Session& s) { return s.Place(64 + 13); }, "Gp77", ""},
      {"placing once started", ownTurn, [](Session& s) { return s.Place(64 + 13); }, "", unavailable},
      {"ready", placement, [](Session& s) { return s.Ready(true); }, "GR1", ""},
      {"not ready", placement, [](Session& s) { return s.Ready(false); }, "GR0", ""},
      {"ready as a spectator", spectating, [](Session& s) { return s.Ready(true); }, "", unavailable},
  };
  for (const auto& k : cases) run(k);
}

// Every row but those without a fight of one's own starts from fighter 7 on cell 100 with three
// movement points. Texts tell the stages apart: "invalid ..." comes from the arguments, the
// general refusal from the guard.
TEST(CombatRequests, TurnRequests) {
  const requestCase cases[] = {
      {"a spell", ownTurn, [](Session& s) { return s.Cast(12, 100); }, "GA30012;100", ""},
      {"the weapon", ownTurn, [](Session& s) { return s.Cast(0, 100); }, "GA303100", ""},
      {"a cast in another's turn", othersTurn, [](Session& s) { return s.Cast(12, 100); }, "", unavailable},
      {"a cast on cell 4096", ownTurn, [](Session& s) { return s.Cast(12, 4096); }, "", "invalid cast"},
      {"a cast of spell -1", ownTurn, [](Session& s) { return s.Cast(-1, 100); }, "", "invalid cast"},
      {"a move", ownTurn,
       [](Session& s) {
         // Each step is a direction letter and a two-character cell. Adding 15 is direction 1,
         // "b"; 115 is 64 + 51, "bZ"; 130 is 2 * 64 + 2, "cc". Together they give "bbZ" and "bcc".
         return s.CombatMove(15, {100, 115, 130});
       },
       "GA001bbZbcc", ""},
      {"a move of the four diagonals", ownTurn,
       [](Session& s) {
         // Adding 14 is direction 3, "d", to 114, "bY"; going back is direction 7, "h", to 100,
         // "bK". A path may return to a cell it has left.
         return s.CombatMove(15, {100, 114, 100});
       },
       "GA001dbYhbK", ""},
      {"a move along a row", ownTurn,
       [](Session& s) {
         // Cell 101 is a neighbour, but along the row, which the direction mask excludes.
         return s.CombatMove(15, {100, 101});
       },
       "", "invalid movement step"},
      {"a move off the board", ownTurn,
       [](Session& s) {
         // 10 - 15 = -5 would be a diagonal by its difference, so it is the cell below 0 that is
         // refused.
         return s.CombatMove(15, {10, -5});
       },
       "", "invalid movement step"},
      {"a move of one cell", ownTurn, [](Session& s) { return s.CombatMove(15, {100}); }, "", "invalid combat path"},
      {"a move on a map of width 1", ownTurn,
       [](Session& s) {
         return s.CombatMove(1, {100, 101});
       },
       "", "invalid combat path"},
      {"a move from another cell", ownTurn,
       [](Session& s) {
         // The step itself is valid, so the path is encoded and the guard refuses it: the fighter
         // stands on 100, not 101.
         return s.CombatMove(15, {101, 116});
       },
       "", unavailable},
      {"a move beyond the movement points", ownTurn,
       [](Session& s) {
         // Five cells are four steps, one more than the fighter's three points.
         return s.CombatMove(15, {100, 115, 130, 145, 160});
       },
       "", unavailable},
      {"a move in another's turn", othersTurn,
       [](Session& s) {
         // Start cell and length would both pass here, which leaves the turn as the only reason
         // for the refusal.
         return s.CombatMove(15, {100, 115});
       },
       "", unavailable},
      {"the end of the turn", ownTurn, [](Session& s) { return s.EndTurn(); }, "Gt", ""},
      {"the end of another's turn", othersTurn, [](Session& s) { return s.EndTurn(); }, "", unavailable},
      {"the end of a turn while spectating", spectating, [](Session& s) { return s.EndTurn(); }, "", unavailable},
      {"the end of a turn in placement", placement, [](Session& s) { return s.EndTurn(); }, "", unavailable},
      {"leaving in placement", placement, [](Session& s) { return s.LeaveFight(); }, "GQ", ""},
      {"leaving as a spectator", spectating, [](Session& s) { return s.LeaveFight(); }, "GQ", ""},
      {"leaving no fight", onMap, [](Session& s) { return s.LeaveFight(); }, "", unavailable},
      {"a cast while the map reloads", reloading, [](Session& s) { return s.Cast(12, 100); }, "", unavailable, "GC1"},
      {"leaving while the map reloads", reloading, [](Session& s) { return s.LeaveFight(); }, "", unavailable, "GC1"},
      {"the stored error first", then(ownTurn, [](fightFixture& t) { t.live().Err = base::Error::New("lost"); }),
       [](Session& s) { return s.EndTurn(); }, "", "lost"},
  };
  for (const auto& k : cases) run(k);
}

TEST(CombatRequests, ArgumentsAreCheckedBeforeTheLock) {
  fightFixture t;
  // A request that consulted the session before its arguments would answer "lost" instead of the
  // texts expected below.
  t.live().Err = base::Error::New("lost");
  // A request that took the lock here would stop the program.
  std::lock_guard lock(sessionProbe(*t.session).mu);
  EXPECT_EQ(t.session->Cast(0, 4096).error().Message(), "invalid cast");
  EXPECT_EQ(t.session->Cast(-1, 0).error().Message(), "invalid cast");
  // One above the greatest width allowed. The path has two cells, so its length cannot be the
  // cause.
  EXPECT_EQ(t.session->CombatMove(4097, {1, 2}).error().Message(), "invalid combat path");
  // 4090 + 15 = 4105 is a diagonal by its difference, but lies past 4095, the greatest cell two
  // characters can hold.
  EXPECT_EQ(t.session->CombatMove(15, {4090, 4105}).error().Message(), "invalid movement step");
  EXPECT_EQ(t.session->FightOption("other").error().Message(), "option inconnue");
  EXPECT_EQ(t.session->JoinFight(1, 0).error().Message(), "équipe invalide");
}

// A lobby with fight 1 not started (teams led by 8 and by 9, party only)
// and fight 3 started.
const Arrange listed = [](fightFixture& t) {
  t.onMap(7411, 100);
  // Each team is given by its leader's id, which is also what JoinFight takes to choose the side.
  ASSERT_TRUE(t.apply("Gc+1;0|8;100;0|9;200;0"));
  ASSERT_TRUE(t.apply("Go+P9"));
  ASSERT_TRUE(t.apply("Gc+3;0|10;100;0|11;200;0"));
  // The second field tells the fights apart: -1 for fight 1, not started, and 5000 for fight 3,
  // which has. Joining needs the first kind, watching the second.
  ASSERT_TRUE(t.apply("fL1;-1;0,0,1;0,0,1|3;5000;0,0,1;0,0,1"));
};

// A join is GA903, the fight and the leader, as in "GA9031;8"; watching leaves out the leader.
// enterFight is also called directly, since JoinFight refuses leader 0 itself, and a leader of 0
// or below must add no suffix. The map change is made by setting loading by hand, so no packet is
// written by the setup.
TEST(CombatRequests, Lobby) {
  const requestCase cases[] = {
      {"the fight list", onMap, [](Session& s) { return s.ListFights(); }, "fL", ""},
      {"the fight list during a fight", placement, [](Session& s) { return s.ListFights(); }, "", unavailable},
      {"the fight list with a duel pending", then(onMap, [](fightFixture& t) { ASSERT_TRUE(t.apply("GA;900;8;7")); }),
       [](Session& s) { return s.ListFights(); }, "", unavailable},
      {"details", listed, [](Session& s) { return s.FightDetails(3); }, "fD3", ""},
      {"details of an unlisted fight", listed, [](Session& s) { return s.FightDetails(2); }, "", unavailable},
      {"joining", listed, [](Session& s) { return s.JoinFight(1, 8); }, "GA9031;8", ""},
      {"joining a party-only team", listed, [](Session& s) { return s.JoinFight(1, 9); }, "", "équipe indisponible"},
      {"joining a party-only team of the party",
       then(listed, [](fightFixture& t) { t.live().Party.Members.emplace_back().ID = 9; }),
       [](Session& s) { return s.JoinFight(1, 9); }, "GA9031;9", ""},
      {"joining a leader of no team", listed, [](Session& s) { return s.JoinFight(1, 10); }, "", "équipe indisponible"},
      {"joining a started fight", listed, [](Session& s) { return s.JoinFight(3, 10); }, "", "combat indisponible"},
      {"joining an unlisted fight", listed, [](Session& s) { return s.JoinFight(2, 8); }, "", "combat indisponible"},
      {"joining while walking", then(listed, [](fightFixture& t) { t.live().Moving = true; }),
       [](Session& s) { return s.JoinFight(1, 8); }, "", "combat indisponible"},
      {"joining with a duel pending", then(listed, [](fightFixture& t) { ASSERT_TRUE(t.apply("GA;900;7;8")); }),
       [](Session& s) { return s.JoinFight(1, 8); }, "", "combat indisponible"},
      {"joining during a map change",
       then(listed, [](fightFixture& t) { sessionProbe(*t.session).loading = std::make_unique<State>(); }),
       [](Session& s) { return s.JoinFight(1, 8); }, "", "combat indisponible"},
      {"watching", listed, [](Session& s) { return s.WatchFight(3); }, "GA9033", ""},
      {"watching a fight not started", listed, [](Session& s) { return s.WatchFight(1); }, "", "combat indisponible"},
      {"entering with leader 0 watches", listed, [](Session& s) { return sessionProbe(s).enterFight(3, 0); }, "GA9033",
       ""},
      {"entering with a negative leader", listed, [](Session& s) { return sessionProbe(s).enterFight(1, -4); },
       "GA9031", ""},
      {"the stored error first", then(listed, [](fightFixture& t) { t.live().Err = base::Error::New("lost"); }),
       [](Session& s) { return s.WatchFight(3); }, "", "lost"},
  };
  for (const auto& k : cases) run(k);
}

// Rows differ in the stage of the fight: the spectator option still works after the start, the
// lock does not. Option names are matched exactly, so "Lock" is unknown.
TEST(CombatRequests, FightOptions) {
  // Two members are needed for the party option; the plain placement setup shows the refusal
  // without them.
  const Arrange party = then(placement, [](fightFixture& t) { t.live().Party.Members.resize(2); });
  const requestCase cases[] = {
      {"spectators after the start", ownTurn, [](Session& s) { return s.FightOption("spectators"); }, "fS", ""},
      {"lock in placement", placement, [](Session& s) { return s.FightOption("lock"); }, "fN", ""},
      {"lock after the start", ownTurn, [](Session& s) { return s.FightOption("lock"); }, "", unavailable},
      {"help in placement", placement, [](Session& s) { return s.FightOption("help"); }, "fH", ""},
      {"party with a party", party, [](Session& s) { return s.FightOption("party"); }, "fP", ""},
      {"party alone", placement, [](Session& s) { return s.FightOption("party"); }, "", unavailable},
      {"spectating", spectating, [](Session& s) { return s.FightOption("spectators"); }, "", unavailable},
      {"no fight", onMap, [](Session& s) { return s.FightOption("spectators"); }, "", unavailable},
      {"an unknown option", placement, [](Session& s) { return s.FightOption("Lock"); }, "", "option inconnue"},
  };
  for (const auto& k : cases) run(k);
}

// Follows the pending mark through a request, its refusal, a second request and a failed one. The
// steps depend on each other and cannot be reordered.
TEST(CombatRequests, AJoinPendsUntilItsAnswer) {
  fightFixture t;
  listed(t);
  ASSERT_TRUE(t.session->JoinFight(1, 8));
  EXPECT_TRUE(t.live().lobby().pending);
  // The refusal names player 7, the one who asked, and so releases the pending mark.
  ASSERT_TRUE(t.apply("GA;903;7;1"));
  EXPECT_FALSE(t.live().lobby().pending);
  EXPECT_EQ(t.live().lobby().Error, "Impossible de rejoindre ce combat.");
  ASSERT_TRUE(t.session->JoinFight(1, 8));
  EXPECT_EQ(t.live().lobby().Error, "") << "a new request empties the refusal";
  (void)t.session->Close();
  // The mark seen afterwards is the one set by the second join, which was never answered.
  EXPECT_FALSE(t.session->JoinFight(1, 8));
  EXPECT_TRUE(t.live().lobby().pending) << "a failed write leaves the lobby as it was";
}

}  // namespace
}  // namespace online
