// demoserver [-pace ms] [-visits n]
//
// Serves the demo world online: the scripted login server on
// 127.0.0.1:4444 and game server on 127.0.0.1:5555, until it is stopped
// (interrupt or termination). It prints a line when it listens and one for
// each scene of the tour the client reaches, so that a script can wait for
// a scene.
#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "internal/base/flags.h"
#include "testkit/demo_server.h"

namespace {

std::atomic<bool> stopped = false;

void stop(int) { stopped = true; }

}  // namespace

int main(int argc, char** argv) {
  int64_t pace = 5000;
  int visits = 8;
  base::FlagSet flags("demoserver");
  flags.Int("pace", &pace, 5000, "milliseconds each scene of the tour lasts");
  flags.Int("visits", &visits, 8, "sign-ins served, one after the other");
  std::string out;
  const auto outcome = flags.Parse(std::vector<std::string>(argv + 1, argv + argc), &out);
  if (int status = base::FlagSet::Report(outcome, out); status >= 0) return status;

  std::signal(SIGINT, stop);
  std::signal(SIGTERM, stop);
  testkit::DemoServer server(visits, std::chrono::milliseconds(pace), [](std::string_view scene) {
    fmt::print("demoserver: scene {}\n", scene);
    std::fflush(stdout);
  });
  if (const std::string err = server.Error(); !err.empty()) {
    fmt::print(stderr, "demoserver: {}\n", err);
    return 1;
  }
  fmt::print("demoserver: listening on 127.0.0.1:4444 and 127.0.0.1:5555\n");
  std::fflush(stdout);
  while (!stopped) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  return 0;
}
