// The NPC windows and the widget kit: the NPC data index over synthetic
// dumps (a 50,000-row object dump, a large NPC dump and dialog table), the
// label cuts and wraps of list-row texts, NeedsPack on a busy map with a
// bank open (time and heap allocations a call), and the stage mapping and
// clipping of a few thousand vertices.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/heap_count.h"
#include "native/npcui/ui_windows.h"
#include "native/ui/text.h"
#include "testkit/fixture_tree.h"
#include "testkit/glyph_font.h"
#include "testkit/tempdir.h"

namespace {

namespace fs = std::filesystem;

// The folder of written dump files and their joint size, from which BM_NpcIndex derives its
// throughput. The folder belongs to the TempDir member, so the paths hold only while this object
// lives.
struct dumps {
  testkit::TempDir dir;
  uint64_t bytes = 0;
};

// Builds the dumps on the first call and hands the same object to later ones, so the cost of
// writing them stays out of the timed loop.
const dumps& npcDumps() {
  static dumps d;
  // A static initialiser runs once, which is all this flag is for. It has to follow d, because the
  // lambda writes into d's folder and sets its size.
  static const bool written = [] {
    std::string objects, npcs, dialog;
    for (int i = 1; i <= 50000; ++i) {
      // The doubled quote in d''essai is SQL's escape for one apostrophe, so a reader of these
      // rows meets an escaped quote inside a text as well as a NULL column.
      objects += "INSERT INTO `item_template` VALUES (" + std::to_string(i) + ", 3, 'Objet d''essai numéro " +
                 std::to_string(i) + "', 12, 'Une description assez longue pour ressembler aux vraies', 40, NULL, " +
                 std::to_string(i * 7) + ", '96#1#a#0#1d10+0', 0, '', 0);\n";
    }
    for (int i = 1; i <= 5000; ++i) {
      // Every third row carries NULL instead of the quoted list: 1,666 of the 5,000.
      npcs += "INSERT INTO `NPC_TEMPLATE` VALUES (" + std::to_string(i) + ", 9000, 100, 100, -1, -1, -1, '0,0,0,0', " +
              (i % 3 ? "'1,2,3,4,5,6,7,8');\n" : "NULL);\n");
      if (i % 5 == 0)
        npcs += "INSERT INTO `NPC_EXCHANGE` VALUES (" + std::to_string(i) + ", " + std::to_string(i) + ", '1;2');\n";
    }
    for (int i = 1; i <= 20000; ++i) {
      // The escaped backslash puts a literal backslash and n into the text, so a question stays on
      // one line of the file; only the last newline ends the row. With the answers this makes
      // 40,000 rows.
      dialog += "q\t" + std::to_string(i) + "\tBonjour, voyageur. Que puis-je faire pour toi ?\\nReviens plus tard.\n";
      dialog += "a\t" + std::to_string(i) + "\tJe voudrais acheter quelque chose.\n";
    }
    testkit::WriteFile(d.dir.path() / "sql/donnees/06_objets.sql", objects);
    testkit::WriteFile(d.dir.path() / "sql/donnees/07_pnj.sql", npcs);
    testkit::WriteFile(d.dir.path() / "npc/dialog.tsv", dialog);
    d.bytes = objects.size() + npcs.size() + dialog.size();
    return true;
  }();
  (void)written;
  return d;
}

void BM_NpcIndex(benchmark::State& state) {
  const dumps& d = npcDumps();
  for (auto _ : state) {
    // A fresh UI for each iteration, so no index left by the previous one can shorten the work.
    // Making and destroying it is part of the measured time.
    npcui::UI ui;
    ui.Work = d.dir.path();
    if (!ui.index(d.dir.path())) state.SkipWithError("index failed");
    benchmark::DoNotOptimize(ui.prices);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(d.bytes));
}
BENCHMARK(BM_NpcIndex)->Unit(benchmark::kMillisecond);

// A batch with the test font, packed once.
view::Batch& fontBatch() {
  // Declared before the batch because the batch's initialiser stages the font from this folder.
  static testkit::TempDir dir;
  static view::Batch b = [] {
    view::Batch out;
    // The font must be staged before Pack, which builds the atlas from what has been staged by
    // then. The packed batch is shared by the label, wrap and viewer benchmarks.
    testkit::StageTestFont(out, dir.path());
    (void)out.Pack();
    return out;
  }();
  return b;
}

// The accented letters, the curly apostrophe and the dash take several bytes each in UTF-8, so
// byte count and character count differ in these rows. The number makes all 200 texts distinct.
std::vector<std::string> rowTexts() {
  std::vector<std::string> rows;
  for (int i = 0; i < 200; ++i) {
    rows.push_back("Épée de l’aventurier " + std::to_string(i) + " – édition améliorée par les forgerons du port");
  }
  return rows;
}

void BM_KitLabelCut(benchmark::State& state) {
  view::Batch& b = fontBatch();
  npcui::canvas c;
  c.batch = &b;
  const std::vector<std::string> rows = rowTexts();
  for (auto _ : state) {
    // The batch is shared and outlives the benchmark; without the clear, drawn vertices would pile
    // up from one iteration to the next.
    b.Vertices.clear();
    for (const std::string& r : rows) benchmark::DoNotOptimize(npcui::label(c, npcui::textFont, r, 0, 0, 120, 20));
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(rows.size()));
}
BENCHMARK(BM_KitLabelCut);

void BM_KitWrap(benchmark::State& state) {
  view::Batch& b = fontBatch();
  // The cache lives across iterations, so whatever wrapping keeps there on the first pass is at
  // hand on later ones: the figure is that of repeated wraps, not of first ones.
  ui::TextCache texts;
  npcui::canvas c;
  c.batch = &b;
  c.texts = &texts;
  const std::vector<std::string> rows = rowTexts();
  for (auto _ : state) {
    for (const std::string& r : rows) benchmark::DoNotOptimize(npcui::wrap(c, npcui::textFont, r, 150));
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(rows.size()));
}
BENCHMARK(BM_KitWrap);

// A map of 200 actors, 30 of them NPCs, with the bank open: 150 items in
// the bag and 100 in the bank, art prepared.
void BM_NpcNeedsPack(benchmark::State& state) {
  testkit::TempDir art;
  online::State s;
  for (int64_t i = 1; i <= 200; ++i) {
    // NPCs get negative ids, -1 to -30, and the others 31 to 200. The map key and the ID set below
    // must agree.
    online::Actor& a = s.Actors[i <= 30 ? -i : i];
    a.ID = i <= 30 ? -i : i;
    a.Kind = i <= 30 ? online::KindNPC : 1;
    // The remainders make the actors share art: 12 divides by 3, so artwork and GFX form only 12
    // distinct pairs. Actors 1 and 13 both have artwork 1 and GFX 11.
    a.Artwork = i % 12;
    a.GFX = 10 + i % 3;
    a.Colors = {int64_t(i), 2, 3};
  }
  for (int64_t i = 1; i <= 150; ++i) s.Items.push_back({i, 1000 + i, 1, -1, ""});
  // Ids 501 to 600 and templates 2001 to 2100 stay clear of the bag's 1 to 150 and 1001 to 1150,
  // so the state names 250 different templates.
  for (int64_t i = 1; i <= 100; ++i) s.npc().Stored.push_back({500 + i, 2000 + i, 3, -1, ""});
  s.npc().Bank = true;
  npcui::UI ui;
  ui.Work = art.path();
  testkit::WriteEmptyNPCData(art.path());
  view::Batch b;
  const catalog::Catalog cat;
  // The static art goes first, and a failure there skips the dynamic step.
  if (!ui.PrepareStatic(b, art.path()) || !ui.PrepareDynamic(b, art.path(), cat, s)) {
    state.SkipWithError("prepare failed");
    return;
  }
  // The loop is meant to time the answer that nothing is missing, so the state just prepared must
  // give false here.
  if (ui.NeedsPack(s)) state.SkipWithError("art missing after the rebuild");
  uint64_t allocations = 0;
  for (auto _ : state) {
    // Counted around the single call, so allocations of the benchmark loop itself stay out of the
    // sum.
    const uint64_t before = benchheap::ThreadCount();
    benchmark::DoNotOptimize(ui.NeedsPack(s));
    allocations += benchheap::ThreadCount() - before;
  }
  state.counters["allocs/call"] = benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_NpcNeedsPack);

// Lays out n rectangles of 16 by 10 in rows of 40, at steps of 18 and 11; number 41 starts at (18,
// 11). Each is two triangles, six vertices of eight floats: the position, the position over 1,024,
// and four ones. 500 rectangles give 24,000 floats.
std::vector<float> quads(size_t n) {
  std::vector<float> v;
  for (size_t q = 0; q < n; ++q) {
    const float x = float(q % 40) * 18, y = float(q / 40) * 11;
    const float corners[6][2] = {{x, y}, {x + 16, y}, {x + 16, y + 10}, {x, y}, {x + 16, y + 10}, {x, y + 10}};
    for (const auto& c : corners) {
      const float vert[8] = {c[0], c[1], c[0] / 1024, c[1] / 1024, 1, 1, 1, 1};
      v.insert(v.end(), vert, vert + 8);
    }
  }
  return v;
}

void BM_KitStage(benchmark::State& state) {
  const std::vector<float> source = quads(500);  // 3,000 vertices
  std::vector<float> v = source;
  for (auto _ : state) {
    npcui::PlaceVertices(v, 0, {129.5, 40, 1.37});
    benchmark::DoNotOptimize(v.data());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(source.size() / 8));
}
BENCHMARK(BM_KitStage);

void BM_KitClip(benchmark::State& state) {
  const std::vector<float> source = quads(500);
  std::vector<float> v;
  // Reserved up front so that the copies in the loop need no allocation.
  v.reserve(source.size());
  for (auto _ : state) {
    // Starts again from the full set, so a clip never works on what the previous one left. The
    // copy is part of the measured time.
    v.assign(source.begin(), source.end());
    npcui::ClipVertices(v, 0, 33, 100);
    benchmark::DoNotOptimize(v.data());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(source.size() / 8));
}
BENCHMARK(BM_KitClip);

}  // namespace

