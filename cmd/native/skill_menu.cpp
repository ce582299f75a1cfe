// Interactive objects and their skill menu: picking the object under the
// pointer, the menu with one row per usable skill and an approach row, the
// reasons a skill is unavailable, the approach walk, the use of a skill at
// once or when the walk ends on the planned cell.
#include <algorithm>
#include <cmath>

#include "cmd/native/game.h"
#include "cmd/native/graveyard.h"
#include "internal/harvest/harvest.h"
#include "native/online/jobs.h"
#include "native/travel/path.h"

namespace {

constexpr int64_t skillCrafters = 170;
constexpr int64_t skillWater = 102;
constexpr int lowLevel = 6;

bool portailSkill(int64_t skill) { return skill == 44 || skill == 114 || skill == 157; }
bool stationSkill(int64_t skill) { return online::StationJob(skill) != 0; }

std::string errorText(const base::Result<>& r) { return r ? std::string() : r.error().Message(); }

}  // namespace

std::string sceneryMenu::approachLabel() const {
  if (autoApproach) return "";
  return exit ? "Emprunter le passage" : "S’approcher";
}

void game::pickScenery(base::Time now, const window::Input& in) {
  if (objects.Objects.empty() || !world) return;
  bool ghost = false;
  if (auto self = state.Actors.find(state.Self); self != state.Actors.end()) ghost = self->second.SoulReleased;
  for (auto it = sprites.rbegin(); it != sprites.rend(); ++it) {
    const sprite& s = *it;
    const bool listed = s.Interactive && objects.Objects.contains(s.ID);
    const bool ghostStone = ghost && world->ID == graveyardMap && s.Cell == graveyardCell && s.ID == graveyardStone;
    if (!listed && !ghostStone) continue;
    const double sx = s.X * scale + x, sy = s.Y * scale + y;
    if (batch.Hit(objectFrame(s, now), double(in.X) - sx, double(in.Y) - sy, s.ScaleX * scale, s.ScaleY * scale)) {
      object = s;
      hover = s.Cell;
      return;
    }
  }
}

void game::openScenery() {
  if (!object || !world) return;
  const int cell = object->Cell;
  sceneryMenu m;
  m.open = true;
  m.cell = cell;
  m.x = double(prev.X);
  m.y = double(prev.Y);
  auto o = objects.Objects.find(object->ID);
  const bool resource = harvest::Resource(object->ID);
  int reach = 2;
  bool skillMode = false;
  interactive::SkillFlags flags;
  flags.N = state.Level < lowLevel;
  if (o != objects.Objects.end()) {
    m.title = o->second.Name;
    for (int64_t id : o->second.Skills) {
      auto sk = objects.Skills.find(id);
      if (sk == objects.Skills.end() || sk->second.State(flags) == "X") continue;
      m.skills.push_back(sk->second);
      reach = std::max(reach, sceneryReach(cell, id));
      if (resource || stationSkill(id) || id == skillCrafters || portailSkill(id)) skillMode = true;
    }
    m.autoApproach = skillMode && session != nullptr;
    if (o->second.ID == 16 || o->second.ID == 106) skillMode = true;
  }
  std::tie(m.route, m.exit) = approach(cell, skillMode, reach);
  scenery = std::move(m);
}

