// What the world map draws over its regions: the hint markers and the
// server's conquest prisms, the player's flags with the compass
// destination and the own position, and the dungeon floor drawn in place
// of the world.
#include <algorithm>

#include "internal/base/format.h"
#include "native/ui/palette.h"
#include "native/worldmap/world_map.h"

namespace worldmap {

namespace {

// The prisms of the two alignments.
constexpr const char* prismLabels[2] = {"Prisme (alignement 1)", "Prisme (alignement 2)"};

// The separator goes in only when text is already there, so the first line never starts with a
// break.
void appendLine(std::string& to, std::string_view line) {
  if (!to.empty()) to += '\n';
  to += line;
}

}  // namespace

// A flag already on this cell is taken away, otherwise a new one is appended. New flags go to the
// back, so marks stays ordered from oldest to newest.
void Screen::toggleMark(const location& at) {
  if (auto it = std::ranges::find(marks, at); it != marks.end()) {
    marks.erase(it);
    return;
  }
  // Flags 1, 2, 3, 4 plus a fifth leave 2, 3, 4, 5. This runs after the removal above has
  // returned, so lifting a flag never costs another one.
  if (marks.size() >= 4) marks.erase(marks.begin());
  marks.push_back(at);
}

// The map only supplies the world; the cell comes from x and y. An unknown map places no flag.
void Screen::MarkQuest(int64_t map, int64_t x, int64_t y) {
  if (!places) return;
  auto it = places->find(map);
  if (it == places->end()) return;
  const location at{it->second.world, x, y};
  // toggleMark would lift a flag that already stands here, so an existing one is checked for first
  // and a repeated call changes nothing.
  if (std::ranges::find(marks, at) == marks.end()) toggleMark(at);
}

// The order of the calls decides both which flag lies on top and the order of the tooltip lines:
// destination, the player's flags, own position, then party members.
void Screen::drawFlags(view::Batch& b, const location& player, double px, double py, double ox, double oy, double cellW,
                       double cellH, const online::State& state, std::string& tip, std::string& allies) const {
  tip.clear();
  const bool inside = crop(px, py);
  auto one = [&](const location& at, view::Colour c, std::string_view label) {
    if (at.world != world) return;
    const view::Box box = flagBox(at.x, at.y, ox, oy, cellW, cellH);
    cropTint(b, flag, c.R, c.G, c.B, c.A, box.X, box.Y, box.W, box.H);
    // The whole box counts as hit here, including transparent pixels of the flag, unlike the hint
    // markers, which also test the picture.
    if (inside && box.Contains({px, py})) {
      // "[x,y]  label"
      if (!tip.empty()) tip += '\n';
      tip += '[';
      appendNumber(tip, at.x);
      tip += ',';
      appendNumber(tip, at.y);
      tip += "]  ";
      tip += label;
    }
  };
  // The compass destination carries no world of its own, so it is taken to lie in the player's
  // world.
  if (state.Compass.Active)
    one({player.world, state.Compass.X, state.Compass.Y}, ui::palette::map::destination, "Destination");
  for (const location& m : marks) one(m, ui::palette::map::mark, "Drapeau");
  one(player, ui::palette::map::white, "Ta position");
  drawAllies(b, px, py, ox, oy, cellW, cellH, state, allies);
  if (!allies.empty()) appendLine(tip, allies);
}

// hints.points holds the fixed hints first and the prisms behind them. Each call cuts the list
// back to static_ entries and appends the prisms anew: with 3 fixed hints and 2 old prisms, 5
// entries shrink to 3 before the loop.
void Screen::setPrisms(const std::vector<online::Prism>& prisms) {
  // The cut comes before the filter test, so hiding category 5 also drops prisms added earlier.
  // The minimum keeps resize from adding empty markers when the list is shorter than static_.
  hints.points.resize(std::min(hints.points.size(), hints.static_));
  if (!hints.enabled[5] || !places) return;
  for (const online::Prism& p : prisms) {
    auto it = places->find(p.Map);
    // Only alignments 1 and 2 pass, which keeps the indices Alignment - 1 below within the two
    // labels and the two clips.
    if (it == places->end() || it->second.world != world || (p.Alignment != 1 && p.Alignment != 2)) continue;
    marker m;
    static_cast<location&>(m) = it->second;
    m.category = 5;
    m.name = prismLabels[p.Alignment - 1];
    m.clip = hints.prisms[size_t(p.Alignment - 1)];
    hints.points.push_back(std::move(m));
  }
}

void Screen::drawHints(view::Batch& b, double px, double py, double ox, double oy, double cellW, double cellH,
                       std::string& tip) const {
  // Clip offsets and sizes are given for a cell 40 wide, so a cell 20 wide draws the icons at half
  // size.
  const double z = cellW / 40;
  const bool inside = crop(px, py);
  tip.clear();
  for (const marker& m : hints.points) {
    // The range test must come before the lookup, since the category is used as an index into
    // enabled.
    if (m.category < 1 || m.category > 6 || !hints.enabled[size_t(m.category)]) continue;
    // The clip's offset counts from the cell's centre: a centre at x = 291 with offset -8 at scale
    // 1 puts the left edge at 283.
    const view::Box box{(double(m.x) + 0.5) * cellW + ox + m.clip.x * z,
                        (double(m.y) + 0.5) * cellH + oy + m.clip.y * z, m.clip.w * z, m.clip.h * z};
    cropTint(b, m.clip.tile, 255, 255, 255, 255, box.X, box.Y, box.W, box.H);
    // The cheap box test comes first; Hit then looks at the picture, so a transparent corner gives
    // no tooltip.
    if (inside && box.Contains({px, py}) && b.Hit(m.clip.tile, px - box.X, py - box.Y, 0.5 * z, 0.5 * z)) {
      // "x,y (name)"
      if (!tip.empty()) tip += '\n';
      appendNumber(tip, m.x);
      tip += ',';
      appendNumber(tip, m.y);
      tip += " (";
      tip += m.name;
      tip += ')';
    }
  }
}

// A dungeon floor must be present, as it is dereferenced unchecked. The layers go down as
// parchment, room frames, highlight, icons, pin and party flags.
void Screen::drawDungeon(view::Batch& b, const location& p, double px, double py, double ox, double oy, double cellW,
                         double cellH, const online::State& state, std::string& tip, std::string& allies) const {
  const dungeonLayer& d = *dungeonIndex.dungeon;
  const double z = zoom;
  const bool inside = crop(px, py);
  tip.clear();
  cropTint(b, d.paper.tile, 255, 255, 255, 255, ox + d.paper.x * z, oy + d.paper.y * z, d.paper.w * z, d.paper.h * z);
  for (const dungeonRoom& room : d.tiles) {
    cropTint(b, d.rectangle, 255, 255, 255, 255, (double(room.x) + 0.5) * cellW + ox - 19.2 * z,
             (double(room.y) + 0.5) * cellH + oy - 11 * z, 38.2 * z, 22 * z);
    // The room named is the one at cell p, provided the pointer is inside the map area; a later
    // labelled room on the same cell replaces the text.
    if (!room.label.empty() && p.x == room.x && p.y == room.y && inside) {
      // "label (x,y)"
      tip.assign(room.label);
      tip += " (";
      appendNumber(tip, room.x);
      tip += ',';
      appendNumber(tip, room.y);
      tip += ')';
    }
  }
  cropTint(b, mark, 128, 0, 0, 128, ox + double(d.current.x) * cellW, oy + double(d.current.y) * cellH, cellW, cellH);
  // Icons get a second pass so that they lie above the highlight of the current room. A room whose
  // icon has no clip keeps just its frame.
  for (const dungeonRoom& room : d.tiles) {
    auto icon = d.icons.find(room.icon);
    if (icon == d.icons.end()) continue;
    const areaClip& c = icon->second;
    cropTint(b, c.tile, 255, 255, 255, 255, (double(room.x) + 0.5) * cellW + ox + c.x * z,
             (double(room.y) + 0.5) * cellH + oy + c.y * z, c.w * z, c.h * z);
  }
  if (dungeonIndex.pin) {
    const view::Box box = flagBox(dungeonIndex.pin->x, dungeonIndex.pin->y, ox, oy, cellW, cellH);
    cropTint(b, flag, 70, 255, 255, 255, box.X, box.Y, box.W, box.H);
  }
  drawAllies(b, px, py, ox, oy, cellW, cellH, state, allies);
  // Party names replace the room's label here, whereas drawFlags adds them below its own lines.
  if (!allies.empty()) tip = allies;
}

}  // namespace worldmap
