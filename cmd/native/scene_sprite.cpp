// One scene sprite of the map as the frame draws it: tall scenery made
// see-through on request or where it hides the own character or another
// figure, revealed resources highlighted (depleted ones dimmed instead),
// and the interactive object under the pointer highlighted.
#include <array>

#include "cmd/native/game.h"
#include "native/world/scene_common.h"

namespace {

// Heights above a foot point, in map pixels, at which a figure's body is
// looked for behind tall scenery.
constexpr std::array<double, 4> bodyHeights{6, 16, 28, 37};

constexpr int64_t resourceType = 1;

imaging::RGBA depleted(imaging::RGBA c) {
  return {uint8_t(c.R * 200 / 255), uint8_t(c.G * 95 / 255), uint8_t(c.B * 85 / 255), c.A};
}

}  // namespace

void game::drawSceneSprite(const sprite& s, base::Time now, bool tactical) {
  if (tactical) return;
  const double sx = s.X * scale + x, sy = s.Y * scale + y;
  const double drawX = s.ScaleX * scale, drawY = s.ScaleY * scale;
  const view::TileRef tile = objectFrame(s, now);
  // Whether the sprite covers the body of a figure standing at a screen foot point.
  auto hides = [&](view::Point at) {
    for (double h : bodyHeights) {
      if (batch.Hit(tile, at.X - sx, at.Y - h * scale - sy, drawX, drawY)) return true;
    }
    return false;
  };
  imaging::RGBA tint = world::scenecolour::white;
  if (s.Layer == 2) {
    const bool seeThrough = fightFactsOf(state).active ? fight.Scenery == 0 : menu.screen.TranslucentScenery;
    if (seeThrough) {
      tint = world::scenecolour::translucent;
    } else {
      if (s.Cell > pos && onMap(*world, pos) && hides(feet(pos))) tint = world::scenecolour::hidesSelf;
      for (const figure& f : visible) {
        if (f.cell >= s.Cell) break;
        if (hides(f.at)) {
          tint = world::scenecolour::translucent;
          break;
        }
      }
    }
  }
  bool revealed = false, dimmed = false;
  if (reveal.resources && s.Interactive && !objects.Objects.empty()) {
    auto it = objects.Objects.find(s.ID);
    revealed = it != objects.Objects.end() && it->second.Type == resourceType;
  }
  if (revealed) {
    auto it = state.DepletedWells.find(s.Cell);
    dimmed = it != state.DepletedWells.end() && it->second;
    if (dimmed) tint = depleted(tint);
  }
  if ((s.Interactive && object && object->Cell == s.Cell) || (revealed && !dimmed)) {
    batch.HighlightObject(tile, tint.A, sx, sy, drawX, drawY);
    return;
  }
  batch.Sprite(tile, tint.R, tint.G, tint.B, tint.A, sx, sy, drawX, drawY, s.Angle);
}
