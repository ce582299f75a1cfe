// Formatting of the texts written on every status line and log line.
#include <benchmark/benchmark.h>

#include "internal/base/format.h"
#include "internal/base/utf8.h"

namespace {

// The cause is made before the loop, so a pass times only the formatting and the string it
// returns.
void BM_SprintfWrap(benchmark::State& state) {
  base::Error cause = base::Error::New("unexpected end of data");
  for (auto _ : state) {
    std::string s = base::Sprintf("%s:%d: %w", "sql/donnees/06_objets.sql", 1234, cause);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_SprintfWrap);

void BM_RuneCount(benchmark::State& state) {
  std::string text;
  // Each repeat is 16 runes in 19 bytes, as three letters take two bytes, so the text has 4,096
  // runes in 4,864 bytes.
  for (int i = 0; i < 256; ++i) text += "Fl\u00e8che de l'\u00e9t\u00e9 ";
  for (auto _ : state) benchmark::DoNotOptimize(base::RuneCount(text));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_RuneCount);

}  // namespace
