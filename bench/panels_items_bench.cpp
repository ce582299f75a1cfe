// The item data of the character panels: the description of a 12-effect
// item string with a catalogue and the dice text, the reading of a
// synthetic items dump of 30,000 lines (about 8 MB), and frames of the
// items window: 250 bag items sorted by type with a selected item of 15
// effects, the search box over 250 names with a two-word query, the chat
// item viewer over the open inventory (the copy, the window underneath and
// the viewer pane), and the inventory with a selected 20-effect item and
// its comparison box (CPU time and heap allocations per frame).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/heap_count.h"
#include "bench/panels_requests.h"
#include "internal/base/format.h"
#include "native/panels/inventory.h"
#include "native/panels/items.h"
#include "native/panels/panels.h"
#include "native/ui/capture.h"
#include "testkit/fixture_tree.h"
#include "testkit/png.h"
#include "testkit/sql_writer.h"
#include "testkit/tempdir.h"

namespace {

namespace fs = std::filesystem;

void BM_PanelsDescribeTwelveEffects(benchmark::State& state) {
  panels::Effects table;
  const std::pair<int64_t, std::string_view> rows[] = {{100, "#1{~1~2 à }#2 (dommages Neutre)"},
                                                       {97, "#1{~1~2 à }#2 (dommages Terre)"},
                                                       {125, "+#1{~1~2 à }#2 Vitalité"},
                                                       {118, "+#1{~1~2 à }#2 Force"},
                                                       {126, "+#1{~1~2 à }#2 Intelligence"},
                                                       {283, "Augmente les dégâts du sort #1 de #3"},
                                                       {181, "Invoque : #3"},
                                                       {111, "+#1{~1~2 à }#2 PA"},
                                                       {152, "-#1{~1~2 à -}#2 Chance"},
                                                       {174, "+#1{~1~2 à }#2 Initiative"}};
  for (const auto& [id, label] : rows) table.rows[id] = {id, std::string(label), "+"};
  catalog::Catalog cat;
  cat.Spells[161] = "Flèche Magique";
  cat.Monsters[36] = "Broutard";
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
  state.counters["allocs/op"] =
      benchmark::Counter(double(benchheap::ThreadCount() - before), benchmark::Counter::kAvgIterations);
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
    const std::string stats =
        "64#3#7#0#1d5+2,7d#1e#32#0#1d21+29,76#a#0#0#0d0+10,7e#5#f#0#1d11+4,b5#0#0#24#,"
        "6f#1#0#0#0d0+1,98#2#5#0#1d4+1,ae#c8#12c#0#1d101+199,7d#a#0#0#0d0+10";
    for (int64_t t = 1; d.LineCount() < 30000; ++t) {
      d.Row("ITEM_TEMPLATE",
            {t, t % 200 + 1, "Objet l'" + std::to_string(t), t % 200, stats, t % 50, t * 10, "CS>10&CI<50", t});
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

// The items window over 250 bag items on a 1484 x 1114 client.
struct itemsDesk {
  testkit::TempDir dir;
  panels::Panel p;
  view::Batch b;
  online::State state;
  catalog::Catalog cat;
  window::Input in;
  base::FakeClock clock;

  panelbench::idleRequests r;

  itemsDesk() {
    testkit::FixtureTree tree(dir.path());
    const std::string png = testkit::PNG(testkit::SolidImage(16, 16, {120, 90, 60, 255}));
    for (const char* name :
         {"Inventory", "ItemViewer", "GridHighlight", "BarLeft", "BarRight", "ScrollUp", "ScrollDown"})
      tree.WriteArt(std::string("panels/") + name + ".png", png);
    std::string effects;
    for (int id = 90; id < 130; ++id)
      effects += std::to_string(id) + "\t+\t+#1{~1~2 à }#2 Effet " + std::to_string(id) + "\n";
    tree.WriteArt("hud/effects.tsv", effects);
    if (!p.PrepareStatic(b, tree.ArtDir(), cat)) std::abort();
    if (!b.Pack()) std::abort();
    state.Self = 1;
    state.Weight = 120;
    state.MaxWeight = 1000;
    std::string fifteen;
    for (int k = 0; k < 15; ++k) fifteen += (k ? "," : "") + base::Sprintf("%x#%x#%x#0#1d5+2", 90 + k, k + 1, k + 9);
    for (int64_t i = 1; i <= 250; ++i) {
      state.Items.push_back({i, 1000 + i, i % 7 + 1, -1, i == 1 ? fifteen : ""});
      cat.Items[1000 + i] = "Objet de l'inventaire numéro " + std::to_string(i);
      cat.ItemInfo[1000 + i] = "Niveau 12   /   3 livres";
    }
    in.Width = 1484;
    in.Height = 1114;
    in.X = 1300;
    in.Y = 500;
    p.Kind = "items";
    p.Session = &r.sets;
    frame();
    p.sort.key = 3;
    p.selectedItem = 1;
  }
  void frame() {
    b.Vertices.clear();
    ui::Capture owner(in);
    ui::Frame f{in, state, b, cat, nullptr, ui::StageFor(in.Width, in.Height), clock.Now(), owner};
    benchmark::DoNotOptimize(p.Frame(f, r));
  }
};

void runItems(benchmark::State& state, itemsDesk& d) {
  d.frame();
  const uint64_t count0 = benchheap::ThreadCount();
  const size_t layouts0 = d.p.measured->Layouts();
  for (auto _ : state) d.frame();
  state.counters["allocations_per_frame"] = double(benchheap::ThreadCount() - count0) / double(state.iterations());
  state.counters["layouts_per_frame"] = double(d.p.measured->Layouts() - layouts0) / double(state.iterations());
  state.counters["vertices"] = double(d.b.Vertices.size() / 8);
}

void BM_PanelsInventoryFrame(benchmark::State& state) {
  itemsDesk d;
  runItems(state, d);
}
BENCHMARK(BM_PanelsInventoryFrame)->Unit(benchmark::kMicrosecond);

void BM_PanelsSearchFrame(benchmark::State& state) {
  itemsDesk d;
  d.p.search.open = true;
  d.p.search.query = "objet 12";
  runItems(state, d);
}
BENCHMARK(BM_PanelsSearchFrame)->Unit(benchmark::kMicrosecond);

void BM_PanelsChatViewerFrame(benchmark::State& state) {
  itemsDesk d;
  d.p.InspectChatItem({0, 1001, 1, -1, d.state.Items[0].Effects});
  runItems(state, d);
}
BENCHMARK(BM_PanelsChatViewerFrame)->Unit(benchmark::kMicrosecond);

void BM_PanelsComparisonFrame(benchmark::State& state) {
  itemsDesk d;
  // Without the items dump every template has super type 0 and no
  // position: the comparison is the worn item of the same position, which
  // the dump gives; here the box of the worn item is drawn directly.
  std::string twenty;
  for (int k = 0; k < 20; ++k) twenty += (k ? "," : "") + base::Sprintf("%x#%x#%x#0#1d5+2", 90 + k, k + 1, k + 9);
  d.state.Items[0].Effects = twenty;
  d.state.Items[1].Slot = 0;
  d.state.Items[1].Effects = twenty;
  // A frame and the two boxes a comparison draws beside the window.
  auto frame = [&] {
    d.frame();
    panels::canvas c{&d.b, -100, 50, true, &d.in, 1, 0, 0, d.p.measured.get()};
    panels::effectBox(d.p, c, 0, 8, d.state.Items[0], d.p.listed->rows[0],
                      panels::keptEffectRows(d.p, 1, twenty, false), 0);
    panels::effectBox(d.p, c, 1, 8, d.state.Items[1], d.p.listed->rows[1],
                      panels::keptEffectRows(d.p, 2, twenty, false), 212);
  };
  frame();
  const uint64_t count0 = benchheap::ThreadCount();
  const size_t layouts0 = d.p.measured->Layouts();
  for (auto _ : state) frame();
  state.counters["allocations_per_frame"] = double(benchheap::ThreadCount() - count0) / double(state.iterations());
  state.counters["layouts_per_frame"] = double(d.p.measured->Layouts() - layouts0) / double(state.iterations());
}
BENCHMARK(BM_PanelsComparisonFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
