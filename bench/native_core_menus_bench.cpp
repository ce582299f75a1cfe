// The game's compare-and-save of its display preferences on a frame where
// nothing changed: the snapshot of the live values and the comparison,
// with the heap allocations and read or write calls of one call.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>

#include "bench/heap_count.h"
#include "cmd/native/display_settings.h"
#include "cmd/native/game.h"
#include "cmd/native/hud_shell.h"
#include "cmd/native/world_camera.h"
#include "testkit/tempdir.h"

namespace {

int64_t ioCalls() {
  std::ifstream io("/proc/self/io");
  std::string key;
  int64_t value = 0, calls = 0;
  while (io >> key >> value)
    if (key == "syscr:" || key == "syscw:") calls += value;
  return calls;
}

void BM_SyncDisplayUnchanged(benchmark::State& state) {
  testkit::TempDir dir;
  auto owned = std::make_unique<game>();
  game& g = *owned;
  g.camera.grid = true;
  g.ui.circle.mode = "compass";
  g.menu.screen.Quality = "medium";
  g.display.restore(menus::DisplayFile(dir.path()));
  g.display.sync();  // the first write
  const uint64_t heap = benchheap::ThreadCount();
  const int64_t io = ioCalls();
  for (auto _ : state) g.display.sync();
  const double n = double(state.iterations());
  state.counters["allocs"] = double(benchheap::ThreadCount() - heap) / n;
  state.counters["io_calls"] = double(ioCalls() - io) / n;
}
BENCHMARK(BM_SyncDisplayUnchanged);

}  // namespace
