#include "internal/base/bytes.h"

namespace base {

void AppendLE16(std::string& out, uint16_t v) {
  out += char(v & 0xFF);
  out += char(v >> 8);
}

void AppendLE32(std::string& out, uint32_t v) {
  for (int s = 0; s < 32; s += 8) out += char((v >> s) & 0xFF);
}

void AppendBE32(std::string& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out += char((v >> s) & 0xFF);
}

void StoreLE16(std::string& buf, size_t at, uint16_t v) {
  buf[at] = char(v & 0xFF);
  buf[at + 1] = char(v >> 8);
}

void StoreLE32(std::string& buf, size_t at, uint32_t v) {
  for (int k = 0; k < 4; ++k) buf[at + size_t(k)] = char((v >> (8 * k)) & 0xFF);
}

}  // namespace base
