#include "internal/harvest/harvest.h"

#include <algorithm>
#include <cstdlib>

namespace harvest {

bool Resource(int gfx) {
  return (gfx >= 7500 && gfx <= 7509) || (gfx >= 7511 && gfx <= 7544) || (gfx >= 7550 && gfx <= 7557);
}

bool Fish(int gfx) {
  return (gfx >= 7529 && gfx <= 7532) || (gfx >= 7537 && gfx <= 7540) || gfx == 7543 || gfx == 7544;
}

bool Fishing(int skill) { return (skill >= 124 && skill <= 131) || skill == 136 || skill == 140; }

namespace {

// The two diagonal coordinates of a cell: along them every edge step moves
// exactly one unit, so their differences add up to the step count.
struct diagonal {
  int u;
  int v;
};

diagonal diagonalOf(int width, int cell) {
  int stride = 2 * width - 1;
  int k = cell % stride;
  int r = cell / stride;
  if (k < width) return {r + k, r - k};
  return {r + k - width + 1, r + width - k};
}

}  // namespace

int Distance(int width, int a, int b) {
  diagonal p = diagonalOf(width, a);
  diagonal q = diagonalOf(width, b);
  return std::abs(p.u - q.u) + std::abs(p.v - q.v);
}

int FishingRange(int width, int cellCount, int spot, const std::function<bool(int)>& accept) {
  // Every cell within distance 2 lies within 2W indices of the spot.
  int first = std::max(0, spot - 2 * width);
  int last = std::min(spot + 2 * width, cellCount - 1);
  for (int cell = first; cell <= last; ++cell) {
    if (Distance(width, spot, cell) <= 2 && accept(cell)) return 2;
  }
  return 3;
}

}  // namespace harvest
