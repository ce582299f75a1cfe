// A font face read by FreeType, from a file or from bytes in memory: glyph
// coverage bitmaps and the metrics that place them on a baseline. Callers
// blit the coverage their own way; nothing here knows an image type.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "internal/base/error.h"

namespace typeface {

struct Glyph {
  int width = 0;
  int rows = 0;
  int left = 0;                   // from the pen to the bitmap's first column
  int top = 0;                    // from the baseline up to the bitmap's first row
  long advance64 = 0;             // the pen's advance in 1/64 pixel
  std::vector<uint8_t> coverage;  // width * rows, 0 transparent to 255 opaque
};

class Face {
 public:
  // The bytes must outlive the face: FreeType reads them as it goes.
  static base::Result<Face> FromMemory(std::span<const unsigned char> data);
  static base::Result<Face> FromFile(const std::string& path);

  Face(Face&&) noexcept;
  Face& operator=(Face&&) noexcept;
  ~Face();

  // The em size in whole pixels; every metric below is at this size.
  base::Result<void> SetPixelSize(int pixels);
  // Whole pixels above and below the baseline (both positive).
  int Ascent() const;
  int Descent() const;
  // The pen's advance for c in 1/64 pixel, without rasterising it.
  base::Result<long> Advance64(char32_t c);
  // c rasterised with anti-aliasing; monochrome bitmaps read as 0 or 255.
  base::Result<Glyph> Render(char32_t c);

 private:
  struct state;
  explicit Face(std::unique_ptr<state> s);
  std::unique_ptr<state> s_;
};

}  // namespace typeface
