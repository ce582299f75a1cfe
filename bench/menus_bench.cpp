// The menus' per-frame work: the key remapping every world frame runs, the
// preferences' compare-and-save when nothing changed, and one frame of the
// general, screen and key-binding pages in both passes.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "bench/heap_count.h"
#include "native/menus/menus.h"
#include "native/menus/news.h"
#include "native/ui/kit.h"
#include "testkit/glyph_font.h"
#include "testkit/tempdir.h"

namespace {

// The process's read and write system calls so far (/proc/self/io).
std::pair<int64_t, int64_t> ioCalls() {
  std::ifstream io("/proc/self/io");
  std::string key;
  int64_t value = 0, reads = 0, writes = 0;
  while (io >> key >> value) {
    if (key == "syscr:") reads = value;
    if (key == "syscw:") writes = value;
  }
  return {reads, writes};
}

// The game around the menu, offline, with the session given.
struct benchHost : menus::Host {
  void SyncDisplay() override {}
  sound::Engine* Audio() override { return nullptr; }
  menus::AudioPanel& Panel() override { return panel; }
  void Play(int64_t) override {}
  bool Online() const override { return session != nullptr; }
  bool Fighting() const override { return false; }
  bool& Grid() override { return grid; }
  bool& PreviewHidden() override { return preview; }
  bool ChatExpanded() const override { return false; }
  void ToggleChat() override {}
  int64_t& Heart() override { return heart; }
  void ApplyGeneral() override {}
  void InvalidateCache() override {}
  void Return(uint8_t) override {}
  menus::Requests* Session() override { return session; }
  uint64_t SessionIdentity() const override { return session ? 1 : 0; }
  base::Time Now() const override { return now; }
  menus::KeyBindings& Keys() override { return keys; }
  menus::KeyBindings keys;
  bool grid = false, preview = false;
  int64_t heart = 0;
  menus::AudioPanel panel;
  menus::Requests* session = nullptr;
  base::Time now{1'800'000'000'000'000'000, 0};
};

// A session holding a report list and nothing else to say.
struct heldReports : menus::Requests {
  base::Result<> RequestNews() override { return {}; }
  std::pair<std::vector<online::NewsNote>, bool> News() override { return {notes, true}; }
  base::Result<> ReportBug(std::string_view, std::string_view) override { return {}; }
  std::pair<online::BugReply, bool> BugReply() override { return {}; }
  void StopAwaitingBugReply() override {}
  base::Result<> RequestReports() override { return {}; }
  online::Reports Reports() override { return reports; }
  int64_t ReportsSeq() override { return reports.Seq; }
  base::Result<> SetReportHandled(int64_t, bool) override { return {}; }
  base::Result<> CloseReport(int64_t) override { return {}; }
  base::Result<> GotoReport(int64_t) override { return {}; }
  void UpdateNotice(std::string_view) override {}
  online::Reports reports;
  std::vector<online::NewsNote> notes;
};

// A packed batch with the test font and the kit's fallback look.
struct stagedKit {
  stagedKit() {
    testkit::StageTestFont(b, dir.path());
    ready = skins.Prepare(b, dir.path()) && b.Pack();
  }
  testkit::TempDir dir;
  view::Batch b;
  ui::kit::Skins skins;
  bool ready = false;
};

// A menu on the staged kit at a page, its host holding the given session.
struct openMenu {
  openMenu(stagedKit& staged, menus::Requests* session, int page) {
    h.session = session;
    menu.batch = &staged.b;
    menu.skins = &staged.skins;
    menu.changeMenu(page, h, keys);
  }
  benchHost h;
  menus::KeyBindings keys;
  menus::MainMenu menu;
};

// The menu's frames in both passes with the pointer resting on the page.
void menuFrames(benchmark::State& state, view::Batch& b, menus::MainMenu& menu, benchHost& h,
                menus::KeyBindings& keys) {
  window::Input in;
  in.Width = 1200;
  in.Height = 900;
  in.X = 600;
  in.Y = 400;
  // The first frame lays the page out; the idle ones after it must not.
  b.Vertices.clear();
  menu.menuInput(h, keys, in, 370, 240, 1.6);
  menu.drawMenu(h, keys, in);
  const uint64_t heap = benchheap::ThreadCount();
  for (auto _ : state) {
    b.Vertices.clear();
    menu.menuInput(h, keys, in, 370, 240, 1.6);
    menu.drawMenu(h, keys, in);
    benchmark::DoNotOptimize(b.Vertices.data());
  }
  state.counters["allocs"] = double(benchheap::ThreadCount() - heap) / double(state.iterations());
  state.counters["vertices"] = double(b.Vertices.size());
}

void BM_RemapInputThreeBindings(benchmark::State& state) {
  menus::KeyBindings keys;
  keys.assign(0, 'Y');
  keys.assign(15, 'A');
  keys.assign(menus::bindEndTurn, 'K');
  window::Input in;
  in.Pressed.Add('Y');
  in.Pressed.Add('K');
  for (auto _ : state) {
    window::Input copy = in;
    benchmark::DoNotOptimize(menus::remapPressed(keys, copy, false));
    benchmark::DoNotOptimize(copy.Pressed);
  }
}
BENCHMARK(BM_RemapInputThreeBindings);

// With no custom binding the input passes untouched: nothing is rewritten.
void BM_RemapInputNoBinding(benchmark::State& state) {
  menus::KeyBindings keys;
  window::Input in;
  in.Pressed.Add('Y');
  in.Pressed.Add('K');
  for (auto _ : state) benchmark::DoNotOptimize(menus::remapPressed(keys, in, false));
}
BENCHMARK(BM_RemapInputNoBinding);

// The screen options applied on a loop where nothing changed: no resize,
// no zoom published; the quality is handed to the renderer, which keeps
// its sampler when the quality is the one it has.
class countedTargets : public menus::ScreenTargets {
 public:
  void HidePoints(bool) override {}
  bool HasRenderer() const override { return true; }
  base::Result<> SetQuality(int) override {
    ++qualities;
    return {};
  }
  void PublishZoom(int) override { ++zooms; }
  bool HasWindow() const override { return true; }
  base::Result<> Resize(int64_t, int64_t) override {
    ++resizes;
    return {};
  }
  int64_t qualities = 0, zooms = 0, resizes = 0;
};
void BM_ApplyScreenOptionsUnchanged(benchmark::State& state) {
  menus::ScreenOptions options;
  menus::ScreenOptionsUI ui;
  countedTargets t;
  menus::ApplyScreenOptions(options, ui, t);  // the first loop applies everything
  t = countedTargets{};
  const uint64_t heap = benchheap::ThreadCount();
  for (auto _ : state) {
    menus::ApplyScreenOptions(options, ui, t);
    benchmark::DoNotOptimize(ui);
  }
  const double n = double(state.iterations());
  state.counters["allocs"] = double(benchheap::ThreadCount() - heap) / n;
  state.counters["resizes"] = double(t.resizes);
  state.counters["zooms"] = double(t.zooms);
}
BENCHMARK(BM_ApplyScreenOptionsUnchanged);

void BM_DisplaySyncUnchanged(benchmark::State& state) {
  testkit::TempDir dir;
  menus::DisplayPrefs live;
  live.grid = true;
  live.screen.Quality = "medium";
  live.bannerIllustration = "compass";
  const std::filesystem::path path = menus::DisplayFile(dir.path());
  if (!menus::SaveDisplay(path, live)) {
    state.SkipWithError("cannot write the preferences");
    return;
  }
  menus::DisplayStore store;
  store.Open(path);
  const base::Time now(1, 1);
  const uint64_t heap = benchheap::ThreadCount();
  const auto [reads, writes] = ioCalls();
  for (auto _ : state) {
    menus::DisplayPrefs snapshot = live;  // the game's snapshot of its live values
    store.Sync(snapshot, now);
  }
  const auto [reads2, writes2] = ioCalls();
  const double n = double(state.iterations());
  state.counters["allocs"] = double(benchheap::ThreadCount() - heap) / n;
  // The two counts include the one read of /proc/self/io itself.
  state.counters["io_calls"] = double((reads2 - reads) + (writes2 - writes)) / n;
}
BENCHMARK(BM_DisplaySyncUnchanged);

// An options page as the menu runs it each frame: the input pass, then the
// draw pass through the widget kit with the fallback skins.
void optionsPageFrames(benchmark::State& state, int page) {
  stagedKit staged;
  if (!staged.ready) {
    state.SkipWithError("cannot pack the batch");
    return;
  }
  view::Batch& b = staged.b;
  const ui::kit::Skins& skins = staged.skins;
  benchHost h;
  menus::KeyBindings keys;
  menus::MainMenu menu;
  menu.batch = &b;
  menu.skins = &skins;
  menu.changeMenu(page, h, keys);
  menuFrames(state, b, menu, h, keys);
}
void BM_GeneralPageFrame(benchmark::State& state) { optionsPageFrames(state, 3); }
BENCHMARK(BM_GeneralPageFrame)->Unit(benchmark::kMicrosecond);
// The screen page, and the key bindings over the general page.
void BM_ScreenPageFrame(benchmark::State& state) { optionsPageFrames(state, 5); }
BENCHMARK(BM_ScreenPageFrame)->Unit(benchmark::kMicrosecond);
void BM_BindingsPageFrame(benchmark::State& state) { optionsPageFrames(state, 6); }
BENCHMARK(BM_BindingsPageFrame)->Unit(benchmark::kMicrosecond);

// Every other page of the menu, idle: the small menu's three pages, the
// audio options without a sound engine, the exit menu, a question, the help
// and the news with 20 notes held by the session.
void BM_MenuPageFrame(benchmark::State& state) {
  stagedKit staged;
  if (!staged.ready) {
    state.SkipWithError("cannot pack the batch");
    return;
  }
  const int page = int(state.range(0));
  heldReports server;
  for (int n = 0; n < 20; ++n) {
    server.notes.push_back({"2024-03-05-note-" + std::to_string(n), "Mise à jour numéro " + std::to_string(n),
                            "## Section\n- un point de la liste\nUne ligne de texte assez longue pour passer à la "
                            "ligne au moins une fois dans la colonne.\n"});
  }
  openMenu m(staged, &server, page);
  if (page <= 2) {
    m.menu.open = true;
    m.menu.page = page;
  }
  if (page == 8) m.menu.question("Quitter", "Veux-tu vraiment quitter la partie ?", nullptr);
  m.menu.feedbackTick(m.h, m.keys, m.h.now);
  menuFrames(state, staged.b, m.menu, m.h, m.keys);
}
BENCHMARK(BM_MenuPageFrame)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(7)
    ->Arg(8)
    ->Arg(9)
    ->Arg(10)
    ->ArgName("page")
    ->Unit(benchmark::kMicrosecond);

// The news page laid out once for a list of 20 notes of 30 body lines.
void BM_NewsLayout(benchmark::State& state) {
  stagedKit staged;
  if (!staged.ready) {
    state.SkipWithError("cannot pack the batch");
    return;
  }
  view::Batch& b = staged.b;
  const ui::kit::Skins& skins = staged.skins;
  window::Input in;
  in.Width = 742;
  in.Height = 557;
  const ui::kit::Kit k = skins.kitAt(b, {0, 0, 1}, in);
  std::vector<online::NewsNote> notes;
  for (int n = 0; n < 20; ++n) {
    std::string body;
    for (int l = 0; l < 30; ++l) {
      body += l % 10 == 0  ? "## Section\n"
              : l % 3 == 0 ? "- un point de la liste des changements\n"
                           : "Une ligne de texte assez longue pour passer à la ligne "
                             "au moins une fois dans la colonne.\n";
    }
    notes.push_back({"2024-03-05-note-" + std::to_string(n), "Mise à jour numéro " + std::to_string(n), body});
  }
  menus::NewsLayout l;
  for (auto _ : state) {
    menus::layoutNews(l, notes, 400, k);
    benchmark::DoNotOptimize(l.height);
  }
  state.counters["lines"] = double(l.lines.size());
}
BENCHMARK(BM_NewsLayout)->Unit(benchmark::kMillisecond);

// The auras of 50 players in one frame at the best quality.
void BM_DrawAura50(benchmark::State& state) {
  view::Batch b;
  if (!b.Pack()) {
    state.SkipWithError("cannot pack the batch");
    return;
  }
  menus::ScreenOptions s;
  s.Quality = "best";
  int64_t ms = 0;
  for (auto _ : state) {
    b.Vertices.clear();
    ++ms;
    const base::Time now(ms * 1'000'000, ms * 1'000'000);
    for (int i = 0; i < 50; ++i) menus::DrawAura(b, s, false, false, 1 + i % 2, 20.0 * i, 300, 1.5, now);
    benchmark::DoNotOptimize(b.Vertices.data());
  }
}
BENCHMARK(BM_DrawAura50)->Unit(benchmark::kMicrosecond);

// The feedback step of a frame with 200 reports held by the session: the
// list is copied only when its sequence changes.
void BM_FeedbackTick200Reports(benchmark::State& state) {
  heldReports server;
  server.reports.Done = true;
  server.reports.Seq = 1;
  for (int i = 0; i < 200; ++i) {
    server.reports.List.push_back({i, 7411, 320, false, {}, "Bob", "Le pont s'effondre quand on le traverse."});
  }
  benchHost h;
  h.session = &server;
  menus::KeyBindings keys;
  menus::MainMenu menu;
  menu.feedbackTick(h, keys, h.now);
  const uint64_t heap = benchheap::ThreadCount();
  for (auto _ : state) menu.feedbackTick(h, keys, h.now);
  state.counters["allocs"] = double(benchheap::ThreadCount() - heap) / double(state.iterations());
}
BENCHMARK(BM_FeedbackTick200Reports)->Unit(benchmark::kMicrosecond);

// The report list of an administrator holding 200 reports, both passes a
// frame with nothing changing.
void BM_ReportsPageFrame200(benchmark::State& state) {
  stagedKit staged;
  if (!staged.ready) {
    state.SkipWithError("cannot pack the batch");
    return;
  }
  heldReports server;
  server.reports.Done = true;
  server.reports.Seq = 1;
  for (int i = 0; i < 200; ++i) {
    server.reports.List.push_back({i, 7411, 320, i % 3 == 0, {}, "Bob", "Le pont s'effondre quand on le traverse."});
  }
  openMenu m(staged, &server, 12);
  m.menu.feedbackTick(m.h, m.keys, m.h.now);
  menuFrames(state, staged.b, m.menu, m.h, m.keys);
}
BENCHMARK(BM_ReportsPageFrame200)->Unit(benchmark::kMicrosecond);

// The bug report page with a text of 1000 code points, both passes a frame.
void BM_BugPageFrame1000(benchmark::State& state) {
  stagedKit staged;
  if (!staged.ready) {
    state.SkipWithError("cannot pack the batch");
    return;
  }
  view::Batch& b = staged.b;
  const ui::kit::Skins& skins = staged.skins;
  heldReports server;
  benchHost h;
  h.session = &server;
  menus::KeyBindings keys;
  menus::MainMenu menu;
  menu.batch = &b;
  menu.skins = &skins;
  menu.changeMenu(11, h, keys);
  for (int i = 0; i < 1000; ++i) menu.feedback.text.push_back(i % 7 == 6 ? U' ' : U'é');
  menuFrames(state, b, menu, h, keys);
}
BENCHMARK(BM_BugPageFrame1000)->Unit(benchmark::kMicrosecond);

}  // namespace
