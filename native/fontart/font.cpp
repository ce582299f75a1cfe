// Reading a glyph sheet and its metrics table.
#include "native/fontart/font.h"

#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/base/path.h"
#include "internal/base/scan.h"
#include "internal/imaging/codec.h"
#include "native/fontart/metrics.h"

namespace fontart {
namespace {

// Leaves out the surrogates, D800 to DFFF, and anything beyond 10FFFF.
bool scalarValue(int64_t c) { return (c >= 0 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0x10FFFF); }

}  // namespace

base::Result<Font> Load(const std::filesystem::path& folder, int n) {
  if (n != 1 && n != 2) return base::Failf("fontart: unknown font %d", n);
  const std::string stem = base::PathToUTF8(folder / "fonts" / std::to_string(n));
  TRY_ASSIGN(imaging::Image sheet, imaging::DecodeFile(stem + ".png"));
  TRY_ASSIGN(std::string text, base::ReadFile(stem + ".txt"));
  Font font;
  base::LineScanner lines(text, MaxMetricsLine);
  for (;;) {
    TRY_ASSIGN(auto line, lines.Next());
    if (!line) break;
    auto m = ParseMetricsLine(*line);
    // The code is checked before it is narrowed to char32_t, which could otherwise turn a huge
    // value into a valid character. The rectangle must lie inside the sheet before it is cut out,
    // and a repeated code is an error rather than an overwrite.
    if (!m || !scalarValue(m->Code) || !m->InsideSheet(sheet.Bounds()) || font.contains(char32_t(m->Code))) {
      return base::Failf("fontart: invalid metrics in %s.txt line %d", stem, lines.Line());
    }
    font[char32_t(m->Code)] = {sheet.SubImage(m->Rect()), m->OffsetX, m->OffsetY, m->Advance};
  }
  // Holds every loaded font to having both glyphs, so an empty table fails here too.
  if (!font.contains(U'?') || !font.contains(U' '))
    return base::Failf("fontart: missing fallback or space in %s", stem);
  return font;
}

}  // namespace fontart
