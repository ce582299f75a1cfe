/*
 * Checks the bindings in three ways: the naming, swapping and restoring of codes, the rewriting
 * and capturing of a frame's keys, and the bindings page driven by clicks and the wheel. The
 * rewriting and capturing tests build their inputs with pressing and name the failing case in the
 * message. The page tests share a fixture whose menu and bindings live on from one frame to the
 * next, so the order of frames within a test matters. Their pointer positions are plain numbers
 * tied to the page's layout.
 */
#include "native/menus/bindings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "native/menus/menus.h"

namespace menus {
namespace {

namespace key = ui::key;

// A pressed key is entered as held too, while the second list goes into Keys alone:
// pressing({'A'}, {key::Control}) has one pressed key and two held ones.
window::Input pressing(std::initializer_list<int64_t> pressed, std::initializer_list<int64_t> held = {}) {
  window::Input in;
  for (int64_t k : pressed) {
    in.Pressed.Add(k);
    in.Keys.Add(k);
  }
  for (int64_t k : held) in.Keys.Add(k);
  return in;
}

std::vector<int64_t> pressedOf(const window::Input& in) {
  std::vector<int64_t> keys;
  for (int64_t k = 0; k < 256; ++k)
    if (in.Pressed.Has(k)) keys.push_back(k);
  return keys;
}

// Codes at the ends of the keypad and function-key ranges stand beside codes that must have no
// name, such as 106 between two keypad signs and 124 just after F12.
TEST(KeyNames, FollowTheTable) {
  struct Case {
    int64_t code;
    const char* name;
  };
  for (const Case& c : std::vector<Case>{{'A', "A"},
                                         {'Z', "Z"},
                                         {'0', "0"},
                                         {96, "Pavé 0"},
                                         {105, "Pavé 9"},
                                         {107, "Pavé +"},
                                         {109, "Pavé -"},
                                         {112, "F1"},
                                         {123, "F12"},
                                         {32, "Espace"},
                                         {35, "Fin"},
                                         {222, "²"},
                                         {226, "<"},
                                         {key::Escape, ""},
                                         {106, ""},
                                         {124, ""},
                                         {0, ""}})
    EXPECT_EQ(bindingName(c.code), c.name) << c.code;
  KeyBindings k;
  // The prefix belongs to the default binding: once the action is moved to K below, its name is
  // the bare letter.
  EXPECT_EQ(k.name(bindEndTurn), "Ctrl + Fin");
  EXPECT_EQ(k.name(0), "C");
  EXPECT_EQ(k.name(-1), "");
  EXPECT_EQ(k.name(26), "") << "one past the last action";
  k.codes[bindEndTurn] = 'K';
  EXPECT_EQ(k.name(bindEndTurn), "K");
  // The world frame's named actions keep their places in the table.
  EXPECT_EQ(keyTable[bindShowGrid].code, keyShowGrid);
  EXPECT_EQ(keyTable[bindRecentre].code, keyRecentre);
  EXPECT_EQ(keyTable[bindEndTurn].code, keyEndTurn);
  EXPECT_EQ(keyTable[bindTranslucent].code, keyTranslucent);
}

TEST(KeyBindings, AssignSwapsAndStoresDefaultsAsZero) {
  KeyBindings k;
  k.capture = 2;
  k.assign(1, 'C');  // "Sorts" takes the key of "Caractéristiques"
  EXPECT_EQ(k.codes[1], 'C');
  // Action 0 receives S, the key action 1 gave up; without the swap both would answer to C.
  EXPECT_EQ(k.codes[0], 'S');
  EXPECT_EQ(k.capture, 0);
  k.assign(1, 'S');  // and back: both entries are their defaults again
  EXPECT_TRUE(k.none());
  // Giving an action its own default stores 0, not the key's code, so none() can tell an untouched
  // table by its codes.
  k.assign(bindEndTurn, key::End);
  EXPECT_EQ(k.codes[bindEndTurn], 0);
  EXPECT_EQ(k.name(bindEndTurn), "Ctrl + Fin");
  k.assign(0, 'Y');
  EXPECT_EQ(k.code(0), 'Y');
  // The swap hands over the key in force, not a default: action 0 had Y, action 7 had G, so action
  // 0 ends on G although its own C is free.
  k.assign(7, 'Y');  // a key held by another action moves over
  EXPECT_EQ(k.code(7), 'Y');
  EXPECT_EQ(k.code(0), 'G');
}

// Duplicates are judged on the keys in force, not on the saved codes alone. S saved for action 0
// fails because action 1 still has S by default; with C saved for action 1 as well, the pair is a
// valid swap.
TEST(KeyBindings, RestoreIsAllOrNothing) {
  struct Case {
    const char* name;
    std::vector<std::pair<size_t, int64_t>> saved;
    bool kept;
  };
  const std::vector<Case> cases = {
      {"all defaults", {}, true},
      {"one custom key", {{0, 'Y'}}, true},
      {"a swap", {{0, 'S'}, {1, 'C'}}, true},
      {"saved codes equal to their defaults stay", {{7, 'G'}}, true},
      {"a key taken twice", {{0, 'S'}}, false},
      {"two custom keys the same", {{0, 'Y'}, {2, 'Y'}}, false},
      {"a key without a name", {{3, key::Escape}}, false},
      {"a negative code", {{3, -5}}, false},
  };
  for (const Case& c : cases) {
    std::array<int64_t, bindingCount> saved{};
    for (auto [i, code] : c.saved) saved[i] = code;
    KeyBindings k;
    // Both start away from 0 so that the checks below prove restore clears them, whether the codes
    // are kept or discarded.
    k.capture = 4;
    k.offset = 9;
    EXPECT_EQ(k.restore(saved), c.kept) << c.name;
    // One bad code discards the whole set, so the expected table is all zeros rather than the
    // saved one without the bad entry.
    const std::array<int64_t, bindingCount> want = c.kept ? saved : std::array<int64_t, bindingCount>{};
    EXPECT_EQ(k.codes, want) << c.name;
    EXPECT_EQ(k.capture, 0);
    EXPECT_EQ(k.offset, 0);
  }
}

// Shift, Alt or typing switches the rewriting off. Ctrl does so too, except for a quick-bar key: A
// bound to slot 1 still arrives as 1, so that Ctrl + slot keeps working, while Y bound to action 0
// stays Y.
TEST(RemapInput, RewritesPressedKeys) {
  KeyBindings none;
  KeyBindings y;  // "Caractéristiques" on Y
  y.assign(0, 'Y');
  KeyBindings swap;  // "Sorts" on C, so "Caractéristiques" on S
  swap.assign(1, 'C');
  KeyBindings slot;  // slot 1 on A
  slot.assign(15, 'A');
  KeyBindings turn;  // "Passer son tour" on K
  turn.assign(bindEndTurn, 'K');
  struct Case {
    const char* name;
    // A reference, so the bindings declared above must outlive the case list.
    const KeyBindings& keys;
    window::Input in;
    std::vector<int64_t> want;
    bool typing = false;
  };
  const std::vector<Case> cases = {
      {"no custom code", none, pressing({'C', 'S'}), {'C', 'S'}},
      {"the custom key gives the default", y, pressing({'Y'}), {'C'}},
      {"the old default does nothing", y, pressing({'C'}), {}},
      {"other keys pass", y, pressing({'I', 'Y'}), {'C', 'I'}},
      {"a swap one way", swap, pressing({'C'}), {'S'}},
      {"a swap the other way", swap, pressing({'S'}), {'C'}},
      {"a slot key", slot, pressing({'A'}), {'1'}},
      {"a slot key with Ctrl", slot, pressing({'A'}, {key::Control}), {'1'}},
      {"Ctrl passes other keys untranslated", y, pressing({'Y'}, {key::Control}), {'Y'}},
      {"Shift held", y, pressing({'Y'}, {key::Shift}), {'Y'}},
      {"Alt held", slot, pressing({'A'}, {key::Alt}), {'A'}},
      {"the custom end of turn arrives as End", turn, pressing({'K'}), {key::End}},
      {"typing in the menu, chat or item search", y, pressing({'Y'}), {'Y'}, true},
  };
  for (const Case& c : cases) {
    const window::Input out = remapInput(c.keys, c.in, c.typing);
    EXPECT_EQ(pressedOf(out), c.want) << c.name;
    EXPECT_EQ(out.Keys, c.in.Keys) << c.name << ": the held keys stay";
  }
}

// The lowest named code wins, so 5 (53) beats K (75) and Y (89). Shift and Alt block a capture;
// Ctrl lets through End alone, and just for the end-of-turn action.
TEST(KeyCapture, TakesOneNamedKey) {
  struct Case {
    const char* name;
    int action;
    window::Input in;
    int64_t want;
  };
  const std::vector<Case> cases = {
      {"a letter", 0, pressing({'Y'}), 'Y'},
      {"the lowest of several", 0, pressing({'Y', 'K', '5'}), '5'},
      {"an unnamed key is skipped", 0, pressing({key::Escape + 1, 'K'}), 'K'},
      {"only unnamed keys: the capture stays open", 0, pressing({106}), 0},
      {"Shift held", 0, pressing({'Y'}, {key::Shift}), 0},
      {"Alt held", 0, pressing({'Y'}, {key::Alt}), 0},
      {"Ctrl with another action", 0, pressing({key::End}, {key::Control}), 0},
      {"Ctrl with the end of turn takes End only", bindEndTurn, pressing({'K', key::End}, {key::Control}), key::End},
      {"Ctrl with the end of turn and a letter", bindEndTurn, pressing({'K'}, {key::Control}), 0},
  };
  for (const Case& c : cases) {
    KeyBindings k;
    k.capture = c.action + 1;
    EXPECT_EQ(captureKey(k, c.in), c.want) << c.name;
  }
  KeyBindings idle;
  EXPECT_EQ(captureKey(idle, pressing({'Y'})), 0) << "no capture, no key";
}

// Page 6 driven through the menu's input, pointer in stage units.
struct BindingsPage : testing::Test {
  // The page is reopened on each call, but scroll offset and capture carry over. Without a
  // position the pointer rests at 0, 0, away from the list.
  void frame(window::Input in, double x = 0, double y = 0) {
    in.Width = 742;
    in.Height = 557;
    menu.open = true;
    menu.page = 6;
    back = menu.bindingsInput(keys, in, x, y);
  }
  window::Input click() {
    window::Input in;
    in.Clicked = in.Left = true;
    return in;
  }
  MainMenu menu;
  KeyBindings keys;
  bool back = false;
};

TEST_F(BindingsPage, CapturesThroughTheKeyButtons) {
  // Rows are 20 units high from y = 82: 147 - 82 = 65 falls in row 3, and with offset 0 that is
  // action 3, stored as capture 4.
  frame(click(), 450, 82 + 20 * 3 + 5);
  EXPECT_EQ(keys.capture, 4) << "the row under the key button, 1-based";
  frame(pressing({'W'}));
  EXPECT_EQ(keys.capture, 0);
  EXPECT_EQ(keys.code(3), 'W');
  frame(click(), 450, 82 + 5);
  window::Input right;
  right.Right = true;
  frame(right);
  EXPECT_EQ(keys.capture, 0) << "the right button cancels";
  // A click anywhere ends a capture, then acts: here it starts another.
  frame(click(), 450, 82 + 5);
  frame(click(), 450, 102 + 5);
  EXPECT_EQ(keys.capture, 2);
}

TEST_F(BindingsPage, ScrollsWithinTheList) {
  keys.capture = 3;
  window::Input wheel;
  // Far more than the list can scroll, to reach the clamp: 26 actions less the 14 shown leave 12
  // as the last offset.
  wheel.Wheel = -20;
  frame(wheel, 300, 200);
  EXPECT_EQ(keys.offset, 12);
  EXPECT_EQ(keys.capture, 0) << "a wheel scroll cancels the capture";
  wheel.Wheel = 3;
  frame(wheel, 300, 200);
  EXPECT_EQ(keys.offset, 9);
  wheel.Wheel = 5;
  frame(wheel, 630, 200);
  EXPECT_EQ(keys.offset, 9) << "outside the list";
  frame(click(), 620, 85);
  EXPECT_EQ(keys.offset, 8) << "up arrow";
  frame(click(), 620, 355);
  EXPECT_EQ(keys.offset, 9) << "down arrow";
  // The track: the thumb is 256 x 14 / 26 long.
  EXPECT_NEAR(bindingsThumb(), 137.846, 0.001);
  EXPECT_EQ(bindingsTrackOffset(94), 0);
  // This adds up to 94 + 128 = 222, the middle of the track. A thumb centred there has half its
  // travel behind it, hence 6 of 12.
  EXPECT_EQ(bindingsTrackOffset(94 + bindingsThumb() / 2 + (256 - bindingsThumb()) / 2), 6);
  EXPECT_EQ(bindingsTrackOffset(349), 12);
  frame(click(), 620, 349);
  EXPECT_EQ(keys.offset, 12);
  // y = 343 is in row 13, the last one shown; with offset 12 that is action 25, stored as capture
  // 26.
  frame(click(), 450, 82 + 20 * 13 + 1);
  EXPECT_EQ(keys.capture, 26) << "the last action at the bottom of the list";
}

TEST_F(BindingsPage, ResetAsksAndCloseGoesBack) {
  keys.assign(0, 'Y');
  frame(click(), 400, 400);
  ASSERT_TRUE(menu.ask);
  EXPECT_EQ(menu.ask->title, "Attention");
  EXPECT_FALSE(keys.none()) << "nothing changes before the answer";
  frame(click(), 600, 400);
  EXPECT_TRUE(back) << "Fermer";
  frame(click(), 610, 50);
  EXPECT_TRUE(back) << "the close button";
}

TEST(SlotKey, DefaultKeysAndCtrlRows) {
  const KeyBindings keys;
  EXPECT_EQ(slotKey(keys, 1), " (1)");
  EXPECT_EQ(slotKey(keys, 7), " (7)");
  EXPECT_EQ(slotKey(keys, 8), " (Ctrl + 1)");
  EXPECT_EQ(slotKey(keys, 14), " (Ctrl + 7)");
  // Position 0 has a key of its own, the one whose default code is 222, so its action is looked up
  // in the table instead of being written as a number.
  EXPECT_EQ(slotKey(keys, 0),
            " (" + keys.name(int(std::ranges::find(keyTable, 222, &KeyRow::code) - keyTable.begin())) + ")");
  // Position 14 is the last with a key: 8 to 14 reuse the keys of 1 to 7 with Ctrl.
  EXPECT_EQ(slotKey(keys, 15), "");
  EXPECT_EQ(slotKey(keys, -1), "");
}

}  // namespace
}  // namespace menus
