// The game catalogue: the read-only names and short info texts of items,
// spells, monsters, NPCs, classes, maps and subareas, built once at start-up
// from the SQL dumps, the built-in balance overlay and the NPC language
// movie, then only read (from any thread, without locks).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "internal/base/error.h"

namespace balance {
struct Overlay;
}

namespace catalog {

using Texts = std::unordered_map<int64_t, std::string>;

struct Catalog {
  Texts ItemInfo;  // item template id to "Niveau <level>   /   <weight> livres"
  // (spell id, rank 1 to 6) to the cost, range and critical text of the rank
  std::map<std::pair<int64_t, int64_t>, std::string> SpellInfo;
  Texts Monsters;  // monster template id to name
  Texts NPCs;      // NPC id to name
  Texts Items;     // item template id to name
  Texts Spells;    // spell id to name
  Texts Classes;   // class id to name
  Texts Maps;      // map id to "<area> [<x>,<y>]"
  Texts Subareas;  // map id to the name of the map's subarea

  // Stores the info text of a spell rank from its "|"-separated level
  // text; a level text of fewer than six parts stores nothing.
  void setSpellInfo(int64_t spell, int64_t rank, std::string_view level);
};

// Loads the catalogue from <root>/sql/donnees/ and the NPC movie of the
// Flash client folder. A missing NPC movie leaves NPCs empty; any other
// failure returns no catalogue.
base::Result<Catalog> LoadClient(const std::filesystem::path& root, const std::filesystem::path& client);

// LoadClient with the given balance overlay in place of the built-in one.
base::Result<Catalog> loadClient(const std::filesystem::path& root, const std::filesystem::path& client,
                                 const balance::Overlay& overlay);

}  // namespace catalog
