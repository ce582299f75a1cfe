#include <gtest/gtest.h>

#include "cmd/native/game.h"
#include "native/board/board_test_support.h"

namespace {

TEST(OpenWindows, ClosedWaypointWindowClosesALocatedWorldMap) {
  game g;
  g.state.Map = 10340;
  g.atlasMap.Open = true;
  g.atlasMap.travel = {true, 10340, false, 7};
  g.drawWindows(false);
  EXPECT_FALSE(g.atlasMap.Open);
  EXPECT_EQ(g.atlasMap.travel.origin, 0);

  g.atlasMap.Open = true;
  g.drawWindows(false);
  EXPECT_TRUE(g.atlasMap.Open);
}

TEST(OpenWindows, WaypointWindowOfAnotherKindOrMapStartsANewView) {
  struct testCase {
    int64_t origin;
    bool relais;
    bool reset;
  } cases[] = {{10340, false, false}, {10341, false, true}, {10340, true, true}};
  for (const testCase& c : cases) {
    game g;
    g.state.Map = 10340;
    g.state.Portail.Open = true;
    g.atlasMap.Open = true;
    g.atlasMap.travel = {true, c.origin, c.relais, 7};
    g.drawWindows(false);
    EXPECT_EQ(g.atlasMap.Open, !c.reset) << c.origin << c.relais;
    EXPECT_EQ(g.atlasMap.travel.located, !c.reset);
    EXPECT_EQ(g.atlasMap.travel.origin, 10340);
    EXPECT_FALSE(g.atlasMap.travel.relais);
  }
}

TEST(OpenWindows, MessagesMoveToTheStatusLine) {
  game g;
  g.fight.Message = "fight";
  g.drawWindows(false);
  EXPECT_EQ(g.message, "fight");
  g.fight.Message = "fight";
  g.ui.panel.Message = "panel";
  g.drawWindows(false);
  EXPECT_EQ(g.message, "panel");
  EXPECT_TRUE(g.fight.Message.empty());
  EXPECT_TRUE(g.ui.panel.Message.empty());

  g.atlasMap.Open = true;
  g.atlasMap.Message = "carte";
  g.fight.Message = "fight";
  g.drawWindows(false);
  EXPECT_EQ(g.message, "carte");
  EXPECT_EQ(g.fight.Message, "fight");
}

TEST(OpenWindows, ActorMenuHidesEveryOtherWindow) {
  game g;
  g.duelID = 5;
  g.fight.Message = "fight";
  g.atlasMap.Message = "carte";
  g.atlasMap.Open = true;
  g.drawWindows(false);
  EXPECT_TRUE(g.message.empty());
  EXPECT_TRUE(g.atlasMap.Open);
}

TEST(OpenWindows, UnavailableSpellIsDeselected) {
  struct testCase {
    const char* name;
    window::Input in;
    bool shown;
  } cases[] = {
      {"quiet", {}, false},
      {"click", [] {
         window::Input in;
         in.Clicked = true;
         return in;
       }(), true},
      {"slot key", [] {
         window::Input in;
         in.Pressed.Add('3');
         return in;
       }(), true},
  };
  for (const testCase& c : cases) {
    game g;
    // No spell is known: spell 4 cannot be cast.
    g.state = board::ownTurn(300);
    g.fight.Selected = 4;
    g.prev = c.in;
    g.drawWindows(false);
    EXPECT_EQ(g.fight.Selected, -1) << c.name;
    EXPECT_EQ(g.message, c.shown ? "Sort inconnu" : "") << c.name;
  }
}

TEST(ShortcutSlot, KeysToSlots) {
  auto slot = [](std::initializer_list<int64_t> held, std::initializer_list<int64_t> pressed) {
    window::Input in;
    for (int64_t k : held) in.Keys.Add(k);
    for (int64_t k : pressed) in.Pressed.Add(k);
    return ShortcutSlot(in);
  };
  EXPECT_EQ(slot({}, {222}), 0);
  EXPECT_EQ(slot({window::key::Control}, {222}), -1);
  EXPECT_EQ(slot({}, {'1'}), 1);
  EXPECT_EQ(slot({}, {'7'}), 7);
  EXPECT_EQ(slot({window::key::Control}, {'1'}), 8);
  EXPECT_EQ(slot({window::key::Control}, {'7'}), 14);
  EXPECT_EQ(slot({}, {'8'}), -1);
  EXPECT_EQ(slot({window::key::Shift}, {'1'}), -1);
  EXPECT_EQ(slot({window::key::Alt}, {'1'}), -1);
  EXPECT_EQ(slot({}, {'1', 13}), -1);
  EXPECT_EQ(slot({}, {'1', 27}), -1);
  EXPECT_EQ(slot({}, {}), -1);
  window::Input right;
  right.Right = true;
  right.Pressed.Add('2');
  EXPECT_EQ(ShortcutSlot(right), -1);
}

}  // namespace
