// The banner's pure pieces: spreading 50 hover labels (a busy map with the
// reveal key held) and a full chat layout of 100 wrapped messages.
#include <benchmark/benchmark.h>

#include "bench/heap_count.h"
#include "native/hud/chat_log.h"
#include "native/hud/labels.h"

namespace {

void BM_SpreadLabels50(benchmark::State& state) {
  std::vector<hud::LabelBox> boxes;
  // The steps 37 and 53 scatter the boxes without random numbers, so each run spreads the same
  // arrangement. For k = 17 the first two values are 629 % 600 = 29 and 901 % 400 = 101.
  for (int k = 0; k < 50; ++k) boxes.push_back({double((k * 37) % 600), double((k * 53) % 400), 90, 44});
  for (auto _ : state) benchmark::DoNotOptimize(hud::spreadLabels(boxes, 700, 3));
}
BENCHMARK(BM_SpreadLabels50);

void BM_ChatLayout100(benchmark::State& state) {
  // Widths come from the byte count, so no font is needed. An accented letter such as é is two
  // bytes in UTF-8 and measures 12 here, 14 in bold.
  const hud::Measure regular = [](std::string_view t) { return 6.0 * double(t.size()); };
  const hud::Measure bold = [](std::string_view t) { return 7.0 * double(t.size()); };
  online::Chat chat;
  for (int k = 0; k < 100; ++k) {
    online::Message m;
    m.Name = "Joueur" + std::to_string(k % 7);
    // Multiples of 3 get "$", the others "*": 34 and 66 of the 100 messages.
    m.Channel = k % 3 ? "*" : "$";
    m.ID = 10 + k;
    m.Text = "une ligne de discussion assez longue pour passer sur deux rangées au moins, numéro " + std::to_string(k);
    chat.Messages.push_back(m);
  }
  const catalog::Catalog cat;
  hud::ChatScroll log;
  for (auto _ : state) {
    // One log serves all iterations, so its status would otherwise carry over from one layout to
    // the next.
    log.status.clear();
    benchmark::DoNotOptimize(log.layout(chat, {}, {}, "Hors ligne", "", cat, regular, bold));
  }
}
BENCHMARK(BM_ChatLayout100)->Unit(benchmark::kMicrosecond);

void BM_ChatLayoutIdle(benchmark::State& state) {
  const hud::Measure regular = [](std::string_view t) { return 6.0 * double(t.size()); };
  online::Chat chat;
  for (int k = 0; k < 100; ++k) {
    online::Message m;
    m.Name = "Joueur";
    m.Channel = "*";
    m.Text = "ligne " + std::to_string(k);
    chat.Messages.push_back(m);
  }
  const catalog::Catalog cat;
  hud::ChatScroll log;
  // Two layouts run before the count is read, so what they allocate stays out of the counter. The
  // loop then repeats the same call on the same log with nothing changed.
  log.layout(chat, {}, {}, "Hors ligne", "", cat, regular, regular);
  log.layout(chat, {}, {}, "Hors ligne", "", cat, regular, regular);
  const uint64_t before = benchheap::ThreadCount();
  for (auto _ : state) benchmark::DoNotOptimize(log.layout(chat, {}, {}, "Hors ligne", "", cat, regular, regular));
  // kAvgIterations divides the total by the iterations: 3000 calls over 1000 iterations would
  // report 3.
  state.counters["allocs"] =
      benchmark::Counter(double(benchheap::ThreadCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ChatLayoutIdle);

}  // namespace
