// The draw batch: a cold pack of a realistic frame, a same-map rebuild that
// keeps the pinned rows, appending quads, and recolouring pixels.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "native/view/batch.h"
#include "testkit/png.h"

namespace {

struct art {
  std::vector<imaging::Image> glyphs, scenery;
  std::vector<std::shared_ptr<const actors::Deferred>> characters;
};

const art& frameArt() {
  static const art a = [] {
    art out;
    for (uint32_t i = 0; i < 2000; ++i) out.glyphs.push_back(testkit::PatternImage(6 + int(i % 9), 14, i + 1));
    for (uint32_t i = 0; i < 1500; ++i) {
      out.scenery.push_back(testkit::PatternImage(40 + int(i * 37 % 90), 30 + int(i * 53 % 110), 5000 + i));
    }
    for (uint32_t i = 0; i < 200; ++i) {
      auto d = std::make_shared<actors::Deferred>();
      d->Base = testkit::PatternImage(60, 100, 9000 + i);
      for (uint32_t p = 0; p < 60 * 100; p += 3) d->Pixels.push_back({p, {0xFF102030u, 0, 0}, {0x00FF00u, 0, 0}});
      out.characters.push_back(d);
    }
    return out;
  }();
  return a;
}

void stageCharacters(view::Batch& b, const art& a) {
  for (const auto& c : a.characters) b.Add(actors::Picture(c), 0, 0);
}

void counters(benchmark::State& state, const view::Batch& b) {
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  state.counters["atlas_rows"] = double(b.Atlas.Height());
  state.counters["peak_rss_MiB"] = double(ru.ru_maxrss) / 1024;
}

void ColdPack(benchmark::State& state) {
  const art& a = frameArt();
  view::Batch b;
  for (auto _ : state) {
    b = view::Batch{};
    b.EnableDyes();
    for (const auto& g : a.glyphs) b.Add(g, 0, 0);
    b.PinUI();
    for (const auto& s : a.scenery) b.Add(s, 0, 0);
    b.Pin();
    stageCharacters(b, a);
    if (!b.Pack()) state.SkipWithError("pack failed");
    benchmark::DoNotOptimize(b.Atlas.Pixels());
  }
  counters(state, b);
}
BENCHMARK(ColdPack)->Unit(benchmark::kMillisecond);

// The world loop's rebuild on the same map: the previous batch is dropped
// before Pack, so the new atlas is written into its memory.
void SameMapRebuild(benchmark::State& state) {
  const art& a = frameArt();
  view::Batch prev;
  prev.EnableDyes();
  for (const auto& g : a.glyphs) prev.Add(g, 0, 0);
  prev.PinUI();
  for (const auto& s : a.scenery) prev.Add(s, 0, 0);
  prev.Pin();
  stageCharacters(prev, a);
  if (!prev.Pack()) state.SkipWithError("pack failed");
  int kept = 0;
  for (auto _ : state) {
    view::Batch next;
    next.EnableDyes();
    kept = next.TakePinned(prev, true);
    stageCharacters(next, a);
    prev = view::Batch{};
    if (!next.Pack()) state.SkipWithError("pack failed");
    prev = std::move(next);
  }
  state.counters["kept_rows"] = kept;
  counters(state, prev);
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
