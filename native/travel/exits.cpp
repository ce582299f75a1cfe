// Reading the trigger dump into the exit table, a line at a time.
#include "native/travel/exits.h"

#include <string_view>

#include "internal/base/format.h"
#include "internal/base/parse.h"
#include "internal/base/path.h"
#include "internal/base/regex.h"
#include "internal/base/line_reader.h"

namespace travel {

namespace {

// The blank at the end is part of the match: a row with its column list directly after the table
// name is skipped.
constexpr std::string_view triggerRow = "INSERT INTO `MAP_TRIGGER` ";
constexpr std::string_view valuesMark = " VALUES ";
constexpr size_t maxLine = 64 * 1024;
constexpr int maxCell = 4095;

// Source map, source cell, the action (only 0 teleports), the target as
// 'map,cell', and the condition.
const base::Regex& teleportPattern() {
  // Spacing and quoting must match exactly, so a trigger row in another layout fails the load
  // instead of being lost quietly.
  static const base::Regex re = base::Regex::Must(R"(^\(([0-9]+), ([0-9]+), 0, '([0-9]+),([0-9]+)', (NULL|'.*')\);$)");
  return re;
}

bool unconditional(std::string_view condition) {
  return condition == "NULL" || condition == "''" || condition == "'-1'";
}

}  // namespace

base::Result<Table> Load(const std::filesystem::path& path) {
  TRY_ASSIGN(base::FilePtr f, base::OpenRead(path));
  const std::string name = base::PathToUTF8(path);
  Table table;
  base::LineReader lines(f.get(), maxLine);
  for (;;) {
    auto next = lines.Next();
    if (!next) return base::Failf("%s: %w", name, next.error());
    if (!*next) break;
    std::string_view line = **next;
    const size_t number = lines.Line();
    // Lines passed over here may hold anything; from here on a malformed row ends the load.
    if (!line.starts_with(triggerRow)) continue;
    size_t mark = line.find(valuesMark);
    if (mark == std::string_view::npos) return base::Failf("%s:%d: missing trigger values", name, number);
    auto groups = teleportPattern().FindFull(line.substr(mark + valuesMark.size()));
    if (!groups) return base::Failf("%s:%d: invalid teleport", name, number);
    // Comes before the number checks, so a conditional row may hold map 0. It must still fit the
    // pattern.
    if (!unconditional((*groups)[5])) continue;

    // Source map, source cell, target map, target cell.
    int64_t values[4];
    for (int k = 0; k < 4; ++k) {
      const std::string& text = (*groups)[size_t(k) + 1];
      auto v = base::ParseInt(text);
      bool isMap = k % 2 == 0;
      // Maps sit at even k, cells at odd k. Map 0 is refused by value, so "00" fails too, while
      // cell 0 is allowed. The bound on cells also keeps the casts to int below exact.
      if (!v || (isMap && *v == 0) || (!isMap && *v > maxCell)) {
        return base::Failf("%s:%d: invalid map or cell %s", name, number, text);
      }
      values[k] = *v;
    }
    // A later row for the same source cell replaces the earlier one.
    table[values[0]][int(values[1])] = Exit{values[2], int(values[3])};
  }
  if (table.empty()) return base::Failf("%s: no unconditional exits", name);
  return table;
}

bool LastStepLeaves(const Table& table, int64_t mapID, std::span<const int> route) {
  if (route.size() != 1) return false;
  auto exits = table.find(mapID);
  if (exits == table.end()) return false;
  auto exit = exits->second.find(route[0]);
  // Load keeps exits that lead back to their own map, so the target map is compared here.
  return exit != exits->second.end() && exit->second.Map != mapID;
}

}  // namespace travel
