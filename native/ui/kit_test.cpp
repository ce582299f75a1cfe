/*
 * Drives the kit one simulated frame at a time and checks what comes out: the quads and texts left
 * in the batch, the values returned and the state kept between frames. A fixture holds the batch,
 * the skins and the input; a test sets the pointer, click, keys or text, calls a widget and reads
 * the result back by quad index, so the order in which a widget draws is part of what is checked.
 * A test that draws again on the same fixture clears the vertices first when it counts from quad
 * 0. The later tests cover loading skins, pictures of the whole kit, the quantity popup and text
 * editing.
 */
#include "native/ui/kit.h"

#include <gtest/gtest.h>

#include "internal/imaging/codec.h"
#include "native/ui/kit_test_support.h"
#include "native/window/input_test_support.h"
#include "testkit/test_output.h"

namespace ui::kit {
namespace {

// The stage is 742 x 557 and takes the smaller of the two window ratios. At 1000 x 557 the height
// allows scale 1, leaving (1000 - 742) / 2 = 129 on each side. At 742 x 1000 all the spare height,
// 443, goes above the stage.
TEST(KitStage, FitsTheStageOnTheBottomEdge) {
  struct testCase {
    int64_t w, h;
    Placement want;
  } cases[] = {
      {1484, 1114, {0, 0, 2}},
      {1000, 557, {129, 0, 1}},
      {742, 1000, {0, 443, 1}},
      {371, 1114, {0, 1114 - 278.5, 0.5}},
  };
  for (const testCase& c : cases) EXPECT_EQ(StagePlacement(c.w, c.h), c.want) << c.w << "x" << c.h;
}

// The same placement must serve both directions: the pointer goes from window to stage before the
// callback asks about it, and the quads go from stage to window afterwards.
TEST(KitStage, MapsThePointerAndTheVertices) {
  // The false asks for a fixture without art, so widgets draw their plain fallbacks and the quad
  // counts do not depend on picture files.
  kitFixture f(false);
  f.in.Width = 1000;
  f.in.Height = 557;
  f.point(129, 10);
  // Set inside the callback and checked after it, which also shows that the callback ran.
  bool over = false;
  f.skins.Stage(
      f.b,
      [&](Kit& k) {
        over = k.Over(0, 10, 1, 1);
        k.Box(0x102030, 0, 0, 10, 10);
      },
      f.in);
  EXPECT_TRUE(over) << "window x 129 is stage x 0";
  ASSERT_EQ(f.quads(), 1u);
  EXPECT_EQ(quadBox(f.b.Vertices, 0), (view::Box{129, 0, 10, 10}));
  // The number is read as red, green, blue: 0x10, 0x20, 0x30 are 16, 32, 48, with full opacity
  // added.
  EXPECT_EQ(quadTint(f.b.Vertices, 0), (view::Colour{16, 32, 48, 255}));

  f.b.Vertices.clear();
  f.in.Width = 1484;
  f.in.Height = 1114;
  f.skins.Stage(
      f.b, [&](Kit& k) { k.Box(0xffffff, 10, 20, 10, 10); }, f.in);
  EXPECT_EQ(quadBox(f.b.Vertices, 0), (view::Box{20, 40, 20, 20})) << "doubled";

  // The last of the three numbers is the scale. Zero and negative both have to skip the callback,
  // since a pointer cannot be mapped back through them.
  bool called = false;
  f.skins.At(
      f.b, [&](Kit&) { called = true; }, 0, 0, 0, f.in);
  f.skins.At(
      f.b, [&](Kit&) { called = true; }, 0, 0, -1, f.in);
  EXPECT_FALSE(called) << "no scale, no callback";
}

// A canvas placed in the window draws and points in its own units, and so
// does a canvas within it.
TEST(KitStage, APlacedCanvasDrawsAndPointsInItsUnits) {
  kitFixture f(false);
  f.point(130, 80);
  canvas c = CanvasAt(f.b, nullptr, f.texts, f.in, {100, 50, 2});
  // With the placement on the canvas itself, fill puts out window units directly and no later pass
  // moves the vertices. Stage (10, 10) lands at 100 + 2 x 10 = 120 and 50 + 2 x 10 = 70, and a
  // side of 5 becomes 10.
  c.at = {100, 50, 2};
  fill(c, white, 10, 10, 5, 5);
  ASSERT_EQ(f.quads(), 1u);
  EXPECT_EQ(quadBox(f.b.Vertices, 0), (view::Box{120, 70, 10, 10}));
  EXPECT_TRUE(hit(c, 14, 14, 2, 2)) << "window (130, 80) is (15, 15)";
  // Placements multiply: the origin moves to window (120, 70) and the scale becomes 2 x 0.5 = 1,
  // so a side of 4 stays 4. The pointer at (130, 80) is then 10 units from the new origin both
  // ways.
  const canvas inner = c.within(10, 10, 0.5);
  fill(inner, white, 0, 0, 4, 4);
  EXPECT_EQ(quadBox(f.b.Vertices, 1), (view::Box{120, 70, 4, 4}));
  EXPECT_TRUE(hit(inner, 9, 9, 2, 2)) << "and (10, 10) within";
  EXPECT_FALSE(hit(c.inert().within(10, 10, 0.5), 9, 9, 2, 2)) << "no pointer stays none";
}

// One-line texts in a box: shrunk to the room left by the inset (or kept
// at their scale), aligned in it, the pen rise x scale above the top.
TEST(KitWidgets, LineShrinksAndAligns) {
  kitFixture f(false);
  // Texts have to be recorded from here on, because the checks below read the pen and scale of
  // each one rather than its glyph quads.
  f.b.TraceTexts();
  // The expectations are written in terms of this measured width, so they hold whatever the font's
  // own metrics are.
  const double w = designWidth(f.at(), "Bonjour");
  ASSERT_GT(w, 0);
  // The rise is multiplied by the scale: 10 at 0.5 lifts the pen by 5. In the shrinking case the
  // box is w / 2 + 4 and two insets of 2 leave w / 2, hence scale 0.5. The text that never shrinks
  // is w wide in a box of w / 2, so centring starts it w / 4 left of the box and it sticks out
  // equally on both sides.
  const struct {
    const char* name;
    lineLook look;
    double box;
    double penX, penY, scale;
  } cases[] = {
      {"left at its largest", {0.5, true, 0, 0, 10, false}, 2 * w, 100, 50 - 5, 0.5},
      {"centred", {0.5, true, 1, 0, 0, false}, 2 * w, 100 + (2 * w - w / 2) / 2, 50, 0.5},
      {"right, inset", {0.5, true, 2, 3, 0, false}, 2 * w, 100 + 2 * w - 3 - w / 2, 50, 0.5},
      {"shrunk to the room", {1, true, 0, 2, 0, false}, w / 2 + 4, 102, 50, 0.5},
      {"kept when it never shrinks", {1, false, 1, 0, 0, false}, w / 2, 100 + (w / 2 - w) / 2, 50, 1},
  };
  for (const auto& c : cases) {
    f.b.ClearTexts();
    const double drawn = line(f.at(), c.look, white, "Bonjour", 100, 50, c.box);
    ASSERT_EQ(f.b.Texts().size(), 1u) << c.name;
    EXPECT_NEAR(f.b.Texts()[0].Pen.X, c.penX, 1e-9) << c.name;
    EXPECT_NEAR(f.b.Texts()[0].Pen.Y, c.penY, 1e-9) << c.name;
    EXPECT_NEAR(f.b.Texts()[0].Scale, c.scale, 1e-9) << c.name;
    EXPECT_NEAR(drawn, w * c.scale, 1e-9) << c.name;
  }
}

// Push reports hovering and leaves it to the caller to combine that with a click. The pointer
// stays inside the box for both calls, so the second result comes from the enabled flag alone.
TEST(KitWidgets, PushIsHoveredOnlyWhenEnabled) {
  kitFixture f(false);
  f.point(20, 15);
  EXPECT_TRUE(f.kit().Push(PushNormal, "Oui", true, 10, 10, 100, 18)) << "hovered, no click needed";
  f.b.Vertices.clear();
  EXPECT_FALSE(f.kit().Push(PushNormal, "Oui", false, 10, 10, 100, 18));
  EXPECT_EQ(quadTint(f.b.Vertices, 0), (view::Colour{54, 44, 28, 255})) << "a disabled outline at 70 %";
  const std::vector<testkit::SeenText> seen = testkit::ReadTexts(f.b);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].Text, "Oui");
  // White at 70 % is 178.5, cut to 178; the opacity is left alone.
  EXPECT_EQ(seen[0].Tint, (view::Colour{178, 178, 178, 255}));
}

