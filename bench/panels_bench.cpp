// The character panels: PrepareStatic over an artwork folder holding every
// window picture as a 64 x 64 PNG, with a new panel each time (every data
// file read) and with one panel again and again (the data files kept per
// folder); one frame of the generic list panel over 200 inventory rows and
// of the inventory window and of the character sheet with its breakdown
// (CPU time, heap allocations and texts laid out per steady frame); the
// wrapping of a styled notice and of chat lines; the spell book in a fight,
// the creation summaries, a jobs window of 500 recipes, the recipe icons of
// a packed skill and the quest journal.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>

#include "bench/heap_count.h"
#include "bench/panels_requests.h"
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
    for (const char* name : {"StatsJob", "Inventory", "Spells"})
      tree.WriteArt(std::string("panels/") + name + ".png", png);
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

  panelbench::idleRequests r;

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
    chat.push_back({{"Bob : ", true}, {"quelqu'un veut faire le donjon des broutards ce soir vers neuf heures ?"}});
  }
  const panels::Measure regular = [&](std::string_view t) { return b.Width(t); };
  const panels::Measure bold = [&](std::string_view t) { return b.BoldWidth(t); };
  for (auto _ : state) {
    for (const auto& line : chat) benchmark::DoNotOptimize(panels::WrapNotice(line, regular, bold, 521.6));
  }
}
BENCHMARK(BM_WrapNoticeChatLines)->Unit(benchmark::kMicrosecond);

// The spell book with 30 spells and the preview open, during a fight in
// which the own fighter carries 20 buffs.
void BM_PanelsSpellBookFrame(benchmark::State& state) {
  desk d(true);
  d.p.Kind = "spells";
  d.p.last = "spells";
  d.p.types.spell = -1;
  d.state.Level = 200;
  d.state.SpellPoints = 10;
  for (int64_t id = 1; id <= 30; ++id) d.state.Spells.push_back({id, 1 + id % 5, 63});
  d.state.combat().Active = d.state.combat().Started = true;
  online::Fighter& own = d.state.combat().Fighters[d.state.Self];
  for (int64_t i = 0; i < 20; ++i) own.Buffs.push_back({.ID = 115 + i % 3, .Value = 5, .High = 0});
  d.in.X = 396 * 2 + 100;
  d.in.Y = 1114 - (557 - 29) * 2 + 200;
  run(state, d);
}
BENCHMARK(BM_PanelsSpellBookFrame);

// The creation screen's summaries of a class of 20 spells.
void BM_PanelsCreationSpells(benchmark::State& state) {
  static testkit::TempDir dir;
  static const fs::path art = [] {
    testkit::FixtureTree tree(dir.path());
    std::string spells;
    for (int id = 1; id <= 20; ++id) {
      spells += std::to_string(id) +
                "\t1\tdesc\t100,1,5,0,0,0;181,36,1,0,2,"
                "50\t\t3\t1\t5\t50\t100\tfalse\ttrue\tfalse\ttrue\t0\t2\t1\t0\t\t\t\t1\tfalse\n";
    }
    tree.WriteArt("hud/spells.tsv", spells);
    std::string effects;
    for (int id = 1; id <= 900; ++id) effects += std::to_string(id) + "\t-\t#1{~1~2 à }#2 dégâts\n";
    tree.WriteArt("hud/effects.tsv", effects);
    tree.WriteArt("panels/summons.tsv", "36\t1\tBroutard\t1\t10\t4\t3\n");
    return tree.ArtDir();
  }();
  std::map<int64_t, std::string> names;
  for (int64_t id = 1; id <= 20; ++id) names[id] = "Sort " + std::to_string(id);
  for (auto _ : state) {
    auto got = panels::CreationSpells(art, names);
    if (!got) state.SkipWithError("creation spells failed");
    benchmark::DoNotOptimize(got);
  }
}
BENCHMARK(BM_PanelsCreationSpells)->Unit(benchmark::kMicrosecond);

