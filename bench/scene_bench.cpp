// Scene geometry of the largest map: the sprite list built on every map
// change and the pick run on every pointer move.
#include <benchmark/benchmark.h>

#include "native/scene/scene.h"
#include "testkit/map_writer.h"

namespace {

maps::Map largest() {
  maps::Map m;
  m.Width = 4096;
  m.Height = 1;
  m.Cells = testkit::PatternCells(4096);
  return m;
}

void BM_Build4096(benchmark::State& state) {
  maps::Map m = largest();
  for (auto _ : state) {
    std::vector<scene::Sprite> sprites = scene::Build(m);
    benchmark::DoNotOptimize(sprites);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * 4096);
}
BENCHMARK(BM_Build4096)->Unit(benchmark::kMicrosecond);

// A point no cell covers is tested against every active cell.
void BM_PickMiss4096(benchmark::State& state) {
  maps::Map m = largest();
  for (maps::Cell& c : m.Cells) c.Active = true;
  for (auto _ : state) {
    int hit = scene::Pick(m, 1e6, 1e6);
    if (hit != -1) state.SkipWithError("unexpected hit");
    benchmark::DoNotOptimize(hit);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * 4096);
}
BENCHMARK(BM_PickMiss4096)->Unit(benchmark::kMicrosecond);

}  // namespace
