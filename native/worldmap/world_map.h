// The world map window: the maps of one world laid over its painted region
// images in a 742 x 432 frame at the top of the stage, panned by dragging,
// the arrow keys and the frame's borders, zoomed by the wheel and the
// explorer toolbar, with the area under the pointer, the party members'
// flags and the autopilot on a double click. The same record holds the
// waypoint travel window's view of the map.
//
// Prepare stages the window's art at each atlas rebuild; art or a table it
// cannot use closes the window, leaves the reason in Message and fails the
// rebuild (the extraction's output is broken). Frame runs the window once a
// frame while it is open.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "internal/base/clock.h"
#include "internal/base/error.h"
#include "internal/imaging/image.h"
#include "native/catalog/catalog.h"
#include "native/online/requests.h"
#include "native/online/state.h"
#include "native/ui/frame.h"
#include "native/view/batch.h"
#include "native/window/input.h"

namespace worldmap {

// What the world map and the travel window ask of the session: travel,
// and following the party members shown on the map.
struct Requests {
  online::TravelRequests& travel;
  online::PartyRequests& party;
  // Whether a session stands behind the requests (false offline).
  bool online = true;
};

// The place of a map on the world map; a table key.
struct location {
  int64_t world = 0;
  int64_t x = 0;
  int64_t y = 0;
  friend auto operator<=>(const location&, const location&) = default;
};

// One region image, 15 x 15 maps.
struct region {
  int64_t x = 0;
  int64_t y = 0;
  view::TileRef t;
};

// An image with its offset and size at zoom 1.
struct areaClip {
  double x = 0, y = 0, w = 0, h = 0;
  view::TileRef tile;
};

// One hint or prism on the map.
struct marker : location {
  int64_t category = 0;
  std::string name;
  areaClip clip;
};

// The party members standing on one map, in the order of the party list;
// a fixed list, so that the flags of a frame need no heap.
struct partyFlag : location {
  std::array<const online::PartyMember*, online::MaxPartyMembers> member{};
  size_t count = 0;
  std::span<const online::PartyMember* const> members() const { return {member.data(), count}; }
};

// The hint categories and their filters.
struct hints {
  std::array<std::string, 7> categories;
  std::array<bool, 7> enabled{};
  std::vector<marker> points;
  size_t static_ = 0;
  std::array<areaClip, 2> prisms;
  bool filtersSet = false;
};

// The toolbar: its mode, art and the areas of the shown world.
struct explorer {
  // 0 move, 1 zoom in, 2 zoom out, 3 place flags.
  int64_t mode = 0;
  bool sliding = false;
  std::array<std::array<view::TileRef, 6>, 2> controls;
  std::array<std::array<view::TileRef, 7>, 2> checks;
  std::map<location, int64_t> areaIDs;
  std::map<int64_t, areaClip> areas;
  bool subscribed = false;
};

struct dungeonRoom {
  int64_t id = 0, x = 0, y = 0, z = 0, icon = 0;
  std::string name, label;
  friend bool operator==(const dungeonRoom&, const dungeonRoom&) = default;
};

// The dungeon floor shown in place of the world.
struct dungeonLayer {
  dungeonRoom current;
  std::vector<dungeonRoom> tiles;
  std::map<int64_t, areaClip> icons;
  areaClip paper;
  view::TileRef rectangle;
  double worldZoom = 0;
};

struct dungeonIndex {
  std::optional<std::map<int64_t, dungeonRoom>> rooms;
  std::optional<location> pin;
  dungeonRoom pinFloor;
  std::optional<dungeonLayer> dungeon;
  double viewX = 0, viewY = 0, viewW = 0, viewH = 0, paperW = 0, paperH = 0;
};

// The flags and the banner compass.
struct compassArt {
  view::TileRef back, arrow, idle;
};
// The needle: a damped spring stepped every 50 ms towards the target's
// direction, turning the short way round.
struct compassDial {
  int64_t member = 0;
  // Radians: the target's direction, and what is added to it on display.
  double angle = 0, offset = 0;
  double speed = 0;
  // The next step; zero while the dial is idle.
  base::Time tick;
  // The angle to display for a target of this member in direction to.
  double rotate(int64_t who, base::Time now, double to);
};
struct compassTarget : location {
  // The followed party member's id; 0 for other targets.
  int64_t member = 0;
  std::string name;
  // The member's position cannot be shown.
  bool unknown = false;
};
// The distance in maps (Manhattan), the direction's octant and its angle
// (y grows southwards); none for the same place.
struct bearingTo {
  int64_t distance = 0;
  std::string_view octant;
  double angle = 0;
};
bearingTo bearing(const location& from, const location& to);

// The minimap's pictures and its cache of region images.
struct miniMap {
  location at;
  bool built = false;
  imaging::Image big, small;
  std::array<view::TileRef, 2> tiles;
  std::optional<std::map<location, std::optional<imaging::Image>>> regions;
};
// The minimap's radius in stage units: smaller in a fight.
double miniRadius(const online::State& state);

// The travel window's state; its zero value is a fresh window.
struct TravelView {
  // The relais tab shown, 0 to 2 (0 for a portail).
  int64_t tab = 0;
  // The first visible row.
  int64_t offset = 0;
  // The destination chosen and awaiting travel, and its cost then; 0 none.
  int64_t selected = 0;
  // The destination shown on the world map; 0 none.
  int64_t located = 0;
  // The map the shown menu was opened on.
  int64_t origin = 0;
  int64_t price = 0;
  // The shown menu is a town's relais menu rather than a portail's.
  bool city = false;
  // The error dialog's text; empty for none.
  std::string warning;
  // The scroll thumb is dragged, grabbed this far below its top.
  bool dragging = false;
  double grab = 0;

