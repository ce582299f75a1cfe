// libFuzzer target over the readers of the panel data files: the input's
// first byte picks the file, the rest is written as that file of an artwork
// folder, and every reader of the folder runs. What the readers keep must
// hold their rules: levels 1 to 6, flags 0 to 3, sets of one to eight
// distinct templates above 0, job and skill ids above 0, weapon flags only
// with weapon figures, effects under their own id and never "null".
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "native/panels/canvas.h"
#include "native/panels/data.h"
#include "native/panels/items.h"
#include "testkit/fuzz_coverage.h"

namespace {

namespace fs = std::filesystem;

void require(bool ok) {
  if (!ok) std::abort();
}

const fs::path& folder() {
  static const fs::path art = [] {
    fs::path p = fs::temp_directory_path() / ("panels-fuzz-" + std::to_string(getpid()));
    for (const char* sub : {"panels", "hud", "start", "npc"}) fs::create_directories(p / sub);
    return p;
  }();
  return art;
}

constexpr const char* files[] = {"panels/texts.tsv",   "hud/spells.tsv",       "start/breeds.tsv",
                                 "panels/summons.tsv", "hud/item-actions.txt", "panels/sets.tsv",
                                 "panels/jobs.tsv",    "panels/jobskills.tsv", "npc/items.tsv",
                                 "panels/weapons.tsv", "hud/effects.tsv"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const fs::path art = folder();
  for (const char* f : files) fs::remove(art / f);
  {
    std::ofstream out(art / files[data[0] % std::size(files)], std::ios::binary);
    out.write(reinterpret_cast<const char*>(data + 1), std::streamsize(size - 1));
  }
  (void)panels::loadTexts(art);
  if (auto ranks = panels::loadRanks(art)) {
    for (const auto& [key, r] : **ranks) require(key.second >= 1 && key.second <= 6);
  }
  if (auto spells = panels::loadClassSpells(art)) {
    for (const auto& [cls, list] : *spells) {
      for (int64_t s : list) require(s > 0);
    }
  }
  (void)panels::loadSummonGrades(art);
  if (auto flags = panels::LoadTargets(art)) {
    for (const auto& [t, f] : *flags) require(t > 0 && f <= 3);
  }
  if (auto sets = panels::loadItemSets(art)) {
    for (const auto& [t, set] : *sets) {
      require(t > 0 && set->id > 0 && !set->name.empty());
      require(!set->templates.empty() && set->templates.size() <= 8);
      require(std::set<int64_t>(set->templates.begin(), set->templates.end()).size() == set->templates.size());
    }
  }
  if (auto meta = panels::loadItemMetadata(art)) {
    for (const auto& [t, m] : meta->rows) require(!m.indicators.TwoHands || m.weapon);
  }
  const panels::LoadedEffects effects = panels::LoadEffects(art);
  if (effects.Table) {
    for (const auto& [id, e] : effects.Table->rows) require(e.ID == id && e.Label != "null");
  }
  panels::jobPanel jobs;
  jobs.load(art);
  for (const auto& [id, name] : *jobs.names) require(id > 0);
  for (const auto& [id, skill] : *jobs.skills) require(id > 0);
  return 0;
}
