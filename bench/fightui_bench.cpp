// The fight screen: one fighter thumbnail from a 60 x 90 frame and one
// monster icon fitted from 400 x 300 (µs); PrepareFighters for 16 distinct
// looks with cold and with warm caches; one frame of a started fight with
// 16 fighters (Draw, Captures and TimelineTarget), with heap allocations
// counted per frame; a turn-start portrait with its three colour layers
// (200 x 195); the monster-levels table from a dump of 5,000 templates;
// one frame of the challenge column with six challenges and the viewer open;
// one frame of a 12-row results window with ten drops a row (parsed again
// every frame); one frame of the lobby window with 20 listed fights.
#include <benchmark/benchmark.h>

#include "bench/heap_count.h"
#include "native/fightui/fight_screen.h"
#include "native/ui/stage.h"
#include "testkit/character_writer.h"
#include "testkit/fight_state.h"
#include "testkit/fight_writer.h"
#include "testkit/fixture_tree.h"
#include "testkit/png.h"
#include "testkit/sql_writer.h"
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

// The static fight art, and the fighters' art of st when given, staged and packed.
bool staged(fightui::UI& u, view::Batch& b, const online::State* st) {
  return u.PrepareStatic(b, fightArt()) && (!st || u.PrepareFighters(b, fightArt(), *st)) && b.Pack();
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
  if (!staged(u, b, &st)) {
    state.SkipWithError("prepare failed");
    return;
  }
  const catalog::Catalog cat;
  // The pointer rests over the map, or over the first fighter of the
  // timeline with its tooltip: an idle frame.
  const double slot = 742 - fightui::timelineWidth(st.combat()) + 10;
  const window::Input in = state.range(0) == 0 ? testkit::PointerAt(300, -200) : testkit::PointerAt(slot, -20);
  const ui::Stage at = ui::StageFor(in.Width, in.Height);
  const base::Time now = base::FakeClock().Now();
  u.Draw(b, cat, fightui::NoRequests(), at.X, at.Y, at.Z, in, st, now);  // the first frame lays its texts out
  const size_t layouts = u.texts.Layouts();
  uint64_t calls = 0, frames = 0;
  for (auto _ : state) {
    b.Vertices.clear();
    const uint64_t before = benchheap::ThreadCount();
    const bool held = u.Captures(at.X, at.Y, at.Z, in, st);
    const int64_t target = u.TimelineTarget(at.X, at.Y, at.Z, in, st.combat());
    u.Draw(b, cat, fightui::NoRequests(), at.X, at.Y, at.Z, in, st, now);
    calls += benchheap::ThreadCount() - before;
    ++frames;
    benchmark::DoNotOptimize(held);
    benchmark::DoNotOptimize(target);
  }
  state.counters["allocs/frame"] = double(calls) / double(frames ? frames : 1);
  state.counters["layouts/frame"] = double(u.texts.Layouts() - layouts) / double(frames ? frames : 1);
}
BENCHMARK(BM_FightFrame)->Arg(0)->Arg(1)->ArgName("timeline_tip")->Unit(benchmark::kMicrosecond);

