// The numeral font of the banner and the fight screen: the glyph sheet
// hud/Impact.png with its metrics hud/Impact.txt, at design size 64.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "internal/base/error.h"
#include "native/view/batch.h"

namespace hudart {

struct numeral {
  view::TileRef tile;
  double advance = 0;  // at design size 64
};

class Numerals {
 public:
  // Stages the glyphs in the batch; on failure the numerals stay unprepared.
  base::Result<> Prepare(view::Batch& b, const std::filesystem::path& folder);
  // Draws with the pen starting at (x, y); characters without a glyph are skipped.
  void Draw(view::Batch& b, std::string_view text, uint8_t r, uint8_t g, uint8_t bl, uint8_t a, double x, double y,
            double size) const;
  // Draws the text centred on x, its top at y; false, drawing nothing, when
  // unprepared, empty or a character has no glyph.
  bool Centered(view::Batch& b, std::string_view text, uint8_t r, uint8_t g, uint8_t bl, uint8_t a, double x, double y,
                double size) const;
  double Width(std::string_view text, double size) const;
  bool Has(std::string_view text) const;

 private:
  std::optional<std::unordered_map<char32_t, numeral>> glyphs;
};

}  // namespace hudart
