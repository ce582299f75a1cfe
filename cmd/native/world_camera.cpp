// The world screen's camera: the map's geometry on the screen and what lies
// under the pointer.
#include "cmd/native/world_camera.h"

#include <algorithm>
#include <utility>

#include "native/world/fight_facts.h"
#include "native/online/state.h"
#include "native/scene/scene.h"
#include "native/world/scene_common.h"

namespace {

// The map's extent in map units; none without a map.
std::pair<double, double> mapSize(const std::optional<maps::Map>& world) {
  // A zero size makes frameMap return early and leaves insideMap an empty range, so no point is
  // inside.
  if (!world) return {0, 0};
  // One column or row still counts as one step, which keeps the size above zero for frameMap's
  // divisions.
  return {53.0 * std::max(world->Width - 1, 1), 27.0 * std::max(world->Height - 1, 1)};
}

}  // namespace

// Uses the origin and scale of the last frameMap call. The right and bottom edges are outside.
bool worldCamera::insideMap(const std::optional<maps::Map>& world, double px, double py) const {
  auto [w, h] = mapSize(world);
  return x <= px && px < x + w * scale && y <= py && py < y + h * scale;
}

void worldCamera::frameMap(const std::optional<maps::Map>& world, double width, double height) {
  auto [mapW, mapH] = mapSize(world);
  if (mapW <= 0 || mapH <= 0) return;
  const double fit = std::min(width / mapW, height / mapH);
  const double cover = std::max(width / mapW, height / mapH);
  // Fills the view when that crops about one percent at most, else shows the whole map with
  // margins. A 742 by 432 map in 742 by 436 has fit 1 and cover 1.009, so it fills; at height 440
  // cover is 1.019 and fit wins.
  scale = (1.01 * fit >= cover ? cover : fit) * zoom;
  const double cx = (width - mapW * scale) / 2, cy = (height - mapH * scale) / 2;
  // Pan reaches only as far as the map overhangs the view: 1484 wide in 742 gives cx -371 and a
  // limit of 371, so x stays within -742 and 0. A smaller map stays centred. The clamped pan is
  // stored, so dragging past an edge does not add up.
  const double limX = std::max(0.0, -cx), limY = std::max(0.0, -cy);
  panX = std::clamp(panX, -limX, limX);
  panY = std::clamp(panY, -limY, limY);
  x = cx + panX;
  y = cy + panY;
}

view::Point worldCamera::feet(const maps::Map& m, int cell) const { return world::feet(m, cell, x, y, scale); }

int worldCamera::pickGround(const std::optional<maps::Map>& world, double px, double py, const view::Batch& b,
                            const online::State& s, const std::function<view::TileRef(int64_t)>& icon) const {
  if (!world) return -1;
  int found = -1;
  // The map is ordered by cell, so the last hit is the item drawn in front.
  for (const auto& [at, item] : s.GroundItems) {
    if (!world::onMap(*world, int(at))) continue;
    const view::TileRef tile = icon(item);
    // An item without a picture cannot be hit.
    if (!tile) continue;
    const view::Point f = feet(*world, int(at));
    const view::Fit fit = tile->FitBottom(f.X, f.Y, world::groundIconSize * scale);
    if (b.Hit(tile, px - fit.X, py - fit.Y, fit.Scale, fit.Scale)) found = int(at);
  }
  return found;
}

bool worldCamera::groundDropAt(const std::optional<maps::Map>& world, double px, double py, double bannerTop,
                               const online::State& s) const {
  // The checks for a map and a positive scale must precede the Pick below, which dereferences the
  // one and divides by the other.
  if (!world || scale <= 0 || px < 0 || py < 0 || py <= bannerTop || !insideMap(world, px, py)) return false;
  if (world::fightFactsOf(s).active || s.Moving || s.LoadingMap || s.npc().Active() || s.Portail.Open) return false;
  return scene::Pick(*world, (px - x) / scale, (py - y) / scale) >= 0;
}
