#include "internal/clientpatch/digest.h"

#include <openssl/evp.h>
#include <sodium.h>

#include <cstdlib>

#include "internal/base/hex.h"

namespace clientpatch {

namespace {

// Fetched once: an implicit fetch on every digest would cost more than
// hashing a small chunk.
const EVP_MD* sha256Method() {
  static const EVP_MD* md = EVP_MD_fetch(nullptr, "SHA256", nullptr);
  return md;
}

// Without a working digest nothing downloaded could be checked.
void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

void sodiumReady() {
  static const bool ready = sodium_init() >= 0;
  // Without a working libsodium no signature could be checked.
  if (!ready) std::abort();
}

sha256::sha256() : ctx_(EVP_MD_CTX_new()) {
  check(ctx_ && sha256Method() && EVP_DigestInit_ex2(ctx_, sha256Method(), nullptr) == 1);
}

sha256::~sha256() { EVP_MD_CTX_free(ctx_); }

void sha256::update(std::span<const uint8_t> bytes) {
  check(EVP_DigestUpdate(ctx_, bytes.data(), bytes.size()) == 1);
}

void sha256::update(std::string_view bytes) {
  update(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

std::array<uint8_t, 32> sha256::sum() {
  std::array<uint8_t, 32> out{};
  unsigned int n = 0;
  check(EVP_DigestFinal_ex(ctx_, out.data(), &n) == 1 && n == out.size());
  return out;
}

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
