/*
 * Checks the sharing of one frame's input on a record whose buttons and keys are all active, so
 * whatever a layer finds neutral was held back by Capture. The tests claim with Take in
 * topmost-first order, then read through For, Pointer and Keys. The cases cover split claims,
 * repeated claims and a swallowed frame.
 */
#include "native/ui/capture.h"

#include <gtest/gtest.h>

#include "native/ui/keys.h"

namespace ui {
namespace {

// Sets each field that buttons() and keys() look at, with distinct sizes and positions, so a field
// left out of the copy shows up.
window::Input busy() {
  window::Input in;
  in.Width = 800;
  in.Height = 600;
  in.X = 40;
  in.Y = 50;
  in.Wheel = 2;
  in.Left = in.Right = in.Clicked = true;
  in.Keys.Add(key::Shift);
  in.Pressed.Add(key::Escape);
  in.Text = "é";
  in.Paste = [] { return std::string("collé"); };
  return in;
}

bool buttons(const window::Input& in) { return in.Wheel != 0 || in.Left || in.Right || in.Clicked; }
bool keys(const window::Input& in) { return !in.Keys.Empty() || !in.Pressed.Empty() || !in.Text.empty() || in.Paste; }

TEST(Capture, TopmostLayerTakesAndTheOthersSeeNeutral) {
  // Layers are told apart by address alone, so three equal ints do as three layers.
  const int menu = 0, chat = 0, map = 0;
  struct testCase {
    const char* name;
    Want menuWants, chatWants;
    // What the menu, the chat and the map below see.
    bool menuButtons, menuKeys, chatButtons, chatKeys, mapPointer, mapButtons, mapKeys;
  } cases[] = {
      {"nobody wants", {}, {}, true, true, true, true, true, true, true},
      {"menu takes all", {true, true}, {true, true}, true, true, false, false, false, false, false},
      {"chat takes the keys", {}, {false, true}, true, false, true, true, true, true, false},
      {"split", {true, false}, {false, true}, true, false, false, true, false, false, false},
  };
  for (const testCase& c : cases) {
    // Claims stay in the Capture, so each case needs a fresh one.
    Capture owner(busy());
    owner.Take(&menu, c.menuWants);
    owner.Take(&chat, c.chatWants);
    const window::Input m = owner.For(&menu), ch = owner.For(&chat), w = owner.For(&map);
    EXPECT_EQ(buttons(m), c.menuButtons) << c.name;
    EXPECT_EQ(keys(m), c.menuKeys) << c.name;
    EXPECT_EQ(buttons(ch), c.chatButtons) << c.name;
    EXPECT_EQ(keys(ch), c.chatKeys) << c.name;
    EXPECT_EQ(owner.Pointer(&map), c.mapPointer) << c.name;
    EXPECT_EQ(buttons(w), c.mapButtons) << c.name;
    EXPECT_EQ(keys(w), c.mapKeys) << c.name;
    EXPECT_EQ(w.Width, 800) << "the client size stays for everyone";
    EXPECT_EQ(w.X, 40);
  }
}

TEST(Capture, TakeKeepsWhatTheLayerHeld) {
  const int a = 0, b = 0;
  Capture owner(busy());
  EXPECT_TRUE(owner.Take(&a, {true, false}).Pointer);
  const Want second = owner.Take(&b, {true, true});
  EXPECT_FALSE(second.Pointer) << "taken above";
  EXPECT_TRUE(second.Keys);
  // The empty Want claims nothing, yet the answer still reports the pointer taken first; the keys
  // went to b in between.
  const Want again = owner.Take(&a, {});
  EXPECT_TRUE(again.Pointer);
  EXPECT_FALSE(again.Keys);
}

TEST(Capture, SwallowedFrameHoversButActsOnNothing) {
  const int layer = 0;
  Capture owner(busy());
  owner.Swallow();
  // The claim is still recorded after Swallow; Keys answers false because of the swallow, while
  // Pointer does not look at it.
  owner.Take(&layer, {true, true});
  const window::Input in = owner.For(&layer);
  EXPECT_TRUE(owner.Pointer(&layer));
  EXPECT_FALSE(owner.Keys(&layer));
  EXPECT_FALSE(buttons(in));
  EXPECT_FALSE(keys(in));
  EXPECT_EQ(in.Y, 50);
}

}  // namespace
}  // namespace ui