namespace {

// 5,000 catalogue names and a list holding each once.
struct catalogueNames {
  catalog::Catalog cat;
  std::vector<online::Item> items;
};

// The remainder picks the first word: 8 gives "Épée du forgeron 8 de l’ouest", and 625 of the
// names begin with that word. Item id and template id are both i, and quantities run from 1 to 7.
const catalogueNames& names() {
  static const catalogueNames n = [] {
    catalogueNames out;
    const char* words[] = {"Épée", "Anneau", "Cape", "Bottes", "Amulette", "Bois", "Minerai", "Potion"};
    for (int64_t i = 1; i <= 5000; ++i) {
      out.cat.Items[i] = std::string(words[i % 8]) + " du forgeron " + std::to_string(i) + " de l’ouest";
      out.items.push_back({i, i, 1 + i % 7, -1, ""});
    }
    return out;
  }();
  return n;
}

// As run every frame while the search box is open: names upper-cased once.
void BM_NpcSearchResults(benchmark::State& state) {
  const catalogueNames& n = names();
  // Kept outside the loop, so only the first iteration can find it empty.
  npcui::nameCache cache;
  for (auto _ : state) benchmark::DoNotOptimize(npcui::searchResults("épée forgeron", n.items, n.cat, &cache));
}
BENCHMARK(BM_NpcSearchResults)->Unit(benchmark::kMicrosecond);

void BM_NpcSorted(benchmark::State& state) {
  const catalogueNames& n = names();
  npcui::UI ui;
  // Scatters the prices and repeats some: 1 and 102 both get 37, as 102 * 37 = 3774 leaves 37 over
  // 101. The sort thus meets unordered input with ties.
  for (int64_t i = 1; i <= 200; ++i) ui.prices[i] = (i * 37) % 101;
  const std::vector<online::Item> list(n.items.begin(), n.items.begin() + 200);
  const int64_t key = state.range(0);
  for (auto _ : state) benchmark::DoNotOptimize(ui.sorted(list, n.cat, key, false));
}
BENCHMARK(BM_NpcSorted)->Arg(1)->Arg(6)->ArgName("key");

// One viewer draw of a weapon with five effect rows and a long
// description.
void BM_NpcViewer(benchmark::State& state) {
  view::Batch& b = fontBatch();
  npcui::UI ui;
  catalog::Catalog cat;
  cat.Items[1] = "Épée du forgeron de l’ouest";
  cat.ItemInfo[1] = "Niveau 42   /   12 livres";
  // Key 1 is the sword's template, the same key as its name and info line in the catalogue.
  npcui::itemInfo& info = ui.trade.metadata[1];
  info.kind = "Épée";
  info.requirements = "CS>10&CI>20&CA>30&CW>40&CC>50";
  info.weapon = panels::WeaponStats{5, 4, 1, 2, 50, 100};
  info.description.clear();
  for (int i = 0; i < 12; ++i) info.description += "Une lame forgée dans les montagnes du nord par un artisan oublié. ";
  auto effects = std::make_shared<panels::Effects>();
  // Rows are keyed by effect number in decimal, while the sword's text below gives them in
  // hexadecimal: 64 is 100, 76 is 118, 7d is 125, 98 is 152 and 31b is 795. A changed effect needs
  // both places to agree.
  effects->rows[100] = {100, "#1{~1~2 à }#2 dégâts Neutre", "-"};
  effects->rows[118] = {118, "+#1{~1~2 à }#2 Force", "+"};
  effects->rows[125] = {125, "+#1{~1~2 à }#2 Vitalité", "+"};
  effects->rows[152] = {152, "-#1{~1~2 à }#2 Chance", "-"};
  effects->rows[795] = {795, "Arme de chasse", "/"};
  // Moved in once the rows are filled; the local pointer is empty afterwards.
  ui.trade.effects = std::move(effects);
  window::Input in;
  in.Width = 742;
  in.Height = 557;
  const npcui::canvas c = npcui::CanvasAt(b, &ui.skins, ui.texts, in, {0, 0, 1});
  const online::Item sword{9, 1, 1, -1, "64#3#7#0#1d5+2,76#a#14#0#0d0+10,7d#1e#0#0#0d0+30,98#5#0#0#0d0+5,31b#0#0#0#"};
  for (auto _ : state) {
    b.Vertices.clear();
    ui.viewer(sword, cat, 1500, 10, 20, c);
  }
}
BENCHMARK(BM_NpcViewer)->Unit(benchmark::kMicrosecond);

}  // namespace
