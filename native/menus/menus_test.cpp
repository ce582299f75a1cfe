/*
 * Drives MainMenu with made-up input for a 742 x 557 window and checks the page, the open flag,
 * the returned MenuResult and what FakeHost recorded. Most tests go through the MenuTest fixture,
 * whose helpers send one frame at a time to menuInput, so state carries from one call to the next
 * within a test. flashMenuInput takes the place of menuInput where a test stands over the start
 * screens. The notice tests step a fake clock instead of sending input. The last two tests check
 * the order a real frame uses: Wants first, then the input.
 */
#include "native/menus/menus.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "native/menus/menus_test_support.h"
#include "native/world/audio_test_support.h"
#include "testkit/screen_frame.h"

namespace menus {
namespace {

// The pointer position is left out on purpose: menuInput takes x and y as separate arguments.
// Clicked and Left are set together, as in the frame where the button goes down.
window::Input clickAt() {
  window::Input in;
  in.Width = 742;
  in.Height = 557;
  in.Clicked = in.Left = true;
  return in;
}

// The key is put in both Pressed and Keys, so it counts as newly struck and as held in the same
// frame.
window::Input key(int64_t k) {
  window::Input in;
  in.Width = 742;
  in.Height = 557;
  in.Pressed.Add(k);
  in.Keys.Add(k);
  return in;
}

struct MenuTest : testing::Test {
  MenuResult click(double x, double y) { return menu.menuInput(host, keys, clickAt(), x, y, 1); }
  MenuResult press(int64_t k) { return menu.menuInput(host, keys, key(k), 0, 0, 1); }
  MenuResult idle(double x = 0, double y = 0) {
    window::Input in;
    in.Width = 742;
    in.Height = 557;
    return menu.menuInput(host, keys, in, x, y, 1);
  }
  // The centre of the small menu's row r.
  MenuResult row(int r) { return click(300, menu.menuTop() + 24 * r + 10); }

