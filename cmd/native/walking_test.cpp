/*
 * Drives the world screen's click dispatch without a window: the tests fill the records a click
 * reads (hovered cell, target, preview path, snapshot), call the dispatch, then check those
 * records and the requests that went out. bareWorld is the offline case, and liveWorld adds a
 * session on a scripted server. A live world has two states, the snapshot in g.state and the
 * session's own, and some tests change just one of them to show which one decides. The fight casts
 * go to a recorder instead of a session.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cmd/native/click_dispatch.h"
#include "cmd/native/hud_shell.h"
#include "cmd/native/map_scene.h"
#include "cmd/native/world_camera.h"
#include "cmd/native/world_walk.h"
#include "native/board/board_test_support.h"
#include "native/online/cells.h"
#include "native/online/session_test_support.h"
#include "testkit/open_map.h"

namespace {

constexpr int W = 15;
constexpr int64_t self = online::sessionFixture::self;
const base::Time now(1'700'000'000'000'000'000, 50'000'000'000);

// The records the click dispatch works on, as the program holds them; the
// actor menu's hook keeps the actor and the pointer it opened at.
struct clickWorld {
  mapScene scene;
  playerWalk walk;
  worldCamera camera;
  online::State state;
  std::unique_ptr<online::Session> session;
  int64_t target = 0;
  online::Item aim;
  std::string message;
  fightui::UI fight;
  board::rules fightRules;
  board::CombatSession* combatServer = nullptr;
  skillmenu::Menu scenery;
  npcui::UI npc;
  hudShell ui;
  window::Input prev;
  int64_t duelID = 0;
  double duelX = 0;
  double duelY = 0;
  // Declared last because it is built from the members above; it sees later changes to them, such
  // as a combatServer set by a test. Its hook captures this, so a clickWorld must stay where it
  // was built: a copied hook would still write to the original.
  clickDispatch clicks{scene,
                       walk,
                       state,
                       session,
                       target,
                       aim,
                       message,
                       fight,
                       fightRules,
                       combatServer,
                       scenery,
                       npc,
                       ui,
                       prev,
                       [this](int64_t actor) {
                         duelID = actor;
                         duelX = double(prev.X);
                         duelY = double(prev.Y);
                       },
                       [](const online::Actor&) {}};
};

// The click's records standing on cell 61 (row 2, column 3) of an open
// map, offline.
struct bareWorld {
  bareWorld() {
    g.scene.world = testkit::OpenMap(W, 17, 7);
    g.walk.pos = 61;
    // Zoom has to be set before frameMap, which multiplies the scale by it: the default 0 would
    // give scale 0. A 15 by 17 map measures 53 * 14 = 742 by 27 * 16 = 432 map units, so this view
    // gives scale 1 and origin (0, 0).
    g.camera.zoom = 1;
    g.camera.frameMap(g.scene.world, 742, 432);
  }
  clickWorld g;
};

// The same with a live session on the scripted server: the own actor 7
// stands on cell 61, in the snapshot and in the live state.
struct liveWorld : bareWorld {
  liveWorld() {
    live.onMap(7, 61);
    live.live().Actors[self].Kind = 1;
    // The snapshot is copied once the own actor is complete. Self is then set on both sides,
    // because a change to one state does not reach the other.
    g.state = live.live();
    g.state.Self = self;
    live.live().Self = self;
    g.session = std::move(live.session);
  }
  // Another actor, in both states.
  void addActor(int64_t id, int64_t kind, int64_t cell) {
    online::Actor a;
    a.ID = id;
    a.Kind = kind;
    a.Cell = cell;
    g.state.Actors[id] = a;
    // The session's state is guarded by its mutex; g.state belongs to the test and needs no lock.
    std::lock_guard lock(online::sessionProbe(*g.session).mu);
    online::sessionProbe(*g.session).state.Actors[id] = a;
  }
  // Everything the client wrote; closes the session.
  std::string written() {
    (void)g.session->Close();
    // The session is closed before the server's record is checked and read, so call this once,
    // after the last click.
    EXPECT_TRUE(live.server.Done().empty());
    return live.server.Received(0);
  }
  online::sessionFixture live;
};

// The preview path starts with the cell the player stands on, and the route is the rest: {61, 62,
// 63} gives {62, 63}. A path of one cell gives no route and no message, while an empty one is
// refused with a text. The old message goes in all three cases.
TEST(Clicks, OfflineWalksThePreview) {
  struct testCase {
    const char* name;
    std::vector<int> preview;
    std::vector<int> route;
    std::string message;
  } cases[] = {
      {"a path", {61, 62, 63}, {62, 63}, ""},
      {"no path", {}, {}, "Chemin inaccessible"},
      {"already there", {61}, {}, ""},
  };
  for (const testCase& c : cases) {
    bareWorld w;
    w.g.message = "old";
    w.g.walk.preview.path = c.preview;
    w.g.target = 9;  // offline an actor under the pointer changes nothing
    w.g.clicks.click(now);
    EXPECT_EQ(w.g.walk.route, c.route) << c.name;
    EXPECT_EQ(w.g.message, c.message) << c.name;
    if (!c.route.empty()) {
      EXPECT_EQ(w.g.walk.step, now) << c.name;
    }
  }
}

TEST(Clicks, OnlineWalkWaitsForTheServer) {
  liveWorld w;
  w.g.walk.hover = 63;
  // previewWalk turns the hovered cell into the path that click then sends, so it has to run
  // first.
  w.g.clicks.previewWalk();
  w.g.clicks.click(now);
  EXPECT_TRUE(w.g.state.Moving);
  EXPECT_EQ(w.g.walk.route, (std::vector<int>{62, 63}));
  // The route is filled at once, but the click itself does not move the player: pos is still 61.
  EXPECT_EQ(w.g.walk.pos, 61);
  EXPECT_EQ(w.written(), online::wire({"GA001" + online::EncodeStep(0, 62) + online::EncodeStep(0, 63)}));
}

TEST(Clicks, RefusedWalkShowsTheSessionsText) {
  liveWorld w;
  {
    std::lock_guard lock(online::sessionProbe(*w.g.session).mu);
    // Only the session's own state is marked as moving. The snapshot still says the player stands,
    // so the refusal comes from the session's request, and neither the route nor the snapshot may
    // change after it.
    online::sessionProbe(*w.g.session).state.Moving = true;
  }
  w.g.walk.preview.path = {61, 62};
  w.g.clicks.click(now);
  EXPECT_EQ(w.g.message, "movement pending");
  EXPECT_TRUE(w.g.walk.route.empty());
  EXPECT_FALSE(w.g.state.Moving);
}

TEST(Clicks, ActorsOpenTheirMenusOrAreWalkedTo) {
  struct testCase {
    const char* name;
    int64_t kind;
    int64_t id;
    int64_t duel;
    int64_t npcMenu;
    bool walks;
  } cases[] = {
      {"another player: actor menu", 1, 8, 8, 0, false},
      {"an NPC that sells: its action menu", online::KindNPC, -5, 0, -5, false},
      {"a monster group: walk to it", online::KindMonsterGroup, -6, 0, 0, true},
  };
  for (const testCase& c : cases) {
    liveWorld w;
    w.addActor(c.id, c.kind, 63);
    w.g.prev.X = 321;
    w.g.prev.Y = 123;
    w.g.walk.hover = 63;
    w.g.target = c.id;
    // Makes the NPC a seller, which gives it an action menu. Without this entry the same click on
    // actor -5 sends DC-5, as APlainNPCIsTalkedTo shows.
    w.g.npc.shops[0] = true;
    w.g.clicks.previewWalk();
    w.g.clicks.click(now);
    EXPECT_EQ(w.g.duelID, c.duel) << c.name;
    if (c.duel != 0) {
      // X and Y differ so that swapped pointer coordinates would show.
      EXPECT_EQ(w.g.duelX, 321) << c.name;
      EXPECT_EQ(w.g.duelY, 123) << c.name;
    }
    EXPECT_EQ(w.g.npc.menu, c.npcMenu) << c.name;
    EXPECT_EQ(w.g.walk.route.empty(), !c.walks) << c.name;
    if (c.walks) {
      EXPECT_EQ(w.g.walk.route.back(), 63) << c.name;
    }
  }
}

// A click on an NPC that neither sells nor barters talks to it at once,
// through the NPC windows' requests, on the live session.
TEST(Clicks, APlainNPCIsTalkedTo) {
  liveWorld w;
  w.addActor(-5, online::KindNPC, 63);
  w.g.walk.hover = 63;
  w.g.target = -5;
  w.g.clicks.previewWalk();
  w.g.clicks.click(now);
  EXPECT_EQ(w.g.npc.menu, 0);
  EXPECT_EQ(w.g.message, "");
  EXPECT_EQ(w.written(), online::wire({"DC-5"}));
}

// The target stays 0 in both rounds, so hovering the own cell 61 is enough to open the own menu.
// On cell 62 the ready preview path must not become a walk.
TEST(Clicks, ATombOnlyOpensItsOwnMenu) {
  for (int hovered : {61, 62}) {
    liveWorld w;
    w.g.state.Actors[self].Tomb = true;
    w.g.walk.hover = hovered;
    w.g.walk.preview.path = {61, 62};
    w.g.clicks.click(now);
    EXPECT_EQ(w.g.duelID, hovered == 61 ? self : 0) << hovered;
    EXPECT_TRUE(w.g.walk.route.empty()) << hovered;
  }
}

// Actor 8 is under the pointer and would open its menu for a living player; for a ghost the click
// follows the preview to cell 62 instead.
TEST(Clicks, AGhostWalksAndDoesNothingElse) {
  liveWorld w;
  w.g.state.Actors[self].SoulReleased = true;
  w.addActor(8, 1, 62);
  w.g.target = 8;
  w.g.walk.preview.path = {61, 62};
  w.g.clicks.click(now);
  EXPECT_EQ(w.g.duelID, 0);
  EXPECT_EQ(w.g.walk.route, (std::vector<int>{62}));
}

TEST(Clicks, FightBoardClicks) {
  board::fightBoard fb;
  bareWorld w;
  w.g.fightRules = fb.r;
  w.g.scene.world = fb.m;
  w.g.state = fb.s;
  w.g.walk.hover = int(board::fightBoard::at(7, 1));

  // The two clicks build on each other: the first, without a combat server, is refused and keeps
  // the spell selected, so the second can cast it once the recorder is set.
  w.g.fight.Selected = board::fightBoard::spell;
  w.g.clicks.click(now);
  EXPECT_EQ(w.g.message, "case invalide") << "no fight requests offline";
  EXPECT_EQ(w.g.fight.Selected, board::fightBoard::spell);

  board::recorder server;
  w.g.combatServer = &server;
  w.g.clicks.click(now);
  EXPECT_EQ(w.g.message, "");
  EXPECT_EQ(server.sent,
            (std::vector<std::string>{base::Sprintf("GA300%d;%d", board::fightBoard::spell, w.g.walk.hover)}));
  EXPECT_EQ(w.g.fight.Selected, -1) << "a cast clears the selected spell";
  EXPECT_TRUE(w.g.walk.route.empty());
}

// The request reads OU, the item, the actor and the cell. Player mode fills in the actor and sends
// -1 as the cell; cell mode sends 0 as the actor and ignores the target, so actor 8 on cell 65
// gives OU55|0|65. With target 0, hovering the own cell 61 means the player, actor 7.
TEST(TargetItem, PlayerAndCellModes) {
  constexpr int64_t item = 55;
  struct testCase {
    const char* name;
    std::string mode;
    int hovered;
    int64_t target;
    std::string message;
    std::string sent;  // empty: nothing, the item stays aimed
  } cases[] = {
      {"player on empty ground", "player", 65, 0, "Choisissez un personnage.", ""},
      {"player on the own cell", "player", 61, 0, "", "OU55|7|-1"},
      {"player on another player", "player", 65, 8, "", "OU55|8|-1"},
      {"player on a monster", "player", 65, -6, "Choisissez un personnage.", ""},
      {"cell", "cell", 65, 8, "", "OU55|0|65"},
      {"cell off the map", "cell", 5000, 0, "", ""},
      {"no target mode", "", 65, 8, "", ""},
  };
  for (const testCase& c : cases) {
    liveWorld w;
    {
      // The lock ends with this block, because addActor takes the same mutex again on this thread.
      std::lock_guard lock(online::sessionProbe(*w.g.session).mu);
      online::sessionProbe(*w.g.session)
          .state.Items.push_back({.ID = item, .Template = 900, .Quantity = 1, .Slot = -1, .Effects = ""});
    }
    w.addActor(8, 1, 65);
    w.addActor(-6, online::KindMonsterGroup, 65);
    w.g.aim = {.ID = item, .Template = 900, .Quantity = 1, .Slot = -1, .Effects = ""};
    w.g.walk.hover = c.hovered;
    w.g.target = c.target;
    w.g.clicks.useAim(c.mode);
    EXPECT_EQ(w.g.message, c.message) << c.name;
    // A sent request clears the aim; whatever sends nothing keeps it, so the player can choose
    // again.
    EXPECT_EQ(w.g.aim.ID, c.sent.empty() ? item : 0) << c.name;
    EXPECT_EQ(w.written(), c.sent.empty() ? "" : online::wire({c.sent})) << c.name;
  }
}

TEST(TargetItem, NothingOfflineInAFightOrWithAnNPC) {
  bareWorld offline;
  offline.g.aim.ID = 55;
  offline.g.walk.hover = 65;
  offline.g.clicks.useAim("cell");
  EXPECT_EQ(offline.g.aim.ID, 55);

  liveWorld fighting;
  // Active is set in the snapshot alone, and that is enough to hold back a use that cell mode
  // otherwise sends for cell 65.
  fighting.g.state.combat().Active = true;
  fighting.g.aim.ID = 55;
  fighting.g.walk.hover = 65;
  fighting.g.clicks.useAim("cell");
  EXPECT_EQ(fighting.g.aim.ID, 55);
  EXPECT_EQ(fighting.written(), "");
}

// Pointing at a fighter in the timeline acts as pointing at its cell on the map: hover and target
// follow it. A click casts the selected spell in the own turn, and otherwise opens the fighter's
// information.
TEST(Picking, TimelineFighters) {
  board::fightBoard fb;
  struct testCase {
    const char* name;
    int64_t selected;
    bool ownTurn;
    bool casts;
  } cases[] = {
      {"spell in the own turn", board::fightBoard::spell, true, true},
      {"no spell selected", -1, true, false},
      {"another fighter's turn", board::fightBoard::spell, false, false},
  };
  for (const testCase& c : cases) {
    bareWorld w;
    w.g.fightRules = fb.r;
    w.g.scene.world = fb.m;
    w.g.state = fb.s;
    const int64_t enemy = 2, at = board::fightBoard::at(8, 1);
    board::addFighter(w.g.state, enemy, at, 1);
    w.g.state.Actors[enemy].ID = enemy;
    // The actor stands on the same cell as the fighter entry, so both records agree on where the
    // hover belongs.
    w.g.state.Actors[enemy].Cell = at;
    if (!c.ownTurn) w.g.state.combat().Turn = enemy;
    w.g.fight.Selected = c.selected;
    board::recorder server;
    w.g.combatServer = &server;
    w.g.clicks.timeline(enemy, false, now);
    EXPECT_EQ(w.g.walk.hover, at) << c.name;
    EXPECT_EQ(w.g.target, enemy) << c.name;
    w.g.clicks.timeline(enemy, true, now);
    EXPECT_EQ(server.sent.size(), c.casts ? 1u : 0u) << c.name;
    EXPECT_EQ(w.g.ui.infos.ID, c.casts ? 0 : enemy) << c.name;
  }
}

}  // namespace