std::pair<std::vector<int>, bool> game::approach(int target, bool skillMode, int reach) const {
  if (!world) return {};
  const int W = world->Width;
  const travel::Exits* here = nullptr;
  if (auto it = exits.find(world->ID); it != exits.end()) here = &it->second;
  const auto isExit = [&](int c) { return here && here->contains(c); };
  if (!skillMode && isExit(target)) return {travel::PathWithExits(&*world, pos, target, here), true};
  std::vector<int64_t> occupied;
  for (const auto& [id, a] : state.Actors) {
    if (id != state.Self) occupied.push_back(a.Cell);
  }
  std::vector<int> offsets{W, W - 1, -W, 1 - W, 1, -1, 2 * W - 1, 1 - 2 * W};
  const int count = int(world->Cells.size());
  if (skillMode) {
    if (withinReach(pos, target, reach)) return {{pos}, false};
    offsets.insert(offsets.end(), {2 * W, 2 * W - 2, -2 * W, 2 - 2 * W});
    if (reach == 3) {
      for (int i = -3 * W; i <= 3 * W; ++i) {
        const int c = target + i;
        if (c >= 0 && c < count && harvest::Distance(W, target, c) == 3) offsets.push_back(i);
      }
    }
  }
  const bool targetOnMap = onMap(*world, target);
  const scene::Point t = targetOnMap ? scene::Center(*world, target) : scene::Point{};
  std::vector<int> best;
  for (int off : offsets) {
    const int c = target + off;
    if (c < 0 || c >= count || std::find(occupied.begin(), occupied.end(), c) != occupied.end() || isExit(c)) continue;
    if (skillMode) {
      if (!withinReach(c, target, reach)) continue;
    } else {
      if (!targetOnMap) continue;
      const scene::Point p = scene::Center(*world, c);
      if (std::abs(p.X - t.X) > 53 || std::abs(p.Y - t.Y) > 47) continue;
    }
    std::vector<int> path = travel::PathWithExits(&*world, pos, c, here);
    if (!path.empty() && (best.empty() || path.size() < best.size())) best = std::move(path);
  }
  return {best, false};
}

bool game::withinReach(int a, int b, int reach) const {
  return world && world->Width >= 2 && onMap(*world, a) && onMap(*world, b) &&
         harvest::Distance(world->Width, a, b) <= reach;
}

int game::sceneryReach(int cell, int64_t skill) const {
  if (!harvest::Fishing(int(skill)) || !world || world->Width < 2 || !onMap(*world, cell) ||
      !harvest::Fish(world->Cells[size_t(cell)].Object2)) {
    return 2;
  }
  const maps::Map& m = *world;
  return harvest::FishingRange(m.Width, int(m.Cells.size()), cell,
                               [&m](int c) { return onMap(m, c) && m.Cells[size_t(c)].Walkable; });
}

std::string game::sceneryUnavailable(int cell, int64_t skill) const {
  if (!session) return "Action indisponible sur ce serveur";
  const base::Time now = clock->Now();
  if (skill == skillCrafters) {
    if (state.Compass.Active || state.ownGathering(now)) return "Liste des artisans indisponible.";
  } else if (stationSkill(skill)) {
    if (std::string e = errorText(state.WorkshopError(cell, skill, now)); !e.empty()) return e;
  } else if (auto [job, s] = state.JobSkill(skill); s && s->Gather()) {
    if (std::string e = errorText(state.GatherError(cell, skill, now)); !e.empty()) return e;
  } else if (skill == skillWater) {
    if (auto d = state.DepletedWells.find(cell); d != state.DepletedWells.end() && d->second) return "Puits vide";
    if (state.Compass.Active) return "Autopilotage en cours";
  } else if (!portailSkill(skill)) {
    return "Action indisponible sur ce serveur";
  }
  if (state.Moving || !route.empty()) return "Déplacement en cours";
  return "";
}

base::Result<> game::useScenery(int cell, int64_t skill) {
  if (!session) return base::Fail("Action indisponible sur ce serveur");
  if (skill == skillCrafters) return session->OpenCrafterList(cell);
  if (stationSkill(skill)) return session->OpenWorkshop(cell, skill);
  if (portailSkill(skill)) return session->OpenPortail(cell, skill);
  if (skill == skillWater) return session->GatherWater(cell);
  return session->Gather(cell, skill);
}

menuBox game::menuBounds() const {
  const double z = ui.z;
  double a = std::max(batch.Width(scenery.title), batch.Width(scenery.approachLabel()));
  for (const interactive::Skill& s : scenery.skills) a = std::max(a, batch.Width(s.Name));
  menuBox box;
  box.width = (0.625 * a + 12) * z;
  box.rowHeight = 18 * z;
  const double height = (scenery.rows() + 1) * box.rowHeight;
  box.x = std::max(2 * z, std::min(scenery.x + 2 * z, double(prev.Width) - box.width - 2 * z));
  box.y = std::max(2 * z, std::min(scenery.y + 2 * z, ui.y - height - 2 * z));
  return box;
}

