// Texts drawn and measured in glyph tiles; a character without a glyph
// stands as '?', and without '?' either it is skipped.
#include "internal/base/utf8.h"
#include "native/view/batch.h"

namespace view {
namespace {

// The result points into the map, so it is good only while that entry stays there. Null means that
// there is no '?' either.
const GlyphTile* glyphFor(const GlyphMap& glyphs, char32_t c) {
  auto it = glyphs.find(c);
  if (it == glyphs.end()) it = glyphs.find(U'?');
  return it == glyphs.end() ? nullptr : &it->second;
}

// The sum is in unscaled advances; a text drawn by label at some scale takes up this width times
// that scale. Both use glyphFor, so replaced and skipped characters count as they are drawn.
double width(const GlyphMap* glyphs, std::string_view text) {
  if (!glyphs) return 0;
  double w = 0;
  for (auto [c, at, size] : base::Runes(text)) {
    if (const GlyphTile* g = glyphFor(*glyphs, c)) w += g->advance;
  }
  return w;
}

}  // namespace

// x moves along as the pen: from 10 at scale 2, advances of 5 and 7 put the second glyph at 20 and
// the third at 34.
void Batch::label(const GlyphMap* glyphs, std::string_view text, uint8_t r, uint8_t g, uint8_t b, uint8_t a, double x,
                  double y, double scale) {
  if (!glyphs) return;
  for (auto [c, at, size] : base::Runes(text)) {
    const GlyphTile* gt = glyphFor(*glyphs, c);
    if (!gt) continue;
    Sprite(gt->tile, r, g, b, a, x, y, scale, scale, 0);
    x += gt->advance * scale;
  }
}

void Batch::Label(std::string_view text, uint8_t r, uint8_t g, uint8_t b, uint8_t a, double x, double y, double scale) {
  // Recorded before the glyphs are looked at, so a text is traced even when there are none to draw
  // it with.
  if (tracing) traced.push_back({std::string(text), {r, g, b, a}, {x, y}, scale, false});
  label(letters.get(), text, r, g, b, a, x, y, scale);
}

void Batch::Bold(std::string_view text, uint8_t r, uint8_t g, uint8_t b, uint8_t a, double x, double y, double scale) {
  if (tracing) traced.push_back({std::string(text), {r, g, b, a}, {x, y}, scale, true});
  label(bold ? bold.get() : letters.get(), text, r, g, b, a, x, y, scale);
}

double Batch::Width(std::string_view text) const { return width(letters.get(), text); }

// Has to choose the glyphs as Bold does, or measured and drawn widths would differ.
double Batch::BoldWidth(std::string_view text) const { return width(bold ? bold.get() : letters.get(), text); }

}  // namespace view
