/*
 * Follows the player's walk from the encoded request to its end. MoveRequest checks moveRequest
 * alone; the Walk tests run a session in which MoveAnimated sends the request, a simulated
 * broadcast approves it, and FinishMove, FinishExit or RedirectMove ends it. They read the held
 * acknowledgement and flags through sessionProbe between the steps. Most close by comparing the
 * written bytes, which proves the order of packets and that refusals sent nothing.
 */
#include <gtest/gtest.h>

#include "native/online/cells.h"
#include "native/online/session_test_support.h"

namespace online {
namespace {

TEST(MoveRequest, EncodesEachStepByItsDirection) {
  // On width 15, direction 0 adds 1 and direction 1 adds 15, so 101 leads to 116.
  auto p = moveRequest(15, {100, 101, 116});
  ASSERT_TRUE(p) << p.error().Message();
  EXPECT_EQ(*p, "GA001" + EncodeStep(0, 101) + EncodeStep(1, 116));
  auto narrow = moveRequest(2, {0, 1});
  ASSERT_TRUE(narrow);
  EXPECT_EQ(*narrow, "GA001" + EncodeStep(0, 1)) << "directions 0 and 3 share +1 on width 2: the first wins";
  // Backward steps: 116 to 87 is -29 in direction 6, and 87 to 86 is -1 in direction 4.
  auto back = moveRequest(15, {116, 87, 86});
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, "GA001" + EncodeStep(6, 87) + EncodeStep(4, 86));

