/*
 * Builds the catalogue by streaming the SQL dumps row by row through a loader, then laying the
 * balance overlay on top and reading the NPC movie last. Each row is dispatched on its table name,
 * and the first error ends the load. Map labels are resolved while the map rows arrive, so areas
 * and subareas must already have been read. Spell rank texts from the dumps and from the overlay
 * go through the same setSpellInfo.
 */
#include "native/catalog/catalog.h"

#include <array>
#include <vector>

#include "internal/base/format.h"
#include "internal/base/parse.h"
#include "native/balance/balance.h"
#include "native/catalog/npc_names.h"
#include "native/catalog/sql_rows.h"

namespace catalog {

namespace {

// Fills a catalogue from the dump rows; also keeps the area and subarea
// tables that the map labels need and that the catalogue does not hold.
class loader {
 public:
  // Keeps a reference, so the catalogue must outlive the loader.
  explicit loader(Catalog& cat) : cat_(cat) {}
  base::Result<> row(std::string_view table, std::string_view values);

 private:
  base::Result<> mapRow(int64_t id, std::string_view rest);
  // Returns a view into the table's own string, or an empty view for an unknown id, so unresolved
  // names become blanks and not errors.
  std::string_view known(const Texts& t, int64_t id) const {
    auto it = t.find(id);
    return it == t.end() ? std::string_view() : std::string_view(it->second);
  }

