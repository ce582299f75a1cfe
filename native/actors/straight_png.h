// Colour masks are read with their colour and alpha kept apart: a mask
// colour is subtracted in full whatever its alpha, so the rounding of a
// premultiplied decode would change the recolouring. This decodes a PNG to
// straight 8-bit RGBA.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "internal/base/error.h"

namespace actors {

struct straightImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pix;  // width * 4 bytes a row, not premultiplied

  const uint8_t* at(size_t index) const { return pix.data() + index * 4; }
};

base::Result<straightImage> decodeStraightPNG(std::span<const uint8_t> data);
// The same into out, whose buffer is reused when it is large enough: a
// caller decoding several pictures in a row allocates once.
base::Result<> decodeStraightPNG(std::span<const uint8_t> data, straightImage& out);

}  // namespace actors
