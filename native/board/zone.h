// The areas that attacks hit around their target cell, and their text form
// in the attack data: pairs of a shape letter and a radius character of the
// protocol's cell alphabet.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace board {

struct zone {
  char shape = 0;
  // 0 to 62.
  int radius = 0;

  // Whether cell lies in the area cast from origin on centre, on a map of
  // width w. Shapes: C disc, D cells of the radius's parity, O ring,
  // X cross, L line away from the origin, T bar across the cast; any other
  // shape holds the centre alone.
  bool contains(int64_t origin, int64_t centre, int64_t cell, int64_t w) const;

  friend bool operator==(const zone&, const zone&) = default;
};

// At most n zones of a zone text, in text order. A pair whose radius
// character is not in the alphabet, or is its last one, gives no zone but
// counts towards n.
std::vector<zone> zones(std::string_view text, size_t n);

}  // namespace board
