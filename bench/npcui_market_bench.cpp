// The market windows: the art preparation of buy mode over 1,000 written
// item icons (time and atlas pixels), the search popup's results over an
// index of 5,000 templates as run every frame, and one idle frame of buy
// mode (12 or 1,000 templates, 5 offers and the viewer) and of sell mode
// (200 or 1,000 carried items, ten listings, unsorted or sorted by name or
// price) with its heap allocations.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "bench/heap_count.h"
#include "native/npcui/market_windows.h"
#include "native/ui/capture.h"
#include "testkit/fixture_tree.h"
#include "testkit/glyph_font.h"
#include "testkit/png.h"
#include "testkit/tempdir.h"

namespace {

// A house of type 5 whose every item template t has the name "Objet <t>";
// templates divisible by 7 are "Épée longue <t>".
struct house {
  testkit::TempDir dir;
  npcui::UI ui;
  view::Batch b;
  online::State s;
  catalog::Catalog cat;

  explicit house(int templates, bool selling, bool icons) {
    std::string items;
    for (int t = 1; t <= templates; ++t) {
      items += std::to_string(t) + "\t5\t1\tArmes\t\t\n";
      cat.Items[t] = (t % 7 == 0 ? "Épée longue " : "Objet ") + std::to_string(t);
      if (icons) {
        testkit::WriteFile(dir.path() / "itemicons" / (std::to_string(t) + ".png"),
                           testkit::PNG(testkit::PatternImage(32, 32, uint32_t(t))));
      }
    }
    testkit::WriteEmptyNPCData(dir.path());
    testkit::WriteFile(dir.path() / "npc/items.tsv", items);
    ui.Work = dir.path();
    online::Auction& a = s.npc().Auction;
    a.Open = true;
    a.Selling = selling;
    a.Actor = -9;
    a.MaxLevel = 200;
    a.MaxItems = 10;
    a.Tax = 2;
    a.Quantities = {1, 10, 100};
    a.Types = {5};
    s.Ducats = 100000;
  }
  bool prepare() {
    b = view::Batch{};
    if (!ui.PrepareStatic(b, dir.path())) return false;
    if (!ui.PrepareDynamic(b, dir.path(), cat, s)) return false;
    testkit::StageTestFont(b, dir.path());
    return bool(b.Pack());
  }
};

void BM_MarketPrepareBuy(benchmark::State& state) {
  house h(1000, false, true);
  if (!h.ui.PrepareStatic(h.b, h.dir.path())) state.SkipWithError("static art");
  double pixels = 0;
  for (auto _ : state) {
    view::Batch b;
    // As PrepareDynamic does before it: no icon is loaded yet.
    h.ui.items.clear();
    if (!npcui::prepareAuction(h.ui, b, h.dir.path(), h.cat, h.s)) state.SkipWithError("prepare");
    state.PauseTiming();
    if (!b.Pack()) state.SkipWithError("pack");
    pixels = double(b.Atlas.Width()) * double(b.Atlas.Height());
    state.ResumeTiming();
  }
  state.counters["atlas_pixels"] = pixels;
}
BENCHMARK(BM_MarketPrepareBuy)->Unit(benchmark::kMillisecond);

void BM_MarketSearchResults(benchmark::State& state) {
  house h(5000, false, false);
  if (!h.prepare()) state.SkipWithError("prepare");
  size_t found = 0;
  for (auto _ : state) {
    found = npcui::auctionResults(h.ui, "épée longue", h.cat).size();
    benchmark::DoNotOptimize(found);
  }
  state.counters["results"] = double(found);
}
BENCHMARK(BM_MarketSearchResults)->Unit(benchmark::kMicrosecond);

// One frame of the host with the market open.
// settle runs after the first frame, which resets the windows' state.
void frames(benchmark::State& state, house& h, const std::function<void()>& settle = nullptr) {
  if (!h.prepare()) state.SkipWithError("prepare");
  window::Input in;
  in.Width = 742;
  in.Height = 557;
  in.X = 400;
  in.Y = 300;
  online::Offline offline;
  npcui::Requests server{offline, offline, offline, offline, offline, offline, offline, offline, offline, offline};
  base::FakeClock clock;
  auto frame = [&] {
    h.b.Vertices.clear();
    ui::Capture owner(in);
    ui::Frame f{in, h.s, h.b, h.cat, nullptr, ui::StageFor(in.Width, in.Height), clock.Now(), owner};
    owner.Take(&h.ui, h.ui.Wants(f));
    h.ui.Frame(f, server);
    benchmark::DoNotOptimize(h.b.Vertices.data());
  };
  frame();  // warm
  if (settle) {
    settle();
    frame();
  }
  benchheap::CountFrames(state, frame);
}

void BM_MarketBuyFrame(benchmark::State& state) {
  const int rows = int(state.range(0));
  house h(rows, false, true);
  online::Auction& a = h.s.npc().Auction;
  a.Type = 5;
  for (int t = 1; t <= rows; ++t) a.Templates.push_back(t);
  a.Template = 3;
  for (int64_t o = 1; o <= 5; ++o) a.Offers.push_back({o, "", {10 * o, 90 * o, 800 * o}});
  npcui::auctionBuy& b = h.ui.auction->state.buy;
  b.sync(a);
  b.offer = 2;
  b.lot = 1;
  b.price = 20;
  frames(state, h);
}
BENCHMARK(BM_MarketBuyFrame)->Arg(12)->Arg(1000)->ArgName("rows")->Unit(benchmark::kMicrosecond);

// Sell mode with ten listings, both columns sorted by a key: 0 none, 1 the
// name, 6 the price (the listings' own prices on the left).
void BM_MarketSellFrame(benchmark::State& state) {
  const int64_t rows = state.range(0);
  house h(int(rows), true, true);
  for (int64_t i = 1; i <= rows; ++i) h.s.Items.push_back({10000 + i, i, i, -1, ""});
  for (int64_t i = 1; i <= 10; ++i)
    h.s.npc().Auction.Listings.push_back({{20000 + i, i * 3, 1, -1, ""}, 50 * (i % 4), 24});
  frames(state, h, [&] {
    for (npcui::order& o : h.ui.trade.state.orders) o.key = state.range(1);
  });
}
BENCHMARK(BM_MarketSellFrame)
    ->ArgsProduct({{200, 1000}, {0, 1, 6}})
    ->ArgNames({"rows", "key"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
