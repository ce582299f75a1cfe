// Tests only: the client program run on the demo world under the test's
// display: started as a child process with its log kept, its window found,
// pictured through screenshots and driven with injected pointer and key
// events.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/base/strings.h"
#include "internal/base/unicode.h"
#include "platform/process/process.h"
#include "testkit/programs.h"
#include "testkit/tempdir.h"
#include "testkit/user_dirs.h"
#include "tools/demoworld/demo_world.h"

namespace nativetest {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A window's pixels, 3 bytes each.
struct screenshot {
  int width = 0, height = 0;
  std::string rgb;

  // Pixels within tolerance of a colour, in parts of the whole.
  double share(int r, int g, int b, int tolerance = 12) const {
    int64_t n = 0;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
      if (std::abs(uint8_t(rgb[i]) - r) <= tolerance && std::abs(uint8_t(rgb[i + 1]) - g) <= tolerance &&
          std::abs(uint8_t(rgb[i + 2]) - b) <= tolerance) {
        ++n;
      }
    }
    return rgb.empty() ? 0 : double(n) / double(rgb.size() / 3);
  }
  // The demo's paving and tilled soil (their red varies by a few steps).
  double cobbles() const { return share(181, 170, 152); }
  double soil() const { return share(125, 88, 56); }
};

// The binary PPM that xwdtopnm writes: "P6 <w> <h> <max>" and the pixels,
// a byte a channel for a maximum of 255, else two (high byte first).
inline base::Result<screenshot> parsePPM(const std::string& ppm) {
  size_t at = 0;
  std::vector<std::string> fields;
  while (fields.size() < 4 && at < ppm.size()) {
    while (at < ppm.size() && std::isspace(uint8_t(ppm[at]))) ++at;
    const size_t start = at;
    while (at < ppm.size() && !std::isspace(uint8_t(ppm[at]))) ++at;
    fields.push_back(ppm.substr(start, at - start));
  }
  if (fields.size() < 4 || fields[0] != "P6" || (fields[3] != "255" && fields[3] != "65535")) {
    return base::Failf("not a PPM picture: %q", ppm.substr(0, 20));
  }
  screenshot s;
  s.width = std::atoi(fields[1].c_str());
  s.height = std::atoi(fields[2].c_str());
  const size_t bytes = fields[3] == "255" ? 1 : 2;
  const std::string_view data = std::string_view(ppm).substr(std::min(at + 1, ppm.size()));
  if (s.width <= 0 || s.height <= 0 || data.size() != size_t(s.width) * size_t(s.height) * 3 * bytes) {
    return base::Failf("PPM picture of %d bytes for %dx%d", data.size(), s.width, s.height);
  }
  s.rgb.resize(data.size() / bytes);
  for (size_t i = 0; i < s.rgb.size(); ++i) s.rgb[i] = data[i * bytes];
  return s;
}

// The window's part of a picture of the whole screen. (Pictures of the
// window alone come out with their colour bytes shifted, as its visual has
// an alpha channel.)
inline base::Result<screenshot> shoot(const std::string& window, const fs::path& file) {
  TRY_ASSIGN(const std::string geometry, testkit::RunProgram("xdotool", {"getwindowgeometry", "--shell", window}));
  std::map<std::string, int> g;
  for (std::string_view line : base::Split(geometry, '\n')) {
    const size_t eq = line.find('=');
    if (eq != std::string_view::npos)
      g[std::string(line.substr(0, eq))] = std::atoi(std::string(line.substr(eq + 1)).c_str());
  }
  TRY(testkit::RunProgram("xwd", {"-silent", "-root", "-out", file.string()}));
  TRY_ASSIGN(const std::string ppm, testkit::RunProgram("xwdtopnm", {file.string()}));
  TRY_ASSIGN(const screenshot screen, parsePPM(ppm));
  const int x = g["X"], y = g["Y"], w = g["WIDTH"], h = g["HEIGHT"];
  if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > screen.width || y + h > screen.height) {
    return base::Failf("window %s at %d,%d size %dx%d is not on the %dx%d screen", window, x, y, w, h, screen.width,
                       screen.height);
  }
  screenshot s{w, h, {}};
  for (int row = y; row < y + h; ++row)
    s.rgb += screen.rgb.substr((size_t(row) * size_t(screen.width) + size_t(x)) * 3, size_t(w) * 3);
  return s;
}