// Argument 0: a noise portrait, which no PNG filter compresses (the worst
// case: inflating it is most of the time); 1: a smooth portrait, as
// drawn art is.
void BM_FightCourseImage(benchmark::State& state) {
  static testkit::TempDir dir;
  testkit::FixtureTree tree(dir.path());
  if (state.range(0) == 0) {
    tree.WriteArt("fight/course/10.png", testkit::PNG(testkit::PatternImage(200, 195, 1)));
  } else {
    std::vector<uint8_t> smooth;
    for (int y = 0; y < 195; ++y) {
      for (int x = 0; x < 200; ++x) smooth.insert(smooth.end(), {uint8_t(x), uint8_t(y), uint8_t(x + y), 255});
    }
    tree.WriteArt("fight/course/10.png", testkit::EncodeRawPNG({200, 195, 6, 8, smooth}));
  }
  for (int i = 1; i <= 3; ++i) {
    std::vector<uint8_t> layer(size_t(200) * 195 * 4);
    for (size_t k = 0; k < layer.size(); ++k) layer[k] = uint8_t((k * 37 + size_t(i) * 11) % 256);
    tree.WriteArt("fight/course/10_" + std::to_string(i) + ".png", testkit::EncodeRawPNG({200, 195, 6, 8, layer}));
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(fightui::courseImage(tree.ArtDir(), 10, {0x102030, 0x405060, 0x708090}));
}
BENCHMARK(BM_FightCourseImage)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_FightMonsterLevels(benchmark::State& state) {
  static testkit::TempDir dir;
  testkit::SqlDump d;
  for (int id = 1; id <= 5000; ++id) {
    d.Row("MONSTER_TEMPLATE",
          {id, "Monstre", 1563, "-1,-1,-1", "1@10;20|2@10;20|3@10;20|4@10;20|5@10;20", "a", "b", "c"});
  }
  d.Write(dir.path() / "08_monstres.sql");
  for (auto _ : state) benchmark::DoNotOptimize(fightui::readMonsterLevels(dir.path() / "08_monstres.sql", {}));
}
BENCHMARK(BM_FightMonsterLevels)->Unit(benchmark::kMillisecond);

void BM_FightChallengeColumn(benchmark::State& state) {
  testkit::FightState fs;
  fs.OwnTurn();
  for (int64_t id = 1; id <= 6; ++id) {
    online::FightChallenge c;
    c.ID = id;
    c.Name = "Challenge";
    c.Description = "Tuer %1 avant la fin du tour sans subir de dégâts";
    c.Target = 1;
    c.ShowTarget = true;
    c.Completed = id % 3 == 1;
    c.Failed = id % 3 == 2;
    fs.state.combat().Challenges.push_back(c);
  }
  fightui::UI u;
  view::Batch b;
  if (!staged(u, b, nullptr)) {
    state.SkipWithError("prepare failed");
    return;
  }
  u.challengePanel.selected = 1;
  const catalog::Catalog cat;
  // The pointer over the second badge: its tooltip shows too.
  const window::Input in = testkit::PointerAt(20, -310);
  const fightui::canvas c = fightui::coords(b, in, 0, 854, 2, &u.texts);
  const base::Time now = base::FakeClock().Now();
  u.challenges(cat, fightui::NoRequests(), c, fs.state.combat(), now);  // the first frame lays its texts out
  uint64_t calls = 0, frames = 0;
  for (auto _ : state) {
    b.Vertices.clear();
    const uint64_t before = benchheap::ThreadCount();
    u.challenges(cat, fightui::NoRequests(), c, fs.state.combat(), now);
    calls += benchheap::ThreadCount() - before;
    ++frames;
  }
  state.counters["allocs/frame"] = double(calls) / double(frames ? frames : 1);
}
BENCHMARK(BM_FightChallengeColumn)->Unit(benchmark::kMicrosecond);

// Draws frames of the fight screen with no fight active and reports the
// allocations a frame.
void noFightFrames(benchmark::State& state, fightui::UI& u, view::Batch& b, const online::State& st,
                   const window::Input& in) {
  const catalog::Catalog cat;
  const ui::Stage at = ui::StageFor(in.Width, in.Height);
  const base::Time now = base::FakeClock().Now();
  u.Draw(b, cat, fightui::NoRequests(), at.X, at.Y, at.Z, in, st, now);  // the first frame lays its texts out
  const size_t layouts = u.texts.Layouts();
  uint64_t calls = 0, frames = 0;
  for (auto _ : state) {
    b.Vertices.clear();
    const uint64_t before = benchheap::ThreadCount();
    u.Draw(b, cat, fightui::NoRequests(), at.X, at.Y, at.Z, in, st, now);
    calls += benchheap::ThreadCount() - before;
    ++frames;
  }
  state.counters["allocs/frame"] = double(calls) / double(frames ? frames : 1);
  state.counters["layouts/frame"] = double(u.texts.Layouts() - layouts) / double(frames ? frames : 1);
}

void BM_FightResultsFrame(benchmark::State& state) {
  testkit::FightState fs;
  online::Combat& c = fs.state.combat();
  c.Result = "Victoire";
  c.DurationMS = 75000;
  for (int64_t id = 1; id <= 12; ++id) {
    online::Reward r;
    r.ID = id;
    r.Name = "Combattant";
    r.Won = id <= 6;
    r.Level = 50;
    r.XP = 1200;
    r.MinXP = 100;
    r.TotalXP = 150;
    r.MaxXP = 200;
    for (int k = 1; k <= 10; ++k) r.Items += (k > 1 ? "," : "") + std::to_string(k) + "~" + std::to_string(k);
    c.Rewards.push_back(r);
  }
  fightui::UI u;
  view::Batch b;
  if (!staged(u, b, &fs.state)) {
    state.SkipWithError("prepare failed");
    return;
  }
  noFightFrames(state, u, b, fs.state, testkit::PointerAt(300, -200));
}
BENCHMARK(BM_FightResultsFrame)->Unit(benchmark::kMicrosecond);

void BM_FightLobbyFrame(benchmark::State& state) {
  testkit::FightState fs;
  for (int64_t id = 1; id <= 20; ++id) {
    online::ListedFight f;
    f.ID = id;
    f.Started = id % 2 == 0;
    f.Teams[0].Leader = 100 + id;
    f.Teams[0].Count = 3;
    f.Teams[1].Leader = 200 + id;
    f.Teams[1].Count = 4;
    for (int k = 0; k < 4; ++k) f.Teams[1].Members.push_back({300 + k, 20, "Membre"});
    fs.state.lobby().Fights.push_back(f);
  }
  fightui::UI u;
  view::Batch b;
  if (!staged(u, b, nullptr)) {
    state.SkipWithError("prepare failed");
    return;
  }
  u.browser = {true, 3, 0};
  noFightFrames(state, u, b, fs.state, testkit::PointerAt(300, -300));
}
BENCHMARK(BM_FightLobbyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