// A skill of 500 recipes in the jobs window, sorted by level.
void BM_PanelsJobRecipesFrame(benchmark::State& state) {
  desk d(true);
  d.p.Kind = "jobs";
  d.p.last = "jobs";
  catalog::RecipeTable table;
  for (int64_t i = 0; i < 500; ++i) {
    catalog::Recipe r{5000 + i, {}};
    for (int64_t k = 0; k <= i % 8; ++k) r.Ingredients.push_back({6000 + (i * 7 + k) % 300, int32_t(k + 1)});
    table[18].push_back(r);
    d.cat.Items[5000 + i] = "Épée numéro " + std::to_string(i);
    d.cat.ItemInfo[5000 + i] = "Niveau " + std::to_string(i % 100) + "   /   3 livres";
  }
  d.p.jobs.recipes = std::make_shared<catalog::RecipeTable>(std::move(table));
  online::Job forge;
  forge.ID = 11;
  forge.Level = 50;
  forge.Skills = {{18, {8, 0, 0, 100}}};
  d.state.Jobs = {forge};
  d.in.X = 1000;
  d.in.Y = 500;
  run(state, d);
}
BENCHMARK(BM_PanelsJobRecipesFrame);

// PrepareCharacter with the jobs window on a skill of 300 recipes of about
// 800 distinct icons: time, and the atlas area the icons take.
void BM_PanelsPrepareRecipeIcons(benchmark::State& state) {
  static testkit::TempDir dir;
  static const fs::path art = [] {
    testkit::FixtureTree tree(dir.path());
    const std::string png = testkit::PNG(testkit::SolidImage(32, 32, {90, 60, 30, 255}));
    for (int t = 1; t <= 800; ++t) tree.WriteArt("itemicons/" + std::to_string(t) + ".png", png);
    return tree.ArtDir();
  }();
  panels::Panel p;
  catalog::RecipeTable table;
  for (int64_t i = 0; i < 300; ++i) {
    catalog::Recipe r{1 + i, {}};
    for (int64_t k = 0; k < 4; ++k) r.Ingredients.push_back({301 + (i * 4 + k) % 500, 1});
    table[18].push_back(r);
  }
  p.jobs.recipes = std::make_shared<catalog::RecipeTable>(std::move(table));
  p.Kind = "jobs";
  p.jobs.skill = 18;
  online::State s;
  s.Self = 1;
  double area = 0;
  for (auto _ : state) {
    view::Batch b;
    if (!p.PrepareCharacter(b, art, s)) state.SkipWithError("prepare failed");
    state.PauseTiming();
    if (!b.Pack()) state.SkipWithError("pack failed");
    area = double(b.Atlas.Width()) * double(b.Atlas.Height());
    state.ResumeTiming();
  }
  state.counters["atlas_pixels"] = area;
  state.counters["icons"] = double(p.art.items ? p.art.items->size() : 0);
}
BENCHMARK(BM_PanelsPrepareRecipeIcons)->Unit(benchmark::kMillisecond);

// The quest journal with 100 quests and a selected quest of 30 steps.
void BM_PanelsQuestFrame(benchmark::State& state) {
  desk d(true);
  d.p.Kind = "quests";
  auto texts = std::make_shared<panels::textTable>();
  for (int64_t i = 1; i <= 100; ++i) {
    online::Quest q;
    q.ID = i;
    q.Order = i % 7;
    d.state.Quests.push_back(q);
    (*texts)["quest" + std::to_string(i)] = "La quête numéro " + std::to_string(i);
  }
  online::QuestStep step;
  step.ID = 30;
  for (int64_t i = 1; i < 30; ++i) step.Previous.push_back(i);
  for (int64_t i = 1; i <= 6; ++i) step.Objectives.push_back({i, i % 2 == 0});
  d.state.Quests[0].Steps = {step};
  (*texts)["desc30"] = "Va trouver le vieil homme au bord du lac et rapporte-lui ce qu'il a perdu.";
  d.p.texts = texts;
  d.p.journal.selected = 1;
  d.p.journal.character = 1;
  d.p.last = "quests";
  d.in.X = 600;
  d.in.Y = 500;
  run(state, d);
}
BENCHMARK(BM_PanelsQuestFrame);

}  // namespace
