// Coverage feedback for the libFuzzer targets built with g++, which
// instruments with trace-pc only, which this libFuzzer no longer reads.
// Each traced call bumps a counter picked by the caller's address, and the
// counters live in the section libFuzzer takes extra coverage from. The
// target is linked so that this definition replaces libFuzzer's own.
// Include it in exactly one file of a fuzz target; header only, so the
// target needs no library of the test kit.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__GNUC__) && !defined(__clang__)
namespace fuzzcoverage {
inline constexpr size_t counterCount = 1 << 16;
}
__attribute__((section("__libfuzzer_extra_counters"), used)) uint8_t fuzzCoverage[fuzzcoverage::counterCount];

extern "C" __attribute__((no_sanitize_address, no_sanitize_undefined)) void __sanitizer_cov_trace_pc() {
  auto pc = reinterpret_cast<uintptr_t>(__builtin_return_address(0));
  ++fuzzCoverage[(pc ^ (pc >> 16)) & (fuzzcoverage::counterCount - 1)];
}
// g++ also traces floating-point comparisons, which libFuzzer has no use for.
extern "C" void __sanitizer_cov_trace_cmpf(float, float) {}
extern "C" void __sanitizer_cov_trace_cmpd(double, double) {}
#endif
