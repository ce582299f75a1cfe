// Rasterising one line with FreeType: glyph bitmaps placed on a common
// baseline, advanced by their advance widths.
#include "platform/dialog/text_line.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

#include "internal/base/format.h"
#include "internal/base/utf8.h"

namespace dialog {

namespace {

// Owns both FreeType objects, so every return from rasteriseLine releases them. The face goes
// first: FT_Done_FreeType also destroys the faces of its library, and a later FT_Done_Face would
// touch freed memory.
struct library {
  FT_Library lib = nullptr;
  FT_Face face = nullptr;
  ~library() {
    if (face) FT_Done_Face(face);
    if (lib) FT_Done_FreeType(lib);
  }
};

}  // namespace

base::Result<coverage> rasteriseLine(const char* fontFile, std::string_view text, int pixelSize) {
  library ft;
  if (FT_Init_FreeType(&ft.lib) != 0) return base::Fail("freetype: cannot initialise");
  if (!fontFile || !*fontFile || FT_New_Face(ft.lib, fontFile, 0, &ft.face) != 0) {
    return base::Failf("font %q cannot be read", fontFile ? fontFile : "");
  }
  FT_Set_Pixel_Sizes(ft.face, 0, FT_UInt(pixelSize));
  const auto& m = ft.face->size->metrics;
  // The metrics are in 1/64 pixel, the descender negative below the baseline: 832 and -192 give
  // ascent 13 and descent 3, so a mask 16 high.
  int ascent = int(m.ascender >> 6), descent = int(-(m.descender >> 6));

  // First the width, then the drawing, so the mask is allocated once.
  int width = 0;
  for (size_t at = 0; at < text.size();) {
    auto d = base::DecodeRune(text, at);
    at += d.size;
    if (FT_Load_Char(ft.face, d.rune, FT_LOAD_DEFAULT) == 0) width += int(ft.face->glyph->advance.x >> 6);
  }
  coverage c;
  // Empty text still gives a mask one pixel wide, all transparent.
  c.width = std::max(width, 1);
  c.height = std::max(ascent + descent, 1);
  c.alpha.assign(size_t(c.width) * size_t(c.height), 0);

  int pen = 0;
  for (size_t at = 0; at < text.size();) {
    auto d = base::DecodeRune(text, at);
    at += d.size;
    if (FT_Load_Char(ft.face, d.rune, FT_LOAD_RENDER) != 0) continue;
    const FT_GlyphSlot g = ft.face->glyph;
    const FT_Bitmap& b = g->bitmap;
    for (unsigned row = 0; row < b.rows; ++row) {
      // bitmap_top counts up from the baseline to the bitmap's top row: with ascent 13 and
      // bitmap_top 9, row 0 lands on y 4. What falls outside the mask is cut off.
      int y = ascent - g->bitmap_top + int(row);
      if (y < 0 || y >= c.height) continue;
      for (unsigned col = 0; col < b.width; ++col) {
        int x = pen + g->bitmap_left + int(col);
        if (x < 0 || x >= c.width) continue;
        // Rows are pitch bytes apart, which can differ from width.
        uint8_t a = b.buffer[ptrdiff_t(row) * b.pitch + col];
        uint8_t& dst = c.alpha[size_t(y) * size_t(c.width) + size_t(x)];
        // Glyph boxes may overlap; keeping the larger value stops a later glyph's empty pixels
        // from erasing an earlier one.
        dst = std::max(dst, a);
      }
    }
    pen += int(g->advance.x >> 6);
  }
  return c;
}

}  // namespace dialog
