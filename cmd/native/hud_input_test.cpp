// The HUD input cascade on the HUD side's records without a session: for each
// situation, set through the records' own fields, which layer took the
// frame, whether the input was consumed, what changed and what the other
// layers see of the input.
#include <gtest/gtest.h>

#include <functional>

#include "cmd/native/actor_popup.h"
#include "cmd/native/game_parts_test_support.h"
#include "cmd/native/hud_cascade.h"
#include "cmd/native/hud_host.h"
#include "cmd/native/hud_input.h"
#include "cmd/native/hud_shell.h"
#include "cmd/native/hud_test_support.h"
#include "cmd/native/item_dialogs.h"
#include "cmd/native/shell_steps.h"
#include "native/window/input_test_support.h"
#include "native/world/audio_test_support.h"
#include "testkit/screen_frame.h"

namespace {

using nativetest::bannerPoint;
// Layer pointer is null when no layer took the frame, so that case reads as an empty name. Every
// expected name in the tables is non-empty, so a frame nobody took fails the comparison instead of
// crashing on the null.
std::string_view tookBy(const hudTake& t) { return t.layer ? t.layer->name : ""; }
// The second coordinate is measured from the banner: the cases use negative values for points
// above it, such as -100 over the map, and positive ones for points on it, such as 20 on the tabs.
window::Input at(double u, double o) { return bannerPoint(u, o); }
// Sets the click flag alone on top of the position, so two cases at one point can differ just by
// hovering or clicking.
window::Input clickAt(double u, double o) {
  window::Input in = at(u, o);
  in.Clicked = true;
  return in;
}
// The default point lies above the banner, where an open character window takes the pointer. A key
// test with such a window open therefore passes its own point, as the M case does with (100, 50).
window::Input keys(std::initializer_list<int64_t> pressed, double u = 100, double o = -100) {
  window::Input in = at(u, o);
  for (int64_t k : pressed) in.Pressed.Add(k);
  return in;
}

// The fixture's parts serve the tests that run several frames on one state. The table tests build
// new parts for each case and share just the clock.
class Cascade : public testing::Test {
 protected:
  // The batch is packed before any cascade runs. A failed ASSERT here is fatal, so gtest skips the
  // test body.
  void SetUp() override {
    ASSERT_TRUE(g.batch.Pack());
    // The parts keep a pointer to the clock, not a clock of their own, so whatever it points to
    // has to live as long as they are used.
    g.clock = &clock;
  }
  gameParts g;
  base::FakeClock clock;
};

// Each row prepares the records, sends one frame and names the layer expected to take it. Rows
// that differ in one field or one coordinate pin the order between two layers, so moving a layer
// in the cascade shows up here as a changed name.
TEST_F(Cascade, LayersInTheirOrder) {
  using setup = std::function<void(gameParts&)>;
  using check = std::function<void(const gameParts&)>;
  // A layer can be named and still leave the input unconsumed: a click on the map with an item
  // aimed stops at "aimed item" with consumed false, so the click remains available to the world.
  struct testCase {
    const char* name;
    setup set;
    window::Input in;
    std::string_view layer;
    bool consumed;
    // Defaults to a check that does nothing, so rows about the layer and the consumed flag alone
    // can leave it out.
    check then = [](const gameParts&) {};
  } cases[] = {
      {"server notice",
       [](gameParts& g) {
         // A non-zero revision together with a title and a body is what makes the notice come up.
         // The heart is set as pressed beforehand to show that the notice also drops a press
         // already under way in the layers below it.
         g.state.Dialog.Revision = 1;
         g.state.Dialog.Title = "Annonce";
         g.state.Dialog.Body.Text = "ligne";
         g.ui.heartPressed = true;
       },
       clickAt(10, 10), "server notice", true, [](const gameParts& g) { EXPECT_FALSE(g.ui.heartPressed); }},
      {"main menu", [](gameParts& g) { g.menu.open = true; }, keys({window::key::Escape}), "menu", true},
      {"quantity popup over the inventory",
       [](gameParts& g) {
         // The inventory lies open beneath the popup, and the click is above the banner, where the
         // inventory would otherwise take it. The popup gets the frame and stays open.
         g.ui.panel.Kind = "items";
         g.ui.quantity.Ask(5, {}, {100, 100});
       },
       clickAt(10, -200), "quantity popup", true, [](const gameParts& g) { EXPECT_TRUE(g.ui.quantity.Open()); }},
      {"quantity popup in a fight",
       [](gameParts& g) {
         // Same window, popup and click as the row before. The running fight is the one
         // difference, and it closes the popup, which still consumes the frame in which it closes.
         g.ui.panel.Kind = "items";
         g.ui.quantity.Ask(5, {}, {100, 100});
         g.state.combat().Active = true;
       },
       clickAt(10, -200), "quantity popup", true, [](const gameParts& g) { EXPECT_FALSE(g.ui.quantity.Open()); }},
      {"aimed item, a click on the map", [](gameParts& g) { g.aim.ID = 7; }, clickAt(200, -100), "aimed item", false,
       [](const gameParts& g) { EXPECT_EQ(g.aim.ID, 7); }},
      {"aimed item, a click on the banner", [](gameParts& g) { g.aim.ID = 7; }, clickAt(200, 50), "aimed item", true,
       [](const gameParts& g) { EXPECT_EQ(g.aim.ID, 0); }},
      {"aimed item, Escape", [](gameParts& g) { g.aim.ID = 7; }, keys({window::key::Escape}), "aimed item", true,
       [](const gameParts& g) { EXPECT_EQ(g.aim.ID, 0); }},
      {"aimed item, a fight invitation",
       [](gameParts& g) {
         // No click or key is sent here: the pending invitation alone clears the aim, from 7 to 0,
         // and the frame is consumed.
         g.aim.ID = 7;
         g.state.combat().Inviter = 3;
       },
       at(200, -100), "aimed item", true, [](const gameParts& g) { EXPECT_EQ(g.aim.ID, 0); }},
      {"actor menu", [](gameParts& g) { g.actorMenu.actor = 4; }, clickAt(200, -100), "actor menu", true},
      {"a panel drag the gestures never saw is dropped",
       [](gameParts& g) {
         // The open emote popup takes the frame before the character window does, so the drag of
         // spell 101 set below is dropped and cannot remain active under another layer.
         g.ui.popup.Open = true;
         g.ui.panel.Kind = "spells";
         g.ui.panel.drag.id = 101;
         g.ui.panel.drag.spell = true;
       },
       at(600, 80), "emote popup", true, [](const gameParts& g) { EXPECT_FALSE(g.ui.panel.drag.Active()); }},
      {"a panel drag the gestures saw stays",
       [](gameParts& g) {
         // The same drag without the popup, with the pointer above the banner: the frame reaches
         // the character window and the drag survives it.
         g.ui.panel.Kind = "spells";
         g.ui.panel.drag.id = 101;
         g.ui.panel.drag.spell = true;
       },
       at(600, -100), "character window", true, [](const gameParts& g) { EXPECT_TRUE(g.ui.panel.drag.Active()); }},
      {"the player information window in a fight",
       [](gameParts& g) {
         // The window stays open for a fighter of a running fight, so the fight is active and
         // started and holds fighter 5 before the window is opened for that id. Outside a fight
         // the same window closes, as the next row shows.
         online::Combat& c = g.state.combat();
         c.Active = c.Started = true;
         c.Fighters[5].ID = 5;
         g.ui.infos.Open(5);
       },
       clickAt(500, -100), "player infos", true,
       [](const gameParts& g) {
         // Ownership is keyed by the address of a record, so the check passes the very window
         // object the cascade worked on.
         EXPECT_TRUE(holdsPointer(g.owner, &g.ui.infos));
         EXPECT_FALSE(g.owner.Pointer(&g.fight)) << "the fight screen sees a neutral input";
         EXPECT_EQ(g.ui.infos.ID, 5);
       }},
      {"the player information window closes outside fights", [](gameParts& g) { g.ui.infos.Open(5); },
       clickAt(500, -100), "above the banner", false, [](const gameParts& g) { EXPECT_EQ(g.ui.infos.ID, 0); }},
      {"the fight screen's windows", [](gameParts& g) { g.fight.leaving = true; }, clickAt(500, -100), "fight windows",
       true},
      {"a slot key on the item tab", [](gameParts& g) { g.fight.ItemBar = true; }, keys({'3'}), "quick bar", true},
      {"a slot key on the spell tab is the fight screen's", [](gameParts&) {}, keys({'3'}), "above the banner", false},
      {"circle menu", [](gameParts& g) { g.ui.circle.menu = true; }, clickAt(200, -100), "circle menu", true},
      {"contacts window", [](gameParts& g) { g.social.Open = true; }, keys({window::key::C}), "contacts", true,
       [](const gameParts& g) { EXPECT_EQ(g.ui.panel.Kind, ""); }},
      {"world map, M closes it", [](gameParts& g) { g.atlasMap.Open = true; }, keys({window::key::M}), "world map",
       true, [](const gameParts& g) { EXPECT_FALSE(g.atlasMap.Open); }},
      {"world map, its close button", [](gameParts& g) { g.atlasMap.Open = true; }, clickAt(600, 20), "world map", true,
       [](const gameParts& g) { EXPECT_FALSE(g.atlasMap.Open); }},
      {"world map, other keys do nothing", [](gameParts& g) { g.atlasMap.Open = true; }, keys({window::key::C}),
       "world map", true,
       [](const gameParts& g) {
         // C opens the "stats" window when nothing is above it. The map has to swallow the key: it
         // stays open and no window appears behind it.
         EXPECT_TRUE(g.atlasMap.Open);
         EXPECT_EQ(g.ui.panel.Kind, "");
       }},
      {"sit offline", [](gameParts&) {}, clickAt(50, 10), "header buttons", true,
       [](const gameParts& g) { EXPECT_EQ(g.message, "Hors ligne"); }},
      {"sit in a fight falls through", [](gameParts& g) { g.state.combat().Active = true; }, clickAt(50, 10), "tabs",
       true, [](const gameParts& g) { EXPECT_EQ(g.message, ""); }},
      {"chat size", [](gameParts&) {}, clickAt(10, 10), "header buttons", true,
       [](const gameParts& g) { EXPECT_TRUE(g.ui.chat.expanded); }},
      {"chat size on the raised header", [](gameParts& g) { g.ui.chat.expanded = true; }, clickAt(10, 10 - 350),
       "header buttons", true, [](const gameParts& g) { EXPECT_FALSE(g.ui.chat.expanded); }},
      {"emote popup",
       [](gameParts& g) {
         // Both a character window and the typing are active, so one click on the emote button has
         // to close the first, end the second and open the popup.
         g.ui.panel.Kind = "stats";
         g.ui.typing = true;
       },
       clickAt(30, 10), "header buttons", true,
       [](const gameParts& g) {
         EXPECT_TRUE(g.ui.popup.Open);
         EXPECT_EQ(g.ui.panel.Kind, "");
         EXPECT_FALSE(g.ui.typing);
       }},
      {"emote popup takes every other click", [](gameParts& g) { g.ui.popup.Open = true; }, clickAt(600, 80),
       "emote popup", true, [](const gameParts& g) { EXPECT_EQ(g.ui.panel.Kind, ""); }},
      {"character window, pointer above the banner", [](gameParts& g) { g.ui.panel.Kind = "stats"; },
       clickAt(200, -100), "character window", true},
      {"character window, typed keys reach the chat",
       [](gameParts& g) {
         // The pointer is over the character window but the prompt is being typed in. The text
         // goes to the prompt, so an open window does not block chatting.
         g.ui.panel.Kind = "stats";
         g.ui.typing = true;
       },
       [] {
         window::Input in = at(200, -100);
         in.Text = "ab";
         return in;
       }(),
       "prompt", true, [](const gameParts& g) { EXPECT_EQ(g.ui.draft, "ab"); }},
      {"Escape while typing",
       [](gameParts& g) {
         g.ui.typing = true;
         g.ui.draft = "salut";
       },
       keys({window::key::Escape}), "escape", true,
       [](const gameParts& g) {
         // Escape ends the typing and throws the draft away, unlike a click elsewhere, which ends
         // the typing but keeps the draft.
         EXPECT_FALSE(g.ui.typing);
         EXPECT_EQ(g.ui.draft, "");
         EXPECT_FALSE(g.owner.Keys(&g.ui.panel)) << "the keys that ended the typing are no window's";
         EXPECT_FALSE(g.menu.open) << "the menu stays closed this frame";
       }},
      {"mute toggle", [](gameParts&) {}, clickAt(238 + 14 * 3 + 1, 20), "mute", true,
       [](const gameParts& g) { EXPECT_TRUE(g.ui.muted[3]); }},
      {"a click on the prompt starts typing", [](gameParts&) {}, clickAt(100, 120), "prompt", true,
       [](const gameParts& g) { EXPECT_TRUE(g.ui.typing); }},
      {"a click elsewhere ends it", [](gameParts& g) { g.ui.typing = true; }, clickAt(200, -100), "above the banner",
       false, [](const gameParts& g) { EXPECT_FALSE(g.ui.typing); }},
      {"text typed before a click elsewhere stays in the draft", [](gameParts& g) { g.ui.typing = true; },
       window::testing::Frame({"ab", window::testing::Click()}, at(200, -100)), "above the banner", false,
       [](const gameParts& g) {
         // The frame carries the text first and the click second. The text must enter the draft
         // before the click ends the typing; in the other order "ab" would be lost. The click
         // itself stays unconsumed for the world.
         EXPECT_EQ(g.ui.draft, "ab");
         EXPECT_FALSE(g.ui.typing);
       }},
      {"backspace with the frame's text",
       [](gameParts& g) {
         g.ui.typing = true;
         g.ui.draft = "bon";
       },
       [] {
         // Text and Backspace arrive in one frame, and the text is applied first: "bon" plus "jo"
         // gives "bonjo", and Backspace leaves "bonj". The reverse order would give "bojo".
         window::Input in = keys({window::key::Backspace});
         in.Text = "jo";
         return in;
       }(),
       "prompt", true, [](const gameParts& g) { EXPECT_EQ(g.ui.draft, "bonj"); }},
      {"Enter sends offline",
       [](gameParts& g) {
         // Without a session Enter still finishes the line: the draft is emptied, typing ends and
         // the log scrolls from 4 back to 0, with the status line telling the player why nothing
         // was sent.
         g.ui.typing = true;
         g.ui.draft = "salut";
         g.ui.chat.scroll = 4;
       },
       keys({window::key::Enter}), "prompt", true,
       [](const gameParts& g) {
         EXPECT_EQ(g.message, "Hors ligne");
         EXPECT_FALSE(g.ui.typing);
         EXPECT_EQ(g.ui.draft, "");
         EXPECT_EQ(g.ui.chat.scroll, 0);
       }},
      {"Enter starts typing", [](gameParts&) {}, keys({window::key::Enter}), "enter", true,
       [](const gameParts& g) { EXPECT_TRUE(g.ui.typing); }},
      {"numeric-pad plus raises the chat", [](gameParts&) {}, keys({window::key::Add}), "chat size keys", true,
       [](const gameParts& g) { EXPECT_TRUE(g.ui.chat.expanded); }},
      {"B shows the extended bar", [](gameParts&) {}, keys({window::key::B}), "quick bar", true,
       [](const gameParts& g) { EXPECT_TRUE(g.ui.gestures.wide.open); }},
      {"the item tab", [](gameParts&) {}, clickAt(720, 100), "quick bar", true,
       [](const gameParts& g) { EXPECT_TRUE(g.fight.ItemBar); }},
      {"the tab key flips the tabs", [](gameParts& g) { g.fight.ItemBar = true; }, keys({226}), "quick bar", true,
       [](const gameParts& g) { EXPECT_FALSE(g.fight.ItemBar); }},
      {"C and I open one window", [](gameParts&) {}, keys({window::key::C, window::key::I}), "shortcut keys", true,
       [](const gameParts& g) { EXPECT_EQ(g.ui.panel.Kind, "stats"); }},
      {"M opens the world map", [](gameParts& g) { g.ui.panel.Kind = "stats"; }, keys({window::key::M}, 100, 50),
       "shortcut keys", true,
       [](const gameParts& g) {
         // The world map and the character window do not stay open together, so opening the first
         // closes the second.
         EXPECT_TRUE(g.atlasMap.Open);
         EXPECT_EQ(g.ui.panel.Kind, "");
       }},
      {"J opens the jobs", [](gameParts&) {}, keys({window::key::J}), "shortcut keys", true,
       [](const gameParts& g) { EXPECT_EQ(g.ui.panel.Kind, "jobs"); }},
      {"over the raised chat log", [](gameParts& g) { g.ui.chat.expanded = true; }, clickAt(100, -100), "raised chat",
       true},
      {"above the banner the world's", [](gameParts&) {}, clickAt(500, -100), "above the banner", false},
      {"an unavailable tab", [](gameParts& g) { g.ui.panel.Kind = "stats"; }, clickAt(474 + 29.25 * 6 + 5, 20), "tabs",
       true,
       [](const gameParts& g) {
         // Tab i starts at 474 + 29.25 * i, and the extra 5 puts the pointer inside it: for tab 6
         // that is 654.5. An unavailable tab still closes the open window and counts as the tab
         // under the pointer.
         EXPECT_EQ(g.message, "Guilde : indisponible");
         EXPECT_EQ(g.ui.panel.Kind, "");
         EXPECT_EQ(g.ui.tab, 6);
       }},
      {"the tab of the open window closes it", [](gameParts& g) { g.ui.panel.Kind = "spells"; },
       clickAt(474 + 29.25 + 5, 20), "tabs", true, [](const gameParts& g) { EXPECT_EQ(g.ui.panel.Kind, ""); }},
      {"the inventory tab", [](gameParts&) {}, clickAt(474 + 29.25 * 2 + 5, 20), "tabs", true,
       [](const gameParts& g) { EXPECT_EQ(g.ui.panel.Kind, "items"); }},
      {"the map tab", [](gameParts& g) { g.social.Open = false; }, clickAt(474 + 29.25 * 4 + 5, 20), "tabs", true,
       [](const gameParts& g) { EXPECT_TRUE(g.atlasMap.Open); }},
      {"the friends tab", [](gameParts& g) { g.ui.typing = false; }, clickAt(474 + 29.25 * 5 + 5, 20), "tabs", true,
       [](const gameParts& g) {
         // Friends and map are neighbouring tabs, 5 and 4. Checking both windows shows that x =
         // 625.25 falls to the friends tab and not to the map one.
         EXPECT_TRUE(g.social.Open);
         EXPECT_FALSE(g.atlasMap.Open);
       }},
      {"a tab hovered", [](gameParts&) {}, at(474 + 29.25 * 3 + 5, 20), "tabs", true,
       [](const gameParts& g) { EXPECT_EQ(g.ui.tab, 3); }},
      {"the heart and circle area", [](gameParts&) {}, clickAt(400, 80), "tabs", true,
       [](const gameParts& g) { EXPECT_EQ(g.ui.panel.Kind, "stats"); }},
      {"the spell bar area", [](gameParts&) {}, clickAt(500, 80), "tabs", true,
       [](const gameParts& g) { EXPECT_EQ(g.ui.panel.Kind, "spells"); }},
      {"the spell bar area in a fight", [](gameParts& g) { g.state.combat().Active = true; }, clickAt(500, 80), "tabs",
       true, [](const gameParts& g) { EXPECT_EQ(g.ui.panel.Kind, ""); }},
  };
  // The EXPECT checks let the remaining rows run after a mismatch, while a failed ASSERT ends the
  // whole table at that row.
  for (testCase& c : cases) {
    // New parts for each row keep a window, aim or message left by one case from deciding which
    // layer takes the next.
    gameParts fresh;
    ASSERT_TRUE(fresh.batch.Pack());
    fresh.clock = &clock;
    c.set(fresh);
    // The capture is built from the same input that is passed to the cascade, and before the call,
    // because the layers record their holds in it and the row's check reads them afterwards.
    fresh.owner = ui::Capture(c.in);
    auto took = cascadeInput(fresh.cascade, c.in);
    ASSERT_TRUE(took) << c.name;
    EXPECT_EQ(took->consumed, c.consumed) << c.name;
    EXPECT_EQ(tookBy(*took), c.layer) << c.name;
    SCOPED_TRACE(c.name);
    // Runs after the trace is set, so a failure inside the row's lambda, which has no name of its
    // own, is reported with the case.
    c.then(fresh);
  }
}

// The character's new level from the server: the popup holds the banner
// until Enter or its button, and the world draw shows it.
TEST_F(Cascade, ALevelUpShowsItsPopupUntilItIsClosed) {
  // Identifies the player's own actor and gives the sheet a level and a level revision. The
  // revision stays at 1 for the whole test, so the last step also shows that a closed popup does
  // not come back for a level already shown.
  g.state.Self = 1;
  g.state.sheet().Level = 12;
  g.state.sheet().LevelRevision = 1;
  // The middle of the test's argument is this one click on tab 2, at x = 537.5: held back while
  // the popup is up, it opens the inventory once the popup is closed.
  const window::Input tab = clickAt(474 + 29.25 * 2 + 5, 20);
  g.owner = ui::Capture(tab);
  auto took = cascadeInput(g.cascade, tab);
  ASSERT_TRUE(took);
  EXPECT_EQ(tookBy(*took), "level dialog");
  EXPECT_EQ(g.ui.panel.Kind, "") << "the popup held the click";
  // Tracing is switched on before the draw, since the check below looks for the text among those
  // recorded while drawing.
  g.batch.TraceTexts();
  g.dialogs.drawLevel();
  EXPECT_TRUE(testkit::Drew(g.batch, "Tu passes niveau 12"));
  // The Enter that closes the popup belongs to the popup for that frame, so it does not also start
  // typing in the chat.
  took = cascadeInput(g.cascade, keys({window::key::Enter}));
  ASSERT_TRUE(took);
  EXPECT_EQ(tookBy(*took), "level dialog");
  ASSERT_TRUE(cascadeInput(g.cascade, tab));
  EXPECT_EQ(g.ui.panel.Kind, "items") << "closed, the banner acts again";
}

// The same Escape input is sent twice, and both frames are taken by the layer named "escape". The
// name cannot tell them apart; the menu's open flag does, false after the first and true after the
// second.
TEST_F(Cascade, EscapeAfterTypingOpensNothingUntilTheNextFrame) {
  g.ui.typing = true;
  window::Input esc = keys({window::key::Escape});
  auto took = cascadeInput(g.cascade, esc);
  ASSERT_TRUE(took);
  EXPECT_EQ(tookBy(*took), "escape");
  EXPECT_FALSE(g.ui.typing);
  EXPECT_FALSE(g.menu.open);
  took = cascadeInput(g.cascade, esc);
  ASSERT_TRUE(took);
  EXPECT_EQ(tookBy(*took), "escape");
  EXPECT_TRUE(g.menu.open) << "the next Escape is the menu's";
}

TEST_F(Cascade, TabsAndTheSitButtonSound) {
  worldtest::recordedAudio heard(clock);
  // The records go before the recorder their engine sends to.
  gameParts local;
  ASSERT_TRUE(local.batch.Pack());
  local.clock = &clock;
  // Replaces the engine before the first cascade call, so the sounds of both clicks go to the
  // recorder.
  local.audio = heard.engine();
  ASSERT_TRUE(cascadeInput(local.cascade, clickAt(474 + 29.25 * 2 + 5, 20)));
  EXPECT_EQ(heard.ids(1), (std::vector<int64_t>{626}));
  ASSERT_TRUE(cascadeInput(local.cascade, clickAt(50, 10)));
  EXPECT_EQ(local.message, "Hors ligne") << "offline the sit button plays nothing";
  // The list still has the single entry left by the tab click, which shows that the sit click
  // added no sound.
  EXPECT_EQ(heard.ids(1), (std::vector<int64_t>{626}));
}

// The character window reads the frame's input through the owner: what a
// layer of the cascade holds reaches it neutral, and a click on the banner
// is never its own.
TEST_F(Cascade, TheCharacterWindowSeesWhatItHolds) {
  // Each row runs the cascade and then asks what the inventory window may read from the same
  // frame, after the layers and the banner have made their holds.
  struct testCase {
    const char* name;
    std::function<void(gameParts&)> set;
    window::Input in;
    // Expected for the window in turn: whether it sees the click, whether it sees the added key,
    // and whether it has the pointer. They vary independently: while the prompt is typed in, the
    // keys are gone but the pointer stays.
    bool clicked, keys, pointer;
  } cases[] = {
      {"above the banner", [](gameParts&) {}, clickAt(100, -100), true, true, true},
      {"while the prompt is typed in", [](gameParts& g) { g.ui.typing = true; }, at(100, -100), false, false, true},
      {"a click on the banner", [](gameParts&) {}, clickAt(470, 60), false, true, true},
      {"under the circle menu", [](gameParts& g) { g.ui.circle.menu = true; }, clickAt(100, -100), false, false, false},
      {"under the quantity popup",
       [](gameParts& g) {
         // The popup holds pointer and keys together, so all three expectations are false although
         // the click falls where the window would take it.
         g.ui.quantity.Ask(5, {}, {100, 100});
       },
       clickAt(100, -100), false, false, false},
  };
  for (testCase& c : cases) {
    SCOPED_TRACE(c.name);
    gameParts fresh;
    ASSERT_TRUE(fresh.batch.Pack());
    fresh.clock = &clock;
    // Set before the row's own setup, so each case starts with the inventory open and adds just
    // what lies over it.
    fresh.ui.panel.Kind = "items";
    c.set(fresh);
    // The key is added before the capture is built, so the owner and the cascade see the same
    // frame. G is the probe for the keys column.
    c.in.Pressed.Add(window::key::G);
    fresh.owner = ui::Capture(c.in);
    ASSERT_TRUE(cascadeInput(fresh.cascade, c.in));
    // The banner's own draw holds the keys while the prompt is typed in.
    fresh.owner.Take(&fresh.ui, fresh.ui.Wants(fresh.host.screenFrame()));
    // The holds are narrowed in two steps: the panel's own rule about where the pointer is goes
    // over the owner's holds, and the result is then read in the window's name. A click at 60 on
    // the banner is removed here, though no layer above took the keys.
    const ui::Capture narrowed = fresh.owner.Over(panelInput(fresh.ui, fresh.owner, double(c.in.Y) - 427));
    const window::Input in = narrowed.For(&fresh.ui.panel);
    EXPECT_EQ(in.Clicked, c.clicked);
    EXPECT_EQ(in.Pressed.Has(window::key::G), c.keys);
    EXPECT_EQ(narrowed.Pointer(&fresh.ui.panel), c.pointer);
    // A neutral input loses clicks and keys but not the dimensions, so a window that holds nothing
    // can still lay itself out at its proper size.
    EXPECT_EQ(in.Width, 742) << "the window's size stays";
  }
}

}  // namespace
