// The banner: one idle frame of the input cascade and the banner drawing
// on a busy state (the heart, the map information, the destination strip,
// mute marks, the raised chat, a hovered tab), the same with the emote popup
// open over a chat history the contact lists filter, the raised chat log's
// 35 rows, and the banner's share of an atlas rebuild. The counters report
// heap allocations an iteration.
#include <benchmark/benchmark.h>

#include "bench/heap_count.h"
#include "cmd/native/game.h"
#include "cmd/native/hud_cascade.h"
#include "cmd/native/hud_input.h"
#include "cmd/native/hud_screen.h"
#include "cmd/native/hud_shell.h"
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

void busy(game& g) {
  g.state.MaxHP = 380;
  g.state.HP = 212;
  g.state.Map = 10340;
  g.cat.Maps[10340] = "Vallée [3,-2]";
  g.cat.Subareas[10340] = "Clairière";
  g.state.Compass = {true, 4, 7};
  g.ui.muted[2] = g.ui.muted[5] = true;
  g.ui.chat.expanded = true;
  g.ui.draft = "une ligne en cours d'écriture";
  g.ui.heartMode = 1;
}

// Frames of the cascade and the banner drawing on an input that does not
// change, after three that settle the caches.
void idleFrames(benchmark::State& state, game& g, const window::Input& in) {
  g.prev = in;
  auto once = [&] {
    g.owner = ui::Capture(in);
    benchmark::DoNotOptimize(cascadeInput(g.cascade, in));
    g.batch.Vertices.clear();
    drawHUD(g.hudView, g.clock->Now());
  };
  for (int k = 0; k < 3; ++k) once();
  const uint64_t before = benchheap::ThreadCount();
  for (auto _ : state) once();
  state.counters["allocs"] =
      benchmark::Counter(double(benchheap::ThreadCount() - before), benchmark::Counter::kAvgIterations);
}

void BM_DrawHUDIdle(benchmark::State& state) {
  game g;
  g.opt.cache = artFolder().string();
  if (auto r = g.ui.PrepareStatic(g.batch, artFolder()); !r || !g.batch.Pack()) {
    state.SkipWithError("the banner art cannot be prepared");
    return;
  }
  busy(g);
  window::Input in;
  in.Width = 1200;
  in.Height = 900;
  in.X = 900;
  in.Y = 900 - 100;
  idleFrames(state, g, in);
}
BENCHMARK(BM_DrawHUDIdle);

// 100 lines from 20 senders, a fifth of them with an item link, and contact
// lists that hide two of the senders.
void fullChat(game& g) {
  g.cat.Items[311] = "Pain";
  for (int k = 0; k < 100; ++k) {
    online::Message m;
    m.Name = base::Sprintf("Joueur%d", k % 20);
    m.ID = 100 + k % 20;
    m.Channel = k % 5 == 0 ? "?" : "*";
    m.Text = k % 5 == 0 ? "vends \xC2\xB0"
                          "0 pas cher, venez voir au marché de la ville"
                        : base::Sprintf("message %d assez long pour passer sur deux lignes du chat de la bannière", k);
    if (k % 5 == 0) m.itemData = "311!";
    g.state.Messages.push_back(std::move(m));
  }
  for (int k = 0; k < 50; ++k) {
    g.state.Contacts.push_back(
        {k + 1, k < 2 ? "enemy" : "friend", base::Sprintf("Joueur%d", k < 2 ? k : 100 + k), false});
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
  idleFrames(state, g, in);
  if (!g.ui.popup.Open) state.SkipWithError("the popup closed");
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

void BM_PrepareHUD(benchmark::State& state) {
  game g;
  g.opt.cache = artFolder().string();
  busy(g);
  for (auto _ : state) {
    view::Batch b;
    if (auto r = addStaticHUD(g.hudView, b); !r) {
      state.SkipWithError(r.error().Message().c_str());
      return;
    }
    if (auto r = addHUD(g.hudView, b); !r) {
      state.SkipWithError(r.error().Message().c_str());
      return;
    }
    benchmark::DoNotOptimize(b);
  }
}
BENCHMARK(BM_PrepareHUD)->Unit(benchmark::kMillisecond);

}  // namespace
