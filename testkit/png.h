// Pictures for tests: images with known pixels and their PNG files.
#pragma once

#include <cstdint>
#include <string>

#include "internal/imaging/image.h"

namespace testkit {

// A w x h premultiplied image at (0,0) whose pixels differ from their
// neighbours and cover opaque, translucent and fully transparent alpha;
// seed changes the pattern. Throws when the size is out of limits.
imaging::Image PatternImage(int w, int h, uint32_t seed = 1);
// A w x h image of one premultiplied colour.
imaging::Image SolidImage(int w, int h, imaging::RGBA c);
// The PNG file of an image; throws when it cannot be encoded.
std::string PNG(const imaging::Image& img);

}  // namespace testkit
