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

// The client program run as a child.
class clientRun {
 public:
  ~clientRun() { stop(); }

  // Starts the program with args in folder dir, its output going to log,
  // and returns its window once one shows (empty if none did in 60 s).
  std::string start(const std::vector<std::string>& args, const std::filesystem::path& dir,
                    const std::filesystem::path& log,
                    std::vector<std::pair<std::string, std::string>> env = {}) {
    log_ = log;
    const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    process::Options o;
    o.program = NATIVE_PROGRAM;
    o.args = args;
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
      auto found = testkit::RunProgram("xdotool", {"search", "--onlyvisible", "--pid", std::to_string(proc_.Pid())});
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
      while (!done && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(100));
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
