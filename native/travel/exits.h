// The map exits of the trigger dump: which cell of which map leads to which
// cell of another map. The table is read once and only read afterwards, so it
// may be shared by every thread without a lock.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <unordered_map>

#include "internal/base/error.h"

namespace travel {

// Where an exit cell leads.
struct Exit {
  int64_t Map = 0;
  int Cell = 0;
  friend bool operator==(const Exit&, const Exit&) = default;
};

// The exits of one map: source cell to Exit.
using Exits = std::unordered_map<int, Exit>;
// Every exit: source map id to its exits.
using Table = std::unordered_map<int64_t, Exits>;

// Reads the unconditional exits of a trigger dump, a line at a time. Fails
// on the first bad row ("<path>:<line>: missing trigger values", "...
// invalid teleport", "... invalid map or cell <text>"), when no exit is left
// ("<path>: no unconditional exits"), on a line of 64 KiB or more or a file
// above base::MaxTextFile ("<path>: token too long", "<path>: file too
// large"), or with the file's own open or read error.
base::Result<Table> Load(const std::filesystem::path& path);

// Whether route (the cells still to be stepped onto, the next one first) is
// one last step onto an exit of map mapID that leads to another map.
bool LastStepLeaves(const Table& table, int64_t mapID, std::span<const int> route);

}  // namespace travel