TEST(KitWidgets, AskAnswers) {
  kitFixture f(false);
  // The window of a one-line question: 346 x 107, centred; buttons on row 298.
  const double left = (742 - 346) / 2.0 + 3, row = (557 - 107) / 2.0 + 73;
  struct testCase {
    const char* name;
    double px, py;
    bool click;
    int key;
    Answer want;
  } cases[] = {
      {"nothing", -1, -1, false, 0, {}},
      {"Enter", -1, -1, false, 13, {true, true}},
      {"Escape", -1, -1, false, 27, {true, false}},
      {"yes clicked", left + 60, row + 5, true, 0, {true, true}},
      {"yes hovered", left + 60, row + 5, false, 0, {}},
      {"no clicked with Enter", left + 200, row + 5, true, 13, {true, false}},
      {"a click elsewhere", 5, 5, true, 0, {}},
  };
  for (const testCase& c : cases) {
    f.point(c.px, c.py);
    f.in.Clicked = c.click;
    // The fixture is shared by the cases, so a key left from one would answer the next.
    f.in.Pressed.Clear();
    if (c.key) f.in.Pressed.Add(c.key);
    EXPECT_EQ(f.kit().Ask("Titre", "Vraiment ?", "Oui", "Non"), c.want) << c.name;
  }
}

// One line makes a window 107 high. Each further line adds 15, so three lines give 107 + 30 = 137,
// and the extra row adds 28 for 135. An empty question still takes the height of one line.
TEST(KitWidgets, PromptHeight) {
  kitFixture f(false);
  struct testCase {
    const char* question;
    bool extra;
    double h;
  } cases[] = {
      {"Une ligne", false, 107},
      {"", false, 107},
      {"Une ligne", true, 135},
      {"a\nb\nc", false, 137},
  };
  for (const testCase& c : cases) {
    // The boxes are read by index, so each case must start from an empty batch for the veil to be
    // quad 0.
    f.b.Vertices.clear();
    const promptLayout at = drawPrompt("T", c.question, c.extra, 340, f.at());
    EXPECT_EQ(quadBox(f.b.Vertices, 0), (view::Box{0, 0, 742, 557})) << "the veil";
    const double y = (557 - c.h) / 2;
    EXPECT_EQ(at.left, 201) << c.question;
    // The 34 is what lies under the top of the button row: 18 for the button, then the border and
    // the lower corner. The extra row comes below that, so its 28 is taken off as well and the
    // buttons stay 73 under the window's top.
    EXPECT_EQ(at.row, y + c.h - 34 - (c.extra ? 28 : 0)) << c.question;
  }
  f.b.Vertices.clear();
  askPrompt("Informations", "Notice", false, f.at());
  EXPECT_TRUE(testkit::FindText(f.b, "Ok"));
}

