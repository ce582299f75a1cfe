// zlib and gzip streams.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "internal/base/error.h"

namespace imaging {

// What an inflate produced: the output so far and the error that stopped
// it (empty when the stream ended cleanly). Some readers keep partial output.
struct Inflated {
  std::string data;
  base::Error err;
};

// Inflates a zlib stream, producing at most maxOut bytes (more is an error,
// with the first maxOut bytes kept).
Inflated InflateZlib(std::span<const uint8_t> in, size_t maxOut);
Inflated InflateZlib(std::string_view in, size_t maxOut);
// Raw deflate data without the zlib header.
Inflated InflateRaw(std::span<const uint8_t> in, size_t maxOut);

std::string DeflateZlib(std::string_view in, int level = 6);

// One gzip member with a checked CRC and length trailer; bytes after the
// member are an error ("gzip: trailing data").
base::Result<std::string> Gunzip(std::string_view in, size_t maxOut);
std::string Gzip(std::string_view in, int level = 6);

}  // namespace imaging
