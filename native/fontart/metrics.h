// One line of a glyph-sheet metrics table: eight numbers separated by white
// space (code point; x, y, width, height of the glyph in the sheet; offset X
// and Y from the pen; advance). Text after the eighth number is ignored.
// Each reader applies its own rules on top.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "internal/base/geom.h"

namespace fontart {

struct MetricsLine {
  int64_t Code = 0;
  int64_t X = 0, Y = 0, Width = 0, Height = 0;  // rectangle in the sheet
  double OffsetX = 0, OffsetY = 0, Advance = 0;

  // Whether the rectangle is not empty and lies inside the sheet.
  bool InsideSheet(const base::Rectangle& sheet) const;
  base::Rectangle Rect() const;  // only meaningful once InsideSheet holds
};

// Nothing when fewer than eight numbers can be read: integers for the first
// five, finite decimals for the last three.
std::optional<MetricsLine> ParseMetricsLine(std::string_view line);

// Longest metrics line the readers accept.
inline constexpr size_t MaxMetricsLine = 4096;

}  // namespace fontart