// The result is the row under the pointer, or -1. Selected and hovered are told apart by the row's
// fill, and the last check hovers the selected row to show which of the two colours is used.
TEST(KitWidgets, ComboRowsMarkTheSelectedRow) {
  kitFixture f(false);
  const std::vector<std::string> rows = {"un", "deux", "trois"};
  f.point(-1, -1);
  EXPECT_EQ(f.kit().ComboRows(rows, 1, 10, 10, 100), -1);
  // The frame, then each row's fill and its glyphs: "un" 2, "deux" 4.
  EXPECT_EQ(quadTint(f.b.Vertices, 1), white);
  // Quad 0 is the frame, 1 the first row's fill and 2 and 3 its two glyphs, so the second row's
  // fill is quad 4. A change in the drawing order or in the glyph count moves this index.
  EXPECT_EQ(quadTint(f.b.Vertices, 1 + 1 + 2), gold);
  f.b.Vertices.clear();
  f.point(20, 10 + 20 + 20 + 5);
  EXPECT_EQ(f.kit().ComboRows(rows, 1, 10, 10, 100), 1);
  EXPECT_EQ(quadTint(f.b.Vertices, 1 + 1 + 2), caramel) << "hover wins";
  EXPECT_EQ(testkit::SeenStrings(f.b), rows);
}

// A list hands each shown row its place and state, fills its back by the
// look and tells the row clicked.
TEST(KitWidgets, ListRowsHoverSelectAndCut) {
  const view::Colour idle{1, 2, 3, 255}, hot{200, 100, 50, 255};
  // The four numbers are added to a row's box to make its back. Here the height loses 1, so backs
  // of 9 in rows of 10 leave a gap of one unit.
  const listLook down{10, false, {0, 0, 0, -1}, idle, hot};
  // Rows step 20 to the right while each is 50 wide, so they overlap. The back grows by one on
  // every side: the row at (20, 0) gets {19, -1, 52, 12}. With no idle colour a row that is
  // neither hovered nor selected adds no quad.
  const listLook across{20, true, {-1, -1, 2, 2}, none, hot};
  // Collects what the list hands over per row, so that order, box and state are compared in one
  // go.
  struct shown {
    int64_t index;
    view::Box box;
    bool hovered, selected;
    bool operator==(const shown&) const = default;
  };
  // The end is where rows are cut, and 0 means no cut. With the end at 25 the row at 20 keeps 5 of
  // its 10 units and its back 4 of 9. The case across starts at row 3 of 5, so two rows come
  // although three may be shown. Its pointer at x 55 is past the first row, which ends at 50, and
  // inside the second, which spans 20 to 70.
  struct testCase {
    const char* name;
    listLook look;
    int64_t first;
    double end;
    double px, py;
    bool click;
    int64_t want;
    std::vector<shown> rows;
    std::vector<std::pair<view::Box, view::Colour>> backs;
  } cases[] = {
      {"the hovered row clicked",
       down,
       1,
       0,
       5,
       25,
       true,
       3,
       {{1, {0, 0, 50, 10}, false, false}, {2, {0, 10, 50, 10}, false, true}, {3, {0, 20, 50, 10}, true, false}},
       {{{0, 0, 50, 9}, idle}, {{0, 10, 50, 9}, hot}, {{0, 20, 50, 9}, hot}}},
      {"the last row cut at the end",
       down,
       1,
       25,
       -1,
       -1,
       true,
       -1,
       {{1, {0, 0, 50, 10}, false, false}, {2, {0, 10, 50, 10}, false, true}, {3, {0, 20, 50, 5}, false, false}},
       {{{0, 0, 50, 9}, idle}, {{0, 10, 50, 9}, hot}, {{0, 20, 50, 4}, idle}}},
      {"across, past the last row",
       across,
       3,
       0,
       55,
       5,
       false,
       -1,
       {{3, {0, 0, 50, 10}, false, false}, {4, {20, 0, 50, 10}, true, false}},
       {{{19, -1, 52, 12}, hot}}},
  };
  for (const testCase& c : cases) {
    kitFixture f(false);
    f.point(c.px, c.py);
    f.in.Clicked = c.click;
    std::vector<shown> rows;
    // Five rows exist, up to three are shown and row 2 is the selected one. The selected row takes
    // the hot colour without the pointer, which is why the first case has two hot backs.
    const int64_t got = list(f.at(), c.look, 5, c.first, 3, 2, {0, 0, 50, 10}, c.end, [&](const listRow& r) {
      rows.push_back({r.index, r.box, r.hovered, r.selected});
    });
    EXPECT_EQ(got, c.want) << c.name;
    EXPECT_EQ(rows, c.rows) << c.name;
    ASSERT_EQ(f.quads(), c.backs.size()) << c.name;
    for (size_t i = 0; i < c.backs.size(); ++i) {
      EXPECT_EQ(quadBox(f.b.Vertices, i), c.backs[i].first) << c.name << " " << i;
      EXPECT_EQ(quadTint(f.b.Vertices, i), c.backs[i].second) << c.name << " " << i;
    }
  }
}

// Rows at given places, as many as there are places; a row's button (its
// right 10 units) takes the pointer before the row.
TEST(KitWidgets, ListRowsAtPlacesYieldToTheirButtons) {
  static constexpr std::array<double, 3> places = {0, 15, 40};
  // The step is 0 here because the tops come from the places instead. Five rows are asked for, but
  // three places yield three rows.
  const listLook look{0, false, {}, none, {200, 100, 50, 255}, places};
  struct testCase {
    const char* name;
    double px, py;
    int64_t want;
    std::vector<bool> hovered;
  } cases[] = {
      {"the row under the pointer", 5, 18, 1, {false, true, false}},
      {"its button", 45, 18, -1, {false, false, false}},
      {"the last place", 5, 45, 2, {false, false, true}},
      {"between places", 5, 30, -1, {false, false, false}},
  };
  for (const testCase& c : cases) {
    kitFixture f(false);
    f.point(c.px, c.py);
    f.in.Clicked = true;
    std::vector<double> tops;
    std::vector<bool> hovered;
    // The first function claims the pointer for a row's button, the second receives the row. At
    // (45, 18) the pointer is in the second row, which spans 15 to 25, but also in its button from
    // x 40, so the row is neither hovered nor clicked.
    const int64_t got = list(
        f.at(), look, 5, 0, 5, -1, {0, 0, 50, 10}, 0,
        [&](const listRow& r) { return hit(f.at(), r.box.X + 40, r.box.Y, 10, 10); },
        [&](const listRow& r) {
          tops.push_back(r.box.Y);
          hovered.push_back(r.hovered);
        });
    EXPECT_EQ(got, c.want) << c.name;
    EXPECT_EQ(tops, (std::vector<double>{0, 15, 40})) << c.name;
    EXPECT_EQ(hovered, c.hovered) << c.name;
    // Idle rows have no back, so the single quad is the hovered row's. As every case clicks, a row
    // is hovered exactly when one is returned.
    EXPECT_EQ(f.quads(), c.want >= 0 ? 1u : 0u) << c.name;
  }
}

