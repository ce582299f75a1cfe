// The renderer on the CPU device under Xvfb (xvfb-run -a bench): the cost of
// one frame of 50,000 quads, atlas uploads whole and with kept rows, and
// recolouring on the device against the processor.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "native/gpu/renderer.h"
#include "native/vulkan/renderer.h"
#include "native/vulkan/test_window.h"

namespace {

constexpr int benchW = 800, benchH = 600;

struct pixels {
  int width, height;
  std::vector<uint8_t> bytes;
  pixels(int w, int h, uint8_t value) : width(w), height(h), bytes(size_t(w) * h * 4, value) {}
  gpu::Atlas atlas() const { return {bytes.data(), width, height, width * 4}; }
};

// A window and a renderer holding `atlas`, or a skipped benchmark.
struct bench {
  vulkan::testWindow window{benchW, benchH};
  std::optional<gpu::Renderer> renderer;

  bench(benchmark::State& state, const pixels& atlas) {
    if (window.handle() == 0) {
      state.SkipWithError(("no window (run under xvfb-run -a): " + window.error()).c_str());
      return;
    }
    auto r = gpu::Renderer::New(window.handle(), atlas.atlas());
    if (!r) {
      state.SkipWithError(r.error().Message().c_str());
      return;
    }
    renderer.emplace(std::move(*r));
  }
  bool ok() const { return renderer.has_value(); }
};

void BM_Draw50000Quads(benchmark::State& state) {
  pixels atlas(1024, 1024, 200);
  bench b(state, atlas);
  if (!b.ok()) return;
  std::mt19937 gen(1);
  std::vector<float> v;
  v.reserve(50'000 * 48);
  for (int q = 0; q < 50'000; ++q) {
    float x = float(gen() % (benchW - 4)), y = float(gen() % (benchH - 4));
    float corners[4][4] = {{x, y, 0, 0}, {x + 4, y, 0.01f, 0}, {x + 4, y + 4, 0.01f, 0.01f}, {x, y + 4, 0, 0.01f}};
    for (int k : {0, 1, 2, 0, 2, 3}) {
      v.insert(v.end(), corners[k], corners[k] + 4);
      v.insert(v.end(), {1, 1, 1, 1});
    }
  }
  for (auto _ : state) {
    auto drawn = b.renderer->Draw(benchW, benchH, v);
    if (!drawn) state.SkipWithError(drawn.error().Message().c_str());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * 50'000);
}
BENCHMARK(BM_Draw50000Quads)->Unit(benchmark::kMillisecond);

// An 8192 x 1024 atlas replaced whole (keep 0) or keeping its first rows.
void BM_AtlasUpload(benchmark::State& state) {
  int keep = int(state.range(0));
  pixels atlas(8192, 1024, 90);
  bench b(state, atlas);
  if (!b.ok()) return;
  uint64_t before = b.renderer->backend()->uploaded;
  for (auto _ : state) {
    auto replaced = b.renderer->ReplaceAtlasSuffix(atlas.atlas(), keep);
    if (!replaced) state.SkipWithError(replaced.error().Message().c_str());
  }
  uint64_t sent = b.renderer->backend()->uploaded - before;
  state.SetBytesProcessed(int64_t(sent));
  state.counters["bytes_per_upload"] = double(sent) / double(state.iterations());
}
BENCHMARK(BM_AtlasUpload)->Arg(0)->Arg(896)->Unit(benchmark::kMillisecond);

// 262,144 records over a 2048 x 1024 atlas, on the device (arg 1) or the
// processor (arg 0).
void BM_Recolour(benchmark::State& state) {
  bool device = state.range(0) != 0;
  pixels atlas(2048, 1024, 0);
  std::mt19937 gen(2);
  for (size_t i = 0; i < atlas.bytes.size(); i += 4) {
    uint8_t a = uint8_t(gen() % 256);
    atlas.bytes[i + 3] = a;
    for (int c = 0; c < 3; ++c) atlas.bytes[i + c] = uint8_t(gen() % (a + 1));
  }
  std::vector<gpu::Dye> dyes(262'144);
  for (size_t i = 0; i < dyes.size(); ++i) {
    dyes[i].Index = uint32_t(i * 8);
    for (int k = 0; k < 3; ++k) dyes[i].Mask[k] = gen(), dyes[i].Color[k] = gen();
  }
  bench b(state, atlas);
  if (!b.ok()) return;
  if (!device) b.renderer->backend()->dyeCapacity = 0;
  for (auto _ : state) {
    auto replaced = b.renderer->ReplaceColored(atlas.atlas(), 0, dyes);
    if (!replaced) state.SkipWithError(replaced.error().Message().c_str());
  }
  if (device && !b.renderer->backend()->dyePipeline) state.SkipWithError("the device took no records");
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(dyes.size()));
}
BENCHMARK(BM_Recolour)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
