// The maps that have a market, each with its seller NPC: a built-in table,
// read-only, so Lookup may be called from any thread.
#pragma once

#include <cstdint>
#include <utility>

namespace markets {

// The market seller of one map. The seller's actor on the map has the id
// -100 * NPC - 4.
struct Market {
  int64_t Map = 0;
  int64_t NPC = 0;
  int64_t Template = 0;
  int64_t Cell = 0;
};

// The seller of the map and true, or an all-zero record and false for a map
// without a market.
std::pair<Market, bool> Lookup(int64_t map);

}  // namespace markets
