// Hexadecimal encoding and strict decoding of byte strings.
#include "internal/base/hex.h"

#include "internal/base/format.h"

namespace base {
namespace {

constexpr char digits[] = "0123456789abcdef";

}  // namespace

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string HexEncode(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 0x0F];
  }
  return out;
}

std::string HexEncode(const std::vector<uint8_t>& bytes) {
  return HexEncode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

Result<std::vector<uint8_t>> HexDecode(std::string_view s) {
  // Digits are checked before the length so that a stray character is
  // reported where it stands, whatever the length.
  std::vector<uint8_t> out;
  out.reserve(s.size() / 2);
  for (size_t i = 0; i < s.size(); ++i) {
    if (HexDigit(s[i]) < 0) return Failf("invalid hex digit %q at offset %d", s.substr(i, 1), i);
  }
  if (s.size() % 2) return Failf("odd length hex text (%d digits)", s.size());
  for (size_t i = 0; i < s.size(); i += 2) {
    out.push_back(uint8_t(HexDigit(s[i]) << 4 | HexDigit(s[i + 1])));
  }
  return out;
}

}  // namespace base
