// Dying fighters: the death animation plays where the fighter fell, drawn
// apart from the figures (which no longer include dead fighters) until the
// clip has played out.
#include <chrono>

#include "cmd/native/game.h"

void game::drawDeaths(base::Time now) {
  if (!world) return;
  const auto& fighters = state.combat().Fighters;
  for (const auto& [id, p] : actions.current) {
    auto it = fighters.find(id);
    if (it == fighters.end() || p.name != "death") continue;
    const online::Fighter& f = it->second;
    if (f.Cell < 0 || f.Cell >= int64_t(world->Cells.size())) continue;
    auto found = skins.find(appearance{f.GFX, f.Colors, f.Accessories});
    if (found == skins.end() || !found->second) continue;
    const skin& s = *found->second;
    const size_t dir = size_t(p.dir & 7);
    view::TileRef tile = s.idle[dir];
    if (!p.start.After(now)) {
      const size_t k = size_t(now.Sub(p.start) / std::chrono::milliseconds(50));
      auto clip = s.clips.find("death");
      if (clip == s.clips.end() || k >= clip->second[dir].size()) continue;
      tile = clip->second[dir][k];
    }
    const view::Point at = feet(int(f.Cell));
    batch.Sprite(tile, 255, 255, 255, 255, at.X, at.Y, double(f.ScaleX) * scale / 100, double(f.ScaleY) * scale / 100,
                 0);
  }
}
