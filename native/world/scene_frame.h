// The map part of a frame's picture, back to front: the ground and low
// scenery, the fight board or the walking overlay, the effects behind the
// actors, cell by cell the tall scenery interleaved with dropped items, the
// own character and the other figures, then the labels, deaths, overheads,
// front effects and cues above them, and the letterbox bars over the map's
// overhang. Every quad is rebuilt each frame; the frame starts from the
// renderer's clear, so no background is drawn. The own character on its
// way between two cells is drawn here too.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "internal/base/clock.h"
#include "native/board/attack.h"
#include "native/board/trap_animation.h"
#include "native/catalog/catalog.h"
#include "native/maps/map.h"
#include "native/online/state.h"
#include "native/view/batch.h"
#include "native/vfx/vfx.h"
#include "native/world/actors_map.h"
#include "native/world/scene_sprite.h"
#include "native/world/scenery.h"

namespace world {

// What the scene asks of the game between its layers: the parts drawn by
// the interface (labels over actors, popups) and the layers the game
// record keeps.
class sceneHooks {
 public:
  virtual ~sceneHooks() = default;
  // The walking overlay and the resource markers, outside a fight.
  virtual void overlay() = 0;
  // Draws the own character; its feet.
  virtual view::Point self(base::Time now) = 0;
  // The icon of a dropped item; none without art.
  virtual view::TileRef groundIcon(int64_t item) = 0;
  virtual void tooltip(const std::string& text, double x, double y) = 0;
  virtual void overhead(int64_t actor, base::Time now, double x, double y) = 0;
  virtual void itemFound(base::Time now, double x, double y) = 0;
  virtual void fightFlag(base::Time now) = 0;
  virtual void cues(base::Time now) = 0;
};

// The scene of one frame.
struct sceneFrame {
  const spriteScene& sprites;
  const actorScene& figures;
  const std::vector<sprite>& drawn;
  const actorArt& looks;
  const catalog::Catalog& cat;
  vfx::Engine& effects;
  // The fight board's options.
  int hover = -1;
  int64_t selected = -1;
  bool grid = false;
  bool spriteMove = false;
  bool advancedLineOfSight = false;
  // The actor under the pointer; 0 none.
  int64_t target = 0;
  // Figures may turn see-through.
  bool transparency = false;
  // The fight rules the board's previews follow and the trap animation of
  // the atlas (none: traps drawn still).
  const board::rules& rules = board::NoRules();
  const board::trapAnimation* trap = nullptr;
};

// Draws the scene into b for a scene area of width x height.
void drawScene(view::Batch& b, const sceneFrame& s, sceneHooks& hooks, base::Time now, double width, double height);

// The own character: where it walks (its cell and the client's route), the
// timing of the step under way, and the direction it faces, kept between
// frames.
struct ownWalk {
  int pos = 0;
  const std::vector<int>& route;
  // The route is being walked (approved by the server, or offline).
  bool walking = false;
  base::Time step;
  int& dir;
};

// Draws the own character at its cell or on its way to the route's next
// cell (turned towards it), "?" where its look has no art; its feet.
view::Point drawOwn(view::Batch& b, const actorArt& looks, const actorScene& scene, const ownWalk& w, base::Time now);

}  // namespace world
