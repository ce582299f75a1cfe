// The fight screen: one fighter thumbnail from a 60 x 90 frame and one
// monster icon fitted from 400 x 300 (µs); PrepareFighters for 16 distinct
// looks with cold and with warm caches; one frame of a started fight with
// 16 fighters (Draw, Captures and TimelineTarget), with heap allocations
// counted per frame.
#include <benchmark/benchmark.h>

#include "bench/heap_count.h"
#include "native/fightui/fight_screen.h"
#include "native/ui/stage.h"
#include "testkit/character_writer.h"
#include "testkit/fight_state.h"
#include "testkit/fight_writer.h"
#include "testkit/fixture_tree.h"
#include "testkit/png.h"
#include "testkit/tempdir.h"

namespace {

namespace fs = std::filesystem;

void BM_FightThumbnail(benchmark::State& state) {
  const imaging::Image frame = testkit::PatternImage(60, 90, 3);
  for (auto _ : state) benchmark::DoNotOptimize(fightui::thumbnail(frame, -30, -80));
}
BENCHMARK(BM_FightThumbnail)->Unit(benchmark::kMicrosecond);

void BM_FightMonsterIconFit(benchmark::State& state) {
  const imaging::Image icon = testkit::PatternImage(400, 300, 5);
  for (auto _ : state) benchmark::DoNotOptimize(fightui::fitIcon(icon));
}
BENCHMARK(BM_FightMonsterIconFit)->Unit(benchmark::kMicrosecond);

// Bodies 10 to 25 and the fight art, written once.
const fs::path& fightArt() {
  static testkit::TempDir dir;
  static const fs::path art = [] {
    testkit::FixtureTree tree(dir.path());
    testkit::WriteFightArt(tree);
    for (int gfx = 10; gfx < 26; ++gfx) {
      testkit::CharacterArt c;
      c.gfx = gfx;
      c.width = 60;
      c.height = 90;
      c.walkFrames = c.runFrames = c.sitFrames = 0;
      testkit::WriteCharacter(tree, c);
    }
    return tree.ArtDir();
  }();
  return art;
}

// A started fight of 16 fighters of 16 looks, the own fighter's turn.
online::State sixteen() {
  testkit::FightState fs;
  for (int64_t id = 1; id <= 16; ++id) fs.Fighter(id, 40, 50, id % 4 == 0 ? id - 1 : 0);
  for (auto& [id, f] : fs.state.combat().Fighters) f.GFX = 9 + id;
  fs.Spell(3, 1).OwnTurn();
  return fs.state;
}

void BM_FightPrepareFighters(benchmark::State& state) {
  const bool warm = state.range(0) != 0;
  const online::State st = sixteen();
  fightui::UI warmed;
  {
    view::Batch b;
    (void)warmed.PrepareFighters(b, fightArt(), st);
  }
  for (auto _ : state) {
    fightui::UI fresh;
    fightui::UI& u = warm ? warmed : fresh;
    view::Batch b;
    (void)u.PrepareFighters(b, fightArt(), st);
    benchmark::DoNotOptimize(b);
  }
}
BENCHMARK(BM_FightPrepareFighters)->Arg(0)->Arg(1)->ArgName("warm")->Unit(benchmark::kMillisecond);

void BM_FightFrame(benchmark::State& state) {
  const online::State st = sixteen();
  fightui::UI u;
  u.turn = 1;
  u.Selected = 3;
  view::Batch b;
  if (!u.PrepareStatic(b, fightArt()) || !u.PrepareFighters(b, fightArt(), st) || !b.Pack()) {
    state.SkipWithError("prepare failed");
    return;
  }
  const catalog::Catalog cat;
  // The pointer rests over the map: an idle frame.
  const window::Input in = testkit::PointerAt(300, -200);
  const ui::Stage at = ui::StageFor(in.Width, in.Height);
  const base::Time now = base::FakeClock().Now();
  uint64_t calls = 0, frames = 0;
  for (auto _ : state) {
    b.Vertices.clear();
    const uint64_t before = benchheap::ThreadCount();
    const bool held = u.Captures(at.X, at.Y, at.Z, in, st);
    const int64_t target = u.TimelineTarget(at.X, at.Y, at.Z, in, st.combat());
    u.Draw(b, cat, nullptr, at.X, at.Y, at.Z, in, st, now);
    calls += benchheap::ThreadCount() - before;
    ++frames;
    benchmark::DoNotOptimize(held);
    benchmark::DoNotOptimize(target);
  }
  state.counters["allocs/frame"] = double(calls) / double(frames ? frames : 1);
}
BENCHMARK(BM_FightFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
