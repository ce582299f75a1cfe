// The camera of the world screen: the zoom and pan the player chose, the
// scale and origin that fit the map with them, the grid switch, and what
// lies under the pointer through it. The map is passed to it; none before
// the first map loads.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "native/maps/map.h"
#include "native/skillmenu/skill_menu.h"
#include "native/view/batch.h"

namespace online {
struct State;
}

struct worldCamera {
  double zoom = 0;
  double panX = 0;
  double panY = 0;
  double scale = 0;
  double x = 0;
  double y = 0;
  bool grid = false;

  bool insideMap(const std::optional<maps::Map>& world, double px, double py) const;
  // The camera that fits the map into width x height at the zoom and pan.
  void frameMap(const std::optional<maps::Map>& world, double width, double height);
  // The screen point of a cell's feet on m.
  view::Point feet(const maps::Map& m, int cell) const;
  skillmenu::Camera camera() const { return {x, y, scale}; }
  // The ground item's cell under the pointer, of the item drawn in front;
  // -1 for none. icon gives an item template's picture in b.
  int pickGround(const std::optional<maps::Map>& world, double px, double py, const view::Batch& b,
                 const online::State& s, const std::function<view::TileRef(int64_t)>& icon) const;
  // Whether an item dragged out of a window drops on the map at (px, py):
  // a cell lies there above the banner's top, and no walk, fight, map load
  // or window holds the player.
  bool groundDropAt(const std::optional<maps::Map>& world, double px, double py, double bannerTop,
                    const online::State& s) const;
};
