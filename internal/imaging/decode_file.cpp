// Decoding a picture straight from a file.
#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/imaging/codec.h"

namespace imaging {

// No picture within the size limits comes near this many bytes.
constexpr uint64_t maxPictureFile = uint64_t(1) << 30;

base::Result<MutableImage> DecodeMutableFile(const std::string& path) {
  TRY_ASSIGN(std::string data, base::ReadFile(path, maxPictureFile));
  const std::span bytes(reinterpret_cast<const uint8_t*>(data.data()), data.size());
  // The read errors name the file already; the decoders know no name.
  auto named = [&](const base::Error& e) { return base::Failf("%s: %w", path, e); };
  // A PNG is decoded straight into writable pixels; the other formats are
  // copied into them.
  if (Sniff(bytes) == Format::PNG) {
    auto img = DecodeMutablePNG(bytes);
    if (!img) return named(img.error());
    return img;
  }
  auto img = Decode(bytes);
  if (!img) return named(img.error());
  return MutableImage::From(*img);
}

base::Result<Image> DecodeFile(const std::string& path) {
  TRY_ASSIGN(std::string data, base::ReadFile(path, maxPictureFile));
  // The read errors name the file already; the decoders know no name.
  auto img = Decode(std::span(reinterpret_cast<const uint8_t*>(data.data()), data.size()));
  if (!img) return base::Failf("%s: %w", path, img.error());
  return img;
}

}  // namespace imaging
