/*
 * Builds one frame's vertices in painter's order, where whatever is added later covers what came
 * before. One pass over the cells merges the sorted sprites with the sorted figures, so depth
 * follows the cell number and nothing is sorted here. Interface parts are requested through the
 * hooks at their place in that order. Along the way the batch is told where its unchanging leading
 * part ends, which must happen before the first changing vertex is added. The own character's
 * drawing is separate and returns its feet, the kind of point the scene needs for placing labels.
 */
#include "native/world/scene_frame.h"

#include <algorithm>

#include "native/board/draw.h"
#include "native/motion/timing.h"
#include "native/online/cells.h"
#include "native/world/scene_common.h"

namespace world {

namespace {

void bar(view::Batch& b, double x, double y, double w, double h) {
  const imaging::RGBA c = scenecolour::clear;
  b.Rect(c.R, c.G, c.B, c.A, x, y, w, h);
}

}  // namespace

void drawScene(view::Batch& b, const sceneFrame& s, sceneHooks& hooks, base::Time now, double width, double height) {
  const spriteScene& v = s.sprites;
  const maps::Map& m = v.map;
  const online::State& state = v.state;
  const bool fighting = state.combat().Active;
  const bool tactical = fighting && v.fightScenery == 2;
  const double x = v.x, y = v.y, scale = v.scale;
  const auto feetOf = [&](int cell) { return feet(m, cell, x, y, scale); };

  // What stays while the camera does, for the renderer to keep: the ground
  // and, outside fights and unless effects play behind the figures, the
  // overlay and the scenery of the cells before the first figure, item or
  // own character (scenery only turns translucent over figures on cells
  // before its own), up to the first prop that loops. The frame's owner
  // starts the vertices with the scene.
  bool still = true;
  // Only the first call has an effect, so it has to come before the vertices that may change; a
  // later call cannot move the mark.
  const auto moving = [&b, &still] {
    if (still) b.MarkStill();
    still = false;
  };
  const auto drawSprite = [&](const sprite& sp) {
    if (v.decor.loops(sp)) moving();
    drawSceneSprite(b, sp, v, now);
  };
  // This index carries on into the cell loop. It needs the layers below 2 first and the rest by
  // ascending cell, because a sprite out of order would hold back all those after it.
  size_t next = 0;
  while (next < s.drawn.size() && s.drawn[next].Layer < 2) drawSprite(s.drawn[next++]);
  const size_t ground = b.Vertices.size();
  // A fight's board follows the pointer, the turn and the traps' animation.
  if (fighting) moving();
  if (tactical) board::DrawTactical(b, &m, x, y, scale);
  if (fighting) {
    // Follows the fighter's shake sideways, scaled like the map; an ID without a visible figure
    // gives no point.
    const board::FighterPoint where = [&s, now, scale](int64_t id) -> std::optional<view::Point> {
      for (const figure& f : s.sprites.visible) {
        if (f.ID == id) return view::Point{f.at.X + s.figures.actions.cues.shake(id, now) * scale, f.at.Y};
      }
      return std::nullopt;
    };
    board::DrawWithOptions(b, &m, s.hover, s.selected, s.grid, s.spriteMove, s.advancedLineOfSight, tactical, where, x,
                           y, scale, s.rules, s.trap ? *s.trap : board::trapAnimation{}, state, now);
  } else {
    hooks.overlay();
  }
  // The effects are already in the batch when their presence is noticed, so the mark is set back
  // to the end of the ground, and the overlay is left out of the still part too.
  const size_t behind = b.Vertices.size();
  s.effects.DrawBehind(b, m, now, x, y, scale, state);
  if (still && b.Vertices.size() != behind) {
    b.Still = ground;
    still = false;
  }

  std::optional<view::Point> self;
  size_t front = 0;
  const std::vector<figure>& visible = v.visible;
  for (size_t k = 0; k < m.Cells.size(); ++k) {
    const int cell = int(k);
    while (next < s.drawn.size() && s.drawn[next].Cell == cell) drawSprite(s.drawn[next++]);
    if (!fighting) {
      if (auto it = state.GroundItems.find(cell); it != state.GroundItems.end() && it->second > 0) {
        moving();
        if (const view::TileRef icon = hooks.groundIcon(it->second)) {
          const view::Point f = feetOf(cell);
          const view::Fit fit = icon->FitBottom(f.X, f.Y, groundIconSize * scale);
          b.Sprite(icon, 255, 255, 255, 255, fit.X, fit.Y, fit.Scale, fit.Scale, 0);
        }
      }
      if (cell == v.pos && m.Cells[k].Active) {
        moving();
        self = hooks.self(now);
      }
    }
    // Figures must be sorted by cell as well: one whose cell never matches would keep itself and
    // all later figures from being drawn.
    if (front < visible.size() && visible[front].cell == cell) moving();
    while (front < visible.size() && visible[front].cell == cell) {
      drawFigure(b, s.looks, s.figures, s.target, s.transparency, now, visible[front++]);
    }
  }

  moving();

  if (s.hover >= 0 && !s.cat.Items.empty() && s.target == 0 && !v.object && !fighting) {
    if (auto it = state.GroundItems.find(s.hover); it != state.GroundItems.end() && it->second > 0) {
      if (auto name = s.cat.Items.find(it->second); name != s.cat.Items.end() && !name->second.empty()) {
        const view::Point f = feetOf(s.hover);
        hooks.tooltip(name->second, f.X, f.Y - groundIconSize * scale);
      }
    }
  }
  drawDeaths(b, s.looks, s.figures, now);
  // The feet are unset when the own cell is off the map or inactive, and then these two hooks are
  // skipped.
  if (!fighting && self) {
    hooks.overhead(state.Self, now, self->X, self->Y);
    hooks.itemFound(now, self->X, self->Y);
  }
  for (const figure& f : visible) hooks.overhead(f.ID, now, f.at.X, f.at.Y);
  s.effects.Draw(b, m, now, x, y, scale, state);
  if (fighting) hooks.fightFlag(now);
  hooks.cues(now);

  // The offset serves as the margin on both sides: with width 1200 and x 100, the bars cover 0-100
  // and 1100-1200.
  if (x > 0) {
    bar(b, 0, 0, x, height);
    bar(b, width - x, 0, x, height);
  }
  if (y > 0) {
    bar(b, 0, 0, width, y);
    bar(b, 0, height - y, width, y);
  }
}

view::Point drawOwn(view::Batch& b, const actorArt& looks, const actorScene& scene, const ownWalk& w, base::Time now) {
  const maps::Map& m = *scene.map;
  const double x = scene.x, y = scene.y, scale = scene.scale;
  view::Point at = feet(m, w.pos, x, y, scale);
  const online::State& state = scene.state;
  const online::Actor* self = nullptr;
  if (auto it = state.Actors.find(state.Self); it != state.Actors.end()) self = &it->second;
  const bool ghost = self && self->SoulReleased;
  const bool walking = w.walking && !w.route.empty();
  if (walking && onMap(m, w.route.front())) {
    // The direction is written through a reference and outlasts the frame; if no offset matches,
    // the previous one stays.
    for (int d = 0; d < 8; ++d) {
      if (online::DirectionOffset(d, m.Width) == w.route.front() - w.pos) {
        w.dir = d;
        break;
      }
    }
    const double duration = double(motion::ExplorationStep(m, w.pos, w.route.front(), ghost).count());
    // Clamping holds the figure at the next cell until the position and route advance. With 100 of
    // 400 elapsed, progress is 0.25, so X going from 40 to 80 is drawn at 50.
    const double progress = std::clamp(double(now.Sub(w.step).count()) / duration, 0.0, 1.0);
    const view::Point to = feet(m, w.route.front(), x, y, scale);
    at = {at.X + (to.X - at.X) * progress, at.Y + (to.Y - at.Y) * progress};
  }
  const figure own = looks.ownFigure(state, w.pos, w.dir, walking, walking && !ghost);
  if (const view::TileRef tile = looks.actorTile(scene, now, own)) {
    b.Sprite(tile, 255, 255, 255, 255, at.X, at.Y, scale, scale, 0);
  } else {
    // No art for the own look: it shows as missing art.
    const double s = std::max(scale, 0.5);
    b.Bold("?", 255, 255, 255, 255, at.X - b.BoldWidth("?") * s / 2, at.Y - 4 * s, s);
  }
  return at;
}

}  // namespace world
