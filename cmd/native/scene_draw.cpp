// The frame's picture of the map: the camera's view of the world module's
// scene with the world screen's layers between its own. The interface's
// layers on top are the program's (world_frame.cpp).
#include "cmd/native/scene_draw.h"

#include <string>

#include "cmd/native/map_scene.h"
#include "cmd/native/world_camera.h"
#include "cmd/native/world_walk.h"
#include "native/world/combat_cues.h"
#include "native/world/scene_common.h"
#include "native/world/scene_frame.h"
#include "native/world/walking.h"

namespace {

// The painter's and the interface's layers between the scene's.
class sceneLink final : public world::sceneHooks {
 public:
  // Lives on the stack of draw for one frame and holds the painter by reference, so it must not be
  // kept beyond that call.
  explicit sceneLink(scenePainter& p) : p_(p) {}
  void overlay() override {
    p_.overlay();
    p_.layers.markers();
  }
  view::Point self(base::Time now) override { return p_.player(now); }
  view::TileRef groundIcon(int64_t item) override { return p_.layers.groundIcon(item); }
  void tooltip(const std::string& text, double x, double y) override { p_.layers.tooltip(text, x, y); }
  void overhead(int64_t actor, base::Time now, double x, double y) override { p_.layers.overhead(actor, now, x, y); }
  void itemFound(base::Time now, double x, double y) override { p_.layers.itemFound(now, x, y); }
  void fightFlag(base::Time now) override { p_.fightFlag(now); }
  void cues(base::Time now) override { p_.cues(now); }

 private:
  scenePainter& p_;
};

}  // namespace

// Built anew at each call from the current camera and state. The map pointer is null without a map
// and otherwise points into scene, so the result must not outlive that map.
world::actorScene scenePainter::actors() const {
  return {state, scene.world ? &*scene.world : nullptr, actions, camera.x, camera.y, camera.scale};
}

view::Point scenePainter::player(base::Time now) {
  // Offline the walk goes on at once. With a session a route alone does not move the character: it
  // stands until the move is approved, unless the walk is a redirect or is coasting.
  const bool walking = !session || state.MoveApproved || walk.redirect || walk.coasting;
  // Drawing also turns the character: walk.dir is changed through this record when the next cell
  // of the route is a neighbour, so player is not a mere read of the walk.
  const world::ownWalk own{
      .pos = walk.pos, .route = walk.route, .walking = walking, .step = walk.step, .dir = walk.dir};
  return world::drawOwn(batch, looks, actors(), own, now);
}

void scenePainter::cues(base::Time now) {
  layers.hints(now);
  world::drawCues(actions.cues, batch, scene.visible, state, scene.world ? &*scene.world : nullptr, camera.x, camera.y,
                  camera.scale, double(prev.Width), now);
}

void scenePainter::draw(base::Time now, double width, double height) {
  // Emptied before the map check, so a frame without a map shows nothing instead of the last
  // picture, and a second draw does not pile up on the first.
  batch.Vertices.clear();
  batch.Still = 0;
  if (!scene.world) return;
  const world::spriteScene spriteView{.state = state,
                                      .map = *scene.world,
                                      .decor = decor,
                                      .objects = scene.objects,
                                      .visible = scene.visible,
                                      .pos = walk.pos,
                                      .object = scene.object ? &*scene.object : nullptr,
                                      .translucentScenery = screen.TranslucentScenery,
                                      .fightScenery = fight.Scenery,
                                      .revealResources = layers.revealResources(),
                                      .x = camera.x,
                                      .y = camera.y,
                                      .scale = camera.scale};
  const world::actorScene figureView = actors();
  sceneLink hooks(*this);
  // The scene calls back through hooks at its own places between the layers, and that is how
  // overlay, player, fightFlag and cues get drawn; calling them from here too would draw them
  // twice.
  world::drawScene(batch,
                   {.sprites = spriteView,
                    .figures = figureView,
                    .drawn = scene.sprites,
                    .looks = looks,
                    .cat = cat,
                    .effects = effects,
                    .hover = walk.hover,
                    .selected = fight.Selected,
                    .grid = camera.grid,
                    .spriteMove = general.SpriteMove,
                    .advancedLineOfSight = general.AdvancedLineOfSight,
                    .target = target,
                    .transparency = general.Transparency,
                    .rules = rules,
                    .trap = &trap},
                   hooks, now, width, height);
}

void scenePainter::overlay() {
  if (!scene.world) return;
  // Whether the pointer has something to act on: a path, an object, an actor or an aimed item.
  // With target 9 and no path it is true, and a walkable hovered cell gets the action colour.
  const bool picked = !walk.preview.path.empty() || scene.object || target != 0 || aim.ID != 0;
  world::overlay(batch, *scene.world, scene.exits, walk.route, walk.preview,
                 {.hover = walk.hover,
                  .grid = camera.grid,
                  .showPath = general.ShowPath,
                  .picked = picked,
                  .x = camera.x,
                  .y = camera.y,
                  .scale = camera.scale});
}

void scenePainter::fightFlag(base::Time now) {
  const online::FightFlag& flag = state.combat().Flag;
  // Without a map, a flag that was set or a cell on this map, nothing is drawn. The range is
  // checked on the 64-bit value before it is narrowed to int, so a large number cannot wrap round
  // to a valid cell.
  if (!scene.world || flag.At.IsZero() || flag.Cell < 0 || flag.Cell >= int64_t(scene.world->Cells.size())) return;
  const view::Point f = camera.feet(*scene.world, int(flag.Cell));
  fight.DrawFlag(batch, flag, f.X, f.Y, camera.scale, now);
}
