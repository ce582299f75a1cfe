// The banner: one idle frame of the input cascade and the banner drawing
// on a busy state (the heart, the map information, the destination strip,
// mute marks, the raised chat, a hovered tab), and the banner's share of an
// atlas rebuild. The counter reports heap allocations an iteration.
#include <benchmark/benchmark.h>

#include "bench/heap_count.h"
#include "cmd/native/game.h"
#include "testkit/fixture_tree.h"
#include "testkit/runtime_writer.h"
#include "testkit/tempdir.h"

namespace {

const std::filesystem::path& artFolder() {
  static testkit::TempDir dir;
  static const std::filesystem::path art = [] {
    testkit::WriteRuntime(dir.path());
    return testkit::FixtureTree(dir.path()).ArtDir();
  }();
  return art;
}

void busy(game& g) {
  g.state.MaxHP = 380;
  g.state.HP = 212;
  g.state.Map = 10340;
  g.cat.Maps[10340] = "Vallée [3,-2]";
  g.cat.Subareas[10340] = "Clairière";
  g.state.Compass = {true, 4, 7};
  g.ui.muted[2] = g.ui.muted[5] = true;
  g.ui.chat.expanded = true;
  g.ui.draft = "une ligne en cours d'écriture";
  g.ui.heartMode = 1;
}

void BM_DrawHUDIdle(benchmark::State& state) {
  game g;
  g.opt.cache = artFolder().string();
  if (auto r = g.ui.PrepareStatic(g.batch, artFolder()); !r || !g.batch.Pack()) {
    state.SkipWithError("the banner art cannot be prepared");
    return;
  }
  busy(g);
  window::Input in;
  in.Width = 1200;
  in.Height = 900;
  in.X = 900;
  in.Y = 900 - 100;
  g.prev = in;
  auto once = [&] {
    g.owner = ui::Capture(in);
    benchmark::DoNotOptimize(g.input(in));
    g.batch.Vertices.clear();
    g.drawHUD(g.clock->Now());
  };
  for (int k = 0; k < 3; ++k) once();
  const uint64_t before = benchheap::ThreadCount();
  for (auto _ : state) once();
  state.counters["allocs"] =
      benchmark::Counter(double(benchheap::ThreadCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DrawHUDIdle);

void BM_PrepareHUD(benchmark::State& state) {
  game g;
  g.opt.cache = artFolder().string();
  busy(g);
  for (auto _ : state) {
    view::Batch b;
    if (auto r = g.addStaticHUD(b); !r) {
      state.SkipWithError(r.error().Message().c_str());
      return;
    }
    if (auto r = g.addHUD(b); !r) {
      state.SkipWithError(r.error().Message().c_str());
      return;
    }
    benchmark::DoNotOptimize(b);
  }
}
BENCHMARK(BM_PrepareHUD)->Unit(benchmark::kMillisecond);

}  // namespace
