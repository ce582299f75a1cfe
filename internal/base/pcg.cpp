// The generator's state step, output permutation and bounded draws.
#include "internal/base/pcg.h"

namespace base {

namespace {

constexpr unsigned __int128 word128(uint64_t hi, uint64_t lo) {
  return (static_cast<unsigned __int128>(hi) << 64) | lo;
}

// The customary 128-bit LCG multiplier and increment of the PCG family.
constexpr unsigned __int128 multiplier = word128(2549297995355413924ULL, 4865540595714422341ULL);
constexpr unsigned __int128 increment = word128(6364136223846793005ULL, 1442695040888963407ULL);
// The 64-bit multiplier of the output permutation.
constexpr uint64_t cheapMultiplier = 0xda942042e4dd58b5ULL;

}  // namespace

void PCG::Seed(uint64_t seed1, uint64_t seed2) { state_ = word128(seed1, seed2); }

uint64_t PCG::Uint64() {
  state_ = state_ * multiplier + increment;
  uint64_t hi = uint64_t(state_ >> 64);
  uint64_t lo = uint64_t(state_);
  hi ^= hi >> 32;
  hi *= cheapMultiplier;
  hi ^= hi >> 48;
  hi *= lo | 1;
  return hi;
}

uint64_t PCG::Uint64N(uint64_t n) {
  if (n == 0) return 0;
  // Multiply-and-shift: the high word of x * n is uniform in [0, n) once the
  // low words that would over-represent some results are rejected.
  unsigned __int128 m = static_cast<unsigned __int128>(Uint64()) * n;
  uint64_t low = uint64_t(m);
  if (low < n) {
    uint64_t threshold = (0 - n) % n;
    while (low < threshold) {
      m = static_cast<unsigned __int128>(Uint64()) * n;
      low = uint64_t(m);
    }
  }
  return uint64_t(m >> 64);
}

int PCG::IntN(int n) {
  if (n <= 0) return 0;
  return int(Uint64N(uint64_t(n)));
}

}  // namespace base
