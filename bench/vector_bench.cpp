// A whole character's pose set rendered from its movie, and the pose cache
// that spares the render: writing a set, and reading it back (a cache hit)
// against rendering it again. The character is the rasteriser benchmark's
// frame (raster_scene.h) animated in five directions for standing, walking,
// running and sitting.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "bench/raster_scene.h"
#include "native/vector/pose_cache.h"
#include "native/vector/render_set.h"
#include "testkit/tempdir.h"

namespace {

using namespace testkit;

std::string characterMovie() {
  const bench::scene s = bench::characterScene();
  std::string tags = DefineBitsLossless(false, 900, 5, s.bitmapSize, s.bitmapSize, s.bitmapPixels);
  std::string body;
  uint16_t id = 1, depth = 1;
  auto add = [&](const bench::scenePart& p, std::optional<uint16_t> clip = {}) {
    tags += bench::partShape(id, p, s);
    SwfPlace pl{.depth = depth++, .id = id++};
    pl.clipDepth = clip;
    body += PlaceObject2(pl);
  };
  for (const bench::scenePart& p : s.before) add(p);
  add(s.clip, uint16_t(depth + s.masked.size()));
  for (const bench::scenePart& p : s.masked) add(p);
  for (const bench::scenePart& p : s.after) add(p);
  tags += DefineSprite(100, 1, body + ShowFrame() + End());

  // A clip of n frames moving the body a little each frame.
  auto clip = [&](uint16_t cid, int n, double lean) {
    std::string t = PlaceObject2(SwfPlace{.depth = 1, .id = 100, .matrix = SwfMatrix{}});
    t += ShowFrame();
    for (int f = 1; f < n; ++f) {
      const double a = lean * std::sin(f * 0.8);
      t += PlaceObject2(
          SwfPlace{.depth = 1,
                   .move = true,
                   .matrix = SwfMatrix{std::cos(a), std::sin(a), -std::sin(a), std::cos(a), 30 * f % 90, 0}});
      t += ShowFrame();
    }
    tags += DefineSprite(cid, uint16_t(n), t + End());
  };
  std::vector<std::pair<uint16_t, std::string>> exports;
  uint16_t next = 200;
  for (char letter : std::string("RSLFB")) {
    clip(next, 1, 0);
    exports.emplace_back(next++, std::string("static") + letter);
    clip(next, 8, 0.05);
    exports.emplace_back(next++, std::string("walk") + letter);
    clip(next, 6, 0.1);
    exports.emplace_back(next++, std::string("run") + letter);
  }
  // Sitting: one frame placing a 10-frame sprite that stops at its sixth.
  clip(next, 10, 0.02);
  SwfActions stop;
  stop.Stop();
  tags += DefineSprite(uint16_t(next + 1), 1, PlaceObject2(SwfPlace{.depth = 1, .id = next}) + ShowFrame() + End());
  exports.emplace_back(uint16_t(next + 1), "emote1R");
  return SwfMovie(tags + ExportAssets(exports) + ShowFrame() + End());
}

const swf::Movie& movie() {
  static const swf::Movie m = [] {
    auto p = swf::Parse(characterMovie());
    if (!p) std::abort();
    return std::move(*p);
  }();
  return m;
}

actors::Set render(int zoom) {
  auto s = vector::RenderSet(movie(), 10, zoom, true, {0xC08040, 0x4060A0, -1});
  if (!s) std::abort();
  return *s;
}

void BM_RenderSet(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(render(int(state.range(0))));
}
BENCHMARK(BM_RenderSet)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_PoseCacheWrite(benchmark::State& state) {
  const actors::Set s = render(int(state.range(0)));
  TempDir dir;
  const std::filesystem::path path = dir.path() / "poses" / "set.poses";
  for (auto _ : state) vector::writeCompiled(path, s);
  state.counters["file_bytes"] = double(std::filesystem::file_size(path));
}
BENCHMARK(BM_PoseCacheWrite)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

// A cache hit against the render it saves: render/read is the factor.
void BM_PoseCacheHitVersusRender(benchmark::State& state) {
  const int zoom = int(state.range(0));
  TempDir dir;
  const std::filesystem::path path = dir.path() / "set.poses";
  vector::writeCompiled(path, render(zoom));
  // The cache keeps no set it cannot write whole (a set past the file
  // limit, a full disk): nothing to read back then.
  std::error_code missing;
  const auto bytes = std::filesystem::file_size(path, missing);
  if (missing) {
    state.SkipWithError("the set was not written to the cache");
    return;
  }
  // The pixel bytes the set's images hold, as the file's header gives them
  // (after its magic and its hash): what a hit must fill in memory.
  uint64_t pixels = 0;
  if (std::ifstream in(path, std::ios::binary); in.seekg(12)) {
    unsigned char le[8] = {};
    in.read(reinterpret_cast<char*>(le), sizeof le);
    for (int k = 7; k >= 0; --k) pixels = pixels << 8 | le[k];
  }
  using clock = std::chrono::steady_clock;
  clock::duration read{}, rendered{};
  for (auto _ : state) {
    const auto t0 = clock::now();
    auto hit = vector::readCompiled(path);
    const auto t1 = clock::now();
    benchmark::DoNotOptimize(render(zoom));
    const auto t2 = clock::now();
    if (!hit) {
      state.SkipWithError("cache file did not read");
      break;
    }
    read += t1 - t0;
    rendered += t2 - t1;
  }
  if (state.error_occurred()) return;
  const double n = double(state.iterations());
  state.counters["read_ms"] = std::chrono::duration<double, std::milli>(read).count() / n;
  state.counters["render_ms"] = std::chrono::duration<double, std::milli>(rendered).count() / n;
  state.counters["render/read"] = double(rendered.count()) / double(read.count());
  state.counters["file_MiB"] = double(bytes) / (1 << 20);
  state.counters["pixels_MiB"] = double(pixels) / (1 << 20);
}
BENCHMARK(BM_PoseCacheHitVersusRender)->DenseRange(1, 8)->Unit(benchmark::kMillisecond);

}  // namespace
