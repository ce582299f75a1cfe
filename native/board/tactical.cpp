// The tactical view: the map as a plain board game, floor the fighters can
// stand on, void that sight crosses, and raised blocks that stop sight.
#include "native/board/geometry.h"
#include "native/board/paint.h"

namespace board {

namespace {

constexpr imaging::RGBA floorMain{214, 205, 172, 255};
constexpr imaging::RGBA floorOffset{198, 188, 153, 255};
constexpr imaging::RGBA voidColour{24, 25, 20, 255};
constexpr imaging::RGBA blockTop{112, 101, 80, 255};
constexpr imaging::RGBA blockLeft{72, 64, 50, 255};
constexpr imaging::RGBA blockRight{48, 42, 33, 255};
constexpr imaging::RGBA floorSoftening{150, 139, 106, 0};
constexpr imaging::RGBA blockSoftening{48, 42, 33, 0};
// Screen pixels, at scale 1, that a block stands above its floor diamond.
constexpr double blockHeight = 12;

enum class kind { none, floor, hole, block };

kind classify(const maps::Map& m, int64_t cell) {
  const maps::Cell& c = m.Cells[size_t(cell)];
  if (!c.Active) return kind::none;
  if (walkable(m, cell)) return kind::floor;
  return c.LineOfSight ? kind::hole : kind::block;
}

imaging::RGBA flatColour(const maps::Map& m, int64_t cell, kind k) {
  if (k == kind::hole) return voidColour;
  return cell % (2 * int64_t(m.Width) - 1) < m.Width ? floorMain : floorOffset;
}

void drawBlock(view::Batch& b, const Quad& ground, double scale) {
  Quad top = ground;
  for (view::Point& p : top) p.Y -= blockHeight * scale;
  enum { left, up, right, down };
  const Quad leftWall{top[left], top[down], ground[down], ground[left]};
  const Quad rightWall{top[down], top[right], ground[right], ground[down]};
  SoftFill(b, blockLeft, leftWall);
  SoftFill(b, blockRight, rightWall);
  SoftFill(b, blockTop, top);
  soften(b, blockSoftening, 170, scale, top);
  soften(b, blockSoftening, 110, scale, leftWall);
  soften(b, blockSoftening, 110, scale, rightWall);
}

}  // namespace

void DrawTactical(view::Batch& b, const maps::Map* m, double x, double y, double scale) {
  if (!m || m->Width < 2) return;
  const int64_t n = int64_t(m->Cells.size());
  // Flat cells first, then their edges, then the blocks, so that a block's
  // walls cover the flat cells behind it.
  for (int64_t i = 0; i < n; ++i) {
    const kind k = classify(*m, i);
    if (k == kind::floor || k == kind::hole) fill(b, flatColour(*m, i, k), cellQuad(*m, i, x, y, scale));
  }
  for (int64_t i = 0; i < n; ++i) {
    const kind k = classify(*m, i);
    if (k != kind::floor && k != kind::hole) continue;
    const Quad q = cellQuad(*m, i, x, y, scale);
    SoftEdges(b, flatColour(*m, i, k), q);
    if (k == kind::floor) soften(b, floorSoftening, 90, scale, q);
  }
  for (int64_t i = 0; i < n; ++i) {
    if (classify(*m, i) == kind::block) drawBlock(b, cellQuad(*m, i, x, y, scale), scale);
  }
}

}  // namespace board
