// Geometry of the fight board over the diamond cell grid of a map: the two
// diagonal coordinates of a cell, the board distance, line of sight, the
// cells a fighter can reach and the route to one of them. Pure functions;
// nothing here keeps a map or a state.
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "native/maps/map.h"

namespace board {

// The most cells a board can have.
inline constexpr int64_t MaxCells = 4096;

struct xy {
  int64_t x = 0, y = 0;
  friend bool operator==(const xy&, const xy&) = default;
};

// The diagonal coordinates of cell n on a map of width w: the four edge
// neighbours n+w, n+w-1, n-w, n-(w-1) change one coordinate by one.
xy coordinates(int64_t n, int64_t w);
// The cell of diagonal coordinates p.
inline int64_t cellAt(xy p, int64_t w) { return w * p.x + (w - 1) * p.y; }

int64_t distance(int64_t a, int64_t b, int64_t w);

// A board cell a fighter may stand on: inside the first MaxCells cells of
// the map, active and walkable.
bool walkable(const maps::Map& m, int64_t n);

// A set of board cells. Only cells 0 to MaxCells-1 are kept (no map has
// more), so a cell outside them, as a server may send, reads as absent.
class CellSet {
 public:
  void insert(int64_t cell) {
    if (cell >= 0 && cell < MaxCells) bits_.set(size_t(cell));
  }
  bool contains(int64_t cell) const { return cell >= 0 && cell < MaxCells && bits_.test(size_t(cell)); }
  bool empty() const { return bits_.none(); }
  size_t size() const { return bits_.count(); }

 private:
  std::bitset<MaxCells> bits_;
};

// Cells reached from one start cell, each with the cell it was reached
// from; the start is its own predecessor.
class Predecessors {
 public:
  Predecessors(int64_t start, size_t cells);

  int64_t start() const { return start_; }
  bool contains(int64_t cell) const;
  // The predecessor of a contained cell; -1 for any other.
  int64_t from(int64_t cell) const;
  // Cells held, the start included.
  size_t size() const { return count_; }

  void add(int64_t cell, int64_t from);

 private:
  int64_t start_;
  std::vector<int32_t> from_;
  size_t count_ = 1;
};

// Whether `to` is in sight from `from`; cells in `blocked` stop sight like
// cells without line of sight. Neither end is ever tested.
bool sight(const maps::Map& m, int64_t from, int64_t to, const CellSet& blocked);

// Every cell reachable from start in at most mp edge steps: `blocked`
// cells are never entered, `stop` cells are entered but not left (the start
// is always left). Of equally short routes the first found wins.
Predecessors reachable(const maps::Map& m, int64_t start, int64_t mp, const CellSet& blocked, const CellSet& stop);

// The cells from `from` to `to`, both included; empty when `to` was not
// reached, equals `from`, or `from` is not the start of the table.
std::vector<int64_t> route(const Predecessors& table, int64_t from, int64_t to);

}  // namespace board
