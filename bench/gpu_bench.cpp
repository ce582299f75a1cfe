// The renderer on the CPU device under Xvfb: the cost of one frame of 50,000
// small quads, the wall time of a presented full-HD frame of a busy map,
// atlas uploads whole and with kept rows, and recolouring on the device
// against the processor. The full-HD frame needs a screen that large:
//   xvfb-run -a -s "-screen 0 1920x1080x24" bench --benchmark_filter=Gpu
// The CPU device runs on 8 threads unless LP_NUM_THREADS says otherwise.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "internal/imaging/image.h"
#include "native/gpu/renderer.h"
#include "native/view/batch.h"
#include "native/vulkan/renderer.h"
#include "native/vulkan/test_window.h"

namespace {

const bool deviceThreads = setenv("LP_NUM_THREADS", "8", 0) == 0;

constexpr int benchW = 800, benchH = 600;

struct pixels {
  int width, height;
  std::vector<uint8_t> bytes;
  pixels(int w, int h, uint8_t value) : width(w), height(h), bytes(size_t(w) * h * 4, value) {}
  gpu::Atlas atlas() const { return {bytes.data(), width, height, width * 4}; }
};

// A window and a renderer holding `atlas`, or a skipped benchmark.
struct bench {
  vulkan::testWindow window;
  std::optional<gpu::Renderer> renderer;

