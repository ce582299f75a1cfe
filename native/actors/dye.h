// One pending recolouring of one pixel. Arrays of these records go to the
// renderer's recolouring pass unchanged, so the layout is seven consecutive
// little-endian 32-bit words: Index, three masks, three colours.
#pragma once

#include <bit>
#include <cstdint>
#include <type_traits>

#include "internal/imaging/image.h"

namespace actors {

struct Dye {
  // Row-major pixel index in its image (y * width + x); the renderer's
  // upload rewrites it into an atlas pixel index (view::DyeRun).
  uint32_t Index = 0;
  // Per colour layer: the mask pixel, not premultiplied, packed as
  // R + G<<8 + B<<16 + A<<24; 0 for an absent layer.
  uint32_t Mask[3] = {};
  // Per colour layer: the wanted colour R + G<<8 + B<<16; 0 for an absent layer.
  uint32_t Color[3] = {};

  // Recolours one premultiplied RGBA pixel in place; alpha is kept.
  void Apply(uint8_t* rgba) const;

  friend bool operator==(const Dye&, const Dye&) = default;
};

static_assert(sizeof(Dye) == 28 && std::is_standard_layout_v<Dye>, "seven 32-bit words a record");
static_assert(std::endian::native == std::endian::little, "records are handed over as little-endian words");

// A straight (not premultiplied) mask pixel in the packed word form.
inline uint32_t PackMask(imaging::RGBA c) {
  return uint32_t(c.R) | uint32_t(c.G) << 8 | uint32_t(c.B) << 16 | uint32_t(c.A) << 24;
}
// A colour 0xRRGGBB in the packed word form (red in the low byte).
inline uint32_t PackColor(int32_t rgb) {
  return uint32_t((rgb >> 16) & 255) | uint32_t((rgb >> 8) & 255) << 8 | uint32_t(rgb & 255) << 16;
}

}  // namespace actors
