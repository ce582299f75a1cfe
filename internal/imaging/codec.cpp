// Choosing a decoder by the signature bytes of a picture.
#include "internal/imaging/codec.h"

#include <algorithm>

namespace imaging {
namespace {

// The size test comes first, so std::equal cannot run past the end of a short input. The cast lets
// a signature byte such as 0x89 match even where char is signed and holds it as a negative number.
bool hasPrefix(std::span<const uint8_t> data, std::string_view sig) {
  return data.size() >= sig.size() &&
         std::equal(sig.begin(), sig.end(), data.begin(), [](char a, uint8_t b) { return uint8_t(a) == b; });
}

}  // namespace

Format Sniff(std::span<const uint8_t> data) {
  if (hasPrefix(data, "\x89PNG\r\n\x1a\n")) return Format::PNG;
  // Two bytes settle it, so a match says nothing about the rest of the data; DecodeJPEG still has
  // to refuse a damaged file.
  if (hasPrefix(data, "\xff\xd8")) return Format::JPEG;
  if (hasPrefix(data, "GIF87a") || hasPrefix(data, "GIF89a")) return Format::GIF;
  return Format::Unknown;
}

base::Result<Image> Decode(std::span<const uint8_t> data) {
  switch (Sniff(data)) {
    case Format::PNG: return DecodePNG(data);
    case Format::JPEG: return DecodeJPEG(data);
    case Format::GIF: return DecodeGIF(data);
    case Format::Unknown: break;
  }
  return base::Fail("image: unknown format");
}

}  // namespace imaging
