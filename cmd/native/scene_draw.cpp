// The frame's picture: the camera that frames the map in the scene area,
// the scene of the world module with the game's layers between its own,
// and the interface's layers on top in their order. Only the camera and
// the own character's direction are kept between frames.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "cmd/native/banner_circle.h"
#include "cmd/native/game.h"
#include "cmd/native/hud_shell.h"
#include "cmd/native/item_dialogs.h"
#include "cmd/native/overhead_labels.h"
#include "cmd/native/server_dialog.h"
#include "native/world/scene_common.h"
#include "native/world/scene_frame.h"

namespace {

// The game's layers between the scene's.
class sceneLink final : public world::sceneHooks {
 public:
  explicit sceneLink(game& g) : g_(g) {}
  void overlay() override {
    g_.overlay();
    g_.labels.resourceMarkers();
  }
  view::Point self(base::Time now) override { return g_.player(now); }
  view::TileRef groundIcon(int64_t item) override { return g_.ui.panel.ShortcutTile(item); }
  void tooltip(const std::string& text, double x, double y) override {
    g_.ui.tooltip(g_.batch, double(g_.prev.Width), {text}, x, y);
  }
  void overhead(int64_t actor, base::Time now, double x, double y) override { g_.labels.overhead(actor, now, x, y); }
  void itemFound(base::Time now, double x, double y) override { g_.labels.itemFound(now, x, y); }
  void fightFlag(base::Time now) override { g_.drawFightFlag(now); }
  void cues(base::Time now) override { g_.drawCues(now); }

 private:
  game& g_;
};

}  // namespace

view::Point game::player(base::Time now) {
  const bool walking = !session || state.MoveApproved || scene.redirect || scene.coasting;
  const world::ownWalk own{
      .pos = scene.pos, .route = scene.route, .walking = walking, .step = scene.step, .dir = scene.dir};
  return world::drawOwn(batch, looks, actorView(), own, now);
}

void game::drawCues(base::Time now) {
  drawScreenHints(now);
  world::drawCues(actions.cues, batch, scene.visible, state, scene.world ? &*scene.world : nullptr, scene.x, scene.y,
                  scene.scale, double(prev.Width), now);
}

base::Result<> game::draw(base::Time now, double width, double height) {
  batch.Vertices.clear();
  batch.Still = 0;
  if (!scene.world) return {};
  const world::spriteScene spriteView{.state = state,
                                      .map = *scene.world,
                                      .decor = decor,
                                      .objects = scene.objects,
                                      .visible = scene.visible,
                                      .pos = scene.pos,
                                      .object = scene.object ? &*scene.object : nullptr,
                                      .translucentScenery = menu.screen.TranslucentScenery,
                                      .fightScenery = fight.Scenery,
                                      .revealResources = ui.reveal.resources,
                                      .x = scene.x,
                                      .y = scene.y,
                                      .scale = scene.scale};
  const world::actorScene figureView = actorView();
  sceneLink hooks(*this);
  world::drawScene(batch,
                   {.sprites = spriteView,
                    .figures = figureView,
                    .drawn = scene.sprites,
                    .looks = looks,
                    .cat = cat,
                    .effects = effects,
                    .hover = scene.hover,
                    .selected = fight.Selected,
                    .grid = scene.grid,
                    .spriteMove = menu.general.SpriteMove,
                    .advancedLineOfSight = menu.general.AdvancedLineOfSight,
                    .target = target,
                    .transparency = menu.general.Transparency,
                    .rules = fightRules,
                    .trap = &trap},
                   hooks, now, width, height);

  drawHUD(now);
  drawWindows(!ui.panel.Kind.empty() || ui.popup.Open);
  circle.drawMenu(owner);
  drawChatItem();
  dialogs.drawConfirmation();
  npc.DrawQuantity(batch, ui.quantity, owner.For(&ui.quantity));
  ui.party.draw(batch, partyScreen(), owner);
  TRY(drawMenu());
  drawAudio();
  dialogs.drawLevel();
  drawServerDialog(ui.serverDialog, ui.panel, batch, owner.Raw());
  return {};
}

void game::overlay() {
  if (!scene.world) return;
  const bool picked = !scene.preview.path.empty() || scene.object || target != 0 || aim.ID != 0;
  world::overlay(batch, *scene.world, scene.exits, scene.route, scene.preview,
                 {.hover = scene.hover,
                  .grid = scene.grid,
                  .showPath = menu.general.ShowPath,
                  .picked = picked,
                  .x = scene.x,
                  .y = scene.y,
                  .scale = scene.scale});
}

void game::drawFightFlag(base::Time now) {
  const online::FightFlag& flag = state.combat().Flag;
  if (!scene.world || flag.At.IsZero() || flag.Cell < 0 || flag.Cell >= int64_t(scene.world->Cells.size())) return;
  const view::Point f = scene.feet(int(flag.Cell));
  fight.DrawFlag(batch, flag, f.X, f.Y, scene.scale, now);
}