  // A click on a row: true when a relais menu travels at once.
  bool selectRow(int64_t id, int64_t cost, const online::State& state);
};

// One relais stop of a map: its tab and title.
struct station {
  int64_t tab = 0;
  std::string title;
};
// One row of the travel window.
struct destination {
  int64_t id = 0, cost = 0;
  std::string name, coords;
};
// Appends the decimal form of v to a text.
void appendNumber(std::string& to, int64_t v);

// The travel window's pictures; an absent one has a drawn fallback.
struct travelArt {
  view::TileRef locate, saved, current;
  std::array<view::TileRef, 2> close, footer, prompt, tab;
  // Names of pictures that could not be read, told once.
  std::set<std::string> logged;
  void load(const std::function<base::Result<view::TileRef>(const std::string&)>& open);
};
// The relais stations of hints.tsv by map: categories 2, 4 and 3 give the
// tabs 0, 1 and 2.
base::Result<std::map<int64_t, std::vector<station>>> readStations(std::string_view data);
// The stations of a hint table; none when it cannot be read.
std::map<int64_t, std::vector<station>> stationHints(const std::filesystem::path& path);
// The rows of the menu's tab, sorted by lower-case name and map id.
std::vector<destination> destinations(const catalog::Catalog& cat, const online::State& state,
                                      const std::map<int64_t, std::vector<station>>& stations, int64_t tab);

// Loads a picture below the worldmap folder into the batch being built.
using imageLoader = std::function<base::Result<view::TileRef>(const std::string& name)>;
// A hint icon by its id, loaded on first use, with its place and size.
using iconFunction = std::function<base::Result<areaClip>(int64_t id)>;
// Whether asking for the file gives anything but "not found".
bool present(const std::filesystem::path& p);

// The tables the window reads, parsed from memory.
struct placeTable {
  std::map<int64_t, location> places;
  std::map<location, std::string> labels;
};
// regions.txt: "map world x y" a line; lines without four integers are
// skipped. Labels come from the catalogue's subareas (nullptr: none).
base::Result<placeTable> readPlaces(std::string_view data, const catalog::Catalog* cat);
// One row of areas.tsv as the window applies it.
struct areaRow {
  bool mask = false;
  int64_t map = 0, world = 0, area = 0;
  std::string label;
  double x = 0, y = 0, w = 0, h = 0;
};
// The "map" rows and the "mask" rows of areas.tsv, in file order; short
// rows, masks of other worlds or without exactly seven fields and other
// kinds are left out.
base::Result<std::vector<areaRow>> readAreas(std::string_view data, int64_t world);
// One row of hints.tsv; rows without five fields, with a field that is no
// integer or a category outside 1 to 6 are left out.
struct hintRow {
  int64_t category = 0;
  std::string categoryName;
  int64_t map = 0, icon = 0;
  std::string name;
};
base::Result<std::vector<hintRow>> readHints(std::string_view data);
// Calls row with the five tab-separated fields of each line of hints.tsv
// that has them, the fifth taking the rest of the line.
base::Result<> eachHintLine(std::string_view data,
                            const std::function<void(const std::array<std::string_view, 5>&)>& row);
// hint-bounds.tsv: icon id to its offset and size; a line that does not
// scan is an error.
base::Result<std::map<int64_t, areaClip>> readHintBounds(std::string_view data);
base::Result<iconFunction> loadHintIcons(const std::filesystem::path& folder, const imageLoader& load);
// dungeons.tsv: the view line and the rooms by map id.
struct dungeonTable {
  double viewX = 0, viewY = 0, viewW = 0, viewH = 0, paperW = 0, paperH = 0;
  std::map<int64_t, dungeonRoom> rooms;
};
// Values read before an error stay in t.
base::Result<> readDungeons(std::string_view data, dungeonTable& t);
// The zoom at which a parchment placed at scale s fits the viewport.
double fittedZoom(double paperW, double s);
// The region of a world folder entry "<x>_<y>.png..."; none for another name.
std::optional<std::pair<int64_t, int64_t>> regionName(std::string_view name);

// The flag art with its magenta parts turned blue, for party members.
imaging::Image groupFlag(const imaging::Image& flag);

// The stage placement of the 742 x 557 stage in a client area.
struct stageMap {
  double s = 0, left = 0, top = 0;
};
stageMap stageOf(int64_t width, int64_t height);

struct Screen {
  bool Open = false;
  // The text of the last failure of the window; the game moves it to its
  // status line every frame.
  std::string Message;
  TravelView travel;
  // The travel window's rows and their cost texts as last made, with what
  // they were made from; and the buffer a cut text is made in.
  struct keptRows {
    bool made = false;
    std::vector<online::Destination> from;
    bool relais = false;
    int64_t tab = 0;
    const void* stations = nullptr;
    const catalog::Catalog* cat = nullptr;
    std::vector<destination> rows;
    std::vector<std::string> costs;
  };
  keptRows travelRows;
  // The travel dialog's lines as last cut, with the texts they were made of.
  struct keptDialog {
    bool made = false;
    bool confirm = false;
    std::string warning, name, coords;
    int64_t price = 0;
    std::vector<std::string> lines;
  };
  keptDialog travelDialog;
  std::string cutText;
  // The map's texts of a frame: the area name, the tooltip and its parts.
  std::string nameText, tipText, flagText, allyText;
  struct travelArt travelArt;
  std::optional<std::map<int64_t, std::vector<station>>> stations;

