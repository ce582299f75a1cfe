/*
 * Runs the client one frame at a time against a session whose state the tests edit directly
 * through server(), then checks the walk, the status message and the packets written. An edit
 * takes effect in the next frame(), so a test alternates the two, and the clock moves only as far
 * as the test or a waiting frame takes it. The helpers approve, clickOn, fightOn and
 * fightWithSpell build the recurring server answers and inputs. The clicks need a map in the
 * scene, which is why a plain frame comes before them.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "cmd/native/startup.h"
#include "cmd/native/map_scene.h"
#include "cmd/native/world_camera.h"
#include "cmd/native/world_walk.h"
#include "internal/base/files.h"
#include "internal/base/log.h"
#include "native/fightui/fight_screen.h"
#include "native/menus/menus.h"
#include "native/world/actor_zoom.h"
#include "testkit/character_writer.h"
#include "testkit/fixture_tree.h"
#include "testkit/tempdir.h"
#include "cmd/native/online_world_test_support.h"
#include "cmd/native/world_test_support.h"
#include "native/board/attack.h"
#include "native/online/cells.h"
#include "native/online/session_test_support.h"
#include "native/vulkan/test_window.h"
#include "testkit/map_writer.h"

namespace {

using namespace std::chrono_literals;
constexpr int64_t self = online::sessionFixture::self;

using nativetest::onlineWorld;

TEST_F(onlineWorld, ApprovedWalkIsAcknowledgedAtItsEnd) {
  ASSERT_TRUE(frame());
  EXPECT_EQ(g().scene.world->ID, 10340);
  EXPECT_EQ(g().walk.pos, 320);
  const view::Point to = g().camera.feet(*g().scene.world, 323);
  window::Input click;
  click.X = int64_t(to.X);
  click.Y = int64_t(to.Y);
  click.Clicked = true;
  ASSERT_TRUE(frame(click));
  EXPECT_TRUE(g().state.Moving);
  // The click only sends the request; the player stays on 320 until the approval arrives.
  EXPECT_EQ(g().walk.pos, 320);

  server([](online::Session& s) {
    online::Actor& a = online::sessionProbe(s).state.Actors[self];
    // The path names just the start and the end of the straight run, and the client fills in the
    // cells between: 320 and 323 become the route 321, 322, 323.
    a.MovePath = online::EncodeStep(0, 320) + online::EncodeStep(0, 323);
    a.Cell = 323;
    online::sessionProbe(s).state.MoveApproved = true;
    online::sessionProbe(s).moveAck = "GKK0";
  });
  ASSERT_TRUE(frame());
  EXPECT_EQ(g().walk.route, (std::vector<int>{321, 322, 323}));
  // Ten seconds covers all three steps, so a single frame walks the whole route and acknowledges
  // its end.
  clock.Advance(10s);
  ASSERT_TRUE(frame());
  EXPECT_EQ(g().walk.pos, 323);
  EXPECT_TRUE(g().walk.route.empty());
  const std::string sent = written();
  EXPECT_NE(sent.find("GA001"), std::string::npos);
  EXPECT_NE(sent.find("GKK0"), std::string::npos);
}

TEST_F(onlineWorld, MalformedApprovalDropsTheWalkOnly) {
  ASSERT_TRUE(frame());
  server([](online::Session& s) {
    // With MoveApproved set the next frame tries to read this path and fails; the approval must
    // still be acknowledged, or the session would stay in its moving state.
    online::sessionProbe(s).state.Actors[self].MovePath = "bad";
    online::sessionProbe(s).state.Moving = true;
    online::sessionProbe(s).state.MoveApproved = true;
    online::sessionProbe(s).moveAck = "GKK0";
  });
  ASSERT_TRUE(frame());
  EXPECT_EQ(g().message, "invalid movement on map 10340");
  EXPECT_TRUE(g().walk.route.empty());
  // The second frame refreshes g().state, the snapshot of the session, which then shows the move
  // as ended.
  ASSERT_TRUE(frame());
  EXPECT_FALSE(g().state.Moving);
  EXPECT_NE(written().find("GKK0"), std::string::npos);
}

TEST_F(onlineWorld, OwnCellOffTheMapIsDropped) {
  ASSERT_TRUE(frame());
  server([](online::Session& s) { online::sessionProbe(s).state.Actors[self].Cell = 5000; });
  ASSERT_TRUE(frame());
  EXPECT_EQ(g().message, "invalid cell 5000");
  // The cell 5000 must not reach walk.pos, which has to stay a valid index into Cells; the frame
  // is still drawn despite the message.
  EXPECT_GE(g().walk.pos, 0);
  EXPECT_LT(size_t(g().walk.pos), g().scene.world->Cells.size());
  EXPECT_EQ(g().framesDrawn, 2);
}

// A map change to a damaged movie is logged once while that map is wanted,
// and tried again once another map was wanted in between.
TEST_F(onlineWorld, DamagedMapChangeIsTriedOncePerChange) {
  // The count of files cut must be above zero, or the test would run on an undamaged map and prove
  // nothing.
  ASSERT_GT(nativetest::truncateMap(rt.root(), 10341), 0);
  testkit::TempDir logs;
  const std::string logFile = logs.file("log.txt");
  ASSERT_TRUE(frame());
  const int before = g().walk.pos;
  base::LogToFile(logFile);
  const auto wantMap = [&](int64_t id, int cell) {
    server([&](online::Session& s) {
      online::sessionProbe(s).state.Map = id;
      online::sessionProbe(s).state.Actors[self].Cell = cell;
    });
  };
  wantMap(10341, 15);
  // Results are gathered in ok because a fatal assertion returns from the test at once and would
  // skip the LogToFile call that ends the capture.
  bool ok = true;
  for (int k = 0; k < 3; ++k) ok = ok && bool(frame());
  const size_t failed = g().walk.failedMap;
  // Wanting the loaded map again, on the cell the player already had, is what allows another
  // attempt at 10341 afterwards.
  wantMap(10340, before);
  ok = ok && bool(frame());
  wantMap(10341, 15);
  ok = ok && bool(frame());
  base::LogToFile("");
  ASSERT_TRUE(ok);
  EXPECT_EQ(failed, 10341u);
  EXPECT_EQ(g().scene.world->ID, 10340);
  EXPECT_EQ(g().walk.pos, before) << "the cell of the other map is not taken on this one";
  EXPECT_NE(g().message.find("map 10341: "), std::string::npos) << g().message;
  // All six frames are drawn, 1 + 3 + 1 + 1, because a failed change keeps the old map on screen.
  EXPECT_EQ(g().framesDrawn, 6);
  auto text = base::ReadFile(logFile);
  ASSERT_TRUE(text);
  // The three frames of the first change log one line together, and the later change logs the
  // second.
  EXPECT_EQ(nativetest::countOf(*text, "map 10341: "), 2u) << *text;
}

// Actor art wider than any atlas: the actors are left out of it once, and
// later frames rebuild the atlas again only when the actors change.
TEST_F(onlineWorld, ActorsLeftOutOfTheAtlasRebuildOncePerChange) {
  testkit::WriteCharacter(testkit::FixtureTree(rt.root()),
                          {.gfx = 10, .width = 8300, .walkFrames = 0, .runFrames = 0, .sitFrames = 0});
  server([](online::Session& s) { online::sessionProbe(s).state.Actors[self].GFX = 10; });
  testkit::TempDir logs;
  const std::string logFile = logs.file("log.txt");
  base::LogToFile(logFile);
  bool ok = true;
  for (int k = 0; k < 4; ++k) ok = ok && bool(frame());
  // The log is read here, before the second actor appears, so that text holds the first four
  // frames alone; the later read covers both phases, giving 1 and then 2.
  const auto text = base::ReadFile(logFile);
  server([](online::Session& s) {
    // A copy of the own actor with its own ID and another GFX: the new look is what changes the
    // set of actors the atlas was built for.
    online::Actor other = online::sessionProbe(s).state.Actors[self];
    other.ID = 77;
    other.GFX = 11;
    other.Cell = 330;
    online::sessionProbe(s).state.Actors[77] = other;
  });
  for (int k = 0; k < 3; ++k) ok = ok && bool(frame());
  base::LogToFile("");
  ASSERT_TRUE(ok);
  ASSERT_TRUE(text);
  EXPECT_EQ(nativetest::countOf(*text, "actors left out"), 1u) << *text;
  const auto after = base::ReadFile(logFile);
  ASSERT_TRUE(after);
  EXPECT_EQ(nativetest::countOf(*after, "actors left out"), 2u) << "a new look asks for one more rebuild";
}

TEST_F(onlineWorld, NoOwnActorWaitsWithoutDrawing) {
  server([](online::Session& s) { online::sessionProbe(s).state.Actors.clear(); });
  // The frame waits on the test's clock, so the pause can be measured exactly: 10 ms pass while
  // nothing is drawn and no map is loaded.
  const base::Time before = clock.Now();
  ASSERT_TRUE(frame());
  EXPECT_EQ(g().framesDrawn, 0);
  EXPECT_FALSE(g().scene.world);
  EXPECT_EQ(clock.Now().Sub(before), base::Duration(10ms));
}

// The server approves a walk along cells, the own actor ending on the last.
void approve(online::Session& s, const std::vector<std::pair<int, int>>& steps) {
  online::Actor& a = online::sessionProbe(s).state.Actors[self];
  a.MovePath.clear();
  for (auto [direction, cell] : steps) a.MovePath += online::EncodeStep(direction, cell);
  // Needs at least one step, since back() on an empty vector is undefined. The first entry is the
  // starting cell, so {0, 27}, {0, 28} is a walk of one step.
  a.Cell = steps.back().second;
  online::sessionProbe(s).state.Moving = true;
  online::sessionProbe(s).state.MoveApproved = true;
  online::sessionProbe(s).moveAck = "GKK0";
}

// A click on the cell's foot point.
window::Input clickOn(const game& g, int cell) {
  // Reads the map in the scene and the current camera, so a frame must have loaded a map first,
  // and the click fits only the view as it is now.
  const view::Point p = g.camera.feet(*g.scene.world, cell);
  window::Input click;
  click.X = int64_t(p.X);
  click.Y = int64_t(p.Y);
  click.Clicked = true;
  return click;
}

TEST_F(onlineWorld, LastStepOntoAnExitLeavesAsItBegins) {
  ASSERT_TRUE(frame());
  // 27 to 28: the last cell of the row leads to map 10341.
  server([](online::Session& s) { approve(s, {{0, 27}, {0, 28}}); });
  ASSERT_TRUE(frame());
  // The player is put on the first cell of the approved path, which leaves only 28 to walk.
  EXPECT_EQ(g().walk.pos, 27);
  EXPECT_EQ(g().walk.route, (std::vector<int>{28}));
  EXPECT_TRUE(g().walk.coasting) << "acknowledged before the step ends";
  EXPECT_FALSE(g().state.MoveApproved);

  // The exit was acknowledged when the step began; coasting lets that step run to its end and is
  // cleared there.
  clock.Advance(10s);
  ASSERT_TRUE(frame());
  EXPECT_EQ(g().walk.pos, 28) << "the step is finished while the server changes the map";
  EXPECT_TRUE(g().walk.route.empty());
  EXPECT_FALSE(g().walk.coasting);
  const std::string sent = written();
  // The first frame in the world asks for the news list.
  EXPECT_EQ(sent, online::wire({"Zn", "GKK0", "GI", "qping"})) << "one acknowledgement, with the map exit";
}

TEST_F(onlineWorld, ClickDuringAnApprovedWalkRedirectsIt) {
  ASSERT_TRUE(frame());
  server([](online::Session& s) { approve(s, {{0, 320}, {0, 321}, {0, 322}, {0, 323}}); });
  ASSERT_TRUE(frame());
  ASSERT_EQ(g().walk.route, (std::vector<int>{321, 322, 323}));

  // Two rows below the next cell.
  ASSERT_TRUE(frame(clickOn(g(), 321 + 2 * 29)));
  // The route is cut after the cell being walked to: 321, 322, 323 becomes 321, and the redirect
  // stays pending until the player stands there.
  EXPECT_TRUE(g().walk.redirect);
  EXPECT_EQ(g().walk.route, (std::vector<int>{321}));
  EXPECT_TRUE(g().walk.preview.path.empty());

  // The next cell is walked without a new approval, and not acknowledged.
  clock.Advance(10s);
  ASSERT_TRUE(frame());
  EXPECT_EQ(g().walk.pos, 321);
  EXPECT_TRUE(g().walk.route.empty());
  const std::string sent = written();
  // Stopping early reports the cell reached, 321, in GKE0 and takes the place of the GKK0 that a
  // completed walk sends.
  EXPECT_NE(sent.find("GKE0|321"), std::string::npos) << sent;
  EXPECT_EQ(sent.find("GKK0"), std::string::npos) << sent;
}

TEST_F(onlineWorld, ClickDuringAWalkWithOneCellLeftDoesNothing) {
  // No start tip in the status line, which must stay empty.
  g().menu.general.HideTips = true;
  ASSERT_TRUE(frame());
  server([](online::Session& s) { approve(s, {{0, 320}, {0, 321}}); });
  ASSERT_TRUE(frame());
  // Only 321 is left, so cutting the route after the next cell would change nothing; the click is
  // ignored without a message.
  ASSERT_TRUE(frame(clickOn(g(), 320 + 2 * 29)));
  EXPECT_FALSE(g().walk.redirect);
  EXPECT_EQ(g().walk.route, (std::vector<int>{321}));
  EXPECT_EQ(g().message, "");
}

TEST_F(onlineWorld, ClickDuringAutopilotOnlyStopsIt) {
  ASSERT_TRUE(frame());
  // While the compass is active, a click on cell 323, which would otherwise ask for a walk, is
  // used up by stopping the autopilot.
  server([](online::Session& s) { online::sessionProbe(s).state.Compass.Active = true; });
  ASSERT_TRUE(frame(clickOn(g(), 323)));
  EXPECT_TRUE(g().walk.route.empty());
  EXPECT_FALSE(g().state.Moving);
  const std::string sent = written();
  EXPECT_NE(sent.find(online::wire({"BaP"})), std::string::npos) << sent;
  EXPECT_EQ(sent.find("GA001"), std::string::npos) << "the click walks nowhere: " << sent;
}

// The fight rules of spell 17 (2 AP, range 0 to 5).
board::rules spellRules() {
  board::rules r;
  // The key is the spell's id and level and must match the entry that fightWithSpell adds to the
  // sheet.
  r.spells[{17, 1}].far = 5;
  r.spells[{17, 1}].cost = 2;
  return r;
}

// A fight on map 10340 (15 cells a row) with the own fighter on cell 320
// of team 0; placement offers cell 330.
void fightOn(online::State& s, bool started) {
  online::Combat& c = s.combat();
  c.Active = true;
  c.Started = started;
  // During placement no fighter has the turn. Calling this again with started set moves the same
  // fight on to the own turn and puts the fighter back on 320.
  c.Turn = started ? self : 0;
  c.OwnTurn = 1;
  c.Places[0] = {330};
  online::Fighter& f = c.Fighters[self];
  f.ID = self;
  f.Cell = 320;
  f.AP = 6;
  f.MP = 3;
  f.HP = 50;
}

// The same fight, the own character knowing spell 17.
void fightWithSpell(online::Session& s, bool started) {
  fightOn(online::sessionProbe(s).state, started);
  // Appends on each call, so a second call would list the spell twice; a test that goes on with
  // the same fight calls fightOn instead.
  online::sessionProbe(s).state.sheet().Spells.push_back({.ID = 17, .Level = 1});
}

// The session's fight requests are the game's once it is signed in: a
// board click places, moves and casts with the exact packets.
TEST_F(onlineWorld, BoardClicksPlaceMoveAndCast) {
  ASSERT_TRUE(g().fightServer);
  ASSERT_TRUE(g().combatServer);
  g().fightRules = spellRules();
  ASSERT_TRUE(frame());
  server([](online::Session& s) { fightWithSpell(s, false); });
  ASSERT_TRUE(frame());
  ASSERT_TRUE(frame(clickOn(g(), 330)));
  EXPECT_EQ(g().message, "");

  server([](online::Session& s) { fightOn(online::sessionProbe(s).state, true); });
  ASSERT_TRUE(frame());
  ASSERT_TRUE(frame(clickOn(g(), 335)));
  EXPECT_EQ(g().message, "");
  // With a spell selected, the same click on 335 that was a move before now becomes a cast.
  g().fight.Selected = 17;
  ASSERT_TRUE(frame(clickOn(g(), 335)));
  EXPECT_EQ(g().message, "");
  EXPECT_EQ(g().fight.Selected, -1) << "a cast drops the selected spell";
  const std::string sent = written();
  // Cell 335 is one step from 320 in direction 1, so the path holds a single encoded step.
  const std::string move = "GA001" + online::EncodeStep(1, 335);
  // Each search starts where the previous packet was found, so the packets must appear in the
  // order place, move, cast.
  size_t at = 0;
  for (const std::string& p : {std::string("Gp330"), move, std::string("GA30017;335")}) {
    const size_t found = sent.find(online::wire({p}), at);
    EXPECT_NE(found, std::string::npos) << p << " in " << sent;
    if (found != std::string::npos) at = found;
  }
}

TEST_F(onlineWorld, TheAutomaticEndOfTurnSendsIt) {
  g().menu.general.AutoEndTurn = true;
  ASSERT_TRUE(frame());
  // The own turn with nothing left to do.
  server([](online::Session& s) {
    fightOn(online::sessionProbe(s).state, true);
    online::Fighter& f = online::sessionProbe(s).state.combat().Fighters[self];
    // Both AP and MP are zero, which leaves the fighter no action and lets the turn pass by
    // itself.
    f.AP = 0;
    f.MP = 0;
  });
  ASSERT_TRUE(frame());
  clock.Advance(1500ms);
  ASSERT_TRUE(frame());
  EXPECT_EQ(g().message, "Plus aucune action possible : tour passé automatiquement.");
  EXPECT_NE(written().find(online::wire({"Gt"})), std::string::npos);
}

// The hovered cell's preview is asked once per spell, cell and board
// state, and the answer is read from the frame's snapshot.
TEST_F(onlineWorld, CastPreviewIsAskedOnceAndReadFromTheSnapshot) {
  g().fightRules = spellRules();
  ASSERT_TRUE(frame());
  server([](online::Session& s) { fightWithSpell(s, true); });
  ASSERT_TRUE(frame());
  g().fight.Selected = 17;
  window::Input over = clickOn(g(), 335);
  // Keeps the pointer position but takes the click away, because a click with the spell selected
  // would cast it.
  over.Clicked = false;
  for (int k = 0; k < 3; ++k) ASSERT_TRUE(frame(over));
  EXPECT_EQ(g().walk.hover, 335);
  server([](online::Session& s) {
    online::Combat& c = online::sessionProbe(s).state.combat();
    c.Preview.Spell = 17;
    c.Preview.Cell = 335;
    // The answer is tied to the board's current revision as well as to spell and cell.
    c.Preview.Revision = c.Revision;
    c.Preview.Ready = true;
    c.Preview.Hits[-1] = {.DamageMin = 8, .DamageMax = 12, .HealMin = 0, .HealMax = 0, .AP = 2, .MP = 0};
  });
  ASSERT_TRUE(frame(over));
  const auto hits = g().fightServer->PreviewFor(g().state, 17, 335);
  ASSERT_TRUE(hits);
  // Parts that are zero are left out of the text: damage 8 to 12 and 2 AP are shown, healing and
  // MP are not.
  EXPECT_EQ(hits->at(-1).Text(), "-8–12 PV  -2 PA");
  // The neighbouring cell 336 gets no result, so an answer for 335 cannot be shown for another
  // cell.
  EXPECT_FALSE(g().fightServer->PreviewFor(g().state, 17, 336));
  const std::string sent = written();
  // Three hovering frames before the answer and one after it together send a single request.
  EXPECT_EQ(nativetest::countOf(sent, "Gy17|335"), 1u) << sent;
}

// Offline the board refuses every click: nothing would carry it.
TEST(OfflineFight, NoSessionNoFightRequests) {
  game g;
  // Without a session neither request interface is set, the opposite of what
  // BoardClicksPlaceMoveAndCast asserts at its start.
  g.attachSession(nullptr);
  EXPECT_FALSE(g.fightServer);
  EXPECT_FALSE(g.combatServer);
}

}  // namespace
