// The map's contents as the skill menu takes them.
#include "cmd/native/map_scene.h"

#include "cmd/native/world_walk.h"

skillmenu::Place mapScene::place(const playerWalk& walk, bool online) const {
  return {*world, exits, objects, walk.pos, !walk.route.empty(), online};
}
