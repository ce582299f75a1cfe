// The quick bar and the party column: one frame of the bar with 24 spells
// and the extended bar, one frame of the column with eight members and a
// member's actions menu (the counter reports heap allocations an
// iteration), and the faces of eight members for a new atlas.
#include <benchmark/benchmark.h>

#include "bench/heap_count.h"
#include "native/hud/party.h"
#include "native/hud/quick_draw.h"
#include "native/menus/bindings.h"
#include "testkit/character_writer.h"
#include "testkit/fixture_tree.h"
#include "testkit/glyph_font.h"
#include "testkit/tempdir.h"

namespace {

// A w x h picture of a single colour, written pixel by pixel while the image is mutable and then
// frozen into the immutable kind that is returned.
imaging::Image solid(int w, int h) {
  auto m = imaging::MutableImage::New(base::Rectangle::Rect(0, 0, w, h));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) m->Set(x, y, {200, 120, 40, 255});
  }
  return m->Freeze();
}

void BM_DrawQuickBar24(benchmark::State& state) {
  testkit::TempDir dir;
  view::Batch b;
  testkit::StageTestFont(b, dir.path());
  // The icon joins the batch before Pack, like the font; the one reference is shared by all the
  // spells below.
  const view::TileRef icon = b.Add(solid(25, 25), 0, 0);
  if (!b.Pack()) {
    state.SkipWithError("the batch cannot be packed");
    return;
  }
  online::State s;
  std::map<int64_t, view::TileRef> spells{{0, icon}};
  catalog::Catalog cat;
  // The ID 100 + p ties three tables together: the spell in the state, its icon and its name. For
  // p = 7, spell 107 sits in slot 7 and is called "Sort numéro 7".
  for (int64_t p = 1; p <= 24; ++p) {
    s.Spells.push_back({.ID = 100 + p, .Level = 1, .Slot = p});
    spells[100 + p] = icon;
    cat.Spells[100 + p] = "Sort numéro " + std::to_string(p);
  }
  hud::QuickGestures g;
  g.wide.open = true;
  const panels::Panel panel;
  const menus::KeyBindings keys;
  // The view points into g and its keyLabel captures keys by reference, so g and keys must outlive
  // v. Here they are locals declared before it.
  const hud::QuickDrawView v{.state = s,
                             .cat = cat,
                             .layout = {.at = ui::StageFor(1200, 900), .barSize = 10, .wide = &g.wide, .live = true},
                             .wideEnabled = true,
                             .gestures = g,
                             .spells = spells,
                             .panel = panel,
                             .keyLabel = [&keys](int64_t p) { return menus::slotKey(keys, p); }};
  bool itemTab = false;
  // The pointer rests on a banner cell, whose tooltip is built every frame.
  auto once = [&] {
    b.Vertices.clear();
    hud::drawQuickBar(b, v, itemTab, 520, 60, g.tip);
  };
  // Three unmeasured frames let buffers and kept state settle, so the counter shows what a
  // repeated frame allocates and not the cost of the first.
  for (int k = 0; k < 3; ++k) once();
  const uint64_t before = benchheap::ThreadCount();
  for (auto _ : state) once();
  state.counters["allocs"] =
      benchmark::Counter(double(benchheap::ThreadCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DrawQuickBar24);

// Builds a session whose own character, ID 1, is also the first party member. Values follow the
// ID: member 3 has level 30, 53 of 100 HP and initiative 97, so initiative falls from 99 to 92
// down the list.
online::State partyOf8() {
  online::State s;
  s.Self = 1;
  s.Name = "Membre1";
  for (int64_t i = 1; i <= 8; ++i) {
    s.Party.Members.push_back({.ID = i,
                               .Level = 10 * i,
                               .Name = "Membre" + std::to_string(i),
                               .GFX = 10,
                               .HP = 50 + i,
                               .MaxHP = 100,
                               .Initiative = 100 - i});
  }
  return s;
}

void BM_DrawParty8(benchmark::State& state) {
  testkit::TempDir dir;
  view::Batch b;
  testkit::StageTestFont(b, dir.path());
  if (!b.Pack()) {
    state.SkipWithError("the batch cannot be packed");
    return;
  }
  const online::State s = partyOf8();
  hud::Party party;
  // The selection is set directly instead of through input, and nothing in the loop resets it
  // before a draw.
  party.selected = 3;
  party.menuY = 142;
  const hud::PartyContext c{.state = s, .available = true, .batch = &b};
  const ui::Stage at = ui::StageFor(1200, 900);
  auto once = [&] {
    b.Vertices.clear();
    party.Draw(b, at, c, 600, 180, 1200);
  };
  // Warm-up as in BM_DrawQuickBar24: the count is read only after these frames.
  for (int k = 0; k < 3; ++k) once();
  const uint64_t before = benchheap::ThreadCount();
  for (auto _ : state) once();
  state.counters["allocs"] =
      benchmark::Counter(double(benchheap::ThreadCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DrawParty8);

void BM_PreparePartyFaces8(benchmark::State& state) {
  testkit::TempDir dir;
  const testkit::FixtureTree tree(dir.path());
  online::State s = partyOf8();
  // Each member gets a figure of its own, 20 to 27, replacing the shared 10 from partyOf8, so
  // eight different characters have to be read. Index i holds member ID i + 1, and the files must
  // exist before the loop starts.
  for (int64_t i = 0; i < 8; ++i) {
    testkit::WriteCharacter(tree, {.gfx = int(20 + i), .walkFrames = 0, .runFrames = 0, .sitFrames = 0});
    s.Party.Members[size_t(i)].GFX = 20 + i;
  }
  for (auto _ : state) {
    // A new batch each time keeps the faces of the previous iteration from being found again. Its
    // construction and destruction are part of the measured time.
    view::Batch b;
    benchmark::DoNotOptimize(hud::preparePartyFaces(b, tree.ArtDir(), s, nullptr));
  }
}
BENCHMARK(BM_PreparePartyFaces8)->Unit(benchmark::kMillisecond);

}  // namespace
