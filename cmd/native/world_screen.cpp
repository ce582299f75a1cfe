// The world screen's map geometry and camera, and the walk's resets.
#include "cmd/native/world_screen.h"

#include <algorithm>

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