// A bar from (100, 50) 200 high over 15 rows, 5 shown (its track 62-238,
// its thumb 58.7 long), moved by a run of frames: the first row and the
// hold after each.
TEST(KitWidgets, ScrollBarFollowsThePointerByItsRules) {
  // The thumb's middle follows the pointer with this look. At y 150 that is 150 - 62 - 29.3 = 58.7
  // along a travel of 176 - 58.7 = 117.3, half way, so the first row is 5 of 10. At y 200 the sum
  // gives 9.26 and the row is 9.
  const scrollLook box{nullptr, nullptr, sage, brown};
  // The last flag takes the pointer's place along the whole track instead. At y 100 it is 38 down
  // the track of 176, about 0.22 of the way, hence row 2; at y 238, the track's end, it is row 10.
  const scrollLook whole{nullptr, nullptr, sage, brown, scrollLook::Marks, 12, true};
  struct step {
    double x, y;
    bool left, clicked;
    int64_t first;
    bool held;
    int64_t wheel = 0;
  };
  // Without a hold the bar looks at each frame by itself, so a press begun elsewhere scrolls once
  // it is over the track. With a hold it follows the press that began on it, even off the bar, and
  // takes no notice of others. In the arrow case the wheel is applied and kept within 0 to 10
  // before the arrow steps: wheel 5 from row 0 stays at 0 and the arrow makes it 1, while wheel
  // -20 from row 10 stays at 10 and the arrow makes it 9.
  struct testCase {
    const char* name;
    scrollLook look;
    bool holds;
    std::vector<step> steps;
  } cases[] = {
      {"unheld: the thumb's middle under the pointer, only over the track",
       box,
       false,
       {{105, 150, true, true, 5, false}, {300, 200, true, false, 5, false}, {105, 200, true, false, 9, false}}},
      {"unheld: a press begun elsewhere scrolls once over the track",
       box,
       false,
       {{300, 150, true, true, 0, false}, {105, 150, true, false, 5, false}}},
      {"held: followed off the bar until let go",
       box,
       true,
       {{105, 150, true, true, 5, true},
        {300, 200, true, false, 9, true},
        {300, 62, false, false, 9, false},
        {300, 200, true, false, 9, false}}},
      {"held: a press begun elsewhere takes no hold",
       box,
       true,
       {{300, 150, true, true, 0, false}, {105, 150, true, false, 0, false}}},
      {"whole: the pointer's place along the track",
       whole,
       true,
       {{105, 100, true, true, 2, true}, {105, 238, true, false, 10, true}, {105, 9999, false, false, 10, false}}},
      {"the arrows step one row from where the wheel left the bar",
       whole,
       true,
       {{105, 245, true, true, 1, false, 5},
        {0, 0, false, false, 10, false, -20},
        {105, 55, true, true, 9, false, -20}}},
  };
  for (const testCase& c : cases) {
    kitFixture f(false);
    // The row and the hold carry over from frame to frame, as they do for a caller, so the order
    // of the steps matters.
    int64_t first = 0;
    bool held = false;
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const step& s = c.steps[i];
      f.point(s.x, s.y);
      f.in.Left = s.left;
      f.in.Clicked = s.clicked;
      // The overload without the hold cannot set it, so those cases expect it to stay false
      // throughout.
      first = c.holds ? scroller(f.at(), c.look, first, 10, 5, s.wheel, 100, 50, 200, held)
                      : scroller(f.at(), c.look, first, 10, 5, s.wheel, 100, 50, 200);
      EXPECT_EQ(first, s.first) << c.name << ", frame " << i;
      EXPECT_EQ(held, s.held) << c.name << ", frame " << i;
    }
  }
}

// A marks bar draws two arrows of four rows and a thumb 6 wide, at least
// its least long; with nothing to scroll it draws nothing, shows the first
// row and lets go of its hold.
TEST(KitWidgets, MarksBarDrawsItsMarksAndThumb) {
  const view::Colour marks{9, 8, 7, 255}, thumb{1, 2, 3, 255};
  const scrollLook look{nullptr, nullptr, marks, thumb, scrollLook::Marks, 12, true};
  kitFixture f(false);
  bool held = true;
  // Ten rows fewer than before cannot scroll: the largest first row is 0, so the 3 passed in is
  // brought back to it. The hold starts out true to show that it is released.
  EXPECT_EQ(scroller(f.at(), look, 3, 0, 5, 0, 100, 50, 200, held), 0);
  EXPECT_FALSE(held);
  EXPECT_EQ(f.quads(), 0u);
  // With 400 as the last first row and 5 shown, a thumb in proportion would be 176 x 5 / 405,
  // about 2.2 long, so the least length of 12 applies. At the last row it ends with the track: 226
  // + 12 = 238.
  EXPECT_EQ(scroller(f.at(), look, 400, 400, 5, 0, 100, 50, 200), 400);
  ASSERT_EQ(f.quads(), 9u);
  // The two arrows are drawn row by row in turn, the upper one on even quads and the lower one on
  // odd ones. Their rows widen from 1 at the tip to 7 at the base, and the thumb comes last as
  // quad 8.
  EXPECT_EQ(quadBox(f.b.Vertices, 0), (view::Box{105, 54, 1, 1}));
  EXPECT_EQ(quadBox(f.b.Vertices, 1), (view::Box{105, 245, 1, 1}));
  EXPECT_EQ(quadBox(f.b.Vertices, 6), (view::Box{102, 57, 7, 1}));
  EXPECT_EQ(quadBox(f.b.Vertices, 7), (view::Box{102, 242, 7, 1}));
  EXPECT_EQ(quadTint(f.b.Vertices, 7), marks);
  EXPECT_EQ(quadBox(f.b.Vertices, 8), (view::Box{103, 226, 6, 12}));
  EXPECT_EQ(quadTint(f.b.Vertices, 8), thumb);
}

