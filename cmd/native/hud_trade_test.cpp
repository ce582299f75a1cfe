// The exchange hooks on the HUD side's records without a session: what an opening
// exchange window resets and closes, the invitation sound, and the chat
// while an exchange window holds the screen.
#include <gtest/gtest.h>

#include <functional>

#include "cmd/native/actor_popup.h"
#include "cmd/native/chat_line.h"
#include "cmd/native/game_parts_test_support.h"
#include "cmd/native/hud_cascade.h"
#include "cmd/native/hud_input.h"
#include "cmd/native/hud_shell.h"
#include "cmd/native/hud_test_support.h"
#include "cmd/native/open_windows.h"
#include "native/world/audio_test_support.h"

namespace {

using npcSet = std::function<void(online::NPC&)>;

window::Input stageInput(double u = 100, double o = -100) { return nativetest::bannerPoint(u, o); }

// The helpers return setters instead of filled records, so a case can apply one to the record
// before and another to the record now. They capture by value because they run after the helper
// has returned.
npcSet market(int64_t actor, bool selling = false) {
  return [=](online::NPC& n) {
    n.Auction.Open = true;
    n.Auction.Actor = actor;
    n.Auction.Selling = selling;
  };
}
npcSet coopWindow(int64_t skill) {
  return [=](online::NPC& n) {
    n.Coop.Open = true;
    n.Coop.Skill = skill;
  };
}
// Both stages keep Actor 7 and swap one flag for the other, so going from trading(true) to
// trading(false) is the same trade moving on from its invitation to its window.
npcSet trading(bool invite) {
  return [=](online::NPC& n) {
    n.Actor = 7;
    n.TradeInvite = invite;
    n.PlayerTrade = !invite;
  };
}

// tradeOpened compares the record it is handed with the one now in the state. A case counts as an
// opening when a window appears or turns into another one, such as actor -5 to -6 or skill 1 to 2;
// an unchanged market or an accepted trade does not.
TEST(TradeOpened, ExclusiveChecksAndWhatTheyClose) {
  struct testCase {
    const char* name;
    npcSet before, now;
    bool opened;
  } cases[] = {
      {"nothing", [](online::NPC&) {}, [](online::NPC&) {}, false},
      {"a market opens", [](online::NPC&) {}, market(-5), true},
      {"a market stays open", market(-5), market(-5), false},
      {"the market of another NPC", market(-5), market(-6), true},
      {"the market switches to selling", market(-5), market(-5, true), true},
      {"a co-op invitation", [](online::NPC&) {},
       [](online::NPC& n) {
         n.Coop.Invite = true;
         n.Coop.Peer = 3;
       },
       true},
      {"a co-op window of another skill", coopWindow(1), coopWindow(2), true},
      {"the crafter directory", [](online::NPC&) {}, [](online::NPC& n) { n.CrafterList.Open = true; }, true},
      {"a workshop", [](online::NPC&) {}, [](online::NPC& n) { n.Craft.Open = true; }, true},
      {"a player trade", [](online::NPC&) {}, trading(true), true},
      {"a player trade going on", trading(true), trading(false), false},
  };
  for (const testCase& c : cases) {
    gameParts g;
    online::NPC before;
    c.before(before);
    c.now(g.state.npc());
    g.ui.panel.Kind = "stats";
    g.ui.typing = true;
    // What an opening closes is set beforehand. The last check joins five flags with or: on an
    // opening it proves that each of them was reset, otherwise just that something was left
    // standing.
    g.atlasMap.Open = g.social.Open = g.ui.popup.Open = true;
    g.actorMenu.actor = 4;
    g.aim.ID = 9;
    EXPECT_EQ(tradeOpened(g.windows, before), c.opened) << c.name;
    EXPECT_EQ(g.ui.panel.Kind.empty(), c.opened) << c.name;
    EXPECT_EQ(g.atlasMap.Open || g.social.Open || g.ui.popup.Open || g.actorMenu.actor != 0 || g.aim.ID != 0, !c.opened)
        << c.name;
  }
}

TEST(TradeOpened, ResetsTheWindowThatOpenedAndNoOther) {
  struct testCase {
    const char* name;
    npcSet now;
    bool errorCleared, coopCleared, filterReset;
  } cases[] = {
      {"a market", market(-5), true, false, false},
      {"a market and a co-op window at once",
       [](online::NPC& n) {
         // The market decides here: with both windows open, the co-op payment flag and the trade
         // filter stay as they were, although a co-op window by itself clears them in the next
         // case.
         market(-5)(n);
         coopWindow(2)(n);
       },
       true, false, false},
      {"a co-op window", coopWindow(2), true, true, true},
      {"the crafter directory", [](online::NPC& n) { n.CrafterList.Open = true; }, true, false, false},
      {"a workshop", [](online::NPC& n) { n.Craft.Open = true; }, true, false, true},
      {"a player trade", trading(false), false, false, false},
  };
  for (const testCase& c : cases) {
    gameParts g;
    g.npc.errorText = "refusé";
    g.npc.coop.pay = true;
    // Category 7 differs from the 3 a reset puts back, so an untouched filter and a reset one
    // can't be confused.
    g.npc.trade.state.filters[1].category = 7;
    c.now(g.state.npc());
    ASSERT_TRUE(tradeOpened(g.windows, {})) << c.name;
    EXPECT_EQ(g.npc.errorText.empty(), c.errorCleared) << c.name;
    EXPECT_EQ(!g.npc.coop.pay, c.coopCleared) << c.name;
    EXPECT_EQ(g.npc.trade.state.filters[1].category == 3, c.filterReset) << c.name;
  }
}

TEST(TradeOpened, OnlyAnIncomingInvitationRings) {
  base::FakeClock clock;
  worldtest::recordedAudio heard(clock);
  gameParts g;
  g.audio = heard.engine();
  online::NPC none;
  g.state.npc().Coop.Invite = true;
  g.state.npc().Coop.Peer = 3;
  ASSERT_TRUE(tradeOpened(g.windows, none)) << "an outgoing invitation";
  // The copies stand for the previous frame's record. Turning Incoming on counts as an opening of
  // its own against the outgoing copy, while comparing the state with its own copy yields nothing.
  online::NPC outgoing = g.state.npc();
  g.state.npc().Coop.Incoming = true;
  ASSERT_TRUE(tradeOpened(g.windows, outgoing)) << "now incoming";
  const online::NPC incoming = g.state.npc();
  EXPECT_FALSE(tradeOpened(g.windows, incoming)) << "the next frame";
  // Three calls leave a single 696: the outgoing invitation and the repeated frame add no sound.
  EXPECT_EQ(heard.ids(1), (std::vector<int64_t>{696}));
}

TEST(TradeChat, RulesByWindow) {
  window::Input enter = stageInput();
  enter.Pressed.Add(window::key::Enter);
  window::Input typed = stageInput();
  typed.Text = "abc";
  // Point (100, 120) is pixel (100, 547), ten above the bottom of the 557 pixel stage, where the
  // chat prompt lies.
  window::Input promptClick = stageInput(100, 120);
  promptClick.Clicked = true;

  {
    gameParts g;
    g.state.npc().Craft.Open = true;
    g.chat.tradeInput(100, -100, typed);
    EXPECT_EQ(g.ui.draft, "") << "a workshop keeps the keys until the prompt is clicked";
    // The owner is rebuilt from the input before the call, so the Keys check afterwards shows
    // whether tradeInput claimed the keys of this very frame.
    g.owner = ui::Capture(enter);
    g.chat.tradeInput(100, -100, enter);
    EXPECT_FALSE(g.ui.typing);
    EXPECT_TRUE(g.owner.Keys(&g.npc)) << "until then Enter is the workshop's";
    g.chat.tradeInput(100, 120, promptClick);
    EXPECT_TRUE(g.ui.typing);
    g.owner = ui::Capture(typed);
    g.chat.tradeInput(100, -100, typed);
    EXPECT_EQ(g.ui.draft, "abc");
    EXPECT_FALSE(g.owner.Keys(&g.npc)) << "typed keys stay away from the workshop";
  }
  {
    gameParts g;
    g.state.npc().Actor = 7;
    g.state.npc().PlayerTrade = true;
    g.chat.tradeInput(100, -100, enter);
    EXPECT_TRUE(g.ui.typing) << "in a player trade Enter opens the line";
    EXPECT_EQ(g.message, "") << "the same Enter sends nothing";
    // The line is open now, so the text goes into the draft and the next Enter submits it. Without
    // a session that ends in the offline notice, and the draft is emptied all the same.
    g.chat.tradeInput(100, -100, typed);
    g.chat.tradeInput(100, -100, enter);
    EXPECT_EQ(g.message, "Hors ligne");
    EXPECT_FALSE(g.ui.typing);
    EXPECT_EQ(g.ui.draft, "");
  }
}

TEST(TradeChat, TheCascadeConsumesTheFrame) {
  gameParts g;
  ASSERT_TRUE(g.batch.Pack());
  g.state.npc().Actor = 7;
  g.state.npc().PlayerTrade = true;
  window::Input in = stageInput();
  in.Pressed.Add(window::key::C);
  g.owner = ui::Capture(in);
  auto took = cascadeInput(g.cascade, in);
  ASSERT_TRUE(took);
  EXPECT_TRUE(took->consumed);
  ASSERT_TRUE(took->layer);
  EXPECT_EQ(took->layer->name, "exchange");
  EXPECT_EQ(g.ui.panel.Kind, "") << "no shortcut key while trading";
}

}  // namespace
