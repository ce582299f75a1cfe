// libFuzzer target over the movie reader: parses the input as a movie and,
// when it parses, decodes every bitmap, blends every morph and reads every
// bound, the way the renderers would.
#include <cstddef>
#include <cstdint>
#include <span>

#include "native/swf/movie.h"

#if defined(__GNUC__) && !defined(__clang__)
// g++ instruments with trace-pc only, which this libFuzzer no longer reads.
// Each traced call bumps a counter picked by the caller's address, and the
// counters live in the section libFuzzer takes extra coverage from. The
// target is linked so that this definition replaces libFuzzer's own.
namespace {
constexpr size_t counterCount = 1 << 16;
}
__attribute__((section("__libfuzzer_extra_counters"), used)) uint8_t swfCoverage[counterCount];

extern "C" __attribute__((no_sanitize_address, no_sanitize_undefined)) void __sanitizer_cov_trace_pc() {
  auto pc = reinterpret_cast<uintptr_t>(__builtin_return_address(0));
  ++swfCoverage[(pc ^ (pc >> 16)) & (counterCount - 1)];
}
// g++ also traces floating-point comparisons, which libFuzzer has no use for.
extern "C" void __sanitizer_cov_trace_cmpf(float, float) {}
extern "C" void __sanitizer_cov_trace_cmpd(double, double) {}
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto movie = swf::Parse(std::span<const uint8_t>(data, size));
  if (!movie) return 0;
  for (const auto& [id, c] : movie->Characters()) {
    if (auto b = std::get_if<std::shared_ptr<const swf::Bitmap>>(&c)) {
      (void)(*b)->Image();
    } else if (auto m = std::get_if<std::shared_ptr<const swf::Morph>>(&c)) {
      (void)(*m)->At(0);
      (void)(*m)->At(40000);
    } else if (auto s = std::get_if<std::shared_ptr<const swf::Sprite>>(&c)) {
      (void)movie->TimelineBounds((*s)->Timeline);
    }
  }
  (void)movie->TimelineBounds(movie->Root);
  return 0;
}
