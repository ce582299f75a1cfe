// Walking on the map outside fights: the path preview that follows the
// pointer, and the walking overlay that shows the cell grid, the hovered
// cell, the map exits and the path the walk takes or would take.
#pragma once

#include <cstdint>
#include <vector>

#include "native/maps/map.h"
#include "native/online/state.h"
#include "native/travel/exits.h"
#include "native/view/batch.h"

namespace world {

// The path a click would walk, with the start and end cells it was searched
// for: an end that no walk reaches gives an empty path, and that answer is
// kept too, so that a pointer resting on such a cell searches once.
struct walkPreview {
  std::vector<int> path;
  int start = -1;
  int end = -1;

  void clear() {
    path.clear();
    start = end = -1;
  }
  // The path from start to end on the map, searched unless the path holds
  // the answer for them already.
  void search(const maps::Map& m, const travel::Exits* exits, int from, int to);
};

// What the preview depends on beyond the map and the own position.
struct previewInput {
  // The cell under the pointer, -1 for none; the actor under it, 0 none.
  int hover = -1;
  int64_t target = 0;
  // An interactive object is under the pointer, an item is aimed.
  bool object = false;
  bool aiming = false;
  // A live session: actors under the pointer count.
  bool online = false;
  // The approved walk may be redirected from its next cell.
  bool redirect = false;
};

// The walk preview of the frame from the own cell pos along route: empty
// while walking (unless the walk can be redirected), in a fight, with no
// hovered cell, over an object, while aiming, or over an NPC or another
// player online; towards a monster group's cell under the pointer.
void previewWalk(walkPreview& preview, const online::State& state, const maps::Map& m, const travel::Table& exits,
                 int pos, const std::vector<int>& route, const previewInput& in);

// The walking overlay drawn into b at camera (x, y, scale).
struct overlayInput {
  int hover = -1;
  bool grid = false;
  bool showPath = false;
  // Something is picked: a preview, an object, an actor or an aimed item.
  bool picked = false;
  double x = 0;
  double y = 0;
  double scale = 0;
};
void overlay(view::Batch& b, const maps::Map& m, const travel::Table& exits, const std::vector<int>& route,
             const walkPreview& preview, const overlayInput& in);

}  // namespace world
