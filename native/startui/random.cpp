// The process-wide random source of the start screens (the login banner,
// random colours and the dice): one generator behind a lock, shared by the
// window thread and the preview builder, seeded from the system once.
#include <mutex>
#include <random>

#include "internal/base/pcg.h"
#include "native/startui/startui.h"

namespace startui {
namespace {

struct source {
  std::mutex mu;
  base::PCG rng{0, 0};

  source() {
    std::random_device dev;
    rng.Seed(uint64_t(dev()) << 32 | dev(), uint64_t(dev()) << 32 | dev());
  }
};

// Never destroyed: a preview build may still draw while the process ends.
source& shared() {
  static source* s = new source;
  return *s;
}

}  // namespace

uint64_t randomBelow(uint64_t n) {
  source& s = shared();
  std::lock_guard lock(s.mu);
  return s.rng.Uint64N(n);
}

double randomFraction() {
  source& s = shared();
  std::lock_guard lock(s.mu);
  return double(s.rng.Uint64() >> 11) * 0x1p-53;
}

void SeedRandom(uint64_t seed1, uint64_t seed2) {
  source& s = shared();
  std::lock_guard lock(s.mu);
  s.rng.Seed(seed1, seed2);
}

}  // namespace startui