bool game::sceneryInput(const window::Input& in) {
  const bool fighting = fightFactsOf(state).active;
  if (in.Pressed.Has(window::key::Escape) || in.Right || fighting || state.npc().Active() || state.Portail.Open ||
      state.LoadingMap || !world || state.Map != world->ID) {
    scenery = {};
    return false;
  }
  const sceneryMenu m = scenery;
  const menuBox box = menuBounds();
  const double px = double(in.X), py = double(in.Y);
  const bool inside =
      px >= box.x && px < box.x + box.width && py >= box.y && py < box.y + (m.rows() + 1) * box.rowHeight;
  if (!in.Clicked && !(m.pressedRow > 0 && !in.Left)) return inside;
  scenery = {};
  if (px < box.x || px >= box.x + box.width || py < box.y || box.rowHeight <= 0) return inside;
  const int row = int((py - box.y) / box.rowHeight);
  if (m.pressedRow > 0 && row != m.pressedRow) return inside;
  const int skills = int(m.skills.size());
  const bool skillRow = row >= 1 && row <= skills;
  if (in.Clicked && in.Left && skillRow) {
    const int64_t skill = m.skills[size_t(row - 1)].ID;
    if (sceneryUnavailable(m.cell, skill).empty() && !m.route.empty()) {
      scenery = m;
      scenery.pressedRow = row;
    }
    return inside;
  }
  const bool startsHere = m.route.size() >= 2 && m.route.front() == pos;
  if (!m.autoApproach && row == skills + 1) {
    if (startsHere && !state.Moving && route.empty()) walk(m.route, clock->Now());
  } else if (skillRow) {
    const int64_t skill = m.skills[size_t(row - 1)].ID;
    if (std::string why = sceneryUnavailable(m.cell, skill); !why.empty()) {
      message = why;
    } else if (withinReach(pos, m.cell, sceneryReach(m.cell, skill))) {
      if (auto r = useScenery(m.cell, skill); !r) message = r.error().Message();
    } else if (startsHere) {
      walk(m.route, clock->Now());
      if (!route.empty()) station = pendingStation{world->ID, m.cell, skill, m.route.back()};
    } else {
      message = "Chemin inaccessible";
    }
  }
  return inside;
}

void game::drawScenery() {
  const double px = double(prev.X), py = double(prev.Y);
  if (!scenery.open) {
    if (!object) return;
    if (auto o = objects.Objects.find(object->ID); o != objects.Objects.end()) tooltip({o->second.Name}, px, py - 9);
    return;
  }
  const menuBox box = menuBounds();
  const int rows = scenery.rows();
  popupTitle(scenery.title, box.x, box.y, box.width, (rows + 1) * box.rowHeight);
  const int skills = int(scenery.skills.size());
  for (int i = 1; i <= rows; ++i) {
    const double ry = box.y + i * box.rowHeight;
    const bool hovered = px >= box.x && px < box.x + box.width && py >= ry && py < ry + box.rowHeight;
    if (i > skills) {
      const bool enabled = scenery.route.size() >= 2 && scenery.route.front() == pos && !state.Moving && route.empty();
      popupRow(scenery.approachLabel(), enabled, hovered, box.x, ry, box.width, box.rowHeight);
      continue;
    }
    const interactive::Skill& s = scenery.skills[size_t(i - 1)];
    const std::string why = sceneryUnavailable(scenery.cell, s.ID);
    const bool enabled = why.empty() && !scenery.route.empty();
    if (hovered && !enabled) {
      std::string text = why.empty() ? "Chemin inaccessible" : why;
      if (!why.empty() && s.Job > 1 && !s.JobName.empty()) text = s.JobName + " · " + text;
      tooltip({text}, box.x + box.width / 2, box.y - 3 * ui.z);
    }
    popupRow(s.Name, enabled, hovered, box.x, ry, box.width, box.rowHeight);
  }
}

base::Result<> game::finishStation() {
  const std::optional<pendingStation> st = std::exchange(station, std::nullopt);
  if (!st || !session || !world || world->ID != st->mapID || pos != st->arrival ||
      !withinReach(pos, st->cell, sceneryReach(st->cell, st->skill))) {
    return {};
  }
  return useScenery(st->cell, st->skill);
}