  // The first five rows fail the checks on width and length. The others reach the step encoding:
  // 102 is no neighbour of 100, 4096 and -1 are not valid cells, and INT64_MIN would overflow a
  // plain subtraction of the two cells.
  struct {
    int64_t width;
    std::vector<int64_t> path;
    std::string error;
  } bad[] = {
      {15, {100}, "invalid start or path"},
      {15, {}, "invalid start or path"},
      {1, {100, 101}, "invalid start or path"},
      {4097, {100, 101}, "invalid start or path"},
      {15, std::vector<int64_t>(4097, 1), "invalid start or path"},
      {15, {100, 102}, "invalid movement step"},
      {15, {4095, 4096}, "invalid movement step"},
      {15, {1, 0, -1}, "invalid movement step"},
      {15, {INT64_MIN, 5}, "invalid movement step"},
  };
  for (const auto& b : bad) {
    auto r = moveRequest(b.width, b.path);
    // ASSERT, because reading the error of a successful result would make no sense.
    ASSERT_FALSE(r) << b.width;
    EXPECT_EQ(r.error().Message(), b.error) << b.width;
  }
}

class Walk : public testing::Test, public sessionFixture {
 protected:
  // Puts the player on cell 100, so paths have to begin there unless a test moves the actor.
  Walk() { onMap(7411, 100); }
  // The server's broadcast of the player's walk over the given step codes.
  void broadcast(int id, const std::string& steps) { ASSERT_TRUE(apply("GA" + std::to_string(id) + ";1;7;" + steps)); }
  // Gives an empty string for success, so one comparison covers both outcomes.
  std::string refusal(base::Result<> r) { return r ? "" : r.error().Message(); }
};

TEST_F(Walk, RefusedRequestsWriteNothing) {
  struct {
    const char* name;
    // A plain function pointer is enough, as the lambdas capture nothing and get the session as an
    // argument.
    void (*set)(Session&);
    std::vector<int64_t> path;
    std::string error;
  } cases[] = {
      {"fight",
       [](Session& s) { sessionProbe(s).state.combat().Active = true; },
       {100, 101},
       "cannot walk during combat or an interaction"},
      {"dialog",
       [](Session& s) { sessionProbe(s).state.npc().Actor = -3; },
       {100, 101},
       "cannot walk during combat or an interaction"},
      {"shop",
       [](Session& s) { sessionProbe(s).state.npc().Shop = true; },
       {100, 101},
       "cannot walk during combat or an interaction"},
      {"waypoints",
       [](Session& s) { sessionProbe(s).state.Portail.Open = true; },
       {100, 101},
       "cannot walk during combat or an interaction"},
      {"map change",
       [](Session& s) { sessionProbe(s).loading = std::make_unique<State>(); },
       {100, 101},
       "movement pending"},
      {"map exit", [](Session& s) { sessionProbe(s).exitGI = true; }, {100, 101}, "movement pending"},
      {"moving", [](Session& s) { sessionProbe(s).state.Moving = true; }, {100, 101}, "movement pending"},
      {"no own actor", [](Session& s) { sessionProbe(s).state.Actors.clear(); }, {100, 101}, "invalid start or path"},
      {"elsewhere", [](Session&) {}, {101, 102}, "invalid start or path"},
      {"one cell", [](Session&) {}, {100}, "invalid start or path"},
      {"not neighbours", [](Session&) {}, {100, 102}, "invalid movement step"},
  };
  for (const auto& c : cases) {
    Session& s = *session;
    // The rows share one session, so its state is copied and put back after each. loading and
    // exitGI are kept outside State and need their own reset, or a row would be refused for the
    // reason of the one before it.
    State saved = sessionProbe(s).state;
    c.set(s);
    EXPECT_EQ(refusal(s.MoveAnimated(15, c.path)), c.error) << c.name;
    sessionProbe(s).state = saved;
    sessionProbe(s).loading.reset();
    sessionProbe(s).exitGI = false;
  }
  EXPECT_EQ(refusal(session->MoveAnimated(1, {100, 101})), "invalid start or path");
  // Holds for all the rows together: no refusal left the player marked as moving or wrote a byte.
  EXPECT_FALSE(live().Moving);
  EXPECT_EQ(written(), "");
}

TEST_F(Walk, RequestBroadcastAndAcknowledgement) {
  EXPECT_EQ(refusal(session->FinishMove(100)), "") << "nothing held: nothing to acknowledge";
  ASSERT_TRUE(session->MoveAnimated(15, {100, 101, 116}));
  EXPECT_TRUE(live().Moving);
  EXPECT_TRUE(sessionProbe(*session).animateMove);
  // The broadcast begins with the start cell, unlike the request. Its id 9 comes back in the
  // acknowledgement "GKK9".
  broadcast(9, EncodeStep(0, 100) + EncodeStep(0, 101) + EncodeStep(1, 116));
  EXPECT_TRUE(live().MoveApproved);
  EXPECT_EQ(sessionProbe(*session).moveAck, "GKK9");
  // Cell 101 is only passed on the way to 116. The refusal keeps the acknowledgement, so the call
  // with the right cell still works.
  EXPECT_EQ(refusal(session->FinishMove(101)), "movement destination changed");
  EXPECT_EQ(sessionProbe(*session).moveAck, "GKK9") << "still held";
  ASSERT_TRUE(session->FinishMove(116));
  EXPECT_FALSE(live().Moving || live().MoveApproved || sessionProbe(*session).animateMove);
  EXPECT_EQ(sessionProbe(*session).moveAck, "");
  EXPECT_EQ(written(), wire({"GA001" + EncodeStep(0, 101) + EncodeStep(1, 116), "GKK9"}));
}

TEST_F(Walk, ExitSendsTheMapExitExchangeInOneWrite) {
  ASSERT_TRUE(session->MoveAnimated(15, {100, 101}));
  broadcast(3, EncodeStep(0, 100) + EncodeStep(0, 101));
  ASSERT_TRUE(session->FinishExit(101));
  EXPECT_TRUE(sessionProbe(*session).exitGI);
  // The snapshot reports a map change as soon as the exit is sent, before any new map arrives.
  EXPECT_TRUE(session->Snapshot().LoadingMap);
  EXPECT_EQ(refusal(session->MoveAnimated(15, {101, 102})), "movement pending");
  // This reply to "qping" arrives with no map change begun, which ends the wait.
  ASSERT_TRUE(apply("qpong"));
  EXPECT_FALSE(sessionProbe(*session).exitGI) << "a refused exit does not block the next map change";
  EXPECT_FALSE(session->Snapshot().LoadingMap);
  // The exchange has a line feed and NUL between its parts, so its bytes equal those of three
  // separate packets.
  EXPECT_EQ(written(), wire({"GA001" + EncodeStep(0, 101), "GKK3", "GI", "qping"}));
}

TEST_F(Walk, NothingToAcknowledgeDuringAMapChangeOrAFight) {
  ASSERT_TRUE(session->MoveAnimated(15, {100, 101}));
  broadcast(3, EncodeStep(0, 100) + EncodeStep(0, 101));
  live().combat().Active = true;
  // The walk ends on 101, so 555 would be an error if the cell were compared. Success shows that
  // the fight, and below it the map change, is tested first.
  EXPECT_TRUE(session->FinishMove(555));
  live().combat().Active = false;
  sessionProbe(*session).loading = std::make_unique<State>();
  EXPECT_TRUE(session->FinishExit(555));
  EXPECT_FALSE(sessionProbe(*session).exitGI);
  EXPECT_EQ(written(), wire({"GA001" + EncodeStep(0, 101)}));
}

TEST_F(Walk, RedirectDuringAnApprovedWalk) {
  // Starts on 90 so that the walk is long enough to have cells in the middle.
  live().Actors[self].Cell = 90;
  ASSERT_TRUE(session->MoveAnimated(15, {90, 91, 92, 93}));
  // Names only the ends of the straight run. The cells 91 and 92 are filled in by MovementPath,
  // which is what puts 91 on the route.
  broadcast(4, EncodeStep(0, 90) + EncodeStep(0, 93));
  EXPECT_EQ(refusal(session->RedirectMove(15, {93, 108})), "movement pending") << "the final cell";
  EXPECT_EQ(refusal(session->RedirectMove(15, {94, 109})), "movement pending") << "not on the route";
  EXPECT_EQ(refusal(session->RedirectMove(15, {91})), "movement pending");
  // The turning cell is good but 93 is not next to 91. Nothing has been sent at this point, so the
  // walk can still be redirected below.
  EXPECT_EQ(refusal(session->RedirectMove(15, {91, 93})), "invalid movement step");
  // A walk led by the compass cannot be redirected, even from a cell on its route.
  live().Compass.Active = true;
  EXPECT_EQ(refusal(session->RedirectMove(15, {91, 106})), "movement pending");
  live().Compass.Active = false;

  // Turns off at 91 and goes one row down, 91 + 15 = 106.
  ASSERT_TRUE(session->RedirectMove(15, {91, 106}));
  const Actor& me = live().Actors[self];
  EXPECT_EQ(me.Cell, 91);
  EXPECT_EQ(me.MovePath, "");
  // Moving stays true between the two walks while the approval is gone, so no other walk can start
  // before the server answers.
  EXPECT_TRUE(live().Moving);
  EXPECT_FALSE(live().MoveApproved);
  EXPECT_TRUE(sessionProbe(*session).animateMove);
  EXPECT_EQ(sessionProbe(*session).moveAck, "");
  EXPECT_EQ(refusal(session->RedirectMove(15, {91, 106})), "movement pending") << "no walk approved now";

  broadcast(5, EncodeStep(0, 91) + EncodeStep(1, 106));
  EXPECT_TRUE(live().MoveApproved) << "the new walk is held like any animated one";
  // "GKE4|91" takes the place of "GKK4": the first walk is never acknowledged as completed.
  EXPECT_EQ(written(), wire({"GA001" + EncodeStep(0, 91) + EncodeStep(0, 92) + EncodeStep(0, 93), "GKE4|91",
                             "GA001" + EncodeStep(1, 106)}));
}

// No request was made here, so the approval is held because of the compass and not because of an
// animated request.
TEST_F(Walk, ServerWalksUnderTheCompassAreHeldToo) {
  live().Compass.Active = true;
  broadcast(6, EncodeStep(0, 100) + EncodeStep(1, 130));
  EXPECT_TRUE(live().Moving);
  EXPECT_TRUE(live().MoveApproved);
  // One direction covers several cells: from 100 to 130 in steps of 15 passes 115.
  EXPECT_EQ(session->Snapshot().Actors[self].MovementPath(15, 4096), (std::vector<int64_t>{100, 115, 130}));
  ASSERT_TRUE(session->FinishMove(130));
  EXPECT_EQ(written(), wire({"GKK6"}));
}

// Applying the broadcast is enough to send "GKK2" and clear Moving; FinishMove is not called.
TEST_F(Walk, AWalkThatIsNotAnimatedIsAcknowledgedAtOnce) {
  ASSERT_TRUE(sessionProbe(*session).requestMove(15, {100, 101}, false));
  broadcast(2, EncodeStep(0, 100) + EncodeStep(0, 101));
  EXPECT_FALSE(live().Moving);
  EXPECT_FALSE(live().MoveApproved);
  EXPECT_EQ(written(), wire({"GA001" + EncodeStep(0, 101), "GKK2"}));
}

}  // namespace
}  // namespace online
