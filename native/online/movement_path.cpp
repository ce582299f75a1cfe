// Expanding an actor's move broadcast into the cells of its walk.
#include "native/online/actor.h"
#include "native/online/cells.h"

namespace online {

// Returns the start cell and every cell walked, or nothing if any part is invalid.
std::vector<int64_t> Actor::MovementPath(int64_t width, int64_t cells) const {
  constexpr int64_t maxGrid = 4096;
  const int64_t n = cells;
  if (width < 2 || width > maxGrid || n < 1 || n > maxGrid) return {};
  const size_t len = MovePath.size();
  // Three characters a step: the start and at least one move, at most n + 1 steps.
  if (len < 6 || len % 3 != 0 || len > size_t(3 * n + 3)) return {};
  const int w = int(width);

  std::vector<int64_t> out;
  for (size_t at = 0; at < len; at += 3) {
    auto step = DecodeStep(std::string_view(MovePath).substr(at, 3));
    if (!step || step->Cell >= n) return {};
    if (at == 0) {
      out.push_back(step->Cell);
      continue;
    }
    int from = int(out.back());
    const int offset = DirectionOffset(step->Direction, w);
    const int gap = step->Cell - from;
    // The target must lie ahead on a straight line: with offset 15, a gap of 45 is three cells,
    // while 40 or -15 is refused.
    if (gap % offset != 0 || gap / offset < 1) return {};
    while (from != step->Cell) {
      if (int64_t(out.size()) > n || !NeighbourStep(from, step->Direction, w)) return {};
      from += offset;
      out.push_back(from);
    }
  }
  // The walk has to end where the actor stands.
  if (out.back() != Cell) return {};
  return out;
}

}  // namespace online
