// Picture decoding and inflation: the costs paid for every artwork file and
// every compressed table or movie the client reads. A 200 x 195 portrait
// (noise, which no filter compresses, and smooth art) is decoded whole and
// its pixel stream inflated alone, the bound of any decoder over zlib; the
// same decode through libspng alone for comparison.
#include <benchmark/benchmark.h>

#include "internal/imaging/codec.h"
#include "internal/imaging/png_direct.h"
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
    text +=
        "INSERT INTO `objets` VALUES (" + std::to_string(x % 100000) + ",'Objet'," + std::to_string(x >> 20) + ");\n";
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

// Argument 0: noise; 1: smooth art.
std::string portraitPNG(int64_t kind) {
  if (kind == 0) return testkit::PNG(testkit::PatternImage(200, 195, 1));
  std::vector<uint8_t> smooth;
  for (int y = 0; y < 195; ++y) {
    for (int x = 0; x < 200; ++x) smooth.insert(smooth.end(), {uint8_t(x), uint8_t(y), uint8_t(x + y), 255});
  }
  return testkit::EncodeRawPNG({200, 195, 6, 8, smooth});
}

template <base::Result<imaging::Image> (*decode)(std::span<const uint8_t>)>
void decodePortrait(benchmark::State& state) {
  const std::string png = portraitPNG(state.range(0));
  std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(png.data()), png.size());
  for (auto _ : state) {
    auto img = decode(data);
    if (!img) state.SkipWithError(img.error().Message().c_str());
    benchmark::DoNotOptimize(img);
  }
}

void BM_DecodePNGPortrait(benchmark::State& state) { decodePortrait<imaging::DecodePNG>(state); }
BENCHMARK(BM_DecodePNGPortrait)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same through libspng alone, as files the direct decoder leaves are.
void BM_DecodePNGPortraitLibspng(benchmark::State& state) { decodePortrait<imaging::DecodePNGWithLibspng>(state); }
BENCHMARK(BM_DecodePNGPortraitLibspng)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The portrait's pixel chunks joined, inflated to their 156,195 bytes.
void BM_InflatePortrait(benchmark::State& state) {
  const std::string png = portraitPNG(state.range(0));
  std::string stream;
  for (size_t at = 8; at + 12 <= png.size();) {
    const auto* p = reinterpret_cast<const uint8_t*>(png.data() + at);
    const size_t len = size_t(p[0]) << 24 | size_t(p[1]) << 16 | size_t(p[2]) << 8 | p[3];
    if (png.compare(at + 4, 4, "IDAT") == 0) stream += png.substr(at + 8, len);
    at += 12 + len;
  }
  const size_t raw = size_t(195) * (200 * 4 + 1);
  for (auto _ : state) {
    imaging::Inflated out = imaging::InflateZlib(stream, raw);
    if (out.err || out.data.size() != raw) state.SkipWithError("inflate");
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_InflatePortrait)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
