// The client program on the demo world with its extended quick bar: shown
// with B, then dragged by its handle toward the window's corners, watched
// through screenshots of the window; the bar stays inside the window and
// above the banner.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "cmd/native/demo_test_support.h"
#include "cmd/native/world_test_support.h"
#include "testkit/programs.h"

namespace {

using nativetest::screenshot;
using nativetest::waitFor;
using namespace std::chrono_literals;

class DemoQuickBar : public nativetest::DemoClient {
 protected:
  // The beige of an empty extended cell at a stage point.
  static bool beige(const screenshot& s, double x, double y) {
    const auto [wx, wy] = stagePoint(x, y);
    const size_t i = (size_t(std::stoi(wy)) * size_t(s.width) + size_t(std::stoi(wx))) * 3;
    if (i + 2 >= s.rgb.size()) return false;
    auto near = [](char c, int v) { return std::abs(int(uint8_t(c)) - v) <= 12; };
    return near(s.rgb[i], 213) && near(s.rgb[i + 1], 207) && near(s.rgb[i + 2], 170);
  }
  static void run(const std::vector<std::string>& args) {
    auto r = testkit::RunProgram("xdotool", args);
    EXPECT_TRUE(r) << r.error().Message();
    std::this_thread::sleep_for(400ms);
  }
  // Presses on the handle at stage (hx, hy), drags to the window pixel
  // (px, py) and releases there.
  static void drag(const std::string& window, double hx, double hy, int px, int py) {
    const auto [wx, wy] = stagePoint(hx, hy);
    run({"mousemove", "--window", window, wx, wy});
    run({"mousedown", "1"});
    for (int k = 1; k <= 4; ++k) {
      const int sx = std::stoi(wx) + (px - std::stoi(wx)) * k / 4, sy = std::stoi(wy) + (py - std::stoi(wy)) * k / 4;
      run({"mousemove", "--window", window, std::to_string(sx), std::to_string(sy)});
    }
    run({"mouseup", "1"});
  }
};

TEST_F(DemoQuickBar, ShownWithBAndDraggedItStaysInsideTheWindow) {
  const std::string window = start();
  ASSERT_FALSE(window.empty()) << "no window of the client; its log:\n" << clientLog();
  screenshot shot;
  auto take = [&] { return DemoClient::take(window, shot); };
  ASSERT_TRUE(waitFor(60s, [&] { return take() && shot.cobbles() > 0.1; })) << clientLog();
  // A never-moved bar sits at banner (447, -100), stage (447, 327): its
  // first cell's middle at stage (473, 341).
  EXPECT_FALSE(beige(shot, 473, 341));
  auto lastKey = std::chrono::steady_clock::time_point{};
  const bool shown = waitFor(60s, [&] {
    if (std::chrono::steady_clock::now() - lastKey > 10s) {
      key(window, "b");
      lastKey = std::chrono::steady_clock::now();
    }
    return take() && beige(shot, 473, 341);
  });
  ASSERT_TRUE(shown) << "the extended bar never showed; the client's log:\n" << clientLog();

  // Toward the top-left corner: the bar's origin stops at the stage's left
  // edge and the window's top, its last cell's middle at stage (278, 14)
  // (the map's name is written over its first cells).
  drag(window, 452, 340, 0, 0);
  ASSERT_TRUE(waitFor(20s, [&] { return take() && beige(shot, 278, 14); }))
      << "the bar did not reach the top-left corner; the client's log:\n"
      << clientLog();
  EXPECT_FALSE(beige(shot, 473, 341));

  // Toward the bottom-right corner: the bar's right edge on the stage's
  // right edge, its bottom on the banner's top (origin (449, 398)); its
  // first cell's middle at stage (475, 412), its last at (727, 412).
  drag(window, 5, 13, 1199, 899);
  ASSERT_TRUE(waitFor(20s, [&] { return take() && beige(shot, 727, 412); }))
      << "the bar did not stop at the bottom-right; the client's log:\n"
      << clientLog();
  EXPECT_TRUE(beige(shot, 475, 412));
  EXPECT_FALSE(beige(shot, 278, 14));
}

}  // namespace
