/*
 * Drives a game's automatic end of turn and its cast preview against a recorder that stands in for
 * the fight server. The fixture builds an own turn with nothing left to do, and each test then
 * passes chosen times to autoEndTurn or moves the hovered cell, so no test really waits. What was
 * sent is read from the recorder, and what the player sees from the game's message and selected
 * spell.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "cmd/native/game.h"
#include "native/board/board_test_support.h"

namespace {

using namespace std::chrono_literals;

// Keeps the fight requests the world loop sends.
class fightRecorder : public fightRequests {
 public:
  // Counts the call before refusing it, so a refused send still shows in endTurns.
  base::Result<> EndTurn() override {
    ++endTurns;
    if (!refusal.empty()) return base::Fail(refusal);
    return {};
  }
  base::Result<> RequestCastPreview(int64_t spell, int64_t cell) override {
    previews.emplace_back(spell, cell);
    if (!refusal.empty()) return base::Fail(refusal);
    return {};
  }
  // Empty unless a test sets answer, which makes castPreview return before it draws.
  std::optional<previewHits> PreviewFor(const online::State&, int64_t, int64_t) override { return answer; }

  int endTurns = 0;
  std::string refusal;
  std::vector<std::pair<int64_t, int64_t>> previews;
  std::optional<previewHits> answer;
};

// A fight in the own turn with nothing left to do: no movement points, no
// spell and no attack rule.
class autoTurnTest : public ::testing::Test {
 protected:
  autoTurnTest() {
    g.fightServer = &server;
    g.menu.general.AutoEndTurn = true;
    g.state = board::ownTurn(300);
    g.state.combat().Fighters[1].MP = 0;
    g.fight.Selected = 4;
  }
  base::Time at(base::Duration d) const { return start.Add(d); }

  // Declared before the game, which points to it, so that it is destroyed after it.
  fightRecorder server;
  game g;
  base::Time start = base::FakeClock().Now();
};

TEST_F(autoTurnTest, EndsTheTurnOnceAfterTheWait) {
  g.autoEndTurn(at(0s));
  g.autoEndTurn(at(1499ms));
  EXPECT_EQ(server.endTurns, 0);
  g.autoEndTurn(at(1500ms));
  EXPECT_EQ(server.endTurns, 1);
  EXPECT_EQ(g.message, "Plus aucune action possible : tour passé automatiquement.");
  EXPECT_EQ(g.fight.Selected, -1);
  EXPECT_EQ(g.turn.done, 1);
  // These calls are all past the wait, but turn.done already holds this turn's number.
  for (auto t : {2s, 5s, 10s}) g.autoEndTurn(at(t));
  EXPECT_EQ(server.endTurns, 1);

  // A new turn number no longer matches turn.done, so the wait starts afresh at 11s and has run 2s
  // at 13s.
  g.state.combat().OwnTurn = 2;
  g.autoEndTurn(at(11s));
  g.autoEndTurn(at(13s));
  EXPECT_EQ(server.endTurns, 2);
}

TEST_F(autoTurnTest, AnyFailingConditionRestartsTheWait) {
  struct testCase {
    const char* name;
    std::function<void(game&)> block;
  } cases[] = {
      {"option off", [](game& g) { g.menu.general.AutoEndTurn = false; }},
      {"offline", [](game& g) { g.fightServer = nullptr; }},
      {"moving", [](game& g) { g.state.Moving = true; }},
      {"route", [](game& g) { g.route = {4}; }},
      {"leaving", [](game& g) { g.fight.leaving = true; }},
      {"movement points", [](game& g) { g.state.combat().Fighters[1].MP = 1; }},
      {"other's turn", [](game& g) { g.state.combat().Turn = 2; }},
      {"already ended", [](game& g) { g.turn.done = 1; }},
  };
  for (const testCase& c : cases) {
    // A fresh game for each case, so that one blocked condition does not leak into the next. The
    // first call starts the wait, the second must clear it.
    game copy;
    copy.fightServer = &server;
    copy.menu.general.AutoEndTurn = true;
    copy.state = g.state;
    copy.autoEndTurn(at(0s));
    c.block(copy);
    copy.autoEndTurn(at(1s));
    EXPECT_TRUE(copy.turn.since.IsZero()) << c.name;
  }
  g.autoEndTurn(at(0s));
  g.state.Moving = true;
  g.autoEndTurn(at(1s));
  g.state.Moving = false;
  // The move cleared the earlier wait, so counting restarts here: 3400ms is 1.4s later and too
  // early, 3500ms is exactly 1.5s and enough.
  g.autoEndTurn(at(2s));
  g.autoEndTurn(at(3400ms));
  EXPECT_EQ(server.endTurns, 0);
  g.autoEndTurn(at(3500ms));
  EXPECT_EQ(server.endTurns, 1);
}

TEST_F(autoTurnTest, RefusedEndOfTurnIsShownAndNotRetried) {
  server.refusal = "action indisponible";
  g.autoEndTurn(at(0s));
  // This send is refused, but the turn was recorded before it, so the two later calls send
  // nothing. The spell stays selected because only a successful end clears it.
  g.autoEndTurn(at(2s));
  g.autoEndTurn(at(2100ms));
  g.autoEndTurn(at(4s));
  EXPECT_EQ(server.endTurns, 1);
  EXPECT_EQ(g.message, "action indisponible");
  EXPECT_EQ(g.fight.Selected, 4);
}

TEST_F(autoTurnTest, NewFightStartsWithAnEmptyRecord) {
  g.turn.done = 1;
  g.turn.since = at(0s);
  g.combatChanged();
  EXPECT_EQ(g.turn.done, 0);
  EXPECT_TRUE(g.turn.since.IsZero());
  EXPECT_EQ(g.fight.Selected, -1);
}

TEST_F(autoTurnTest, CastPreviewAsksForTheHoveredCell) {
  g.hover = 310;
  g.castPreview();
  g.hover = 311;
  g.castPreview();
  EXPECT_EQ(server.previews, (std::vector<std::pair<int64_t, int64_t>>{{4, 310}, {4, 311}}));

  struct testCase {
    const char* name;
    std::function<void(game&)> block;
  } cases[] = {
      {"no spell", [](game& g) { g.fight.Selected = -1; }},
      {"off the map", [](game& g) { g.hover = -1; }},
      {"offline", [](game& g) { g.fightServer = nullptr; }},
      {"placement", [](game& g) { g.state.combat().Started = false; }},
      {"spectator", [](game& g) { g.state.combat().Spectator = true; }},
      {"other's turn", [](game& g) { g.state.combat().Turn = 2; }},
  };
  for (const testCase& c : cases) {
    game copy;
    copy.fightServer = &server;
    copy.state = g.state;
    copy.fight.Selected = 4;
    copy.hover = 310;
    c.block(copy);
    copy.castPreview();
    // The recorder is shared with the calls above, so the count must stay at their two requests.
    EXPECT_EQ(server.previews.size(), 2u) << c.name;
  }

  server.refusal = "action indisponible";
  g.castPreview();
  EXPECT_EQ(g.message, "action indisponible");
}

}  // namespace
