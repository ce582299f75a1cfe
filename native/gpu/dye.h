// Recolouring records as the renderer takes them: the draw batch's own
// records (seven little-endian 32-bit words), uploaded to the device as is.
#pragma once

#include <cstdint>
#include <span>

#include "native/actors/dye.h"

namespace gpu {

using Dye = actors::Dye;
static_assert(sizeof(Dye) == 28, "the device reads seven words a record");

// Recolours, in order, the pixels of a tight atlas that the records name;
// records beyond the pixel count are skipped.
void applyDyes(std::span<uint8_t> pixels, std::span<const Dye> dyes);

}  // namespace gpu
