// SHA-256 as the updater uses it, for chunks, files and release files:
// running digests and lower-case hex forms. The digests come from the
// system's cryptography (base/sha256.h); libsodium keeps the signatures.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "internal/base/sha256.h"

namespace clientpatch {

// Makes libsodium ready for the signature checks; cheap after the first call.
void sodiumReady();

class sha256 {
 public:
  void update(std::span<const uint8_t> bytes);
  void update(std::string_view bytes);
  // The 32 digest bytes; the digest cannot be updated afterwards.
  std::array<uint8_t, 32> sum();
  // 64 lower-case hex digits; the digest cannot be updated afterwards.
  std::string hex();

 private:
  base::Sha256 digest_;
};

std::string sha256Hex(std::span<const uint8_t> bytes);
std::string sha256Hex(std::string_view bytes);

}  // namespace clientpatch