// Polls until cond holds or the deadline passes.
inline bool waitFor(std::chrono::seconds deadline, const std::function<bool()>& cond) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  while (std::chrono::steady_clock::now() < end) {
    if (cond()) return true;
    std::this_thread::sleep_for(200ms);
  }
  return cond();
}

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
    before_ = fs::current_path();
    fs::current_path(root());
  }
  void TearDown() override {
    if (client_.Pid() > 0) {
      (void)client_.Kill();
      (void)client_.Wait();
    }
    if (!before_.empty()) fs::current_path(before_);
  }
  fs::path root() const { return dir_.path() / "demo"; }
  std::string clientLog() const {
    auto text = base::ReadFile((dir_.path() / "client.log").string(), 1 << 20);
    return text ? *text : "";
  }

  // Starts the program on the demo world and returns its window.
  std::string start() {
    const int log = ::open((dir_.path() / "client.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    process::Options o;
    o.program = NATIVE_PROGRAM;
    o.dir = root();
    // The window system and the CPU device leak at exit, which is not the
    // program's doing.
    o.setEnv = {{"ASAN_OPTIONS", "detect_leaks=0"}};
    o.in = process::Stream::Null();
    o.out = process::Stream::Fd(log);
    o.err = process::Stream::Fd(log);
    auto p = process::Process::Start(o);
    ::close(log);
    if (!p) throw std::runtime_error(p.error().Message());
    client_ = std::move(*p);
    std::string window;
    waitFor(60s, [&] {
      auto found = testkit::RunProgram("xdotool", {"search", "--onlyvisible", "--pid", std::to_string(client_.Pid())});
      if (found) window = std::string(base::TrimSpace(found->substr(0, found->find('\n'))));
      return !window.empty();
    });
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
    std::this_thread::sleep_for(300ms);
    auto clicked = testkit::RunProgram("xdotool", {"click", "1"});
    EXPECT_TRUE(clicked) << clicked.error().Message();
    std::this_thread::sleep_for(300ms);
  }
  // Presses a key with the pointer over the window, which then has the
  // keyboard (events sent to a window id are lost when the client makes
  // its window again).
  static void key(const std::string& window, const std::string& name) {
    (void)testkit::RunProgram("xdotool", {"mousemove", "--window", window, "600", "450"});
    auto pressed = testkit::RunProgram("xdotool", {"key", name});
    EXPECT_TRUE(pressed) << pressed.error().Message();
    std::this_thread::sleep_for(300ms);
  }
  // Whether the client still shows a window.
  bool windowShown() const {
    auto found = testkit::RunProgram("xdotool", {"search", "--onlyvisible", "--pid", std::to_string(client_.Pid())});
    return found && !base::TrimSpace(*found).empty();
  }
  // Waits for the client to end, killing it after the deadline.
  process::Exit waitExit(std::chrono::seconds deadline) {
    std::atomic<bool> done = false;
    std::thread watchdog([&] {
      const auto end = std::chrono::steady_clock::now() + deadline;
      while (!done && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(100ms);
      if (!done) (void)client_.Kill();
    });
    auto exit = client_.Wait();
    done = true;
    watchdog.join();
    client_ = {};
    return exit ? *exit : process::Exit{.status = -1, .signal = 0};
  }

  testkit::UserDirsOverride user_;
  testkit::TempDir dir_;
  fs::path before_;
  process::Process client_;
};

}  // namespace nativetest
