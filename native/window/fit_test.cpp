// The window's fitting into the screen's usable area.
#include "native/window/fit.h"

#include <gtest/gtest.h>

namespace window {
namespace {

using base::Rectangle;

// Each row pairs an asked size, an area and borders with the exact client expected. In the
// decorated, too tall row the area is 1280 x 772, which leaves 738 for the height; the width
// becomes 738 * 1200 / 900 = 984, and the left edge (1280 - 992) / 2 + 4 = 148.
TEST(FitClient, KeepsTheSizeThatFitsAndShrinksTheRest) {
  // In the order left, top, right, bottom: the decorated window is 8 pixels wider and 34 higher
  // than its client.
  const Borders none, decorated{4, 30, 4, 4};
  struct testCase {
    const char* name;
    int width, height;
    Rectangle area;
    Borders borders;
    Rectangle client;
  } cases[] = {
      {"fits, centred", 1200, 900, Rectangle::Rect(0, 0, 1280, 1024), none, Rectangle::Rect(40, 62, 1240, 962)},
      {"fits with its decoration", 1200, 900, Rectangle::Rect(0, 0, 1280, 1024), decorated,
       Rectangle::Rect(40, 75, 1240, 975)},
      {"exactly the area", 1200, 900, Rectangle::Rect(0, 0, 1200, 900), none, Rectangle::Rect(0, 0, 1200, 900)},
      // The case seen: a screen lower than the window.
      {"too tall", 1200, 900, Rectangle::Rect(0, 0, 1280, 800), none, Rectangle::Rect(107, 0, 1173, 800)},
      {"too tall, decorated, under a top panel", 1200, 900, Rectangle::Rect(0, 28, 1280, 800), decorated,
       Rectangle::Rect(148, 58, 1132, 796)},
      {"too wide", 1200, 900, Rectangle::Rect(0, 0, 1000, 1000), none, Rectangle::Rect(0, 125, 1000, 875)},
      {"a second screen to the left", 800, 600, Rectangle::Rect(-1024, 0, 0, 768), none,
       Rectangle::Rect(-912, 84, -112, 684)},
      {"an area smaller than the decoration", 1200, 900, Rectangle::Rect(0, 0, 6, 20), decorated,
       Rectangle::Rect(4, 30, 5, 31)},
      {"no area known", 1200, 900, Rectangle{}, decorated, Rectangle::Rect(4, 30, 1204, 930)},
  };
  for (const testCase& c : cases) {
    // The rows share the same expectations, so the trace tells which one failed.
    SCOPED_TRACE(c.name);
    const Rectangle got = FitClient(c.width, c.height, c.area, c.borders);
    EXPECT_EQ(got, c.client) << got.Min.X << "," << got.Min.Y << " " << got.Dx() << "x" << got.Dy();
    // Even a client one pixel high needs more height than the borders take. The 6 x 20 area is
    // lower than the 34 pixels of borders, so that row is checked only for its exact rectangle.
    const bool roomForTheDecoration = c.area.Dy() > c.borders.Top + c.borders.Bottom;
    if (!c.area.Empty() && roomForTheDecoration) {
      EXPECT_GE(got.Min.Y - c.borders.Top, c.area.Min.Y) << "the top decoration above the area";
      EXPECT_LE(got.Max.Y + c.borders.Bottom, c.area.Max.Y);
    }
  }
}

}  // namespace
}  // namespace window