  base::FakeClock clock;
  FakeHost host;
  // FakeHost owns a KeyBindings of its own, but the helpers pass this one to the menu. Checks on
  // captures and bindings must therefore read this object and not host.keys.
  KeyBindings keys;
  MainMenu menu;
};

TEST_F(MenuTest, SmallMenuRowsAndGeometry) {
  struct Case {
    int page;
    double top;
    double height;
  };
  // Heights are 36 units plus 24 per row: four rows give 132 and five give 156. Page 2 has two
  // rows and a heading, which adds 20 to the height (36 + 48 + 20 = 104) and moves the first row
  // down from 180 to 200.
  for (const Case& c : std::vector<Case>{{0, 180, 132}, {1, 180, 156}, {2, 200, 104}}) {
    menu.page = c.page;
    EXPECT_EQ(menu.menuTop(), c.top) << c.page;
    EXPECT_EQ(menu.menuHeight(), c.height) << c.page;
  }
  menu.page = 0;
  EXPECT_EQ(menu.menuRowAt(300, 190), 0);
  EXPECT_EQ(menu.menuRowAt(300, 202), -1) << "each row is hit over 20 of its 24 units";
  // Rows are bounded sideways too: x 262 misses while 478 still hits. In the next check y 254 is 2
  // units into row 3, which starts at 180 + 3 * 24 = 252.
  EXPECT_EQ(menu.menuRowAt(262, 190), -1);
  EXPECT_EQ(menu.menuRowAt(478, 254), 3);
  EXPECT_EQ(menu.menuRowAt(300, 276), -1) << "below the last row";
  menu.page = 2;
  EXPECT_EQ(menu.menuHeading(true), "Combat en cours. Quitter le jeu ?");
  EXPECT_EQ(menu.menuHeading(false), "Quitter le jeu ?");
  menu.page = 1;
  EXPECT_EQ(menu.menuHeading(false), "");
  host.heart = 2;
  host.grid = true;
  // The preview line shows the reverse of its flag: previewHidden is false here, so the label says
  // "oui". Grid and chat show their flags directly.
  EXPECT_EQ(menu.menuLabels(host),
            (std::vector<std::string>{"Grille des cases (G) : oui", "Chat agrandi (+ / -) : non",
                                      "Points de vie : pourcentage", "Aperçu du personnage : oui", "Retour"}));
}

TEST_F(MenuTest, SmallMenuActions) {
  menu.open = true;
  EXPECT_TRUE(row(2).consumed);
  EXPECT_EQ(menu.page, 1);
  row(0);
  EXPECT_TRUE(host.grid);
  row(1);
  EXPECT_TRUE(host.chat);
  // The mode starts at 0 and goes 1, 2, then back to 0, so three clicks are needed to see the
  // wrap.
  row(2);
  row(2);
  row(2);
  EXPECT_EQ(host.heart, 0) << "the heart mode cycles through three";
  row(3);
  EXPECT_TRUE(host.previewHidden);
  row(4);
  EXPECT_EQ(menu.page, 0);
  // One click sound for each row used so far: one to enter page 1, then grid, chat, three times
  // heart, preview, and the way back make 8. Adding a row click above changes this count.
  EXPECT_EQ(host.played, std::vector<int64_t>(8, effectClick));
  EXPECT_EQ(row(1).status, "Son indisponible") << "no sound engine";
  EXPECT_FALSE(host.panel.open);
  worldtest::recordedAudio audio(clock);
  sound::Engine engine = audio.engine();
  host.engine = &engine;
  // A drag left over from an earlier use must not survive: opening the panel has to set it back to
  // 0, or the panel would open with a slider already held.
  host.panel.drag = 2;
  row(1);
  EXPECT_TRUE(host.panel.open);
  EXPECT_EQ(host.panel.drag, 0);
  host.panel.open = false;
  // y 202 lies in the 4-unit gap between row 0, hit from 180 to 200, and row 1, which starts at
  // 204. The click must be consumed without closing the menu, or it would fall through to the game
  // below.
  EXPECT_TRUE(click(300, 202).consumed) << "a click between rows is still the menu's";
  EXPECT_TRUE(menu.open);
  click(470, 160);
  EXPECT_FALSE(menu.open) << "the close button";
}

// Each Escape undoes one layer only: an inner state first, then the page, then the whole menu. A
// closed menu must not consume the key.
TEST_F(MenuTest, EscapeChains) {
  menu.open = true;
  menu.page = 2;
  press(ui::key::Escape);
  EXPECT_TRUE(menu.open);
  EXPECT_EQ(menu.page, 0);
  press(ui::key::Escape);
  EXPECT_FALSE(menu.open);
  EXPECT_FALSE(press(ui::key::Escape).consumed) << "a closed menu leaves Escape to the banner";
  // Page 6: the capture first, then back to the general page, then closed.
  menu.changeMenu(6, host, keys);
  // The capture is set after changeMenu because changeMenu clears it; the open list further down
  // is set after the page change for the same reason.
  keys.capture = 5;
  press(ui::key::Escape);
  EXPECT_EQ(keys.capture, 0);
  EXPECT_EQ(menu.page, 6);
  press(ui::key::Escape);
  EXPECT_EQ(menu.page, 3);
  press(ui::key::Escape);
  EXPECT_FALSE(menu.open);
  // Page 5 with an open list: the list only.
  menu.changeMenu(5, host, keys);
  menu.screenUI.combo = 2;
  press(ui::key::Escape);
  EXPECT_EQ(menu.screenUI.combo, 0);
  EXPECT_EQ(menu.page, 5);
}

TEST_F(MenuTest, QuitFromTheSmallMenu) {
  menu.open = true;
  menu.page = 2;
  const int before = host.syncs;
  const MenuResult r = row(0);
  EXPECT_TRUE(r.quit);
  EXPECT_EQ(host.syncs, before + 2) << "the frame's sync and the one before quitting";
  // Row 1 is the refusal: it leads back to the first page and leaves quit unset.
  menu.page = 2;
  EXPECT_FALSE(row(1).quit);
  EXPECT_EQ(menu.page, 0);
}

TEST_F(MenuTest, TopBar) {
  struct Case {
    int button;
    double x;
    int page;
  };
  // x is a button's left edge. The edges are 16 units apart, with buttons 3 to 5 to the left of 0
  // to 2: 645, 661, 677, then 693, 709, 725.
  for (const Case& c :
       std::vector<Case>{{0, 693, 3}, {1, 709, 9}, {2, 725, 7}, {3, 645, 10}, {4, 661, 11}, {5, 677, 12}}) {
    EXPECT_EQ(topButtonX(c.button), c.x);
    // The menu is rebuilt for each button, since the previous click left it open on a page that
    // would receive the next click.
    menu = {};
    host.played.clear();
    // The last point inside a button: 13 units from its left edge and y 15. The checks after the
    // loop show that x + 14 and y 16 are already outside.
    EXPECT_TRUE(click(c.x + 13, 15).consumed) << c.button;
    EXPECT_EQ(menu.page, c.page);
    EXPECT_TRUE(menu.open);
    EXPECT_EQ(host.played, std::vector<int64_t>{effectClick});
  }
  menu = {};
  EXPECT_FALSE(click(693 + 14, 10).consumed) << "right edge excluded";
  EXPECT_FALSE(click(700, 16).consumed) << "bottom edge excluded";
  EXPECT_FALSE(idle(700, 10).consumed) << "hovering opens nothing";
  // Over the start screens only the first three exist.
  EXPECT_FALSE(menu.flashMenuInput(host, keys, true, false, clickAt(), 650, 10, 1).consumed);
  EXPECT_TRUE(menu.flashMenuInput(host, keys, true, false, clickAt(), 700, 10, 1).consumed);
  // The click just before opened the options page, so the menu is reset; otherwise the open page
  // would consume the next click and hide the result.
  menu = {};
  host.online = false;
  EXPECT_FALSE(click(650, 10).consumed) << "offline, no feedback buttons";
  menu = {};
  // The point is on the options button, so only the scale of 0 can make the menu refuse the click.
  EXPECT_FALSE(menu.flashMenuInput(host, keys, false, false, clickAt(), 700, 10, 0).consumed) << "no client area";
}

TEST_F(MenuTest, ExitMenuButtons) {
  struct Case {
    const char* name;
    bool online;
    bool login;
    bool servers;
    std::vector<std::string> labels;
    std::vector<bool> enabled;
  };
  // Two things vary: the server button is left out, not greyed, unless the player is online or
  // servers is set, while the character and disconnect buttons stay in place and are greyed. Quit
  // and cancel are enabled in all four cases.
  const std::vector<Case> cases = {
      {"in the world",
       true,
       false,
       false,
       {"Changer de perso", "Changer de serveur", "Déconnecter", "Quitter Brenlo", "Annuler"},
       {true, true, true, true, true}},
      {"start screens with servers",
       false,
       true,
       true,
       {"Changer de perso", "Changer de serveur", "Déconnecter", "Quitter Brenlo", "Annuler"},
       {false, true, true, true, true}},
      {"start screens",
       false,
       true,
       false,
       {"Changer de perso", "Déconnecter", "Quitter Brenlo", "Annuler"},
       {false, true, true, true}},
      {"offline",
       false,
       false,
       false,
       {"Changer de perso", "Déconnecter", "Quitter Brenlo", "Annuler"},
       {false, false, true, true}},
  };
  // login and servers are fields that exitButtons reads, while online is passed in. Both fields
  // are written in each round, so no case inherits them from the one before.
  for (const Case& c : cases) {
    menu.login = c.login;
    menu.servers = c.servers;
    std::vector<std::string> labels;
    std::vector<bool> enabled;
    for (const ExitButton& b : menu.exitButtons(c.online)) {
      labels.push_back(b.label);
      enabled.push_back(b.enabled);
    }
    EXPECT_EQ(labels, c.labels) << c.name;
    EXPECT_EQ(enabled, c.enabled) << c.name;
  }
}

TEST_F(MenuTest, ExitMenuTargets) {
  // In the world the five buttons sit at y 218, 248, 278, 308 and 348.
  struct Case {
    double y;
    bool asks;
    std::vector<int> returned;
    bool quits;
  };
  // The values in returned are the targets passed to Host::Return: 3 for the character, 2 for the
  // server and 1 for disconnecting. Quitting does not go through Return but comes back as
  // MenuResult::quit, hence its empty list.
  const std::vector<Case> cases = {
      {218 + 5, true, {3}, false}, {248 + 5, true, {2}, false}, {278 + 5, true, {1}, false},
      {308 + 5, true, {}, true},   {348 + 5, false, {}, false},
  };
  for (const Case& c : cases) {
    menu = {};
    host.returned.clear();
    menu.changeMenu(7, host, keys);
    click(300, c.y);
    EXPECT_EQ(bool(menu.ask), c.asks) << c.y;
    // Page 8 holds the question. "Annuler" asks nothing and goes straight to page 0 with the menu
    // closed.
    EXPECT_EQ(menu.page, c.asks ? 8 : 0);
    EXPECT_EQ(menu.open, c.asks);
    if (!c.asks) continue;
    EXPECT_TRUE(host.returned.empty()) << "nothing before the answer";
    // Enter means yes and runs the stored action; until then the host must have heard nothing.
    const MenuResult r = press(ui::key::Enter);
    EXPECT_EQ(host.returned, c.returned) << c.y;
    EXPECT_EQ(r.quit, c.quits) << c.y;
    EXPECT_FALSE(menu.open) << "answering from page 8 closes the menu";
  }
  // A "no" changes nothing.
  menu = {};
  host.returned.clear();
  menu.changeMenu(7, host, keys);
  // y 223 is 5 units into the first button, so a question is open when Escape answers no.
  click(300, 223);
  EXPECT_FALSE(press(ui::key::Escape).quit);
  EXPECT_TRUE(host.returned.empty());
  EXPECT_FALSE(menu.ask);
  // Over the start screens a return target needs no question.
  host.online = false;
  menu = {};
  menu.login = true;
  menu.changeMenu(7, host, keys);
  // With four buttons the column starts at 233 instead of 218, so y 268 is 5 units into the second
  // one. There is no session to lose here, so the host is told at once.
  menu.flashMenuInput(host, keys, true, false, clickAt(), 300, 233 + 30 + 5, 1);  // "Déconnecter" of 4
  EXPECT_EQ(host.returned, std::vector<int>{1});
  EXPECT_FALSE(menu.ask);
  // A greyed button does nothing.
  host.returned.clear();
  menu.changeMenu(7, host, keys);
  // The first of the four, "Changer de perso", is greyed while offline. The click must leave page
  // 7 open and reach no target.
  menu.flashMenuInput(host, keys, true, false, clickAt(), 300, 233 + 5, 1);
  EXPECT_TRUE(host.returned.empty());
  EXPECT_EQ(menu.page, 7);
}

// A question raised by a page is answered before the page sees the key. Unlike a question on page
// 8, the answer leaves the menu open on the same page.
TEST_F(MenuTest, AQuestionOverAPageTakesTheKeysFirst) {
  menu.changeMenu(5, host, keys);
  menu.screenUI.combo = 1;
  menu.flashMenuInput(host, keys, false, false, clickAt(), 400, 323 + 20 + 20 + 5, 1);  // "800x600"
  ASSERT_TRUE(menu.ask);
  // The new style is held back until the answer: it stays 0 after the click and after Escape, and
  // becomes 1 only on Enter.
  EXPECT_EQ(menu.screen.Style, 0);
  press(ui::key::Escape);
  EXPECT_FALSE(menu.ask);
  EXPECT_TRUE(menu.open) << "Escape answers the question, the page stays";
  EXPECT_EQ(menu.page, 5);
  EXPECT_EQ(menu.screen.Style, 0);
  menu.screenUI.combo = 1;
  menu.flashMenuInput(host, keys, false, false, clickAt(), 400, 323 + 20 + 20 + 5, 1);
  press(ui::key::Enter);
  EXPECT_EQ(menu.screen.Style, 1);
  EXPECT_EQ(menu.page, 5);
}

TEST_F(MenuTest, OptionsWindowButtonsAndTabs) {
  menu.changeMenu(3, host, keys);
  // The window's content starts at x 197, and a click in the strip at y 110 changes tab: 347 gives
  // page 4, 447 page 5 and 200 page 3.
  click(197 + 150, 110);
  EXPECT_EQ(menu.page, 4);
  click(197 + 250, 110);
  EXPECT_EQ(menu.page, 5);
  click(200, 110);
  EXPECT_EQ(menu.page, 3);
  // "Défaut" from any tab resets the general and screen options and the
  // grid, but neither the key bindings nor the heart mode.
  menu.changeMenu(4, host, keys);
  // Each option is moved away from its default first, so that the checks after the click can tell
  // a reset from a value nobody touched.
  menu.general.Timestamp = true;
  menu.screen.HideAura = true;
  menu.screenUI.combo = 2;
  host.grid = host.previewHidden = true;
  host.heart = 2;
  keys.assign(0, 'Y');
  worldtest::recordedAudio audio(clock);
  sound::Engine engine = audio.engine(false);
  host.engine = &engine;
  click(350, 460);
  EXPECT_EQ(menu.general, GeneralOptions::Defaults());
  // BarSize is checked against a plain number as well, because comparing with Defaults() alone
  // would still pass if Defaults() itself changed.
  EXPECT_EQ(menu.general.BarSize, 5);
  EXPECT_EQ(menu.screen, ScreenOptions{});
  EXPECT_EQ(menu.screenUI.combo, 0);
  EXPECT_FALSE(host.grid);
  EXPECT_FALSE(host.previewHidden);
  EXPECT_EQ(host.heart, 2);
  EXPECT_EQ(keys.code(0), 'Y');
  EXPECT_EQ(engine.Preferences(), defaultAudio());
  // One ApplyGeneral covers the whole reset. The tab clicks before it must not have applied
  // anything, since the counter has run from the start of the test.
  EXPECT_EQ(host.applied, 1);
  EXPECT_EQ(menu.page, 4) << "the page stays open";
  click(460, 460);
  EXPECT_FALSE(menu.open) << "Fermer";
  menu.changeMenu(5, host, keys);
  click(550, 85);
  EXPECT_FALSE(menu.open) << "the close button";
}

TEST_F(MenuTest, ChangeMenuClearsTransientState) {
  menu.generalPage.generalDragging = true;
  // An empty question is enough: the test only needs the pointer to be set, and later null.
  menu.ask = std::make_shared<MenuAsk>();
  keys.capture = 3;
  menu.screenUI.combo = 1;
  menu.screenUI.dragging = true;
  const int before = host.syncs;
  menu.changeMenu(9, host, keys);
  EXPECT_TRUE(menu.open);
  EXPECT_FALSE(menu.generalPage.generalDragging);
  EXPECT_FALSE(menu.ask);
  EXPECT_EQ(keys.capture, 0);
  EXPECT_EQ(menu.screenUI.combo, 0);
  EXPECT_FALSE(menu.screenUI.dragging);
  EXPECT_EQ(host.syncs, before + 1);
  // The help page has its own "Fermer" button, away from the one at (460, 460) in the options
  // window.
  click(330, 325);
  EXPECT_FALSE(menu.open) << "the help page's Fermer";
}

TEST_F(MenuTest, GeneralPageThroughTheMenu) {
  menu.changeMenu(3, host, keys);
  // Line 1, the grid, at page y 52: stage y 198.
  click(197 + 10, 146 + 52);
  EXPECT_TRUE(host.grid);
  EXPECT_EQ(host.applied, 1);
  // "Vider le cache" at page y 4.
  EXPECT_EQ(click(197 + 20, 146 + 10).status, "Cache en mémoire vidé.");
  EXPECT_TRUE(menu.refreshCache);
  EXPECT_EQ(host.invalidated, 1);
  // "Raccourcis clavier" opens page 6, but not over the start screens.
  menu.flashMenuInput(host, keys, true, false, clickAt(), 197 + 200, 146 + 10, 1);
  EXPECT_EQ(menu.page, 3);
  // The same click as before, now through menuInput, opens the page; only the start screens held
  // it back.
  click(197 + 200, 146 + 10);
  EXPECT_EQ(menu.page, 6);
}

TEST(OptionNotices, EndOfTurnWarning) {
  base::FakeClock clock;
  MainMenu m;
  std::string message;
  const base::Time deadline = clock.Now().Add(std::chrono::seconds(15));
  NoticeFacts f{.fighting = true, .online = true, .deadline = deadline};
  optionNotices(m, f, clock.Now(), message);
  EXPECT_EQ(message, "") << "more than 10 s left";
  // 5 s are now left of the 15, which is inside the 10 s limit. One second later the same deadline
  // must stay silent.
  clock.Advance(std::chrono::seconds(10));
  optionNotices(m, f, clock.Now(), message);
  EXPECT_EQ(message, "Attention, votre tour va bientôt se terminer !");
  message.clear();
  clock.Advance(std::chrono::seconds(1));
  optionNotices(m, f, clock.Now(), message);
  EXPECT_EQ(message, "") << "once per deadline";
  // The next turn: a click during it cancels the warning.
  f.deadline = clock.Now().Add(std::chrono::seconds(20));
  f.acted = true;
  optionNotices(m, f, clock.Now(), message);
  // The flag is down again before the warning falls due, so the cancellation has to be remembered
  // for this deadline and not read from acted at that moment.
  f.acted = false;
  clock.Advance(std::chrono::seconds(15));
  optionNotices(m, f, clock.Now(), message);
  EXPECT_EQ(message, "");
  // NoReminders suppresses it; a passed deadline never warns.
  f.deadline = clock.Now().Add(std::chrono::seconds(5));
  m.general.NoReminders = true;
  optionNotices(m, f, clock.Now(), message);
  EXPECT_EQ(message, "");
  m.general.NoReminders = false;
  // A deadline equal to the current time leaves 0 s, which already counts as passed.
  f.deadline = clock.Now();
  optionNotices(m, f, clock.Now(), message);
  EXPECT_EQ(message, "");
  EXPECT_FALSE(m.started) << "no start tip during a fight";
}

TEST(OptionNotices, StartTipByDayOfYear) {
  struct Case {
    int day;
    std::string prior;
    bool hide;
    std::string want;
  };
  // The first three cases show the tip depending on the day. The last two show what suppresses it:
  // a message already waiting is kept as it is, and HideTips leaves the text empty.
  const std::vector<Case> cases = {
      {0, "", false, "Astuce : Cliquez sur la clé en haut à droite pour régler les options."},
      {4, "", false, "Astuce : Le bouton de fermeture permet aussi de changer de personnage."},
      {365, "", false, "Astuce : Vous pouvez modifier vos touches dans les options générales."},
      {1, "Bienvenue", false, "Bienvenue"},
      {1, "", true, ""},
  };
  base::FakeClock clock;
  for (const Case& c : cases) {
    MainMenu m;
    m.general.HideTips = c.hide;
    std::string message = c.prior;
    optionNotices(m, {.online = true, .deadline = {}, .acted = false, .dayOfYear = c.day}, clock.Now(), message);
    EXPECT_EQ(message, c.want) << c.day;
    // The attempt counts even when no tip was shown. Otherwise a tip held back by another message
    // would appear later, once that message was gone.
    EXPECT_TRUE(m.started);
    message.clear();
    optionNotices(m, {.online = true, .deadline = {}, .acted = false, .dayOfYear = c.day}, clock.Now(), message);
    EXPECT_EQ(message, "") << "not tried again until the world is re-entered";
  }
  MainMenu offline;
  std::string message;
  // Default facts are not online, so the attempt is not used up and the tip can still come once
  // the player enters the world.
  optionNotices(offline, {}, clock.Now(), message);
  EXPECT_FALSE(offline.started);
}

// Wants says beforehand what the menu's input then takes, so that the
// layers below see the frames the menu consumes neutral.
TEST(Menus, WantsForetellsWhatTheInputTakes) {
  base::FakeClock clock;
  worldtest::recordedAudio audio(clock);
  sound::Engine engine = audio.engine();
  struct Case {
    const char* name;
    std::function<void(MainMenu&, FakeHost&)> set;
    double x, y;
    bool click;
    int64_t key;
    bool taken;
  };
  const auto none = [](MainMenu&, FakeHost&) {};
  const std::vector<Case> cases = {
      {"closed, idle", none, 700, 10, false, 0, false},
      {"closed, a click on the map", none, 300, 300, true, 0, false},
      {"closed, a click on the options button", none, 700, 10, true, 0, true},
      {"offline, the news button is not there", [](MainMenu&, FakeHost& h) { h.online = false; }, 650, 10, true, 0,
       false},
      {"online, the news button", none, 650, 10, true, 0, true},
      {"start screens, three buttons only", [](MainMenu& m, FakeHost&) { m.login = true; }, 650, 10, true, 0, false},
      {"open, idle", [](MainMenu& m, FakeHost&) { m.open = true; }, 10, 10, false, 0, true},
      {"F8 without an engine", none, 10, 10, false, keyF8, false},
      {"F8 with an engine", [&](MainMenu&, FakeHost& h) { h.engine = &engine; }, 10, 10, false, keyF8, true},
      {"the sound panel open",
       [&](MainMenu&, FakeHost& h) {
         h.engine = &engine;
         h.panel.open = true;
       },
       10, 10, false, 0, true},
      {"the sound panel open over the start screens",
       [&](MainMenu& m, FakeHost& h) {
         h.engine = &engine;
         h.panel.open = true;
         m.login = true;
       },
       700, 10, true, 0, true},
  };
  for (const Case& c : cases) {
    MainMenu m;
    FakeHost host;
    c.set(m, host);
    testkit::ScreenFrame s(742, 557);
    // The pointer is given twice: Wants reads it from the frame's input, while the input methods
    // take it as x and y. The two must match for the comparison to mean anything.
    s.in.X = int64_t(c.x);
    s.in.Y = int64_t(c.y);
    s.in.Clicked = s.in.Left = c.click;
    if (c.key != 0) s.in.Pressed.Add(c.key);
    // Wants has to be asked first, because the input call changes the state it looks at: a click
    // on the options button opens the menu, and an open menu takes even an idle frame.
    EXPECT_EQ(m.Wants(s.Frame(), host).Any(), c.taken) << c.name;
    const MenuResult r = m.login ? m.flashMenuInput(host, host.keys, true, false, s.in, c.x, c.y, 1)
                                 : m.menuInput(host, host.keys, s.in, c.x, c.y, 1);
    EXPECT_EQ(r.consumed, c.taken) << c.name;
  }
  testkit::ScreenFrame s;
  AudioPanel a;
  EXPECT_FALSE(a.Wants(s.Frame()).Any());
  a.open = true;
  EXPECT_TRUE(a.Wants(s.Frame()).Any());
}

// One call takes the input the frame's owner leaves the menu and draws with
// it: a layer above that holds the pointer leaves the click unseen.
TEST(Menus, FrameTakesWhatTheOwnerLeavesIt) {
  for (const bool above : {false, true}) {
    MainMenu m;
    FakeHost host;
    testkit::ScreenFrame s(742, 557);
    s.in.X = 700;
    s.in.Y = 10;
    s.in.Clicked = s.in.Left = true;
    ui::Frame& f = s.Frame();
    // Only the address matters: it stands for another layer's identity in the owner's records.
    const int dialog = 0;
    if (above) f.Owner.Take(&dialog, ui::Everything);
    // Claims are served in order. When the dialog has already taken everything, the menu's later
    // claim gets nothing, and Frame must then neither consume the click nor open the page.
    f.Owner.Take(&m, m.Wants(f, host));
    const MenuResult r = m.Frame(f, host);
    EXPECT_EQ(r.consumed, !above) << above;
    EXPECT_EQ(m.open, !above) << above;
    EXPECT_EQ(s.batch.Vertices.empty(), above) << "the options page draws in the same call";
  }
}

}  // namespace
}  // namespace menus
