// Map decoding: the cost of every map change and of every map the scenery
// worker warms up.
#include <benchmark/benchmark.h>

#include "native/maps/cells.h"
#include "native/maps/maps.h"
#include "native/maps/scramble.h"
#include "testkit/fixture_tree.h"
#include "testkit/map_writer.h"
#include "testkit/tempdir.h"

namespace {

constexpr char key[] = "a map key of some length";

// 4,096 cells, the protocol's limit, need a map one row high.
void BM_DecryptDecode4096(benchmark::State& state) {
  std::string scrambled = testkit::ScrambleCells(testkit::CellText(testkit::PatternCells(4096)), key);
  std::string keyText = testkit::MapKeyText(key);
  for (auto _ : state) {
    maps::Map m;
    m.Width = 4096;
    m.Height = 1;
    auto text = maps::decrypt(scrambled, keyText);
    if (!text) state.SkipWithError(text.error().Message().c_str());
    auto ok = maps::decode(m, *text);
    if (!ok) state.SkipWithError(ok.error().Message().c_str());
    benchmark::DoNotOptimize(m);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * 4096);
}
BENCHMARK(BM_DecryptDecode4096)->Unit(benchmark::kMicrosecond);

// A whole load from the file: the largest map whose scrambled cell text
// still fits the movie's one constant pool (40 x 40, 3,121 cells).
void BM_LoadGDM(benchmark::State& state) {
  bool compressed = state.range(0) != 0;
  testkit::TempDir dir;
  testkit::FixtureTree tree(dir.path());
  testkit::MapMovie movie;
  movie.id = 10340;
  movie.width = 40;
  movie.height = 40;
  movie.mapData = testkit::ScrambleCells(testkit::CellText(testkit::PatternCells(3121)), key);
  movie.compressed = compressed;
  tree.WriteClient("data/maps/" + testkit::MapFileName(10340, "0706131721"), testkit::MapMovieFile(movie));
  std::string keyText = testkit::MapKeyText(key);
  for (auto _ : state) {
    auto m = maps::LoadGDM(tree.ClientDir(), 10340, "0706131721", keyText);
    if (!m) state.SkipWithError(m.error().Message().c_str());
    benchmark::DoNotOptimize(m);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * 3121);
}
BENCHMARK(BM_LoadGDM)->Arg(0)->Arg(1)->ArgNames({"compressed"})->Unit(benchmark::kMicrosecond);

}  // namespace
