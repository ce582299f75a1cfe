// Bitmap fonts: a glyph sheet fonts/<n>.png with its metrics table
// fonts/<n>.txt in the artwork folder, read into glyph records that view
// into the decoded sheet; and the fallback glyphs drawn from the font built
// into the program, for batches that stage no bitmap font.
#pragma once

#include <filesystem>
#include <map>
#include <span>

#include "internal/base/error.h"
#include "internal/imaging/image.h"

namespace fontart {

struct Glyph {
  imaging::Image Image;  // the glyph's rectangle of the sheet, a view
  // Offset of the image's top-left corner from the pen, in drawing units.
  double X = 0;
  double Y = 0;
  double Advance = 0;  // pen move after the glyph
};

// Code point to glyph; a loaded font always holds '?' and the space.
using Font = std::map<char32_t, Glyph>;

// Font n (1 regular, 2 bold) of the artwork folder.
base::Result<Font> Load(const std::filesystem::path& folder, int n);

// The fallback glyphs for code points 32 to 255: 22 x 24 cells in opaque
// white, baseline at row 17, offset (-2, 0), advances in whole pixels.
// Rasterised once per process; the images are shared read-only.
base::Result<Font> Fallback();

// The bytes of the typeface the fallback glyphs are drawn from, for tools
// that draw glyph sheets of their own from it.
std::span<const unsigned char> FallbackFace();

}  // namespace fontart
