// The texts over the map: one frame of speech balloons for 100 visible
// figures of which 20 speak, each speech wrapped once, not every frame.
#include <benchmark/benchmark.h>

#include "bench/heap_count.h"
#include "native/hud/overhead.h"
#include "testkit/glyph_font.h"
#include "testkit/tempdir.h"

namespace {

void BM_OverheadSpeech100(benchmark::State& state) {
  testkit::TempDir dir;
  view::Batch b;
  testkit::StageTestFont(b, dir.path());
  // The font has to be staged before this call. On failure the benchmark is marked as skipped and
  // returns before its loop.
  if (!b.Pack()) {
    state.SkipWithError("pack");
    return;
  }
  const base::Time now(1'700'000'000'000'000'000, 5'000'000'000);
  std::vector<online::Actor> actors(100);
  for (size_t k = 0; k < actors.size(); ++k) {
    actors[k].ID = int64_t(k + 1);
    // Actors 0, 5, ... 95 speak, which makes 20; the other 80 still go through drawSpeech in each
    // frame.
    if (k % 5 == 0) {
      actors[k].Speech =
          "Quelqu'un veut bien m'aider à finir la quête du village ? Il me manque deux plumes " + std::to_string(k);
      // The clock value now is fixed for the whole run, so a limit ten seconds ahead is not
      // reached however long the loop lasts.
      actors[k].SpeechUntil = now.Add(std::chrono::seconds(10));
    }
  }
  const hud::MapPlace place{.scale = 1, .z = 1.5, .width = 1200, .bannerTop = 700};
  hud::Speeches speeches;
  auto frame = [&] {
    // Without this the vertices of successive frames would pile up in the one batch.
    b.Vertices.clear();
    for (size_t k = 0; k < actors.size(); ++k) {
      // Positions stay within 40..1139 and 200..649, inside the width of 1200 and above bannerTop
      // at 700. Speaker k = 25 lands at 40 + 225 = 265 and 200 + 25 = 225.
      hud::drawSpeech(b, speeches, actors[k], now, double(40 + (k * 53) % 1100), double(200 + (k * 37) % 450), place,
                      {});
    }
  };
  // An unmeasured frame goes first, so the first wrapping of the 20 texts falls before the heap
  // count is read.
  frame();
  const uint64_t heap = benchheap::ThreadCount();
  for (auto _ : state) {
    frame();
    benchmark::DoNotOptimize(b.Vertices.data());
  }
  state.counters["allocs/frame"] =
      benchmark::Counter(double(benchheap::ThreadCount() - heap), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OverheadSpeech100)->Unit(benchmark::kMicrosecond);

}  // namespace
