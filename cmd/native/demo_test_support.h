// Tests only: the client program run on the demo world under the test's
// display, in a folder and user folders of the test's own, driven with
// injected pointer and key events on its stage.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "cmd/native/program_test_support.h"
#include "testkit/programs.h"
#include "testkit/tempdir.h"
#include "testkit/user_dirs.h"
#include "tools/demoworld/demo_world.h"

namespace nativetest {

class DemoClient : public testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    for (const char* tool : {"xdotool", "xwd", "xwdtopnm"}) {
      auto found = testkit::FindProgram(tool);
      ASSERT_TRUE(found) << found.error().Message();
    }
    auto written = demoworld::Write(root());
    ASSERT_TRUE(written) << written.error().Message();
    before_ = std::filesystem::current_path();
    std::filesystem::current_path(root());
  }
  void TearDown() override {
    client_.stop();
    if (!before_.empty()) std::filesystem::current_path(before_);
  }
  std::filesystem::path root() const { return dir_.path() / "demo"; }
  std::string clientLog() const { return client_.log(); }

  // Starts the program on the demo world (with args and env when given)
  // and returns its window.
  std::string start(const std::vector<std::string>& args = {},
                    std::vector<std::pair<std::string, std::string>> env = {}) {
    return client_.start(args, root(), dir_.path() / "client.log", std::move(env));
  }
  // Starts the program and waits for its square to show in shot; the
  // window.
  std::string startOnSquare(screenshot& shot) {
    const std::string window = start();
    EXPECT_FALSE(window.empty()) << "no window of the client; its log:\n" << clientLog();
    EXPECT_TRUE(waitFor(std::chrono::seconds(60), [&] { return take(window, shot) && shot.cobbles() > 0.1; }))
        << "the square never showed; the client's log:\n"
        << clientLog();
    return window;
  }

  // The window point of a point of the 742 x 557 stage, as the client
  // places the stage in its window of width x height.
  static std::pair<std::string, std::string> stagePoint(double x, double y, double width = 1200, double height = 900) {
    const double z = std::min(width / 742, height / 557);
    return {std::to_string(int((width - 742 * z) / 2 + x * z)), std::to_string(int(height - 557 * z + y * z))};
  }
  // Moves the pointer to a stage point of the window and clicks there.
  static void clickStage(const std::string& window, double x, double y) {
    const auto [wx, wy] = stagePoint(x, y);
    auto moved = testkit::RunProgram("xdotool", {"mousemove", "--window", window, wx, wy});
    EXPECT_TRUE(moved) << moved.error().Message();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    auto clicked = testkit::RunProgram("xdotool", {"click", "1"});
    EXPECT_TRUE(clicked) << clicked.error().Message();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  // Presses a key with the pointer over the window, which then has the
  // keyboard (events sent to a window id are lost when the client makes
  // its window again).
  static void key(const std::string& window, const std::string& name) {
    (void)testkit::RunProgram("xdotool", {"mousemove", "--window", window, "600", "450"});
    auto pressed = testkit::RunProgram("xdotool", {"key", name});
    EXPECT_TRUE(pressed) << pressed.error().Message();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  // A screenshot of the client's window into shot; false when none could
  // be taken, shot left as it was.
  bool take(const std::string& window, screenshot& shot) const {
    auto s = shoot(window, dir_.path() / "shot.xwd");
    if (s) shot = std::move(*s);
    return bool(s);
  }
  // Whether the client still shows a window.
  bool windowShown() const {
    auto found = testkit::RunProgram("xdotool", {"search", "--onlyvisible", "--pid", std::to_string(client_.pid())});
    return found && !base::TrimSpace(*found).empty();
  }
  // Waits for the client to end, killing it after the deadline.
  process::Exit waitExit(std::chrono::seconds deadline) { return client_.waitExit(deadline); }

  testkit::UserDirsOverride user_;
  testkit::TempDir dir_;
  std::filesystem::path before_;
  clientRun client_;
};

}  // namespace nativetest
