// Dying fighters: the death animation plays where the fighter fell, drawn
// apart from the figures (which no longer include dead fighters) until the
// clip has played out.
#include <chrono>

#include "native/world/actors_map.h"
#include "native/world/animation_clock.h"
#include "native/world/scene_common.h"

namespace world {

void drawDeaths(view::Batch& b, const actorArt& art, const actorScene& scene, base::Time now) {
  if (!scene.map) return;
  const maps::Map& m = *scene.map;
  const auto& fighters = scene.state.combat().Fighters;
  for (const auto& [id, p] : scene.actions.current) {
    auto it = fighters.find(id);
    if (it == fighters.end() || p.name != "death") continue;
    const online::Fighter& f = it->second;
    if (f.Cell < 0 || f.Cell >= int64_t(m.Cells.size())) continue;
    auto found = art.skins.find(appearance{f.GFX, f.Colors, f.Accessories});
    if (found == art.skins.end() || !found->second) continue;
    const skin& s = *found->second;
    const size_t dir = size_t(p.dir & 7);
    view::TileRef tile = s.idle[dir];
    if (!p.start.After(now)) {
      const size_t k = size_t(now.Sub(p.start) / animationFrame);
      auto clip = s.clips.find("death");
      if (clip == s.clips.end() || k >= clip->second[dir].size()) continue;
      tile = clip->second[dir][k];
    }
    const view::Point at = feet(m, int(f.Cell), scene.x, scene.y, scene.scale);
    const double scale = scene.scale;
    b.Sprite(tile, 255, 255, 255, 255, at.X, at.Y, double(f.ScaleX) * scale / 100, double(f.ScaleY) * scale / 100, 0);
  }
}

}  // namespace world
