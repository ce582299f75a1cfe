// Path finding on the largest maps: a serpentine that makes the search
// visit nearly every cell and return a path across the whole map, and a
// boxed-in target that is never reached.
#include <benchmark/benchmark.h>

#include <vector>

#include "native/maps/map.h"
#include "native/travel/exits.h"
#include "native/travel/path.h"
#include "testkit/open_map.h"

namespace {

constexpr int width = 32;
constexpr int stride = 2 * width - 1;
constexpr int cellCount = 4096;

// Walls across the map every third row (a main row and the offset row
// below it, so no diagonal slips through), each with one gap, alternately
// at the right and at the left end.
maps::Map serpentine() {
  // Enough rows for cellCount cells, cut at that count.
  maps::Map m = testkit::OpenMap(width, (cellCount + stride - 1) / stride, 1);
  m.Cells.resize(cellCount);
  bool right = true;
  for (int row = 2; (row + 1) * stride < cellCount; row += 3, right = !right) {
    for (int k = 0; k < stride; ++k) {
      bool gap = right ? (k == width - 1 || k == stride - 1) : (k == 0 || k == width);
      if (!gap) m.Cells[size_t(row * stride + k)].Walkable = false;
    }
  }
  return m;
}

travel::Exits someExits() {
  travel::Exits exits;
  for (int i = 0; i < 8; ++i) exits[2 * stride + 3 + i] = travel::Exit{2, i};
  return exits;
}

void BM_PathWithExitsSerpentine(benchmark::State& state) {
  maps::Map m = serpentine();
  travel::Exits exits = someExits();
  size_t length = 0;
  for (auto _ : state) {
    std::vector<int> path = travel::PathWithExits(&m, 0, cellCount - 1, &exits);
    length = path.size();
    benchmark::DoNotOptimize(path);
  }
  if (length == 0) state.SkipWithError("no path through the serpentine");
  state.counters["cells"] = double(length);
}
BENCHMARK(BM_PathWithExitsSerpentine)->Unit(benchmark::kMicrosecond);

void BM_PathWithExitsUnreachable(benchmark::State& state) {
  maps::Map m = serpentine();
  const int end = cellCount - 1;
  for (int d : {-1, -width, -(width - 1), -stride}) m.Cells[size_t(end + d)].Walkable = false;
  travel::Exits exits = someExits();
  for (auto _ : state) {
    std::vector<int> path = travel::PathWithExits(&m, 0, end, &exits);
    if (!path.empty()) state.SkipWithError("the boxed-in cell was reached");
    benchmark::DoNotOptimize(path);
  }
}
BENCHMARK(BM_PathWithExitsUnreachable)->Unit(benchmark::kMicrosecond);

}  // namespace
