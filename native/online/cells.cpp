// Cell and step codes and the grid directions.
#include "native/online/cells.h"

#include <array>

namespace online {

namespace {

// Built at compile time: each byte maps to its place in the alphabet, or to -1. The -1 fill comes
// first, since a zero would read as the letter a.
constexpr std::array<signed char, 256> valueTable = [] {
  std::array<signed char, 256> t{};
  t.fill(-1);
  for (size_t k = 0; k < CellAlphabet.size(); ++k) t[static_cast<unsigned char>(CellAlphabet[k])] = char(k);
  return t;
}();

// Change of half-column of each direction.
constexpr int halfColumnChange[8] = {2, 1, 0, -1, -2, -1, 0, 1};

}  // namespace

// The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
int CellValue(char c) { return valueTable[static_cast<unsigned char>(c)]; }

// Base 64 with the high digit first: 1234 is 19 * 64 + 18, giving "ts". The cell must be 0 to
// 4095, as CellChar keeps just six bits of each digit.
std::string EncodeCell(int cell) { return {CellChar(cell / 64), CellChar(cell % 64)}; }

std::optional<int> DecodeCell(std::string_view code) {
  if (code.size() != 2) return std::nullopt;
  int hi = CellValue(code[0]), lo = CellValue(code[1]);
  if (hi < 0 || lo < 0) return std::nullopt;
  return hi * 64 + lo;
}

std::string EncodeStep(int direction, int cell) { return CellChar(direction) + EncodeCell(cell); }

std::optional<Step> DecodeStep(std::string_view code) {
  if (code.size() != 3) return std::nullopt;
  int d = CellValue(code[0]);
  auto cell = DecodeCell(code.substr(1));
  if (d < 0 || d > 7 || !cell) return std::nullopt;
  return Step{d, *cell};
}

int DirectionOffset(int direction, int width) {
  switch (direction & 7) {
    case 0: return 1;
    case 1: return width;
    case 2: return 2 * width - 1;
    case 3: return width - 1;
    case 4: return -1;
    case 5: return -width;
    case 6: return -(2 * width - 1);
    default: return -(width - 1);
  }
}

// A long row of width cells and a short one of width - 1 repeat every 2 * width - 1 cells. Long
// rows take even positions and short rows odd ones: at width 15, cell 14 is at 28 and cell 15 at
// 1.
int HalfColumn(int cell, int width) {
  int period = 2 * width - 1;
  // The remainder of a negative cell is negative in C++, so it is moved back into the period.
  int r = cell % period;
  if (r < 0) r += period;
  return r < width ? 2 * r : 2 * (r - width) + 1;
}

bool NeighbourStep(int from, int direction, int width) {
  if (direction < 0 || direction > 7 || width < 1) return false;
  int to = from + DirectionOffset(direction, width);
  // A wrapped step changes the column by the wrong amount: 14 to 15 at width 15 gives 1 - 28 = -27
  // instead of 2.
  return HalfColumn(to, width) - HalfColumn(from, width) == halfColumnChange[direction];
}

std::optional<std::string> StepCodes(int width, const std::vector<int64_t>& path, unsigned directions) {
  std::string codes;
  codes.reserve(3 * path.size());
  // A path of no cells or one cell gives an empty string, which differs from the nothing of a
  // refused step.
  for (size_t k = 1; k < path.size(); ++k) {
    const int64_t next = path[k];
    int64_t gap = 0;
    int direction = -1;
    if (next >= 0 && next <= MaxCell && !__builtin_sub_overflow(next, path[k - 1], &gap)) {
      // When two allowed directions share an offset, as 0 and 3 do at width 2, the lower one is
      // used.
      for (int d = 0; d < 8 && direction < 0; ++d) {
        if ((directions >> d & 1) && DirectionOffset(d, width) == gap) direction = d;
      }
    }
    if (direction < 0) return std::nullopt;
    codes += EncodeStep(direction, int(next));
  }
  return codes;
}

}  // namespace online
