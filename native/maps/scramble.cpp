// The key is hexadecimal over a percent-encoded text; the cell text is
// hexadecimal of percent-encoded bytes XORed with the key from a start that
// depends on the key's bytes.
#include "native/maps/scramble.h"

#include <cstdint>
#include <vector>

#include "internal/base/hex.h"
#include "internal/base/url.h"

namespace maps {

base::Result<std::string> decrypt(std::string_view scrambled, std::string_view key) {
  TRY_ASSIGN(std::vector<uint8_t> keyHex, base::HexDecode(key));
  auto keyText = base::PathUnescape(std::string_view(reinterpret_cast<const char*>(keyHex.data()), keyHex.size()));
  if (!keyText || keyText->empty()) return base::Fail("invalid map key");
  const std::string& k = *keyText;
  unsigned sum = 0;
  for (unsigned char b : k) sum += b;
  size_t shift = sum % 16 * 2;

  TRY_ASSIGN(std::vector<uint8_t> data, base::HexDecode(scrambled));
  std::string plain(data.size(), '\0');
  for (size_t i = 0; i < data.size(); ++i) {
    plain[i] = char(data[i] ^ uint8_t(k[(i + shift) % k.size()]));
  }
  return base::PathUnescape(plain);
}

}  // namespace maps
