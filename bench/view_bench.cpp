// The draw batch: cold packs of map screens of 500 to 20,000 tiles, a
// same-map rebuild that keeps the pinned rows, appending quads, and
// recolouring pixels. Packs report the atlas's waste: the share of its
// pixels that no picture covers.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>

#include "native/view/batch.h"
#include "testkit/png.h"

namespace {

// The art of a map screen of n tiles in the proportions of a busy map:
// glyphs of the interface font, scenery pieces of the map and recoloured
// characters (2000, 1500 and 200 of 3,700). Above 3,700 tiles the scenery
// and characters are cut smaller, so that the map keeps the area of the
// 3,700-tile one and still fits one atlas.
struct art {
  std::vector<imaging::Image> glyphs, scenery;
  std::vector<std::shared_ptr<const actors::Deferred>> characters;
};

constexpr int realisticTiles = 3700;

art makeArt(int n) {
  art out;
  const double cut = n > realisticTiles ? std::sqrt(double(realisticTiles) / n) : 1;
  auto scaled = [&](int v) { return std::max(4, int(v * cut)); };
  const auto glyphs = uint32_t(int64_t(n) * 2000 / realisticTiles);
  const auto characters = uint32_t(int64_t(n) * 200 / realisticTiles);
  const uint32_t scenery = uint32_t(n) - glyphs - characters;
  for (uint32_t i = 0; i < glyphs; ++i) out.glyphs.push_back(testkit::PatternImage(6 + int(i % 9), 14, i + 1));
  for (uint32_t i = 0; i < scenery; ++i) {
    out.scenery.push_back(
        testkit::PatternImage(scaled(40 + int(i * 37 % 90)), scaled(30 + int(i * 53 % 110)), 50000 + i));
  }
  for (uint32_t i = 0; i < characters; ++i) {
    auto d = std::make_shared<actors::Deferred>();
    const int w = scaled(60), h = scaled(100);
    d->Base = testkit::PatternImage(w, h, 90000 + i);
    for (uint32_t p = 0; p < uint32_t(w * h); p += 3) d->Pixels.push_back({p, {0xFF102030u, 0, 0}, {0x00FF00u, 0, 0}});
    out.characters.push_back(d);
  }
  return out;
}

const art& mapArt(int n) {
  static std::map<int, art> made;
  auto it = made.find(n);
  if (it == made.end()) it = made.emplace(n, makeArt(n)).first;
  return it->second;
}

void stageCharacters(view::Batch& b, const art& a, std::vector<view::TileRef>& staged) {
  for (const auto& c : a.characters) staged.push_back(b.Add(actors::Picture(c), 0, 0));
}

// Stages a whole map screen the way the world loop does on its first
// atlas: the interface, then the map's scenery, both pinned, then the
// characters.
void stageMap(view::Batch& b, const art& a, std::vector<view::TileRef>& staged) {
  b.EnableDyes();
  for (const auto& g : a.glyphs) staged.push_back(b.Add(g, 0, 0));
  b.PinUI();
  for (const auto& s : a.scenery) staged.push_back(b.Add(s, 0, 0));
  b.Pin();
  stageCharacters(b, a, staged);
}

// The part of the atlas that no picture covers, shared pictures counted once.
double waste(const view::Batch& b, const std::vector<view::TileRef>& staged) {
  double used = 0;
  for (const auto& t : staged) {
    if (!t->shared) used += double(t->rect.Dx()) * t->rect.Dy();
  }
  return 1 - used / (double(b.Atlas.Width()) * b.Atlas.Height());
}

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

// The world loop's rebuild on the same map: the previous batch is dropped
// before Pack, so the new atlas is written into its memory. "vs_cold" is
// its time over the best cold pack of the realistic map.
void SameMapRebuild(benchmark::State& state) {
  const art& a = mapArt(realisticTiles);
  const double cold = coldSeconds();
  view::Batch prev;
  std::vector<view::TileRef> staged;
  stageMap(prev, a, staged);
  if (!prev.Pack()) state.SkipWithError("pack failed");
  const size_t pinned = staged.size() - a.characters.size();
  int kept = 0;
  std::chrono::duration<double> total{0};
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    view::Batch next;
    next.EnableDyes();
    kept = next.TakePinned(prev, true);
    staged.resize(pinned);
    stageCharacters(next, a, staged);
    prev = view::Batch{};
    if (!next.Pack()) state.SkipWithError("pack failed");
    prev = std::move(next);
    total += std::chrono::steady_clock::now() - start;
  }
  state.counters["kept_rows"] = kept;
  state.counters["vs_cold"] = total.count() / double(state.iterations()) / cold;
  counters(state, prev, staged);
}
BENCHMARK(SameMapRebuild)->Unit(benchmark::kMillisecond);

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
