// Hexadecimal encoding of bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "internal/base/error.h"

namespace base {

std::string HexEncode(std::string_view bytes);  // lower case
std::string HexEncode(const std::vector<uint8_t>& bytes);
// Either case; odd length or a bad digit is an error.
Result<std::vector<uint8_t>> HexDecode(std::string_view s);
// The value of one hexadecimal digit of either case, or -1.
int HexDigit(char c);

}  // namespace base
