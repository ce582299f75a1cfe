// A decoded game map: its header values and one record per cell of the
// diamond cell grid. A Map belongs to its caller; nothing here keeps one.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace maps {

struct Cell {
  // The cell exists on the map; an inactive cell has only LineOfSight.
  bool Active = false;
  // Movement is 2 or more.
  bool Walkable = false;
  // The layer-2 object can be used.
  bool Interactive = false;
  bool LineOfSight = false;
  // Graphic ids, 0 for none: ground 11 bits, objects 14 bits.
  int Ground = 0;
  int Object1 = 0;
  int Object2 = 0;
  // 0 to 15; 7 is the base level.
  int Level = 0;
  // 1 is flat; above 1 a sloped shape, also the ground graphic's frame.
  int Slope = 0;
  // Quarter turns 0 to 3 of the ground and of the layer-1 object.
  int Rotation = 0;
  int Rotation1 = 0;
  // Movement class 0 to 7.
  int Movement = 0;
  bool Flip = false;
  bool Flip1 = false;
  bool Flip2 = false;

  friend bool operator==(const Cell&, const Cell&) = default;
};

struct Map {
  int64_t ID = 0;
  // Cells per full row; the row stride of the grid is 2 * Width - 1.
  int Width = 0;
  // Number of full rows.
  int Height = 0;
  // Background picture id, 0 for none.
  int Background = 0;
  // Width * Height + (Width - 1) * (Height - 1) cells in grid order.
  std::vector<Cell> Cells;

  // Opens the listed cells (active, walkable, line of sight, movement at
  // least 4); indices outside the map are skipped.
  void ApplyOpenCells(std::span<const int> cells);
};

}  // namespace maps
