/*
 * Runs drawWindows on a set of game parts without a session and checks which window gets the frame
 * and its input. The fight screen serves as the probe: with an unknown spell selected, a click
 * that reaches it leaves a refusal in the message, while a held click leaves none. Other tests
 * follow the world map's travel state and the way outcomes change the status line and the open
 * panel.
 */
#include <gtest/gtest.h>

#include <functional>

#include "cmd/native/actor_popup.h"
#include "cmd/native/game_parts_test_support.h"
#include "cmd/native/hud_cascade.h"
#include "cmd/native/hud_host.h"
#include "cmd/native/hud_input.h"
#include "cmd/native/hud_shell.h"
#include "cmd/native/open_windows.h"
#include "native/board/board_test_support.h"

namespace {

// The first frame closes the map because it was opened from a travel window that is no longer up,
// and clears the origin. With the origin at 0 the map is an ordinary one, so reopening it lasts
// through the next frame.
TEST(OpenWindows, ClosedWaypointWindowClosesALocatedWorldMap) {
  gameParts g;
  g.state.Map = 10340;
  g.atlasMap.Open = true;
  g.atlasMap.travel.located = 10340;
  g.atlasMap.travel.origin = 10340;
  drawWindows(g.windows, g.clicks, false);
  EXPECT_FALSE(g.atlasMap.Open);
  EXPECT_EQ(g.atlasMap.travel.origin, 0);

  g.atlasMap.Open = true;
  drawWindows(g.windows, g.clicks, false);
  EXPECT_TRUE(g.atlasMap.Open);
}

TEST(OpenWindows, OutcomesReachTheGame) {
  gameParts g;
  g.host.apply({.Status = "carte", .Whisper = "", .Open = {"inventory"}, .Close = {}});
  EXPECT_EQ(g.message, "carte");
  EXPECT_EQ(g.ui.panel.Kind, "inventory");
  g.host.apply({.Status = "", .Whisper = "", .Open = {}, .Close = {"spells"}});
  EXPECT_EQ(g.message, "carte") << "an empty status keeps the line";
  EXPECT_EQ(g.ui.panel.Kind, "inventory") << "another kind stays open";
  g.host.apply({.Status = "", .Whisper = "", .Open = {}, .Close = {"inventory"}});
  EXPECT_TRUE(g.ui.panel.Kind.empty());
}

// The exclusive windows hide the fight screen: its refusal is not shown.
TEST(OpenWindows, ExclusiveWindowsHideTheFightScreen) {
  struct testCase {
    const char* name;
    std::function<void(gameParts&)> open;
    bool refused;
  } cases[] = {
      {"nothing", [](gameParts&) {}, true},
      {"actor menu", [](gameParts& g) { g.actorMenu.actor = 5; }, false},
      {"world map", [](gameParts& g) { g.atlasMap.Open = true; }, false},
      {"contacts", [](gameParts& g) { g.social.Open = true; }, false},
      {"npc menu", [](gameParts& g) { g.npc.menu = 9; }, false},
  };
  for (const testCase& c : cases) {
    gameParts g;
    g.state = board::ownTurn(300);
    // Spell 4 is not one the fight screen knows, so a click it receives gives "Sort inconnu". The
    // exclusive windows make drawWindows return before the fight screen's frame, and the message
    // stays empty.
    g.fight.Selected = 4;
    window::Input click;
    click.Width = 1200;
    click.Height = 900;
    click.Clicked = true;
    g.owner = ui::Capture(click);
    c.open(g);
    drawWindows(g.windows, g.clicks, false);
    EXPECT_EQ(g.message, c.refused ? "Sort inconnu" : "") << c.name;
  }
}

// A window of the HUD over the fight screen holds the click that chose an
// unavailable spell: the spell is dropped without a word.
TEST(OpenWindows, HudWindowsHoldTheFightScreensInput) {
  struct testCase {
    const char* name;
    std::function<void(gameParts&)> open;
    // The click lands on the chat's prompt line (a click elsewhere ends typing).
    bool onPrompt = false;
  } cases[] = {
      {"panel", [](gameParts& g) { g.ui.panel.Kind = "inventory"; }},
      {"chat prompt", [](gameParts& g) { g.ui.typing = true; }, true},
      {"circle menu", [](gameParts& g) { g.ui.circle.menu = true; }},
      {"main menu", [](gameParts& g) { g.menu.open = true; }},
  };
  for (const testCase& c : cases) {
    gameParts g;
    g.state = board::ownTurn(300);
    g.fight.Selected = 4;
    window::Input click;
    click.Width = 800;
    click.Height = 600;
    click.Clicked = true;
    if (c.onPrompt) {
      // The prompt's place is given in stage units, so the offset of 100 by 120 is scaled by Z and
      // moved by the stage's corner to get window pixels.
      const ui::Stage at = ui::StageFor(click.Width, click.Height);
      click.X = int64_t(at.X + 100 * at.Z);
      click.Y = int64_t(at.Y + 120 * at.Z);
    }
    c.open(g);
    // The capture must hold this click before the cascade runs, since drawWindows then reads what
    // is left of it.
    g.owner = ui::Capture(click);
    ASSERT_TRUE(cascadeInput(g.cascade, click)) << c.name;
    // The last argument is false even for the open panel, so the hold has to come from the
    // windows' own state or from what the cascade took. For the main menu it is the cascade, as
    // drawWindows does not look at that menu.
    drawWindows(g.windows, g.clicks, false);
    EXPECT_EQ(g.fight.Selected, -1) << c.name;
    EXPECT_EQ(g.message, "") << c.name;
  }
}

}  // namespace
