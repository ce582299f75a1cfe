/*
 * Wraps a running SHA-256 digest with byte and text inputs and a hex form, and initialises
 * libsodium on demand. The one-shot helpers use a fresh digest per call.
 */
#include "internal/clientpatch/digest.h"

#include <sodium.h>

#include <cstdlib>

#include "internal/base/hex.h"

namespace clientpatch {

void sodiumReady() {
  // sodium_init returns 1 when already initialised, so only a negative result is a failure; the
  // static runs it once, even with concurrent first callers.
  static const bool ready = sodium_init() >= 0;
  // Without a working libsodium no signature could be checked.
  if (!ready) std::abort();
}

void sha256::update(std::span<const uint8_t> bytes) { digest_.Update(bytes); }

void sha256::update(std::string_view bytes) {
  update(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

std::array<uint8_t, 32> sha256::sum() { return digest_.Sum(); }

std::string sha256::hex() {
  const std::array<uint8_t, 32> d = sum();
  return base::HexEncode(std::string_view(reinterpret_cast<const char*>(d.data()), d.size()));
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
