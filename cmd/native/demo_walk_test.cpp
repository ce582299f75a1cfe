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
#include "cmd/native/startup.h"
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
using namespace std::chrono_literals;
using nativetest::screenshot;
using nativetest::shoot;
using nativetest::waitFor;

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
  const view::Point p = st.g->feet(cell);
  return {p.X - 8 * st.g->scale, p.Y};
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

}  // namespace
