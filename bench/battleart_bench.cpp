// Battle strips: recolouring a strip through its three colour masks, in
// pixels a second, against reading the same strip without colours.
#include <benchmark/benchmark.h>

#include "native/battleart/battleart.h"
#include "native/battleart/strip.h"
#include "testkit/art_writer.h"
#include "testkit/fixture_tree.h"
#include "testkit/png.h"
#include "testkit/tempdir.h"

namespace {

constexpr int cells = 24, cellWidth = 80, cellHeight = 100;

// The strip and its masks are written before the loop in both variants, so the two runs find the
// same files and differ only in the colours passed.
void BM_LoadStrip(benchmark::State& state) {
  const bool colored = state.range(0) != 0;
  testkit::TempDir dir;
  testkit::FixtureTree tree(dir.path());
  const int w = cells * cellWidth;
  tree.WritePNG("battleart/10/anim1R-24.png", testkit::PatternImage(w, cellHeight, 3));
  std::vector<imaging::RGBA> mask(size_t(w) * cellHeight);
  for (int k = 1; k <= 3; ++k) {
    // The factor 7 takes alpha through all 256 values, and k makes the masks differ: pixel 100 of
    // mask 2 is {200, 12, 80, 190}.
    for (size_t i = 0; i < mask.size(); ++i)
      mask[i] = {uint8_t(i * k), uint8_t(i >> 3), uint8_t(k * 40), uint8_t((i * 7 + k) % 256)};
    tree.Write("battleart/10/color" + std::to_string(k) + "/anim1R-24.png", testkit::StraightPNG(w, cellHeight, mask));
  }
  const battleart::Colors colors =
      colored ? battleart::Colors{0x336699, 0xCC2200, 0x10F010} : battleart::Colors{-1, -1, -1};
  for (auto _ : state) {
    auto strip = battleart::loadStrip(tree.Root() / "battleart/10", "anim1R-24.png", cells, colors);
    // An error ends the loop at its next check, after the rest of this pass.
    if (!strip) state.SkipWithError(strip.error().Message().c_str());
    benchmark::DoNotOptimize(strip);
  }
  // Items are pixels: 1,920 x 100, or 192,000 a pass.
  state.SetItemsProcessed(int64_t(state.iterations()) * w * cellHeight);
}
BENCHMARK(BM_LoadStrip)->Arg(0)->Arg(1)->ArgNames({"colored"})->Unit(benchmark::kMillisecond);

}  // namespace
