// Equipment overlays: dressing a 48-frame battle animation with three
// accessories, as the skin store does for every fighter it builds.
#include <benchmark/benchmark.h>

#include "native/battleart/battleart.h"
#include "native/wear/wear.h"
#include "testkit/art_writer.h"
#include "testkit/fixture_tree.h"
#include "testkit/png.h"
#include "testkit/tempdir.h"

namespace {

constexpr int frames = 48;
constexpr int toolAnimation = 10;

// Body 101 with a 48-frame strip of battle animation 10 (slot 0 is drawn
// on tool animations only) and a row for each accessory on every frame.
void writeArt(const testkit::FixtureTree& tree) {
  std::vector<imaging::Image> cells;
  for (int i = 0; i < frames; ++i) cells.push_back(testkit::PatternImage(80, 100, uint32_t(i + 1)));
  tree.WritePNG("outils/native-cache/battleart/101/anim10R-48.png", testkit::StripImage(cells));
  tree.WriteArt("wear/items.txt", testkit::WearItems({{11, "tool"}, {12, "hat"}, {13, "cape"}}));
  for (const char* name : {"tool-a", "hat-a", "cape-a"}) {
    tree.WritePNG("outils/native-cache/wear/" + std::string(name) + ".png", testkit::PatternImage(30, 24, 7));
  }
  std::vector<testkit::WearRow> rows;
  for (int i = 0; i < frames; ++i) {
    rows.push_back({.walk = 4 + toolAnimation,
                    .dir = 1,
                    .index = i,
                    .slot = 0,
                    .a = 0.9,
                    .b = 0.2,
                    .c = -0.2,
                    .d = 0.9,
                    .x = 12,
                    .y = -30});
    rows.push_back({.walk = 4 + toolAnimation, .dir = 1, .index = i, .slot = 1, .x = 0, .y = double(-70 + i % 3)});
    rows.push_back({.walk = 4 + toolAnimation, .dir = 1, .index = i, .slot = 2, .a = 1.1, .d = 1.1, .x = -4, .y = -40});
  }
  tree.WriteArt("wear/101.battle", testkit::WearBattleTable(rows));
}

void BM_DressBattleAnimation(benchmark::State& state) {
  testkit::TempDir dir;
  testkit::FixtureTree tree(dir.path());
  writeArt(tree);
  for (auto _ : state) {
    state.PauseTiming();
    auto set = battleart::LoadColoredForTool(tree.ArtDir(), 101, toolAnimation, {-1, -1, -1});
    if (!set) {
      state.SkipWithError(set.error().Message().c_str());
      break;
    }
    state.ResumeTiming();
    auto r = wear::ApplyBattle(tree.ArtDir(), 101, &*set, {11, 12, 13});
    if (!r) state.SkipWithError(r.error().Message().c_str());
    benchmark::DoNotOptimize(set);
  }
  // Both sides: the R frames and their mirrors.
  state.SetItemsProcessed(int64_t(state.iterations()) * frames * 2);
}
BENCHMARK(BM_DressBattleAnimation)->Unit(benchmark::kMillisecond);

}  // namespace