// The band runs from 10 to 30. A quad across its edge is cut to it, one inside is left as it was,
// and one outside or without height leaves no vertices, so three of the five quads remain and
// their indices close up.
TEST(KitWidgets, ClipCutsStraddlingQuads) {
  kitFixture f(false);
  const view::TileRef corner = f.skins.Map().at("corner").tile;
  const Kit k = f.kit();
  k.Clip(
      [&] {
        k.Box(0xff0000, 0, 0, 10, 20);            // straddles the top
        k.Box(0x00ff00, 0, 40, 10, 10);           // below the band
        k.Box(0x0000ff, 0, 15, 10, 10);           // inside
        tile(k.Canvas(), corner, 20, 5, 10, 20);  // textured, straddling the top
        k.Box(0xffffff, 0, 30, 10, 0);            // no height
      },
      10, 30);
  ASSERT_EQ(f.quads(), 3u);
  EXPECT_EQ(quadBox(f.b.Vertices, 0), (view::Box{0, 10, 10, 10}));
  EXPECT_EQ(quadTint(f.b.Vertices, 1), (view::Colour{0, 0, 255, 255}));
  EXPECT_EQ(quadBox(f.b.Vertices, 2), (view::Box{20, 10, 10, 15}));
  // The texture's top moves a quarter of the way down with the edge.
  const float v0 = float(corner->rect.Min.Y) / float(f.b.Atlas.Height());
  const float v1 = float(corner->rect.Max.Y) / float(f.b.Atlas.Height());
  float minV = 2;
  // A quad is six vertices of eight floats, 48 in all, and the fourth float is the vertical
  // texture coordinate. The least of the six belongs to the top edge. Starting from 2 works
  // because the coordinates do not exceed 1.
  for (int i = 0; i < 6; ++i) minV = std::min(minV, f.b.Vertices[2 * 48 + size_t(i) * 8 + 3]);
  EXPECT_NEAR(minV, v0 + (v1 - v0) * 0.25f, 1e-6);
}

TEST(KitWidgets, SliderLightsValuePlusOneBars) {
  kitFixture f(false);
  struct testCase {
    int64_t value;
    // The count lit is the value plus one, kept within 0 and the number of bars: -1 lights none
    // and 9 lights the five there are.
    int lit;
  } cases[] = {{-1, 0}, {0, 1}, {2, 3}, {4, 5}, {9, 5}};
  for (const testCase& c : cases) {
    f.b.Vertices.clear();
    f.kit().Slider(5, c.value, true, 0, 0, 100, 20);
    ASSERT_EQ(f.quads(), 5u);
    int lit = 0;
    for (size_t i = 0; i < 5; ++i) lit += quadTint(f.b.Vertices, i) == view::Colour{255, 102, 0, 255};
    EXPECT_EQ(lit, c.lit) << c.value;
    EXPECT_LT(quadBox(f.b.Vertices, 0).H, quadBox(f.b.Vertices, 4).H) << "bars rise to the right";
  }
}

TEST(KitWidgets, IdleSeesNoPointer) {
  kitFixture f(false);
  f.point(20, 15);
  f.in.Clicked = true;
  f.in.Pressed.Add(13);
  // The same frame holds a pointer over the button, a click and Enter. The last check asks the
  // live kit with that very input and gets an answer, so the silence of the idle one is not for
  // lack of input.
  const Kit idle = f.kit().Idle();
  EXPECT_FALSE(idle.Push(PushCraft, "", true, 10, 10, 100, 18));
  EXPECT_FALSE(idle.Ask("", "", "Oui", "Non").Done);
  EXPECT_TRUE(f.kit().Ask("", "", "Oui", "Non").Done);
}

// The natural size and the stored size differ: art 32 pixels wide counts as 8 units, four pixels
// to the unit. The middle slice is stored 512 wide while still reporting 8, so layout by the
// natural size does not change with the widening.
TEST(KitSkins, LoadsTheTableWithDensityAndWidening) {
  kitFixture f(true);
  const SkinMap& m = f.skins.Map();
  ASSERT_TRUE(m.contains("corner"));
  for (const char* key : {"ButtonCraftUp.l", "MuteEnvironmentDown.r", "TabUp.m", "ScrollBarUpArrow"}) {
    EXPECT_TRUE(m.contains(key)) << key;
  }
  EXPECT_EQ(m.at("ButtonCraftUp.l").w, 8);
  EXPECT_EQ(m.at("ButtonCraftUp.l").h, 18);
  EXPECT_EQ(m.at("ButtonCraftUp.m").w, 8) << "the natural size is the file's";
  EXPECT_EQ(m.at("ButtonCraftUp.m").tile->rect.Dx(), 512) << "the middle slice is widened";
  EXPECT_EQ(m.at("ButtonCraftUp.l").tile->rect.Dx(), 32);
  EXPECT_EQ(m.at("ScrollBarDownArrow").w, 12);
  EXPECT_EQ(m.at("ComboBoxButtonNormalIcon").tile->rect.Dx(), 48) << "single images are not widened";
}

