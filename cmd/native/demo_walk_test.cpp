// The client program run on the demo world like a player runs it: started
// under the test's display, clicked with injected pointer events on the
// square's exit to the field, and watched through screenshots of its window
// until the field shows.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <thread>

#include "cmd/native/demo_test_support.h"
#include "cmd/native/game.h"
#include "cmd/native/startup.h"
#include "cmd/native/map_scene.h"
#include "cmd/native/world_camera.h"
#include "cmd/native/world_test_support.h"
#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/base/strings.h"
#include "internal/base/unicode.h"
#include "native/vulkan/test_window.h"
#include "platform/process/process.h"
#include "testkit/programs.h"
#include "testkit/tempdir.h"
#include "testkit/user_dirs.h"
#include "tools/demoworld/demo_world.h"

namespace {

namespace fs = std::filesystem;
using nativetest::screenshot;
using nativetest::shoot;
using nativetest::waitFor;
using namespace std::chrono_literals;

// Where a click lands on the cell the client shows in its window: the
// same start-up in this process, one frame at the window's size. The
// point is a little inside the cell, since an edge cell's centre lies on
// the border of the map.
view::Point clickPoint(int cell) {
  vulkan::testWindow win{int(windowWidth), int(windowHeight)};
  options opt = nativetest::parseOptions({});
  started st;
  shutdownSteps steps;
  auto ok = startUp(opt, steps, st);
  if (!ok) throw std::runtime_error(ok.error().Message());
  window::Input in;
  in.Width = windowWidth;
  in.Height = windowHeight;
  if (auto f = st.g->frame(window::Handle{win.window()}, in); !f) throw std::runtime_error(f.error().Message());
  const view::Point p = st.g->camera.feet(*st.g->scene.world, cell);
  return {p.X - 8 * st.g->camera.scale, p.Y};
}

class DemoWalk : public nativetest::DemoClient {};

TEST_F(DemoWalk, ClickingTheEastExitWalksToTheField) {
  const testkit::Runtime world = demoworld::World();
  int exitCell = -1;
  for (const testkit::RuntimeExit& e : world.exits) {
    if (e.map == demoworld::Square && e.toMap == demoworld::Field) exitCell = e.cell;
  }
  ASSERT_GE(exitCell, 0);
  const view::Point at = clickPoint(exitCell);

  const std::string window = start();
  ASSERT_FALSE(window.empty()) << "no window of the client; its log:\n" << clientLog();
  const fs::path shotFile = dir_.path() / "shot.xwd";
  screenshot shot;
  std::string failed;
  auto take = [&] {
    auto s = shoot(window, shotFile);
    if (!s) {
      failed = s.error().Message();
      return false;
    }
    shot = std::move(*s);
    return true;
  };
  const bool square = waitFor(60s, [&] { return take() && shot.cobbles() > 0.1; });
  ASSERT_TRUE(square) << "the square never showed (paving " << shot.cobbles() << ", " << failed
                      << "); the client's log:\n"
                      << clientLog();
  EXPECT_LT(shot.soil(), 0.005);
  EXPECT_EQ(shot.width, windowWidth);
  EXPECT_EQ(shot.height, windowHeight);

  // A click that comes before the client takes input is lost, so the
  // click is repeated now and then until the walk shows its end.
  const std::string x = std::to_string(int(at.X)), y = std::to_string(int(at.Y));
  auto lastClick = std::chrono::steady_clock::time_point{};
  const bool field = waitFor(90s, [&] {
    if (std::chrono::steady_clock::now() - lastClick > 15s) {
      auto moved = testkit::RunProgram("xdotool", {"mousemove", "--window", window, x, y});
      EXPECT_TRUE(moved) << moved.error().Message();
      std::this_thread::sleep_for(300ms);
      auto clicked = testkit::RunProgram("xdotool", {"click", "1"});
      EXPECT_TRUE(clicked) << clicked.error().Message();
      lastClick = std::chrono::steady_clock::now();
    }
    return take() && shot.soil() > 0.1 && shot.cobbles() < 0.005;
  });
  EXPECT_TRUE(field) << "the field never showed (soil " << shot.soil() << ", paving " << shot.cobbles() << ", "
                     << failed << "); the client's log:\n"
                     << clientLog();
}

TEST_F(DemoWalk, TheMapKeyOpensTheWorldMapThatPansZoomsAndCloses) {
  const std::string window = start();
  ASSERT_FALSE(window.empty()) << "no window of the client; its log:\n" << clientLog();
  screenshot shot;
  auto take = [&] { return DemoClient::take(window, shot); };
  // The frame's face and the viewport's border.
  auto mapShown = [&] { return shot.share(213, 207, 170, 3) > 0.04 && shot.share(184, 177, 143, 3) > 0.002; };
  auto key = [&](const char* name) {
    auto k = testkit::RunProgram("xdotool", {"key", "--window", window, name});
    EXPECT_TRUE(k) << k.error().Message();
  };
  ASSERT_TRUE(waitFor(60s, [&] { return take() && shot.cobbles() > 0.1; })) << clientLog();
  auto lastKey = std::chrono::steady_clock::time_point{};
  const bool opened = waitFor(60s, [&] {
    if (std::chrono::steady_clock::now() - lastKey > 10s) {
      key("m");
      lastKey = std::chrono::steady_clock::now();
    }
    return take() && mapShown();
  });
  ASSERT_TRUE(opened) << "the world map never showed; the client's log:\n" << clientLog();
  EXPECT_LT(shot.cobbles(), 0.05);

  // Each way of moving the view changes the picture.
  const std::string cx = std::to_string(600), cy = std::to_string(372);
  const std::vector<std::vector<std::string>> moves = {
      {"key", "--window", window, "Right"},
      {"mousemove", "--window", window, cx, cy, "mousedown", "1", "mousemove", "--window", window, "700", "420",
       "mouseup", "1"},
      {"mousemove", "--window", window, cx, cy, "click", "4"},
      {"mousemove", "--window", window, "20", "300", "click", "1"},
      {"mousemove", "--window", window, "370", "32", "click", "1"},
  };
  for (const std::vector<std::string>& m : moves) {
    ASSERT_TRUE(take());
    const std::string before = shot.rgb;
    auto ran = testkit::RunProgram("xdotool", m);
    ASSERT_TRUE(ran) << ran.error().Message();
    EXPECT_TRUE(waitFor(10s, [&] { return take() && shot.rgb != before && mapShown(); })) << m[0] << " " << m.back();
  }
  key("Escape");
  EXPECT_TRUE(waitFor(20s, [&] { return take() && shot.cobbles() > 0.1 && !mapShown(); }))
      << "paving " << shot.cobbles() << ", frame " << shot.share(213, 207, 170, 3) << "; the client's log:\n"
      << clientLog();
}

}  // namespace
