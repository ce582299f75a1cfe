// The crafter directory's records: one listed crafter with the territory
// and coordinates read from its map's name, the directory's sort and card
// state, and the art loaded for it (job names, class icons, the card's
// figure).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "native/catalog/catalog.h"
#include "native/online/npc.h"
#include "native/view/batch.h"

namespace npcui {

// A crafter as a row of the table: the territory and the coordinates text
// ("-" when the map gives none) with the numbers read from it.
struct crafterRow {
  online::Crafter c;
  std::string area;
  std::string coord = "-";
  int64_t x = 0;
  int64_t y = 0;
  // The eight cell texts: "", name, level, territory, coordinates, in a
  // workshop, paid, fewest ingredients.
  std::array<std::string, 8> fields() const;
};
crafterRow directoryRow(const catalog::Catalog& cat, const online::Crafter& c);

// Two crafters alike in every field: the card's figure is still the one
// loaded.
bool sameCrafter(const online::Crafter& a, const online::Crafter& b);

// The directory's own state: the crafter of the open card (ID 0: none),
// the first row shown and the sort column (0: the order received).
struct registryState {
  online::Crafter card;
  int64_t first = 0;
  int64_t column = 0;
  bool descending = false;
  // The list's rows in the chosen order; ties keep the order received.
  std::vector<crafterRow> rows(const online::CrafterList& list, const catalog::Catalog& cat) const;
};

// The art of the directory, rebuilt with each atlas: job names by id, class
// icons by class x 10 + sex, and the card's figure with the crafter it
// shows.
struct directoryArt {
  bool ready = false;
  std::map<int64_t, std::string> jobs;
  std::map<int64_t, view::TileRef> icons;
  online::Crafter card;
  view::TileRef sprite;
};

}  // namespace npcui
