// The start screens: one frame of the login form with four news rows, of
// the full server list, of the favourites and automatic pages, of the
// server dialog, of a roster page, of the deletion dialog, of the creation
// form with its class popup open and with its colour dialog open at 1484 x
// 1112 (CPU time and heap allocations per idle frame); Prepare on the demo world's start
// folder, cold (a new record and batch each time) and warm (the files in
// the page cache, as every preview rebuild finds them); and the preview
// rebuild from a key change to its adoption, with the peak memory.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <filesystem>
#include <optional>

#include "bench/heap_count.h"
#include "native/catalog/catalog.h"
#include "native/online/state.h"
#include "native/startui/startui.h"
#include "native/ui/capture.h"
#include "testkit/fixture_tree.h"
#include "testkit/runtime_writer.h"
#include "testkit/tempdir.h"
#include "tools/demoworld/demo_world.h"
#include "tools/demoworld/start.h"

namespace {

namespace fs = std::filesystem;

// The demo world's characters and start folder, written once.
const fs::path& demoArt() {
  static testkit::TempDir dir;
  static const fs::path art = [] {
    if (!demoworld::WriteCharacters(dir.path()) || !demoworld::WriteStart(dir.path())) std::abort();
    // The fonts of the runtime folder, which every preview build packs.
    testkit::WriteFonts(testkit::FixtureTree(dir.path()));
    return testkit::FixtureTree(dir.path()).ArtDir();
  }();
  return art;
}

struct screens {
  startui::UI ui;
  view::Batch b;
  online::State state;
  catalog::Catalog cat;
  base::FakeClock clock;
  window::Input in;

