// The frame's picture: the camera that frames the map in the scene area,
// the ground and scenery, the walking overlay, the own character and the
// interface on top, rebuilt as quads of the batch every frame.
#include <algorithm>
#include <array>

#include "cmd/native/game.h"
#include "native/motion/timing.h"
#include "native/online/cells.h"

namespace {

struct rgba {
  uint8_t r, g, b, a;
};

constexpr rgba clearColour{34, 36, 29, 255};
constexpr rgba gridColour{27, 30, 17, 85};
constexpr rgba hoverAction{98, 136, 35, 140};
constexpr rgba hoverNone{128, 41, 20, 140};
constexpr rgba exitFill{131, 99, 15, 145};
constexpr rgba exitOutline{253, 207, 93, 255};
constexpr rgba pathFill{74, 100, 16, 115};
constexpr rgba translucent{86, 86, 86, 86};

void fill(view::Batch& b, rgba c, const std::array<view::Point, 4>& p) {
  b.Fill(c.r, c.g, c.b, c.a, p[0], p[1], p[2], p[3]);
}

void outline(view::Batch& b, rgba c, const std::array<view::Point, 4>& p, double width) {
  for (size_t j = 0; j < 4; ++j) {
    const view::Point& from = p[j];
    const view::Point& to = p[(j + 1) % 4];
    b.Line(c.r, c.g, c.b, c.a, from.X, from.Y, to.X, to.Y, width);
  }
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

view::Point game::feet(int cell) const {
  const scene::Point p = motion::feet(*world, cell);
  return {p.X * scale + x, p.Y * scale + y};
}

void game::overlay() {
  std::vector<int> path;
  if (menu.general.ShowPath) {
    if (!route.empty()) {
      path = route;
    } else if (preview.size() >= 2) {
      path.assign(preview.begin() + 1, preview.end());
    }
  }
  const travel::Exits* here = nullptr;
  if (auto it = exits.find(world->ID); it != exits.end()) here = &it->second;
  for (size_t i = 0; i < world->Cells.size(); ++i) {
    const maps::Cell& c = world->Cells[i];
    if (!c.Active) continue;
    const int cell = int(i);
    const bool isExit = here && here->contains(cell);
    const bool onPath = std::find(path.begin(), path.end(), cell) != path.end();
    if (!grid && !isExit && cell != hover && !onPath) continue;
    std::array<view::Point, 4> p;
    const auto corners = scene::Corners(*world, cell);
    for (size_t j = 0; j < 4; ++j) p[j] = {corners[j].X * scale + x, corners[j].Y * scale + y};
    if (grid && c.Walkable) outline(batch, gridColour, p, 1);
    if (cell == hover && route.empty()) {
      const bool none = (!c.Walkable && !isExit) || (preview.empty() && !object && target == 0 && aim.ID == 0);
      fill(batch, none ? hoverNone : hoverAction, p);
    } else if (isExit) {
      fill(batch, exitFill, p);
      outline(batch, exitOutline, p, 2);
    } else if (onPath) {
      fill(batch, pathFill, p);
    }
  }
}

view::Point game::player(base::Time now) {
  view::Point at = feet(pos);
  const bool walking = !route.empty() && (!session || state.MoveApproved || redirect || coasting);
  if (walking && size_t(route.front()) < world->Cells.size()) {
    for (int d = 0; d < 8; ++d) {
      if (online::DirectionOffset(d, world->Width) == route.front() - pos) dir = d;
    }
    bool ghost = false;
    if (auto it = state.Actors.find(state.Self); it != state.Actors.end()) ghost = it->second.SoulReleased;
    const double duration = double(motion::ExplorationStep(*world, pos, route.front(), ghost).count());
    const double progress = std::clamp(double(now.Sub(step).count()) / duration, 0.0, 1.0);
    const view::Point to = feet(route.front());
    at = {at.X + (to.X - at.X) * progress, at.Y + (to.Y - at.Y) * progress};
  }
  // The own look has no art yet: it shows as missing art.
  const double s = std::max(scale, 0.5);
  batch.Bold("?", 255, 255, 255, 255, at.X - batch.BoldWidth("?") * s / 2, at.Y - 4 * s, s);
  return at;
}

void game::draw(base::Time now, double width, double height) {
  batch.Vertices.clear();
  batch.Rect(clearColour.r, clearColour.g, clearColour.b, clearColour.a, 0, 0, width, height);
  const bool fighting = fightFactsOf(state).active;
  const bool seeThrough = fighting ? fight.Scenery == 0 : menu.screen.TranslucentScenery;
  auto drawSprite = [&](const sprite& s) {
    const rgba tint = s.Layer == 2 && seeThrough ? translucent : rgba{255, 255, 255, 255};
    batch.Sprite(s.tile, tint.r, tint.g, tint.b, tint.a, s.X * scale + x, s.Y * scale + y, s.ScaleX * scale,
                 s.ScaleY * scale, s.Angle);
  };
  size_t next = 0;
  while (next < sprites.size() && sprites[next].Layer < 2) drawSprite(sprites[next++]);
  if (!fighting) overlay();
  size_t figure = 0;
  for (size_t k = 0; k < world->Cells.size(); ++k) {
    while (next < sprites.size() && sprites[next].Cell == int(k)) drawSprite(sprites[next++]);
    if (!fighting && int(k) == pos && world->Cells[k].Active) player(now);
    while (figure < visible.size() && visible[figure].cell == int(k)) drawFigure(now, visible[figure++]);
  }
  if (x > 0) {
    batch.Rect(clearColour.r, clearColour.g, clearColour.b, clearColour.a, 0, 0, x, height);
    batch.Rect(clearColour.r, clearColour.g, clearColour.b, clearColour.a, width - x, 0, x, height);
  }
  if (y > 0) {
    batch.Rect(clearColour.r, clearColour.g, clearColour.b, clearColour.a, 0, 0, width, y);
    batch.Rect(clearColour.r, clearColour.g, clearColour.b, clearColour.a, 0, height - y, width, y);
  }
  drawHUD(now);
  drawWindows(!ui.panel.Kind.empty() || ui.popup.Open);
  drawCircleMenu();
  if (ui.panel.Kind == "chatItem") {
    window::Input in = prev;
    if (ui.typing || ui.infoCaptured) {
      in.Pressed.Clear();
      in.Text.clear();
    }
    ui.panel.Draw(batch, cat, in, state);
  }
  drawItemDialog();
  npc.DrawQuantity(batch, ui.quantity, prev);
  drawParty();
  drawMenu();
  drawAudio();
  drawServerDialog();
}
