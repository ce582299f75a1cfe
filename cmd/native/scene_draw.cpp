// The frame's picture: the camera that frames the map in the scene area,
// then, back to front, the ground and low scenery, the fight board or the
// walking overlay, the effects behind the actors, cell by cell the tall
// scenery interleaved with dropped items, the own character and the other
// figures, the labels and cues above them, the letterbox bars and the
// interface on top. Every quad is rebuilt each frame; only the camera and
// the own character's direction are kept.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "cmd/native/game.h"
#include "native/world/scene_common.h"
#include "native/world/scene_sprite.h"
#include "native/motion/timing.h"
#include "native/online/cells.h"

namespace {


void rect(view::Batch& b, imaging::RGBA c, double x, double y, double w, double h) {
  b.Rect(c.R, c.G, c.B, c.A, x, y, w, h);
}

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
  view::Point at = feet(pos);
  const bool walking = !route.empty() && (!session || state.MoveApproved || redirect || coasting);
  const online::Actor* self = nullptr;
  if (auto it = state.Actors.find(state.Self); it != state.Actors.end()) self = &it->second;
  const bool ghost = self && self->SoulReleased;
  if (walking && onMap(*world, route.front())) {
    for (int d = 0; d < 8; ++d) {
      if (online::DirectionOffset(d, world->Width) == route.front() - pos) {
        dir = d;
        break;
      }
    }
    const double duration = double(motion::ExplorationStep(*world, pos, route.front(), ghost).count());
    const double progress = std::clamp(double(now.Sub(step).count()) / duration, 0.0, 1.0);
    const view::Point to = feet(route.front());
    at = {at.X + (to.X - at.X) * progress, at.Y + (to.Y - at.Y) * progress};
  }
  const figure own = looks.ownFigure(state, pos, dir, walking, walking && !ghost);
  const view::TileRef tile = looks.actorTile(actorView(), now, own);
  if (tile) {
    batch.Sprite(tile, 255, 255, 255, 255, at.X, at.Y, scale, scale, 0);
  } else {
    // No art for the own look: it shows as missing art.
    const double s = std::max(scale, 0.5);
    batch.Bold("?", 255, 255, 255, 255, at.X - batch.BoldWidth("?") * s / 2, at.Y - 4 * s, s);
  }
  return at;
}

void game::drawCues(base::Time now) {
  drawScreenHints(now);
  world::drawCues(actions.cues, batch, visible, state, world ? &*world : nullptr, x, y, scale, double(prev.Width), now);
}

void game::draw(base::Time now, double width, double height) {
  batch.Vertices.clear();
  rect(batch, world::scenecolour::clear, 0, 0, width, height);
  if (!world) return;
  const bool fighting = fightFactsOf(state).active;
  const bool tactical = fighting && fight.Scenery == 2;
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

  size_t next = 0;
  while (next < sprites.size() && sprites[next].Layer < 2) {
    world::drawSceneSprite(batch, sprites[next++], spriteView, now);
  }
  if (tactical) board::DrawTactical(batch, &*world, x, y, scale);
  if (fighting) {
    const board::FighterPoint where = [this, now](int64_t id) -> std::optional<view::Point> {
      for (const figure& f : visible) {
        if (f.ID == id) return view::Point{f.at.X + shake(id, now) * scale, f.at.Y};
      }
      return std::nullopt;
    };
    board::DrawWithOptions(batch, &*world, hover, fight.Selected, grid, menu.general.SpriteMove,
                           menu.general.AdvancedLineOfSight, tactical, where, x, y, scale, state, now);
  } else {
    overlay();
    drawResourceMarkers();
  }
  effects.DrawBehind(batch, *world, now, x, y, scale, state);

  std::optional<view::Point> self;
  size_t front = 0;
  for (size_t k = 0; k < world->Cells.size(); ++k) {
    const int cell = int(k);
    while (next < sprites.size() && sprites[next].Cell == cell) {
      world::drawSceneSprite(batch, sprites[next++], spriteView, now);
    }
    if (!fighting) {
      if (auto it = state.GroundItems.find(cell); it != state.GroundItems.end() && it->second > 0) {
        const view::TileRef icon = ui.panel.ShortcutTile(it->second);
        if (icon) {
          const view::Point f = feet(cell);
          const view::Fit fit = icon->FitBottom(f.X, f.Y, world::groundIconSize * scale);
          batch.Sprite(icon, 255, 255, 255, 255, fit.X, fit.Y, fit.Scale, fit.Scale, 0);
        }
      }
      if (cell == pos && world->Cells[k].Active) self = player(now);
    }
    while (front < visible.size() && visible[front].cell == cell) {
      world::drawFigure(batch, looks, figureView, target, menu.general.Transparency, now, visible[front++]);
    }
  }

  if (hover >= 0 && !cat.Items.empty() && target == 0 && !object && !fighting) {
    if (auto it = state.GroundItems.find(hover); it != state.GroundItems.end() && it->second > 0) {
      if (auto name = cat.Items.find(it->second); name != cat.Items.end() && !name->second.empty()) {
        const view::Point f = feet(hover);
        tooltip({name->second}, f.X, f.Y - world::groundIconSize * scale);
      }
    }
  }
  world::drawDeaths(batch, looks, figureView, now);
  if (!fighting && self) {
    overhead(state.Self, now, self->X, self->Y);
    drawItemFound(now, self->X, self->Y);
  }
  for (const figure& f : visible) overhead(f.ID, now, f.at.X, f.at.Y);
  effects.Draw(batch, *world, now, x, y, scale, state);
  if (fighting) drawFightFlag(now);
  drawCues(now);

  if (x > 0) {
    rect(batch, world::scenecolour::clear, 0, 0, x, height);
    rect(batch, world::scenecolour::clear, width - x, 0, x, height);
  }
  if (y > 0) {
    rect(batch, world::scenecolour::clear, 0, 0, width, y);
    rect(batch, world::scenecolour::clear, 0, height - y, width, y);
  }

  drawHUD(now);
  drawWindows(!ui.panel.Kind.empty() || ui.popup.Open);
  drawCircleMenu();
  drawChatItem();
  drawItemDialog();
  npc.DrawQuantity(batch, ui.quantity, owner.For(&ui.quantity));
  drawParty();
  drawMenu();
  drawAudio();
  drawServerDialog(owner.Raw());
}