  // Stages the window's art; a failure closes the window with its text in
  // Message and is returned, to end the atlas build.
  base::Result<> Prepare(view::Batch& b, const std::filesystem::path& art, const catalog::Catalog& cat,
                         const online::State& state);
  // Whether the window needs a new atlas (asked while open).
  bool NeedsPack(const online::State& state) const;
  // Keeps the server's conquest information coming while the window shows
  // a world, and stopped otherwise.
  void SyncConquest(Requests& r);
  // Whether a waypoint window is open. A closed one forgets the travel view
  // (and closes the map when it showed a located destination); one opened
  // on another map or of the other kind closes the map and starts a new view.
  bool TravelOpen(const online::State& s);
  // The map or the travel window is up: it takes the pointer and the keys.
  ui::Want Wants(const ui::Frame& f) const { return Open || f.State.Portail.Open ? ui::Everything : ui::Want{}; }
  // The travel window while a waypoint is open, else the map.
  ui::Outcome Frame(ui::Frame& f, Requests& r);
  // One frame of the travel window while the state shows a menu; the
  // world map instead while it shows a located destination.
  void DrawTravel(view::Batch& b, const catalog::Catalog& cat, Requests& r, const window::Input& in,
                  const online::State& state, base::Time now);
  // The same with server none offline (requests then do nothing).
  void drawTravel(view::Batch& b, const catalog::Catalog& cat, Requests* server, Requests& r, const window::Input& in,
                  const online::State& state, base::Time now);
  // One frame of the map.
  void Draw(view::Batch& b, const catalog::Catalog& cat, const window::Input& in, const online::State& state,
            base::Time now, Requests& r);

  // The shown hint categories as the display preferences keep them.
  uint8_t MapFilters() const;
  void SetMapFilters(uint8_t v);

  // The map the window centres on.
  int64_t mapFocus(const online::State& state) const;
  // A tinted, stretched picture cut at the viewport's edges.
  static void cropTint(view::Batch& b, const view::TileRef& t, uint8_t r, uint8_t g, uint8_t bl, uint8_t a, double x,
                       double y, double w, double h);
  // Whether this click makes a double click on p.
  bool autopilotClick(bool inside, const location& p, base::Time now, double px, double py, const window::Input& in);
  // The toolbar's input before the view moves; true for the centring button.
  bool mapControls(bool inside, double px, double py, const window::Input& in);
  void toolbar(view::Batch& b, const std::string& name, std::string& tip, double px, double py,
               const window::Input& in);
  void filters(view::Batch& b, bool clicked, std::string& tip, double px, double py);
  static void mapTip(view::Batch& b, const std::string& text, double px, double py);
  // The slider level 0 to 7 of the zoom.
  int64_t sliderLevel() const;

