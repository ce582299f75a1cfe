// Writer of map movies for tests and benchmarks: cell records to their ten
// alphabet characters, the scrambling with a map key (percent-encoding, XOR
// from the key's start offset, hexadecimal), the action block that assigns
// the map's variables, and the whole movie, plain or compressed. Also the
// map index row of the SQL dump.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "native/maps/map.h"
#include "testkit/sql_writer.h"

namespace testkit {

// The ten alphabet characters of one cell.
std::string CellChars(const maps::Cell& c);
// The characters of every cell in order.
std::string CellText(const std::vector<maps::Cell>& cells);

// n cells of every kind: inactive ones (some with line of sight), flat and
// sloped ground at every level, turned and mirrored objects, interactive
// objects, every movement class; seed changes the pattern.
std::vector<maps::Cell> PatternCells(size_t n, uint32_t seed = 1);
// A map of the given width and height whose cells are all active, flat and
// at the base level.
maps::Map FlatMap(int w, int h);

// The key as the index and the server carry it: hexadecimal of its
// percent-encoding.
std::string MapKeyText(std::string_view key);
// The scrambled mapData value of a plain cell text for a key (not empty).
// escapeAll writes every byte as %XX instead of only the reserved ones.
std::string ScrambleCells(std::string_view text, std::string_view key, bool escapeAll = false);

struct MapMovie {
  uint32_t id = 0;
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t background = 0;
  // The scrambled text, as ScrambleCells gives it.
  std::string mapData;
  bool compressed = false;
};

// The action block: a constant pool with the names and the cell text, then
// one push and set-variable per value. Throws when the pool does not fit the
// 16-bit action length.
std::string MapActions(const MapMovie& m);
// A whole movie: header, a shape-free frame with the action block, End.
std::string MapMovieFile(const MapMovie& m);
// "<id>_<date>X.swf".
std::string MapFileName(int64_t id, std::string_view date);
// A row of the map table: id, date, width, height, key, and a last column.
void MapIndexRow(SqlDump& dump, int64_t id, std::string_view date, std::string_view keyText, int width = 15,
                 int height = 17);

}  // namespace testkit
