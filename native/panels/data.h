// The readers of the panel data files of the artwork folder: the spell
// levels, the class spells, the summon grades, the item-action flags and
// the item sets (the job tables are read by jobPanel::load), and the names
// of the window art the preparation looks for.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "internal/base/error.h"
#include "native/panels/panels.h"

namespace panels {

using classSpellTable = std::map<int64_t, std::vector<int64_t>>;
using targetTable = std::map<int64_t, uint8_t>;

// hud/spells.tsv: a missing file is an error of the not-found kind, and so
// is every other open or read failure (a line too long among them).
base::Result<std::shared_ptr<const rankTable>> loadRanks(const std::filesystem::path& art);
// The "spell" lines of start/breeds.tsv; none when the file cannot be read.
std::shared_ptr<const classSpellTable> loadClassSpells(const std::filesystem::path& art);
// panels/summons.tsv; none when the file cannot be opened.
std::shared_ptr<const summonTable> loadSummonGrades(const std::filesystem::path& art);
// hud/item-actions.txt; none when it cannot be opened or read to its end.
std::shared_ptr<const targetTable> LoadTargets(const std::filesystem::path& art);
// panels/sets.tsv; none when the file cannot be opened.
std::shared_ptr<const setTable> loadItemSets(const std::filesystem::path& art);

// The art names the preparation files from pictures of the same name.
std::span<const std::string_view> backgroundNames();

}  // namespace panels
