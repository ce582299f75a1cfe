// The world screen: the owner of its three parts, each in its own header
// (the map's contents: map_scene.h, the player's walk: world_walk.h, the
// camera: world_camera.h), and the map change that starts all three afresh.
// A file that uses one part takes and includes that part only.
#pragma once

#include "cmd/native/map_scene.h"
#include "cmd/native/world_camera.h"
#include "cmd/native/world_walk.h"
#include "native/maps/map.h"

struct worldScreen {
  mapScene scene;
  playerWalk walk;
  worldCamera camera;

  // Takes map m with the player at cell (a cell off the map or, offline, a
  // cell that cannot be walked on goes to the first walkable one): the walk,
  // the pointed object and the camera start afresh.
  void enter(maps::Map m, int cell, bool online);
};
