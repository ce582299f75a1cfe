// The scenery build of a full map, as the atlas build runs it: cold (a new
// scenery cache, every picture and timeline decoded from the artwork
// folder) and warm (the cache kept from the previous build, as when the
// player returns to a map or the worker warmed it).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "native/world/scenery.h"
#include "internal/base/format.h"
#include "native/maps/maps.h"
#include "testkit/fixture_tree.h"
#include "testkit/runtime_writer.h"
#include "testkit/tempdir.h"

namespace {

namespace fs = std::filesystem;

constexpr int fullWidth = 30;
constexpr int fullHeight = 32;

// One full map crowded with every scenery picture of the runtime, two
// animated props among them.
struct sceneryFolder {
  sceneryFolder() {
    testkit::Runtime r = testkit::DefaultRuntime();
    r.maps.resize(1);
    r.exits.clear();
    r.maps[0].width = fullWidth;
    r.maps[0].height = fullHeight;
    r.maps[0].cells = testkit::RuntimeCells(fullWidth, fullHeight, 5);
    const int grounds[] = {testkit::RuntimeGrass, testkit::RuntimePath, testkit::RuntimeCobbles, testkit::RuntimeBoards,
                           testkit::RuntimeSoil};
    const int low[] = {testkit::RuntimeBush, testkit::RuntimeCrop, testkit::RuntimeFlowers};
    const int tall[] = {testkit::RuntimeTree, testkit::RuntimeWall};
    for (size_t i = 0; i < r.maps[0].cells.size(); ++i) {
      maps::Cell& c = r.maps[0].cells[i];
      c.Ground = grounds[i % 5];
      c.Slope = 1 + int(i % 4);
      if (i % 2 == 0) c.Object1 = low[i / 2 % 3];
      if (i % 5 == 0) c.Object2 = tall[i / 5 % 2];
    }
    root = dir.path() / "runtime";
    testkit::WriteRuntime(root, r);
    testkit::FixtureTree tree(root);
    for (int gfx : {testkit::RuntimeBush, testkit::RuntimeFlowers}) {
      std::string timeline = "0 0";
      for (int n = 0; n < 12; ++n) {
        timeline += base::Sprintf(" %d", n);
        tree.WritePNG(base::Sprintf("outils/native-cache/props/%d/%d.png", gfx, n), picture(24 + n, 20));
      }
      tree.WriteArt(base::Sprintf("props/%d/timeline.txt", gfx), timeline + "\n");
    }
    client = tree.ClientDir().string();
    art = tree.ArtDir().string();
  }
  static imaging::Image picture(int w, int h) {
    imaging::MutableImage m = *imaging::MutableImage::New(base::Rectangle::Rect(0, 0, w, h));
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) m.Set(x, y, {uint8_t(x * 9), uint8_t(y * 11), 60, 255});
    }
    return m.Freeze();
  }

  testkit::TempDir dir;
  fs::path root;
  std::string client, art;
};

const sceneryFolder& folder() {
  static const sceneryFolder f;
  return f;
}

void BM_SceneryBuild(benchmark::State& state) {
  const bool warm = state.range(0) != 0;
  world::sceneryArt decor;
  std::vector<world::sprite> sprites;
  const travel::Table exits;
  const interactive::Catalog objects;
  auto m = maps::Load(folder().client, 10340);
  if (!m) {
    state.SkipWithError(m.error().Message().c_str());
    return;
  }
  const auto build = [&] {
    view::Batch b;
    return decor.addScenery(b, sprites, &*m, exits, objects, folder().client, folder().art);
  };
  build();
  for (auto _ : state) {
    if (!warm) decor.frames.reset();
    benchmark::DoNotOptimize(build());
  }
  state.counters["sprites"] = double(sprites.size());
}
BENCHMARK(BM_SceneryBuild)->ArgName("warm")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
