/*
 * Runs the menu that opens on a piece of scenery and turns a chosen row into a request, a walk or
 * a status text. Pick finds the object under the pointer, Open gathers its skills and a route to
 * it, and Frame then handles input and draws on each call. A skill within reach goes out through
 * Use at once; otherwise the Outcome carries the walk together with a pending station, which
 * Arrived can later test against the player's position. Unavailable decides both how rows are
 * drawn and whether a press or release takes effect, so the two agree.
 */
#include "native/skillmenu/skill_menu.h"

#include <algorithm>
#include <cmath>

#include "internal/harvest/harvest.h"
#include "native/online/jobs.h"
#include "native/scene/scene.h"
#include "native/travel/path.h"
#include "native/ui/keys.h"
#include "native/ui/popups.h"
#include "native/world/graveyard.h"
#include "native/world/scene_common.h"

namespace skillmenu {

namespace {

constexpr int64_t skillCrafters = 170;
constexpr int64_t skillWater = 102;
constexpr int lowLevel = 6;

bool portailSkill(int64_t skill) { return skill == 44 || skill == 114 || skill == 157; }
bool stationSkill(int64_t skill) { return online::StationJob(skill) != 0; }

std::string errorText(const base::Result<>& r) { return r ? std::string() : r.error().Message(); }

}  // namespace

// The checks run from left to right, so Distance is computed only for two cells on the map;
// anything else counts as out of reach. The limit itself is included.
bool WithinReach(const maps::Map& m, int a, int b, int reach) {
  return m.Width >= 2 && world::onMap(m, a) && world::onMap(m, b) && harvest::Distance(m.Width, a, b) <= reach;
}

// The reach is 2 unless a fishing skill meets a fish object on a valid cell; only then is the
// range worked out from the map.
int Reach(const maps::Map& m, int cell, int64_t skill) {
  if (!harvest::Fishing(int(skill)) || m.Width < 2 || !world::onMap(m, cell) ||
      !harvest::Fish(m.Cells[size_t(cell)].Object2)) {
    return 2;
  }
  // The callback tests the index before it reads the cell, so it may be asked about cells off the
  // map.
  return harvest::FishingRange(m.Width, int(m.Cells.size()), cell,
                               [&m](int c) { return world::onMap(m, c) && m.Cells[size_t(c)].Walkable; });
}

// Returns the shortest route found and whether it leads onto an exit. The route is empty when no
// candidate cell can be reached.
std::pair<std::vector<int>, bool> Approach(const Place& p, const online::State& s, int target, bool skillMode,
                                           int reach) {
  const maps::Map& m = p.map;
  const int W = m.Width;
  const travel::Exits* here = nullptr;
  if (auto it = p.exits.find(m.ID); it != p.exits.end()) here = &it->second;
  const auto isExit = [&](int c) { return here && here->contains(c); };
  // Outside skill mode an exit is itself the destination, so no neighbouring cell is tried.
  if (!skillMode && isExit(target)) return {travel::PathWithExits(&m, p.pos, target, here), true};
  std::vector<int64_t> occupied;
  // The player's own cell is left out, or standing there would block it as a candidate.
  for (const auto& [id, a] : s.Actors) {
    if (id != s.Self) occupied.push_back(a.Cell);
  }
  // Index steps to the eight surrounding cells: with Width 15 these are 15, 14, -15, -14, 1, -1,
  // 29 and -29.
  std::vector<int> offsets{W, W - 1, -W, 1 - W, 1, -1, 2 * W - 1, 1 - 2 * W};
  const int count = int(m.Cells.size());
  if (skillMode) {
    // A route of one cell means that no walk is needed.
    if (WithinReach(m, p.pos, target, reach)) return {{p.pos}, false};
    // Skill mode also tries the cells two diagonal steps away, since the reach is at least 2 for
    // menus built by Open.
    offsets.insert(offsets.end(), {2 * W, 2 * W - 2, -2 * W, 2 - 2 * W});
    if (reach == 3) {
      for (int i = -3 * W; i <= 3 * W; ++i) {
        const int c = target + i;
        if (c >= 0 && c < count && harvest::Distance(W, target, c) == 3) offsets.push_back(i);
      }
    }
  }
  // Center needs a valid index, so the target's position is computed only when the target is on
  // the map.
  const bool targetOnMap = world::onMap(m, target);
  const scene::Point t = targetOnMap ? scene::Center(m, target) : scene::Point{};
  std::vector<int> best;
  for (int off : offsets) {
    const int c = target + off;
    // Exits are skipped as end cells, since stopping on one is not an approach to the target.
    if (c < 0 || c >= count || std::find(occupied.begin(), occupied.end(), c) != occupied.end() || isExit(c)) continue;
    if (skillMode) {
      if (!WithinReach(m, c, target, reach)) continue;
    } else {
      if (!targetOnMap) continue;
      const scene::Point q = scene::Center(m, c);
      // Index steps wrap at row ends: with Width 15, cell 14 plus 1 is cell 15, some 715 pixels to
      // the left. The limits keep true neighbours, and 47 leaves room for a cell 27 pixels below
      // at one level's difference of 20.
      if (std::abs(q.X - t.X) > 53 || std::abs(q.Y - t.Y) > 47) continue;
    }
    std::vector<int> path = travel::PathWithExits(&m, p.pos, c, here);
    // The strict comparison keeps the earlier offset when two routes are equally long.
    if (!path.empty() && (best.empty() || path.size() < best.size())) best = std::move(path);
  }
  return {best, false};
}

// An empty string means that the skill can be used now. The checks specific to a skill come first,
// so their text wins over the one about moving.
std::string Unavailable(const Place& p, const online::State& s, int cell, int64_t skill, base::Time now) {
  if (!p.online) return "Action indisponible sur ce serveur";
  if (skill == skillCrafters) {
    if (s.Compass.Active || s.ownGathering(now)) return "Liste des artisans indisponible.";
  } else if (stationSkill(skill)) {
    if (std::string e = errorText(s.WorkshopError(cell, skill, now)); !e.empty()) return e;
  } else if (auto [job, sk] = s.JobSkill(skill); sk && sk->Gather()) {
    if (std::string e = errorText(s.GatherError(cell, skill, now)); !e.empty()) return e;
  } else if (skill == skillWater) {
    // An entry alone does not mean an empty well; its value must be true as well.
    if (auto d = s.DepletedWells.find(cell); d != s.DepletedWells.end() && d->second) return "Puits vide";
    if (s.Compass.Active) return "Autopilotage en cours";
  } else if (!portailSkill(skill)) {
    return "Action indisponible sur ce serveur";
  }
  if (s.Moving || p.walking) return "Déplacement en cours";
  return "";
}

// The reach is worked out again from the current map, so being on the planned end cell is not
// enough by itself.
bool Arrived(const Place& p, const world::pendingStation& st) {
  return p.map.ID == st.mapID && p.pos == st.arrival &&
         WithinReach(p.map, p.pos, st.cell, Reach(p.map, st.cell, st.skill));
}

// Whatever matches no special kind goes to Gather, so callers consult Unavailable first.
base::Result<> Use(Requests& r, int cell, int64_t skill) {
  if (skill == skillCrafters) return r.OpenCrafterList(cell);
  if (stationSkill(skill)) return r.OpenWorkshop(cell, skill);
  if (portailSkill(skill)) return r.OpenPortail(cell, skill);
  if (skill == skillWater) return r.GatherWater(cell);
  return r.Gather(cell, skill);
}

std::optional<world::sprite> Pick(const ui::Frame& f, const Place& p, const std::vector<world::sprite>& sprites,
                                  const world::sceneryArt& decor, const Camera& cam) {
  if (p.objects.Objects.empty()) return std::nullopt;
  bool ghost = false;
  if (auto self = f.State.Actors.find(f.State.Self); self != f.State.Actors.end()) ghost = self->second.SoulReleased;
  // Runs from last to first, so that of two overlapping pictures the one later in the list is
  // found.
  for (auto it = sprites.rbegin(); it != sprites.rend(); ++it) {
    const world::sprite& s = *it;
    const bool listed = s.Interactive && p.objects.Objects.contains(s.ID);
    // Lets a player whose soul is released pick this one stone even if it is not marked
    // interactive or listed.
    const bool ghostStone =
        ghost && p.map.ID == world::graveyardMap && s.Cell == world::graveyardCell && s.ID == world::graveyardStone;
    if (!listed && !ghostStone) continue;
    // Map position to screen position; the hit test below then gets the pointer relative to the
    // picture's anchor.
    const double sx = s.X * cam.scale + cam.x, sy = s.Y * cam.scale + cam.y;
    if (f.Batch.Hit(decor.objectFrame(s, f.State, f.Now), double(f.In.X) - sx, double(f.In.Y) - sy,
                    s.ScaleX * cam.scale, s.ScaleY * cam.scale)) {
      return s;
    }
  }
  return std::nullopt;
}

void Menu::Open(const Place& p, const online::State& s, const world::sprite& object, double x, double y) {
  const int cell = object.Cell;
  world::sceneryMenu m;
  m.open = true;
  m.cell = cell;
  m.x = x;
  m.y = y;
  auto o = p.objects.Objects.find(object.ID);
  const bool resource = harvest::Resource(object.ID);
  // Grows to the largest reach among the skills shown, and the one route of the menu is planned
  // with it.
  int reach = 2;
  bool skillMode = false;
  interactive::SkillFlags flags;
  flags.N = s.Level < lowLevel;
  if (o != p.objects.Objects.end()) {
    m.title = o->second.Name;
    for (int64_t id : o->second.Skills) {
      auto sk = p.objects.Skills.find(id);
      // Skills that are unknown or in state X get no row.
      if (sk == p.objects.Skills.end() || sk->second.State(flags) == "X") continue;
      m.skills.push_back(sk->second);
      reach = std::max(reach, Reach(p.map, cell, id));
      if (resource || stationSkill(id) || id == skillCrafters || portailSkill(id)) skillMode = true;
    }
    // Set before the two object ids below switch skill mode on, so those get a skill route but do
    // not gain autoApproach from it.
    m.autoApproach = skillMode && p.online;
    if (o->second.ID == 16 || o->second.ID == 106) skillMode = true;
  }
  std::tie(m.route, m.exit) = Approach(p, s, cell, skillMode, reach);
  scenery = std::move(m);
  // Makes the next Frame skip input, so the click that opened the menu cannot also act on it.
  fresh = true;
}

world::menuBox Menu::Bounds(const ui::Frame& f) const {
  const double z = f.Z();
  double a = std::max(f.Batch.Width(scenery.title), f.Batch.Width(scenery.approachLabel()));
  for (const interactive::Skill& s : scenery.skills) a = std::max(a, f.Batch.Width(s.Name));
  world::menuBox box;
  box.width = (0.625 * a + 12) * z;
  box.rowHeight = 18 * z;
  // The extra row is the title.
  const double height = (scenery.rows() + 1) * box.rowHeight;
  // The outer max wins if the box does not fit, keeping the left edge visible. With z = 1, a
  // screen 800 wide and a box of 200, a click at 700 puts the box at 598.
  box.x = std::max(2 * z, std::min(scenery.x + 2 * z, double(f.In.Width) - box.width - 2 * z));
  box.y = std::max(2 * z, std::min(scenery.y + 2 * z, f.At.Y - height - 2 * z));
  return box;
}

ui::Want Menu::Wants(const ui::Frame& f) const {
  if (!scenery.open) return {};
  const world::menuBox box = Bounds(f);
  const double px = double(f.In.X), py = double(f.In.Y);
  const bool inside =
      px >= box.x && px < box.x + box.width && py >= box.y && py < box.y + (scenery.rows() + 1) * box.rowHeight;
  // A held row claims all input, so that the release is seen even outside the box.
  return inside || scenery.pressedRow > 0 ? ui::Everything : ui::Want{};
}

void Menu::input(ui::Frame& f, Requests& r, const Place& p, Outcome& out) {
  const window::Input in = f.Input(this);
  const online::State& s = f.State;
  // Any of these closes the menu without an outcome, including a change of map, for which cell and
  // route no longer hold.
  if (in.Pressed.Has(ui::key::Escape) || in.Right || s.combat().Active || s.npc().Active() || s.Portail.Open ||
      s.LoadingMap || s.Map != p.map.ID) {
    scenery = {};
    return;
  }
  // A copy, because scenery is cleared below while the choice is still being worked out.
  const world::sceneryMenu m = scenery;
  const world::menuBox box = Bounds(f);
  const double px = double(in.X), py = double(in.Y);
  // Goes on only for a new click or for the release of a held row; otherwise the menu stays as it
  // is.
  if (!in.Clicked && !(m.pressedRow > 0 && !in.Left)) return;
  // The menu closes by default; only a valid press on a skill row puts it back.
  scenery = {};
  if (px < box.x || px >= box.x + box.width || py < box.y || box.rowHeight <= 0) return;
  // Row 0 is the title: 40 pixels down with rows of 18 gives row 2.
  const int row = int((py - box.y) / box.rowHeight);
  // Releasing over another row cancels the choice.
  if (m.pressedRow > 0 && row != m.pressedRow) return;
  const int skills = int(m.skills.size());
  const bool skillRow = row >= 1 && row <= skills;
  // A press only marks the row; the skill is used on release over the same row.
  if (in.Clicked && in.Left && skillRow) {
    const int64_t skill = m.skills[size_t(row - 1)].ID;
    if (Unavailable(p, s, m.cell, skill, f.Now).empty() && !m.route.empty()) {
      scenery = m;
      scenery.pressedRow = row;
    }
    return;
  }
  // The route dates from when the menu opened, so it counts only if the player still stands at its
  // start and it has a step to take.
  const bool startsHere = m.route.size() >= 2 && m.route.front() == p.pos;
  if (!m.autoApproach && row == skills + 1) {
    if (startsHere && !s.Moving && !p.walking) out.Walk = m.route;
  } else if (skillRow) {
    const int64_t skill = m.skills[size_t(row - 1)].ID;
    // Checked again on release, as the state may have changed since the press.
    if (std::string why = Unavailable(p, s, m.cell, skill, f.Now); !why.empty()) {
      out.Status = why;
    } else if (WithinReach(p.map, p.pos, m.cell, Reach(p.map, m.cell, skill))) {
      if (auto used = Use(r, m.cell, skill); !used) out.Status = used.error().Message();
    } else if (startsHere) {
      out.Walk = m.route;
      // The route's last cell becomes the arrival cell that Arrived compares with the player's
      // position.
      out.Station = world::pendingStation{p.map.ID, m.cell, skill, m.route.back()};
    } else {
      out.Status = "Chemin inaccessible";
    }
  }
}

void Menu::draw(ui::Frame& f, const Place& p, const world::sprite* hovered) const {
  const double px = double(f.In.X), py = double(f.In.Y);
  const double z = f.Z(), width = double(f.In.Width);
  // With the menu closed, the only thing drawn is the name of the hovered object.
  if (!scenery.open) {
    if (!hovered) return;
    if (auto o = p.objects.Objects.find(hovered->ID); o != p.objects.Objects.end()) {
      ui::tooltip(f.Batch, z, width, {o->second.Name}, px, py - 9);
    }
    return;
  }
  const world::menuBox box = Bounds(f);
  const int rows = scenery.rows();
  ui::popupTitle(f.Batch, z, scenery.title, {box.x, box.y, box.width, (rows + 1) * box.rowHeight});
  const int skills = int(scenery.skills.size());
  const bool pointer = f.Pointer(this);
  for (int i = 1; i <= rows; ++i) {
    const double ry = box.y + i * box.rowHeight;
    const bool hoveredRow = pointer && px >= box.x && px < box.x + box.width && py >= ry && py < ry + box.rowHeight;
    const view::Box row{box.x, ry, box.width, box.rowHeight};
    if (i > skills) {
      // The same conditions under which input accepts the approach row, so an enabled look matches
      // what a click does.
      const bool enabled = scenery.route.size() >= 2 && scenery.route.front() == p.pos && !f.State.Moving && !p.walking;
      ui::popupRow(f.Batch, z, scenery.approachLabel(), enabled, hoveredRow, row);
      continue;
    }
    const interactive::Skill& s = scenery.skills[size_t(i - 1)];
    const std::string why = Unavailable(p, f.State, scenery.cell, s.ID, f.Now);
    const bool enabled = why.empty() && !scenery.route.empty();
    if (hoveredRow && !enabled) {
      std::string text = why.empty() ? "Chemin inaccessible" : why;
      // The job name is put before a reason from Unavailable, not before the text about a missing
      // route.
      if (!why.empty() && s.Job > 1 && !s.JobName.empty()) text = s.JobName + " · " + text;
      ui::tooltip(f.Batch, z, width, {text}, box.x + box.width / 2, box.y - 3 * z);
    }
    ui::popupRow(f.Batch, z, s.Name, enabled, hoveredRow, row);
  }
}

Outcome Menu::Frame(ui::Frame& f, Requests& r, const Place& p, const world::sprite* hovered) {
  Outcome out;
  // Input runs before drawing, so a menu closed by this frame's click is no longer drawn as open.
  if (scenery.open && !fresh) input(f, r, p, out);
  fresh = false;
  draw(f, p, hovered);
  return out;
}

}  // namespace skillmenu