  bench(benchmark::State& state, const pixels& atlas) : bench(state, atlas.atlas(), benchW, benchH) {}
  bench(benchmark::State& state, const gpu::Atlas& atlas, int width, int height) : window(width, height) {
    if (window.handle() == 0) {
      state.SkipWithError(("no window (run under xvfb-run -a): " + window.error()).c_str());
      return;
    }
    auto r = gpu::Renderer::New(window.handle(), atlas);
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

// Pictures of a busy map, each opaque inside a shape: `inside` says for a
// point in 0..1 x 0..1 of the picture whether it is covered.
template <class Shape>
imaging::Image shapePicture(int w, int h, uint32_t seed, Shape inside) {
  auto m = imaging::MutableImage::New(imaging::Rectangle::Rect(0, 0, w, h));
  if (!m) return {};
  std::mt19937 gen(seed);
  const uint8_t r = uint8_t(gen()), g = uint8_t(gen()), b = uint8_t(gen());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (inside((x + 0.5) / w, (y + 0.5) / h)) m->Set(x, y, {uint8_t(r ^ x), uint8_t(g ^ y), b, 255});
  return m->Freeze();
}

bool everywhere(double, double) { return true; }
bool diamond(double u, double v) { return std::abs(u - 0.5) * 2 + std::abs(v - 0.5) * 2 <= 1; }
bool ellipse(double u, double v) { return (u - 0.5) * (u - 0.5) + (v - 0.5) * (v - 0.5) <= 0.25; }
// A letter: a few strokes in an 8 x 14 cell.
bool letter(double u, double v) { return (u > 0.2 && u < 0.4) || (v > 0.45 && v < 0.6 && u < 0.8); }

// One frame of a busy map at 1920 x 1080, back to front as the world loop
// draws it: the clear, the background, two layers of isometric ground, the
// scenery, the characters, their names and a full chat, and the interface
// bar; 20,000 quads in all.
struct busyMap {
  static constexpr int width = 1920, height = 1080, quads = 20'000;
  view::Batch batch;
  bool packed = false;

  busyMap() {
    std::vector<view::TileRef> background, ground, scenery, figures, icons, glyphs;
    view::TileRef bar;
    background.push_back(batch.Add(shapePicture(960, 540, 1, everywhere), 0, 0));
    for (uint32_t i = 0; i < 24; ++i) ground.push_back(batch.Add(shapePicture(86, 43, 10 + i, diamond), -43, -21.5));
    for (uint32_t i = 0; i < 60; ++i) {
      const int w = 40 + int(i * 37 % 90), h = 50 + int(i * 53 % 110);
      scenery.push_back(batch.Add(shapePicture(w, h, 100 + i, ellipse), -w / 2.0, -h));
    }
    for (uint32_t i = 0; i < 20; ++i) figures.push_back(batch.Add(shapePicture(60, 100, 200 + i, ellipse), -30, -95));
    bar = batch.Add(shapePicture(640, 60, 300, everywhere), 0, 0);
    for (uint32_t i = 0; i < 30; ++i) icons.push_back(batch.Add(shapePicture(48, 48, 400 + i, ellipse), 0, 0));
    for (uint32_t i = 0; i < 90; ++i) glyphs.push_back(batch.Add(shapePicture(8, 14, 500 + i, letter), 0, 0));
    if (!batch.Pack()) return;
    packed = true;

    std::mt19937 gen(7);
    auto pick = [&](const std::vector<view::TileRef>& from) { return from[gen() % from.size()]; };
    batch.Rect(0, 0, 0, 255, 0, 0, width, height);
    batch.Picture(background[0], 0, 0, width, height);
    const double zoom = 1.6, cellW = 86 * zoom, cellH = 43 * zoom;
    for (int layer = 0; layer < 2; ++layer)
      for (int row = 0; row * cellH / 2 < height + cellH; ++row)
        for (int col = 0; col * cellW < width + cellW; ++col) {
          if (layer == 1 && gen() % 3 != 0) continue;
          const double x = col * cellW + (row % 2) * cellW / 2, y = row * cellH / 2;
          batch.Sprite(pick(ground), 255, 255, 255, 255, x, y, zoom, zoom, 0);
        }
    for (int i = 0; i < 200; ++i)
      batch.Sprite(pick(scenery), 255, 255, 255, 255, gen() % width, gen() % height, zoom, zoom, 0);
    // Everything so far stays while the camera does.
    batch.MarkStill();
    for (int i = 0; i < 30; ++i)
      batch.Sprite(pick(figures), 255, 255, 255, 255, gen() % width, gen() % height, zoom, zoom, 0);
    for (int i = 0; i < 3; ++i) batch.Picture(bar, i * 640.0, height - 90, 640, 90);
    for (int i = 0; i < 30; ++i) batch.Picture(icons[size_t(i)], 200 + i * 52.0, height - 70, 48, 48);
    // Names, chat and labels: lines of glyphs until the frame holds its quads.
    const size_t quadFloats = size_t(view::QuadVertices) * view::VertexFloats;
    for (int line = 0; batch.Vertices.size() / quadFloats < size_t(quads); ++line) {
      const double y = 20 + (line % 60) * 16, x0 = 10 + (line / 60) * 300;
      for (int k = 0; k < 34 && batch.Vertices.size() / quadFloats < size_t(quads); ++k)
        batch.Sprite(pick(glyphs), 255, 255, 255, 255, x0 + k * 8, y, 1, 1, 0);
    }
  }
  gpu::Atlas atlas() const { return gpu::AtlasOf(batch.Atlas); }
};

double cpuSeconds(const rusage& u) {
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The wall time of one presented frame, the device's fill included.
// Argument 1 keeps the picture of the still layers (the background, the
// ground and the scenery) from frame to frame, 2 draws every quad each
// frame, 3 keeps the whole frame (what the copy of the layers costs), 0
// presents cleared frames only: what presenting costs alone.
void BM_GpuBusyMapFrame1080p(benchmark::State& state) {
  static const busyMap scene;
  if (!scene.packed) {
    state.SkipWithError("pack failed");
    return;
  }
  bench b(state, scene.atlas(), busyMap::width, busyMap::height);
  if (!b.ok()) return;
  rusage before{};
  getrusage(RUSAGE_SELF, &before);
  // Arguments 4 and 5 draw as 2 and 1 with every triangle blended: the
  // renderer is not told where the atlas is opaque.
  const int64_t arg = state.range(0) > 3 ? 6 - state.range(0) : state.range(0);
  if (arg != state.range(0)) {
    gpu::Atlas blendedOnly = scene.atlas();
    blendedOnly.Opaque = {};
    if (!b.renderer->ReplaceAtlas(blendedOnly)) state.SkipWithError("atlas upload failed");
  }
  const std::span<const float> v =
      std::span<const float>(scene.batch.Vertices).first(arg == 0 ? 0 : scene.batch.Vertices.size());
  const size_t still = arg == 1 ? scene.batch.Still : arg == 3 ? v.size() : 0;
  for (auto _ : state) {
    auto drawn = b.renderer->Draw(busyMap::width, busyMap::height, v, {}, still);
    if (!drawn) state.SkipWithError(drawn.error().Message().c_str());
  }
  rusage after{};
  getrusage(RUSAGE_SELF, &after);
  state.counters["quads"] = double(v.size() / (view::QuadVertices * view::VertexFloats));
  // Processor time of the whole process (the device's threads included) per
  // frame: the work the device does, whatever else the machine runs.
  state.counters["process_cpu_ms"] = (cpuSeconds(after) - cpuSeconds(before)) * 1e3 / double(state.iterations());
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GpuBusyMapFrame1080p)
    ->Arg(1)
    ->Arg(5)
    ->Arg(2)
    ->Arg(4)
    ->Arg(3)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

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
    const gpu::DyeRun run = view::AtlasRun(dyes, atlas.atlas().Width, atlas.atlas().Height);
    auto replaced = b.renderer->ReplaceColored(atlas.atlas(), 0, {&run, 1});
    if (!replaced) state.SkipWithError(replaced.error().Message().c_str());
  }
  if (device && !b.renderer->backend()->dyePipeline) state.SkipWithError("the device took no records");
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(dyes.size()));
}
BENCHMARK(BM_Recolour)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
