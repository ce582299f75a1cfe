// The chat and the emote popup as the HUD draws them: one idle frame of the
// cascade and the banner with the popup open over a full chat history whose
// senders the contact lists filter, and the raised chat log drawn over its
// 35 rows. The counters report heap allocations an iteration.
#include <benchmark/benchmark.h>

#include "bench/heap_count.h"
#include "cmd/native/game.h"
#include "internal/base/format.h"
#include "testkit/fixture_tree.h"
#include "testkit/runtime_writer.h"
#include "testkit/tempdir.h"

namespace {

const std::filesystem::path& artFolder() {
  static testkit::TempDir dir;
  static const std::filesystem::path art = [] {
    testkit::WriteRuntime(dir.path());
    return testkit::FixtureTree(dir.path()).ArtDir();
  }();
  return art;
}

// 100 lines from 20 senders, a fifth of them with an item link, and contact
// lists that hide two of the senders.
void fullChat(game& g) {
  g.cat.Items[311] = "Pain";
  for (int k = 0; k < 100; ++k) {
    online::Message m;
    m.Name = base::Sprintf("Joueur%d", k % 20);
    m.ID = 100 + k % 20;
    m.Channel = k % 5 == 0 ? "?" : "*";
    m.Text = k % 5 == 0 ? "vends \xC2\xB0" "0 pas cher, venez voir au marché de la ville"
                        : base::Sprintf("message %d assez long pour passer sur deux lignes du chat de la bannière", k);
    if (k % 5 == 0) m.itemData = "311!";
    g.state.Messages.push_back(std::move(m));
  }
  for (int k = 0; k < 50; ++k) {
    g.state.Contacts.push_back({k + 1, k < 2 ? "enemy" : "friend", base::Sprintf("Joueur%d", k < 2 ? k : 100 + k), false});
  }
}

base::Result<> prepared(game& g) {
  g.opt.cache = artFolder().string();
  TRY(g.ui.PrepareStatic(g.batch, artFolder()));
  TRY(g.ui.popup.Prepare(g.batch, artFolder()));
  return g.batch.Pack();
}

void BM_DrawHUDIdleEmotePopup(benchmark::State& state) {
  game g;
  if (auto r = prepared(g); !r) {
    state.SkipWithError(r.error().Message().c_str());
    return;
  }
  fullChat(g);
  g.ui.popup.Open = true;
  g.state.Emotes = 0x14FFFF;
  window::Input in;
  in.Width = 1200;
  in.Height = 900;
  // Over the popup's panel, on no cell.
  in.X = 600;
  in.Y = 900 - 130 * 900 / 557 - 10;
  g.prev = in;
  auto once = [&] {
    g.owner = ui::Capture(in);
    benchmark::DoNotOptimize(g.input(in));
    g.batch.Vertices.clear();
    g.drawHUD(g.clock->Now());
  };
  for (int k = 0; k < 3; ++k) once();
  if (!g.ui.popup.Open) state.SkipWithError("the popup closed");
  const uint64_t before = benchheap::ThreadCount();
  for (auto _ : state) once();
  state.counters["allocs"] =
      benchmark::Counter(double(benchheap::ThreadCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DrawHUDIdleEmotePopup);

void BM_DrawChatScrollRaised(benchmark::State& state) {
  game g;
  if (auto r = prepared(g); !r) {
    state.SkipWithError(r.error().Message().c_str());
    return;
  }
  fullChat(g);
  g.state.Contacts.clear();
  g.ui.chat.resize(true);
  const panels::Measure regular = [&g](std::string_view t) { return g.batch.Width(t); };
  const panels::Measure bold = [&g](std::string_view t) { return g.batch.BoldWidth(t); };
  g.ui.chat.layout(g.state.chat(), g.ui.muted, {}, "Bienvenue", "", g.cat, regular, bold);
  if (g.ui.chat.rows.size() < 35) state.SkipWithError("fewer than 35 rows");
  const uint64_t before = benchheap::ThreadCount();
  for (auto _ : state) {
    g.batch.Vertices.clear();
    g.ui.chat.draw(g.batch, 0, 400, 1, 60, -200, "Moi");
  }
  state.counters["allocs"] =
      benchmark::Counter(double(benchheap::ThreadCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DrawChatScrollRaised)->Unit(benchmark::kMicrosecond);

}  // namespace
