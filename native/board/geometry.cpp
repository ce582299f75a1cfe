/*
 * Turns cell numbers into diagonal coordinates and builds distance, sight and reach on them. The
 * reach search spreads from the start in waves and records in a Predecessors table where each cell
 * was entered from; route then walks that table back from the target and reverses it.
 */
#include "native/board/geometry.h"

#include <algorithm>
#include <cstdlib>

namespace board {

namespace {

// The edge neighbours in the order the reach search tries them.
int64_t edgeOffset(int k, int64_t w) {
  switch (k) {
    case 0: return w;
    case 1: return w - 1;
    case 2: return -w;
    default: return 1 - w;
  }
}

int64_t boardCells(const maps::Map& m) { return std::min<int64_t>(int64_t(m.Cells.size()), MaxCells); }

}  // namespace

// Two rows, one of w cells and one of w - 1, make a stride. For w = 15, cell 14 is still in the
// long row and gives (14, -14); cell 15 starts the short one and gives (1, 0).
xy coordinates(int64_t n, int64_t w) {
  int64_t stride = 2 * w - 1;
  int64_t r = n / stride, c = n % stride;
  if (c < w) return {r + c, r - c};
  return {r + c - w + 1, r + w - c};
}

int64_t distance(int64_t a, int64_t b, int64_t w) {
  xy p = coordinates(a, w), q = coordinates(b, w);
  return std::abs(p.x - q.x) + std::abs(p.y - q.y);
}

bool walkable(const maps::Map& m, int64_t n) {
  if (n < 0 || n >= boardCells(m)) return false;
  const maps::Cell& c = m.Cells[size_t(n)];
  return c.Active && c.Walkable;
}

Predecessors::Predecessors(int64_t start, size_t cells) : start_(start), from_(cells, -1) {}

bool Predecessors::contains(int64_t cell) const {
  if (cell == start_) return true;
  return cell >= 0 && size_t(cell) < from_.size() && from_[size_t(cell)] >= 0;
}

int64_t Predecessors::from(int64_t cell) const {
  if (cell == start_) return start_;
  if (cell < 0 || size_t(cell) >= from_.size()) return -1;
  return from_[size_t(cell)];
}

void Predecessors::add(int64_t cell, int64_t from) {
  // The first entry of a cell stays. As the search adds cells in order of steps, that entry lies
  // on a shortest route.
  if (cell == start_ || cell < 0 || size_t(cell) >= from_.size() || from_[size_t(cell)] >= 0) return;
  from_[size_t(cell)] = int32_t(from);
  ++count_;
}

bool sight(const maps::Map& m, int64_t from, int64_t to, const CellSet& blocked) {
  int64_t w = m.Width;
  int64_t limit = boardCells(m);
  if (w < 2 || from < 0 || to < 0 || from >= limit || to >= limit) return false;
  xy a = coordinates(from, w), b = coordinates(to, w);
  int64_t dx = std::abs(b.x - a.x), dy = std::abs(b.y - a.y);
  int64_t sx = b.x >= a.x ? 1 : -1, sy = b.y >= a.y ? 1 : -1;
  int64_t h = 0, v = 0;
  xy p = a;
  auto cells = int64_t(m.Cells.size());
  while (h < dx || v < dy) {
    // Both coordinates advance together when the line passes exactly
    // through a corner: the cells beside the corner are not crossed.
    int64_t e = (2 * h + 1) * dy - (2 * v + 1) * dx;
    // The sign of e tells which cell border the line meets next: negative the one in x, positive
    // the one in y. With dx = 4 and dy = 0 it starts at -4, so only x advances.
    if (e <= 0) {
      p.x += sx;
      ++h;
    }
    if (e >= 0) {
      p.y += sy;
      ++v;
    }
    if (p == b) return true;
    int64_t n = cellAt(p, w);
    if (n < 0 || n >= cells || !m.Cells[size_t(n)].LineOfSight || blocked.contains(n)) return false;
    // Coordinates off the grid alias some other cell.
    if (coordinates(n, w) != p) return false;
  }
  return true;
}

Predecessors reachable(const maps::Map& m, int64_t start, int64_t mp, const CellSet& blocked, const CellSet& stop) {
  int64_t w = m.Width;
  Predecessors table(start, size_t(boardCells(m)));
  std::vector<int64_t> frontier{start}, next;
  for (int64_t wave = 0; wave < mp && !frontier.empty(); ++wave) {
    next.clear();
    for (int64_t c : frontier) {
      for (int k = 0; k < 4; ++k) {
        int64_t n = c + edgeOffset(k, w);
        // The distance test drops neighbours that wrap around the grid: from cell 0 with w = 15,
        // offset 14 lands on cell 14, which is 28 steps away.
        if (table.contains(n) || blocked.contains(n) || !walkable(m, n) || distance(n, c, w) != 1) continue;
        table.add(n, c);
        if (!stop.contains(n)) next.push_back(n);
      }
    }
    frontier.swap(next);
  }
  return table;
}

std::vector<int64_t> route(const Predecessors& table, int64_t from, int64_t to) {
  // The loop below ends only at the table's start, which is its own predecessor; from any other
  // cell it could run forever.
  if (to == from || !table.contains(to) || from != table.start()) return {};
  std::vector<int64_t> cells{to};
  while (cells.back() != from) cells.push_back(table.from(cells.back()));
  std::reverse(cells.begin(), cells.end());
  return cells;
}

}  // namespace board
