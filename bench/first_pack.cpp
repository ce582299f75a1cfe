// The first atlas of a fresh process: started by the FirstPack benchmark
// once a run, it stages the realistic map screen (not timed), packs it and
// prints the seconds Pack took, the atlas's waste in percent and its rows.
// With a file as its argument it keeps the atlas's rows there as the program
// does, and first has memory for the rows found in it made ready while it
// stages, as the program's next run would.
#include <chrono>
#include <cstdio>
#include <optional>

#include "bench/atlas_art.h"
#include "native/view/atlas_size.h"

int main(int argc, char** argv) {
  std::optional<view::AtlasSizes> sizes;
  if (argc > 1) {
    sizes.emplace(argv[1]);
    sizes->Prepare();
  }
  const bench::art& a = bench::mapArt(bench::realisticTiles);
  view::Batch b;
  std::vector<view::TileRef> staged;
  bench::stageMap(b, a, staged);
  const auto start = std::chrono::steady_clock::now();
  if (!b.Pack()) return 1;
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  if (sizes && !sizes->Keep(b.Atlas.Height())) return 1;
  std::printf("%.9f %.4f %d\n", took.count(), 100 * bench::waste(b, staged), b.Atlas.Height());
  return 0;
}
