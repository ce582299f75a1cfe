// The first atlas of a fresh process: started by the FirstPack benchmark
// once a run, it stages the realistic map screen (not timed), packs it and
// prints the seconds Pack took, the atlas's waste in percent and its rows.
#include <chrono>
#include <cstdio>

#include "bench/atlas_art.h"

int main() {
  const bench::art& a = bench::mapArt(bench::realisticTiles);
  view::Batch b;
  std::vector<view::TileRef> staged;
  bench::stageMap(b, a, staged);
  const auto start = std::chrono::steady_clock::now();
  if (!b.Pack()) return 1;
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  std::printf("%.9f %.4f %d\n", took.count(), 100 * bench::waste(b, staged), b.Atlas.Height());
  return 0;
}
