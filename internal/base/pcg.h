// A seedable pseudo-random generator: the 128-bit permuted congruential
// generator with the "double xorshift multiply" output, and uniform draws
// below a bound without modulo bias. The sequence depends on the two seed
// words alone, so it is the same on every machine and every run.
#pragma once

#include <cstdint>

namespace base {

class PCG {
 public:
  // The state's high word is seed1, its low word seed2.
  PCG(uint64_t seed1, uint64_t seed2) { Seed(seed1, seed2); }
  void Seed(uint64_t seed1, uint64_t seed2);

  // The next 64 random bits.
  uint64_t Uint64();
  // Uniform in [0, n); 0 when n is 0 (no draw is made then).
  uint64_t Uint64N(uint64_t n);
  // Uniform in [0, n); 0 when n is 0 or less (no draw is made then).
  int IntN(int n);

 private:
  unsigned __int128 state_ = 0;
};

}  // namespace base
