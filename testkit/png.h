// Pictures for tests: images with known pixels and their PNG files.
#pragma once

#include <cstdint>
#include <array>
#include <optional>
#include <string>
#include <vector>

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

// A PNG file of any colour model, from its raw samples: rows of w samples
// packed as the colour type and bit depth lay them out (16-bit samples big
// endian), no filter bytes. Palette files carry palette; a tRNS chunk is
// written for grey or truecolour files when trns is set (the grey level,
// or the red, green and blue of the transparent colour). filter, when set,
// is the one row filter (0 none ... 4 Paeth) every row uses. Throws when
// the file cannot be encoded.
struct RawPNG {
  int w = 0, h = 0;
  int colorType = 6;
  int bitDepth = 8;
  std::vector<uint8_t> samples;
  std::vector<std::array<uint8_t, 3>> palette = {};
  std::optional<std::array<uint16_t, 3>> trns = std::nullopt;
  std::optional<int> filter = std::nullopt;
};
std::string EncodeRawPNG(const RawPNG& p);

// The same file with its pixel stream cut into chunks of at most piece
// bytes, an empty pixel chunk first.
std::string SplitPixelChunks(const std::string& png, size_t piece);

// What libspng decodes a PNG file to, straight 8-bit RGBA with tRNS
// applied, as rows of width * 4 bytes; nullopt when it refuses the file.
std::optional<std::vector<uint8_t>> LibspngRGBA(const std::string& png);

}  // namespace testkit
