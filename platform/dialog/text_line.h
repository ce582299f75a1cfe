// One line of text rasterised into a coverage mask, for the static window.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "internal/base/error.h"

namespace dialog {

struct coverage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> alpha;  // width * height, 0 transparent to 255 opaque
};

// The text in the font file at pixelSize, tightly sized to a line of text;
// an error when the font cannot be read.
base::Result<coverage> rasteriseLine(const char* fontFile, std::string_view text, int pixelSize);

}  // namespace dialog
