// The world map window: Prepare over a world of 36 region images of
// 600 x 345 (time, and bytes staged into the atlas with the atlas size
// they pack into), and one frame of Draw over those regions with an area
// mask under the pointer, the grid and 8 party members (CPU time, vertices
// emitted and heap allocations per frame), the same with 500 hints and 4
// flags and the pointer over a cluster of markers, loadHints of 5,000
// rows, and the minimap's rendering in both sizes with a warm and a cold
// region cache.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/heap_count.h"
#include "internal/base/format.h"
#include "internal/imaging/codec.h"
#include "native/actors/picture.h"
#include "native/worldmap/world_map.h"
#include "testkit/fixture_tree.h"
#include "testkit/tempdir.h"
#include "testkit/worldmap_writer.h"

namespace {

namespace fs = std::filesystem;

// Maps 1 to 36 on the first map of each region; 6 x 6 regions from (-3, -3).
const fs::path& bigWorld() {
  static testkit::TempDir dir;
  static const fs::path art = [] {
    testkit::WorldMapArt a = testkit::DefaultWorldMap();
    a.places.clear();
    a.regions.clear();
    for (int y = -3; y < 3; ++y) {
      for (int x = -3; x < 3; ++x) {
        a.regions.push_back({x, y});
        a.places.push_back({int64_t(a.places.size()) + 1, 0, x * 15, y * 15});
      }
    }
    a.areas = "map\t22\t1\tVillage\t\nmask\t0\t1\t0\t0\t40\t23\n";
    a.masks = {{0, 1}};
    // 500 hints over the 36 maps, ten of them on map 22, under the pointer.
    a.hints.clear();
    for (int k = 0; k < 500; ++k) {
      const int map = k < 10 ? 22 : 1 + k % 36;
      a.hints += base::Sprintf("%d\tCatégorie\t%d\t%d\tIndice %d\n", k % 2 == 0 ? 1 : 3, map, 1 + k % 3, k);
    }
    a.bounds = "1 -8 -8 16 16\n2 -6 -6 12 12\n3 -8 -4 16 8\n420 -8 -8 16 16\n421 -8 -8 16 16\n";
    testkit::FixtureTree tree(dir.path());
    testkit::WriteWorldMap(tree, a);
    return tree.ArtDir();
  }();
  return art;
}

int64_t staged(const worldmap::Screen& m) {
  int64_t n = 0;
  auto add = [&](const view::TileRef& t) {
    if (t) n += actors::ImageBytes(t->Image);
  };
  for (const worldmap::region& r : m.regions) add(r.t);
  for (const view::TileRef* t : {&m.frame, &m.flag, &m.mark, &m.partyFlag}) add(*t);
  for (const auto& row : m.explorer.controls) {
    for (const view::TileRef& t : row) add(t);
  }
  for (const auto& row : m.explorer.checks) {
    for (const view::TileRef& t : row) add(t);
  }
  for (const auto& [id, clip] : m.explorer.areas) add(clip.tile);
  return n;
}

void BM_WorldMapPrepare(benchmark::State& state) {
  const catalog::Catalog cat;
  online::State s;
  s.Map = 22;
  int64_t bytes = 0;
  (void)bigWorld();
  for (auto _ : state) {
    worldmap::Screen m;
    m.Open = true;
    view::Batch b;
    if (!m.Prepare(b, bigWorld(), cat, s) || m.regions.size() != 36) state.SkipWithError("prepare failed");
    bytes = staged(m);
    benchmark::DoNotOptimize(b);
  }
  state.counters["staged_MB"] = double(bytes) / (1 << 20);
}
BENCHMARK(BM_WorldMapPrepare)->Unit(benchmark::kMillisecond);

void BM_WorldMapPack(benchmark::State& state) {
  const catalog::Catalog cat;
  online::State s;
  s.Map = 22;
  double w = 0, h = 0;
  for (auto _ : state) {
    worldmap::Screen m;
    m.Open = true;
    view::Batch b;
    if (!m.Prepare(b, bigWorld(), cat, s) || !b.Pack()) state.SkipWithError("prepare failed");
    w = b.Atlas.Width();
    h = b.Atlas.Height();
  }
  state.counters["atlas_w"] = w;
  state.counters["atlas_h"] = h;
}
BENCHMARK(BM_WorldMapPack)->Unit(benchmark::kMillisecond)->Iterations(3);

class noRequests final : public online::Offline {
 public:
  base::Result<> UsePortail(int64_t) override { return {}; }
  base::Result<> ClosePortail() override { return {}; }
  base::Result<> Autopilot(int64_t, int64_t) override { return {}; }
  base::Result<> WorldInfos(bool) override { return {}; }
  base::Result<> FollowParty(int64_t) override { return {}; }
  base::Result<> RefreshParty() override { return {}; }
};

void drawFrames(benchmark::State& state, bool hints) {
  const catalog::Catalog cat;
  online::State s;
  s.Map = 22;
  s.Self = 7;
  s.Party.Members.push_back({.ID = 7, .Map = 22, .Name = "Moi"});
  for (int k = 0; k < 8; ++k) {
    s.Party.Members.push_back({.ID = 100 + k, .Map = 15 + k, .Name = "Membre " + std::to_string(k)});
  }
  worldmap::Screen m;
  m.Open = true;
  if (!hints) m.SetMapFilters(0x0A);  // no category shown
  view::Batch b;
  if (!m.Prepare(b, bigWorld(), cat, s) || !b.Pack()) state.SkipWithError("prepare failed");
  m.grid = !hints;
  if (hints) m.marks = {{0, 1, 0}, {0, 2, 1}, {0, -3, 4}, {0, 20, -20}};
  window::Input in;
  in.Width = 1200;
  in.Height = 900;
  in.X = 600;  // over map 22, inside its area
  in.Y = 372;
  base::Time now(1, 1'000'000'000);
  noRequests sets;
  worldmap::Requests r{sets, sets};
  m.Draw(b, cat, in, s, now, r);
  m.zoom = 1;  // the largest regions on screen
  size_t vertices = 0;
  uint64_t allocations = 0;
  for (auto _ : state) {
    b.Vertices.clear();
    const uint64_t before = benchheap::ThreadCount();
    m.Draw(b, cat, in, s, now, r);
    allocations += benchheap::ThreadCount() - before;
    vertices = b.Vertices.size() / view::VertexFloats;
  }
  state.counters["vertices"] = double(vertices);
  state.counters["allocs_per_frame"] = double(allocations) / double(state.iterations());
}

void BM_WorldMapDraw(benchmark::State& state) { drawFrames(state, false); }
BENCHMARK(BM_WorldMapDraw)->Unit(benchmark::kMicrosecond);

void BM_WorldMapDrawHints(benchmark::State& state) { drawFrames(state, true); }
BENCHMARK(BM_WorldMapDrawHints)->Unit(benchmark::kMicrosecond);

// 5,000 hints, every one on a map of the shown world.
const fs::path& manyHints() {
  static testkit::TempDir dir;
  static const fs::path art = [] {
    testkit::WorldMapArt a = testkit::DefaultWorldMap();
    a.hints.clear();
    for (int k = 0; k < 5000; ++k) {
      a.hints += base::Sprintf("%d\tCatégorie %d\t%d\t%d\t  Indice numéro %d  \n", 1 + k % 6, k % 6, 10340 + k % 3,
                               1 + k % 3, k);
    }
    testkit::FixtureTree tree(dir.path());
    testkit::WriteWorldMap(tree, a);
    return tree.ArtDir() / "worldmap";
  }();
  return art;
}

void BM_WorldMapLoadHints(benchmark::State& state) {
  (void)manyHints();
  worldmap::Screen m;
  m.places = std::map<int64_t, worldmap::location>{{10340, {0, 0, 0}}, {10341, {0, 1, 0}}, {10342, {0, 2, 0}}};
  for (auto _ : state) {
    view::Batch b;
    const worldmap::imageLoader load = [&](const std::string& name) -> base::Result<view::TileRef> {
      auto img = imaging::DecodeFile((manyHints() / name).string());
      if (!img) return base::Fail(img.error());
      return b.Add(std::move(*img), 0, 0);
    };
    if (!m.loadHints(manyHints(), load) || m.hints.points.size() != 5000) state.SkipWithError("load failed");
  }
}
BENCHMARK(BM_WorldMapLoadHints)->Unit(benchmark::kMillisecond);

void BM_WorldMapRenderMini(benchmark::State& state) {
  const bool big = state.range(0) == 1, warm = state.range(1) == 1;
  const fs::path folder = bigWorld() / "worldmap";
  worldmap::Screen m;
  const worldmap::location at{0, 14, 7};  // at a region's edge: two regions sampled
  (void)m.renderMini(folder, at, 55.5);
  for (auto _ : state) {
    if (!warm) m.mini.regions.reset();
    benchmark::DoNotOptimize(m.renderMini(folder, at, big ? 55.5 : 37));
  }
}
BENCHMARK(BM_WorldMapRenderMini)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"big", "warm"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// 100 portail destinations named from the catalogue.
void BM_TravelDestinations(benchmark::State& state) {
  catalog::Catalog cat;
  online::State s;
  s.Portail.Open = true;
  for (int k = 0; k < 100; ++k) {
    cat.Maps[1000 + k] = base::Sprintf("//Région %d [%d,%d]", k * 37 % 100, k, -k);
    cat.Subareas[1000 + k] = base::Sprintf("Lieu %d", k % 7);
    s.Portail.Destinations.push_back({1000 + k, k * 10});
  }
  const std::map<int64_t, std::vector<worldmap::station>> none;
  for (auto _ : state) benchmark::DoNotOptimize(worldmap::destinations(cat, s, none, 0));
}
BENCHMARK(BM_TravelDestinations)->Unit(benchmark::kMicrosecond);

// One frame of the travel window over those 100 rows, nothing clicked, or
// with the confirmation of a destination up.
void BM_TravelFrame(benchmark::State& state) {
  catalog::Catalog cat;
  online::State s;
  s.Portail.Open = true;
  s.Map = 1000;
  for (int k = 0; k < 100; ++k) {
    cat.Maps[1000 + k] = base::Sprintf("Région %d [%d,%d]", k, k, -k);
    s.Portail.Destinations.push_back({1000 + k, k * 10});
  }
  worldmap::Screen m;
  view::Batch b;
  if (!b.Pack()) state.SkipWithError("pack failed");
  window::Input in;
  in.Width = 1200;
  in.Height = 900;
  in.X = 600;
  in.Y = 300;
  noRequests sets;
  worldmap::Requests r{sets, sets};
  m.DrawTravel(b, cat, r, in, s, base::Time(1, 1));  // the first frame lays its rows out
  if (state.range(0) != 0) {
    // The confirmation of a destination asked, and its first frame.
    m.travel.selected = 1001;
    m.travel.price = 10;
    m.DrawTravel(b, cat, r, in, s, base::Time(1, 1));
  }
  uint64_t allocations = 0;
  for (auto _ : state) {
    b.Vertices.clear();
    const uint64_t before = benchheap::ThreadCount();
    m.DrawTravel(b, cat, r, in, s, base::Time(1, 1));
    allocations += benchheap::ThreadCount() - before;
  }
  state.counters["allocs_per_frame"] = double(allocations) / double(state.iterations());
}
BENCHMARK(BM_TravelFrame)->Arg(0)->Arg(1)->ArgName("confirm")->Unit(benchmark::kMicrosecond);

}  // namespace