// Three situations in one folder: a good picture, slices that do not exist, and two files that are
// no pictures. Absence is accepted without an error, while a file that cannot be decoded ends the
// loading.
TEST(KitSkins, MissingIsAbsentCorruptIsTheError) {
  testkit::TempDir tmp;
  testkit::WriteFile(tmp.path() / "npc/skin/ButtonCraftUp.l.png", testkit::PNG(testkit::SolidImage(4, 4, {})));
  testkit::WriteFile(tmp.path() / "options/TabUp.r.png", "not a picture");
  // A second bad file, so that the test can tell stopping at the first error from carrying on; the
  // error must name the other one.
  testkit::WriteFile(tmp.path() / "options/CheckUp.l.png", "not a picture either");
  view::Batch b;
  Skins s;
  auto r = s.Prepare(b, tmp.path());
  ASSERT_FALSE(r);
  EXPECT_TRUE(r.error().Message().starts_with("../options/TabUp.r: ")) << r.error().Message();
  EXPECT_TRUE(r.error().Cause()) << "the decoder's error stays attached";
  EXPECT_TRUE(s.Map().contains("ButtonCraftUp.l")) << "what loaded before the failure stays";
  EXPECT_FALSE(s.Map().contains("ButtonCraftUp.r")) << "an absent file has no entry";
  EXPECT_FALSE(s.Map().contains("CheckUp.l")) << "loading stops at the first error";
}

// The middle column is repeated over the whole width. Column 1 of 3 is the one filled in, so
// finding its colours at both ends, 0 and 511, shows that the side columns were not used. The
// opacity of 4 has to survive as well.
TEST(KitSkins, WidenOneColumn) {
  auto m = imaging::MutableImage::New(base::Rectangle::Rect(0, 0, 3, 2));
  ASSERT_TRUE(m);
  m->Set(1, 0, {10, 20, 30, 255});
  m->Set(1, 1, {1, 2, 3, 4});
  const imaging::Image wide = widen(m->Freeze());
  ASSERT_EQ(wide.Width(), 512);
  ASSERT_EQ(wide.Height(), 2);
  EXPECT_EQ(wide.At(0, 0), (imaging::RGBA{10, 20, 30, 255}));
  EXPECT_EQ(wide.At(511, 1), (imaging::RGBA{1, 2, 3, 4}));
  // With a single column the middle is that column.
  const imaging::Image one = widen(testkit::SolidImage(1, 3, {9, 9, 9, 9}));
  EXPECT_EQ(one.Width(), 512);
  EXPECT_EQ(one.At(300, 2), (imaging::RGBA{9, 9, 9, 9}));
}

// Every widget on one stage, for looking at.
void drawAll(const Kit& k) {
  k.Window("Fenêtre du kit", 10, 10, 420, 300);
  k.Push(PushCraft, "Fabriquer", true, 30, 50, 100, 20);
  k.Push(PushNormalWhite, "Blanc", true, 140, 50, 100, 20);
  k.Push(PushNormal, "Normal", false, 250, 50, 100, 20);
  k.Tab("Choisi", true, 30, 80, 80, 20);
  k.Tab("Autre", false, 112, 80, 80, 20);
  k.Check(true, true, 30, 110);
  k.Check(false, false, 50, 110);
  for (int i = 0; i < 3; ++i) k.Mute(i, i == 1, 80 + 25 * double(i), 106);
  k.Close(400, 16);
  k.Slider(6, 3, true, 170, 106, 80, 20);
  k.ScrollBar(400, 50, 200, 3, 10, 5);
  k.Combo(TextNormal, "Combo fermé", 30, 140, 150);
  const std::vector<std::string> rows = {"Premier", "Deuxième", "Troisième"};
  k.ComboRows(rows, 1, 200, 140, 150);
  k.Text(TextTitle, "Titre du texte", 30, 180, 150, 20);
  k.Text(TextBoldRight, "Gras à droite", 30, 200, 150, 20);
  k.Tip("Une bulle d’aide", 30, 230);
  k.RoundBox(0x3366cc, 30, 260, 100, 30, {15, 4, 15, 4});
  // Asked last because its veil covers the stage: anything drawn after it would stand out at full
  // brightness.
  k.Ask("Question", "Le kit dessine-t-il une question sur deux lignes quand elle est longue ?", "Oui", "Non");
}

// Each pass saves a picture to look at, and the one pixel checked has the same colour with skins
// and without them.
TEST(KitPictures, EveryWidgetWithAndWithoutArt) {
  for (bool art : {true, false}) {
    kitFixture f(art);
    f.skins.Stage(f.b, drawAll, f.in);
    const imaging::Image img = testkit::SaveFrame(art ? "kit_with_skins" : "kit_fallbacks", f.b, 742, 557);
    // A pixel of the window body, away from the prompt's veil (which halves
    // it): beige at half brightness over black.
    const imaging::RGBA body = img.At(20, 300);
    EXPECT_NEAR(body.R, 213 / 2, 2) << art;
    EXPECT_NEAR(body.G, 207 / 2, 2) << art;
  }
}

TEST(QuantityPopup, AskReplacesTheProposalAndAnswersAsTyped) {
  kitFixture f(false);
  Quantity q;
  std::vector<int64_t> got;
  // The proposal is the maximum, 50. Placing the popup's lower right corner at (10, 10) would give
  // negative coordinates, so both are held at 0.
  q.Ask(50, [&](int64_t n) { got.push_back(n); }, {10, 10});
  EXPECT_TRUE(q.Open());
  EXPECT_EQ(q.box.x, 0);
  EXPECT_EQ(q.box.y, 0);
  q.Draw(f.b, nullptr, f.in);
  EXPECT_TRUE(testkit::FindText(f.b, "50"));
  struct step {
    const char* text;
    int key;
    const char* shown;
  } steps[] = {{"7", 0, "7"}, {"x5", 0, "75"}, {"", 0, "75"}};
  for (const step& s : steps) {
    f.b.Vertices.clear();
    f.in.Text = s.text;
    f.in.Pressed.Clear();
    q.Draw(f.b, nullptr, f.in);
    EXPECT_EQ(q.box.text, s.shown);
    EXPECT_TRUE(testkit::FindText(f.b, s.shown)) << s.shown;
  }
  // The typed text is cleared before Enter so that the answer is what the earlier frames built up.
  // The 75 goes through although the maximum is 50.
  f.in.Text.clear();
  f.in.Pressed.Add(13);
  q.Draw(f.b, nullptr, f.in);
  EXPECT_FALSE(q.Open());
  EXPECT_EQ(got, std::vector<int64_t>{75}) << "not bounded by the max";
  q.Draw(f.b, nullptr, f.in);
  EXPECT_EQ(got.size(), 1u) << "answers once";
}

