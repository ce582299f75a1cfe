// SHA-256 through BCrypt. The provider is opened once (this system's
// headers have no ready-made SHA-256 handle); each digest has its own hash
// object.
#include <windows.h>
#include <bcrypt.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "internal/base/sha256.h"

namespace base {

namespace {

// Without a working digest nothing downloaded could be checked.
void check(bool ok) {
  if (!ok) std::abort();
}

BCRYPT_ALG_HANDLE provider() {
  static const BCRYPT_ALG_HANDLE alg = [] {
    BCRYPT_ALG_HANDLE h = nullptr;
    check(BCryptOpenAlgorithmProvider(&h, BCRYPT_SHA256_ALGORITHM, nullptr, 0) == 0);
    return h;
  }();
  return alg;
}

}  // namespace

struct Sha256::state {
  BCRYPT_HASH_HANDLE hash = nullptr;
  ~state() {
    if (hash) BCryptDestroyHash(hash);
  }
};

Sha256::Sha256() : s_(std::make_unique<state>()) {
  check(BCryptCreateHash(provider(), &s_->hash, nullptr, 0, nullptr, 0, 0) == 0);
}

Sha256::~Sha256() = default;

void Sha256::Update(std::span<const uint8_t> bytes) {
  // BCryptHashData takes a 32-bit length.
  while (!bytes.empty()) {
    const size_t n = std::min<size_t>(bytes.size(), ULONG_MAX);
    check(BCryptHashData(s_->hash, const_cast<PUCHAR>(bytes.data()), ULONG(n), 0) == 0);
    bytes = bytes.subspan(n);
  }
}

std::array<uint8_t, 32> Sha256::Sum() {
  std::array<uint8_t, 32> out{};
  check(BCryptFinishHash(s_->hash, out.data(), ULONG(out.size()), 0) == 0);
  return out;
}

}  // namespace base
