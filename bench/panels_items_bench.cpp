// The item data of the character panels: the description of a 12-effect
// item string with a catalogue and the dice text, and the reading of a
// synthetic items dump of 30,000 lines (about 8 MB).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/heap_count.h"
#include "native/panels/items.h"
#include "native/panels/panels.h"
#include "testkit/sql_writer.h"
#include "testkit/tempdir.h"

namespace {

namespace fs = std::filesystem;

void BM_PanelsDescribeTwelveEffects(benchmark::State& state) {
  panels::Effects table;
  const std::pair<int64_t, std::string_view> rows[] = {
      {100, "#1{~1~2 à }#2 (dommages Neutre)"}, {97, "#1{~1~2 à }#2 (dommages Terre)"},
      {125, "+#1{~1~2 à }#2 Vitalité"},         {118, "+#1{~1~2 à }#2 Force"},
      {126, "+#1{~1~2 à }#2 Intelligence"},     {283, "Augmente les dégâts du sort #1 de #3"},
      {181, "Invoque : #3"},                    {111, "+#1{~1~2 à }#2 PA"},
      {152, "-#1{~1~2 à -}#2 Chance"},          {174, "+#1{~1~2 à }#2 Initiative"}};
  for (const auto& [id, label] : rows) table.rows[id] = {id, std::string(label), "+"};
  catalog::Catalog cat;
  cat.Spells[161] = "Flèche Magique";
  cat.Monsters[36] = "Bouftou";
  const std::string s =
      "64#3#7#0#1d5+2,61#5#a#0#1d6+4,7d#1e#32#0#1d21+29,76#a#0#0#0d0+10,7e#5#f#0#1d11+4,"
      "11b#a1#0#14#,b5#0#0#24#,6f#1#0#0#0d0+1,98#2#5#0#1d4+1,ae#c8#12c#0#1d101+199,"
      "7d#a#0#0#0d0+10,76#1#3#0#1d3+0";
  int64_t n = 0;
  const uint64_t before = benchheap::ThreadCount();
  for (auto _ : state) {
    auto out = table.describe(s, &cat, true);
    n = int64_t(out.size());
    benchmark::DoNotOptimize(out);
  }
  state.counters["rows"] = double(n);
  state.counters["allocs/op"] = benchmark::Counter(double(benchheap::ThreadCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PanelsDescribeTwelveEffects)->Unit(benchmark::kMicrosecond);

void BM_PanelsItemDump(benchmark::State& state) {
  testkit::TempDir dir;
  const fs::path file = dir.path() / "06_objets.sql";
  {
    testkit::SqlDump d;
    d.Columns("ITEM_TYPE", {"id", "name", "super", "zone"});
    d.Columns("ITEM_TEMPLATE", {"id", "type", "name", "level", "stats", "weight", "price", "conditions", "gfx"});
    for (int64_t t = 1; t <= 200; ++t) d.Row("ITEM_TYPE", {t, "Type d''objet " + std::to_string(t), t % 24, ""});
    const std::string stats = "64#3#7#0#1d5+2,7d#1e#32#0#1d21+29,76#a#0#0#0d0+10,7e#5#f#0#1d11+4,b5#0#0#24#,"
                              "6f#1#0#0#0d0+1,98#2#5#0#1d4+1,ae#c8#12c#0#1d101+199,7d#a#0#0#0d0+10";
    for (int64_t t = 1; d.LineCount() < 30000; ++t) {
      d.Row("ITEM_TEMPLATE", {t, t % 200 + 1, "Objet l'" + std::to_string(t), t % 200, stats, t % 50, t * 10,
                              "CS>10&CI<50", t});
    }
    d.Write(file);
  }
  const auto bytes = fs::file_size(file);
  size_t n = 0;
  for (auto _ : state) {
    const panels::templateTable t = panels::readItemDump(file);
    n = t.size();
    benchmark::DoNotOptimize(n);
  }
  state.counters["templates"] = double(n);
  state.counters["MB"] = double(bytes) / 1e6;
}
BENCHMARK(BM_PanelsItemDump)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
