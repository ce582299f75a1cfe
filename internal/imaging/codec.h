// Picture decoders and the PNG encoder. Every decoder reads the header,
// checks the dimensions against the limits of image.h and the data it has,
// and only then allocates. Decoded pictures are premultiplied RGBA at (0,0).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "internal/base/error.h"
#include "internal/imaging/image.h"

namespace imaging {

enum class Format { Unknown, PNG, JPEG, GIF };
// Recognises a picture by its signature bytes.
Format Sniff(std::span<const uint8_t> data);

base::Result<Image> DecodePNG(std::span<const uint8_t> data);
// The same, left writable, for a caller that changes the pixels: no copy.
base::Result<MutableImage> DecodeMutablePNG(std::span<const uint8_t> data);

// What a PNG file holds before it is decoded to RGBA: its colour type (0
// grey, 2 truecolour, 3 palette, 4 grey with alpha, 6 truecolour with
// alpha), bit depth, and whether a tRNS chunk gives it transparency.
struct PNGSource {
  int ColorType = 0;
  int BitDepth = 0;
  bool Transparency = false;
  // Eight bits a channel and an alpha of its own, or from tRNS: the file
  // decodes to straight RGBA without any conversion but the widening.
  bool StraightRGBA8() const;
};
base::Result<PNGSource> InspectPNG(std::span<const uint8_t> data);
base::Result<Image> DecodeJPEG(std::span<const uint8_t> data);
// The first frame of a GIF.
base::Result<Image> DecodeGIF(std::span<const uint8_t> data);
// Any of the three, by signature.
base::Result<Image> Decode(std::span<const uint8_t> data);
// Reads and decodes a picture file; errors are the open error, or the
// decode error after the file's name ("<path>: png: ...").
base::Result<Image> DecodeFile(const std::string& path);
// The same, left writable, for a caller that changes the pixels.
base::Result<MutableImage> DecodeMutableFile(const std::string& path);

// Encodes as 8-bit RGBA PNG (un-premultiplying the pixels).
base::Result<std::string> EncodePNG(const Image& img);

}  // namespace imaging
