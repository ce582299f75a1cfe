// The scene sprite's tint and highlight, and where tall scenery hides a
// figure's body.
#include "native/world/scene_sprite.h"

#include <array>

#include "native/world/scene_common.h"

namespace world {

namespace {

// Heights above a foot point, in map pixels, at which a figure's body is
// looked for behind tall scenery.
constexpr std::array<double, 4> bodyHeights{6, 16, 28, 37};

constexpr int64_t resourceType = 1;

imaging::RGBA depleted(imaging::RGBA c) {
  return {uint8_t(c.R * 200 / 255), uint8_t(c.G * 95 / 255), uint8_t(c.B * 85 / 255), c.A};
}

}  // namespace

void drawSceneSprite(view::Batch& b, const sprite& s, const spriteScene& scene, base::Time now) {
  const bool fighting = scene.state.combat().Active;
  if (fighting && scene.fightScenery == 2) return;
  const double scale = scene.scale;
  const double sx = s.X * scale + scene.x, sy = s.Y * scale + scene.y;
  const double drawX = s.ScaleX * scale, drawY = s.ScaleY * scale;
  const view::TileRef tile = scene.decor.objectFrame(s, scene.state, now);
  // Whether the sprite covers the body of a figure standing at a screen foot point.
  auto hides = [&](view::Point at) {
    for (double h : bodyHeights) {
      if (b.Hit(tile, at.X - sx, at.Y - h * scale - sy, drawX, drawY)) return true;
    }
    return false;
  };
  imaging::RGBA tint = scenecolour::white;
  if (s.Layer == 2) {
    if (fighting ? scene.fightScenery == 0 : scene.translucentScenery) {
      tint = scenecolour::translucent;
    } else {
      const int pos = scene.pos;
      if (s.Cell > pos && onMap(scene.map, pos) && hides(feet(scene.map, pos, scene.x, scene.y, scale))) {
        tint = scenecolour::hidesSelf;
      }
      for (const figure& f : scene.visible) {
        if (f.cell >= s.Cell) break;
        if (hides(f.at)) {
          tint = scenecolour::translucent;
          break;
        }
      }
    }
  }
  bool revealed = false, dimmed = false;
  const interactive::Catalog& objects = scene.objects;
  if (scene.revealResources && s.Interactive && !objects.Objects.empty()) {
    auto it = objects.Objects.find(s.ID);
    revealed = it != objects.Objects.end() && it->second.Type == resourceType;
  }
  if (revealed) {
    auto it = scene.state.DepletedWells.find(s.Cell);
    dimmed = it != scene.state.DepletedWells.end() && it->second;
    if (dimmed) tint = depleted(tint);
  }
  if ((s.Interactive && scene.object && scene.object->Cell == s.Cell) || (revealed && !dimmed)) {
    b.HighlightObject(tile, tint.A, sx, sy, drawX, drawY);
    return;
  }
  b.Sprite(tile, tint.R, tint.G, tint.B, tint.A, sx, sy, drawX, drawY, s.Angle);
}

}  // namespace world
