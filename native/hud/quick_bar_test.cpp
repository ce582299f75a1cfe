// The quick bar's geometry and shortcut moves.
#include "native/hud/quick_bar.h"

#include <gtest/gtest.h>

namespace hud {
namespace {

// Keeps moves as plain text instead of sending them. Both overrides report success, so a test can
// compare the exact calls, their order and their arguments in one vector.
class recorder : public online::Offline {
 public:
  base::Result<> MoveItem(int64_t item, int64_t slot, int64_t quantity) override {
    sent.push_back("item " + std::to_string(item) + " " + std::to_string(slot) + " " + std::to_string(quantity));
    return {};
  }
  base::Result<> MoveSpell(int64_t spell, int64_t slot) override {
    sent.push_back("spell " + std::to_string(spell) + " " + std::to_string(slot));
    return {};
  }
  std::vector<std::string> sent;
};

// The widths follow 28 units a cell plus 13: one cell gives 41, five give 153, ten give 293. Sizes
// outside 1-10 (0, 11, -3) must behave as 10, in the count and in the width.
TEST(QuickBarGeometry, BarSizeAndCells) {
  struct testCase {
    int64_t size, count;
    double width;
  } sizes[] = {{0, 10, 293}, {11, 10, 293}, {-3, 10, 293}, {5, 5, 153}, {1, 1, 41}, {10, 10, 293}};
  for (const testCase& c : sizes) {
    EXPECT_EQ(wideCount(c.size), c.count) << c.size;
    EXPECT_DOUBLE_EQ(wideWidth(c.size), c.width) << c.size;
  }
  const ui::Stage stage = ui::StageFor(742, 557);
  WideBar w{.open = true};
  QuickLayout l{.at = stage, .barSize = 10, .wide = &w, .live = true};
  // The banner cells form two rows of seven, 28 units apart across and 29 down, so position 14 is
  // column 6 of the second row. The melee cell stands apart, half a unit higher.
  EXPECT_EQ(l.slotPosition(0), (std::pair<double, double>{487.1, 59}));
  EXPECT_EQ(l.slotPosition(1), (std::pair<double, double>{518.35, 59.5}));
  EXPECT_EQ(l.slotPosition(14), (std::pair<double, double>{518.35 + 28 * 6, 59.5 + 29}));
  // A never-moved bar at (447, -100): its first cell at (461, -98).
  EXPECT_EQ(l.slotPosition(15), (std::pair<double, double>{461, -98}));
  // The points probe the edges of 25-unit cells. The left edge counts and the right does not:
  // 512.09 is still melee (487.1 + 25 = 512.1), while 543.35 is already in the gap after cell 1.
  // Position 24 exists on the spells tab but not on the items tab, and (450, -90) is on the
  // handle, which is no cell.
  struct hit {
    double x, y;
    bool itemTab;
    int64_t p;
  } hits[] = {
      {487.1, 59, false, 0},         {512.09, 83.9, false, 0}, {518.35, 59.5, false, 1}, {543.35, 59.5, false, -1},
      {546.35, 88.5, false, 9},      {461, -98, false, 15},    {461, -98, true, 15},     {461 + 28 * 9, -98, false, 24},
      {461 + 28 * 9, -98, true, -1}, {450, -90, false, -1},
  };
  for (const hit& h : hits) EXPECT_EQ(l.slotAt(h.itemTab, h.x, h.y), h.p) << h.x << "," << h.y;
  // With live off, the point that hit position 15 above must miss, although the bar is still open.
  l.live = false;
  EXPECT_EQ(l.slotAt(false, 461, -98), -1);
  // Five cells end at position 19 (15 + 4), so the place of a sixth cell is a miss.
  l.barSize = 5;
  l.live = true;
  EXPECT_EQ(l.slotAt(false, 461 + 28 * 4, -98), 19);
  EXPECT_EQ(l.slotAt(false, 461 + 28 * 5, -98), -1);
}

// The limits come from the bar's 293 x 29 size. In a 742 x 557 window x stops at 742 - 293 = 449,
// and y runs from 130 - 557 = -427 to -29, where the bar's bottom edge touches the banner. A
// 942-wide window adds a margin of 100 on each side, and a 1000-high one moves the top limit to
// 130 - 1000 = -870.
TEST(QuickBarGeometry, ClampKeepsTheBarInsideTheWindow) {
  struct testCase {
    const char* name;
    int64_t w, h;
    double x, y;
    std::pair<double, double> want;
  } cases[] = {
      {"fits", 742, 557, 447, -100, {447, -100}},
      {"over the banner", 742, 557, 100, 20, {100, -29}},
      {"past the right edge", 742, 557, 700, -100, {742 - 293, -100}},
      {"above the top", 742, 557, 100, -900, {100, -427}},
      // A wider window: the stage is centred, the bar may sit in the margin.
      {"in the side margin", 942, 557, -150, -100, {-100, -100}},
      // A taller window: the stage sits at the bottom, the bar may go higher.
      {"a tall window", 742, 1000, 100, -900, {100, -870}},
  };
  for (const testCase& c : cases) {
    // placed must be set, since an unplaced bar ignores x and y and sits at its default spot.
    WideBar w{.open = true, .placed = true, .x = c.x, .y = c.y};
    const QuickLayout l{.at = ui::StageFor(c.w, c.h), .barSize = 10, .wide = &w, .live = true};
    const auto [x, y] = l.origin();
    EXPECT_NEAR(x, c.want.first, 1e-9) << c.name;
    EXPECT_NEAR(y, c.want.second, 1e-9) << c.name;
  }
}

TEST(QuickBarShortcuts, PositionsAndTabs) {
  online::State s;
  s.Spells = {{.ID = 101, .Slot = 3}, {.ID = 102, .Slot = 63}};
  // Both stacks share slot 36, which is position 2 (2 + 34). The first has no quantity left, so
  // the lookup must pass over it and return item 8.
  s.Items = {{.ID = 7, .Quantity = 0, .Slot = 36}, {.ID = 8, .Quantity = 2, .Slot = 36}};
  EXPECT_EQ(quickSpell(s, 3), 101);
  EXPECT_EQ(quickSpell(s, 0), 0);
  EXPECT_EQ(quickItem(s, 2).ID, 8);
  EXPECT_EQ(quickItem(s, 24).ID, 0);
  // The tabs' hit areas are 16 wide and 32 high from (716.35, 54.35), a little larger than the
  // boxes drawn. The second begins at 86.35, and 732.35 and 118.35 are the first coordinates
  // outside.
  EXPECT_EQ(quickTab(716.35, 54.35), 0);
  EXPECT_EQ(quickTab(716.35, 86.35), 1);
  EXPECT_EQ(quickTab(732.35, 90), -1);
  EXPECT_EQ(quickTab(720, 118.35), -1);
}

// Refusals come in two kinds: a target that makes no sense is ignored without an error, while a
// fight or a changed start cell gives a message. In both, nothing may be sent. An accepted item
// move carries the slot, not the position (5 becomes 39), and the full quantity of the stack.
TEST(QuickBarShortcuts, SwapRefusals) {
  online::State s;
  s.Spells = {{.ID = 101, .Slot = 3}};
  s.Items = {{.ID = 8, .Quantity = 5, .Slot = 36}};
  struct testCase {
    const char* name;
    ShortcutDrag d;
    int64_t target;
    bool fighting;
    const char* error;
    std::vector<std::string> sent;
  } cases[] = {
      {"spell", {101, 3, false}, 9, false, "", {"spell 101 9"}},
      {"spell to the extended end", {101, 3, false}, 24, false, "", {"spell 101 24"}},
      {"spell past the end", {101, 3, false}, 25, false, "", {}},
      {"on the start cell", {101, 3, false}, 3, false, "", {}},
      {"on the melee cell", {101, 3, false}, 0, false, "", {}},
      {"spell changed", {102, 3, false}, 9, false, "Raccourci modifié", {}},
      {"item, whole stack", {8, 2, true}, 5, false, "", {"item 8 39 5"}},
      {"item to position 24", {8, 2, true}, 24, false, "", {}},
      {"item in a fight", {8, 2, true}, 5, true, "Impossible en combat", {}},
      {"item moved", {8, 4, true}, 5, false, "Raccourci modifié", {}},
  };
  for (const testCase& c : cases) {
    recorder r;
    // The state is shared by the cases, so the fight flag is written on each pass to keep one case
    // from leaking into the next.
    s.combat().Active = c.fighting;
    const base::Result<> res = swapShortcuts(r, s, c.d, c.target);
    EXPECT_EQ(res ? std::string() : res.error().Message(), c.error) << c.name;
    EXPECT_EQ(r.sent, c.sent) << c.name;
  }
}

// Gesture scripts on the banner of a window of the stage's own size: cell 1
// at (518.35, 59.5), cell 2 at (546.35, 59.5).
class Gestures : public testing::Test {
 protected:
  void SetUp() override { s.Spells = {{.ID = 101, .Slot = 1}, {.ID = 102, .Slot = 2}}; }
  // Plays one screen frame. The counter must advance by one per call, because a gesture not
  // refreshed on the previous frame is dropped. ms moves the clock before the gesture is handled,
  // so it is the time since the previous call.
  QuickOutcome frame(double x, double y, bool clicked, bool left, bool shift = false, int64_t ms = 0) {
    ++frames;
    now = now.Add(std::chrono::milliseconds(ms));
    window::Input in;
    in.Clicked = clicked;
    in.Left = left;
    if (shift) in.Keys.Add(window::key::Shift);
    const QuickContext c{.state = s,
                         .layout = {.at = ui::StageFor(742, 557), .barSize = 10, .wide = &g.wide, .live = g.wide.open},
                         .frames = frames,
                         .itemTab = itemTab,
                         .selected = selected,
                         .mover = &r};
    return g.gesture(c, now, x, y, in);
  }
  online::State s;
  QuickGestures g;
  recorder r;
  int64_t frames = 0;
  // Differs from both spell ids, so a test can tell a restored selection from one left by a click.
  int64_t selected = 7;
  bool itemTab = false;
  base::Time now{1, 1};
};

// The press starts at x 520: 523.9 is 3.9 units away and remains a press, 524 is exactly 4 and
// becomes a drag. The release at 548 lies in cell 2, which spans 546.35 to 571.35.
TEST_F(Gestures, PressBecomesADragAtFourUnits) {
  frame(520, 60, true, true);
  EXPECT_EQ(g.press.id, 101);
  frame(523.9, 60, false, true);
  EXPECT_EQ(g.drag.id, 0);
  frame(524, 60, false, true);
  EXPECT_EQ(g.drag.id, 101);
  frame(548, 60, false, true);
  frame(548, 60, false, false);
  EXPECT_EQ(r.sent, (std::vector<std::string>{"spell 101 2"}));
}

TEST_F(Gestures, ReleaseShortOfFourUnitsMovesNothing) {
  // A Shift-drag from cell 1 released 3.9 units away over cell 2's edge.
  frame(543, 60, true, true, true);
  // Shift starts the drag on the click itself, without the four-unit wait. The distance is tested
  // at the release instead: 546.9 is already in cell 2 but 3.9 units from the start, whereas 547
  // is 4 away and moves the spell.
  ASSERT_EQ(g.drag.id, 101);
  frame(546.9, 60, false, false);
  EXPECT_TRUE(r.sent.empty());
  frame(543, 60, true, true, true);
  frame(547, 60, false, false);
  EXPECT_EQ(r.sent, (std::vector<std::string>{"spell 101 2"}));
}

// The drag remembers the selection from the frame it started on (7) and puts it back once the
// pointer has moved, here by 10 units.
TEST_F(Gestures, ShiftDragRestoresTheSelection) {
  frame(520, 60, true, true, true);
  selected = 3;  // the fight screen selected the clicked spell meanwhile
  frame(530, 60, false, true);
  EXPECT_EQ(selected, 7);
}

TEST_F(Gestures, StaleOrChangedDragsAreDropped) {
  frame(520, 60, true, true, true);
  // The next call adds one more, so the drag was last refreshed three frames earlier and must be
  // dropped without taking the frame.
  frames += 2;  // another layer took two frames
  EXPECT_FALSE(frame(548, 60, false, false).taken);
  EXPECT_EQ(g.drag.id, 0);

  frame(520, 60, true, true, true);
  s.Spells[0].Slot = 5;  // the server moved the spell before the release
  frame(548, 60, false, false);
  EXPECT_TRUE(r.sent.empty());
  EXPECT_EQ(g.drag.id, 0);
}

// The second click must come less than 400 ms after the first: 399 opens the information, 400 does
// not. Opening it also clears the selected spell to -1.
TEST_F(Gestures, SpellDoubleClickOpensItsInformation) {
  frame(520, 60, true, false);
  EXPECT_EQ(frame(520, 60, true, false, false, 399).spellInfo, 101);
  EXPECT_EQ(selected, -1);
  frame(520, 60, true, false);
  EXPECT_EQ(frame(520, 60, true, false, false, 400).spellInfo, 0);
  // Another spell's cell between the clicks breaks it.
  frame(520, 60, true, false, false, 500);
  // No click is needed to break the pair; resting on spell 102's cell is enough, even though the
  // two clicks are just 20 ms apart.
  frame(548, 60, false, false, false, 10);
  EXPECT_EQ(frame(520, 60, true, false, false, 10).spellInfo, 0);
  // The melee cell has no spell to double-click.
  frame(490, 60, true, false, false, 500);
  EXPECT_EQ(frame(490, 60, true, false, false, 10).spellInfo, 0);
}

TEST_F(Gestures, ExtendedBarDraggedByItsHandle) {
  g.wide.open = true;
  // The never-moved bar's handle is at (447..459, -100..-71).
  frame(450, -90, true, true);
  ASSERT_TRUE(g.wide.grab);
  // The pointer goes far past the right and top edges, so the stored place must be the clamped
  // one, (449, -427), and not the raw pointer position.
  frame(900, -600, false, true);
  EXPECT_TRUE(g.wide.placed);
  EXPECT_DOUBLE_EQ(g.wide.x, 742 - 293);
  EXPECT_DOUBLE_EQ(g.wide.y, -427);
  frame(900, -600, false, false);
  EXPECT_FALSE(g.wide.grab);
}

TEST(QuickBarDrawing, ExtendedBarCellsByTabAndHandleTip) {
  WideBar w{.open = true};
  const QuickLayout l{.at = ui::StageFor(742, 557), .barSize = 10, .wide = &w, .live = true};
  struct testCase {
    bool itemTab;
    double x, y;
    size_t rects;
    std::string_view tip;
  } cases[] = {
      // Background, four handle bars, then the cells: ten spells, nine items.
      {false, 0, 0, 15, ""},
      {true, 0, 0, 14, ""},
      {false, 450, -90, 15, "Barre étendue (B) · Glisser pour déplacer"},
      {false, 470, -90, 15, ""},
  };
  for (const testCase& c : cases) {
    // A fresh batch per case keeps the quad count from adding up across cases.
    view::Batch b;
    ASSERT_TRUE(b.Pack());
    EXPECT_EQ(drawWide(b, l, c.itemTab, false, c.x, c.y), c.tip);
    // 48 floats a quad.
    EXPECT_EQ(b.Vertices.size() / 48, c.rects) << c.itemTab << " " << c.x;
  }
}

}  // namespace
}  // namespace hud
