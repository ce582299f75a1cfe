// The drawing pipeline computed on the processor: what the device should
// produce for an atlas and a vertex list. Tests and benchmarks compare the
// device's frames with it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "native/gpu/atlas.h"

namespace gpu {

// Draws `vertices` over an opaque black width x height frame and returns its
// RGBA rows. The atlas holds the valid rows of an image `imageHeight` rows
// high (rows below the atlas read as transparent); `quality` picks the
// filters as the renderer's quality levels do. With `unblended`, the runs
// of opaque triangles (OpaqueRuns over the atlas's opaque pixels) replace
// what lies under them, as the renderer draws them.
std::vector<uint8_t> DrawReference(int width, int height, const Atlas& atlas, int imageHeight, int quality,
                                   std::span<const float> vertices, bool unblended = false);

}  // namespace gpu
