// Decoding a picture straight from a file.
#include "internal/base/files.h"
#include "internal/imaging/codec.h"

namespace imaging {

// No picture within the size limits comes near this many bytes.
constexpr uint64_t maxPictureFile = uint64_t(1) << 30;

base::Result<Image> DecodeFile(const std::string& path) {
  TRY_ASSIGN(std::string data, base::ReadFile(path, maxPictureFile));
  return Decode(std::span(reinterpret_cast<const uint8_t*>(data.data()), data.size()));
}

}  // namespace imaging
