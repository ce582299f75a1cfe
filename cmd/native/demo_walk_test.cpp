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
base::Result<screenshot> parsePPM(const std::string& ppm) {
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
base::Result<screenshot> shoot(const std::string& window, const fs::path& file) {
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
bool waitFor(std::chrono::seconds deadline, const std::function<bool()>& cond) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  while (std::chrono::steady_clock::now() < end) {
    if (cond()) return true;
    std::this_thread::sleep_for(200ms);
  }
  return cond();
}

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

class DemoWalk : public testing::Test {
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

  testkit::UserDirsOverride user_;
  testkit::TempDir dir_;
  fs::path before_;
  process::Process client_;
};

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
  const fs::path shotFile = dir_.path() / "shot.xwd";
  screenshot shot;
  auto take = [&] {
    auto s = shoot(window, shotFile);
    if (s) shot = std::move(*s);
    return bool(s);
  };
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
