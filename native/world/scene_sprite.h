// One scene sprite of the map as the frame draws it: tall scenery made
// see-through on request or where it hides the own character or another
// figure, revealed resources highlighted (depleted ones dimmed instead),
// and the interactive object under the pointer highlighted.
#pragma once

#include <vector>

#include "internal/base/clock.h"
#include "native/interactive/catalog.h"
#include "native/maps/map.h"
#include "native/online/state.h"
#include "native/view/batch.h"
#include "native/world/scenery.h"
#include "native/world/skins.h"

namespace world {

// What the frame draws its scene sprites with beyond the sprite: the state
// snapshot, the map, the scenery's art and objects, the figures of the
// frame, and the camera that puts map point p at p * scale + (x, y).
struct spriteScene {
  const online::State& state;
  const maps::Map& map;
  const sceneryArt& decor;
  const interactive::Catalog& objects;
  const std::vector<figure>& visible;
  // The own character's cell.
  int pos = -1;
  // The interactive object under the pointer; null for none.
  const sprite* object = nullptr;
  // The display option that makes tall scenery see-through outside fights.
  bool translucentScenery = false;
  // How a fight shows its scenery: 0 see-through, 1 plain, 2 the tactical
  // view, which draws none.
  int fightScenery = 1;
  // The resources are revealed (their key is held).
  bool revealResources = false;
  double x = 0;
  double y = 0;
  double scale = 0;
};

void drawSceneSprite(view::Batch& b, const sprite& s, const spriteScene& scene, base::Time now);

}  // namespace world
