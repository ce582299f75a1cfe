// The resource reveal of the client program on the demo world, offline:
// holding E marks the cells of the square's ash trees with bright green
// diamonds, and releasing it clears them.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "cmd/native/demo_test_support.h"

namespace {

using nativetest::screenshot;
using nativetest::waitFor;
using namespace std::chrono_literals;

// Pixels of the markers' light green outline (170, 255, 120, nearly
// opaque); the map's grass and the hovered cell are far darker in green.
int64_t markerPixels(const screenshot& s) {
  int64_t n = 0;
  for (size_t i = 0; i + 2 < s.rgb.size(); i += 3) {
    const int r = uint8_t(s.rgb[i]), g = uint8_t(s.rgb[i + 1]), b = uint8_t(s.rgb[i + 2]);
    n += g >= 235 && r >= 140 && r <= 210 && b >= 90 && b <= 160;
  }
  return n;
}

class DemoReveal : public nativetest::DemoClient {
 protected:
  static void xdotool(const std::vector<std::string>& args) {
    auto done = testkit::RunProgram("xdotool", args);
    EXPECT_TRUE(done) << done.error().Message();
  }
};

TEST_F(DemoReveal, HoldingEMarksTheTreesAndReleasingClearsThem) {
  screenshot shot;
  const std::string window = startOnSquare(shot);
  ASSERT_FALSE(HasFailure());
  EXPECT_LT(markerPixels(shot), 50) << "no markers before the key";

  // Held while the screenshot is taken; pressed again when a busy machine
  // lost it.
  const bool marked = waitFor(60s, [&] {
    xdotool({"mousemove", "--window", window, "600", "450"});
    xdotool({"keydown", "e"});
    const bool shown = waitFor(5s, [&] { return take(window, shot) && markerPixels(shot) > 500; });
    if (!shown) xdotool({"keyup", "e"});
    return shown;
  });
  EXPECT_TRUE(marked) << markerPixels(shot) << " marker pixels; the client's log:\n" << clientLog();
  xdotool({"keyup", "e"});
  if (!marked) return;
  EXPECT_TRUE(waitFor(20s, [&] { return take(window, shot) && markerPixels(shot) < 50; }))
      << markerPixels(shot) << " marker pixels after the release";
}

}  // namespace
