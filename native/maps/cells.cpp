// Cell decoding and the opening of cells announced by the server.
#include "native/maps/cells.h"

#include <array>
#include <cstdint>

#include "internal/base/format.h"
#include "native/online/cells.h"

namespace maps {

namespace {

constexpr int cellChars = 10;

// Unpacks ten six-bit values. Wide fields are joined from pieces, so a value above 63 would spill
// into neighbouring bits. Object1 takes bit 13 from c[0], bit 12 from c[4], then c[5] and c[6]:
// with the two high bits clear, c[5] = 3 and c[6] = 63 give 3 * 64 + 63 = 255.
Cell decodeCell(const std::array<int, cellChars>& c) {
  Cell cell;
  cell.LineOfSight = c[0] & 0x01;
  if (!(c[0] & 0x20)) return cell;
  cell.Active = true;
  cell.Level = c[1] & 0x0F;
  cell.Rotation = c[1] >> 4;
  cell.Movement = c[2] >> 3;
  cell.Walkable = cell.Movement >= 2;
  cell.Ground = ((c[0] >> 3) & 0x03) << 9 | (c[2] & 0x07) << 6 | c[3];
  cell.Slope = c[4] >> 2;
  cell.Flip = c[4] & 0x02;
  cell.Object1 = (c[0] & 0x04) << 11 | (c[4] & 0x01) << 12 | c[5] << 6 | c[6];
  cell.Rotation1 = c[7] >> 4;
  cell.Flip1 = c[7] & 0x08;
  cell.Flip2 = c[7] & 0x04;
  cell.Interactive = c[7] & 0x02;
  cell.Object2 = (c[0] & 0x02) << 12 | (c[7] & 0x01) << 12 | c[8] << 6 | c[9];
  return cell;
}

}  // namespace

base::Result<> decode(Map& m, std::string_view text) {
  if (m.Width < 2 || m.Width > MaxCells || m.Height < 1 || m.Height > MaxCells) {
    return base::Fail("invalid dimensions");
  }
  // Both factors are at most 4096, so the count fits easily in 64 bits.
  int64_t count = int64_t(m.Width) * m.Height + int64_t(m.Width - 1) * (m.Height - 1);
  if (count > MaxCells) return base::Failf("%d cells exceed movement protocol limit", count);
  // The exact length keeps every index into text below in range; 15 by 17 gives 255 + 14 * 16 =
  // 479 cells, so 4790 characters.
  if (int64_t(text.size()) != cellChars * count) {
    return base::Failf("expected %d cells, got %d bytes", count, text.size());
  }
  std::vector<Cell> cells(static_cast<size_t>(count));
  std::array<int, cellChars> c{};
  for (size_t i = 0; i < cells.size(); ++i) {
    for (int k = 0; k < cellChars; ++k) {
      c[k] = online::CellValue(text[i * cellChars + k]);
      if (c[k] < 0) return base::Failf("invalid data at cell %d", i);
    }
    cells[i] = decodeCell(c);
  }
  // Stored only once every cell has decoded, so a bad character in a late cell leaves no partial
  // grid.
  m.Cells = std::move(cells);
  return {};
}

void Map::ApplyOpenCells(std::span<const int> cells) {
  for (int index : cells) {
    if (index < 0 || size_t(index) >= Cells.size()) continue;
    Cell& c = Cells[size_t(index)];
    c.Active = true;
    c.LineOfSight = true;
    c.Walkable = true;
    // A class below 2 would contradict Walkable; a cell already at 2 or more keeps its own class.
    if (c.Movement < 2) c.Movement = 4;
  }
}

}  // namespace maps
