/*
 * Makes a synthetic bitmap font and reads drawn text back out of a batch's vertices. WriteTestFont
 * writes a sheet and a metrics table for each face, and StageTestFont loads them into a batch.
 * ReadTexts then matches each quad's texture corner to a staged glyph and joins neighbouring
 * glyphs into runs, which SeenStrings and FindText reduce further. Reading back relies on each
 * glyph having its own place in the atlas.
 */
#include "testkit/glyph_font.h"

#include <cmath>
#include <map>
#include <stdexcept>
#include <utility>

#include "internal/base/format.h"
#include "internal/base/utf8.h"
#include "native/view/fonts.h"
#include "testkit/fixture_tree.h"
#include "testkit/png.h"

namespace testkit {
namespace {

constexpr int glyphHeight = 16;
constexpr int perRow = 64;
// Used by both runes() and TestFontHas, so an addition here reaches the sheet and the lookup
// together.
constexpr char32_t extras[] = {U'’', U'…', U'œ', U'Œ', U'€'};  // beyond Latin-1

std::vector<char32_t> runes() {
  std::vector<char32_t> out;
  for (char32_t r = 32; r < 127; ++r) out.push_back(r);
  for (char32_t r = 0xA0; r <= 0xFF; ++r) out.push_back(r);
  for (char32_t r : extras) out.push_back(r);
  return out;
}

// The sheet and metrics of one face: a block for each visible glyph and the
// rune's bits (and the face's) in the bottom three rows at alpha 3.
std::pair<imaging::Image, std::string> face(bool bold) {
  const std::vector<char32_t> all = runes();
  const int w = int(bold ? BoldGlyphAdvance : GlyphAdvance);
  // Rounds up to whole rows: 95 ASCII, 96 Latin-1 and 5 extra runes make 196, which takes 4 rows
  // of 64.
  const int rows = int((all.size() + perRow - 1) / perRow);
  auto m = imaging::MutableImage::New(base::Rectangle::Rect(0, 0, perRow * w, rows * glyphHeight));
  if (!m) throw std::runtime_error(m.error().Message());
  std::string metrics;
  for (size_t i = 0; i < all.size(); ++i) {
    const char32_t r = all[i];
    const int gx = int(i % perRow) * w, gy = int(i / perRow) * glyphHeight;
    // Both spaces get no block, so only the bits below tell their pictures apart.
    if (r != U' ' && r != 0xA0) {
      for (int y = 3; y < 12; ++y) {
        for (int x = 1; x < w - 1; ++x) m->Set(gx + x, gy + y, {255, 255, 255, 255});
      }
    }
    // Code points need at most 21 bits, so bit 22 is free to mark the bold face.
    const uint32_t bits = uint32_t(r) | (bold ? 1u << 22 : 0);
    for (int b = 0; b < 24; ++b) {
      // Eight bits a row fill rows 13 to 15, below the block, and just fit the regular width of 8.
      // 'A' is 65, bits 0 and 6, so it marks x 0 and 6 of row 13; bold adds x 6 of row 15.
      if (bits >> b & 1) m->Set(gx + b % 8, gy + 13 + b / 8, {3, 3, 3, 3});
    }
    metrics += base::Sprintf("%d %d %d %d %d 0 0 %d\n", int(r), gx, gy, w, glyphHeight, w);
  }
  return {m->Freeze(), metrics};
}

}  // namespace

bool TestFontHas(char32_t r) {
  // These ranges have to match the ones in runes().
  if ((r >= 32 && r < 127) || (r >= 0xA0 && r <= 0xFF)) return true;
  for (char32_t e : extras) {
    if (e == r) return true;
  }
  return false;
}

void WriteTestFont(const std::filesystem::path& artDir) {
  for (int n = 1; n <= 2; ++n) {
    auto [sheet, metrics] = face(n == 2);
    WriteFile(artDir / base::Sprintf("fonts/%d.png", n), PNG(sheet));
    WriteFile(artDir / base::Sprintf("fonts/%d.txt", n), metrics);
  }
}

void StageTestFont(view::Batch& b, const std::filesystem::path& artDir) {
  // The files must exist before Stage reads them from the same folder.
  WriteTestFont(artDir);
  view::Fonts fonts;
  auto staged = fonts.Stage(b, artDir);
  if (!staged) throw std::runtime_error(staged.error().Message());
}

std::vector<SeenText> ReadTexts(const view::Batch& b, size_t from) {
  struct glyph {
    char32_t rune;
    bool bold;
    double height;  // of the picture, in drawing units at scale 1
    double advance;
    double x, y;  // the picture's offset from the pen
  };
  // Keyed by the top left corner of the glyph's tile in the atlas, in pixels.
  std::map<std::pair<int, int>, glyph> at;
  auto [regular, bold] = b.Glyphs();
  for (auto [map, isBold] : {std::pair{regular, false}, std::pair{bold, true}}) {
    if (!map) continue;
    for (const auto& [r, g] : *map) {
      if (g.tile)
        at[{g.tile->rect.Min.X, g.tile->rect.Min.Y}] = {r,         isBold,    g.tile->rect.Dy() / g.tile->Scale(),
                                                        g.advance, g.tile->X, g.tile->Y};
    }
  }
  const double aw = b.Atlas.Width(), ah = b.Atlas.Height();
  std::vector<SeenText> out;
  const std::vector<float>& v = b.Vertices;
  double penX = 0, penY = 0;
  bool open = false;
  // A quad is six vertices of eight floats: position, texture coordinates, then tint. from must
  // therefore lie on a quad boundary, and an incomplete quad at the end is ignored.
  for (size_t q = from; q + 48 <= v.size(); q += 48) {
    double minX = v[q], minY = v[q + 1], maxY = v[q + 1], minU = v[q + 2], minV = v[q + 3];
    for (int k = 1; k < 6; ++k) {
      const float* p = v.data() + q + size_t(k) * 8;
      // Taking minima and maxima over all six vertices makes the result independent of their
      // order.
      minX = std::min(minX, double(p[0]));
      minY = std::min(minY, double(p[1]));
      maxY = std::max(maxY, double(p[1]));
      minU = std::min(minU, double(p[2]));
      minV = std::min(minV, double(p[3]));
    }
    // Texture coordinates are fractions of the atlas; rounding removes the float error before the
    // exact lookup.
    auto g = at.find({int(std::lround(minU * aw)), int(std::lround(minV * ah))});
    if (g == at.end() || g->second.height <= 0) {
      open = false;
      continue;
    }
    const float* p = v.data() + q;
    const view::Colour tint{uint8_t(std::lround(p[4] * 255)), uint8_t(std::lround(p[5] * 255)),
                            uint8_t(std::lround(p[6] * 255)), uint8_t(std::lround(p[7] * 255))};
    // A 16-unit glyph drawn 24 high gives scale 1.5.
    const double scale = (maxY - minY) / g->second.height;
    // The pen this glyph was drawn from.
    const double x = minX - g->second.x * scale, y = minY - g->second.y * scale;
    // open is tested first, which keeps out.back() from being called while out is empty. The small
    // tolerances absorb float rounding in the vertices.
    const bool goesOn = open && out.back().Bold == g->second.bold && out.back().Tint == tint &&
                        std::abs(out.back().Scale - scale) < 1e-3 && std::abs(penX - x) < 0.05 &&
                        std::abs(penY - y) < 0.05;
    if (!goesOn) out.push_back({"", x, y, scale, tint, g->second.bold});
    base::AppendRune(out.back().Text, g->second.rune);
    // Where the next glyph of this run must start: a regular glyph at x 100 and scale 1.5 expects
    // 112.
    penX = x + g->second.advance * scale;
    penY = y;
    open = true;
  }
  return out;
}

std::vector<std::string> SeenStrings(const view::Batch& b, size_t from) {
  std::vector<std::string> out;
  for (SeenText& t : ReadTexts(b, from)) out.push_back(std::move(t.Text));
  return out;
}

std::optional<SeenText> FindText(const view::Batch& b, std::string_view text, size_t from) {
  for (SeenText& t : ReadTexts(b, from)) {
    // Compares whole runs, so a text drawn in two tints comes back as two pieces and is not found
    // as one.
    if (t.Text == text) return std::move(t);
  }
  return std::nullopt;
}

}  // namespace testkit
