#include "native/ui/popups.h"

#include <gtest/gtest.h>

#include <functional>

#include "testkit/screen_frame.h"

namespace ui {
namespace {

// The rectangles a batch drew, read back from the quads of the plain
// white tile: corner and size of each.
std::vector<view::Box> boxes(const view::Batch& b) {
  std::vector<view::Box> out;
  for (size_t i = 0; i + 48 <= b.Vertices.size(); i += 48) {
    const float* v = &b.Vertices[i];
    out.push_back({v[0], v[1], v[16] - v[0], v[17] - v[1]});
  }
  return out;
}

TEST(Popups, TooltipStaysInsideTheClientArea) {
  struct testCase {
    const char* name;
    double px, py;
    std::function<bool(const view::Box&)> placed;
  } cases[] = {
      {"left edge", 0, 100, [](const view::Box& b) { return b.X == 0 && b.Y == 82; }},
      {"above the top", 100, 5, [](const view::Box& b) { return b.Y == 0; }},
      {"right edge", 400, 100, [](const view::Box& b) { return b.X + b.W == 400; }},
  };
  for (const testCase& c : cases) {
    testkit::ScreenFrame s(400, 300);
    tooltip(s.batch, 1, 400, 300, {"abc"}, c.px, c.py);
    ASSERT_EQ(testkit::DrawnTexts(s.batch), std::vector<std::string>{"abc"}) << c.name;
    const view::Box box = boxes(s.batch).front();
    EXPECT_EQ(box.H, 18) << c.name << ": one line of 12 and 6 of margin";
    EXPECT_TRUE(c.placed(box)) << c.name << " at " << box.X << "," << box.Y;
  }
  testkit::ScreenFrame s;
  tooltip(s.batch, 1, 1200, 900, {}, 10, 10);
  EXPECT_TRUE(s.batch.Vertices.empty()) << "no lines, no box";
}

TEST(Popups, RowsAreLitOnlyWhenHoveredAndEnabled) {
  struct testCase {
    bool enabled, hovered, lit;
    uint8_t grey;
  } cases[] = {{true, true, true, 40}, {true, false, false, 40}, {false, true, false, 150}};
  for (const testCase& c : cases) {
    testkit::ScreenFrame s;
    popupRow(s.batch, 2, "Couper", c.enabled, c.hovered, {10, 20, 100, 36});
    const size_t glyphQuads = 6;
    EXPECT_EQ(s.batch.Vertices.size() / 48, glyphQuads + (c.lit ? 1 : 0)) << c.enabled << c.hovered;
    ASSERT_EQ(s.batch.Texts().size(), 1u);
    EXPECT_EQ(s.batch.Texts()[0].Tint, (view::Colour{c.grey, c.grey, c.grey}));
    EXPECT_EQ(s.batch.Texts()[0].Pen.X, 22) << "6 units in at scale 2";
  }
}

TEST(Popups, TitleFramesThePopup) {
  testkit::ScreenFrame s;
  popupTitle(s.batch, 0, "Frêne", {10, 20, 100, 60});
  const std::vector<view::Box> b = boxes(s.batch);
  ASSERT_GE(b.size(), 3u);
  EXPECT_EQ(b[0], (view::Box{9, 19, 102, 62})) << "the border, one unit out at scale 0 taken as 1";
  EXPECT_EQ(b[1], (view::Box{10, 20, 100, 60}));
  EXPECT_EQ(b[2], (view::Box{10, 20, 100, 18})) << "the title row";
  EXPECT_EQ(testkit::DrawnTexts(s.batch), std::vector<std::string>{"Frêne"});
}

}  // namespace
}  // namespace ui
