// The character panels: PrepareStatic over an artwork folder holding every
// window picture as a 64 x 64 PNG, with a new panel each time (every data
// file read) and with one panel again and again (the data files kept per
// folder); one frame of the generic list panel over 200 inventory rows and
// of the inventory window and of the character sheet with its breakdown
// (CPU time, heap allocations and texts laid out per steady frame); the
// wrapping of a styled notice and of chat lines.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/heap_count.h"
#include "native/panels/canvas.h"
#include "native/panels/data.h"
#include "native/panels/notice.h"
#include "native/panels/panels.h"
#include "native/ui/capture.h"
#include "testkit/fixture_tree.h"
#include "testkit/png.h"
#include "testkit/tempdir.h"

namespace {

namespace fs = std::filesystem;

// Every window picture, and small data files, written once.
const fs::path& panelArt() {
  static testkit::TempDir dir;
  static const fs::path art = [] {
    testkit::FixtureTree tree(dir.path());
    const imaging::Image img = testkit::SolidImage(64, 64, {120, 90, 60, 255});
    const std::string png = testkit::PNG(img);
    for (std::string_view name : panels::backgroundNames()) tree.WriteArt("panels/" + std::string(name) + ".png", png);
    for (const char* name : {"StatsJob", "Inventory", "Spells"}) tree.WriteArt(std::string("panels/") + name + ".png", png);
    std::string spells;
    for (int id = 1; id <= 400; ++id) {
      for (int level = 1; level <= 6; ++level) {
        spells += std::to_string(id) + "\t" + std::to_string(level) +
                  "\tdesc\t100,1,5,0,0,0\t\t3\t1\t5\t50\t100\tfalse\ttrue\tfalse\ttrue\t0\t2\t1\t0\t\t\t\t1\tfalse\n";
      }
    }
    tree.WriteArt("hud/spells.tsv", spells);
    tree.WriteArt("panels/texts.tsv", "INVENTORY\tTon inventaire\n");
    return tree.ArtDir();
  }();
  return art;
}

void BM_PanelsPrepareStaticFirst(benchmark::State& state) {
  const catalog::Catalog cat;
  for (auto _ : state) {
    panels::Panel p;
    view::Batch b;
    if (!p.PrepareStatic(b, panelArt(), cat)) state.SkipWithError("prepare failed");
    benchmark::DoNotOptimize(b);
  }
}
BENCHMARK(BM_PanelsPrepareStaticFirst)->Unit(benchmark::kMillisecond);

void BM_PanelsPrepareStaticRepeated(benchmark::State& state) {
  const catalog::Catalog cat;
  panels::Panel p;
  {
    view::Batch b;
    if (!p.PrepareStatic(b, panelArt(), cat)) state.SkipWithError("prepare failed");
  }
  for (auto _ : state) {
    view::Batch b;
    if (!p.PrepareStatic(b, panelArt(), cat)) state.SkipWithError("prepare failed");
    benchmark::DoNotOptimize(b);
  }
}
BENCHMARK(BM_PanelsPrepareStaticRepeated)->Unit(benchmark::kMillisecond);

struct desk {
  panels::Panel p;
  view::Batch b;
  online::State state;
  catalog::Catalog cat;
  window::Input in;
  base::FakeClock clock;

  class none final : public panels::Requests {
   public:
    base::Result<> MoveItem(int64_t, int64_t, int64_t) override { return {}; }
    base::Result<> UseItem(int64_t) override { return {}; }
    base::Result<> DropItem(const online::Item&, int64_t) override { return {}; }
    base::Result<> BoostStat(int64_t) override { return {}; }
    base::Result<> UpgradeSpell(int64_t) override { return {}; }
    base::Result<> MoveSpell(int64_t, int64_t) override { return {}; }
    base::Result<> ResetStats() override { return {}; }
    base::Result<> DowngradeSpell(int64_t) override { return {}; }
    base::Result<> DestroyItem(const online::Item&, int64_t) override { return {}; }
    base::Result<> SetCraftPublic(bool) override { return {}; }
    base::Result<> SetJobOptions(int64_t, int64_t, int64_t) override { return {}; }
    base::Result<> RequestQuestStep(int64_t) override { return {}; }
    base::Result<> RequestQuests() override { return {}; }
  } r;