TEST(QuantityPopup, MinMaxAndCancel) {
  kitFixture f(false);
  std::vector<int64_t> got;
  // Runs one frame with exactly the input given: click, keys and text are all set anew, so nothing
  // carries over from the frame before.
  auto frame = [&](popup& p, double px, double py, bool click, int key, std::string text = "") {
    f.point(px, py);
    f.in.Clicked = click;
    f.in.Pressed.Clear();
    if (key) f.in.Pressed.Add(key);
    f.in.Text = std::move(text);
    p.draw(true, f.at());
  };
  popup p;
  p.start(
      5, 1, 12, [&](int64_t n) { got.push_back(n); }, 400, 300);  // corner (225, 268)
  frame(p, 225 + 10, 268 + 10, true, 0);                          // min
  EXPECT_EQ(p.text, "1");
  EXPECT_TRUE(p.fresh);
  frame(p, 225 + 45, 268 + 10, true, 0);  // max
  EXPECT_EQ(p.text, "12");
  // This lands on the OK button, which spans 150 to 168 from the popup's left edge, and hands the
  // 12 set by the max button to the callback.
  frame(p, 225 + 155, 268 + 10, true, 0);  // OK
  EXPECT_EQ(got, std::vector<int64_t>{12});

  // Closing by a click needs both the click and a pointer outside the popup. The inside point is 3
  // below the top edge, above the buttons that begin at 7, so it presses none of them.
  struct testCase {
    const char* name;
    double px, py;
    bool click;
    int key;
    bool open;
  } cases[] = {
      {"Escape", -1, -1, false, 27, false},
      {"a click outside", 100, 100, true, 0, false},
      {"a click inside", 225 + 100, 268 + 3, true, 0, true},
      {"hovering outside", 100, 100, false, 0, true},
  };
  for (const testCase& c : cases) {
    // Started again for each case, since the ones before may have closed it.
    p.start(
        5, 1, 12, [&](int64_t n) { got.push_back(n); }, 400, 300);
    frame(p, c.px, c.py, c.click, c.key);
    EXPECT_EQ(p.open, c.open) << c.name;
  }
  EXPECT_EQ(got.size(), 1u) << "cancelling calls nothing";

  p.start(
      5, 1, 12, [&](int64_t n) { got.push_back(n); }, 400, 300);
  // Backspace on the proposed 5 removes that one digit and leaves an empty text, which does not
  // parse, so Enter closes the popup without an answer.
  frame(p, -1, -1, false, 8);
  EXPECT_EQ(p.text, "");
  frame(p, -1, -1, false, 13);
  EXPECT_FALSE(p.open);
  EXPECT_EQ(got.size(), 1u) << "OK on an empty text calls nothing";

  p.start(5, 1, 12, nullptr, 400, 300);
  // Fourteen digits arrive in one frame. The first replaces the 5 and the digits after the tenth
  // are dropped.
  frame(p, -1, -1, false, 0, "12345678901234");
  EXPECT_EQ(p.text, "1234567890") << "ten digits at most";
  frame(p, -1, -1, false, 13);
  EXPECT_FALSE(p.open) << "no callback: just closes";
}

TEST(QuantityPopup, InputDisabledSeesNoClickKeyOrText) {
  kitFixture f(false);
  popup p;
  bool called = false;
  p.start(
      5, 1, 12, [&](int64_t) { called = true; }, 400, 300);
  // The pointer is on the OK button with a click, Enter and a digit all in one frame. Any of them
  // getting through would close the popup or change the 5.
  f.point(225 + 155, 268 + 10);
  f.in.Clicked = true;
  f.in.Pressed.Add(13);
  f.in.Text = "9";
  p.draw(false, f.at());
  EXPECT_TRUE(p.open);
  EXPECT_EQ(p.text, "5");
  EXPECT_FALSE(called);
}

// Typing 12, Backspace, 3 must give 13. Were the keys handled after the text, the 3 would be the
// digit removed and the result would be 12.
TEST(QuantityPopup, DigitsAndBackspaceInTheirOrder) {
  kitFixture f(false);
  popup p;
  p.start(5, 1, 999, nullptr, 400, 300);
  f.in = window::testing::Frame({"12", window::testing::Key(window::key::Backspace), "3"}, f.in);
  p.draw(true, f.at());
  EXPECT_EQ(p.text, "13");
}

TEST(QuantityPopup, PricedTotal) {
  kitFixture f(false);
  // The number bought is the smaller of the typed one and the limit, and limit 0 sets none: 10 at
  // 1500 costs 4500 with limit 3 and 15000 without. A price of 0 is a real total of 0, whereas a
  // count of 0, an empty text, a negative price or a product beyond int64_t gives no total.
  struct testCase {
    const char* text;
    int64_t unit, limit;
    std::optional<int64_t> want;
  } cases[] = {
      {"10", 1500, 3, 4500},       {"10", 1500, 0, 15000},
      {"2", 1500, 3, 3000},        {"0", 1500, 0, std::nullopt},
      {"", 1500, 0, std::nullopt}, {"10", 0, 0, 0},
      {"10", -1, 0, std::nullopt}, {"9999999999", INT64_MAX / 2, 0, std::nullopt},
  };
  for (const testCase& c : cases) {
    popup p;
    p.priced = true;
    p.text = c.text;
    p.unit = c.unit;
    p.limit = c.limit;
    EXPECT_EQ(p.total(), c.want) << c.text << " x " << c.unit;
  }
  popup p;
  p.start(10, 1, 20, nullptr, 400, 300);
  EXPECT_FALSE(p.total()) << "start turns the price off";
  // The price is set after start, which would otherwise clear it again.
  p.priced = true;
  p.unit = 1500;
  p.limit = 3;
  p.draw(true, f.at());
  std::optional<testkit::SeenText> t = testkit::FindText(f.b, "Total : 4 500 ducats");
  ASSERT_TRUE(t);
  EXPECT_NEAR(t->Y, 268 - 22 + 1 + 2 - 0.575, 1e-3);
  f.b.Vertices.clear();
  // Starting at height 42 puts the popup's top at 42 - 32 = 10. A tip 22 above would begin at -12,
  // off the stage, so it goes 34 below the top instead, at 44.
  p.start(10, 1, 20, nullptr, 400, 42);
  p.priced = true;
  p.unit = 1;
  p.draw(true, f.at());
  t = testkit::FindText(f.b, "Total : 10 ducats");
  ASSERT_TRUE(t);
  EXPECT_NEAR(t->Y, 10 + 34 + 1 + 2 - 0.575, 1e-3) << "below a popup near the top";
}

