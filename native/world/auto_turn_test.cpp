/*
 * Drives the automatic end of turn frame by frame with chosen times and a recorder in place of the
 * server. The fixture's state meets every condition of the wait, so a test breaks one or moves the
 * time and then counts the requests. The first step of a wait only notes its start; a later step
 * sends.
 */
#include "native/world/auto_turn.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "native/board/board_test_support.h"

namespace world {
namespace {

using namespace std::chrono_literals;

// Keeps the end-of-turn requests sent.
class turnRecorder : public turnRequests {
 public:
  // Counts before refusing, so refused requests show up in endTurns too.
  base::Result<> EndTurn() override {
    ++endTurns;
    if (!refusal.empty()) return base::Fail(refusal);
    return {};
  }

  int endTurns = 0;
  // Empty accepts the request; any other text refuses it with that message.
  std::string refusal;
};

// A fight in the own turn with nothing left to do: no movement points, no
// spell and no attack rule.
class autoTurnTest : public ::testing::Test {
 protected:
  autoTurnTest() {
    state = board::ownTurn(300);
    // A movement point left would mean the turn is not exhausted, and no wait would start.
    state.combat().Fighters[1].MP = 0;
  }
  base::Time at(base::Duration d) const { return start.Add(d); }
  turnOutcome step(base::Duration d) { return turn.autoEndTurn(state, in, &server, at(d)); }

  turnRecorder server;
  online::State state;
  turnInput in{.option = true};
  autoTurn turn;
  base::Time start = base::FakeClock().Now();
};

TEST_F(autoTurnTest, EndsTheTurnOnceAfterTheWait) {
  EXPECT_FALSE(step(0s).sent);
  EXPECT_FALSE(step(1499ms).sent);
  EXPECT_EQ(server.endTurns, 0);
  const turnOutcome ended = step(1500ms);
  EXPECT_EQ(server.endTurns, 1);
  EXPECT_TRUE(ended.sent);
  EXPECT_TRUE(ended.ended);
  EXPECT_EQ(ended.message, "Plus aucune action possible : tour passé automatiquement.");
  EXPECT_EQ(turn.done, 1);
  // The turn is recorded in done, so these steps start no new wait although 10 s would be ample.
  for (auto t : {2s, 5s, 10s}) step(t);
  EXPECT_EQ(server.endTurns, 1);

  // A new turn number lifts the block: 11 s starts a wait and 13 s, 2 s later, sends.
  state.combat().OwnTurn = 2;
  step(11s);
  step(13s);
  EXPECT_EQ(server.endTurns, 2);
}

TEST_F(autoTurnTest, AnyFailingConditionRestartsTheWait) {
  struct testCase {
    const char* name;
    std::function<void(online::State&, turnInput&, autoTurn&, turnRequests*&)> block;
  } cases[] = {
      {"option off", [](online::State&, turnInput& in, autoTurn&, turnRequests*&) { in.option = false; }},
      {"offline", [](online::State&, turnInput&, autoTurn&, turnRequests*& s) { s = nullptr; }},
      {"moving", [](online::State& st, turnInput&, autoTurn&, turnRequests*&) { st.Moving = true; }},
      {"route", [](online::State&, turnInput& in, autoTurn&, turnRequests*&) { in.walking = true; }},
      {"leaving", [](online::State&, turnInput& in, autoTurn&, turnRequests*&) { in.leaving = true; }},
      {"movement points",
       [](online::State& st, turnInput&, autoTurn&, turnRequests*&) { st.combat().Fighters[1].MP = 1; }},
      {"other's turn", [](online::State& st, turnInput&, autoTurn&, turnRequests*&) { st.combat().Turn = 2; }},
      {"already ended", [](online::State&, turnInput&, autoTurn& t, turnRequests*&) { t.done = 1; }},
  };
  for (const testCase& c : cases) {
    online::State copy = state;
    turnInput input = in;
    autoTurn wait;
    turnRequests* to = &server;
    // Starts a wait, so that the zero since checked below can only come from the broken condition.
    wait.autoEndTurn(copy, input, to, at(0s));
    c.block(copy, input, wait, to);
    wait.autoEndTurn(copy, input, to, at(1s));
    EXPECT_TRUE(wait.since.IsZero()) << c.name;
  }
  // The wait begun at 0 s is dropped at 1 s and starts anew at 2 s. At 3.4 s it has run 1400 ms,
  // at 3.5 s the full 1500 ms.
  step(0s);
  state.Moving = true;
  step(1s);
  state.Moving = false;
  step(2s);
  step(3400ms);
  EXPECT_EQ(server.endTurns, 0);
  step(3500ms);
  EXPECT_EQ(server.endTurns, 1);
}

TEST_F(autoTurnTest, RefusedEndOfTurnIsShownAndNotRetried) {
  server.refusal = "action indisponible";
  step(0s);
  const turnOutcome refused = step(2s);
  // The turn was recorded before the request went out, so the refusal does not lead to a second
  // one.
  step(2100ms);
  step(4s);
  EXPECT_EQ(server.endTurns, 1);
  EXPECT_TRUE(refused.sent);
  EXPECT_FALSE(refused.ended) << "the selected spell stays";
  EXPECT_EQ(refused.message, "action indisponible");
}

}  // namespace
}  // namespace world
