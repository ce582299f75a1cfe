// The banner circle of the client program on the demo world, offline,
// driven with injected clicks and watched through screenshots: its menu
// turns it to the minimap, then to the compass, and each shows in the
// circle.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "cmd/native/demo_test_support.h"

namespace {

using nativetest::screenshot;
using nativetest::waitFor;
using namespace std::chrono_literals;

// The circle's centre on the stage: banner point (417, 70.5) of the banner
// whose top is stage y 427.
constexpr double circleX = 417, circleY = 427 + 70.5;

// What the circle holds in a screenshot, within 30 units of its centre.
struct circleLook {
  // Pixels near the minimap's meadow and near the compass's dial.
  int64_t meadow = 0, dial = 0;
  std::vector<uint32_t> pixels;

  // The pixels of the disc that differ from those of another look.
  int64_t changed(const circleLook& o) const {
    int64_t n = 0;
    for (size_t i = 0; i < pixels.size() && i < o.pixels.size(); ++i) n += pixels[i] != o.pixels[i];
    return n;
  }
};

bool near(int r, int g, int b, int R, int G, int B) {
  return std::abs(r - R) <= 12 && std::abs(g - G) <= 12 && std::abs(b - B) <= 12;
}

circleLook lookOf(const screenshot& s) {
  const double z = std::min(double(s.width) / 742, double(s.height) / 557);
  const double cx = (double(s.width) - 742 * z) / 2 + circleX * z, cy = double(s.height) - 557 * z + circleY * z;
  const double r = 30 * z;
  circleLook out;
  for (int y = int(cy - r); y <= int(cy + r); ++y) {
    for (int x = int(cx - r); x <= int(cx + r); ++x) {
      if (x < 0 || y < 0 || x >= s.width || y >= s.height || std::hypot(x - cx, y - cy) > r) continue;
      const size_t i = (size_t(y) * size_t(s.width) + size_t(x)) * 3;
      const int R = uint8_t(s.rgb[i]), G = uint8_t(s.rgb[i + 1]), B = uint8_t(s.rgb[i + 2]);
      out.meadow += near(R, G, B, 118, 168, 84);
      out.dial += near(R, G, B, 205, 220, 230);
      out.pixels.push_back(uint32_t(R) << 16 | uint32_t(G) << 8 | uint32_t(B));
    }
  }
  return out;
}

class DemoCircle : public nativetest::DemoClient {
 protected:
  // Presses the right button on a stage point and releases it a moment
  // later: the circle opens its menu on a frame that sees the button held.
  static void rightClick(const std::string& window, double x, double y) {
    const auto [wx, wy] = stagePoint(x, y);
    auto moved = testkit::RunProgram("xdotool", {"mousemove", "--window", window, wx, wy});
    EXPECT_TRUE(moved) << moved.error().Message();
    std::this_thread::sleep_for(300ms);
    for (const char* step : {"mousedown", "mouseup"}) {
      auto done = testkit::RunProgram("xdotool", {step, "3"});
      EXPECT_TRUE(done) << done.error().Message();
      std::this_thread::sleep_for(300ms);
    }
  }
  // Opens the circle's menu and picks row r; the menu stands over the
  // banner, its rows 18 units high, 74 above the banner's top.
  static void pickMode(const std::string& window, int r) {
    rightClick(window, circleX, circleY);
    clickStage(window, circleX + 10, 427 - 74 + 18 * r + 9);
  }
};

TEST_F(DemoCircle, TheMenuShowsTheMinimapThenTheCompass) {
  screenshot shot;
  const std::string window = startOnSquare(shot);
  ASSERT_FALSE(HasFailure());
  const circleLook portrait = lookOf(shot);

  // Row 3, "Mini-carte": the meadow around the square fills much of the
  // circle. Repeated while it does not show, as a busy machine can lose an
  // event.
  ASSERT_TRUE(waitFor(60s,
                      [&] {
                        pickMode(window, 3);
                        return waitFor(
                            5s, [&] { return take(window, shot) && lookOf(shot).meadow > portrait.meadow + 200; });
                      }))
      << "meadow pixels " << lookOf(shot).meadow << "; the client's log:\n"
      << clientLog();
  const circleLook minimap = lookOf(shot);
  EXPECT_GT(minimap.changed(portrait), int64_t(minimap.pixels.size() / 3));

  // Row 2, "Boussole": the idle compass's pale dial replaces the minimap.
  ASSERT_TRUE(waitFor(60s,
                      [&] {
                        pickMode(window, 2);
                        return waitFor(5s, [&] { return take(window, shot) && lookOf(shot).dial > 200; });
                      }))
      << "dial pixels " << lookOf(shot).dial << "; the client's log:\n"
      << clientLog();
  const circleLook compass = lookOf(shot);
  EXPECT_GT(compass.changed(minimap), int64_t(compass.pixels.size() / 3));
  EXPECT_LT(compass.meadow, minimap.meadow / 4) << "no minimap left under the compass";
}

}  // namespace
