// Dungeon floors on the world map: the table of rooms read from memory,
// and the layer of the character's floor built at each atlas rebuild, its
// parchment placed behind the rooms at a zoom that fits it.
#include <algorithm>

#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/base/limits.h"
#include "internal/base/parse.h"
#include "internal/base/scan.h"
#include "internal/base/strings.h"
#include "native/worldmap/world_map.h"

namespace worldmap {

namespace {

constexpr size_t maxLine = size_t(64) << 10;

}  // namespace

// The first line must be "view" and six numbers; each later line is a room of eight tab-separated
// fields. The table t is filled as lines are read, so after a failure it can hold the dimensions
// and some of the rooms.
base::Result<> readDungeons(std::string_view data, dungeonTable& t) {
  base::LineScanner lines(data, maxLine);
  TRY_ASSIGN(std::optional<std::string_view> first, lines.Next());
  if (!first) return base::Fail("missing dungeon parchment dimensions");
  const std::vector<std::string_view> view = base::Split(*first, '\t');
  double* v[6] = {&t.viewX, &t.viewY, &t.viewW, &t.viewH, &t.paperW, &t.paperH};
  bool ok = view.size() == 7 && view[0] == "view";
  for (size_t i = 0; ok && i < 6; ++i) {
    auto d = base::ParseFloat(view[i + 1]);
    ok = bool(d);
    if (ok) *v[i] = *d;
  }
  // Written as !(x > 0) so that a NaN is refused as well as zero and negatives. These four sizes
  // are divisors or scales later on; viewX and viewY may have any sign.
  if (!ok || !(t.viewW > 0) || !(t.viewH > 0) || !(t.paperW > 0) || !(t.paperH > 0)) {
    return base::Fail("invalid dungeon parchment dimensions");
  }
  for (;;) {
    TRY_ASSIGN(std::optional<std::string_view> line, lines.Next());
    if (!line) break;
    const std::vector<std::string_view> f = base::Split(*line, '\t');
    if (f.size() != 8) return base::Failf("invalid dungeon room %q", *line);
    int64_t n[6];
    for (size_t i = 0; i < 6; ++i) {
      TRY_ASSIGN(n[i], base::ParseInt(f[i]));
    }
    // The first number is the key, so a later line with the same number replaces the earlier room.
    t.rooms[n[0]] = {n[1], n[2], n[3], n[4], n[5], std::string(f[6]), std::string(f[7])};
  }
  return {};
}

base::Result<> Screen::loadDungeons(const std::filesystem::path& folder) {
  // Only a successful read sets rooms, so a failed load is tried again at the next call, while a
  // loaded table is never read twice.
  if (dungeonIndex.rooms) return {};
  TRY_ASSIGN(std::string data, base::ReadFile(folder / "dungeons.tsv", base::MaxTextFile));
  dungeonTable t;
  auto read = readDungeons(data, t);
  dungeonIndex.viewX = t.viewX;
  dungeonIndex.viewY = t.viewY;
  dungeonIndex.viewW = t.viewW;
  dungeonIndex.viewH = t.viewH;
  dungeonIndex.paperW = t.paperW;
  dungeonIndex.paperH = t.paperH;
  TRY(read);
  dungeonIndex.rooms = std::move(t.rooms);
  return {};
}

// With s = 1, a paper 1438 wide gives 719 / 1438 = 0.5; one 500 wide would give 1.438 and is held
// at 1, so small paper is not enlarged.
double fittedZoom(double paperW, double s) { return std::clamp(719 / (paperW * s), 0.1, 1.0); }

base::Result<> Screen::prepareDungeon(const imageLoader& load, const iconFunction& icons, const dungeonRoom& room) {
  // Both images are loaded before any state changes, so a failed load leaves the previous layer
  // and zoom as they were. The room table must already be loaded, as the loop below dereferences
  // it.
  TRY_ASSIGN(view::TileRef paper, load("DungeonParchment.png"));
  TRY_ASSIGN(view::TileRef rectangle, load("UI_MapExplorerRectangle.png"));
  const bool fresh = !dungeonIndex.dungeon || !sameFloor(dungeonIndex.dungeon->current, room);
  if (fresh) {
    leaveDungeon();
    dungeonIndex.dungeon.emplace();
    // Saved here because the zoom is replaced by the fitted one at the end. A move between rooms
    // of the same floor is not fresh and keeps both values.
    dungeonIndex.dungeon->worldZoom = zoom;
    lastID = 0;
  }
  dungeonLayer& d = *dungeonIndex.dungeon;
  d.current = room;
  d.rectangle = rectangle;
  d.tiles.clear();
  d.icons.clear();
  // The box starts as the current room's own 40 by 23 cell, so it has a size even if no room of
  // the table matches. With rooms at (0, 0) and (1, 0), and the first current, it grows to x1 = 60
  // + 19 = 79, and bw is 79.
  double x0 = double(room.x) * 40, y0 = double(room.y) * 23, x1 = x0 + 40, y1 = y0 + 23;
  for (const auto& [map, r] : *dungeonIndex.rooms) {
    if (!sameFloor(r, room)) continue;
    d.tiles.push_back(r);
    const double cx = (double(r.x) + 0.5) * 40, cy = (double(r.y) + 0.5) * 23;
    x0 = std::min(x0, cx - 19.2);
    x1 = std::max(x1, cx + 19);
    y0 = std::min(y0, cy - 11);
    y1 = std::max(y1, cy + 11);
    if (r.icon != 0) {
      TRY_ASSIGN(d.icons[r.icon], icons(r.icon));
    }
  }
  const double bw = x1 - x0, bh = y1 - y0;
  // The scale never falls below 1: the parchment grows for a large floor but does not shrink for a
  // small one. With viewW = 100, a box 250 wide asks for 2.5 and one 79 wide stays at 1.
  const double s = std::max({1.0, bw / dungeonIndex.viewW, bh / dungeonIndex.viewH});
  d.paper = {bw / 2 - (dungeonIndex.viewX + dungeonIndex.viewW / 2) * s,
             bh / 2 - (dungeonIndex.viewY + dungeonIndex.viewH / 2) * s, dungeonIndex.paperW * s,
             dungeonIndex.paperH * s, paper};
  // The placed width already holds the scale once: 719 / w fits it.
  if (fresh) zoom = fittedZoom(dungeonIndex.paperW, s);
  return {};
}

}  // namespace worldmap
