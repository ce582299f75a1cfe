// The draw batch: cold packs of map screens of 500 to 20,000 tiles, a
// same-map rebuild that keeps the pinned rows, appending quads, and
// recolouring pixels. Packs report the atlas's waste: the share of its
// pixels that no picture covers.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "bench/atlas_art.h"
#include "native/view/batch.h"
#include "testkit/png.h"

namespace {

using namespace bench;

void counters(benchmark::State& state, const view::Batch& b, const std::vector<view::TileRef>& staged) {
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  state.counters["tiles"] = double(staged.size());
  state.counters["atlas_rows"] = double(b.Atlas.Height());
  state.counters["waste_pct"] = 100 * waste(b, staged);
  state.counters["peak_rss_MiB"] = double(ru.ru_maxrss) / 1024;
}

// Seconds of one cold pack of the realistic map, the best of a few.
double coldSeconds() {
  static const double best = [] {
    const art& a = mapArt(realisticTiles);
    double fastest = 1e9;
    view::Batch b;
    for (int k = 0; k < 5; ++k) {
      std::vector<view::TileRef> staged;
      b = view::Batch{};
      stageMap(b, a, staged);
      auto start = std::chrono::steady_clock::now();
      if (!b.Pack()) return 0.0;
      std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      fastest = std::min(fastest, took.count());
    }
    return fastest;
  }();
  return best;
}

// A first atlas after the previous one was dropped, as the world loop
// makes it; staging is not timed.
void ColdPack(benchmark::State& state) {
  const art& a = mapArt(int(state.range(0)));
  view::Batch b;
  std::vector<view::TileRef> staged;
  for (auto _ : state) {
    state.PauseTiming();
    b = view::Batch{};
    staged.clear();
    stageMap(b, a, staged);
    state.ResumeTiming();
    if (!b.Pack()) state.SkipWithError("pack failed");
    benchmark::DoNotOptimize(b.Atlas.Pixels());
  }
  counters(state, b, staged);
}
BENCHMARK(ColdPack)->Arg(500)->Arg(realisticTiles)->Arg(20000)->Unit(benchmark::kMillisecond);

// The first pack of a fresh process, whose atlas memory is new to it: a
// child process a run (first_pack, beside this program) stages the map
// screen of ColdPack's realistic size, packs it and reports its time. With
// argument 1 the child keeps its atlas's rows in a file and prepares the
// memory for the rows kept there while it stages, as the program's runs do
// (a first child, not timed, writes the file).
void FirstPack(benchmark::State& state) {
  const std::filesystem::path child = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "first_pack";
  double wastePct = 0, rows = 0;
  auto run = [&](const std::string& command) {
    std::FILE* p = popen(command.c_str(), "r");
    double seconds = 0;
    const int got = p ? std::fscanf(p, "%lf %lf %lf", &seconds, &wastePct, &rows) : 0;
    if (!p || pclose(p) != 0 || got != 3) {
      state.SkipWithError("the first-pack child failed");
      return -1.0;
    }
    return seconds;
  };
  std::string command = child.string();
  const std::filesystem::path kept = std::filesystem::temp_directory_path() / "first-pack-atlas-rows";
  std::filesystem::remove(kept);
  if (state.range(0) == 1) {
    command += " " + kept.string();
    if (run(command) < 0) return;
  }
  for (auto _ : state) {
    const double seconds = run(command);
    if (seconds < 0) break;
    state.SetIterationTime(seconds);
  }
  state.counters["waste_pct"] = wastePct;
  state.counters["atlas_rows"] = rows;
  std::filesystem::remove(kept);
}
BENCHMARK(FirstPack)->Arg(0)->Arg(1)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

// The world loop's rebuild on the same map: the previous batch is dropped
// before Pack, so the new atlas is written into its memory. The argument
// is how many of the characters are new at each rebuild (they take turns
// with copies of themselves, which are other pictures to the batch).
// "vs_cold" is its time over the best cold pack of the realistic map,
// "unchanged_rows" the rows the renderer keeps. With `dropped`, each atlas
// lets go of its pixels once packed, as the program's does once uploaded
// (the time of that is counted), and the next rebuild starts from that;
// "held_MiB" is the pixel memory a dropped atlas still holds (the rows
// below the "pinned_rows").
void rebuildSameMap(benchmark::State& state, bool dropped) {
  const art& a = mapArt(realisticTiles);
  const double cold = coldSeconds();
  const size_t changed = size_t(state.range(0));
  std::vector<std::shared_ptr<const actors::Deferred>> copies[2];
  for (auto& c : copies) {
    for (size_t i = 0; i < changed; ++i) c.push_back(std::make_shared<actors::Deferred>(*a.characters[i]));
  }
  view::Batch prev;
  std::vector<view::TileRef> staged;
  stageMap(prev, a, staged);
  if (!prev.Pack()) state.SkipWithError("pack failed");
  if (dropped) prev.Atlas.Drop(nullptr);
  const size_t pinned = staged.size() - a.characters.size();
  int kept = 0;
  size_t turn = 0;
  std::chrono::duration<double> total{0};
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    view::Batch next;
    next.EnableDyes();
    kept = next.TakePinned(prev, true);
    staged.resize(pinned);
    const auto& now = copies[turn++ % 2];
    for (size_t i = 0; i < a.characters.size(); ++i) {
      staged.push_back(next.Add(actors::Picture(i < changed ? now[i] : a.characters[i]), 0, 0));
    }
    prev = view::Batch{};
    if (!next.Pack()) state.SkipWithError("pack failed");
    if (dropped) next.Atlas.Drop(nullptr);
    prev = std::move(next);
    total += std::chrono::steady_clock::now() - start;
  }
  state.counters["kept_rows"] = kept;
  state.counters["unchanged_rows"] = prev.KeptRows();
  state.counters["pinned_rows"] = prev.PinnedRows();
  state.counters["held_MiB"] = double(prev.Atlas.Height() - prev.Atlas.Held()) * prev.Atlas.Stride() / (1 << 20);
  state.counters["vs_cold"] = total.count() / double(state.iterations()) / cold;
  counters(state, prev, staged);
}
void SameMapRebuild(benchmark::State& state) { rebuildSameMap(state, false); }
BENCHMARK(SameMapRebuild)->Arg(0)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
void SameMapRebuildDropped(benchmark::State& state) { rebuildSameMap(state, true); }
BENCHMARK(SameMapRebuildDropped)->Arg(0)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

