/*
 * Draws each popup into a fresh screen frame and reads back what the batch recorded: rectangles
 * and colours from the raw vertices, texts, pens and tints from its text runs. The expected
 * numbers are plain unit sums times the scale, at scales 1, 2 and 0.
 */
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
  // Each quad takes 48 floats, with one corner at 0 and 1 and the opposite one at 16 and 17.
  // Glyphs are quads too and come back as boxes, so the tests look only at the leading entries,
  // which are the rectangles drawn before the text.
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
    // Checks just the edge its case is about, because the width of the box depends on the glyphs
    // of the font.
    std::function<bool(const view::Box&)> placed;
  } cases[] = {
      {"left edge", 0, 100, [](const view::Box& b) { return b.X == 0 && b.Y == 80; }},
      {"above the top", 100, 5, [](const view::Box& b) { return b.Y == 0; }},
      {"right edge", 400, 100, [](const view::Box& b) { return b.X + b.W == 400; }},
  };
  for (const testCase& c : cases) {
    testkit::ScreenFrame s(400, 300);
    tooltip(s.batch, 1, 400, {"abc"}, c.px, c.py);
    ASSERT_EQ(testkit::DrawnTexts(s.batch), std::vector<std::string>{"abc"}) << c.name;
    const view::Box box = boxes(s.batch).front();
    EXPECT_EQ(box.H, 16) << c.name << ": one line of 12 and 4 of margin";
    EXPECT_TRUE(c.placed(box)) << c.name << " at " << box.X << "," << box.Y;
  }
  testkit::ScreenFrame s;
  tooltip(s.batch, 1, 1200, {}, 10, 10);
  EXPECT_TRUE(s.batch.Vertices.empty()) << "no lines, no box";
}

// The lines of a tooltip are written at five eighths of the scale, one
// line of 12 units under the other, inside the box.
TEST(Popups, TooltipLinesAreSmallTextInsideTheBox) {
  testkit::ScreenFrame s;
  tooltip(s.batch, 2, 1200, {"Frêne", "Couper du bois"}, 600, 400);
  const view::Box box = boxes(s.batch).front();
  const double widest = s.batch.Width("Couper du bois");
  // At scale 2 the text scale is 0.625 * 2 = 1.25 and the margin 4 * 2 = 8. Two lines make (4 +
  // 24) * 2 = 56 high, and the bottom edge lies at 400 - 4 * 2 = 392.
  EXPECT_DOUBLE_EQ(box.W, widest * 1.25 + 8);
  EXPECT_DOUBLE_EQ(box.H, 56);
  EXPECT_DOUBLE_EQ(box.Y + box.H, 392) << "4 units above the point";
  const std::vector<view::TextRun>& t = s.batch.Texts();
  ASSERT_EQ(t.size(), 2u);
  for (size_t i = 0; i < t.size(); ++i) {
    EXPECT_DOUBLE_EQ(t[i].Scale, 1.25);
    EXPECT_DOUBLE_EQ(t[i].Pen.X, box.X + 4);
    EXPECT_DOUBLE_EQ(t[i].Pen.Y, box.Y + 2 * (12 * double(i) + 1.425));
  }
}

// The disabled, hovered case is the telling one: hovering alone must leave the background unlit
// and the ink in its disabled tint.
TEST(Popups, RowsAreLitOnlyWhenHoveredAndEnabled) {
  struct testCase {
    bool enabled, hovered;
    view::Colour background, ink;
  } cases[] = {{true, true, {255, 102, 0}, {255, 255, 255}},
               {true, false, {213, 207, 170}, {81, 74, 60}},
               {false, true, {213, 207, 170}, {138, 131, 110}}};
  for (const testCase& c : cases) {
    testkit::ScreenFrame s;
    popupRow(s.batch, 2, "Couper", c.enabled, c.hovered, {10, 20, 100, 36});
    // One quad for each letter of the label; the one added below is the row's background.
    const size_t glyphQuads = 6;
    ASSERT_EQ(s.batch.Vertices.size() / 48, glyphQuads + 1) << c.enabled << c.hovered;
    // The row's box is drawn as given, not multiplied by the scale, which only moves and sizes the
    // label.
    EXPECT_EQ(boxes(s.batch).front(), (view::Box{10, 20, 100, 36}));
    const float* v = &s.batch.Vertices[0];
    // Vertex colours run from 0 to 1. Adding 0.5 before the cast rounds to the nearest byte, so a
    // float slightly below 102 / 255 still reads as 102.
    EXPECT_EQ((view::Colour{uint8_t(v[4] * 255 + 0.5), uint8_t(v[5] * 255 + 0.5), uint8_t(v[6] * 255 + 0.5)}),
              c.background)
        << c.enabled << c.hovered;
    ASSERT_EQ(s.batch.Texts().size(), 1u);
    const view::TextRun& t = s.batch.Texts()[0];
    EXPECT_EQ(t.Tint, c.ink);
    EXPECT_DOUBLE_EQ(t.Scale, 1.25);
    EXPECT_DOUBLE_EQ(t.Pen.X, 18) << "4 units in at scale 2";
    EXPECT_DOUBLE_EQ(t.Pen.Y, 20 + 2 * 2.425);
  }
}

TEST(Popups, TitleFramesThePopup) {
  testkit::ScreenFrame s;
  popupTitle(s.batch, 0, "Frêne", {10, 20, 100, 60});
  const std::vector<view::Box> b = boxes(s.batch);
  // Only a lower bound, since the title's glyph quads follow the two frames; it must stop the
  // test, as b[0] and b[1] are read next.
  ASSERT_GE(b.size(), 2u);
  EXPECT_EQ(b[0], (view::Box{8, 18, 104, 64})) << "the outer border, two units out at scale 0 taken as 1";
  EXPECT_EQ(b[1], (view::Box{9, 19, 102, 62}));
  ASSERT_EQ(s.batch.Texts().size(), 1u);
  const view::TextRun& t = s.batch.Texts()[0];
  EXPECT_EQ(t.Text, "Frêne");
  EXPECT_EQ(t.Tint, (view::Colour{213, 207, 170}));
  EXPECT_DOUBLE_EQ(t.Scale, 0.625);
  EXPECT_DOUBLE_EQ(t.Pen.X, 14);
  EXPECT_DOUBLE_EQ(t.Pen.Y, 22.425);
}

}  // namespace
}  // namespace ui
