// The fallback glyphs, rasterised from the embedded font
// (DejaVu Sans of the fonts-dejavu-core package, under its own free
// licence: see README.md beside this file).
#include "fallback_font_data.h"
#include "internal/typeface/typeface.h"
#include "native/fontart/font.h"

namespace fontart {
namespace {

constexpr int cellW = 22, cellH = 24;
constexpr int penX = 2, baseline = 17;

// Draws the glyph's coverage in opaque white, clipped to the cell.
imaging::Image cell(const typeface::Glyph& g) {
  auto m = imaging::MutableImage::New(base::Rectangle::Rect(0, 0, cellW, cellH));
  for (int row = 0; row < g.rows; ++row) {
    const int y = baseline - g.top + row;
    if (y < 0 || y >= cellH) continue;
    for (int col = 0; col < g.width; ++col) {
      const int x = penX + g.left + col;
      if (x < 0 || x >= cellW) continue;
      const uint8_t a = g.coverage[size_t(row) * size_t(g.width) + size_t(col)];
      m->Set(x, y, {a, a, a, a});
    }
  }
  return m->Freeze();
}

base::Result<Font> rasterise() {
  auto face = typeface::Face::FromMemory(fallbackFontData);
  if (!face) return base::FailWrap("fallback font", face.error());
  TRY_WRAP(face->SetPixelSize(16), "fallback font");
  Font font;
  for (char32_t c = 32; c <= 255; ++c) {
    auto g = face->Render(c);
    if (!g) return base::FailWrap("fallback font", g.error());
    const double advance = double((g->advance64 + 32) >> 6);
    font[c] = {cell(*g), -penX, 0, advance};
  }
  return font;
}

}  // namespace

base::Result<Font> Fallback() {
  static const base::Result<Font> font = rasterise();
  return font;
}

std::span<const unsigned char> FallbackFace() { return fallbackFontData; }

}  // namespace fontart
