// The world map's art at each atlas rebuild: the places of the maps, the
// window frame and flags, the toolbar with its areas and the region images
// of the world in focus; and what tells the world loop that a rebuild is
// due.
#include <system_error>

#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/base/limits.h"
#include "internal/base/path.h"
#include "internal/imaging/codec.h"
#include "native/worldmap/world_map.h"

namespace worldmap {

namespace {

namespace fs = std::filesystem;

// The path is wrapped around a decoding error here, because the decoder sees only bytes and could
// not say which picture is bad. A failed read is passed on as base::ReadFile reports it.
base::Result<imaging::Image> readPNG(const fs::path& p) {
  TRY_ASSIGN(std::string data, base::ReadFile(p, base::MaxTextFile));
  auto img = imaging::DecodePNG(std::span(reinterpret_cast<const uint8_t*>(data.data()), data.size()));
  if (!img) return base::FailWrap(base::PathToUTF8(p), img.error());
  return img;
}

}  // namespace

// A failed status query gives a type other than not_found, so a file that exists but cannot be
// examined counts as present. The later read then reports the real error, instead of the feature
// being silently left out.
bool present(const fs::path& p) {
  std::error_code ec;
  return fs::status(p, ec).type() != fs::file_type::not_found;
}

// Runs prepare and turns a failure into a closed window. Message gets the bare reason for the
// player, while the returned error also carries the "world map" prefix.
base::Result<> Screen::Prepare(view::Batch& b, const fs::path& art, const catalog::Catalog& cat,
                               const online::State& state) {
  auto r = prepare(b, art, cat, state);
  if (!r) {
    // Closed with the reason, so that a caller that goes on (a tool, a
    // test) finds the window in a sound state; opening it again tries again.
    regions.clear();
    // With Open false, the next prepare stops after the travel art, and NeedsPack asks for
    // nothing, so a lasting error does not cause a rebuild on each pass.
    close();
    Message = r.error().Message();
    return base::FailWrap("world map", r.error());
  }
  return {};
}

// Fills the atlas in an order that matters: places and dungeons first, since the focus and the
// current room are looked up in them, then the shared art, then either the dungeon or the regions
// of one world. The regions are cleared at the start, so an early return leaves no tiles of the
// previous atlas among them.
base::Result<> Screen::prepare(view::Batch& b, const fs::path& art, const catalog::Catalog& cat,
                               const online::State& state) {
  const fs::path folder = art / "worldmap";
  regions.clear();
  if (dungeonIndex.pin && !dungeonPin(state.Map)) dungeonIndex.pin.reset();
  // Kept after the first rebuild, even when the table came back empty, so a missing file is not
  // tried again each time.
  if (!stations) stations = stationHints(folder / "hints.tsv");
  // A failed place table is an error only for the open map. The travel list can do without it, and
  // since places stays unset the next rebuild tries again.
  if (auto r = loadPlaces(folder, &cat); !r && Open) return r;
  const imageLoader load = [&](const std::string& name) -> base::Result<view::TileRef> {
    TRY_ASSIGN(imaging::Image img, readPNG(folder / name));
    return b.Add(std::move(img), 0, 0);
  };
  // Loaded before the test of Open, because the travel list is drawn while the map itself is
  // closed.
  travelArt.load(load);
  if (!Open) {
    leaveDungeon();
    return {};
  }
  // This one file switches on the toolbar, the dungeons and the hints together; without it the
  // plain map of regions still works.
  const bool explorerOn = present(folder / "dungeons.tsv");
  if (explorerOn) TRY(loadDungeons(folder));
  const dungeonRoom room = roomOf(state.Map);
  if (room.id == 0) leaveDungeon();
  TRY_ASSIGN(frame, load("UI_MapExplorer.png"));
  TRY_ASSIGN(imaging::Image flagArt, readPNG(folder / "UI_MapExplorerFlag.png"));
  // The recoloured copy must be made before the next line moves flagArt away.
  partyFlag = b.Add(groupFlag(flagArt), 0, 0);
  flag = b.Add(std::move(flagArt), 0, 0);
  TRY_ASSIGN(mark, load("UI_MapExplorerSelectRectangle.png"));

  lastClick = {};
  // Set before loadExplorer, which keeps only the area masks of this world.
  world = placeOf(mapFocus(state)).world;
  if (explorerOn) TRY(loadExplorer(b, folder, load, room.id != 0));
  if (room.id != 0) {
    TRY_ASSIGN(iconFunction icons, loadHintIcons(folder, load));
    return prepareDungeon(load, icons, room);
  }

  const fs::path worldDir = folder / base::Sprintf("%d", world);
  TRY_ASSIGN(std::vector<std::string> names, base::ListDir(worldDir));
  for (const std::string& name : names) {
    auto at = regionName(name);
    if (!at) continue;
    TRY_ASSIGN(view::TileRef t, load(base::Sprintf("%d/%s", world, name)));
    regions.push_back({at->first, at->second, std::move(t)});
  }
  // NeedsPack takes empty regions as a reason to rebuild, so success here would ask for another
  // rebuild at once. The error makes Prepare close the window instead.
  if (regions.empty()) return base::Failf("no regions in world %d", world);
  if (explorerOn) return loadHints(folder, load);
  return {};
}

base::Result<> Screen::loadPlaces(const fs::path& folder, const catalog::Catalog* cat) {
  // Read once and then kept, so the labels come from the catalogue given at the first successful
  // load.
  if (places) return {};
  TRY_ASSIGN(std::string data, base::ReadFile(folder / "regions.txt", base::MaxTextFile));
  TRY_ASSIGN(placeTable t, readPlaces(data, cat));
  places = std::move(t.places);
  labels = std::move(t.labels);
  return {};
}

// Cuts the 240 by 128 toolbar sheet and reads the areas of the world. The sheet holds two rows of
// five 40-pixel buttons with a 24-pixel one at x = 200, then two rows of seven 24-pixel boxes at y
// = 80 and y = 104, which end at 128. The size is checked first, so no cut reaches outside the
// picture.
base::Result<> Screen::loadExplorer(view::Batch& b, const fs::path& folder, const imageLoader& load, bool inDungeon) {
  TRY_ASSIGN(imaging::Image art, readPNG(folder / "MapControls.png"));
  const base::Rectangle r = art.Bounds();
  if (r.Dx() != 240 || r.Dy() != 128) return base::Fail("invalid map toolbar");
  auto cut = [&](int x0, int y0, int x1, int y1) {
    return b.Add(art.SubImage(base::Rectangle::Rect(r.Min.X + x0, r.Min.Y + y0, r.Min.X + x1, r.Min.Y + y1)), 0, 0);
  };
  for (int row = 0; row < 2; ++row) {
    for (int j = 0; j < 5; ++j)
      explorer.controls[size_t(row)][size_t(j)] = cut(40 * j, 40 * row, 40 * j + 40, 40 * row + 40);
    explorer.controls[size_t(row)][5] = cut(200, 40 * row, 224, 40 * row + 24);
  }
  for (int j = 0; j < 7; ++j) {
    explorer.checks[0][size_t(j)] = cut(24 * j, 80, 24 * j + 24, 104);
    explorer.checks[1][size_t(j)] = cut(24 * j, 104, 24 * j + 24, 128);
  }
  if (inDungeon) return {};

  TRY_ASSIGN(std::string data, base::ReadFile(folder / "areas.tsv", base::MaxTextFile));
  explorer.areaIDs.clear();
  explorer.areas.clear();
  TRY_ASSIGN(std::vector<areaRow> rows, readAreas(data, world));
  for (const areaRow& row : rows) {
    if (row.mask) {
      TRY_ASSIGN(view::TileRef t, load(base::Sprintf("areas/%d_%d.png", row.world, row.area)));
      explorer.areas[row.area] = {row.x, row.y, row.w, row.h, std::move(t)};
      continue;
    }
    // places is set here: prepare reaches this call only with Open true, and returns earlier when
    // loadPlaces fails.
    auto at = places->find(row.map);
    // Several maps can share one location; the first row that reaches it decides its area and its
    // label, which replaces the one from the catalogue.
    if (at == places->end() || explorer.areaIDs.contains(at->second)) continue;
    explorer.areaIDs[at->second] = row.area;
    labels[at->second] = row.label;
  }
  return {};
}

// An unknown map, or a table not yet loaded, gives a default location, so callers need no test of
// their own.
location Screen::placeOf(int64_t map) const {
  if (!places) return {};
  auto it = places->find(map);
  return it == places->end() ? location{} : it->second;
}

// A destination located from the travel list takes precedence over the player's own map, but only
// while the menu is open.
int64_t Screen::mapFocus(const online::State& state) const {
  return state.Portail.Open && travel.located != 0 ? travel.located : state.Map;
}

// The static empty room lets a miss return a reference too; callers recognise it by id 0. A
// reference to a found room points into the table, so prepare keeps a copy.
const dungeonRoom& Screen::roomOf(int64_t map) const {
  static const dungeonRoom none;
  if (!dungeonIndex.rooms) return none;
  auto it = dungeonIndex.rooms->find(map);
  return it == dungeonIndex.rooms->end() ? none : it->second;
}

bool Screen::dungeonPin(int64_t map) const { return dungeonIndex.pin && sameFloor(roomOf(map), dungeonIndex.pinFloor); }

// Does nothing without a dungeon view, so it can be called at each rebuild without disturbing the
// zoom. The world's zoom is kept inside that view and must be taken out before the reset.
void Screen::leaveDungeon() {
  if (!dungeonIndex.dungeon) return;
  zoom = dungeonIndex.dungeon->worldZoom;
  dungeonIndex.dungeon.reset();
  lastID = 0;
  explorer.mode = 0;
  explorer.sliding = false;
  dragging = false;
}

// The toolbar and drag state is reset here as well, because leaveDungeon returns early when there
// is no dungeon view.
void Screen::close() {
  explorer.mode = 0;
  explorer.sliding = false;
  Open = false;
  leaveDungeon();
  dragging = false;
  lastClick = {};
}

// In a dungeon, a rebuild is due unless the view was made for exactly this room. Elsewhere it is
// due when a dungeon view is left over, no regions are loaded, or the focus lies in another world:
// moving from world 0 to world 1 asks for one, moving within world 0 does not.
bool Screen::NeedsPack(const online::State& state) const {
  if (!Open) return false;
  const dungeonRoom& room = roomOf(state.Map);
  if (room.id != 0) return !dungeonIndex.dungeon || dungeonIndex.dungeon->current != room;
  return dungeonIndex.dungeon || regions.empty() || placeOf(mapFocus(state)).world != world;
}

// Brings the travel state in line with the menu and tells whether the menu is open. A new map or
// another kind of menu starts afresh, so no selection, warning or scroll position carries over.
bool Screen::TravelOpen(const online::State& s) {
  if (!s.Portail.Open) {
    // Tested before travel is cleared: a map opened by locating a destination closes with the
    // menu, while one opened otherwise stays.
    if (travel.located) Open = false;
    travel = {};
    return false;
  }
  if (travel.origin != s.Map || travel.city != s.Portail.Relais) {
    Open = false;
    travel = {};
    travel.origin = s.Map;
    travel.city = s.Portail.Relais;
  }
  return true;
}

}  // namespace worldmap
