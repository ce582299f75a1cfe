// Start-up cost of the game catalogue: LoadClient over synthetic dumps of
// realistic size, and the row reader alone over a large trigger dump.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "native/catalog/catalog.h"
#include "native/catalog/sql_rows.h"
#include "testkit/sql_writer.h"
#include "testkit/tempdir.h"

namespace {

// The rank changes five places, so the six texts of a spell all differ: rank 1 gives 1d8+1, then
// 4, 5 and 10 further on, and rank 2 gives 1d8+2, then 3, 6 and 20.
std::string levelText(int rank) {
  return "91," + std::to_string(rank) + ",8,0,0,0,1d8+" + std::to_string(rank) + ";108,3,0,0,0,0,1d1+2|91,12,16|" +
         std::to_string(3 + rank % 2) + "|1|" + std::to_string(4 + rank) +
         "|50|40|false|true|false|true|0|2|0|0|PaPb|||" + std::to_string(rank * 10) + "|false";
}

// The six dumps of a game world, written once per process.
class world {
 public:
  // Rows refer to each other by the ids the loops hand out, so a changed count must keep the
  // modulus that points at it: s % 60 stays within the 60 areas, m % 600 within the 600 subareas.
  world() {
    std::filesystem::path dir = dir_.path() / "sql" / "donnees";
    testkit::SqlDump zones, maps, races, spells, items, monsters;
    for (int a = 0; a < 60; ++a) zones.Row("AREA", {a, "Zone d'aventure " + std::to_string(a), a % 5});
    for (int s = 0; s < 600; ++s) zones.Row("SUBAREA", {s, s % 60, "Sous-zone " + std::to_string(s), 0, ""});
    // The 12,000 maps fill a grid of 80 columns by 150 rows without sharing a place: m % 80 - 40
    // runs from -40 to 39 and m / 80 - 75 from -75 to 74. Map 81 lands at -39, -74.
    for (int m = 0; m < 12000; ++m)
      maps.Row("maps", {m, "0706131721", 15, 17, "", "", std::string(400, 'H'), m % 80 - 40, m / 80 - 75, m % 600, 0});
    for (int c = 1; c <= 12; ++c) races.Row("PLAYER_RACE", {c, "Classe " + std::to_string(c), 100, 50});
    for (int s = 0; s < 5000; ++s)
      spells.Row("SPELL", {s, "Sort de l'ombre " + std::to_string(s), 10 + s % 900, "0,1,1", levelText(1), levelText(2),
                           levelText(3), levelText(4), levelText(5), levelText(6), "0", 1, ""});
    for (int i = 0; i < 20000; ++i)
      items.Row("ITEM_TEMPLATE", {i, 1 + i % 80, "Objet n\u00b0" + std::to_string(i), 1 + i % 200,
                                  "7d#1#14#0#1d14+0,7e#2#8#0#1d7+1", 5 + i % 40, "", 100 + i, "", "", 0});
    for (int m = 0; m < 2500; ++m)
      monsters.Row("MONSTER_TEMPLATE", {m, "Monstre " + std::to_string(m), 1000 + m, "-1,-1,-1", "1@10|2@12", 0});
    zones.Write(dir / "01_zones.sql");
    maps.Write(dir / "02_cartes.sql");
    races.Write(dir / "03_races.sql");
    spells.Write(dir / "05_sorts.sql");
    items.Write(dir / "06_objets.sql");
    monsters.Write(dir / "08_monstres.sql");
    testkit::SqlDump triggers;
    // Four triggers in a row share the same first value, which runs from 0 to 7,499 and so stays
    // among the maps above.
    for (int t = 0; t < 30000; ++t)
      triggers.Row("MAP_TRIGGER", {t / 4, t % 479, 0, std::to_string(t + 1) + "," + std::to_string(t % 479),
                                   testkit::SqlValue::Null()});
    triggers.Write(dir / "09_declencheurs.sql");
    // Sizes are taken from the files themselves, so this must come after every Write. The trigger
    // dump is summed apart because each benchmark reports its speed against its own total.
    for (const auto& e : std::filesystem::directory_iterator(dir))
      (e.path().filename() == "09_declencheurs.sql" ? triggerBytes_ : dumpBytes_) += int64_t(e.file_size());
  }
  const std::filesystem::path& root() const { return dir_.path(); }
  int64_t dumpBytes() const { return dumpBytes_; }
  int64_t triggerBytes() const { return triggerBytes_; }

 private:
  testkit::TempDir dir_;
  int64_t dumpBytes_ = 0;
  int64_t triggerBytes_ = 0;
};

// The first caller builds the world and later ones share it. Both benchmarks call this before
// their loop, which keeps the writing of the dumps out of the measured time.
const world& theWorld() {
  static const world w;
  return w;
}

void BM_LoadClient(benchmark::State& state) {
  const world& w = theWorld();
  for (auto _ : state) {
    // Nothing is written under client, so the dumps are the only data the fixture supplies.
    auto cat = catalog::LoadClient(w.root(), w.root() / "client");
    if (!cat) state.SkipWithError(cat.error().Message().c_str());
    benchmark::DoNotOptimize(cat);
  }
  state.SetBytesProcessed(state.iterations() * w.dumpBytes());
}
BENCHMARK(BM_LoadClient)->Unit(benchmark::kMillisecond);

void BM_ScanTriggers(benchmark::State& state) {
  const world& w = theWorld();
  std::filesystem::path path = w.root() / "sql" / "donnees" / "09_declencheurs.sql";
  for (auto _ : state) {
    int64_t rows = 0;
    // The callback reports success for every row and cuts just one field from it, so the time is
    // that of the row reader plus a single CutField, not of parsing whole rows.
    auto r = catalog::Scan(path, [&rows](std::string_view, std::string_view values) -> base::Result<> {
      auto cut = catalog::CutField(values);
      // Adds 1 when a field could be cut and 0 otherwise; the count starts again at each pass.
      rows += cut.has_value();
      return {};
    });
    if (!r) state.SkipWithError(r.error().Message().c_str());
    benchmark::DoNotOptimize(rows);
  }
  state.SetBytesProcessed(state.iterations() * w.triggerBytes());
}
BENCHMARK(BM_ScanTriggers)->Unit(benchmark::kMillisecond);

}  // namespace
