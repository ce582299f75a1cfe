// A direct decoder for the PNG files met most: 8 bits a sample, not
// interlaced, grey, grey with alpha, truecolour or truecolour with alpha
// (grey and truecolour with or without tRNS). It checks every chunk
// checksum, inflates the pixel stream with zlib into a small reused window
// and unfilters each row straight into the picture, premultiplying or
// widening it on the way. It takes only files it can judge exactly: for
// anything else (another model, an unknown or repeated chunk, a cut or
// damaged file) it declines, and the caller decodes with libspng, whose
// verdict and error text stand. The pixels are the ones libspng gives.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "internal/imaging/codec.h"

namespace imaging {

// A file the direct decoder takes, as its chunks describe it.
struct DirectPNG {
  int Width = 0;
  int Height = 0;
  PNGSource Source;
  // The colour made transparent by tRNS (grey in [0]), when Source has one.
  uint8_t Transparent[3] = {0, 0, 0};
  // Offset of the first pixel chunk; the pixel chunks follow one another.
  size_t FirstData = 0;
};

// The layout of a file the direct decoder takes, or nullopt when it leaves
// the file to libspng. Every chunk but the pixel chunks is checksummed here;
// those are checked as they are decoded.
std::optional<DirectPNG> ParseDirectPNG(std::span<const uint8_t> data);

// Decodes the pixels of a parsed file into out, Width * Height * 4 bytes
// of packed rows, straight or premultiplied RGBA. False when the pixel data
// is damaged, cut, or longer than the picture (out is then partly written):
// the caller decodes with libspng, which names the fault.
bool DecodeDirectPNG(std::span<const uint8_t> data, const DirectPNG& png, uint8_t* out, bool premultiply);

// The decode through libspng that DecodePNG uses for every file the direct
// decoder leaves: the reference its results are held to.
base::Result<Image> DecodePNGWithLibspng(std::span<const uint8_t> data);

}  // namespace imaging
