// Reading the numeral font and drawing numbers with it.
#include "native/hudart/numerals.h"

#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/base/scan.h"
#include "internal/base/utf8.h"
#include "native/fontart/metrics.h"
#include "native/hudart/hudart.h"

namespace hudart {

base::Result<> Numerals::Prepare(view::Batch& b, const std::filesystem::path& folder) {
  // Cleared before anything is read, so a failed repeat of Prepare also drops the glyphs of the
  // earlier one.
  glyphs.reset();
  TRY_ASSIGN(imaging::Image sheet, Open(folder, "Impact"));
  TRY_ASSIGN(std::string text, base::ReadFile(folder / "hud" / "Impact.txt"));
  std::unordered_map<char32_t, numeral> found;
  base::LineScanner lines(text, fontart::MaxMetricsLine);
  for (;;) {
    TRY_ASSIGN(auto line, lines.Next());
    if (!line) break;
    auto m = fontart::ParseMetricsLine(*line);
    // The code is range-checked before the cast to char32_t below, which would otherwise wrap a
    // negative or too large value into another character.
    if (!m || m->Advance <= 0 || !m->InsideSheet(sheet.Bounds()) || m->Code < 0 || m->Code > base::MaxRune) {
      return base::Failf("hudart: invalid Impact.txt line %d", lines.Line());
    }
    // A later line for the same code replaces the entry, though the tile of the earlier line has
    // already been added to the batch.
    found[char32_t(m->Code)] = {b.Add(sheet.SubImage(m->Rect()), m->OffsetX, m->OffsetY), m->Advance};
  }
  // The ten digits are required; other characters are optional and Has reports them.
  for (char32_t d = U'0'; d <= U'9'; ++d) {
    if (!found.contains(d)) return base::Failf("hudart: Impact lacks %q", base::Rune{d});
  }
  glyphs = std::move(found);
  return {};
}

void Numerals::Draw(view::Batch& b, std::string_view text, uint8_t r, uint8_t g, uint8_t bl, uint8_t a, double x,
                    double y, double size) const {
  if (!glyphs) return;
  const double scale = size / 64;
  for (auto [c, at, n] : base::Runes(text)) {
    auto it = glyphs->find(c);
    if (it == glyphs->end()) continue;
    b.Sprite(it->second.tile, r, g, bl, a, x, y, scale, scale, 0);
    x += it->second.advance * scale;
  }
}

bool Numerals::Centered(view::Batch& b, std::string_view text, uint8_t r, uint8_t g, uint8_t bl, uint8_t a, double x,
                        double y, double size) const {
  if (!glyphs || text.empty() || !Has(text)) return false;
  // Half the scaled width moves the pen left of x, and 1.009 * size moves it down from the top:
  // 32.288 at size 32.
  Draw(b, text, r, g, bl, a, x - Width(text, 64) * size / 64 / 2, y + 1.009 * size, size);
  return true;
}

// Skips characters without a glyph just as Draw does, so the width matches what is drawn;
// unprepared numerals measure 0.
double Numerals::Width(std::string_view text, double size) const {
  double w = 0;
  if (glyphs) {
    for (auto [c, at, n] : base::Runes(text)) {
      if (auto it = glyphs->find(c); it != glyphs->end()) w += it->second.advance;
    }
  }
  return w * size / 64;
}

// Prepared numerals accept an empty text here, which is why Centered tests for it separately.
bool Numerals::Has(std::string_view text) const {
  if (!glyphs) return false;
  for (auto [c, at, n] : base::Runes(text)) {
    if (!glyphs->contains(c)) return false;
  }
  return true;
}

}  // namespace hudart
