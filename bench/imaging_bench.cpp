// Picture decoding and inflation: the costs paid for every artwork file and
// every compressed table or movie the client reads.
#include <benchmark/benchmark.h>

#include "internal/imaging/codec.h"
#include "internal/imaging/zlib.h"
#include "testkit/png.h"

namespace {

void BM_DecodePNG512(benchmark::State& state) {
  std::string png = testkit::PNG(testkit::PatternImage(512, 512));
  std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(png.data()), png.size());
  for (auto _ : state) {
    auto img = imaging::DecodePNG(data);
    if (!img) state.SkipWithError(img.error().Message().c_str());
    benchmark::DoNotOptimize(img);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * 512 * 512);
}
BENCHMARK(BM_DecodePNG512)->Unit(benchmark::kMillisecond);

// Bytes per second counts the inflated output.
void BM_InflateZlib(benchmark::State& state) {
  std::string text;
  uint32_t x = 1;
  while (text.size() < (size_t(4) << 20)) {
    x = x * 1664525u + 1013904223u;
    text += "INSERT INTO `objets` VALUES (" + std::to_string(x % 100000) + ",'Objet'," +
            std::to_string(x >> 20) + ");\n";
  }
  std::string z = imaging::DeflateZlib(text);
  for (auto _ : state) {
    imaging::Inflated out = imaging::InflateZlib(z, text.size());
    if (out.err) state.SkipWithError(out.err.Message().c_str());
    benchmark::DoNotOptimize(out);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_InflateZlib)->Unit(benchmark::kMillisecond);

}  // namespace