  Catalog& cat_;
  Texts areaNames_;
  Texts subareaNames_;
  // Subarea id to area id.
  std::unordered_map<int64_t, int64_t> subareaArea_;
};

enum class table { area, subarea, maps, race, spell, item, monster, other };

table tableOf(std::string_view name) {
  if (name == "AREA") return table::area;
  if (name == "SUBAREA") return table::subarea;
  if (name == "maps") return table::maps;
  if (name == "PLAYER_RACE") return table::race;
  if (name == "SPELL") return table::spell;
  if (name == "ITEM_TEMPLATE") return table::item;
  if (name == "MONSTER_TEMPLATE") return table::monster;
  return table::other;
}

base::Result<> loader::row(std::string_view name, std::string_view values) {
  table t = tableOf(name);
  // Rows of other tables are dropped before their id is parsed, so their layout does not matter.
  if (t == table::other) return {};
  auto idCut = CutField(values);
  if (!idCut) return base::Failf("invalid %s id", name);
  auto id = base::ParseInt(idCut->first);
  if (!id) return base::Failf("invalid %s id", name);
  std::string_view rest = idCut->second;
  if (t == table::maps) return mapRow(*id, rest);

  int64_t areaOfSubarea = 0;
  // These two tables have one column between id and name. For a subarea it is the area id and must
  // be a number; for an item it is skipped unread.
  if (t == table::subarea || t == table::item) {
    auto second = CutField(rest);
    if (!second) return base::Fail("missing name");
    if (t == table::subarea) {
      TRY_ASSIGN(areaOfSubarea, base::ParseInt(second->first));
    }
    rest = second->second;
  }
  // Only Text is moved out below; Rest is still needed for the spell and item columns.
  TRY_ASSIGN(FieldSplit nameField, Field(rest));
  std::string& text = nameField.Text;
  switch (t) {
    case table::area: areaNames_[*id] = std::move(text); break;
    case table::subarea:
      subareaNames_[*id] = std::move(text);
      subareaArea_[*id] = areaOfSubarea;
      break;
    case table::race: cat_.Classes[*id] = std::move(text); break;
    case table::spell: {
      cat_.Spells[*id] = std::move(text);
      // Two columns stand between the name and the six level texts, so rank 1 is f[2] and rank 6
      // is f[7], which is why eight fields are required.
      TRY_ASSIGN(std::vector<std::string> f, Fields(nameField.Rest, 8));
      for (int rank = 1; rank <= 6; ++rank) cat_.setSpellInfo(*id, rank, f[rank + 1]);
      break;
    }
    case table::item: {
      cat_.Items[*id] = std::move(text);
      // After the name come level, an unused column and weight: 1, '', 5 gives "Niveau 1   /   5
      // livres".
      TRY_ASSIGN(std::vector<std::string> f, Fields(nameField.Rest, 3));
      cat_.ItemInfo[*id] = base::Sprintf("Niveau %s   /   %s livres", f[0], f[2]);
      break;
    }
    case table::monster: cat_.Monsters[*id] = std::move(text); break;
    default: break;
  }
  return {};
}

// The coordinates and subarea follow the last quoted text of a maps row,
// whatever the number of columns before it.
base::Result<> loader::mapRow(int64_t id, std::string_view rest) {
  // With "'Hh', 5, -18, 11, 0" the tail is "5, -18, 11, 0": x, y, subarea and one unused column.
  // Exactly four parts are accepted.
  size_t at = rest.rfind("', ");
  if (at == std::string_view::npos) return base::Fail("invalid map fields");
  std::array<std::string_view, 4> parts;
  size_t count = 0;
  std::string_view tail = rest.substr(at + 3);
  for (;;) {
    auto cut = CutField(tail);
    std::string_view part = cut ? cut->first : tail;
    // Checked before the write, so a fifth part cannot run past the array.
    if (count == parts.size()) return base::Fail("invalid map coordinates");
    parts[count++] = part;
    if (!cut) break;
    tail = cut->second;
  }
  if (count != parts.size()) return base::Fail("invalid map coordinates");
  TRY_ASSIGN(int64_t subarea, base::ParseInt(parts[2]));
  cat_.Subareas[id] = std::string(known(subareaNames_, subarea));
  auto area = subareaArea_.find(subarea);
  std::string_view areaName = area == subareaArea_.end() ? std::string_view() : known(areaNames_, area->second);
  // The coordinates are copied as text, so a NULL column shows as "[NULL,3]". An unknown area
  // leaves the label starting with a space.
  cat_.Maps[id] = base::Sprintf("%s [%s,%s]", areaName, parts[0], parts[1]);
  return {};
}

// The order matters: zones must precede maps, or the labels would find no area or subarea names.
constexpr std::array<std::string_view, 6> dumpFiles = {"01_zones.sql", "02_cartes.sql", "03_races.sql",
                                                       "05_sorts.sql", "06_objets.sql", "08_monstres.sql"};

}  // namespace

void Catalog::setSpellInfo(int64_t spell, int64_t rank, std::string_view level) {
  std::array<std::string_view, 7> parts;
  size_t count = 0;
  // Cuts at most six times; the seventh part takes the whole remainder, bars included, so parts[5]
  // stays a single value in longer texts.
  while (count + 1 < parts.size()) {
    size_t bar = level.find('|');
    if (bar == std::string_view::npos) break;
    parts[count++] = level.substr(0, bar);
    level.remove_prefix(bar + 1);
  }
  parts[count++] = level;
  // Returning here leaves an entry stored earlier for the same rank in place.
  if (count < 6) return;
  std::string info = base::Sprintf("%s PA   /   Portée %s à %s", parts[2], parts[3], parts[4]);
  // Compared as text, so "00" is not taken for zero and gives "Critique 1/00".
  if (!parts[5].empty() && parts[5] != "0") {
    info += "   /   Critique 1/";
    info += parts[5];
  }
  SpellInfo[{spell, rank}] = std::move(info);
}

base::Result<Catalog> loadClient(const std::filesystem::path& root, const std::filesystem::path& client,
                                 const balance::Overlay& overlay) {
  Catalog cat;
  {
    loader load(cat);
    // The handler refers to the loader, so both live only in this block; the area tables are freed
    // at its end.
    RowHandler handle = [&load](std::string_view t, std::string_view v) { return load.row(t, v); };
    std::filesystem::path dir = root / "sql" / "donnees";
    for (std::string_view name : dumpFiles) TRY(Scan(dir / name, handle));
  }
  // Applied after the dumps so that overlay entries win over theirs.
  for (const auto& [id, name] : overlay.Spells) cat.Spells[id] = name;
  for (const auto& [id, name] : overlay.Monsters) cat.Monsters[id] = name;
  for (const auto& [spell, ranks] : overlay.Ranks)
    for (const auto& [rank, level] : ranks) cat.setSpellInfo(spell, rank, level);
  TRY(loadNPCs(client, cat.NPCs));
  return cat;
}

base::Result<Catalog> LoadClient(const std::filesystem::path& root, const std::filesystem::path& client) {
  return loadClient(root, client, balance::Builtin());
}

}  // namespace catalog
