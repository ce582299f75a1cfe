// The wall time of a presented full-HD frame of the whole client on the demo
// world, on the CPU device under Xvfb, beside a cleared frame presented by
// the same renderer in the same run (what presenting costs alone). Needs a
// screen that large:
//   xvfb-run -a -s "-screen 0 1920x1080x24" bench --benchmark_filter=Frame1080p
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "cmd/native/frame_picture.h"
#include "cmd/native/game.h"
#include "cmd/native/startup.h"
#include "native/gpu/opaque.h"
#include "native/view/atlas.h"
#include "native/vulkan/renderer.h"
#include "native/vulkan/test_window.h"
#include "testkit/tempdir.h"
#include "tools/demoworld/demo_world.h"

namespace {

namespace fs = std::filesystem;

const bool deviceThreads = setenv("LP_NUM_THREADS", "8", 0) == 0;

constexpr int width = 1920, height = 1080;

// The demo world, written once, made the working folder.
bool demoWorld() {
  static testkit::TempDir dir;
  static const bool written = [] {
    fs::path p = dir.path() / "demo";
    if (auto r = demoworld::Write(p); !r) return false;
    fs::current_path(p);
    return true;
  }();
  return written;
}

double threadMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double processMs(const rusage& u) {
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// The area the quads from `from` to `to` cover, in frames of width x height.
double screens(const std::vector<float>& v, size_t from, size_t to = SIZE_MAX) {
  const size_t quad = size_t(view::QuadVertices) * view::VertexFloats;
  double area = 0;
  for (size_t q = from; q + quad <= std::min(to, v.size()); q += quad) {
    float x0 = v[q], x1 = v[q], y0 = v[q + 1], y1 = v[q + 1];
    for (size_t k = q; k < q + quad; k += view::VertexFloats) {
      x0 = std::min(x0, v[k]), x1 = std::max(x1, v[k]);
      y0 = std::min(y0, v[k + 1]), y1 = std::max(y1, v[k + 1]);
    }
    area += double(std::clamp(x1, 0.0f, float(width)) - std::clamp(x0, 0.0f, float(width))) *
            double(std::clamp(y1, 0.0f, float(height)) - std::clamp(y0, 0.0f, float(height)));
  }
  return area / (double(width) * height);
}

// Argument 1: the client's frame; 2 and 3: the vertices of its last frame
// presented again by its renderer, all drawn each frame (2) or over the
// kept picture of their still layers (3); 0: a cleared frame presented
// alone.
void BM_DemoWorldFrame1080p(benchmark::State& state) {
  (void)deviceThreads;
  vulkan::testWindow win{width, height};
  if (!win.handle()) {
    state.SkipWithError(("no display: " + win.error()).c_str());
    return;
  }
  if (!demoWorld()) {
    state.SkipWithError("the demo world cannot be written");
    return;
  }
  started st;
  shutdownSteps steps;
  options opt;
  base::FlagSet flags("native");
  registerOptions(flags, opt);
  if (auto r = startUp(opt, steps, st); !r) {
    state.SkipWithError(r.error().Message().c_str());
    return;
  }
  window::Input in;
  in.Width = width;
  in.Height = height;
  in.X = width / 2;
  in.Y = height / 3;
  const auto frame = [&] {
    if (auto r = st.g->frame(window::Handle{win.window()}, in); !r) {
      state.SkipWithError(r.error().Message().c_str());
      return false;
    }
    return true;
  };
  // The atlas, the renderer and the background decoding are done first.
  for (int k = 0; k < 5; ++k)
    if (!frame()) return;
  const int64_t arg = state.range(0);
  if (!st.g->renderer) {
    state.SkipWithError("no renderer");
    return;
  }
  const vulkan::layerImage& layers = st.g->renderer->backend()->layers;
  const uint64_t reused = layers.reused, redrawn = layers.redrawn;
  const uint64_t uploaded = st.g->renderer->backend()->uploaded;
  rusage used{};
  getrusage(RUSAGE_SELF, &used);
  const double before = threadMs(), process = processMs(used);
  for (auto _ : state) {
    const view::Batch& b = st.g->batch;
    if (arg == 1) {
      if (!frame()) return;
    } else if (auto r = st.g->renderer->Draw(width, height, arg == 0 ? std::span<const float>() : b.Vertices,
                                             sceneBackground(), arg == 3 ? b.Still : 0);
               !r) {
      state.SkipWithError(r.error().Message().c_str());
      return;
    }
  }
  // The window thread's own time a frame, the device's threads aside.
  state.counters["thread_ms"] = (threadMs() - before) / double(state.iterations());
  // The whole process's, the device's threads with it.
  getrusage(RUSAGE_SELF, &used);
  state.counters["process_cpu_ms"] = (processMs(used) - process) / double(state.iterations());
  // Frames that took the ground's picture as it was, and that drew it again.
  state.counters["layers_reused"] = double(layers.reused - reused);
  state.counters["layers_redrawn"] = double(layers.redrawn - redrawn);
  state.counters["still_quads"] = double(st.g->batch.Still / (view::QuadVertices * view::VertexFloats));
  // Atlas bytes sent a frame: none once the atlas is made.
  state.counters["uploaded_per_frame"] =
      double(st.g->renderer->backend()->uploaded - uploaded) / double(state.iterations());
  state.counters["moving_screens"] = screens(st.g->batch.Vertices, st.g->batch.Still);
  state.counters["all_screens"] = screens(st.g->batch.Vertices, 0);
  // What of it the renderer draws without blending, in the moving part.
  std::vector<size_t> runs;
  gpu::OpaqueRuns(st.g->batch.Vertices, gpu::OpaqueRegionOf(gpu::AtlasOf(st.g->batch.Atlas)), runs);
  double opaque = 0;
  for (size_t i = 0; i < runs.size(); i += 2)
    opaque += screens(st.g->batch.Vertices, std::max(runs[i], st.g->batch.Still), runs[i + 1]);
  state.counters["moving_opaque_screens"] = opaque;
  state.counters["quads"] = double(st.g->batch.Vertices.size() / (view::QuadVertices * view::VertexFloats));
}
BENCHMARK(BM_DemoWorldFrame1080p)->Arg(1)->Arg(2)->Arg(3)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