  screens() {
    if (!ui.Prepare(b, demoArt()) || !b.Pack()) std::abort();
    in.Width = 1484;
    in.Height = 1112;
    in.X = 900;
    in.Y = 500;
  }
  void frame() {
    b.Vertices.clear();
    ui::Capture owner(in);
    ui::Frame f{in, state, b, cat, nullptr, ui::StageFor(in.Width, in.Height), clock.Now(), owner};
    benchmark::DoNotOptimize(ui.Frame(f));
  }
};

void run(benchmark::State& state, screens& s) {
  s.frame();  // the first frame measures and wraps its texts
  const uint64_t count0 = benchheap::ThreadCount();
  const size_t layouts0 = s.ui.texts.Layouts();
  for (auto _ : state) s.frame();
  state.counters["allocations_per_frame"] = double(benchheap::ThreadCount() - count0) / double(state.iterations());
  state.counters["layouts_per_frame"] = double(s.ui.texts.Layouts() - layouts0) / double(state.iterations());
  state.counters["vertices"] = double(s.b.Vertices.size() / 8);
}

void BM_StartLoginForm(benchmark::State& state) {
  screens s;
  s.ui.Username = "voyageur";
  run(state, s);
}
BENCHMARK(BM_StartLoginForm);

std::vector<online::Host> hosts() {
  std::vector<online::Host> h;
  for (int64_t id = 1; id <= 3; ++id)
    h.push_back({.ID = id, .State = 1, .Completion = id, .Characters = 0, .CanLog = true});
  return h;
}

void BM_StartServerList(benchmark::State& state) {
  screens s;
  s.ui.Servers(hosts(), 3 * 86'400'000, "Voyageur");
  s.ui.servers.page = startui::listPage;
  s.ui.servers.allCommunities = true;
  run(state, s);
}
BENCHMARK(BM_StartServerList);

// The two other pages of the server picker: the favourite servers and the
// one chosen for the player.
void BM_StartServerPages(benchmark::State& state) {
  screens s;
  s.ui.Servers(hosts(), 3 * 86'400'000, "Voyageur");
  s.ui.servers.page = state.range(0) == 0 ? startui::favouritesPage : startui::automaticPage;
  run(state, s);
}
BENCHMARK(BM_StartServerPages)->Arg(0)->Arg(1)->ArgName("automatic");

void BM_StartServerDialog(benchmark::State& state) {
  screens s;
  s.ui.Servers(hosts(), 3 * 86'400'000, "Voyageur");
  s.ui.servers.page = startui::listPage;
  s.ui.servers.selected = 2;
  s.ui.servers.confirm = true;
  s.ui.servers.rules = true;
  run(state, s);
}
BENCHMARK(BM_StartServerDialog);

void BM_StartPrepareCold(benchmark::State& state) {
  demoArt();
  for (auto _ : state) {
    startui::UI ui;
    view::Batch b;
    benchmark::DoNotOptimize(ui.Prepare(b, demoArt()));
  }
}
BENCHMARK(BM_StartPrepareCold)->Unit(benchmark::kMillisecond);

void BM_StartPrepareWarm(benchmark::State& state) {
  // As a preview rebuild: a record that carries the banner, the class and
  // the colours, and a fresh batch.
  startui::UI first;
  view::Batch b0;
  if (!first.Prepare(b0, demoArt())) std::abort();
  for (auto _ : state) {
    startui::UI ui;
    ui.banner = first.banner;
    ui.Class = 3;
    ui.Colors = {0x336699, -1, 0xCC9933};
    view::Batch b;
    benchmark::DoNotOptimize(ui.Prepare(b, demoArt()));
  }
}
BENCHMARK(BM_StartPrepareWarm)->Unit(benchmark::kMillisecond);

// Five demo characters on one roster page; the first walks and runs.
std::vector<online::Character> roster() {
  std::vector<online::Character> out;
  int64_t id = 1;
  for (int64_t gfx : {10, 11, 20, 21, 30}) {
    online::Character c;
    c.ID = id++;
    c.GFX = gfx;
    c.Class = gfx / 10;
    c.Sex = gfx % 10;
    c.Level = 10 * id;
    c.Name = "Personnage " + std::to_string(id);
    c.Colors = {0x336699, -1, 0xCC9933};
    out.push_back(c);
  }
  return out;
}

// Takes the builds into use until the figures on screen are built.
void settle(screens& s) {
  for (int i = 0; i < 3; ++i) {
    if (std::optional<view::Batch> next = s.ui.Refresh(demoArt())) s.b = std::move(*next);
    if (!s.ui.loading) return;
    s.ui.loading->wait();
  }
}

void BM_StartRosterPage(benchmark::State& state) {
  screens s;
  s.ui.Username = "voyageur";
  s.ui.Roster(roster());
  settle(s);
  if (!s.ui.Error.empty()) state.SkipWithError(s.ui.Error.c_str());
  run(state, s);
}
BENCHMARK(BM_StartRosterPage);

// The creation form of a new account, its figure built.
void creationForm(screens& s) {
  s.ui.Roster(std::nullopt);
  s.ui.Class = 1;
  s.ui.Colors = {0x336699, -1, 0xCC9933};
  s.ui.name = "Nouvelle";
  settle(s);
}

void BM_StartCreationForm(benchmark::State& state) {
  screens s;
  creationForm(s);
  s.ui.details.page = "Sorts";
  s.ui.details.all = true;
  s.ui.details.expandAt = s.clock.Now();
  s.clock.Advance(std::chrono::seconds(1));
  s.in.X = 700;  // over the popup's spell list
  s.in.Y = 400;
  run(state, s);
}
BENCHMARK(BM_StartCreationForm);

// The deletion dialog over the roster, asking for the secret answer, a
// few runes typed.
void BM_StartDeletionDialog(benchmark::State& state) {
  screens s;
  s.ui.Roster(roster());
  settle(s);
  s.ui.remove.id = 2;
  s.ui.remove.name = "Personnage 3";
  s.ui.remove.ask = true;
  s.ui.remove.answer.Append("rep");
  s.ui.SecretQuestion = "Le nom de votre premier compagnon ?";
  run(state, s);
}
BENCHMARK(BM_StartDeletionDialog);

// The creation form's colour picker with its hexadecimal dialog open.
void BM_StartColourDialog(benchmark::State& state) {
  screens s;
  creationForm(s);
  s.ui.palette.hexOpen = true;
  s.ui.palette.hex = "3366";
  run(state, s);
}
BENCHMARK(BM_StartColourDialog);

// From a change of the page's figures (one character's colour) to the
// frame that takes the new batch into use, the walking character's
// frames included.
void BM_StartPreviewRebuild(benchmark::State& state) {
  screens s;
  s.ui.Roster(roster());
  s.ui.turn = startui::rosterTurn{.id = 1, .dir = 3, .motion = 2, .pressed = {}};
  settle(s);
  int64_t colour = 0;
  for (auto _ : state) {
    (*s.ui.Choices)[2].Colors[1] = colour++ % 2 == 0 ? 0x20A040 : 0xA02040;
    benchmark::DoNotOptimize(s.ui.Refresh(demoArt()));
    s.ui.loading->wait();
    std::optional<view::Batch> next = s.ui.Refresh(demoArt());
    if (!next) {
      state.SkipWithError("the build was not taken into use");
      break;
    }
    s.b = std::move(*next);
  }
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  state.counters["peak_rss_MiB"] = double(ru.ru_maxrss) / 1024;
  state.counters["atlas_rows"] = double(s.b.Atlas.Height());
  state.counters["walk_frames"] = double(s.ui.preview.actors[1].walk[3].size());
}
BENCHMARK(BM_StartPreviewRebuild)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
