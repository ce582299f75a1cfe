// The start screens: one frame of the login form with four news rows, of
// the full server list and of the server dialog at 1484 x 1112 (CPU time
// and heap allocations per idle frame), and Prepare on the demo world's
// start folder, cold (a new record and batch each time) and warm (the
// files in the page cache, as every preview rebuild finds them).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/heap_count.h"
#include "native/catalog/catalog.h"
#include "native/online/state.h"
#include "native/startui/startui.h"
#include "native/ui/capture.h"
#include "testkit/fixture_tree.h"
#include "testkit/tempdir.h"
#include "tools/demoworld/demo_world.h"
#include "tools/demoworld/start.h"

namespace {

namespace fs = std::filesystem;

// The demo world's characters and start folder, written once.
const fs::path& demoArt() {
  static testkit::TempDir dir;
  static const fs::path art = [] {
    if (!demoworld::WriteCharacters(dir.path()) || !demoworld::WriteStart(dir.path())) std::abort();
    return testkit::FixtureTree(dir.path()).ArtDir();
  }();
  return art;
}

struct screens {
  startui::UI ui;
  view::Batch b;
  online::State state;
  catalog::Catalog cat;
  base::FakeClock clock;
  window::Input in;

  screens() {
    if (!ui.Prepare(b, demoArt()) || !b.Pack()) std::abort();
    in.Width = 1484;
    in.Height = 1112;
    in.X = 900;
    in.Y = 500;
  }
  void frame() {
    b.Vertices.clear();
    ui::Capture owner(in);
    ui::Frame f{in, state, b, cat, nullptr, ui::StageFor(in.Width, in.Height), clock.Now(), owner};
    benchmark::DoNotOptimize(ui.Draw(f));
  }
};

void run(benchmark::State& state, screens& s) {
  s.frame();  // the first frame measures and wraps its texts
  const uint64_t count0 = benchheap::ThreadCount();
  const size_t layouts0 = s.ui.texts.Layouts();
  for (auto _ : state) s.frame();
  state.counters["allocations_per_frame"] = double(benchheap::ThreadCount() - count0) / double(state.iterations());
  state.counters["layouts_per_frame"] = double(s.ui.texts.Layouts() - layouts0) / double(state.iterations());
  state.counters["vertices"] = double(s.b.Vertices.size() / 8);
}

void BM_StartLoginForm(benchmark::State& state) {
  screens s;
  s.ui.Username = "voyageur";
  run(state, s);
}
BENCHMARK(BM_StartLoginForm);

std::vector<online::Host> hosts() {
  std::vector<online::Host> h;
  for (int64_t id = 1; id <= 3; ++id) h.push_back({.ID = id, .State = 1, .Completion = id, .Characters = 0, .CanLog = true});
  return h;
}

void BM_StartServerList(benchmark::State& state) {
  screens s;
  s.ui.Servers(hosts(), 3 * 86'400'000, "Voyageur");
  s.ui.servers.page = startui::listPage;
  s.ui.servers.allCommunities = true;
  run(state, s);
}
BENCHMARK(BM_StartServerList);

void BM_StartServerDialog(benchmark::State& state) {
  screens s;
  s.ui.Servers(hosts(), 3 * 86'400'000, "Voyageur");
  s.ui.servers.page = startui::listPage;
  s.ui.servers.selected = 2;
  s.ui.servers.confirm = true;
  s.ui.servers.rules = true;
  run(state, s);
}
BENCHMARK(BM_StartServerDialog);

void BM_StartPrepareCold(benchmark::State& state) {
  demoArt();
  for (auto _ : state) {
    startui::UI ui;
    view::Batch b;
    benchmark::DoNotOptimize(ui.Prepare(b, demoArt()));
  }
}
BENCHMARK(BM_StartPrepareCold)->Unit(benchmark::kMillisecond);

void BM_StartPrepareWarm(benchmark::State& state) {
  // As a preview rebuild: a record that carries the banner, the class and
  // the colours, and a fresh batch.
  startui::UI first;
  view::Batch b0;
  if (!first.Prepare(b0, demoArt())) std::abort();
  for (auto _ : state) {
    startui::UI ui;
    ui.banner = first.banner;
    ui.Class = 3;
    ui.Colors = {0x336699, -1, 0xCC9933};
    view::Batch b;
    benchmark::DoNotOptimize(ui.Prepare(b, demoArt()));
  }
}
BENCHMARK(BM_StartPrepareWarm)->Unit(benchmark::kMillisecond);

}  // namespace
