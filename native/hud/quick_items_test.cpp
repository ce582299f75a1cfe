// The quick bar's item shortcuts: keys and clicks, the double click, the
// targeting, the inventory's selection, and the quantity of a dropped stack.
#include "native/hud/quick_items.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

#include "native/panels/panels.h"
#include "testkit/item_dump.h"

namespace hud {
namespace {

constexpr int64_t potion = testkit::itemdump::potion;  // a consumable
constexpr int64_t sword = testkit::itemdump::sword;    // not one

// GoogleTest takes ownership of the environment and sets it up before the first test runs;
// registering it from a global initialiser needs no custom main.
const testing::Environment* const env = testing::AddGlobalTestEnvironment(new testkit::ItemDumpFolder);

// A request set that writes each overridden request down as text, so a test can compare exactly
// what was sent and in which order.
class sink : public online::Offline {
 public:
  base::Result<> MoveItem(int64_t id, int64_t slot, int64_t n) override {
    return note("move " + std::to_string(id) + " " + std::to_string(slot) + " " + std::to_string(n));
  }
  base::Result<> UseItem(int64_t id) override { return note("use " + std::to_string(id)); }
  base::Result<> DropItem(const online::Item&, int64_t) override { return note("drop"); }
  base::Result<> BoostStat(int64_t) override { return note("boost"); }
  base::Result<> UpgradeSpell(int64_t) override { return note("upgrade"); }
  // The request is recorded before the refusal is decided, so a refused one still shows up in
  // sent.
  base::Result<> note(std::string s) {
    sent.push_back(std::move(s));
    if (refuse) return base::Fail("Objet indisponible");
    return {};
  }
  std::vector<std::string> sent;
  bool refuse = false;
};

// Cell 1 at banner (518.35, 59.5) holds item 7; which kind of use it has
// depends on its effects.
struct bar {
  bar() { s.Items = {{.ID = 7, .Template = potion, .Quantity = 3, .Slot = 35}}; }
  // Moves the clock on by ms, then presses once through a newly built QuickItems. What lasts from
  // one press to the next is therefore only what the bar itself holds: the state, the panel, the
  // remembered click and the clock.
  QuickItems::Outcome press(bool click, int64_t ms = 0, int64_t p = 1) {
    now = now.Add(std::chrono::milliseconds(ms));
    window::Input in;
    in.Clicked = click;
    // The exchange flag is not named here and keeps its default, false. The session pointer is
    // null when online is false, which is how the offline case is made.
    QuickItems q{.state = s,
                 .layout = {.at = ui::StageFor(742, 557)},
                 .panel = panel,
                 .quick = quick,
                 .session = online ? &r : nullptr};
    QuickItems::Outcome out;
    // The position p picks the pressed item, while the point (520, 60) only matters to the
    // double-click check, which looks the cell up again. Both have to mean cell 1 for a second
    // click to count.
    q.press(out, p, now, 520, 60, in);
    return out;
  }
  online::State s;
  panels::Panel panel;
  QuickBar quick;
  sink r;
  bool online = true;
  base::Time now{1, 1};
};
// Inheriting bar lets the tests name its members directly, and each test starts with a new one.
class ItemShortcuts : public testing::Test, public bar {};

TEST_F(ItemShortcuts, AKeyUsesAtOnceAClickNeedsASecond) {
  press(false);
  EXPECT_EQ(r.sent, (std::vector<std::string>{"use 7"}));
  r.sent.clear();
  // The second that passes here plays no part in the result: the earlier key press left no
  // remembered click to pair with.
  press(true, 1000);
  EXPECT_TRUE(r.sent.empty()) << "one click only arms the double click";
  EXPECT_EQ(quick.lastID, 7);
  // 399 ms is the longest whole number of milliseconds that still makes a double click.
  EXPECT_TRUE(press(true, 399).used);
  EXPECT_EQ(r.sent, (std::vector<std::string>{"use 7"}));
  EXPECT_EQ(quick.lastID, 0);
  r.sent.clear();
  // The double click cleared the memory, so this click starts a new pair, and the next one 400 ms
  // later comes just too late.
  press(true, 1000);
  EXPECT_FALSE(press(true, 400).used) << "400 ms is two single clicks";
  EXPECT_TRUE(r.sent.empty());
}

TEST_F(ItemShortcuts, TargetableItemsAreAimed) {
  struct testCase {
    const char* effects;
    bool click;
    int64_t aimed;
    std::vector<std::string> sent;
  } cases[] = {
      {"6e#0#0#0", false, 7, {}},   // used on a player: aimed by a key
      {"6e#0#0#0", true, 7, {}},    // and by a click
      {"28e#0#0#0", false, 7, {}},  // used on a cell only
      {"", false, 0, {"use 7"}},    // no target: used
  };
  for (const testCase& c : cases) {
    s.Items[0].Effects = c.effects;
    // Clearing the remembered click keeps the cases apart: two of them click the same item, and
    // each must be judged as a first press.
    quick = {};
    r.sent.clear();
    const QuickItems::Outcome out = press(c.click, 1000);
    EXPECT_EQ(out.aim.ID, c.aimed) << c.effects << c.click;
    EXPECT_EQ(r.sent, c.sent) << c.effects << c.click;
  }
}

// The presses are keys because a key uses the item at once, so an empty sent list shows that the
// condition stopped it. In the refused case the request is sent and recorded first, and the
// refusal comes back as the message.
TEST_F(ItemShortcuts, WhatStopsAPress) {
  struct testCase {
    const char* name;
    std::function<void(bar&)> set;
    std::vector<std::string> sent;
    std::string message;
  } cases[] = {
      {"a fight", [](bar& t) { t.s.combat().Active = true; }, {}, ""},
      {"walking", [](bar& t) { t.s.Moving = true; }, {}, ""},
      {"the spell book open", [](bar& t) { t.panel.Kind = "spells"; }, {}, ""},
      {"not a consumable", [](bar& t) { t.s.Items[0].Template = sword; }, {}, ""},
      {"offline", [](bar& t) { t.online = false; }, {}, "Hors ligne"},
      {"refused", [](bar& t) { t.r.refuse = true; }, {"use 7"}, "Objet indisponible"},
  };
  for (const testCase& c : cases) {
    // A new bar for each case, since the set functions change state that would otherwise leak into
    // the next one.
    bar t;
    c.set(t);
    const QuickItems::Outcome out = t.press(false);
    EXPECT_EQ(t.r.sent, c.sent) << c.name;
    EXPECT_EQ(out.message, c.message) << c.name;
  }
}

TEST_F(ItemShortcuts, AnOpenInventorySelectsTheItem) {
  // With no panel open this same key press would use the potion; the open inventory turns it into
  // a selection, and nothing is sent.
  panel.Kind = "items";
  press(false);
  EXPECT_EQ(panel.selectedItem, 7);
  EXPECT_TRUE(r.sent.empty());
}

// The stack asked about stays fixed at 5 in slot -1, while quantity, slot and tmpl describe what
// the state holds once n is confirmed. A stack shrunk to 3 allows at most 3, so 4 fails; one grown
// to 9 still allows only the 5 asked about, so 6 fails. The last three cases return an empty
// message because nothing is tried.
TEST(ChosenQuantity, MovesOnlyTheStackAskedAbout) {
  const online::Item asked{.ID = 7, .Template = potion, .Quantity = 5, .Slot = -1};
  struct testCase {
    const char* name;
    int64_t quantity, slot, tmpl, n;
    bool online, fight, npc;
    std::vector<std::string> sent;
    std::string message;
  } cases[] = {
      {"all of it", 5, -1, potion, 5, true, false, false, {"move 7 36 5"}, ""},
      {"part of it", 5, -1, potion, 2, true, false, false, {"move 7 36 2"}, ""},
      {"the stack shrank", 3, -1, potion, 4, true, false, false, {}, "Quantité indisponible"},
      {"more than asked", 9, -1, potion, 6, true, false, false, {}, "Quantité indisponible"},
      {"none", 5, -1, potion, 0, true, false, false, {}, "Quantité indisponible"},
      {"moved meanwhile", 5, 36, potion, 2, true, false, false, {}, "Quantité indisponible"},
      {"changed meanwhile", 5, -1, sword, 2, true, false, false, {}, "Quantité indisponible"},
      {"offline", 5, -1, potion, 2, false, false, false, {}, ""},
      {"in a fight", 5, -1, potion, 2, true, true, false, {}, ""},
      {"an NPC window", 5, -1, potion, 2, true, false, true, {}, ""},
  };
  for (const testCase& c : cases) {
    online::State s;
    s.Items = {{.ID = 7, .Template = c.tmpl, .Quantity = c.quantity, .Slot = c.slot}};
    s.combat().Active = c.fight;
    sink r;
    EXPECT_EQ(moveChosenQuantity(c.online ? &r : nullptr, s, c.npc, asked, 36, c.n), c.message) << c.name;
    EXPECT_EQ(r.sent, c.sent) << c.name;
  }
}

}  // namespace
}  // namespace hud
