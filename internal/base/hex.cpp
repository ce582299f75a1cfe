// Hexadecimal encoding and strict decoding of byte strings.
#include "internal/base/hex.h"

#include <array>

#include "internal/base/format.h"

namespace base {
namespace {

constexpr char digits[] = "0123456789abcdef";

// The value of every byte as a digit, -1 for the others: one load a digit
// instead of three range tests.
constexpr std::array<int8_t, 256> digitValues = [] {
  std::array<int8_t, 256> t{};
  t.fill(-1);
  for (int i = 0; i < 10; ++i) t['0' + i] = int8_t(i);
  for (int i = 0; i < 6; ++i) t['a' + i] = t['A' + i] = int8_t(10 + i);
  return t;
}();

}  // namespace

int HexDigit(char c) { return digitValues[static_cast<unsigned char>(c)]; }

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
  // One pass over the pairs into a buffer sized up front: map cell texts
  // are tens of kilobytes. A stray character is reported where it stands
  // whatever the length, so the odd last digit is checked before the length.
  std::vector<uint8_t> out(s.size() / 2);
  for (size_t i = 0; i + 1 < s.size(); i += 2) {
    int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
    if ((hi | lo) < 0) {
      size_t bad = hi < 0 ? i : i + 1;
      return Failf("invalid hex digit %q at offset %d", s.substr(bad, 1), bad);
    }
    out[i / 2] = uint8_t(hi << 4 | lo);
  }
  if (s.size() % 2) {
    size_t last = s.size() - 1;
    if (HexDigit(s[last]) < 0) return Failf("invalid hex digit %q at offset %d", s.substr(last, 1), last);
    return Failf("odd length hex text (%d digits)", s.size());
  }
  return out;
}

}  // namespace base
