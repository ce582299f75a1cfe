// SHA-256 as the updater uses it, for chunks, files and release files:
// running digests and lower-case hex forms. The digests come from OpenSSL,
// which uses the processor's SHA instructions where it has them; libsodium
// keeps the signatures.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

struct evp_md_ctx_st;

namespace clientpatch {

// Makes libsodium ready for the signature checks; cheap after the first call.
void sodiumReady();

class sha256 {
 public:
  sha256();
  ~sha256();
  sha256(const sha256&) = delete;
  sha256& operator=(const sha256&) = delete;

  void update(std::span<const uint8_t> bytes);
  void update(std::string_view bytes);
  // The 32 digest bytes; the digest cannot be updated afterwards.
  std::array<uint8_t, 32> sum();
  // 64 lower-case hex digits; the digest cannot be updated afterwards.
  std::string hex();

 private:
  evp_md_ctx_st* ctx_;
};

std::string sha256Hex(std::span<const uint8_t> bytes);
std::string sha256Hex(std::string_view bytes);

}  // namespace clientpatch
