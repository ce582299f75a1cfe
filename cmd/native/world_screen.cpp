// The world screen's map geometry and camera, what lies under the pointer,
// and the walk's resets.
#include "cmd/native/world_screen.h"

#include <algorithm>

#include "native/scene/scene.h"
#include "native/world/fight_facts.h"
#include "native/world/scene_common.h"

int firstWalkable(const maps::Map& m) {
  for (size_t i = 0; i < m.Cells.size(); ++i) {
    if (m.Cells[i].Active && m.Cells[i].Walkable) return int(i);
  }
  return -1;
}

std::pair<double, double> worldScreen::mapSize() const {
  if (!world) return {0, 0};
  return {53.0 * std::max(world->Width - 1, 1), 27.0 * std::max(world->Height - 1, 1)};
}

bool worldScreen::insideMap(double px, double py) const {
  auto [w, h] = mapSize();
  return x <= px && px < x + w * scale && y <= py && py < y + h * scale;
}

void worldScreen::frameMap(double width, double height) {
  auto [mapW, mapH] = mapSize();
  if (mapW <= 0 || mapH <= 0) return;
  const double fit = std::min(width / mapW, height / mapH);
  const double cover = std::max(width / mapW, height / mapH);
  scale = (1.01 * fit >= cover ? cover : fit) * zoom;
  const double cx = (width - mapW * scale) / 2, cy = (height - mapH * scale) / 2;
  const double limX = std::max(0.0, -cx), limY = std::max(0.0, -cy);
  panX = std::clamp(panX, -limX, limX);
  panY = std::clamp(panY, -limY, limY);
  x = cx + panX;
  y = cy + panY;
}

view::Point worldScreen::feet(int cell) const { return world::feet(*world, cell, x, y, scale); }

int worldScreen::pickGround(double px, double py, const view::Batch& b, const online::State& s,
                            const std::function<view::TileRef(int64_t)>& icon) const {
  if (!world) return -1;
  int found = -1;
  // The map is ordered by cell, so the last hit is the item drawn in front.
  for (const auto& [at, item] : s.GroundItems) {
    if (!world::onMap(*world, int(at))) continue;
    const view::TileRef tile = icon(item);
    if (!tile) continue;
    const view::Point f = feet(int(at));
    const view::Fit fit = tile->FitBottom(f.X, f.Y, world::groundIconSize * scale);
    if (b.Hit(tile, px - fit.X, py - fit.Y, fit.Scale, fit.Scale)) found = int(at);
  }
  return found;
}

bool worldScreen::groundDropAt(double px, double py, double bannerTop, const online::State& s) const {
  if (!world || scale <= 0 || px < 0 || py < 0 || py <= bannerTop || !insideMap(px, py)) return false;
  if (world::fightFactsOf(s).active || s.Moving || s.LoadingMap || s.npc().Active() || s.Portail.Open) return false;
  return scene::Pick(*world, (px - x) / scale, (py - y) / scale) >= 0;
}

bool worldScreen::canRedirect(const online::State& s, bool online) const {
  return online && s.MoveApproved && !redirect && route.size() >= 2 && !world::fightFactsOf(s).active &&
         !s.Compass.Active;
}

void worldScreen::enter(maps::Map m, int cell, bool online) {
  station.reset();
  if (!world::onMap(m, cell) || (!online && !m.Cells[size_t(cell)].Walkable)) cell = firstWalkable(m);
  world = std::move(m);
  pos = cell < 0 ? 0 : cell;
  route.clear();
  preview.clear();
  coasting = false;
  object.reset();
  zoom = 1;
  panX = panY = 0;
}

void worldScreen::stopWalk() {
  station.reset();
  route.clear();
  redirect = coasting = false;
}

int worldScreen::dropBadCell() {
  if (world::onMap(*world, pos)) return -1;
  const int bad = pos;
  route.clear();
  pos = std::max(firstWalkable(*world), 0);
  return bad;
}
