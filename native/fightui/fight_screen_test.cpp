/*
 * Feeds made-up pointer and key input to the fight screen and checks three things: the packets a
 * recorder collects, the fields the screen keeps, and the text or pixels it draws. Some tests run
 * whole frames through Frame, others use a bench that keeps one screen and one recorder across
 * frames, so the steps inside such a test depend on their order. Key and slot mapping is checked
 * with plain tables. The last part ties Captures to drawing: a click the screen acts on must also
 * be one it claims.
 */
#include "native/fightui/fight_screen.h"

#include <gtest/gtest.h>

#include <functional>

#include "native/board/board_test_support.h"
#include "native/fightui/fight_test_support.h"
#include "native/ui/keys.h"
#include "testkit/screen_frame.h"

namespace fightui {
namespace {

using testkit::FightState;

// The choice is dropped in all four cases, but the refusal text appears only if the player clicked
// or pressed a slot key and no layer above has taken the input.
TEST(FightScreen, UnavailableSpellIsDeselected) {
  struct testCase {
    const char* name;
    std::function<void(window::Input&)> input;
    // A window above holds the input.
    bool held;
    std::string status;
  } cases[] = {
      {"quiet", [](window::Input&) {}, false, ""},
      {"click", [](window::Input& in) { in.Clicked = true; }, false, "Sort inconnu"},
      {"slot key", [](window::Input& in) { in.Pressed.Add('3'); }, false, "Sort inconnu"},
      {"click on a window above", [](window::Input& in) { in.Clicked = true; }, true, ""},
  };
  for (const testCase& c : cases) {
    testkit::ScreenFrame s;
    // No spell is known: spell 4 cannot be cast.
    s.state = board::ownTurn(300);
    c.input(s.in);
    ui::Frame& f = s.Frame();
    // Only the address matters here: it serves as the identity of an invented layer that is not
    // the fight screen.
    const int above = 0;
    // The claim has to come before fight.Frame, so that the screen finds the input already taken
    // when it runs.
    if (c.held) f.Owner.Take(&above, ui::Everything);
    UI fight;
    fight.Selected = 4;
    // The screen has seen this turn already: only the refusal deselects.
    fight.turn = 1;
    recorder r;
    const ui::Outcome out = fight.Frame(f, r);
    EXPECT_EQ(fight.Selected, -1) << c.name;
    EXPECT_EQ(out.Status, c.status) << c.name;
    // The refusal is settled inside the screen; no request goes out for a spell that cannot be
    // cast.
    EXPECT_TRUE(r.packets.empty()) << c.name;
  }
}

// The null set of a game without a session leaves the screen as it is
// offline: "Actualiser" neither asks for the fights nor drops the row
// chosen, as a live set does.
TEST(FightScreen, TheNullSetAsksNothing) {
  for (const bool live : {true, false}) {
    testkit::ScreenFrame s(benchWidth, benchHeight);
    s.state = FightState().state;
    // The sums give the point 264, -43, where a press hits "Actualiser" while the list of fights
    // is open.
    s.in = testkit::PointerAt(224 + 40, -52 + 9, benchWidth, benchHeight);
    s.in.Clicked = s.in.Left = true;
    UI fight;
    // The list starts open with row 7 chosen, so a reset to 0 can be told from an untouched
    // choice.
    fight.browser = {true, 7, 0};
    recorder r;
    online::Offline none;
    Requests offline{none, none, false};
    const ui::Outcome out = fight.Frame(s.Frame(), live ? static_cast<Requests&>(r) : offline);
    // A live press records exactly one "fL" and resets the row to 0. In the offline run the
    // recorder is not part of the call, so the row staying at 7 is the telling check.
    EXPECT_EQ(r.packets, live ? std::vector<std::string>{"fL"} : std::vector<std::string>{}) << live;
    EXPECT_EQ(fight.browser.selected, live ? 0 : 7) << live;
    EXPECT_EQ(out.Status, "") << live;
  }
}

// Under a layer that holds the pointer the screen hovers nothing, wherever
// the window's pointer is: no tooltip of the give-up button, the scenery
// toggle or the end of turn.
TEST(FightScreen, HoversOnlyWithThePointer) {
  const struct {
    const char* tip;
    double x, y;
  } spots[] = {{"Quitter", 400, 95}, {"Décor : normal", 725, -50}, {"Fin du tour (Ctrl + Fin)", 470, 100}};
  for (const auto& spot : spots) {
    // The free run shows that the point really lies on the control; only then does a missing tip
    // in the held run come from the claim and not from a wrong position.
    for (const bool held : {false, true}) {
      testkit::ScreenFrame s(benchWidth, benchHeight);
      s.state = board::ownTurn(300);
      s.in = testkit::PointerAt(spot.x, spot.y, benchWidth, benchHeight);
      ui::Frame& f = s.Frame();
      const int above = 0;
      if (held) f.Owner.Take(&above, ui::Everything);
      UI fight;
      fight.turn = 1;
      recorder r;
      (void)fight.Frame(f, r);
      EXPECT_EQ(testkit::Drew(s.batch, spot.tip), !held) << spot.tip << (held ? ", held above" : "");
    }
  }
}

// Same spell, turn and click as the refused case of the first test, with the fight not started:
// the check for castable spells must not run during placement.
TEST(FightScreen, SelectionStaysOutsideAStartedFight) {
  testkit::ScreenFrame s;
  s.state = board::ownTurn(300);
  s.state.combat().Started = false;
  s.in.Clicked = true;
  UI fight;
  fight.Selected = 4;
  fight.turn = 1;
  recorder r;
  EXPECT_TRUE(fight.Frame(s.Frame(), r).Status.empty());
  EXPECT_EQ(fight.Selected, 4) << "placement keeps the choice";
}

// Wants is asked without running Frame first, so the answer must follow from the leaving flag
// alone.
TEST(FightScreen, LeaveConfirmationHoldsTheInput) {
  testkit::ScreenFrame s;
  UI fight;
  EXPECT_FALSE(fight.Wants(s.Frame()).Any());
  fight.leaving = true;
  const ui::Want w = fight.Wants(s.Frame());
  EXPECT_TRUE(w.Pointer && w.Keys);
}

// A refused request leaves its text in Message, and the same Frame call hands that text on as the
// outcome's status and empties the field. The recorder notes the packet even when it refuses it,
// hence the "GR1".
TEST(FightScreen, RefusalReachesTheStatusLineOnce) {
  testkit::ScreenFrame s(benchWidth, benchHeight);
  s.state = FightState().Placement().state;
  s.in = testkit::PointerAt(600, -20, benchWidth, benchHeight);
  s.in.Clicked = true;
  UI fight;
  recorder r;
  r.refusal = "pas maintenant";
  EXPECT_EQ(fight.Frame(s.Frame(), r).Status, "pas maintenant");
  EXPECT_EQ(r.packets, std::vector<std::string>{"GR1"});
  EXPECT_TRUE(fight.Message.empty()) << "moved to the outcome";
  // With the recorder accepting again, the second frame must come back with an empty status; the
  // old text may not be shown twice.
  r.refusal.clear();
  EXPECT_EQ(fight.Frame(s.Frame(), r).Status, "");
}

// The cycle runs 0, 2, 1 and back to 0, and the tip names the current mode. A value outside 0 to 2
// reads as transparent like mode 0, but steps to 1 where mode 0 steps to 2.
TEST(SceneryMode, CycleTipsAndValidity) {
  const struct {
    uint8_t mode, next;
    const char* tip;
    bool valid;
  } cases[] = {
      {0, 2, "Décor : transparent", true},    {1, 0, "Décor : normal", true},
      {2, 1, "Décor : mode tactique", true},  {3, 1, "Décor : transparent", false},
      {255, 1, "Décor : transparent", false},
  };
  for (const auto& c : cases) {
    const SceneryMode m{c.mode};
    // The cast makes a failure print a number; a uint8_t would be streamed as a character.
    EXPECT_EQ(m.Next().Value, c.next) << int(c.mode);
    EXPECT_EQ(m.SceneryTip(), c.tip) << int(c.mode);
    EXPECT_EQ(m.Valid(), c.valid) << int(c.mode);
    // An invalid mode enters the cycle at 1 and never comes back to itself: 3 goes to 1, then 0,
    // then 2. The round trip therefore holds for valid modes only.
    if (c.valid) {
      EXPECT_EQ(m.Next().Next().Next().Value, c.mode) << "three steps round";
    }
  }
}

// Returns the slot chosen by this frame's keys, or -1 for none. Key 222 gives slot 0, the digits 1
// to 7 give slots 1 to 7, and Ctrl adds 7 to a digit. Shift, Alt, a second key such as 13 or 27,
// the right button or a click cancels the choice.
TEST(ShortcutSlot, KeysToSlots) {
  auto slot = [](std::initializer_list<int64_t> held, std::initializer_list<int64_t> pressed) {
    window::Input in;
    // Keys holds what is down, Pressed what went down in this frame. Modifiers are read from the
    // first and the slot key from the second.
    for (int64_t k : held) in.Keys.Add(k);
    for (int64_t k : pressed) in.Pressed.Add(k);
    return ShortcutSlot(in);
  };
  EXPECT_EQ(slot({}, {222}), 0);
  EXPECT_EQ(slot({ui::key::Control}, {222}), -1);
  EXPECT_EQ(slot({}, {'1'}), 1);
  EXPECT_EQ(slot({}, {'7'}), 7);
  // With Ctrl, 1 + 7 gives slot 8, and '7' below gives 7 + 7 = 14, the last slot.
  EXPECT_EQ(slot({ui::key::Control}, {'1'}), 8);
  EXPECT_EQ(slot({ui::key::Control}, {'7'}), 14);
  EXPECT_EQ(slot({}, {'8'}), -1);
  EXPECT_EQ(slot({ui::key::Shift}, {'1'}), -1);
  EXPECT_EQ(slot({ui::key::Alt}, {'1'}), -1);
  EXPECT_EQ(slot({}, {'1', 13}), -1);
  EXPECT_EQ(slot({}, {'1', 27}), -1);
  EXPECT_EQ(slot({}, {}), -1);
  window::Input right;
  right.Right = true;
  right.Pressed.Add('2');
  EXPECT_EQ(ShortcutSlot(right), -1);
  window::Input click;
  click.Clicked = true;
  click.Pressed.Add('1');
  EXPECT_EQ(ShortcutSlot(click), -1) << "a digit in a frame with a click selects nothing";
}

// Each box is 25 units wide and high, with its left and top edges inside and its right and bottom
// edges outside. Slot 1 starts at x 518.35, so 543.3 still hits and 543.35 does not. Columns
// repeat every 28 units: slot 2 starts at 546.35, and the 3 units between belong to no slot. The
// second row starts 29 lower, at 88.5, with slot 8 under slot 1.
TEST(SlotAt, Boxes) {
  const struct {
    double x, y;
    int slot;
  } cases[] = {
      {487.1, 59, 0},      {512.09, 83.9, 0}, {512.1, 70, -1},   {518.35, 59.5, 1}, {543.3, 84.4, 1},
      {543.35, 70, -1},    {546.35, 59.5, 2}, {686.35, 59.5, 7}, {711.3, 70, 7},    {518.35, 88.5, 8},
      {686.35, 113.4, 14}, {700, 113.5, -1},  {487, 59, -1},     {500, 58.9, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(SlotAt(c.x, c.y), c.slot) << c.x << "," << c.y;
  // SlotPosition gives the top left corner of a box, which counts as inside, so SlotAt must lead
  // each of the 15 corners back to its own slot.
  for (int i = 0; i < 15; ++i) {
    const view::Point p = SlotPosition(i);
    EXPECT_EQ(SlotAt(p.X, p.Y), i);
  }
}

// With no custom key, End needs Ctrl; once a custom key is set the rule flips and End works only
// without Ctrl. Shift, Alt, Escape or Enter spoils the chord either way it is tested here, and End
// must be pressed in this frame, not just held.
TEST(EndTurnKey, Modifiers) {
  const struct {
    const char* name;
    std::string custom;
    std::vector<int64_t> held, pressed;
    bool ends;
  } cases[] = {
      {"End alone, default key", "", {}, {ui::key::End}, false},
      {"Ctrl End, default key", "", {ui::key::Control}, {ui::key::End}, true},
      {"End alone, custom key", "F5", {}, {ui::key::End}, true},
      {"Ctrl End, custom key", "F5", {ui::key::Control}, {ui::key::End}, false},
      {"Shift held", "", {ui::key::Control, ui::key::Shift}, {ui::key::End}, false},
      {"Alt held", "", {ui::key::Control, ui::key::Alt}, {ui::key::End}, false},
      {"Escape too", "", {ui::key::Control}, {ui::key::End, ui::key::Escape}, false},
      {"Enter too", "", {ui::key::Control}, {ui::key::End, ui::key::Enter}, false},
      {"End held only", "", {ui::key::Control, ui::key::End}, {}, false},
  };
  for (const auto& c : cases) {
    window::Input in;
    for (int64_t k : c.held) in.Keys.Add(k);
    for (int64_t k : c.pressed) in.Pressed.Add(k);
    EXPECT_EQ(endTurnKey(in, c.custom), c.ends) << c.name;
  }
}

TEST(FightHUD, ReadyTogglesWithTheState) {
  bench t;
  FightState fs;
  fs.Placement();
  t.at(600, -20, fs.state, true);
  // The bar's picture follows the flag: a point of it beside both labels.
  EXPECT_EQ(bench::pixel(t.picture(), 600, -12), testkit::FightArtColour("ChallengeUnchecked"));
  // The click only sends the request; the flag lives in the game state, so the test sets it by
  // hand. The next click then asks for the opposite, "GR0" after "GR1".
  fs.state.combat().Ready = true;
  t.at(600, -20, fs.state, true);
  EXPECT_EQ(bench::pixel(t.picture(), 600, -12), testkit::FightArtColour("UI_ChallengeMenu"));
  EXPECT_EQ(t.r.packets, (std::vector<std::string>{"GR1", "GR0"}));
  EXPECT_TRUE(t.drew("Prêt"));
  EXPECT_TRUE(t.drew("Abandonner"));
  // "Abandonner" opens the confirmation, which then holds the frame.
  t.at(700, -20, fs.state, true);
  EXPECT_TRUE(t.screen.leaving);
  t.at(700, -20, fs.state);
  EXPECT_TRUE(t.drew("Voulez-vous quitter le combat ?"));
  EXPECT_FALSE(t.drew("Prêt"));
}

TEST(FightHUD, EndOfTurn) {
  const struct {
    const char* name;
    std::string custom;
    std::vector<int64_t> held, pressed;
    bool sent;
  } cases[] = {
      {"Ctrl End", "", {ui::key::Control}, {ui::key::End}, true},
      {"End alone", "", {}, {ui::key::End}, false},
      {"End with a custom key", "F5", {}, {ui::key::End}, true},
  };
  for (const auto& c : cases) {
    bench t;
    t.screen.CustomEndTurn = c.custom;
    FightState fs;
    fs.Spell(7, 1).OwnTurn();
    // A turn the screen has not seen yet would clear the selection by itself, and the -1 expected
    // after sending would then prove nothing.
    t.screen.turn = 1;
    t.screen.Selected = 7;
    // This point lies away from the controls, so a tip drawn in this frame comes from the key and
    // not from hovering.
    window::Input in = testkit::PointerAt(100, -300, benchWidth, benchHeight);
    for (int64_t k : c.held) in.Keys.Add(k);
    for (int64_t k : c.pressed) in.Pressed.Add(k);
    t.frame(in, fs.state);
    EXPECT_EQ(t.r.packets.size(), c.sent ? 1u : 0u) << c.name;
    EXPECT_EQ(t.screen.Selected, c.sent ? -1 : 7) << c.name;
    // The tip names the custom key when there is one: "Fin du tour (F5)" instead of "Fin du tour
    // (Ctrl + Fin)". It is drawn in the frame that sends.
    const std::string tip = "Fin du tour (" + (c.custom.empty() ? std::string("Ctrl + Fin") : c.custom) + ")";
    EXPECT_EQ(t.drew(tip), c.sent) << c.name;
  }
  // The button: hovering shows the tip, a click sends.
  bench t;
  FightState fs;
  fs.OwnTurn();
  t.at(480, 100, fs.state);
  EXPECT_TRUE(t.drew("Fin du tour (Ctrl + Fin)"));
  EXPECT_TRUE(t.r.packets.empty());
  t.at(480, 100, fs.state, true);
  EXPECT_EQ(t.r.packets, std::vector<std::string>{"Gt"});
  // Offline the button draws and sends nothing.
  window::Input in = testkit::PointerAt(480, 100, benchWidth, benchHeight);
  in.Clicked = true;
  t.frame(in, fs.state, false);
  // The count is still the one packet of the live click above, since the recorder is not emptied
  // in between.
  EXPECT_EQ(t.r.packets.size(), 1u);
}

TEST(FightHUD, GiveUpThenQuit) {
  bench t;
  FightState fs;
  fs.OwnTurn();
  t.at(400, 95, fs.state);
  EXPECT_TRUE(t.drew("Quitter"));
  t.at(400, 95, fs.state, true);
  EXPECT_TRUE(t.screen.ConfirmingLeave());
  // While the confirmation is up, x 250 hits its accepting button and x 400, used further down,
  // hits "Annuler".
  t.at(250, -200, fs.state, true);
  EXPECT_EQ(t.r.packets, std::vector<std::string>{"GQ"});
  EXPECT_FALSE(t.screen.leaving);
  // A refused leave still closes the confirmation and reports.
  t.r.refusal = "refusé";
  t.screen.leaving = true;
  t.at(250, -200, fs.state, true);
  EXPECT_FALSE(t.screen.leaving);
  // Here the text is still in Message, because the bench draws without the step in Frame that
  // moves it to the outcome.
  EXPECT_EQ(t.screen.Message, "refusé");
  // "Annuler" sends nothing.
  t.screen.leaving = true;
  t.at(400, -200, fs.state, true);
  EXPECT_FALSE(t.screen.leaving);
  // The two packets are the accepted and the refused "GQ"; a refused request is recorded too, and
  // cancelling adds none.
  EXPECT_EQ(t.r.packets.size(), 2u);
}

// Each press of Escape undoes one layer: first the chosen spell, then it opens the confirmation,
// then it closes it again. None of the three sends a packet.
TEST(FightHUD, EscapeDeselectsThenConfirmsThenCloses) {
  bench t;
  FightState fs;
  fs.Spell(7, 1).OwnTurn();
  // Marks the turn as already seen, so that the first Escape is what clears the choice.
  t.screen.turn = 1;
  t.screen.Selected = 7;
  t.keys(fs.state, {ui::key::Escape});
  EXPECT_EQ(t.screen.Selected, -1);
  EXPECT_FALSE(t.screen.leaving);
  t.keys(fs.state, {ui::key::Escape});
  EXPECT_TRUE(t.screen.leaving);
  EXPECT_TRUE(t.b.Vertices.empty()) << "the frame that opens it draws nothing else";
  t.keys(fs.state, {});
  EXPECT_TRUE(t.drew("Voulez-vous quitter le combat ?"));
  t.keys(fs.state, {ui::key::Escape});
  EXPECT_FALSE(t.screen.leaving);
  EXPECT_TRUE(t.r.packets.empty());
  // A spectator is asked about leaving the watch.
  fs.Spectator();
  t.screen.leaving = true;
  t.keys(fs.state, {});
  EXPECT_TRUE(t.drew("Quitter le mode spectateur ?"));
}

TEST(FightHUD, SlotsSelectAndDeselect) {
  bench t;
  FightState fs;
  // Spells 7 and 11 share slot 1, and the one added first wins. Spell 9 sits in slot 8, reached
  // with Ctrl and '1'.
  fs.Spell(7, 1).Spell(9, 8).Spell(11, 1).OwnTurn();
  t.screen.turn = 1;
  // The steps run on one screen and each starts from the choice the step before left. A selection
  // of 0 is the weapon, a real choice, while -1 means none; that is why the empty slot 2 must
  // leave 0 in place.
  const struct {
    const char* name;
    std::vector<int64_t> held, pressed;
    int64_t selected;
  } steps[] = {
      {"1 selects slot 1's first spell", {}, {'1'}, 7},
      {"1 again deselects", {}, {'1'}, -1},
      {"Ctrl 1 is slot 8", {ui::key::Control}, {'1'}, 9},
      {"quote key is the weapon", {}, {222}, 0},
      {"slot 2 has no spell", {}, {'2'}, 0},
  };
  for (const auto& s : steps) {
    t.keys(fs.state, s.pressed, s.held);
    EXPECT_EQ(t.screen.Selected, s.selected) << s.name;
  }
  // Clicks on a slot box toggle too; an empty slot does not react.
  const view::Point one = SlotPosition(1), two = SlotPosition(2);
  // Three units in from the corner is well inside the 25 unit box.
  t.at(one.X + 3, one.Y + 3, fs.state, true);
  EXPECT_EQ(t.screen.Selected, 7);
  t.at(two.X + 3, two.Y + 3, fs.state, true);
  EXPECT_EQ(t.screen.Selected, 7);
  t.at(one.X + 3, one.Y + 3, fs.state, true);
  EXPECT_EQ(t.screen.Selected, -1);
  // The quick bar showing items drops the selection and the slots.
  t.screen.Selected = 7;
  t.screen.ItemBar = true;
  t.keys(fs.state, {'1'});
  EXPECT_EQ(t.screen.Selected, -1);
  // Another fighter's turn drops it too.
  t.screen.ItemBar = false;
  fs.Fighter(2, 10, 10).Started(2);
  t.screen.Selected = 7;
  t.keys(fs.state, {'1'});
  EXPECT_EQ(t.screen.Selected, -1);
}

TEST(FightHUD, DuelDialogs) {
  bench t;
  FightState fs;
  fs.Duel(5, "Rival");
  t.at(100, -300, fs.state);
  EXPECT_TRUE(t.drew("Rival vous défie !"));
  t.at(250, -200, fs.state, true);
  t.at(400, -200, fs.state, true);
  EXPECT_EQ(t.r.packets, (std::vector<std::string>{"accept", "refuse"}));
  // The player's own invitation can only be cancelled.
  FightState own;
  // The player's own id is 1, so this duel was sent by the player, and a single button at x 330
  // replaces the pair at 250 and 400.
  own.Duel(1);
  t.at(100, -300, own.state);
  EXPECT_TRUE(t.drew("En attente de votre adversaire..."));
  t.at(330, -200, own.state, true);
  EXPECT_EQ(t.r.packets.back(), "refuse");
  // An inviter not on the map has no name.
  FightState gone;
  // The inviter is set directly, so no actor with id 99 exists to take a name from. The empty name
  // leaves the text starting with its space.
  gone.state.combat().Inviter = 99;
  t.at(100, -300, gone.state);
  EXPECT_TRUE(t.drew(" vous défie !"));
}

TEST(FightHUD, SpectatorSeesNoOwnControls) {
  bench t;
  FightState fs;
  fs.Fighter(2, 10, 10).Started(2).Spectator();
  // The watcher is not a fighter: entry 1 leaves the fighters, and the turn order below must then
  // name fighter 2 alone.
  fs.state.combat().Fighters.erase(1);
  fs.state.combat().Order = {2};
  t.at(480, 100, fs.state, true);
  EXPECT_TRUE(t.r.packets.empty());
  EXPECT_FALSE(t.drew("Fin du tour (Ctrl + Fin)"));
  const imaging::Image img = t.picture();
  // No counters, no end-turn button; the give-up button and the timeline.
  EXPECT_NE(bench::pixel(img, 370, 20), testkit::FightArtColour("PointsViewerAP"));
  // The pointer rests on this spot and clicks, so both the raised and the pressed picture have to
  // be ruled out.
  EXPECT_NE(bench::pixel(img, 480, 105), testkit::FightArtColour("ButtonNextTurnUp"));
  EXPECT_NE(bench::pixel(img, 480, 105), testkit::FightArtColour("ButtonNextTurnDown"));
  EXPECT_EQ(bench::pixel(img, 420, 100), testkit::FightArtColour("ButtonGiveUpUp"));
  // The sums give 709, -36, one unit inside the corner of a timeline item.
  EXPECT_EQ(bench::pixel(img, 742 - 34 + 1, -37 + 1), testkit::FightArtColour("TimelineItem"));
  // And in placement no ready bar.
  fs.state.combat().Started = false;
  t.at(600, -20, fs.state, true);
  EXPECT_TRUE(t.r.packets.empty());
  EXPECT_FALSE(t.drew("Prêt"));
}

TEST(FightHUD, CountersAndSceneryToggle) {
  bench t;
  FightState fs;
  fs.OwnTurn();
  t.at(100, -300, fs.state);
  imaging::Image img = t.picture();
  EXPECT_EQ(bench::pixel(img, 370, 15), testkit::FightArtColour("PointsViewerAP"));
  EXPECT_EQ(bench::pixel(img, 450, 15), testkit::FightArtColour("PointsViewerMP"));
  // Without the numeral font the counters are plain digits.
  EXPECT_TRUE(t.drew("6"));
  EXPECT_TRUE(t.drew("3"));
  // The toggle cycles transparent, tactical, normal.
  t.screen.Scenery = 0;
  // Starting from 0, the modes reached are 2, 1 and 0. The click is handled before the tip is
  // drawn, so each frame already shows the name of the new mode.
  const char* tips[] = {"Décor : mode tactique", "Décor : normal", "Décor : transparent"};
  for (const char* tip : tips) {
    t.at(730, -50, fs.state, true);
    EXPECT_TRUE(t.drew(tip)) << tip;
  }
  EXPECT_EQ(t.screen.Scenery.Value, 0);
  // Normal draws the eye untinted, tactical the checkerboard; the hidden
  // timeline keeps the turn pointer out of the way.
  t.screen.HideTimeline = true;
  t.screen.Scenery = 1;
  t.at(100, -300, fs.state);
  EXPECT_EQ(bench::pixel(t.picture(), 729.5, -53), testkit::FightArtColour("Eye2"));
  t.screen.Scenery = 2;
  t.at(100, -300, fs.state);
  img = t.picture();
  EXPECT_EQ(bench::pixel(img, 729.5, -53), (imaging::RGBA{171, 159, 113, 255})) << "the light top cell";
  EXPECT_EQ(bench::pixel(img, 725.5, -50), (imaging::RGBA{98, 90, 64, 255})) << "a dark side cell";
}

TEST(FightHUD, SlotHighlightAndItsFallback) {
  // With the art loaded the chosen slot shows the highlight picture; without it the screen falls
  // back to a lime frame around the slot.
  for (bool art : {true, false}) {
    bench t(true, art);
    FightState fs;
    fs.Spell(7, 3).OwnTurn();
    t.screen.turn = 1;
    t.screen.Selected = 7;
    t.at(100, -300, fs.state);
    const imaging::Image img = t.picture();
    const view::Point p = SlotPosition(3);
    if (art) {
      EXPECT_EQ(bench::pixel(img, p.X + 12, p.Y + 12), bench::highlightColour);
    } else {
      const imaging::RGBA lime{193, 210, 65, 255};
      // The four samples lie in the middle of each side of the frame, half a unit outside the top
      // and left edges and at 24.5 on the far ones. The centre, tested last, must stay clear: it
      // is an outline, not a fill.
      EXPECT_EQ(bench::pixel(img, p.X + 12, p.Y - 0.5), lime);
      EXPECT_EQ(bench::pixel(img, p.X + 12, p.Y + 24.5), lime);
      EXPECT_EQ(bench::pixel(img, p.X - 0.5, p.Y + 12), lime);
      EXPECT_EQ(bench::pixel(img, p.X + 24.5, p.Y + 12), lime);
      EXPECT_NE(bench::pixel(img, p.X + 12, p.Y + 12), lime);
    }
    // Another slot shows nothing.
    const view::Point q = SlotPosition(4);
    // Slot 4 was not chosen, so the place where its top line would be keeps the black background.
    EXPECT_EQ(bench::pixel(img, q.X + 12, q.Y - 0.5), (imaging::RGBA{0, 0, 0, 255}));
  }
}

// A scale of 0 stands for a stage not yet laid out. The click is on the spot that ends the turn in
// the test above, yet nothing may be drawn, sent or claimed.
TEST(FightHUD, NothingBeforeTheStageIsKnown) {
  bench t;
  FightState fs;
  fs.OwnTurn();
  window::Input in = testkit::PointerAt(480, 100, benchWidth, benchHeight);
  in.Clicked = true;
  t.screen.Draw(t.b, t.cat, t.r.sets, 0, 0, 0, in, fs.state, t.now);
  EXPECT_TRUE(t.b.Vertices.empty());
  EXPECT_TRUE(t.r.packets.empty());
  EXPECT_FALSE(t.screen.Captures(0, 0, 0, in, fs.state));
  FightState duel;
  duel.Duel(5);
  EXPECT_TRUE(t.screen.Captures(0, 0, 0, in, duel.state)) << "a duel holds the frame at any scale";
}

// Captures tells whether the screen claims the frame's input, judged from the pointer, the pressed
// keys, the game state and the screen's own fields. No case clicks: a pointer over a control is
// enough.
TEST(Captures, Cases) {
  const struct {
    const char* name;
    std::function<void(FightState&, UI&)> setup;
    double x, y;
    // Keys can claim a frame away from the controls. Key 70 does so outside a fight, but only
    // while the player has an actor, as the case that clears Actors shows.
    std::vector<int64_t> pressed;
    bool captured;
  } cases[] = {
      {"placement, option icons", [](FightState& f, UI&) { f.Placement(); }, 700, -50, {}, true},
      {"placement, beside them", [](FightState& f, UI&) { f.Placement(); }, 600, -50, {}, false},
      {"placement, ready bar", [](FightState& f, UI&) { f.Placement(); }, 600, -20, {}, true},
      {"started, spell slots", [](FightState& f, UI&) { f.OwnTurn(); }, 600, 70, {}, true},
      {"started, item bar over the slots",
       [](FightState& f, UI& u) { f.OwnTurn(), u.ItemBar = true; },
       600,
       70,
       {},
       false},
      {"started, timeline", [](FightState& f, UI&) { f.OwnTurn(); }, 730, -20, {}, true},
      {"started, hidden timeline",
       [](FightState& f, UI& u) { f.OwnTurn(), u.HideTimeline = true; },
       710,
       -30,
       {},
       false},
      {"hidden timeline, its toggle",
       [](FightState& f, UI& u) { f.OwnTurn(), u.HideTimeline = true; },
       730,
       -15,
       {},
       true},
      {"started, map", [](FightState& f, UI&) { f.OwnTurn(); }, 300, -200, {}, false},
      {"escape", [](FightState& f, UI&) { f.OwnTurn(); }, 300, -200, {ui::key::Escape}, true},
      {"give-up button", [](FightState& f, UI&) { f.OwnTurn(); }, 400, 95, {}, true},
      {"scenery toggle", [](FightState& f, UI&) { f.OwnTurn(); }, 725, -50, {}, true},
      {"no fight, F", [](FightState&, UI&) {}, 300, -200, {70}, true},
      {"no fight, map", [](FightState&, UI&) {}, 300, -200, {}, false},
      {"no fight, no own actor, F", [](FightState& f, UI&) { f.state.Actors.clear(); }, 300, -200, {70}, false},
      {"lobby button with fights", [](FightState& f, UI&) { f.state.lobby().Count = 1; }, 490, 70, {}, true},
      {"lobby button without fights", [](FightState&, UI&) {}, 490, 70, {}, false},
      {"lobby open", [](FightState&, UI& u) { u.browser.open = true; }, 300, -200, {}, true},
      {"results up", [](FightState& f, UI&) { f.state.combat().Result = "Victoire"; }, 300, -200, {}, true},
      {"results dismissed",
       [](FightState& f, UI& u) { f.state.combat().Result = u.dismissed = "Victoire"; },
       300,
       -200,
       {},
       false},
      {"duel", [](FightState& f, UI&) { f.Duel(5); }, 300, -200, {}, true},
  };
  for (const auto& c : cases) {
    FightState fs;
    UI u;
    c.setup(fs, u);
    window::Input in = testkit::PointerAt(c.x, c.y, benchWidth, benchHeight);
    for (int64_t k : c.pressed) in.Pressed.Add(k);
    // Captures takes the stage's offset and scale, so they are derived from the same window size
    // the pointer was placed with.
    const ui::Stage at = ui::StageFor(in.Width, in.Height);
    EXPECT_EQ(u.Captures(at.X, at.Y, at.Z, in, fs.state), c.captured) << c.name;
  }
}

// Every click that Draw acts on must land where Captures answers true: a
// click Draw takes that Captures does not claim also reaches the board.
TEST(Captures, EveryClickDrawTakesIsClaimed) {
  // Member 1 is the player and member 2 a companion, who also leads a team in the listed fights
  // below; leader 9 is in no party.
  auto party = [](FightState& f) {
    for (int64_t id : {1, 2}) {
      online::PartyMember m;
      m.ID = id;
      m.Name = "P" + std::to_string(id);
      f.state.Party.Members.push_back(m);
    }
  };
  auto fights = [](FightState& f) {
    for (int64_t id = 1; id <= 3; ++id) {
      online::ListedFight l;
      l.ID = id;
      // Fights 1 and 2 are still in placement and fight 3 has started, so the two lobby states
      // below can each choose a row of the other kind.
      l.Started = id == 3;
      l.Teams[0].Leader = 2;
      l.Teams[1].Leader = 9;
      f.state.lobby().Fights.push_back(l);
    }
  };
  const struct {
    const char* name;
    std::function<void(FightState&)> setup;
    // May be left empty. Calling an empty std::function throws, hence the test before the call in
    // the loop.
    std::function<void(UI&)> screen;
  } states[] = {
      {"placement", [](FightState& f) { f.Fighter(2, 5, 5).Placement(); }, {}},
      {"placement, ready", [](FightState& f) { f.Placement(), f.state.combat().Ready = true; }, {}},
      {"placement with a party", [&](FightState& f) { party(f), f.Placement(); }, {}},
      {"own turn", [](FightState& f) { f.Spell(7, 1).Spell(8, 9).Fighter(2, 5, 5).Fighter(3, 1, 1, 2).OwnTurn(); }, {}},
      {"other turn", [](FightState& f) { f.Fighter(2, 5, 5).Started(2); }, {}},
      {"spectator", [](FightState& f) { f.Fighter(2, 5, 5).Started(2).Spectator(); }, {}},
      {"duel received", [](FightState& f) { f.Duel(5); }, {}},
      {"duel sent", [](FightState& f) { f.Duel(1); }, {}},
      {"no fight", [](FightState&) {}, {}},
      {"challenges, viewer open",
       [](FightState& f) {
         online::FightChallenge a, b;
         a.ID = 7;
         a.ShowTarget = true;
         b.ID = 8;
         f.OwnTurn();
         f.state.combat().Challenges = {a, b};
       },
       [](UI& u) { u.challengePanel.selected = 7; }},
      {"party prompts and the eye", [&](FightState& f) { party(f), fights(f); }, {}},
      {"lobby open on a placement fight", [&](FightState& f) { party(f), fights(f); },
       [](UI& u) {
         u.browser = {true, 1, 0};
       }},
      {"lobby open on a started fight", [&](FightState& f) { party(f), fights(f); },
       [](UI& u) {
         u.browser = {true, 3, 0};
       }},
  };
  bench t(false);
  for (const auto& st : states) {
    FightState fs;
    st.setup(fs);
    for (bool hidden : {false, true}) {
      // Sweeps the stage in steps of 3.5: 152 rows of 212 points, or 32,224 clicks per state, done
      // twice for the shown and the hidden timeline. Steps of 3.5 are exact in binary, so no
      // rounding builds up, and x ends at 738.5.
      for (double y = -400; y <= 130; y += 3.5) {
        for (double x = 0; x < 742; x += 3.5) {
          // Each click starts from a fresh screen; otherwise a dialog or toggle left by the last
          // point would change what this one hits. The recorder is emptied for the same reason.
          t.screen = UI{};
          t.screen.HideTimeline = hidden;
          if (st.screen) st.screen(t.screen);
          t.r.packets.clear();
          const UI before = t.screen;
          // Must be asked before the click is played: the click may open a dialog or move a
          // toggle, and the answer would then describe the screen after it.
          const bool claimed = t.captures(x, y, fs.state);
          t.at(x, y, fs.state, true);
          // A click counts as acted on if it sent a packet or changed one of these fields. A new
          // control that changes another field of UI goes unnoticed until that field is compared
          // here.
          const bool acted =
              !t.r.packets.empty() || t.screen.leaving != before.leaving || t.screen.Selected != before.Selected ||
              t.screen.Scenery != before.Scenery || t.screen.HideTimeline != before.HideTimeline ||
              t.screen.challengePanel.selected != before.challengePanel.selected ||
              t.screen.challengePanel.collapsed != before.challengePanel.collapsed ||
              t.screen.browser.open != before.browser.open || t.screen.browser.selected != before.browser.selected ||
              t.screen.hiddenFights != before.hiddenFights;
          // The rule runs one way only: claiming a click that does nothing is fine, such as one on
          // the bare part of a panel.
          if (acted && !claimed) {
            ADD_FAILURE() << st.name << (hidden ? " (hidden timeline)" : "") << ": click at " << x << "," << y
                          << " acted but was not captured";
            // ADD_FAILURE does not stop the test. Leaving at the first miss keeps one unclaimed
            // area from reporting every grid point inside it.
            return;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace fightui
