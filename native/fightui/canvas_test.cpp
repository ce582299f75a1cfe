/*
 * Checks the canvas by what reaches the batch: the recorded text runs, the filled boxes and the
 * results of its hit tests. The helper places the pointer in frame units and clears what was drawn
 * before, then hands out a canvas at scale 2 away from the window's corner. Expected positions are
 * therefore frame units doubled and moved by (10, 20), which shows up a missing scale or offset.
 */
#include <gtest/gtest.h>

#include "native/fightui/fight_screen.h"
#include "native/fightui/fight_test_support.h"
#include "native/ui/kit_test_support.h"

namespace fightui {
namespace {

// A canvas at origin (10, 20), scale 2, over the bench's packed batch; the
// input is kept here, since the canvas reads it through a pointer.
canvas at(bench& t, double px, double py, bool click = false) {
  // One object serves all calls: a later call overwrites the input that earlier canvases point to.
  static window::Input in;
  in = window::Input{};
  in.X = int64_t(10 + 2 * px);
  in.Y = int64_t(20 + 2 * py);
  in.Clicked = click;
  t.b.Vertices.clear();
  t.b.ClearTexts();
  return coords(t.b, in, 10, 20, 2);
}

TEST(Canvas, LabelFitsAndAligns) {
  bench t(false);
  // The width at scale 1, which a box 16 high gives. Were it 80, the half-width box of 40 would
  // leave 36 and a scale of 0.45; the text then fills that room, so both alignments start at 102.
  const double w = t.b.Width("Abandonner");
  ASSERT_GT(w, 0);
  const struct {
    const char* name;
    double boxWidth;
    int alignment;
    double penX;   // frame units
    double scale;  // glyph scale in frame units
  } cases[] = {
      {"centred", w + 40, 0, 100 + 20, 1},
      {"right", w + 40, 1, 100 + w + 40 - 2 - w, 1},
      {"left", w + 40, 2, 102, 1},
      // Too wide: shrunk to the box less 4; right-aligned it starts at x + 2.
      {"shrunk, right", w / 2, 1, 102, (w / 2 - 4) / w},
      {"shrunk, centred", w / 2, 0, 102, (w / 2 - 4) / w},
  };
  for (const auto& c : cases) {
    const canvas cv = at(t, 0, 0);
    cv.label("Abandonner", palette::white, false, c.alignment, 100, 50, c.boxWidth, 16);
    ASSERT_EQ(t.b.Texts().size(), 1u) << c.name;
    const view::TextRun& r = t.b.Texts()[0];
    EXPECT_NEAR(r.Pen.X, 10 + 2 * c.penX, 1e-9) << c.name;
    EXPECT_NEAR(r.Pen.Y, 20 + 2 * hudart::Baseline(50, 16), 1e-9) << c.name;
    EXPECT_NEAR(r.Scale, 2 * c.scale, 1e-9) << c.name;
  }
}

TEST(Canvas, TipStaysOnTheStage) {
  bench t(false);
  const double bw = 4 + 0.625 * t.b.Width("Quitter");
  // A tip inside stays put, one too far left moves to 0, and one too far right ends at 742. The
  // last case touches the right edge exactly and is not moved.
  const struct { double x, left; } cases[] = {{300, 300}, {-50, 0}, {742, 742 - bw}, {742 - bw, 742 - bw}};
  for (const auto& c : cases) {
    const canvas cv = at(t, 0, 0);
    cv.tip("Quitter", c.x, 10);
    ASSERT_EQ(t.b.Texts().size(), 1u);
    EXPECT_NEAR(t.b.Texts()[0].Pen.X, 10 + 2 * (c.left + 2), 1e-9) << c.x;
    EXPECT_NEAR(t.b.Texts()[0].Pen.Y, 20 + 2 * (10 + 1.425), 1e-9) << c.x;
  }
}

TEST(Canvas, ButtonClicksInsideOnly) {
  bench t(false);
  const struct {
    const char* name;
    double px, py;
    bool click, pressed;
  } cases[] = {
      {"click inside", 150, 110, true, true},
      {"hover without click", 150, 110, false, false},
      {"click below the 22 units", 150, 122.5, true, false},
      {"click on the top edge", 150, 100, true, true},
      {"click left of it", 99, 110, true, false},
  };
  // The button spans 100 to 210 across and 100 to 122 down; 122.5 is window pixel 265, just below
  // it.
  for (const auto& c : cases) {
    EXPECT_EQ(at(t, c.px, c.py, c.click).button("Quitter", 100, 100, 110), c.pressed) << c.name;
  }
}

// The button is its edge and face, the face lit under the pointer, and
// nothing over them but the caption.
TEST(Canvas, ButtonLightsItsFaceUnderThePointer) {
  bench t(false);
  // Frame units at origin (10, 20), scale 2.
  const view::Box edge{210, 220, 220, 44}, face{212, 222, 216, 38}, glow{220, 230, 200, 24};
  // The edge is the whole 110 x 22 button, doubled and moved. The face starts one unit in and is
  // 108 x 19 units, which leaves two units of edge at the bottom.
  const struct {
    const char* name;
    double px;
    view::Colour face;
  } cases[] = {{"away", 50, palette::orange}, {"hovered", 150, palette::lime}};
  for (const auto& c : cases) {
    at(t, c.px, 110).button("Quitter", 100, 100, 110);
    EXPECT_EQ(ui::kit::fillAt(t.b.Vertices, edge), std::optional(palette::darkBrown)) << c.name;
    EXPECT_EQ(ui::kit::fillAt(t.b.Vertices, face), std::optional(c.face)) << c.name;
    EXPECT_EQ(ui::kit::fillAt(t.b.Vertices, glow), std::nullopt) << c.name;
  }
}

TEST(Canvas, SubCanvasMovesTheOriginAndScales) {
  bench t(false);
  // The pointer lands on window pixel (130, 100).
  const canvas c = at(t, 60, 40);
  const canvas sub = c.at(50, 30, 0.5);
  // The offset is scaled by the parent: 10 + 2 * 50 = 110 and 20 + 2 * 30 = 80. The scales
  // multiply to 1, so the pointer reads (20, 20) in the sub-canvas.
  EXPECT_DOUBLE_EQ(sub.k.at.X, 10 + 100);
  EXPECT_DOUBLE_EQ(sub.k.at.Y, 20 + 60);
  EXPECT_DOUBLE_EQ(sub.k.at.Scale, 1);
  EXPECT_DOUBLE_EQ(sub.px(), 20);
  EXPECT_DOUBLE_EQ(sub.py(), 20);
  EXPECT_TRUE(sub.hit(20, 20, 1, 1));
  // The box starts one unit right of the pointer, while the box before it starts exactly there and
  // counts.
  EXPECT_FALSE(sub.hit(21, 20, 1, 1));
}

}  // namespace
}  // namespace fightui
