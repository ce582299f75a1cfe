// The first atlas of a fresh process: started by the FirstPack benchmark
// once a run, it stages the realistic map screen (not timed), packs it and
// prints the seconds Pack took, the atlas's waste in percent and its rows.
// With a number of rows as its argument it first has memory for an atlas
// that tall made ready while it stages, as a program foreseeing it would.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "bench/atlas_art.h"

int main(int argc, char** argv) {
  if (argc > 1) view::PrepareAtlasMemory(std::atoi(argv[1]));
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
