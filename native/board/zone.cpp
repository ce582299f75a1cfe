/*
 * Decides which cells an attack's area covers and decodes areas from their text form. The radius
 * limits every shape first, then the shape narrows what is left. Lines and bars also need the
 * cast's direction, taken from origin and centre.
 */
#include "native/board/zone.h"

#include <cstdlib>

#include "native/board/geometry.h"
#include "native/online/cells.h"

namespace board {

bool zone::contains(int64_t origin, int64_t centre, int64_t cell, int64_t w) const {
  if (distance(centre, cell, w) > radius) return false;
  xy o = coordinates(origin, w), c = coordinates(centre, w), p = coordinates(cell, w);
  switch (shape) {
    case 'C': return true;
    case 'D': {
      int64_t d = distance(centre, cell, w);
      // Radius 3 holds distances 1 and 3; radius 2 holds 2 but not the centre.
      return d >= 1 && (d & 1) == (radius & 1);
    }
    case 'O': return distance(centre, cell, w) == radius;
    case 'X': return p.x == c.x || p.y == c.y;
    case 'L':
    case 'T': {
      // Cast on itself or on a corner neighbour, the cast has no direction.
      int64_t k = std::abs(origin - centre);
      if (k == 0 || k == 1 || k == 2 * w - 1) return cell == centre;
      bool alongY = o.x == c.x;
      if (shape == 'L') {
        // The product is negative behind the centre: from x 5 to centre 8, cell 10 gives 3 * 2 =
        // 6, cell 7 gives 3 * -1 = -3.
        if (alongY) return p.x == c.x && (c.y - o.y) * (p.y - c.y) >= 0;
        return p.y == c.y && (c.x - o.x) * (p.x - c.x) >= 0;
      }
      return alongY ? p.y == c.y : p.x == c.x;
    }
    default: return cell == centre;
  }
}

std::vector<zone> zones(std::string_view text, size_t n) {
  std::vector<zone> out;
  for (size_t pair = 0; pair < n && text.size() >= 2; ++pair, text.remove_prefix(2)) {
    int radius = online::CellValue(text[1]);
    // Skipping still runs the loop's step, so the pair is used up.
    if (radius < 0 || radius == 63) continue;
    out.push_back({text[0], radius});
  }
  return out;
}

}  // namespace board
