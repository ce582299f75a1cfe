// What the runs of the client program share: the program started as a
// child under the test's display with its output in a log file and its
// window found, screenshots of that window taken from the whole screen,
// and waiting for a condition on them.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "cmd/native/startup.h"
#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/base/strings.h"
#include "internal/base/unicode.h"
#include "platform/process/process.h"
#include "testkit/programs.h"

namespace nativetest {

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
  // Distinct colours among every 97th pixel: a drawn screen has many, a
  // plain background few.
  size_t colours() const {
    std::set<std::string> seen;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3 * 97) seen.insert(rgb.substr(i, 3));
    return seen.size();
  }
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
inline base::Result<screenshot> shoot(const std::string& window, const std::filesystem::path& file) {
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
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  return cond();
}

// A point of the 742 x 556 start stage in the client's window.
inline std::vector<std::string> startStagePoint(double x, double y) {
  const double s = std::min(double(windowWidth) / 742, double(windowHeight) / 556);
  const double oy = (double(windowHeight) - 556 * s) / 2;
  return {std::to_string(int(x * s)), std::to_string(int(oy + y * s))};
}

// Runs xdotool on the window, focused first.
inline void xdotoolOn(const std::string& window, const std::vector<std::string>& args) {
  std::vector<std::string> all = {"windowfocus", "--sync", window};
  all.insert(all.end(), args.begin(), args.end());
  auto r = testkit::RunProgram("xdotool", all);
  ASSERT_TRUE(r) << r.error().Message();
}

// Types the account "user" and the password "pw" into the start screens'
// form (ticking "Rester connecté" first when stay is set) and sends it,
// again until signedIn (waiting at most its argument) holds: keys that
// come before the form takes input are lost.
inline void formSignIn(const std::string& window, const std::function<bool(std::chrono::seconds)>& signedIn,
                       bool stay) {
  auto click = [&](double x, double y) {
    const std::vector<std::string> p = startStagePoint(x, y);
    xdotoolOn(window, {"mousemove", "--window", window, p[0], p[1], "click", "1"});
  };
  if (stay) click(189, 285);
  for (int k = 0; k < 6 && !signedIn(std::chrono::seconds(1)); ++k) {
    for (auto [y, text] : {std::pair{190.0, "user"}, std::pair{253.0, "pw"}}) {
      click(189, y);
      xdotoolOn(window, {"key", "--repeat", "8", "BackSpace"});
      // No pause before the click on the next field: the client takes a
      // frame's keys and clicks in the order they came.
      xdotoolOn(window, {"type", "--delay", "30", text});
    }
    xdotoolOn(window, {"key", "Return"});
    signedIn(std::chrono::seconds(5));
  }
  ASSERT_TRUE(signedIn(std::chrono::seconds(1))) << "the form never signed in";
}

// The client program run as a child.
class clientRun {
 public:
  ~clientRun() { stop(); }

  // What runs the client: its program, then arguments before the run's
  // own (the Windows program under wine: {"wine", <native.exe>}).
  std::vector<std::string> command = {NATIVE_PROGRAM};
  // The window's title, when its process is not the one started (wine's
  // windows carry the process id of the Windows program); empty: the
  // window of the started process.
  std::string title;

  // Starts the program with args in folder dir, its output going to log,
  // and returns its window once one shows (empty if none did in 60 s).
  std::string start(const std::vector<std::string>& args, const std::filesystem::path& dir,
                    const std::filesystem::path& log, std::vector<std::pair<std::string, std::string>> env = {}) {
    log_ = log;
    const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    process::Options o;
    o.program = command.front();
    o.args.assign(command.begin() + 1, command.end());
    o.args.insert(o.args.end(), args.begin(), args.end());
    o.dir = dir;
    // The window system and the CPU device leak at exit, which is not the
    // program's doing.
    o.setEnv = std::move(env);
    o.setEnv.emplace_back("ASAN_OPTIONS", "detect_leaks=0");
    o.in = process::Stream::Null();
    o.out = process::Stream::Fd(fd);
    o.err = process::Stream::Fd(fd);
    auto p = process::Process::Start(o);
    ::close(fd);
    if (!p) throw std::runtime_error(p.error().Message());
    proc_ = std::move(*p);
    std::string window;
    waitFor(std::chrono::seconds(60), [&] {
      auto found =
          title.empty()
              ? testkit::RunProgram("xdotool", {"search", "--onlyvisible", "--pid", std::to_string(proc_.Pid())})
              : testkit::RunProgram("xdotool", {"search", "--onlyvisible", "--name", "^" + title + "$"});
      if (found) window = std::string(base::TrimSpace(found->substr(0, found->find('\n'))));
      return !window.empty();
    });
    return window;
  }
  // Kills a program still running.
  void stop() {
    if (proc_.Pid() <= 0) return;
    (void)proc_.Kill();
    (void)proc_.Wait();
    proc_ = process::Process();
  }
  int pid() const { return proc_.Pid(); }
  // Waits for the program to end, killing it after the deadline.
  process::Exit waitExit(std::chrono::seconds deadline) {
    std::atomic<bool> done = false;
    std::thread watchdog([&] {
      const auto end = std::chrono::steady_clock::now() + deadline;
      while (!done && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      if (!done) (void)proc_.Kill();
    });
    auto exit = proc_.Wait();
    done = true;
    watchdog.join();
    proc_ = process::Process();
    return exit ? *exit : process::Exit{.status = -1, .signal = 0};
  }
  std::string log() const {
    auto text = base::ReadFile(log_.string(), 1 << 20);
    return text ? *text : "";
  }

 private:
  process::Process proc_;
  std::filesystem::path log_;
};

}  // namespace nativetest
