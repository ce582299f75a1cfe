// Heap allocations of the whole world frame on the demo world when nothing
// changes: the pointer resting on the square, and the pointer sweeping over
// a cell that no walk reaches (the path preview comes out empty). An idle
// frame should ask nothing of the heap; the counter reports the window
// thread's allocations a frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "bench/heap_count.h"
#include "native/world/scene_common.h"
#include "cmd/native/game.h"
#include "cmd/native/map_scene.h"
#include "cmd/native/world_camera.h"
#include "cmd/native/world_walk.h"
#include "cmd/native/startup.h"
#include "native/travel/path.h"
#include "native/vulkan/test_window.h"
#include "testkit/tempdir.h"
#include "tools/demoworld/demo_world.h"

namespace {

namespace fs = std::filesystem;

// The demo world, written once, made the working folder.
const fs::path& demoFolder() {
  static testkit::TempDir dir;
  static const fs::path root = [] {
    fs::path p = dir.path() / "demo";
    if (auto r = demoworld::Write(p); !r) return fs::path();
    fs::current_path(p);
    return p;
  }();
  return root;
}

// The client started offline on the demo world, a few frames drawn so that
// the atlas and the renderer are made and the background decoding is done.
struct demoClient {
  vulkan::testWindow win{1200, 900};
  // Start-up's record outlives the steps that close what it holds: the
  // members go in the reverse order.
  started st;
  shutdownSteps steps;
  window::Input in;

  bool start(benchmark::State& state) {
    if (!win.handle()) {
      state.SkipWithError(("no display: " + win.error()).c_str());
      return false;
    }
    if (demoFolder().empty()) {
      state.SkipWithError("the demo world cannot be written");
      return false;
    }
    options opt;
    base::FlagSet flags("native");
    registerOptions(flags, opt);
    if (auto r = startUp(opt, steps, st); !r) {
      state.SkipWithError(r.error().Message().c_str());
      return false;
    }
    in.Width = 1200;
    in.Height = 900;
    for (int k = 0; k < 3; ++k) {
      if (!frame(state)) return false;
    }
    return true;
  }
  bool frame(benchmark::State& state) {
    if (auto r = st.g->frame(window::Handle{win.window()}, in); !r) {
      state.SkipWithError(r.error().Message().c_str());
      return false;
    }
    return true;
  }
  // The pointer dx, dy pixels from a point just above the cell's foot.
  void pointAt(int cell, int64_t dx = 0, int64_t dy = 0) {
    const view::Point p = st.g->camera.feet(*st.g->scene.world, cell);
    in.X = int64_t(p.X) + dx;
    in.Y = int64_t(p.Y - 3) + dy;
  }
};

// The cells of the map under which the pointer finds a cell that no walk
// from the own cell reaches, with nothing else under the pointer.
std::vector<int> unreachableCells(benchmark::State& state, demoClient& c) {
  game& g = *c.st.g;
  std::vector<int> out;
  for (int cell = 0; cell < int(g.scene.world->Cells.size()); ++cell) {
    const travel::Exits* here = world::exitsOf(g.scene.exits, g.scene.world->ID);
    if (!travel::PathWithExits(&*g.scene.world, g.walk.pos, cell, here).empty()) continue;
    c.pointAt(cell);
    if (!c.frame(state)) return {};
    if (g.walk.hover == cell && g.target == 0 && !g.scene.object && g.walk.preview.path.empty()) out.push_back(cell);
  }
  return out;
}

// Frames until the iterations end, the pointer placed by point before each;
// reports the window thread's allocations a frame.
template <class P>
void idleFrames(benchmark::State& state, demoClient& c, P point) {
  const uint64_t before = benchheap::ThreadCount();
  int64_t k = 0;
  for (auto _ : state) {
    point(k++);
    if (!c.frame(state)) return;
  }
  state.counters["allocations"] = double(benchheap::ThreadCount() - before) / double(std::max<int64_t>(k, 1));
}

void BM_IdleWorldFramePointerStill(benchmark::State& state) {
  demoClient c;
  if (!c.start(state)) return;
  c.pointAt(c.st.g->walk.pos);
  if (!c.frame(state)) return;
  idleFrames(state, c, [](int64_t) {});
}
BENCHMARK(BM_IdleWorldFramePointerStill)->Unit(benchmark::kMicrosecond);

void BM_IdleWorldFrameSweepUnreachable(benchmark::State& state) {
  demoClient c;
  if (!c.start(state)) return;
  const std::vector<int> cells = unreachableCells(state, c);
  if (cells.empty()) {
    if (!state.error_occurred()) state.SkipWithError("the demo square has no unreachable cell");
    return;
  }
  // The pointer moves a pixel a frame to and fro across the middle of the
  // cell, staying on it.
  const int cell = cells[cells.size() / 2];
  const auto sweep = [&](int64_t k) {
    const int64_t t = k % 12;
    c.pointAt(cell, (t < 6 ? t : 12 - t) - 3, 0);
  };
  for (int64_t k = 0; k < 12; ++k) {
    sweep(k);
    if (!c.frame(state)) return;
    if (c.st.g->walk.hover != cell) {
      state.SkipWithError("the sweep leaves the cell");
      return;
    }
  }
  idleFrames(state, c, sweep);
  state.counters["unreachable"] = double(cells.size());
}
BENCHMARK(BM_IdleWorldFrameSweepUnreachable)->Unit(benchmark::kMicrosecond);

}  // namespace
