#include "internal/clientpatch/digest.h"

#include <cstdlib>

#include "internal/base/hex.h"

namespace clientpatch {

void sodiumReady() {
  static const bool ready = sodium_init() >= 0;
  // Without a working libsodium nothing downloaded could be trusted.
  if (!ready) std::abort();
}

sha256::sha256() {
  sodiumReady();
  crypto_hash_sha256_init(&st_);
}

void sha256::update(std::span<const uint8_t> bytes) { crypto_hash_sha256_update(&st_, bytes.data(), bytes.size()); }

void sha256::update(std::string_view bytes) {
  update(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

std::string sha256::hex() {
  unsigned char out[crypto_hash_sha256_BYTES];
  crypto_hash_sha256_final(&st_, out);
  return base::HexEncode(std::string_view(reinterpret_cast<const char*>(out), sizeof out));
}

std::string sha256Hex(std::span<const uint8_t> bytes) {
  sha256 h;
  h.update(bytes);
  return h.hex();
}

std::string sha256Hex(std::string_view bytes) {
  sha256 h;
  h.update(bytes);
  return h.hex();
}

}  // namespace clientpatch
