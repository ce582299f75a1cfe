// Painting helpers shared by the board's drawings: faded colours, plain
// fills, the screen quad of a cell and the softening of a quad's edges.
#pragma once

#include <cstdint>

#include "native/board/draw.h"
#include "native/maps/map.h"
#include "native/view/batch.h"

namespace board {

// A cell index of the map's grid.
inline bool onMap(const maps::Map& m, int64_t cell) { return cell >= 0 && cell < int64_t(m.Cells.size()); }

// All four bytes multiplied by f, fractions dropped.
imaging::RGBA fade(imaging::RGBA c, double f);

void fill(view::Batch& b, imaging::RGBA c, const Quad& q);
// The line of edge j (0 to 3): from corner j to the next one.
void edge(view::Batch& b, imaging::RGBA c, const Quad& q, int j, double thickness);
// The same edge as a SoftLine.
void softEdge(view::Batch& b, imaging::RGBA c, const Quad& q, int j, double thickness);

// The cell's corners (left, top, right, bottom, raised ones lifted) at
// p * scale + (x, y). cell must be a cell of the map.
Quad cellQuad(const maps::Map& m, int64_t cell, double x, double y, double scale);

// Two passes of lines of the colour rgb (alpha unused) over the four edges,
// a wide faint one and a narrow stronger one; strength is the alpha of a
// full share.
void soften(view::Batch& b, imaging::RGBA rgb, double strength, double scale, const Quad& q);

}  // namespace board
