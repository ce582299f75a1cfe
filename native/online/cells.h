// The protocol's cell alphabet and the codes built on it: a cell in two
// characters, a path step (direction and cell) in three, and the direction
// offsets of the diamond map grid.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace online {

inline constexpr std::string_view CellAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_";

// The largest cell a cell code carries.
inline constexpr int MaxCell = 4095;

// The position of c in the alphabet, 0 to 63, or -1 when c is not in it.
int CellValue(char c);
// The alphabet character of value (0 to 63).
inline char CellChar(int value) { return CellAlphabet[size_t(value) & 63]; }

// Two characters for a cell 0 to 4095.
std::string EncodeCell(int cell);
// The cell of a two-character code; nothing when the text is not two
// alphabet characters.
std::optional<int> DecodeCell(std::string_view code);

struct Step {
  int Direction;
  int Cell;
};

// The direction character (0 to 7) and the cell code.
std::string EncodeStep(int direction, int cell);
// Nothing unless the text is three alphabet characters with a direction of
// 0 to 7.
std::optional<Step> DecodeStep(std::string_view code);

// What adding to a cell number moves one cell in direction d (0 to 7) on a
// map of width w.
int DirectionOffset(int direction, int width);
// The horizontal position of a cell in half-cell units.
int HalfColumn(int cell, int width);
// Whether the step from `from` in direction d lands on a true neighbour and
// does not wrap around the end of a row.
bool NeighbourStep(int from, int direction, int width);

// The step codes of a walk along path (cells, the start first) on a map of
// the given width: one code per step whose cell difference is the offset
// of an allowed direction (bit d of directions for direction d) onto a cell
// 0 to 4095; nothing when a step is none of these.
std::optional<std::string> StepCodes(int width, const std::vector<int64_t>& path, unsigned directions);

}  // namespace online
