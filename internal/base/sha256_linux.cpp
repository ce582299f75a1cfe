// SHA-256 through OpenSSL's EVP interface.
#include <openssl/evp.h>

#include <cstdlib>

#include "internal/base/sha256.h"

namespace base {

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

struct Sha256::state {
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  ~state() { EVP_MD_CTX_free(ctx); }
};

Sha256::Sha256() : s_(std::make_unique<state>()) {
  check(s_->ctx && sha256Method() && EVP_DigestInit_ex2(s_->ctx, sha256Method(), nullptr) == 1);
}

Sha256::~Sha256() = default;

void Sha256::Update(std::span<const uint8_t> bytes) {
  check(EVP_DigestUpdate(s_->ctx, bytes.data(), bytes.size()) == 1);
}

std::array<uint8_t, 32> Sha256::Sum() {
  std::array<uint8_t, 32> out{};
  unsigned int n = 0;
  check(EVP_DigestFinal_ex(s_->ctx, out.data(), &n) == 1 && n == out.size());
  return out;
}

}  // namespace base
