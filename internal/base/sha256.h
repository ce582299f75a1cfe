// A running SHA-256 digest from the system's cryptography: OpenSSL on Linux
// (sha256_linux.cpp), BCrypt on Windows (sha256_windows.cpp). Both use the
// processor's SHA instructions where it has them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

namespace base {

class Sha256 {
 public:
  Sha256();
  ~Sha256();
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;

  void Update(std::span<const uint8_t> bytes);
  // The 32 digest bytes; the digest cannot be updated afterwards.
  std::array<uint8_t, 32> Sum();

 private:
  struct state;
  std::unique_ptr<state> s_;
};

}  // namespace base
