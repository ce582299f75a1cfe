// The client's start-up on a synthetic runtime folder of realistic size,
// loader by loader and whole, and the world frame on a busy map: a full
// map with dense scenery, the grid on and the pointer moving every frame,
// reported as the median and 99th percentile of the window thread's CPU
// time a frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <vector>

#include "native/fightui/fight_screen.h"
#include "native/world/scene_test_support.h"
#include "cmd/native/game.h"
#include "cmd/native/map_scene.h"
#include "cmd/native/world_camera.h"
#include "cmd/native/world_walk.h"
#include "cmd/native/startup.h"
#include "native/board/draw.h"
#include "native/catalog/catalog.h"
#include "native/interactive/catalog.h"
#include "native/maps/maps.h"
#include "native/travel/exits.h"
#include "native/vulkan/test_window.h"
#include "native/world/fight_facts.h"
#include "testkit/runtime_writer.h"
#include "testkit/tempdir.h"

namespace {

namespace fs = std::filesystem;

constexpr int busyWidth = 30;
constexpr int busyHeight = 32;

// Forty maps and dumps the size of the game's, the first map as large as
// a map movie holds and crowded with scenery.
testkit::Runtime realistic() {
  testkit::Runtime r = testkit::DefaultRuntime();
  r.maps[0].width = busyWidth;
  r.maps[0].height = busyHeight;
  r.maps[0].cells = testkit::RuntimeCells(busyWidth, busyHeight, 3);
  for (size_t i = 0; i < r.maps[0].cells.size(); ++i) {
    maps::Cell& c = r.maps[0].cells[i];
    if (i % 3 == 0) c.Object1 = testkit::RuntimeBush;
    if (i % 7 == 0 && i != 320) c.Object2 = testkit::RuntimeTree;
  }
  for (int k = 3; k < 40; ++k) {
    testkit::RuntimeMap m;
    m.id = 10340 + k;
    m.cells = testkit::RuntimeCells(m.width, m.height, uint32_t(k));
    r.maps.push_back(std::move(m));
  }
  r.extraSpells = 2000;
  r.extraItems = 8000;
  r.extraMonsters = 1500;
  return r;
}

// The realistic folder, written once, made the working folder.
const fs::path& folder() {
  static testkit::TempDir dir;
  static const fs::path root = [] {
    fs::path p = dir.path() / "runtime";
    testkit::WriteRuntime(p, realistic());
    fs::current_path(p);
    return p;
  }();
  return root;
}

// Start-up with no option on the realistic folder.
base::Result<> startDefault(shutdownSteps& steps, started& st) {
  folder();
  options opt;
  base::FlagSet flags("native");
  registerOptions(flags, opt);
  return startUp(opt, steps, st);
}

// The first frame in a window of the client size.
base::Result<> firstFrame(game& g, const vulkan::testWindow& win) {
  window::Input in;
  in.Width = 1200;
  in.Height = 900;
  return g.frame(window::Handle{win.window()}, in);
}

// False, with the benchmark skipped, when no window can be opened.
bool haveDisplay(benchmark::State& state, const vulkan::testWindow& win) {
  if (win.handle()) return true;
  state.SkipWithError(("no display: " + win.error()).c_str());
  return false;
}

// CPU time of the calling thread: the device's own threads and the wait
// for presentation are not the frame's CPU work.
double threadMicros() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

// Start-up and the first frame in the window; false, with the benchmark
// skipped, when either fails.
bool startWorld(benchmark::State& state, const vulkan::testWindow& win, shutdownSteps& steps, started& st) {
  if (!haveDisplay(state, win)) return false;
  auto r = startDefault(steps, st);
  if (r) r = firstFrame(*st.g, win);
  if (!r) state.SkipWithError(r.error().Message().c_str());
  return bool(r);
}

const fs::path client = "outils/Brenlo-1.29.1";
const fs::path art = "outils/native-cache";

// One loader of start-up, run again and again on the realistic folder.
template <class F>
void BM_Load(benchmark::State& state, F load) {
  folder();
  for (auto _ : state) {
    auto r = load();
    if (!r) {
      state.SkipWithError(r.error().Message().c_str());
      break;
    }
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK_CAPTURE(BM_Load, fight_rules, [] { return world::loadFightRules("."); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Load, catalog, [] { return catalog::LoadClient(".", client); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Load, interactive, [] { return interactive::Load(art); })->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Load, exits, [] {
  return travel::Load("sql/donnees/09_declencheurs.sql");
})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Load, map_list, [] { return maps::List(client); })->Unit(benchmark::kMicrosecond);

// Everything before the window: updater, record, data, connection choice.
void BM_StartUp(benchmark::State& state) {
  for (auto _ : state) {
    started st;
    shutdownSteps steps;
    if (auto r = startDefault(steps, st); !r) state.SkipWithError(r.error().Message().c_str());
  }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

// Start-up, then the first frame: map load, atlas packing, renderer
// creation and the first submission.
void BM_StartUpToFirstFrame(benchmark::State& state) {
  vulkan::testWindow win(1200, 900);
  if (!haveDisplay(state, win)) return;
  for (auto _ : state) {
    started st;
    shutdownSteps steps;
    auto r = startDefault(steps, st);
    if (r) r = firstFrame(*st.g, win);
    if (!r) {
      state.SkipWithError(r.error().Message().c_str());
      break;
    }
  }
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// The world frame on the busy map with the pointer sweeping across it, so
// that the hovered cell and its path change every frame.
void BM_WorldFrameBusyMap(benchmark::State& state) {
  vulkan::testWindow win(1200, 900);
  started st;
  shutdownSteps steps;
  if (!startWorld(state, win, steps, st)) return;
  game& g = *st.g;
  g.camera.grid = true;
  window::Input in;
  in.Width = 1200;
  in.Height = 900;
  std::vector<double> micros;
  micros.reserve(1 << 16);
  int64_t k = 0;
  for (auto _ : state) {
    in.X = 20 + (k * 37) % 1160;
    in.Y = 20 + (k * 23) % 600;
    ++k;
    const double t0 = threadMicros();
    auto r = g.frame(window::Handle{win.window()}, in);
    const double t1 = threadMicros();
    if (!r) {
      state.SkipWithError(r.error().Message().c_str());
      break;
    }
    micros.push_back(t1 - t0);
  }
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  state.counters["p50_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
  state.counters["sprites"] = double(g.scene.sprites.size());
}
BENCHMARK(BM_WorldFrameBusyMap)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The busy map's world after prepare, then draw again and again: the
// frame's CPU work without the submission to the device.
template <class P, class D>
void drawBusyMap(benchmark::State& state, P prepare, D draw) {
  vulkan::testWindow win(1200, 900);
  started st;
  shutdownSteps steps;
  if (!startWorld(state, win, steps, st)) return;
  game& g = *st.g;
  g.camera.grid = true;
  prepare(g);
  const base::Time now = base::SystemClock().Now();
  for (auto _ : state) {
    draw(g, now);
    benchmark::DoNotOptimize(g.batch.Vertices.data());
  }
  state.counters["quads"] = double(g.batch.Vertices.size() / (view::VertexFloats * view::QuadVertices));
}

void drawScene(game& g, base::Time now) { g.draw(now, 1200, 800); }

// The scene drawing alone on the busy map.
void BM_SceneDrawBusyMap(benchmark::State& state) {
  drawBusyMap(
      state, [](game&) {}, drawScene);
}
BENCHMARK(BM_SceneDrawBusyMap)->Unit(benchmark::kMicrosecond);

// Fifty actors on walkable cells of the busy map, as figures of the frame
// (sorted by cell) and, for a fight, as fighters of two teams with the own
// fighter first, in its turn, its spell-less attack selected.
void crowd(game& g, bool fighting) {
  g.scene.visible.clear();
  for (int cell = 0; cell < int(g.scene.world->Cells.size()) && g.scene.visible.size() < 50; cell += 17) {
    if (!g.scene.world->Cells[size_t(cell)].Walkable) continue;
    const int64_t id = int64_t(g.scene.visible.size()) + 1;
    g.scene.visible.push_back(worldtest::placed(id, cell, g.camera.feet(*g.scene.world, cell)));
    if (!fighting) continue;
    online::Fighter& f = g.state.combat().Fighters[id];
    f.ID = id;
    f.Cell = cell;
    f.Team = id % 2;
    f.AP = 6;
    f.MP = 3;
  }
  if (!fighting) return;
  online::Combat& c = g.state.combat();
  c.Active = c.Started = true;
  c.Turn = c.OwnTurn = 1;
  g.state.Self = 1;
  g.fight.Selected = 0;
  g.walk.hover = g.scene.visible[1].cell;
}

// The whole scene of the busy map with fifty actors, out of a fight and
// in one (the fight board, its rings and the tactical view underneath).
void BM_SceneDrawBusyMapWithActors(benchmark::State& state) {
  const int mode = int(state.range(0));
  drawBusyMap(
      state,
      [mode](game& g) {
        crowd(g, mode > 0);
        g.fight.Scenery = mode;
      },
      drawScene);
}
// 0: exploring; 1: in a fight; 2: in a fight with the tactical view.
BENCHMARK(BM_SceneDrawBusyMapWithActors)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The fight-board overlay alone for that fight, into an emptied batch.
void BM_DrawWithOptions(benchmark::State& state) {
  drawBusyMap(
      state, [](game& g) { crowd(g, true); },
      [](game& g, base::Time now) {
        g.batch.Vertices.clear();
        board::DrawWithOptions(g.batch, &*g.scene.world, g.walk.hover, g.fight.Selected, g.camera.grid, false, false,
                               false, {}, g.camera.x, g.camera.y, g.camera.scale, g.fightRules, g.trap, g.state, now);
      });
}
BENCHMARK(BM_DrawWithOptions)->Unit(benchmark::kMicrosecond);

}  // namespace
