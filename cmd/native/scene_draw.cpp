// The frame's picture: the camera that frames the map in the scene area,
// the scene of the world module with the game's layers between its own,
// and the interface's layers on top in their order. Only the camera and
// the own character's direction are kept between frames.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "cmd/native/game.h"
#include "native/world/scene_common.h"
#include "native/world/scene_frame.h"

namespace {

// The game's layers between the scene's.
class sceneLink final : public world::sceneHooks {
 public:
  explicit sceneLink(game& g) : g_(g) {}
  void overlay() override {
    g_.overlay();
    g_.drawResourceMarkers();
  }
  view::Point self(base::Time now) override { return g_.player(now); }
  view::TileRef groundIcon(int64_t item) override { return g_.ui.panel.ShortcutTile(item); }
  void tooltip(const std::string& text, double x, double y) override { g_.tooltip({text}, x, y); }
  void overhead(int64_t actor, base::Time now, double x, double y) override { g_.overhead(actor, now, x, y); }
  void itemFound(base::Time now, double x, double y) override { g_.drawItemFound(now, x, y); }
  void fightFlag(base::Time now) override { g_.drawFightFlag(now); }
  void cues(base::Time now) override { g_.drawCues(now); }

 private:
  game& g_;
};

}  // namespace

void game::frameMap(double width, double height) {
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

view::Point game::feet(int cell) const { return world::feet(*world, cell, x, y, scale); }

view::Point game::player(base::Time now) {
  const bool walking = !session || state.MoveApproved || redirect || coasting;
  const world::ownWalk own{.pos = pos, .route = route, .walking = walking, .step = step, .dir = dir};
  return world::drawOwn(batch, looks, actorView(), own, now);
}

void game::drawCues(base::Time now) {
  drawScreenHints(now);
  world::drawCues(actions.cues, batch, visible, state, world ? &*world : nullptr, x, y, scale, double(prev.Width), now);
}

base::Result<> game::draw(base::Time now, double width, double height) {
  batch.Vertices.clear();
  batch.Still = 0;
  if (!world) return {};
  const world::spriteScene spriteView{.state = state,
                                      .map = *world,
                                      .decor = decor,
                                      .objects = objects,
                                      .visible = visible,
                                      .pos = pos,
                                      .object = object ? &*object : nullptr,
                                      .translucentScenery = menu.screen.TranslucentScenery,
                                      .fightScenery = fight.Scenery,
                                      .revealResources = reveal.resources,
                                      .x = x,
                                      .y = y,
                                      .scale = scale};
  const world::actorScene figureView = actorView();
  sceneLink hooks(*this);
  world::drawScene(batch,
                   {.sprites = spriteView,
                    .figures = figureView,
                    .drawn = sprites,
                    .looks = looks,
                    .cat = cat,
                    .effects = effects,
                    .hover = hover,
                    .selected = fight.Selected,
                    .grid = grid,
                    .spriteMove = menu.general.SpriteMove,
                    .advancedLineOfSight = menu.general.AdvancedLineOfSight,
                    .target = target,
                    .transparency = menu.general.Transparency,
                    .rules = fightRules,
                    .trap = &trap},
                   hooks, now, width, height);

  drawHUD(now);
  drawWindows(!ui.panel.Kind.empty() || ui.popup.Open);
  drawCircleMenu();
  drawChatItem();
  drawItemDialog();
  npc.DrawQuantity(batch, ui.quantity, owner.For(&ui.quantity));
  party.draw(batch, partyScreen(), owner);
  TRY(drawMenu());
  drawAudio();
  drawLevelDialog();
  drawServerDialog(owner.Raw());
  return {};
}
