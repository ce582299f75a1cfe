// Recolouring records as the renderer takes them: the draw batch's runs, a
// picture's own records (seven little-endian 32-bit words) and its place,
// which reach the device with atlas pixel indices.
#pragma once

#include <cstdint>
#include <span>

#include "native/actors/dye.h"
#include "native/view/atlas.h"

namespace gpu {

using Dye = actors::Dye;
using DyeRun = view::DyeRun;
static_assert(sizeof(Dye) == 28, "the device reads seven words a record");

// Recolours, in order, the pixels of a tight atlas that records with atlas
// pixel indices name; records beyond the pixel count are skipped.
void applyDyes(std::span<uint8_t> pixels, std::span<const Dye> dyes);

}  // namespace gpu
