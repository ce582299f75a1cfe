// Frames of the exchange windows: the bank with both grids full (2 x 35
// occupied cells) and the viewer open, the shop with 200 carried items
// sorted by name, and the NPC dialog with a question and four answers:
// time and heap allocations a frame once warm.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "bench/heap_count.h"
#include "bench/npcui_requests.h"
#include "native/npcui/ui_windows.h"
#include "testkit/glyph_font.h"
#include "testkit/tempdir.h"

namespace {

// Measures single window frames over a fixed local state. Each benchmark builds a fresh fixture,
// whose constructor prepares the font and the catalog, then adds the items or texts its window
// shows and hands run a lambda that draws one frame. The state must be complete before run, which
// draws once unmeasured and then times the same call on the same canvas, UI and state, so that
// what the first frame leaves in them is there for the measured ones.
struct exchange {
  testkit::TempDir dir;
  view::Batch b;
  npcui::UI ui;
  catalog::Catalog cat;
  online::State s;
  window::Input in;
  npcbench::idleRequests server;

  exchange() {
    // Comes before Pack, which works on what the batch holds by then. The directory is a member,
    // so it lasts as long as the fixture.
    testkit::StageTestFont(b, dir.path());
    (void)b.Pack();
    in.Width = 742;
    in.Height = 557;
    // The position lies inside the 742 by 557 area and does not change, so all frames of a run get
    // the same input.
    in.X = 300;
    in.Y = 300;
    s.Name = "Alice";
    s.Ducats = 123456;
    s.Weight = 300;
    s.MaxWeight = 1000;
    const char* words[] = {"Épée", "Anneau", "Cape", "Bottes", "Amulette", "Bois", "Minerai", "Potion"};
    // Ids 1 to 400 cover those the benchmarks use: carried items up to 200, bank items 101 to 135
    // and shop offers 201 to 220.
    for (int64_t i = 1; i <= 400; ++i) {
      // The number keeps the names distinct while the eight words repeat: 1 gives "Anneau du
      // forgeron 1", 8 gives "Épée du forgeron 8" and 9 is an "Anneau" again.
      cat.Items[i] = std::string(words[i % 8]) + " du forgeron " + std::to_string(i);
      cat.ItemInfo[i] = "Niveau 12   /   3 livres";
      ui.trade.metadata[i].category = 2;
      ui.trade.metadata[i].kind = words[i % 8];
      ui.prices[i] = 10 * i;
    }
  }
  template <class F>
  void run(benchmark::State& state, F&& frame) {
    const npcui::canvas c = npcui::CanvasAt(b, &ui.skins, ui.texts, in, {0, 0, 1});
    frame(c);  // warm
    uint64_t allocations = 0;
    for (auto _ : state) {
      // Without this the vertices of all iterations would pile up in the batch. It runs before the
      // counter is read, so it is part of the time but not of the allocations.
      b.Vertices.clear();
      const uint64_t before = benchheap::ThreadCount();
      frame(c);
      allocations += benchheap::ThreadCount() - before;
    }
    // Divides the total by the iterations: 1000 allocations over 500 iterations show as 2. The
    // warm frame is not in the total.
    state.counters["allocs/frame"] = benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
  }
};

void BM_NpcBankFrame(benchmark::State& state) {
  exchange x;
  online::NPC& n = x.s.npc();
  n.Bank = true;
  for (int64_t i = 1; i <= 35; ++i) {
    x.s.Items.push_back({i, i, 1 + i % 5, -1, ""});
    // Stored ids run from 101 to 135, apart from the carried 1 to 35, so no item is in both grids.
    n.Stored.push_back({100 + i, 100 + i, 2, -1, ""});
  }
  n.Balance = 9999;
  x.ui.chosen = {1, 3, 3, false};
  x.run(state, [&](const npcui::canvas& c) { x.ui.bank(x.cat, x.server, c, x.s); });
}
BENCHMARK(BM_NpcBankFrame)->Unit(benchmark::kMicrosecond);

void BM_NpcShopFrame(benchmark::State& state) {
  exchange x;
  online::NPC& n = x.s.npc();
  n.Shop = true;
  n.hasResaleMultiplier = true;
  n.resaleMultiplier = 0.5;
  // 1 + i % 5 runs through 2, 3, 4, 5, 1 and repeats, so it is never zero.
  for (int64_t i = 1; i <= 200; ++i) x.s.Items.push_back({i, i, 1 + i % 5, -1, ""});
  for (int64_t i = 1; i <= 20; ++i) n.Offers.push_back({200 + i, ""});
  x.ui.trade.state.orders[1].pick(1);
  const online::Actor npc;
  x.run(state, [&](const npcui::canvas& c) { x.ui.shop(x.cat, x.server, "Marchand", c, x.s, npc); });
}
BENCHMARK(BM_NpcShopFrame)->Unit(benchmark::kMicrosecond);

// A barter with 200 carried items, five of them partly offered.
void BM_NpcBarterFrame(benchmark::State& state) {
  exchange x;
  online::NPC& n = x.s.npc();
  n.Barter = true;
  for (int64_t i = 1; i <= 200; ++i) x.s.Items.push_back({i, i, 1 + i % 5, -1, ""});
  // Gives items 7, 14, 21, 28 and 35, all among the carried ids; their carried entries have 3, 5,
  // 2, 4 and 1 in the third field, where these have 1.
  for (int64_t i = 1; i <= 5; ++i) n.Give.push_back({i * 7, i * 7, 1, -1, ""});
  x.run(state, [&](const npcui::canvas& c) { x.ui.barter(x.cat, x.server, "Marchand", c, x.s); });
}
BENCHMARK(BM_NpcBarterFrame)->Unit(benchmark::kMicrosecond);

void BM_NpcDialogFrame(benchmark::State& state) {
  exchange x;
  online::NPC& n = x.s.npc();
  // This number and the answer ids 1 to 4 return in the text keys q7 and a1 to a4 below, so change
  // them together.
  n.Question = 7;
  n.Params = {"Alice", "12"};
  n.Answers = {1, 2, 3, 4};
  x.ui.text["q7"] =
      "Bonjour $1, tu reviens du moulin ? Il me manque encore $2 sacs de farine pour le marché "
      "de demain, et le meunier ne répond plus à mes lettres depuis la dernière lune.";
  for (int a = 1; a <= 4; ++a) {
    x.ui.text["a" + std::to_string(a)] =
        "Une réponse assez longue pour tenir sur deux lignes du dialogue, numéro " + std::to_string(a) + ".";
  }
  const online::Actor npc;
  x.run(state, [&](const npcui::canvas& c) { x.ui.dialog(x.server, "Meunière", c, x.s, npc); });
}
BENCHMARK(BM_NpcDialogFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
