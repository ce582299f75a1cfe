// The login flow's frame on the demo world's start screens at 1484 x 1112,
// the submission to the device left out: the login form with its news and
// the full server list, as the median and 99th percentile of the window
// thread's CPU time per frame with the heap allocations of an idle frame;
// and measuring and drawing a server notice of 40 lines.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "bench/heap_count.h"
#include "cmd/native/game.h"
#include "cmd/native/hud_shell.h"
#include "cmd/native/login_flow.h"
#include "cmd/native/login_host.h"
#include "cmd/native/server_dialog.h"
#include "testkit/tempdir.h"
#include "testkit/user_dirs.h"
#include "tools/demoworld/demo_world.h"
#include "tools/demoworld/start.h"

namespace {

namespace fs = std::filesystem;

const fs::path& demoRoot() {
  static testkit::TempDir dir;
  static const fs::path root = [] {
    if (!demoworld::Write(dir.path()) || !demoworld::WriteStart(dir.path())) std::abort();
    return dir.path();
  }();
  return root;
}

double threadMicros() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

void loginFrames(benchmark::State& state, bool serverList) {
  testkit::UserDirsOverride home;
  game g;
  g.opt.cache = (demoRoot() / "outils/native-cache").string();
  base::FakeClock clock;
  g.clock = &clock;
  const std::unique_ptr<loginHost> host = loginHostOf(g);
  auto made = openLogin(*host);
  if (!made) {
    state.SkipWithError(made.error().Message().c_str());
    return;
  }
  loginFlow& flow = **made;
  flow.screens.Username = "voyageur";
  if (serverList) {
    std::vector<online::Host> hosts;
    for (int64_t id = 1; id <= 3; ++id) hosts.push_back({id, 1, id, 0, true});
    flow.screens.Servers(hosts, 3 * 86'400'000, "Voyageur");
    flow.screens.servers.page = startui::listPage;
    flow.screens.servers.allCommunities = true;
  }
  window::Input idle;
  idle.Width = 1484;
  idle.Height = 1112;
  idle.X = 900;
  idle.Y = 500;
  auto frame = [&] {
    window::Input in = idle;
    return flow.screensFrame(*host, in);
  };
  if (!frame()) std::abort();  // the first frame lays its texts out
  std::vector<double> micros;
  micros.reserve(1 << 16);
  const uint64_t count0 = benchheap::ThreadCount();
  for (auto _ : state) {
    const double t0 = threadMicros();
    auto r = frame();
    micros.push_back(threadMicros() - t0);
    if (!r) {
      state.SkipWithError(r.error().Message().c_str());
      break;
    }
  }
  state.counters["allocations_per_frame"] = double(benchheap::ThreadCount() - count0) / double(state.iterations());
  std::sort(micros.begin(), micros.end());
  state.counters["p50_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
  flow.cleanUp();
}

void BM_LoginFrameForm(benchmark::State& state) { loginFrames(state, false); }
BENCHMARK(BM_LoginFrameForm)->Unit(benchmark::kMicrosecond);

void BM_LoginFrameServerList(benchmark::State& state) { loginFrames(state, true); }
BENCHMARK(BM_LoginFrameServerList)->Unit(benchmark::kMicrosecond);

// A notice of 40 lines: wrapping it (when it arrives) and drawing it (every
// frame while it is open).
void BM_ServerNotice40Lines(benchmark::State& state) {
  game g;
  if (!g.batch.Pack()) std::abort();
  g.state.Dialog.Revision = 1;
  g.state.Dialog.Title = "Annonce";
  for (int i = 1; i <= 40; ++i) {
    g.state.Dialog.Body.Text +=
        (i > 1 ? "\n" : "") + std::string("Le serveur redémarre dans quelques minutes, ligne ") + std::to_string(i);
  }
  window::Input in;
  in.Width = 1484;
  in.Height = 1112;
  serverDialogInput(g.ui.serverDialog, g.state.Dialog, g.batch, in);
  for (auto _ : state) {
    g.batch.Vertices.clear();
    g.ui.serverDialog.measured = false;  // wrapped again as it is drawn
    drawServerDialog(g.ui.serverDialog, g.ui.panel, g.batch, in);
    benchmark::DoNotOptimize(g.batch.Vertices.data());
  }
  state.counters["lines"] = double(g.ui.serverDialog.lines.size());
}
BENCHMARK(BM_ServerNotice40Lines)->Unit(benchmark::kMicrosecond);

}  // namespace
