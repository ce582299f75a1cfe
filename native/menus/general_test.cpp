/*
 * Checks the general page's rules by sending single frames of input to generalInput and reading
 * the options, the scroll state and the returned effect; nothing is drawn. The fixture's at()
 * takes positions on the scrolled content and converts them to stage points, so a test has to set
 * a scroll that brings its target into the 293-unit band before it clicks. Calls that test the bar
 * or points off the page go to generalInput directly.
 */
#include "native/menus/general.h"

#include <gtest/gtest.h>

#include <vector>

namespace menus {
namespace {

// Page coordinates (a from the page's left edge, c from its top with the
// scroll added) as the stage point the input receives.
struct GeneralPageTest : testing::Test {
  // The current scroll is subtracted because the input adds it again. With a scroll of 300, c =
  // 443 is sent as 146 + 143. A click also sets Left, as a real press does, while held sets Left
  // alone.
  GeneralEffect at(double a, double c, bool click = true, int64_t wheel = 0, bool held = false) {
    window::Input in;
    in.Clicked = click;
    in.Left = click || held;
    in.Wheel = wheel;
    return generalInput(page, g, {&grid, &preview}, 197 + a, 146 + c - page.generalScroll, in, login);
  }
  GeneralPage page;
  GeneralOptions g;
  bool grid = false;
  bool preview = false;
  bool login = false;
};

TEST(GeneralOptions, BarSizeShownAndUsed) {
  struct Case {
    int64_t stored;
    int64_t shown;
    int64_t slots;
  };
  // The size 10 separates the two: the page shows 9 at most, while the bar may have 10 slots.
  for (const Case& c : std::vector<Case>{{0, 5, 10}, {-3, 5, 10}, {1, 1, 1}, {9, 9, 9}, {10, 9, 10}, {12, 9, 10}}) {
    GeneralOptions g;
    g.BarSize = c.stored;
    EXPECT_EQ(g.barSize(), c.shown) << c.stored;
    EXPECT_EQ(g.barSlots(), c.slots) << c.stored;
  }
}

TEST(GeneralOptions, LinesTouchWithoutOverlapping) {
  GeneralOptions g;
  bool grid = false, preview = false;
  const auto lines = generalLines(g, {&grid, &preview});
  int flagged = 0;
  for (const OptionLine& l : lines) flagged += l.flag != nullptr;
  // The other 6 of the 30 lines are headings.
  EXPECT_EQ(flagged, 24) << "the 23 options but BarSize, the grid and the preview";
  // Runs past the last line, whose area ends at 654 + 16 = 670.
  for (int c = 0; c < 700; ++c) {
    int hit = 0;
    for (const OptionLine& l : lines) hit += l.flag != nullptr && c >= l.y - 4 && c < l.y + 16;
    EXPECT_LE(hit, 1) << "page y " << c;
  }
  EXPECT_EQ(lines[27].text, "Autoriser les objets parlants à s'exprimer");
}

TEST_F(GeneralPageTest, TogglesWithTheLabelInTheHitArea) {
  struct Case {
    const char* name;
    double a;
    double c;
    bool GeneralOptions::*flag;
  };
  const std::vector<Case> cases = {
      {"the box of line 2", 10, 72, &GeneralOptions::Transparency},
      {"the label's far end", 10 + 21 + 280 - 1, 92, &GeneralOptions::MapInfos},
      {"4 units above the box", 12, 112 - 4, &GeneralOptions::AutoHideSmileys},
      {"line 5's last unit", 12, 147, &GeneralOptions::HideFollowers},
      {"line 6's first unit", 12, 148, &GeneralOptions::ShowPath},
      {"an indented line", 20, 216, &GeneralOptions::SpriteMove},
      {"the last line", 10, 654, &GeneralOptions::AutoEndTurn},
  };
  for (const Case& c : cases) {
    g = {};
    page.generalScroll = c.c > 280 ? generalMaxScroll : 0;
    EXPECT_EQ(at(c.a, c.c), GeneralEffect::applied) << c.name;
    EXPECT_TRUE(g.*c.flag) << c.name;
    // Comparing whole records also catches a second flag or a bar size changed by the same click.
    GeneralOptions only;
    only.*c.flag = true;
    EXPECT_EQ(g, only) << c.name << ": one click toggles one option";
  }
  g = {};
  page.generalScroll = 0;
  // The area ends before 311, so this is the first point outside; the case above used 310, the
  // last one inside.
  EXPECT_EQ(at(10 + 21 + 280, 92), GeneralEffect::none) << "past the label";
  EXPECT_EQ(at(12, 52), GeneralEffect::applied);
  EXPECT_TRUE(grid);
  page.generalScroll = 300;
  at(12, 443);
  EXPECT_TRUE(preview);
  EXPECT_EQ(at(12, 29), GeneralEffect::none) << "a heading";
}

TEST_F(GeneralPageTest, MutualRules) {
  // Turned on first, so that the next click has something to turn off.
  at(20, 216);  // the movement ranges on
  at(12, 196);  // the hover infos off
  EXPECT_TRUE(g.HideSpriteInfos);
  EXPECT_FALSE(g.SpriteMove) << "hiding the hover infos turns the movement ranges off";
  at(20, 216);
  EXPECT_TRUE(g.SpriteMove);
  EXPECT_FALSE(g.HideSpriteInfos) << "the movement ranges turn the hover infos on";
  // At this scroll the line at 383 lies at 283, just above the band's end at 293.
  page.generalScroll = 100;
  at(12, 383);
  EXPECT_TRUE(g.MovableBar);
  EXPECT_EQ(g.BarSize, 5) << "the movable bar with no size gets 5";
}

TEST_F(GeneralPageTest, Slider) {
  page.generalScroll = 200;
  at(208, 399);
  EXPECT_EQ(g.BarSize, 1);
  // The last unit inside on both axes, since the area ends before 268 and 414.
  at(267, 413);
  EXPECT_EQ(g.BarSize, 9);
  // Just past three steps of 62 / 9 units, so the step is 3 and the size 4.
  at(208 + 62.0 / 9 * 3 + 0.1, 400, false, 0, true);
  EXPECT_EQ(g.BarSize, 4) << "holding the button along the slider";
  at(240, 400, false);
  EXPECT_EQ(g.BarSize, 4) << "hovering changes nothing";
}

TEST_F(GeneralPageTest, Scrolling) {
  at(100, 100, false, -3);
  EXPECT_EQ(page.generalScroll, 60);
  // Thirty steps of 20 from 60 would give 660, which is clamped to 411; a = 355 is over the scroll
  // bar.
  at(355, 100, false, -30);
  EXPECT_EQ(page.generalScroll, generalMaxScroll) << "the wheel over the bar too, clamped";
  at(100, 500, false, 30);
  EXPECT_EQ(page.generalScroll, 0);
  window::Input wheel;
  wheel.Wheel = -1;
  generalInput(page, g, {&grid, &preview}, 197 + 362, 200, wheel, false);
  EXPECT_EQ(page.generalScroll, 0) << "outside the page";
  // The arrows and the thumb.
  window::Input in;
  in.Clicked = in.Left = true;
  generalInput(page, g, {}, 197 + 355, 146 + 290, in, false);
  EXPECT_EQ(page.generalScroll, 20);
  generalInput(page, g, {}, 197 + 355, 146 + 5, in, false);
  // The first press on the upper arrow goes from 20 back to 0, and the second must not go below
  // it.
  generalInput(page, g, {}, 197 + 355, 146 + 5, in, false);
  EXPECT_EQ(page.generalScroll, 0);
  EXPECT_NEAR(generalThumb(), 269.0 * 205 / 616, 1e-9);
  // The thumb's middle at the top of the track stands for offset 0, so pressing there starts a
  // drag without moving the page.
  generalInput(page, g, {}, 197 + 355, 146 + 12 + generalThumb() / 2, in, false);
  EXPECT_TRUE(page.generalDragging);
  EXPECT_EQ(page.generalScroll, 0);
  in.Clicked = false;
  // Half a thumb above the track's end is the last offset. The x of 0 lies left of the page, where
  // a press that started no drag would do nothing.
  generalInput(page, g, {}, 0, 146 + 12 + 269 - generalThumb() / 2, in, false);
  EXPECT_EQ(page.generalScroll, generalMaxScroll) << "dragging follows the pointer anywhere";
  in.Left = false;
  generalInput(page, g, {}, 0, 146, in, false);
  EXPECT_FALSE(page.generalDragging);
}

// The start screens lock the key bindings button but leave the cache button working.
TEST_F(GeneralPageTest, Buttons) {
  EXPECT_EQ(at(20, 10), GeneralEffect::clearCache);
  EXPECT_EQ(at(170, 10), GeneralEffect::openBindings);
  login = true;
  EXPECT_EQ(at(170, 10), GeneralEffect::none) << "greyed over the start screens";
  EXPECT_EQ(at(20, 10), GeneralEffect::clearCache);
}

}  // namespace
}  // namespace menus
