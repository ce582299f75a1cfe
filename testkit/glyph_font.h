// Tests only: a bitmap font with known advances in the format the interface
// fonts are read in (fonts/1 regular, fonts/2 bold: a glyph sheet and its
// metrics table), and the reader that turns a batch's glyph quads back into
// texts with their position, scale and colour.
//
// Every glyph is as wide as its advance and 16 pixels high, drawn from the
// pen with no offset, so a text of n runes at scale s covers n x advance x s
// by 16 x s from its pen. Every glyph image is distinct (the rune's bits are
// written nearly transparent into its bottom rows), so a packed atlas keeps
// one place per glyph and the reader can tell them apart.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "native/view/batch.h"

namespace testkit {

// Pen advance of every glyph, in units of the 16-pixel design.
inline constexpr double GlyphAdvance = 8;
inline constexpr double BoldGlyphAdvance = 12;

// Whether the test font has a glyph for the rune: printable ASCII, Latin-1
// from U+00A0 (· and × among them), and ’ … œ Œ €. Any other rune draws '?'.
bool TestFontHas(char32_t r);

// Writes fonts/1.png, fonts/1.txt, fonts/2.png and fonts/2.txt into the
// artwork folder; throws when they cannot be written.
void WriteTestFont(const std::filesystem::path& artDir);
// Writes the test font into artDir and stages it into the batch (before
// Pack) as its regular and bold glyphs; throws on failure.
void StageTestFont(view::Batch& b, const std::filesystem::path& artDir);

// One run of glyphs as they were drawn: the pen of the first glyph, the
// scale, the tint and the font.
struct SeenText {
  std::string Text;
  double X = 0;
  double Y = 0;
  double Scale = 0;
  view::Colour Tint;
  bool Bold = false;
};

// The glyph quads of the batch's vertices from float from on, as texts: a
// run goes on while the next glyph quad follows at the pen of the previous
// one, in the same font, scale and tint. Quads that are no glyph of the
// batch's fonts end a run.
std::vector<SeenText> ReadTexts(const view::Batch& b, size_t from = 0);
// Only the texts of ReadTexts.
std::vector<std::string> SeenStrings(const view::Batch& b, size_t from = 0);
// The first text read back (from float from on) that is exactly text.
std::optional<SeenText> FindText(const view::Batch& b, std::string_view text, size_t from = 0);

}  // namespace testkit
