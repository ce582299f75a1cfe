// Shared by the PNG tests: files put together chunk by chunk, for inputs
// the encoder never writes.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "internal/imaging/zlib.h"

namespace imaging {

inline std::string be32(uint32_t v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }

inline std::string chunk(std::string_view type, std::string_view body) {
  std::string c = be32(uint32_t(body.size()));
  std::string tb = std::string(type) + std::string(body);
  c += tb;
  c += be32(uint32_t(crc32(0, reinterpret_cast<const Bytef*>(tb.data()), uInt(tb.size()))));
  return c;
}

inline std::string ihdr(uint32_t w, uint32_t h, int depth, int colorType, int interlace = 0) {
  return chunk("IHDR", be32(w) + be32(h) + std::string{char(depth), char(colorType), 0, 0, char(interlace)});
}

inline const std::string signature = "\x89PNG\r\n\x1a\n";

// A file of one IDAT holding raw (filter byte first on each row).
inline std::string pngFile(const std::string& header, const std::string& extra, const std::string& raw) {
  return signature + header + extra + chunk("IDAT", DeflateZlib(raw)) + chunk("IEND", "");
}

}  // namespace imaging
