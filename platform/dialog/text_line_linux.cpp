// Rasterising one line: glyph bitmaps placed on a common
// baseline, advanced by their advance widths.
#include "platform/dialog/text_line.h"

#include <algorithm>

#include "internal/base/utf8.h"
#include "internal/typeface/typeface.h"

namespace dialog {

base::Result<coverage> rasteriseLine(const char* fontFile, std::string_view text, int pixelSize) {
  auto face = typeface::Face::FromFile(fontFile ? fontFile : "");
  if (!face) return base::Fail(face.error());
  TRY(face->SetPixelSize(pixelSize));
  const int ascent = face->Ascent(), descent = face->Descent();

  // First the width, then the drawing, so the mask is allocated once.
  int width = 0;
  for (size_t at = 0; at < text.size();) {
    auto d = base::DecodeRune(text, at);
    at += d.size;
    // Advances are in 1/64 pixel and each loses its fraction: 480 units, 7.5 pixels, count as 7.
    // The pen below must round in the same way, or the drawing drifts from the measured width.
    if (auto advance = face->Advance64(d.rune)) width += int(*advance >> 6);
  }
  coverage c;
  c.width = std::max(width, 1);
  c.height = std::max(ascent + descent, 1);
  c.alpha.assign(size_t(c.width) * size_t(c.height), 0);

  int pen = 0;
  for (size_t at = 0; at < text.size();) {
    auto d = base::DecodeRune(text, at);
    at += d.size;
    auto g = face->Render(d.rune);
    // A character that cannot be rendered draws nothing and leaves the pen where it is.
    if (!g) continue;
    for (int row = 0; row < g->rows; ++row) {
      // With ascent 12 and top 9, row 0 lands on y 3, so all glyphs share one baseline.
      int y = ascent - g->top + row;
      if (y < 0 || y >= c.height) continue;
      for (int col = 0; col < g->width; ++col) {
        int x = pen + g->left + col;
        if (x < 0 || x >= c.width) continue;
        // Rows are read as packed, g->width bytes each with no padding.
        uint8_t a = g->coverage[size_t(row) * size_t(g->width) + size_t(col)];
        uint8_t& dst = c.alpha[size_t(y) * size_t(c.width) + size_t(x)];
        dst = std::max(dst, a);
      }
    }
    pen += int(g->advance64 >> 6);
  }
  return c;
}

}  // namespace dialog
