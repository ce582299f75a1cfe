// The fallback glyphs, rasterised with FreeType from the embedded font
// (DejaVu Sans of the fonts-dejavu-core package, under its own free
// licence: see README.md beside this file).
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstring>
#include <memory>

#include "fallback_font_data.h"
#include "internal/base/format.h"
#include "native/fontart/font.h"

namespace fontart {
namespace {

constexpr int cellW = 22, cellH = 24;
constexpr int penX = 2, baseline = 17;

struct library {
  FT_Library lib = nullptr;
  FT_Face face = nullptr;
  ~library() {
    if (face) FT_Done_Face(face);
    if (lib) FT_Done_FreeType(lib);
  }
};

base::Error ftError(const char* what, FT_Error e) { return base::Errorf("fallback font: %s failed (%d)", what, int(e)); }

// Draws the glyph's coverage in opaque white, clipped to the cell.
imaging::Image cell(const FT_GlyphSlot g) {
  auto m = imaging::MutableImage::New(base::Rectangle::Rect(0, 0, cellW, cellH));
  const FT_Bitmap& bm = g->bitmap;
  for (unsigned row = 0; row < bm.rows; ++row) {
    const int y = baseline - g->bitmap_top + int(row);
    if (y < 0 || y >= cellH) continue;
    const uint8_t* src = bm.buffer + ptrdiff_t(row) * bm.pitch;
    for (unsigned col = 0; col < bm.width; ++col) {
      const int x = penX + g->bitmap_left + int(col);
      if (x < 0 || x >= cellW) continue;
      const uint8_t a = bm.pixel_mode == FT_PIXEL_MODE_MONO ? ((src[col / 8] >> (7 - col % 8)) & 1) * 255 : src[col];
      m->Set(x, y, {a, a, a, a});
    }
  }
  return m->Freeze();
}

base::Result<Font> rasterise() {
  library ft;
  if (FT_Error e = FT_Init_FreeType(&ft.lib)) return base::Fail(ftError("init", e));
  if (FT_Error e = FT_New_Memory_Face(ft.lib, fallbackFontData, FT_Long(sizeof fallbackFontData), 0, &ft.face)) {
    return base::Fail(ftError("open", e));
  }
  if (FT_Error e = FT_Set_Char_Size(ft.face, 0, 16 * 64, 72, 72)) return base::Fail(ftError("size", e));
  Font font;
  for (char32_t c = 32; c <= 255; ++c) {
    if (FT_Error e = FT_Load_Char(ft.face, c, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL)) {
      return base::Fail(ftError("glyph", e));
    }
    const double advance = double((ft.face->glyph->advance.x + 32) >> 6);
    font[c] = {cell(ft.face->glyph), -penX, 0, advance};
  }
  return font;
}

}  // namespace

base::Result<Font> Fallback() {
  static const base::Result<Font> font = rasterise();
  return font;
}

}  // namespace fontart
