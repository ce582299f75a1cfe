// The hints of the world map: the tables of hints and icon bounds read
// from memory, the markers of the shown world with their icons loaded on
// first use, and the conquest subscription that follows the window.
#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/base/limits.h"
#include "internal/base/parse.h"
#include "internal/base/scan.h"
#include "internal/base/strings.h"
#include "internal/base/unicode.h"
#include "native/worldmap/world_map.h"

namespace worldmap {

namespace {

constexpr size_t maxLine = size_t(64) << 10;

}  // namespace

// Cuts each line at its first four tabs, so the fifth field keeps any further tabs. Lines with
// fewer than four tabs are passed over without an error. The fields are views; a callback that
// keeps their text has to copy it, as readHints does.
base::Result<> eachHintLine(std::string_view data,
                            const std::function<void(const std::array<std::string_view, 5>&)>& row) {
  base::LineScanner lines(data, maxLine);
  for (;;) {
    TRY_ASSIGN(std::optional<std::string_view> line, lines.Next());
    if (!line) return {};
    std::string_view rest = *line;
    std::array<std::string_view, 5> f;
    size_t n = 0;
    for (; n < 4; ++n) {
      const size_t tab = rest.find('\t');
      if (tab == std::string_view::npos) break;
      f[n] = rest.substr(0, tab);
      rest.remove_prefix(tab + 1);
    }
    if (n < 4) continue;
    f[4] = rest;
    row(f);
  }
}

base::Result<std::vector<hintRow>> readHints(std::string_view data) {
  std::vector<hintRow> rows;
  TRY(eachHintLine(data, [&](const std::array<std::string_view, 5>& f) {
    auto category = base::ParseInt(f[0]);
    auto map = base::ParseInt(f[2]);
    auto icon = base::ParseInt(f[3]);
    // A bad row is dropped alone and the rest of the table still loads. The range check matters
    // beyond this function: loadHints uses the category as an index into hints.categories.
    if (!category || !map || !icon || *category < 1 || *category > 6) return;
    rows.push_back({*category, std::string(f[1]), *map, *icon, std::string(base::TrimSpace(f[4]))});
  }));
  return rows;
}

// Stricter than readHints: one short line or one bad number fails the whole table. Fields after
// the fifth are ignored, and a repeated id keeps its last bounds.
base::Result<std::map<int64_t, areaClip>> readHintBounds(std::string_view data) {
  std::map<int64_t, areaClip> out;
  base::LineScanner lines(data, maxLine);
  for (;;) {
    TRY_ASSIGN(std::optional<std::string_view> line, lines.Next());
    if (!line) break;
    const std::vector<std::string_view> f = base::Fields(*line);
    if (f.size() < 5) return base::Failf("hint-bounds.tsv:%d: unexpected EOF", int64_t(lines.Line()));
    auto id = base::ParseInt(f[0]);
    if (!id) return base::Failf("hint-bounds.tsv:%d: %w", int64_t(lines.Line()), id.error());
    areaClip c;
    double* v[4] = {&c.x, &c.y, &c.w, &c.h};
    for (size_t i = 0; i < 4; ++i) {
      auto d = base::ParseFloat(f[i + 1]);
      if (!d) return base::Failf("hint-bounds.tsv:%d: %w", int64_t(lines.Line()), d.error());
      *v[i] = *d;
    }
    out[*id] = c;
  }
  return out;
}

base::Result<iconFunction> loadHintIcons(const std::filesystem::path& folder, const imageLoader& load) {
  TRY_ASSIGN(std::string data, base::ReadFile(folder / "hint-bounds.tsv", base::MaxTextFile));
  TRY_ASSIGN(auto bounds, readHintBounds(data));
  // The table is shared, not copied, so it outlives this call and copies of the returned function
  // see the same loaded tiles.
  auto table = std::make_shared<std::map<int64_t, areaClip>>(std::move(bounds));
  return iconFunction([table, load](int64_t id) -> base::Result<areaClip> {
    auto it = table->find(id);
    if (it == table->end()) return base::Failf("missing map hint bounds %d", id);
    // The image is loaded at the first request for its id and kept in the table. After a failed
    // load the tile is still unset, so the next request tries again.
    if (!it->second.tile) {
      TRY_ASSIGN(it->second.tile, load(base::Sprintf("icons/%d.png", id)));
    }
    return it->second;
  });
}

base::Result<> Screen::loadHints(const std::filesystem::path& folder, const imageLoader& load) {
  // Emptied before the file is read, so each early return leaves no markers of an earlier world
  // behind.
  hints.points.clear();
  hints.static_ = 0;
  auto data = base::ReadFile(folder / "hints.tsv", base::MaxTextFile);
  // A missing hints.tsv is an accepted state: the map simply has no hints. Other read errors are
  // passed on.
  if (!data && data.error().Is(base::ErrorKind::NotFound)) return {};
  if (!data) return base::Fail(data.error());
  if (!hints.filtersSet) SetMapFilters(0);
  // Entry 0 cannot be replaced by the table, since readHints accepts only 1 to 6; a row of
  // category 5 does overwrite the name set here.
  hints.categories[0] = "Afficher la grille";
  hints.categories[5] = "Territoires de conquête";
  TRY_ASSIGN(iconFunction icon, loadHintIcons(folder, load));
  // Both ids need a row in hint-bounds.tsv and an image, or the load stops before any marker is
  // added.
  TRY_ASSIGN(hints.prisms[0], icon(420));
  TRY_ASSIGN(hints.prisms[1], icon(421));
  TRY_ASSIGN(std::vector<hintRow> rows, readHints(*data));
  for (const hintRow& row : rows) {
    // The name is taken before the world is checked, so a category is named even when none of its
    // markers lie in the shown world. Icons are requested only after that check, which spares
    // loading those of other worlds.
    hints.categories[size_t(row.category)] = row.categoryName;
    const location at = placeOf(row.map);
    if (!places || !places->contains(row.map) || at.world != world) continue;
    marker m;
    static_cast<location&>(m) = at;
    m.category = row.category;
    m.name = row.name;
    TRY_ASSIGN(m.clip, icon(row.icon));
    hints.points.push_back(std::move(m));
  }
  hints.static_ = hints.points.size();
  return {};
}

// Sends a request only when the wanted state differs from the recorded one, so it can be called
// repeatedly. A refused request leaves the record unchanged, and the next call asks again.
void Screen::SyncConquest(Requests& r) {
  if (!Open && dungeonIndex.dungeon) leaveDungeon();
  if (!r.online) {
    // Forgotten without a request, so that the subscription is asked for anew once r.online holds
    // again and the map is still wanted.
    explorer.subscribed = false;
    return;
  }
  const bool wanted = Open && !dungeonIndex.dungeon;
  if (wanted == explorer.subscribed) return;
  if (auto res = r.travel.WorldInfos(wanted); res) {
    explorer.subscribed = wanted;
  } else {
    Message = res.error().Message();
  }
}

}  // namespace worldmap
