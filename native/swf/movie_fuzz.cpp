// libFuzzer target over the movie reader: parses the input as a movie and,
// when it parses, decodes every bitmap, blends every morph and reads every
// bound, the way the renderers would.
#include <cstddef>
#include <cstdint>
#include <span>

#include "native/swf/movie.h"
#include "testkit/fuzz_coverage.h"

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