  // The party. The flags are valid until the next call.
  const std::vector<worldmap::partyFlag>& partyFlags(const online::State& state) const;
  // The member a Ctrl-click on map p follows (0 stop); none when no flag is chosen.
  std::optional<int64_t> followChoice(const location& p, double px, double py, double ox, double oy, double cellW,
                                      double cellH, const online::State& state) const;
  void follow(int64_t member, Requests& r);
  bool partyStale(base::Time now, const online::State& state);
  void refreshParty(base::Time now, const online::State& state, Requests& r);
  // The tooltips below are written into the caller's text, which a frame
  // reuses, so that an idle frame asks nothing of the heap.
  void drawAllies(view::Batch& b, double px, double py, double ox, double oy, double cellW, double cellH,
                  const online::State& state, std::string& tip) const;

  // The flags: four at most, the oldest goes first.
  void toggleMark(const location& at);
  // Plants a flag on (x, y) of the map's world, unless one stands there.
  void MarkQuest(int64_t map, int64_t x, int64_t y);
  void drawFlags(view::Batch& b, const location& player, double px, double py, double ox, double oy, double cellW,
                 double cellH, const online::State& state, std::string& tip, std::string& allies) const;

  // The hints and prisms.
  base::Result<> loadHints(const std::filesystem::path& folder, const imageLoader& load);
  void setPrisms(const std::vector<online::Prism>& prisms);
  void drawHints(view::Batch& b, double px, double py, double ox, double oy, double cellW, double cellH,
                 std::string& tip) const;

  // The banner compass and the minimap.
  // The compass pictures; the first that cannot be read is the error, and
  // the compass is then not drawn.
  base::Result<> PrepareCompass(view::Batch& b, const std::filesystem::path& art);
  bool DrawCompass(view::Batch& b, base::Time now, double x0, double y0, double scale, const online::State& state,
                   Requests& r);
  bool DrawIdleCompass(view::Batch& b, double x0, double y0, double scale) const;
  std::vector<std::string> CompassTip(const online::State& state) const;
  location compassOrigin(const online::State& state) const;
  std::vector<compassTarget> compassTargets(const location& origin, const online::State& state) const;
  bool PrepareMiniMap(view::Batch& b, const std::filesystem::path& art, const online::State& state);
  bool DrawMiniMap(view::Batch& b, double x0, double y0, double scale, const online::State& state, base::Time now,
                   Requests& r);
  bool MiniMapHit(double x, double y, const online::State& state) const;
  std::string MiniMapTip(double x, double y, const online::State& state) const;
  imaging::Image renderMini(const std::filesystem::path& folder, const location& at, double radius);
  imaging::RGBA miniSample(const std::filesystem::path& folder, int64_t world, double x, double y);

  // The dungeon floor.
  void drawDungeon(view::Batch& b, const location& p, double px, double py, double ox, double oy, double cellW,
                   double cellH, const online::State& state, std::string& tip, std::string& allies) const;
  void leaveDungeon();
  bool dungeonPin(int64_t map) const;
  const dungeonRoom& roomOf(int64_t map) const;

  // The window's data, as the loading steps leave it.
  base::Time lastClick;
  location lastPoint;
  double pressX = 0, pressY = 0;
  struct hints hints;
  struct explorer explorer;
  struct dungeonIndex dungeonIndex;
  std::optional<std::map<int64_t, location>> places;
  std::map<location, std::string> labels;
  std::vector<region> regions;
  int64_t world = 0;
  view::TileRef frame, flag, mark, partyFlag;
  double cx = 0, cy = 0;
  double zoom = 0;
  double prevX = 0, prevY = 0;
  bool dragging = false;
  bool grid = false;
  int64_t lastID = 0;
  std::vector<location> marks;
  base::Time partyAsked;
  compassArt dial;
  compassDial followDial;
  miniMap mini;

 private:
  base::Result<> prepare(view::Batch& b, const std::filesystem::path& art, const catalog::Catalog& cat,
                         const online::State& state);
  base::Result<> loadPlaces(const std::filesystem::path& folder, const catalog::Catalog* cat);
  base::Result<> loadExplorer(view::Batch& b, const std::filesystem::path& folder, const imageLoader& load,
                              bool inDungeon);
  base::Result<> loadDungeons(const std::filesystem::path& folder);
  base::Result<> prepareDungeon(const imageLoader& load, const iconFunction& icons, const dungeonRoom& room);
  const imaging::Image* miniRegion(const std::filesystem::path& folder, const location& at);
  mutable std::vector<worldmap::partyFlag> flagScratch;
  location placeOf(int64_t map) const;
  void close();
};

// Whether a stage point lies in the viewport.
bool crop(double px, double py);
// The 28 x 38 box of a flag standing on map (x, y).
view::Box flagBox(int64_t x, int64_t y, double ox, double oy, double cellW, double cellH);
bool sameFloor(const dungeonRoom& a, const dungeonRoom& b);

}  // namespace worldmap
