// A small CPU renderer for tests and tools: draws a batch's vertex list
// (eight floats a vertex: x, y, u, v, r, g, b, a; three vertices a
// triangle) from its atlas (premultiplied RGBA, rows 4 x width bytes)
// into a picture, so that what a batch draws can be looked at and compared
// without a GPU. Texels are sampled at the nearest atlas pixel, tinted (the
// tint is a premultiplied colour, as the renderer takes it) and
// blended over an opaque background (black unless given) with
// premultiplied source-over. Highlight
// markers are drawn in fixed colours, the sampled alpha kept: alpha -1
// (highlighted character) magenta, alpha -2 (highlighted object) cyan.
#pragma once

#include <cstdint>
#include <span>

#include "internal/imaging/image.h"

namespace testkit {

inline constexpr imaging::RGBA ActorMarkerColor{255, 0, 255, 255};
inline constexpr imaging::RGBA ObjectMarkerColor{0, 255, 255, 255};

// Throws when the frame size is out of the image limits.
imaging::Image RenderReference(std::span<const uint8_t> atlas, int atlasWidth, int atlasHeight,
                               std::span<const float> vertices, int width, int height,
                               imaging::RGBA background = {0, 0, 0, 255});

}  // namespace testkit