// Erasing comes before typing and takes a whole rune, and the most counts runes, so éé with room
// for 3 still accepts ü. Invalid bytes and control characters are skipped one by one without
// stopping the rest. The result tells whether the text changed.
TEST(KitTextField, EditsOneFrameOfTyping) {
  // The strings with hex escapes are written in pieces because an escape takes in every hex digit
  // after it: a b written straight after \xff would become part of the number.
  struct testCase {
    std::string name, text;
    std::string_view typed;
    bool erase;
    size_t most;
    std::string want;
    bool changed;
  } cases[] = {
      {"appends", "ab", "cd", false, 10, "abcd", true},
      {"stops at the most runes", "ab", "cdé", false, 4, "abcd", true},
      {"counts runes, not bytes", "éé", "ü", false, 3, "ééü", true},
      {"erases a whole rune first", "aé", "x", true, 10, "ax", true},
      {"erases nothing of an empty text", "", "", true, 10, "", false},
      {"skips bytes that are no UTF-8", "a",
       "\xff"
       "b\xc3",
       false, 10, "ab", true},
      {"skips control characters", "a",
       "\t\x7f"
       "b",
       false, 10, "ab", true},
      {"a full text takes nothing", "abc", "d", false, 3, "abc", false},
  };
  for (testCase& c : cases) {
    EXPECT_EQ(edit(c.text, c.typed, c.erase, c.most), c.changed) << c.name;
    EXPECT_EQ(c.text, c.want) << c.name;
  }
}

// A frame's typing goes in in the order it came, through the window's
// record and through the stage pointer made from it.
TEST(KitTextField, EditsInTheOrderOfTheFrame) {
  using window::testing::Click;
  using window::testing::Key;
  namespace k = window::key;
  // Enter or a click between letters does not end the typing. The most is 4 for every case: ab and
  // cd fill it, Backspace leaves abc, then e fits and f is dropped, giving abce.
  struct testCase {
    const char* name;
    std::string text;
    window::Input in;
    std::string want;
    bool changed;
  } cases[] = {
      {"letters then enter", "", window::testing::Frame({"u", "s", "e", "r", Key(k::Enter)}), "user", true},
      {"enter before the last letter", "", window::testing::Frame({"use", Key(k::Enter), "r"}), "user", true},
      {"backspace between letters", "", window::testing::Frame({"ab", Key(k::Backspace), "c"}), "ac", true},
      {"backspace before typing", "xy", window::testing::Frame({Key(k::Backspace), "z"}), "xz", true},
      {"a click between letters", "", window::testing::Frame({"us", Click(), "er"}), "user", true},
      {"two presses erase two", "abc", window::testing::Frame({Key(k::Backspace), Key(k::Backspace)}), "a", true},
      {"the limit holds across runs", "ab", window::testing::Frame({"cd", Key(k::Backspace), "ef"}), "abce", true},
      {"nothing typed", "ab", window::testing::Frame({}), "ab", false},
  };
  for (testCase& c : cases) {
    // One copy for each route, since edit changes the text in place and both have to start from
    // the same one.
    std::string byInput = c.text, byPointer = c.text;
    EXPECT_EQ(edit(byInput, c.in, 4), c.changed) << c.name;
    EXPECT_EQ(byInput, c.want) << c.name;
    EXPECT_EQ(edit(byPointer, StagePointer(c.in, {0, 0, 1}, true), 4), c.changed) << c.name;
    EXPECT_EQ(byPointer, c.want) << c.name;
  }
}

// The selection lasts until an edit takes effect. Input that yields no usable rune leaves both the
// text and the selection alone, while erasing an empty selected text ends the selection yet
// reports no change.
TEST(KitTextField, ASelectedTextIsReplacedByTheFirstEdit) {
  struct testCase {
    std::string name, text;
    std::string_view typed;
    bool erase, selected;
    size_t most;
    std::string want;
    bool changed, stillSelected;
  } cases[] = {
      {"a rune typed replaces it", "abc", "x", false, true, 10, "x", true, false},
      {"erasing empties it", "abc", "", true, true, 10, "", true, false},
      {"erasing then typing in one frame", "abc", "xy", true, true, 10, "xy", true, false},
      {"an empty selected text erased", "", "", true, true, 10, "", false, false},
      {"control characters keep it", "abc", "\t\x7f", false, true, 10, "abc", false, true},
      {"bytes that are no UTF-8 keep it", "abc", "\xff", false, true, 10, "abc", false, true},
      {"the replacement holds the most runes", "abc", "wxyz", false, true, 2, "wx", true, false},
      {"unselected, erasing drops one rune", "abc", "", true, false, 10, "ab", true, false},
  };
  for (testCase& c : cases) {
    // Passed by reference and cleared by edit, so it is a local variable that can be compared with
    // the expected state afterwards.
    bool selected = c.selected;
    EXPECT_EQ(edit(c.text, c.typed, c.erase, c.most, selected), c.changed) << c.name;
    EXPECT_EQ(c.text, c.want) << c.name;
    EXPECT_EQ(selected, c.stillSelected) << c.name;
  }
}

}  // namespace
}  // namespace ui::kit