void AppendQuads(benchmark::State& state) {
  view::Batch b;
  view::TileRef t = b.Add(testkit::PatternImage(32, 32), -16, -24);
  if (!b.Pack()) state.SkipWithError("pack failed");
  constexpr int quads = 10000;
  for (auto _ : state) {
    b.Vertices.clear();
    for (int i = 0; i < quads; ++i) b.Sprite(t, 255, 255, 255, 255, i % 700, i % 500, 1, 1, 0);
    benchmark::DoNotOptimize(b.Vertices.data());
  }
  state.counters["quads_per_ms"] =
      benchmark::Counter(double(quads) * double(state.iterations()) / 1000, benchmark::Counter::kIsRate);
}
BENCHMARK(AppendQuads)->Unit(benchmark::kMicrosecond);

void Recolour(benchmark::State& state) {
  std::vector<uint8_t> pixels = testkit::PatternImage(512, 512).Pixels();
  const actors::Dye d{0, {0xFF204060u, 0x80102030u, 0x40FFFFFFu}, {0x0000FFu, 0x00FF00u, 0xFF0000u}};
  const size_t n = pixels.size() / 4;
  for (auto _ : state) {
    for (size_t i = 0; i < n; ++i) d.Apply(pixels.data() + i * 4);
    benchmark::DoNotOptimize(pixels.data());
  }
  state.counters["Mpixel_per_s"] =
      benchmark::Counter(double(n) * double(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(Recolour)->Unit(benchmark::kMillisecond);

}  // namespace
