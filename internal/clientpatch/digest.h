// SHA-256 as the updater uses it: running digests and lower-case hex forms.
#pragma once

#include <sodium.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace clientpatch {

// Makes libsodium ready; cheap after the first call.
void sodiumReady();

class sha256 {
 public:
  sha256();
  void update(std::span<const uint8_t> bytes);
  void update(std::string_view bytes);
  // 64 lower-case hex digits; the digest cannot be updated afterwards.
  std::string hex();

 private:
  crypto_hash_sha256_state st_;
};

std::string sha256Hex(std::span<const uint8_t> bytes);
std::string sha256Hex(std::string_view bytes);

}  // namespace clientpatch
