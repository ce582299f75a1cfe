// Writer of a complete synthetic working folder of the client: the SQL
// dumps under sql/donnees/, a client folder with map movies, and an artwork
// folder with fonts, the interactive-object tables, the scenery pictures,
// the tool table and character art, all in their real formats, laid out
// where the default options look for them. Offline start-up with no
// option succeeds in it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "native/maps/map.h"
#include "testkit/character_writer.h"
#include "testkit/font_writer.h"
#include "testkit/worldmap_writer.h"

namespace testkit {

// One map of the runtime folder.
struct RuntimeMap {
  int64_t id = 0;
  int width = 15;
  int height = 17;
  std::vector<maps::Cell> cells;
  std::string date = "0706131721";
  std::string key = "synthetic runtime";
  int x = 0;
  int y = 0;
};

// A map trigger of the trigger dump: an unconditional exit.
struct RuntimeExit {
  int64_t map = 0;
  int cell = 0;
  int64_t toMap = 0;
  int toCell = 0;
};

// Tool items of the default tool table.
inline constexpr int64_t RuntimePickaxe = 497;
inline constexpr int64_t RuntimeRod = 596;

struct Runtime {
  std::vector<RuntimeMap> maps;
  std::vector<RuntimeExit> exits;
  // Generated rows beyond the few named ones, for dumps of a realistic size.
  int extraSpells = 0;
  int extraItems = 0;
  int extraMonsters = 0;
  // Character bodies in the artwork folder; the own look's body 10 at least.
  std::vector<CharacterArt> characters{CharacterArt{}};
  // battleart/tools.tsv: tool item id to battle animation; none written
  // when empty.
  std::vector<std::pair<int64_t, int>> tools{{RuntimePickaxe, 18}, {RuntimeRod, 17}};
  // The world map's folder.
  WorldMapArt worldMap = DefaultWorldMap();
};

// Ground graphics 1 and 2 and object graphics 10 (low, layer 1) and 20
// (tall, layer 2) have pictures in the artwork folder.
inline constexpr int RuntimeGrass = 1;
inline constexpr int RuntimePath = 2;
inline constexpr int RuntimeBush = 10;
inline constexpr int RuntimeTree = 20;
// More scenery for richer worlds: cobbles, wooden boards and tilled soil
// on the ground; crops and flowers (low) and a wall block (tall).
inline constexpr int RuntimeCobbles = 3;
inline constexpr int RuntimeBoards = 4;
inline constexpr int RuntimeSoil = 5;
inline constexpr int RuntimeCrop = 30;
inline constexpr int RuntimeFlowers = 31;
inline constexpr int RuntimeWall = 40;

// Open ground of width x height full rows on base level 7, every cell
// walkable, with grass and a band of path, a few bushes and trees.
std::vector<maps::Cell> RuntimeCells(int width, int height, uint32_t seed);

// The default world: map 10340 (the offline start; cell 320 is walkable)
// and 10341, 10342, linked by exits both ways.
Runtime DefaultRuntime();

// Writes the whole folder under root. Throws when a file cannot be written.
void WriteRuntime(const std::filesystem::path& root, const Runtime& r = DefaultRuntime());

}  // namespace testkit