  explicit desk(bool art) {
    if (art && !p.PrepareStatic(b, panelArt(), cat)) std::abort();
    if (!b.Pack()) std::abort();
    state.Self = 1;
    state.Weight = 120;
    state.MaxWeight = 1000;
    for (int64_t i = 1; i <= 200; ++i) {
      state.Items.push_back({i, 1000 + i, i, -1, ""});
      cat.Items[1000 + i] = "Objet de l'inventaire numéro " + std::to_string(i);
      cat.ItemInfo[1000 + i] = "Niveau 12   /   3 livres";
    }
    in.Width = 1484;
    in.Height = 1114;
    in.X = 1300;
    in.Y = 500;
    p.Kind = "items";
  }
  void frame() {
    b.Vertices.clear();
    ui::Capture owner(in);
    ui::Frame f{in, state, b, cat, nullptr, ui::StageFor(in.Width, in.Height), clock.Now(), owner};
    benchmark::DoNotOptimize(p.Frame(f, r));
  }
};

void run(benchmark::State& state, desk& d) {
  d.frame();
  const uint64_t count0 = benchheap::ThreadCount();
  const size_t layouts0 = d.p.measured->Layouts();
  for (auto _ : state) d.frame();
  state.counters["allocations_per_frame"] = double(benchheap::ThreadCount() - count0) / double(state.iterations());
  state.counters["layouts_per_frame"] = double(d.p.measured->Layouts() - layouts0) / double(state.iterations());
  state.counters["vertices"] = double(d.b.Vertices.size() / 8);
}

void BM_PanelsListFrame(benchmark::State& state) {
  desk d(false);
  run(state, d);
}
BENCHMARK(BM_PanelsListFrame);

void BM_PanelsClassicFrame(benchmark::State& state) {
  desk d(true);
  run(state, d);
}
BENCHMARK(BM_PanelsClassicFrame);

// The character sheet with the breakdown open, the pointer over its rows.
void BM_PanelsSheetFrame(benchmark::State& state) {
  desk d(true);
  d.p.Kind = "stats";
  d.p.parts = true;
  d.p.last = "stats";
  d.state.Name = "Sam";
  d.state.Level = 50;
  for (size_t i = 0; i < d.state.Breakdown.size(); ++i) d.state.Breakdown[i] = {int64_t(i) * 7, 12, -3, 0};
  d.in.X = 600;
  d.in.Y = 400;
  run(state, d);
}
BENCHMARK(BM_PanelsSheetFrame);

// A 4 KB notice in runs of four styles, measured by the glyph sheet.
void BM_WrapNoticeStyled(benchmark::State& state) {
  view::Batch b;
  if (!b.Pack()) std::abort();
  std::vector<online::NoticeRun> runs;
  size_t bytes = 0;
  for (int i = 0; bytes < 4096; ++i) {
    online::NoticeRun r{"Le serveur redémarre bientôt, pensez à vous mettre à l'abri. ", i % 2 == 0, i % 3 == 0,
                        i % 5 == 0};
    bytes += r.Text.size();
    runs.push_back(std::move(r));
  }
  const panels::Measure regular = [&](std::string_view t) { return b.Width(t); };
  const panels::Measure bold = [&](std::string_view t) { return b.BoldWidth(t); };
  for (auto _ : state) benchmark::DoNotOptimize(panels::WrapNotice(runs, regular, bold, 4960.0 / 11));
}
BENCHMARK(BM_WrapNoticeStyled)->Unit(benchmark::kMicrosecond);

// 200 chat lines of two runs each, wrapped one by one at the chat's width.
void BM_WrapNoticeChatLines(benchmark::State& state) {
  view::Batch b;
  if (!b.Pack()) std::abort();
  std::vector<std::vector<online::NoticeRun>> chat;
  for (int i = 0; i < 200; ++i) {
    chat.push_back({{"Bob : ", true}, {"quelqu'un veut faire le donjon des bouftous ce soir vers neuf heures ?"}});
  }
  const panels::Measure regular = [&](std::string_view t) { return b.Width(t); };
  const panels::Measure bold = [&](std::string_view t) { return b.BoldWidth(t); };
  for (auto _ : state) {
    for (const auto& line : chat) benchmark::DoNotOptimize(panels::WrapNotice(line, regular, bold, 521.6));
  }
}
BENCHMARK(BM_WrapNoticeChatLines)->Unit(benchmark::kMicrosecond);

}  // namespace
